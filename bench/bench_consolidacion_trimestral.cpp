// El CPTC y el RAAC a escala nacional (la carpeta nacional del generador): 500 puntos de
// información con el CPT de cada trimestre de los 2.000 suministros (un millón de líneas
// por trimestre) y su parte por programa, y un RAA por punto, mes y fuente con 300
// prestaciones. Generar el CPTC de los 500 puntos debe quedar por debajo de 2 s, el RAAC
// por debajo de 0,5 s, y cada guardado por debajo de 0,5 s.
#include "GeneradorDatos.h"

#include "consolidation/ConsolidacionRAA.h"
#include "consolidation/ConsolidacionTrimestral.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacional;
const int kPuntos = kNacional.puntos;
constexpr int kTrimestre = 3;
constexpr int kMes = 7;

BaseDatos& Base()
{
    static const QString carpeta = generador::CarpetaNacional(kNacional);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacional.libro.anio;
    NivelConsolidacion = 1;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    AbrirBaseDatos();
    return ConexionActual();
}

void GenerarCPTC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const ConsolidadoTrimestral c = GenerarConsolidadoTrimestral(bd, kTrimestre, 0, QStringLiteral("4.5"));
        filas = c.suministros.size() + c.programas.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
BENCHMARK(GenerarCPTC)->Unit(benchmark::kMillisecond)->Iterations(3);

void GuardarCPTC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    PedidoGuardadoCPTC pedido;
    pedido.trimestre = kTrimestre;
    pedido.nombreTrimestre = NombreTrimestre(kTrimestre);
    pedido.maximo = QStringLiteral("4.5");
    pedido.minimo = QStringLiteral("1.5");
    pedido.ventana = {kPuntos + 1, kPuntos + 1, kPuntos + 1};
    pedido.filas = GenerarConsolidadoTrimestral(bd, kTrimestre, 0, pedido.maximo);
    for (auto _ : estado) {
        estado.PauseTiming();
        bd.EjecutarGuion("DELETE FROM TblCPTC; DELETE FROM TblCPTCs; DELETE FROM TblCPTCP; DELETE FROM TblCPTCPs;");
        CargarEtapa();
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoTrimestral(bd, pedido));
    }
    // La carpeta nacional la comparten otros bancos: queda sin el CPTC guardado.
    bd.EjecutarGuion("DELETE FROM TblCPTC; DELETE FROM TblCPTCs; DELETE FROM TblCPTCP; DELETE FROM TblCPTCPs;");
}
BENCHMARK(GuardarCPTC)->Unit(benchmark::kMillisecond)->Iterations(3);

// El catálogo de prestaciones y cuatro programas de tipo 3 con la mitad de los RAA, dentro
// de una transacción que se deshace al final: la carpeta queda como estaba.
// La carpeta nacional trae los encabezados RAA sin líneas (su TblPrestacion ya tenía la
// fila 0): aquí se ponen las 300 prestaciones y las líneas del mes medido.
void PrepararPrestaciones(BaseDatos& bd)
{
    if (bd.Valor("SELECT count(*) FROM TblPrestacion WHERE PreId > 0").toInt() == 0)
        bd.Ejecutar("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                    "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                    "SELECT i, 'PRE' || i, 'Prestación ' || i, 1 + i % 2, 0, 1, 1 FROM n",
                    {kNacional.prestaciones});
    if (bd.Valor("SELECT count(*) FROM TblRAA AS c JOIN TblRAAs AS d ON c.RAAId = d.RAAId WHERE d.RAANro = ?", {kMes})
            .toInt() == 0)
        bd.Ejecutar("INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) "
                    "SELECT h.RAAId, r.PreId, (h.RAAId + r.PreId) % 40, '12.50', ((h.RAAId + r.PreId) % 7) || '.25' "
                    "FROM TblRAAs AS h CROSS JOIN TblPrestacion AS r WHERE h.RAANro = ? AND r.PreId > 0",
                    {kMes});
    if (bd.Valor("SELECT count(*) FROM TblFinanciamiento WHERE FinId IN (1, 2)").toInt() < 2)
        bd.EjecutarGuion("DELETE FROM TblFinanciamiento WHERE FinId IN (1, 2);"
                         "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'SUMI', 'P');");
    bd.EjecutarGuion("DELETE FROM TblProgramas WHERE PrgId BETWEEN 0 AND 4;"
                     "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (0, 'Sin', '', 0, 0), "
                     "(1, 'P1', 'P1', 3, 1), (2, 'P2', 'P2', 3, 1), (3, 'P3', 'P3', 3, 1), (4, 'P4', 'P4', 3, 1);"
                     "UPDATE TblPrestacion SET PrgId = 1 + PreId % 4 WHERE FinId = 2;"
                     "UPDATE TblRAAs SET PrgId = 1 + PunId % 4 WHERE FinId = 2;"
                     "DELETE FROM TblPrestaciones;"
                     "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) "
                     "SELECT PreCod, 'Prestación ' || PreId, '12.50', FinId, PrgId FROM TblPrestacion WHERE PreId > 0;");
}

void GenerarRAAC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    PrepararPrestaciones(bd);
    size_t filas = 0;
    for (auto _ : estado) {
        const std::vector<QStringList> c = GenerarConsolidadoRAA(bd, kMes);
        filas = c.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
BENCHMARK(GenerarRAAC)->Unit(benchmark::kMillisecond)->Iterations(3);

void GuardarRAAC(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    Transaccion transaccion(bd);
    PrepararPrestaciones(bd);
    PedidoGuardadoRAAC pedido;
    pedido.mes = kMes;
    pedido.nombreMes = QStringLiteral("julio");
    pedido.ventana = {kPuntos, kPuntos, kPuntos};
    pedido.filas = GenerarConsolidadoRAA(bd, kMes);
    for (auto _ : estado) {
        estado.PauseTiming();
        bd.EjecutarGuion("DELETE FROM TblRAAC; DELETE FROM TblRAACs;");
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoRAA(bd, pedido));
    }
    estado.counters["filas"] = double(pedido.filas.size());
}
BENCHMARK(GuardarRAAC)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
