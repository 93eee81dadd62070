// Reportes del almacén sobre el libro de un millón de filas (2.000 suministros, 12 meses):
// la gestión de movimientos o de costos de un año debe quedar por debajo de 300 ms; los
// movimientos de un mes y una búsqueda por nombre, por debajo de 200 ms; el inventario físico
// a una fecha, por debajo de 500 ms; las fechas de vencimiento, de 200 ms; y la impresión de un
// reporte de saldos de 2.000 filas, de 300 ms. Se mide la sentencia con todas sus filas leídas,
// sin la grilla, con las páginas ya en la caché.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "export/Exportar.h"

#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/ConsultasAlmacen.h"
#include "warehouse/ReporteVencimientos.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibroReportes;

BaseDatos& LibroReportes()
{
    static const QString carpeta = generador::CarpetaLibro(kLibroReportes);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibroReportes.anio;
    AbrirBaseDatos();
    return ConexionActual();
}

BusquedaAlmacen BusquedaReportes(const QString& columna, const std::array<QString, 3>& cajas)
{
    BusquedaAlmacen busqueda;
    busqueda.barra.buscar = !columna.isEmpty();
    busqueda.barra.columna = columna;
    busqueda.barra.cajas = cajas;
    busqueda.inicio = QDate(kLibroReportes.anio, 3, 1);
    busqueda.fin = QDate(kLibroReportes.anio, 3, 31);
    return busqueda;
}

// Corre el reporte de la clave y lee todas sus filas; deja en el contador cuántas fueron.
void CorrerReporte(benchmark::State& estado, const char* clave, int fuente, const BusquedaAlmacen& busqueda)
{
    BaseDatos& bd = LibroReportes();
    const DescripcionReporte descripcion = *DescribirReporte(
        {.clave = QLatin1String(clave), .fuente = fuente, .opcion = QString(), .gestion = kLibroReportes.anio});
    int filas = 0;
    // Una vuelta fuera de la medida: las páginas del libro ya leídas y descifradas, como en
    // el programa abierto.
    for (LecturaLista previa(bd, descripcion.Sentencia(busqueda)); previa.Siguiente();) {}
    for (auto _ : estado) {
        LecturaLista lectura(bd, descripcion.Sentencia(busqueda));
        filas = 0;
        while (lectura.Siguiente()) {
            benchmark::DoNotOptimize(lectura.Valor(descripcion.Columnas() - 1));
            ++filas;
        }
    }
    estado.counters["filas"] = filas;
}

void GestionMovimientosAnio(benchmark::State& estado)
{
    CorrerReporte(estado, "AlmRepGmoEnt", 4, BusquedaReportes({}, {}));
}
BENCHMARK(GestionMovimientosAnio)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void GestionCostosAnio(benchmark::State& estado) { CorrerReporte(estado, "AlmRepGcoEnt", 4, BusquedaReportes({}, {})); }
BENCHMARK(GestionCostosAnio)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void PeriodoMovimientosMes(benchmark::State& estado)
{
    CorrerReporte(estado, "AlmRepPmoEnt", 4, BusquedaReportes({}, {}));
}
BENCHMARK(PeriodoMovimientosMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void BusquedaNombreMes(benchmark::State& estado)
{
    CorrerReporte(estado, "AlmRepPmoEnt", 4, BusquedaReportes(QStringLiteral("Suministro"), {"SUMINISTRO 12", "", ""}));
}
BENCHMARK(BusquedaNombreMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void BusquedaNombreAnio(benchmark::State& estado)
{
    CorrerReporte(estado, "AlmRepGmoEnt", 4, BusquedaReportes(QStringLiteral("Suministro"), {"SUMINISTRO 12", "", ""}));
}
BENCHMARK(BusquedaNombreAnio)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// El inventario a mediados del año: cada lote con su saldo hasta esa fecha.
void InventarioFisicoFecha(benchmark::State& estado)
{
    BusquedaAlmacen busqueda = BusquedaReportes({}, {});
    busqueda.inicio = QDate(kLibroReportes.anio, 6, 30);
    CorrerReporte(estado, "AlmRepInv", 0, busqueda);
}
BENCHMARK(InventarioFisicoFecha)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Las fechas de vencimiento: los doce meses desde el de hoy, y todos los lotes activos (sin
// meses: el caso más largo, todo el libro).
void CorrerVencimientos(benchmark::State& estado, const MesesVencimiento& meses)
{
    BaseDatos& bd = LibroReportes();
    const SentenciaLista sentencia = SentenciaVencimientos(meses, false, QDate(kLibroReportes.anio, 6, 15));
    for (LecturaLista previa(bd, sentencia); previa.Siguiente();) {}
    int filas = 0;
    for (auto _ : estado) {
        LecturaLista lectura(bd, sentencia);
        filas = 0;
        while (lectura.Siguiente()) ++filas;
    }
    estado.counters["filas"] = filas;
}

void VencimientosDoceMeses(benchmark::State& estado) { CorrerVencimientos(estado, {.primero = 1, .ultimo = 12}); }
BENCHMARK(VencimientosDoceMeses)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void VencimientosTodos(benchmark::State& estado) { CorrerVencimientos(estado, {}); }
BENCHMARK(VencimientosTodos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// La impresión de los saldos (2.000 suministros): la sentencia otra vez y el libro escrito.
void ImprimirSaldos(benchmark::State& estado)
{
    LibroReportes();
    const EscritorioBanco escritorio;
    QDir().mkpath(RutaPrograma(QStringLiteral("\\Reportes")));
    QFile::remove(RutaPrograma(QStringLiteral("\\Reportes\\AlmRepSdo.zok")));
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/AlmRepSdo.zok"),
                RutaPrograma(QStringLiteral("\\Reportes\\AlmRepSdo.zok")));
    const DescripcionReporte saldos = *DescribirReporte({.clave = QStringLiteral("AlmRepSdo"), .opcion = QString()});
    const SentenciaLista sentencia = saldos.Sentencia(BusquedaReportes({}, {}));
    for (auto _ : estado) {
        const QString ruta = ExportarReporte(sentencia.sql, sentencia.valores,
                                             {.Plantilla = QStringLiteral("\\Reportes\\AlmRepSdo.zok"),
                                              .FilaInicial = 10,
                                              .ClaveReporte = QStringLiteral("AlmRepSdo")});
        if (ruta.isEmpty()) {
            estado.SkipWithError("no se escribió el libro");
            break;
        }
        estado.PauseTiming();
        QFile::remove(ruta);
        estado.ResumeTiming();
    }
}
BENCHMARK(ImprimirSaldos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
