// El control de saldos sobre el libro generado (un millón de filas, 2.000 suministros): los
// saldos del sistema de "&Nuevo" en la grilla (< 300 ms; también la sentencia sola y la
// primera carga de la sesión), el guardado de 2.000 líneas (< 200 ms) y la carga del
// reporte de un control de 2.000 líneas (< 100 ms).
#include "GeneradorDatos.h"
#include "admin/ControlSaldos.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Una copia de la base del libro: los guardados no tocan la generada.
void PrepararControlSaldos()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        QFile::copy(QDir(generador::CarpetaLibro()).filePath(kArchivoBaseDatos), carpeta.filePath(kArchivoBaseDatos));
        return true;
    }();
    Q_UNUSED(lista)
    FijarCarpetaPrograma(carpeta.path());
    AbrirBaseDatos();
}

void CargarSaldosBanco(Grilla& grilla)
{
    VaciarGrilla(&grilla, true);
    IniciarGrilla(&grilla, 9, {"SelId", "Código", "Suministro", "Forma", "Con", "Cos", "Sis", "Fis", "Dif"});
    CargarGrilla(&grilla, SentenciaSaldosSistema(), {}, 7, QString(), false);
}

ControlSaldos ControlContado()
{
    Grilla grilla;
    CargarSaldosBanco(grilla);
    ControlSaldos control{.tipo = 3,
                          .nombre = QStringLiteral("Regularización personal (Debidamente respaldada)"),
                          .dsrId = 1,
                          .repId = 0,
                          .fecha = QDate(2021, 12, 31),
                          .observacion = {},
                          .lineas = {}};
    for (int fila = 1; fila < grilla.Filas(); ++fila)
        control.lineas.push_back({grilla.Texto(fila, 0).toInt(), grilla.Texto(fila, 6).toInt(),
                                  grilla.Texto(fila, 6).toInt() + fila % 7 - 3, grilla.Texto(fila, 5)});
    return control;
}

// Con las páginas del libro ya descifradas en la cache de la conexión: sin la carga previa,
// la primera vuelta (la más lenta) decidiría sola la cifra en un equipo lento.
void BM_SaldosSistema(benchmark::State& estado)
{
    PrepararControlSaldos();
    Grilla grilla;
    CargarSaldosBanco(grilla);
    for (auto _ : estado) CargarSaldosBanco(grilla);
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(BM_SaldosSistema)->Unit(benchmark::kMillisecond);

// La sentencia sola, sin grilla: la diferencia con BM_SaldosSistema es lo que cuestan la
// conversión de los valores y el llenado de la grilla.
int LeerSaldosSistema()
{
    Consulta saldos(ConexionActual(), SentenciaSaldosSistema());
    int filas = 0;
    while (saldos.Siguiente()) ++filas;
    return filas;
}

void BM_SentenciaSaldosSistema(benchmark::State& estado)
{
    PrepararControlSaldos();
    int filas = LeerSaldosSistema();
    for (auto _ : estado) filas = LeerSaldosSistema();
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_SentenciaSaldosSistema)->Unit(benchmark::kMillisecond);

// La primera carga de la sesión: las páginas del índice del libro todavía no están
// descifradas en la cache de la conexión.
void BM_SaldosSistemaPrimeraCarga(benchmark::State& estado)
{
    PrepararControlSaldos();
    Grilla grilla;
    for (auto _ : estado) {
        estado.PauseTiming();
        ConexionActual().EjecutarGuion("PRAGMA shrink_memory");
        estado.ResumeTiming();
        CargarSaldosBanco(grilla);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(BM_SaldosSistemaPrimeraCarga)->Unit(benchmark::kMillisecond);

void BM_GuardarControlSaldos(benchmark::State& estado)
{
    PrepararControlSaldos();
    const ControlSaldos control = ControlContado();
    for (auto _ : estado) benchmark::DoNotOptimize(GuardarControlSaldos(ConexionActual(), control));
    estado.counters["lineas"] = double(control.lineas.size());
}
BENCHMARK(BM_GuardarControlSaldos)->Unit(benchmark::kMillisecond);

void BM_CargarReporteSaldos(benchmark::State& estado)
{
    PrepararControlSaldos();
    const int numero = GuardarControlSaldos(ConexionActual(), ControlContado());
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, true);
        IniciarGrilla(&grilla, 10, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
        CargarGrilla(&grilla, SentenciaReporteControlSaldos(numero, std::nullopt), 10, QString(), true);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(BM_CargarReporteSaldos)->Unit(benchmark::kMillisecond);

}  // namespace
