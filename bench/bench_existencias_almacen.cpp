// Reportes de existencias del almacén sobre el libro de un millón de filas (2.000
// suministros) con un año de CPTC: los saldos y su reemplazo por una fuente por debajo de
// 300 ms, la vida útil y la disponibilidad (sentencia, consumos de todos los suministros y
// cálculo de los indicadores) por debajo de 500 ms, la primera carga de los lotes (50 filas)
// por debajo de 50 ms. Se mide sin la grilla, con las páginas ya en la caché.
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "shared/Conexion.h"
#include "shared/Consumos.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/ConsultasAlmacen.h"
#include "warehouse/IndicadoresExistencia.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibroExistencias;

BaseDatos& LibroExistencias()
{
    static const QString carpeta = generador::CarpetaLibroConsumos(kLibroExistencias);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibroExistencias.anio;
    // Hoy a mediados de diciembre de la gestión: hay lotes vencidos y por vencer.
    FijarAhora(QDateTime(QDate(kLibroExistencias.anio, 12, 15), QTime(10, 0)));
    AbrirBaseDatos();
    return ConexionActual();
}

// Las filas de la primera carga del reporte, como textos con las columnas de su sentencia.
QList<QStringList> LeerReporte(BaseDatos& bd, const DescripcionReporte& descripcion)
{
    QList<QStringList> filas;
    for (LecturaLista lectura(bd, descripcion.Sentencia(BusquedaAlmacen{})); lectura.Siguiente();) {
        QStringList fila;
        for (int campo = 0; campo < descripcion.Campos(); ++campo) fila << lectura.Valor(campo).toString();
        filas << fila;
    }
    return filas;
}

DescripcionReporte Reporte(const char* clave)
{
    return *DescribirReporte(
        {.clave = QLatin1String(clave), .fuente = 0, .opcion = QString(), .gestion = kLibroExistencias.anio});
}

QList<int> Suministros(const QList<QStringList>& filas)
{
    QList<int> suministros;
    for (const QStringList& fila : filas) suministros << fila[0].toInt();
    return suministros;
}

// La primera carga del reporte; cálculo, si lo hay, con las filas leídas.
template <typename Calculo>
void CorrerExistencias(benchmark::State& estado, const char* clave, Calculo calcular)
{
    BaseDatos& bd = LibroExistencias();
    const DescripcionReporte descripcion = Reporte(clave);
    calcular(bd, LeerReporte(bd, descripcion));  // fuera de la medida: las páginas ya leídas
    qsizetype filas = 0;
    for (auto _ : estado) {
        const QList<QStringList> leidas = LeerReporte(bd, descripcion);
        calcular(bd, leidas);
        filas = leidas.size();
    }
    estado.counters["filas"] = double(filas);
}

void Saldos(benchmark::State& estado)
{
    CorrerExistencias(estado, "AlmRepSdo", [](BaseDatos&, const QList<QStringList>&) {});
}
BENCHMARK(Saldos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Los saldos de las filas a la vista reemplazados por los de una fuente o un programa.
void CorrerReemplazo(benchmark::State& estado, int fuente, int programa)
{
    BaseDatos& bd = LibroExistencias();
    const QList<int> suministros = Suministros(LeerReporte(bd, Reporte("AlmRepSdo")));
    SaldosActualesFuente(bd, suministros, fuente, programa);
    for (auto _ : estado) benchmark::DoNotOptimize(SaldosActualesFuente(bd, suministros, fuente, programa));
    estado.counters["filas"] = double(suministros.size());
}

void SaldosPorFuente(benchmark::State& estado) { CorrerReemplazo(estado, 1, 0); }
BENCHMARK(SaldosPorFuente)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void SaldosPorPrograma(benchmark::State& estado) { CorrerReemplazo(estado, 2, 1); }
BENCHMARK(SaldosPorPrograma)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void VidaUtil(benchmark::State& estado)
{
    CorrerExistencias(estado, "AlmRepVid", [](BaseDatos& bd, const QList<QStringList>& filas) {
        benchmark::DoNotOptimize(CalcularVidaUtil(filas, ConsumosPromedioCPTC(bd, Suministros(filas)), Hoy()));
    });
}
BENCHMARK(VidaUtil)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void Disponibilidad(benchmark::State& estado)
{
    CorrerExistencias(estado, "AlmRepDis", [](BaseDatos& bd, const QList<QStringList>& filas) {
        benchmark::DoNotOptimize(CalcularDisponibilidad(filas, ConsumosPromedioCPTC(bd, Suministros(filas)),
                                                        QStringLiteral("1.5"), QStringLiteral("4.5")));
    });
}
BENCHMARK(Disponibilidad)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void LotesPrimeraCarga(benchmark::State& estado)
{
    CorrerExistencias(estado, "AlmRepLot", [](BaseDatos&, const QList<QStringList>&) {});
}
BENCHMARK(LotesPrimeraCarga)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
