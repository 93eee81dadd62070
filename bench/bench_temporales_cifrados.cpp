// Lo que cuestan los temporales cifrados del motor (TemporalCifrado) en los trabajos que más
// escriben en ellos, como en la apertura de gestión y la compactación: el índice de una tabla
// grande ordenado con la cache de la apertura (16 MB: de a tramos en un temporal), una tabla
// TEMP reescrita entera con la cache chica (cada página vuelve a un lugar ya cifrado, con su
// diario) y la copia de una compactación. Sobre una base sin cifrar de páginas de 1 KB con la
// capa de archivos del programa, sin llevarla al disco, para que pese sólo lo temporal: el
// tiempo de pared y la CPU de cada vuelta (QUMA_FILAS_TEMPORALES filas, un millón si no se
// dice).
#include "TamanoBanco.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <iterator>

namespace {

int FilasBanco()
{
    const int pedidas = qEnvironmentVariableIntValue("QUMA_FILAS_TEMPORALES");
    return Tamano(pedidas > 0 ? pedidas : 1'000'000, 2000);
}

bool Ejecutar(sqlite3* db, const char* sql, benchmark::State& estado)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    estado.SkipWithError(sqlite3_errmsg(db));
    return false;
}

// La base del banco, hecha una vez por corrida: una tabla con una clave al azar y un relleno.
sqlite3* BaseBanco(benchmark::State& estado)
{
    static QTemporaryDir carpeta;
    static sqlite3* db = nullptr;
    if (db) return db;
    const QByteArray ruta = QDir(carpeta.path()).filePath(QStringLiteral("temporales.db")).toUtf8();
    if (sqlite3_open_v2(ruta.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        estado.SkipWithError("no se abrió la base");
        return nullptr;
    }
    const QByteArray llenar =
        "PRAGMA page_size = 1024; PRAGMA temp_store = FILE; PRAGMA synchronous = OFF; "
        "CREATE TABLE T (id INTEGER, clave TEXT, relleno TEXT); "
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        QByteArray::number(FilasBanco()) + ") INSERT INTO T SELECT i, hex(randomblob(16)), hex(randomblob(20)) FROM n";
    return Ejecutar(db, llenar.constData(), estado) ? db : nullptr;
}

struct TrabajoTemporal {
    const char* nombre;
    const char* preparar;  // fuera de la medida
    const char* medir;
};
const TrabajoTemporal kTrabajos[] = {
    {"orden de un índice", "DROP INDEX IF EXISTS I; PRAGMA cache_size = -16000",
     "CREATE INDEX I ON T (clave, relleno)"},
    {"tabla TEMP reescrita",
     "DROP TABLE IF EXISTS temp.C; PRAGMA temp.cache_size = -2000; CREATE TEMP TABLE C AS SELECT * FROM T",
     "UPDATE C SET relleno = lower(relleno) || id"},
    {"compactación", "DROP TABLE IF EXISTS temp.C; PRAGMA cache_size = -32000", "VACUUM"},
};

void EscribirEnTemporales(benchmark::State& estado)
{
    const TrabajoTemporal& trabajo = kTrabajos[estado.range(0)];
    estado.SetLabel(trabajo.nombre);
    sqlite3* db = BaseBanco(estado);
    if (!db) return;
    for (auto _ : estado) {
        estado.PauseTiming();
        const bool listo = Ejecutar(db, trabajo.preparar, estado);
        estado.ResumeTiming();
        if (!listo || !Ejecutar(db, trabajo.medir, estado)) return;
    }
}
BENCHMARK(EscribirEnTemporales)
    ->DenseRange(0, int(std::size(kTrabajos)) - 1)
    ->Unit(benchmark::kSecond)
    ->Iterations(Vueltas(3))
    ->UseRealTime();

}  // namespace
