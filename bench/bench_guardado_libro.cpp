// El guardado de una entrada de 200 líneas sobre un libro de 1 y de 4 millones de filas, al
// lado de su vara: las mismas filas (cabecera, 200 lotes, 200 filas del libro) escritas con
// INSERT preparados en una transacción, con el motor tal cual y sobre el mismo archivo. El
// guardado debe costar a lo sumo 1,5 veces la vara y no crecer con el libro.
//
// Argumentos: millones de filas del libro. "Primera" mide el primer guardado de la conexión
// sobre esos suministros (los saldos todavía no están recordados). "ContraVara" alterna en
// cinco vueltas un tramo de guardados y uno de la vara sobre el mismo archivo y da las
// medianas y la razón (tiempo de reloj y de CPU del hilo): la razón que pide el objetivo. Su
// segundo argumento es el synchronous de la vara: 2 (FULL, el motor tal cual) o 3 (EXTRA, como
// confirma el programa, que lleva además la carpeta al disco al borrar el diario).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/Entradas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kLineasLibro = 200;

// Una copia por tamaño de la base generada: la generada queda intacta para los demás bancos.
QString ArchivoCopia(int millones)
{
    static QTemporaryDir carpeta;
    static QHash<int, QString> copias;
    if (!copias.contains(millones)) {
        generador::ParametrosLibro p;
        p.filas = millones * 1'000'000;
        const QString destino = carpeta.filePath(QStringLiteral("libro%1").arg(millones));
        QDir().mkpath(destino);
        QFile::copy(QDir(generador::CarpetaLibro(p)).filePath(kArchivoBaseDatos),
                    QDir(destino).filePath(kArchivoBaseDatos));
        copias.insert(millones, destino);
    }
    return copias.value(millones);
}

void AbrirCopia(int millones)
{
    FijarCarpetaPrograma(ArchivoCopia(millones));
    GestionActual = generador::ParametrosLibro{}.anio;
    FijarAhora(QDateTime(QDate(GestionActual, 12, 31), QTime(10, 0)));
    EtapaActual = 8;
    AbrirBaseDatos();
}

// 200 suministros distintos, cada uno con un lote nuevo.
DatosEntrada EntradaLibro(int numero, int desplazamiento)
{
    const int suministros = generador::ParametrosLibro{}.suministros;
    DatosEntrada entrada{.numero = numero,
                         .proveedor = 1,
                         .representante = 1,
                         .documento = QString::number(numero),
                         .fuente = 1,
                         .programa = 0,
                         .fecha = Hoy(),
                         .observacion = QStringLiteral("ENTRADA DE PRUEBA"),
                         .lineas = {}};
    for (int i = 0; i < kLineasLibro; ++i)
        entrada.lineas.push_back({.suministro = 1 + (desplazamiento + i * 7) % suministros,
                                  .lote = QStringLiteral("G%1-%2").arg(numero).arg(i),
                                  .generico = QStringLiteral("SI"),
                                  .nacional = QStringLiteral("NO"),
                                  .vencimiento = QDate(GestionActual + 2, 2, 1),
                                  .cantidad = 100 + i,
                                  .costo = QStringLiteral("2.75"),
                                  .valorizar = false,
                                  .costoValor = QStringLiteral("1.50")});
    return entrada;
}

// Una vuelta sin medir antes de cada banco: la cache de páginas de la conexión ya tiene los
// índices que tocan los guardados, como en una sesión de trabajo.
void Calentar()
{
    if (!GuardarEntrada(EntradaLibro(NumeroEntradaSiguiente(), 0))) std::abort();
}

void GuardarEntradaLibro(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirCopia(int(estado.range(0)));
    Calentar();
    for (auto _ : estado) {
        estado.PauseTiming();
        const DatosEntrada entrada = EntradaLibro(NumeroEntradaSiguiente(), 0);
        estado.ResumeTiming();
        if (!GuardarEntrada(entrada)) {
            estado.SkipWithError("la entrada no se guardó");
            break;
        }
    }
}
BENCHMARK(GuardarEntradaLibro)->Arg(1)->Arg(4)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

