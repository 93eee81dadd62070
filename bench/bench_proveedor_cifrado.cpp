// Mide el cifrado de páginas propio contra el proveedor de OpenSSL de la biblioteca, en la
// misma corrida: el quick_check del archivo de consolidación nacional, la lectura entera del
// libro de un millón de filas con una conexión nueva (en una y en ocho partes paralelas) y
// un UPDATE de 70.000 filas en una transacción (de una columna sin índices: mide las
// páginas de la tabla, no el orden de los índices). Cada medida abre sus conexiones sin contar
// el tiempo, con el proveedor de su argumento (0 el propio, 1 el de la biblioteca).
//
// Para alternarlos, con repeticiones:
//   bench_proveedor_cifrado --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/ProveedorCifrado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include "GeneradorDatos.h"

#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kPartesLectura = 8;
constexpr int kFilasCambiadas = 70'000;

// Las conexiones que se abren mientras vive usan el proveedor elegido; después, el propio.
class ProveedorBanco {
public:
    ProveedorBanco(benchmark::State& estado)
    {
        const bool propio = estado.range(0) == 0;
        estado.SetLabel(propio ? "propio" : "biblioteca");
        if (!(propio ? ProveedorCifrado::Instalar() : ProveedorCifrado::UsarElDeLaBiblioteca()))
            estado.SkipWithError("no se pudo elegir el proveedor");
    }
    ~ProveedorBanco() { ProveedorCifrado::Instalar(); }
};

QString RutaLibroBanco() { return QDir(generador::CarpetaLibro()).filePath(QStringLiteral("bdQuma.mdb")); }

// Una conexión con la clave ya derivada y la primera página leída (ésa no se mide).
std::unique_ptr<BaseDatos> AbrirBanco(const QString& ruta, BaseDatos::Modo modo = BaseDatos::Modo::SoloLectura)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), modo);
    bd->Valor("SELECT count(*) FROM sqlite_master");
    return bd;
}

// Lee las filas del libro entre esos rowid con las columnas de sus saldos, como las lecturas
// del libro del programa: cada página de la tabla se descifra una vez.
int64_t RecorrerLibro(BaseDatos& bd, int64_t desde, int64_t hasta)
{
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(bd.Manejador(),
                       "SELECT MovId, SelId, LotId, FinId, PrgId, MovFch, MovEnt, MovPos, MovSal, MovNeg, MovSdo "
                       "FROM TblMovimiento WHERE rowid BETWEEN ? AND ?",
                       -1, &sentencia, nullptr);
    sqlite3_bind_int64(sentencia, 1, desde);
    sqlite3_bind_int64(sentencia, 2, hasta);
    int64_t suma = 0;
    while (sqlite3_step(sentencia) == SQLITE_ROW)
        for (int columna = 0; columna < 11; ++columna)
            suma += columna == 5 ? sqlite3_column_bytes(sentencia, columna) : sqlite3_column_int64(sentencia, columna);
    sqlite3_finalize(sentencia);
    return suma;
}

void BM_QuickCheckConsolidacionNacional(benchmark::State& estado)
{
    const QString ruta = generador::ArchivoConsolidacionQuma();
    ProveedorBanco proveedor(estado);
    for (auto _ : estado) {
        estado.PauseTiming();
        auto bd = AbrirBanco(ruta);
        estado.ResumeTiming();
        if (bd->Valor("PRAGMA quick_check").toString() != QStringLiteral("ok")) estado.SkipWithError("quick_check");
        estado.PauseTiming();
        bd.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_QuickCheckConsolidacionNacional)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LecturaLibroEnFrio(benchmark::State& estado)
{
    const QString ruta = RutaLibroBanco();
    ProveedorBanco proveedor(estado);
    for (auto _ : estado) {
        estado.PauseTiming();
        auto bd = AbrirBanco(ruta);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(RecorrerLibro(*bd, 0, INT64_MAX));
        estado.PauseTiming();
        bd.reset();
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_LecturaLibroEnFrio)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LecturaLibroEnOchoPartes(benchmark::State& estado)
{
    const QString ruta = RutaLibroBanco();
    ProveedorBanco proveedor(estado);
    int64_t ultimo = 0;
    {
        auto bd = AbrirBanco(ruta);
        ultimo = bd->Valor("SELECT max(rowid) FROM TblMovimiento").toLongLong();
    }
    const int64_t porParte = ultimo / kPartesLectura + 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        std::vector<std::unique_ptr<BaseDatos>> conexiones;
        for (int parte = 0; parte < kPartesLectura; ++parte) conexiones.push_back(AbrirBanco(ruta));
        estado.ResumeTiming();
        std::vector<std::thread> hilos;
        std::vector<int64_t> bytes(kPartesLectura);
        for (int parte = 0; parte < kPartesLectura; ++parte)
            hilos.emplace_back([&, parte] {
                bytes[parte] = RecorrerLibro(*conexiones[parte], parte * porParte, (parte + 1) * porParte - 1);
            });
        for (std::thread& hilo : hilos) hilo.join();
        benchmark::DoNotOptimize(bytes.data());
        estado.PauseTiming();
        conexiones.clear();
        estado.ResumeTiming();
    }
}
// El CPU es el de todo el proceso: el de los ocho hilos.
BENCHMARK(BM_LecturaLibroEnOchoPartes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Una copia del libro para escribir, hecha una vez por corrida (ambos proveedores la cambian).
QString CopiaLibroBanco()
{
    static const QString copia = [] {
        const QString ruta = QDir(QDir::tempPath()).filePath(QStringLiteral("quma_bench/proveedor-cifrado.mdb"));
        QFile::remove(ruta);
        QFile::copy(RutaLibroBanco(), ruta);
        return ruta;
    }();
    return copia;
}

void BM_CambioSetentaMilFilas(benchmark::State& estado)
{
    const QString ruta = CopiaLibroBanco();
    ProveedorBanco proveedor(estado);
    int64_t desde = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto bd = AbrirBanco(ruta, BaseDatos::Modo::LecturaEscritura);
        bd->FijarCache(kCacheTrabajoKiB);  // la de las conexiones de trabajo del programa
        estado.ResumeTiming();
        bd->EjecutarGuion("BEGIN");
        bd->Ejecutar("UPDATE TblMovimiento SET MovRec = MovRec + 1 WHERE rowid BETWEEN ? AND ?",
                     {qlonglong(desde), qlonglong(desde + kFilasCambiadas - 1)});
        bd->EjecutarGuion("COMMIT");
        estado.PauseTiming();
        bd.reset();
        desde = desde % 900'000 + kFilasCambiadas;
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_CambioSetentaMilFilas)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
