// Mide las sentencias de "Selección > Reportes" sobre una selección de escala nacional:
// 5.000 prestaciones elegidas de la fuente S con 20.000 relaciones (10.000 con
// medicamentos y 10.000 con insumos). La primera carga de las relacionadas (50 por parte)
// y sus búsquedas, que leen todo lo que coincide, deben quedar muy por debajo de 200 ms.
#include "database/CrearBaseDatos.h"
#include "selection/ListasSeleccion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Each i from 0 to 9999 adds one medicine and one supply relation, so with 5,000 prestaciones each
// one gets two of each class, four in all. Changing one constant changes the row counts that the
// searches below return.
constexpr int kPrestaciones = 5000;
constexpr int kRelacionesPorClase = 10000;
constexpr int kSuministros = 2000;

// Pads the number to five digits, so Codigo("P", 7) gives P00007. The fixed width keeps text order
// equal to numeric order up to 99999.
QString Codigo(const char* prefijo, int i)
{
    return QString::fromLatin1(prefijo) + QString("%1").arg(i, 5, 10, QChar('0'));
}

// The folder and the flag are static because the benchmark library may call a function several
// times while it settles the iteration count. The first call builds the base; later calls only
// point the program at the folder and reopen it.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    FijarCarpetaPrograma(carpeta.path());
    if (lista) {
        AbrirBaseDatos();
        return;
    }
    CrearBaseDatos(RutaBaseDatos());
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Groups about 34,000 inserts into one commit instead of one for each row.
    Transaccion transaccion(bd);
    // The group, type and level with code 1 are the ones each catalogue row below refers to.
    bd.Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'CON')");
    bd.Ejecutar("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'AMB')");
    bd.Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'PRIMER NIVEL', 'I')");
    {
        Consulta catalogo(bd,
                          "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, "
                          "NivCod) VALUES (?, 1, 0, ?, '10', 1, 1, 1)");
        Consulta elegida(bd,
                         "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                         "VALUES (?, ?, ?, 1, 0, 0, 1)");
        for (int i = 1; i <= kPrestaciones; ++i) {
            const QString nombre = QString("PRESTACIÓN %1").arg(i, 5, 10, QChar('0'));
            catalogo.Enlazar({Codigo("P", i), nombre});
            catalogo.Ejecutar();
            elegida.Enlazar({i, Codigo("P", i), nombre});
            elegida.Ejecutar();
        }
    }
    {
        Consulta medicamento(
            bd, "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES (?, ?, 'TABLETA', '500 MG')");
        Consulta insumo(bd, "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, 'UNIDAD', '5 ML')");
        for (int i = 1; i <= kSuministros; ++i) {
            medicamento.Enlazar({Codigo("M", i), QString("MEDICAMENTO %1").arg(i, 5, 10, QChar('0'))});
            medicamento.Ejecutar();
            insumo.Enlazar({Codigo("I", i), QString("INSUMO %1").arg(i, 5, 10, QChar('0'))});
            insumo.Ejecutar();
        }
        Consulta conMedicamento(bd, "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES (?, ?, 1, 0)");
        Consulta conInsumo(bd, "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES (?, ?, 1, 0)");
        for (int i = 0; i < kRelacionesPorClase; ++i) {
            // Both products wrap round. For i = 0 and i = 5000 the prestación is P00001, with
            // medicines M00001 and M01001 (35000 % 2000 = 1000), so the pair is not repeated.
            // Since 7 and 11 share no factor with 2000, each medicine and each supply ends up in
            // exactly five relations.
            const QString prestacion = Codigo("P", 1 + i % kPrestaciones);
            conMedicamento.Enlazar({prestacion, Codigo("M", 1 + (i * 7) % kSuministros)});
            conMedicamento.Ejecutar();
            conInsumo.Enlazar({prestacion, Codigo("I", 1 + (i * 11) % kSuministros)});
            conInsumo.Ejecutar();
        }
    }
    transaccion.Confirmar();
    // Set only after the commit, so a call that throws earlier does not mark the base as ready.
    lista = true;
}

void Correr(benchmark::State& estado, const BarraBusqueda& barra)
{
    PrepararBase();
    // The statement is built once, outside the timed loop. Source 1 and program 0 match the FinId
    // and PrgId of the rows inserted above.
    const CargaLista carga = kListaSelRelacionadas.listar(barra, {.fuente = 1, .programa = 0});
    const std::string sql = carga.sentencia.sql.toStdString();
    for (auto _ : estado) {
        Consulta filas(ConexionActual(), sql, carga.sentencia.valores);
        int leidas = 0;
        while (filas.Siguiente()) {
            // Reading each field makes text extraction part of the time, and DoNotOptimize stops
            // the compiler from dropping the unused result.
            for (int i = 0; i < carga.campos; ++i) benchmark::DoNotOptimize(filas.Texto(i));
            ++leidas;
        }
        // Assigned, not added, so the counter reports the rows of one pass.
        estado.counters["filas"] = leidas;
    }
}

BarraBusqueda Busqueda(const char* columna, const char* texto, std::array<QString, 3> cajas = {})
{
    BarraBusqueda barra;
    barra.buscar = true;
    barra.columna = QString::fromUtf8(columna);
    barra.caja = QString::fromUtf8(texto);
    barra.cajas = std::move(cajas);
    return barra;
}

void PrimeraCargaRelacionadas(benchmark::State& estado) { Correr(estado, {}); }
// Un nombre de prestación: unas 200 relaciones.
void BuscarRelacionadasPorPrestacion(benchmark::State& estado)
{
    // The names containing this text run from PRESTACIÓN 00100 to 00199.
    Correr(estado, Busqueda("Prestaciones Relacionadas", "PRESTACIÓN 001"));
}
// Un medicamento o insumo por nombre en las dos partes.
void BuscarRelacionadasPorSuministro(benchmark::State& estado)
{
    // This search fills the first of the three boxes and leaves the single box empty. Ten medicine
    // names contain the text, 00010 to 00019, with five relations each.
    Correr(estado, Busqueda("Suministro", "", {"MEDICAMENTO 0001", "", ""}));
}
// "?" con la caja vacía: las 20.000 relaciones.
void BuscarTodasLasRelacionadas(benchmark::State& estado) { Correr(estado, Busqueda("Código (Prestación)", "")); }

}  // namespace

BENCHMARK(PrimeraCargaRelacionadas)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarRelacionadasPorPrestacion)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarRelacionadasPorSuministro)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarTodasLasRelacionadas)->Unit(benchmark::kMillisecond);