// Antes de cada vuelta la conexión vacía los saldos recordados, como cuando otra conexión
// confirmó algo en el archivo: cada suministro se suma de nuevo, como antes en cada guardado
// (los mismos suministros, con sus páginas ya en la cache).
void GuardarEntradaLibroPrimera(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirCopia(int(estado.range(0)));
    Calentar();
    for (auto _ : estado) {
        estado.PauseTiming();
        ConexionActual().Ejecutar("DELETE FROM temp.qRecordados");
        const DatosEntrada entrada = EntradaLibro(NumeroEntradaSiguiente(), 0);
        estado.ResumeTiming();
        if (!GuardarEntrada(entrada)) {
            estado.SkipWithError("la entrada no se guardó");
            break;
        }
    }
}
BENCHMARK(GuardarEntradaLibroPrimera)->Arg(1)->Arg(4)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

int CompararBytes(void*, int na, const void* a, int nb, const void* b)
{
    const int comun = std::memcmp(a, b, size_t(std::min(na, nb)));
    return comun != 0 ? comun : na - nb;
}

// La vara: las mismas filas con INSERT preparados, en una conexión cruda sobre la misma copia.
class EscrituraCruda {
public:
    explicit EscrituraCruda(const QString& ruta, int sincronizar = 2)
    {
        sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        const QByteArray clave = Configuracion::ClaveBaseDatos().toUtf8();
        sqlite3_key(db_, clave.constData(), int(clave.size()));
        sqlite3_exec(db_,
                     "PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON;"
                     "PRAGMA cipher_hmac_algorithm = HMAC_SHA1; PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;"
                     "PRAGMA cache_size = -64000;",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_, ("PRAGMA synchronous = " + std::to_string(sincronizar)).c_str(), nullptr, nullptr, nullptr);
        // Los índices de texto piden la colación ES: aquí la más barata, byte a byte.
        sqlite3_create_collation(db_, "ES", SQLITE_UTF8, nullptr, &CompararBytes);
    }
    ~EscrituraCruda() { sqlite3_close_v2(db_); }
    EscrituraCruda(const EscrituraCruda&) = delete;
    EscrituraCruda& operator=(const EscrituraCruda&) = delete;

    int Maximo(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        sqlite3_step(s);
        const int valor = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        return valor;
    }

