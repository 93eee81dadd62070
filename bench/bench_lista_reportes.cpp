// La lista de reportes guardados a escala nacional (la carpeta nacional del generador: 500
// puntos con un año de IMM, y las consolidaciones guardadas de la gestión): leer la lista
// agrupada de los IMM debe quedar por debajo de 50 ms y eliminar un IMMC de 2.000 líneas con
// su parte por programa y su inventario de lotes por debajo de 200 ms.
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "consolidation/EliminacionReportes.h"
#include "shared/Conexion.h"
#include "shared/ListaReportesGuardados.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacionalLista;
constexpr int kMesEliminado = 10;  // el IMMC más nuevo de la carpeta (IMMCId = mes)

BaseDatos& BaseLista()
{
    static const QString carpeta = generador::CarpetaNacional(kNacionalLista);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalLista.libro.anio;
    TipoManejoInformacion = 0;
    EtapaActual = 10;
    AbrirBaseDatos();
    return ConexionActual();
}

void LeerLista(benchmark::State& estado, const char* codigo)
{
    BaseDatos& bd = BaseLista();
    const ListaReportesGuardados* lista = BuscarListaReportes(QString::fromLatin1(codigo));
    int filas = 0;
    for (auto _ : estado) {
        const SentenciaLista sentencia = lista->consulta(std::nullopt);
        LecturaLista lectura(bd, sentencia);
        filas = 0;
        while (lectura.Siguiente()) ++filas;
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = filas;
}
BENCHMARK_CAPTURE(LeerLista, ImmAgrupado, "QumPunRepImm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeerLista, RaaAgrupado, "QumPunRepRaa")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LeerLista, Immc, "QumRepImm")->Unit(benchmark::kMillisecond);

// Cada vuelta elimina el IMMC de octubre y, sin medir, lo vuelve a poner desde una copia.
void EliminarImmc(benchmark::State& estado)
{
    BaseDatos& bd = BaseLista();
    const QVariantList mes{kMesEliminado};
    bd.EjecutarGuion(
        "DROP TABLE IF EXISTS temp.CopiaIMMCs; DROP TABLE IF EXISTS temp.CopiaIMMC; "
        "DROP TABLE IF EXISTS temp.CopiaIMMCPs; DROP TABLE IF EXISTS temp.CopiaIMMCP; "
        "DROP TABLE IF EXISTS temp.CopiaIFVCs; DROP TABLE IF EXISTS temp.CopiaIFVC;");
    bd.Ejecutar("CREATE TEMP TABLE CopiaIMMCs AS SELECT * FROM TblIMMCs WHERE IMMCNro = ?", mes);
    bd.Ejecutar("CREATE TEMP TABLE CopiaIMMC AS SELECT * FROM TblIMMC WHERE IMMCId = ?", mes);
    bd.Ejecutar("CREATE TEMP TABLE CopiaIMMCPs AS SELECT * FROM TblIMMCPs WHERE IMMCPNro = ?", mes);
    bd.Ejecutar(
        "CREATE TEMP TABLE CopiaIMMCP AS SELECT * FROM TblIMMCP WHERE IMMCPId IN (SELECT IMMCPId FROM CopiaIMMCPs)");
    bd.Ejecutar("CREATE TEMP TABLE CopiaIFVCs AS SELECT * FROM TblIFVCs WHERE IfvNro = ?", mes);
    bd.Ejecutar("CREATE TEMP TABLE CopiaIFVC AS SELECT * FROM TblIFVC WHERE IfvId IN (SELECT IfvId FROM CopiaIFVCs)");
    const int lineas = bd.Valor("SELECT count(*) FROM CopiaIMMC").toInt();
    const int lotes = bd.Valor("SELECT count(*) FROM CopiaIFVC").toInt();
    for (auto _ : estado) {
        benchmark::DoNotOptimize(EliminarReporte(
            {.clase = ReporteEliminable::Immc, .id = kMesEliminado, .periodo = kMesEliminado, .listados = 10}));
        estado.PauseTiming();
        EscribirGuionBanco(
            bd,
            "INSERT INTO TblIMMCs SELECT * FROM CopiaIMMCs; INSERT INTO TblIMMC SELECT * FROM CopiaIMMC; "
            "INSERT INTO TblIMMCPs SELECT * FROM CopiaIMMCPs; INSERT INTO TblIMMCP SELECT * FROM CopiaIMMCP; "
            "INSERT INTO TblIFVCs SELECT * FROM CopiaIFVCs; INSERT INTO TblIFVC SELECT * FROM CopiaIFVC;");
        estado.ResumeTiming();
    }
    estado.counters["lineas"] = lineas;
    estado.counters["lotes"] = lotes;
}
BENCHMARK(EliminarImmc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