    bool Escribir(int vuelta)
    {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const int entrada = Maximo("SELECT max(EntId) FROM TblEntradas") + 1;
        int movimiento = Maximo("SELECT max(MovId) FROM TblMovimiento");
        int lote = Maximo("SELECT max(LotId) FROM TblLotes");
        sqlite3_stmt* cabecera = nullptr;
        sqlite3_stmt* lotes = nullptr;
        sqlite3_stmt* filas = nullptr;
        sqlite3_prepare_v2(db_, "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, 1, 1, ?, 0)",
                           -1, &cabecera, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                           "VALUES (?, ?, '2023-02-01', '2.75', 1, 1, 0)",
                           -1, &lotes, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                           "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                           "VALUES (?, 10, ?, 1, 0, ?, 0, 0, 0, ?, 0, 0, 0, ?, '2.75', ?, ?, 0, ?, 0)",
                           -1, &filas, nullptr);
        if (!cabecera || !lotes || !filas) {
            error_ = sqlite3_errmsg(db_);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        sqlite3_bind_int(cabecera, 1, entrada);
        sqlite3_bind_text(cabecera, 2, QByteArray::number(entrada).constData(), -1, SQLITE_TRANSIENT);
        bool bien = sqlite3_step(cabecera) == SQLITE_DONE;
        const QByteArray fecha = QStringLiteral("%1-12-31").arg(GestionActual).toUtf8();
        const int suministros = generador::ParametrosLibro{}.suministros;
        for (int i = 0; i < kLineasLibro && bien; ++i) {
            sqlite3_reset(lotes);
            sqlite3_bind_int(lotes, 1, ++lote);
            sqlite3_bind_text(lotes, 2,
                              QStringLiteral("C%1-%2-%3").arg(vuelta).arg(entrada).arg(i).toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            bien = sqlite3_step(lotes) == SQLITE_DONE;
            sqlite3_reset(filas);
            sqlite3_bind_int(filas, 1, ++movimiento);
            sqlite3_bind_int(filas, 2, 1 + (i * 7) % suministros);
            sqlite3_bind_int(filas, 3, entrada);
            sqlite3_bind_int(filas, 4, 100 + i);
            sqlite3_bind_int(filas, 5, 100 + i);
            sqlite3_bind_text(filas, 6, "150", -1, SQLITE_STATIC);
            sqlite3_bind_int(filas, 7, lote);
            sqlite3_bind_text(filas, 8, fecha.constData(), -1, SQLITE_TRANSIENT);
            bien = bien && sqlite3_step(filas) == SQLITE_DONE;
        }
        sqlite3_finalize(cabecera);
        sqlite3_finalize(lotes);
        sqlite3_finalize(filas);
        if (!bien) error_ = sqlite3_errmsg(db_);
        return sqlite3_exec(db_, bien ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && bien;
    }

    const std::string& Error() const { return error_; }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

void GuardarEntradaLibroCrudo(benchmark::State& estado)
{
    const QString ruta = QDir(ArchivoCopia(int(estado.range(0)))).filePath(kArchivoBaseDatos);
    EscrituraCruda cruda(ruta);
    static int vuelta = 0;
    if (!cruda.Escribir(++vuelta)) {
        estado.SkipWithError(cruda.Error().c_str());
        return;
    }
    for (auto _ : estado) {
        if (!cruda.Escribir(++vuelta)) {
            estado.SkipWithError(cruda.Error().c_str());
            break;
        }
    }
}
BENCHMARK(GuardarEntradaLibroCrudo)->Arg(1)->Arg(4)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

// Tiempo de reloj y de CPU del hilo, en ms.
struct Medida {
    double reloj = 0;
    double cpu = 0;
};

double CpuHiloMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

template <typename Paso>
Medida Medir(Paso paso)
{
    const auto inicio = std::chrono::steady_clock::now();
    const double cpu = CpuHiloMs();
    paso();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count(),
            CpuHiloMs() - cpu};
}

// Cada vuelta: un guardado sin medir (la vara confirmó en otra conexión, así que la conexión
// del programa vuelve a sumar sus suministros una vez), nueve guardados medidos y nueve
// escrituras de la vara; de cada tramo la mediana.
void GuardarEntradaContraVara(benchmark::State& estado)
{
    constexpr int kTramo = 9;
    EscritorioBanco escritorio;
    const int millones = int(estado.range(0));
    AbrirCopia(millones);
    Calentar();
    EscrituraCruda cruda(QDir(ArchivoCopia(millones)).filePath(kArchivoBaseDatos), int(estado.range(1)));
    static int vuelta = 1000;
    std::vector<double> razonReloj, razonCpu, guardado, vara;
    for (auto _ : estado) {
        Calentar();
        std::vector<double> relojG, cpuG, relojV, cpuV;
        for (int i = 0; i < kTramo; ++i) {
            const DatosEntrada entrada = EntradaLibro(NumeroEntradaSiguiente(), 0);
            bool bien = true;
            const Medida m = Medir([&] { bien = GuardarEntrada(entrada); });
            if (!bien) {
                estado.SkipWithError("la entrada no se guardó");
                return;
            }
            relojG.push_back(m.reloj);
            cpuG.push_back(m.cpu);
        }
        for (int i = 0; i < kTramo; ++i) {
            bool bien = true;
            const Medida m = Medir([&] { bien = cruda.Escribir(++vuelta); });
            if (!bien) {
                estado.SkipWithError(cruda.Error().c_str());
                return;
            }
            relojV.push_back(m.reloj);
            cpuV.push_back(m.cpu);
        }
        guardado.push_back(Mediana(relojG));
        vara.push_back(Mediana(relojV));
        razonReloj.push_back(Mediana(relojG) / Mediana(relojV));
        razonCpu.push_back(Mediana(cpuG) / Mediana(cpuV));
        estado.SetIterationTime(Mediana(relojG) / 1e3);
    }
    estado.counters["guardado_ms"] = Mediana(guardado);
    estado.counters["vara_ms"] = Mediana(vara);
    estado.counters["razon"] = Mediana(razonReloj);
    estado.counters["razon_cpu"] = Mediana(razonCpu);
}
BENCHMARK(GuardarEntradaContraVara)
    ->ArgsProduct({{1, 4}, {2, 3}})
    ->Iterations(Vueltas(5))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
