// Mide el cifrado de páginas propio contra el proveedor de OpenSSL de la biblioteca, en la
// misma corrida: el quick_check del archivo de consolidación nacional, la lectura entera del
// libro de un millón de filas con una conexión nueva (en una y en ocho partes paralelas) y
// un UPDATE de 70.000 filas en una transacción (de una columna sin índices: mide las
// páginas de la tabla, no el orden de los índices). Cada medida abre sus conexiones sin contar
// el tiempo, con el proveedor de su argumento: 0 el propio con todo lo del programa (también
// la capa de archivos propia), 1 el de la biblioteca sobre la capa de archivos de siempre de
// SQLite (como antes de ambos), 3 el propio sobre la capa de siempre (lo que gana la capa de
// archivos propia).
//
// El argumento 2 es el suelo de cada medida: las mismas lecturas, escrituras y
// sincronizaciones que el motor pidió a sus archivos (anotadas una vez con un VFS que pasa
// todo al de siempre), repetidas a pelo con pread y pwrite, con el cifrado de OpenSSL solo de
// cada página de 1 KB. Lo que queda entre el suelo y el de la biblioteca es lo único que un
// cifrado de páginas puede ganar; el resto es del motor y de las llamadas al sistema.
//
// Y por página: leer (MAC y descifrado) y escribir (azar, cifrado y MAC) una página de 1 KB
// como lo hace SQLCipher, con cada proveedor y con OpenSSL solo (el suelo).
//
// Para alternarlos, con repeticiones:
//   bench_proveedor_cifrado --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/ProveedorCifrado.h"
#include "shared/disco/CapaArchivosMotor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlcipher/sqlite3.h>

#include "GeneradorDatos.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kPartesLectura = 8;
constexpr int kFilasCambiadas = 70'000;

// El 3 es el propio sobre la capa de archivos de siempre: lo que gana la capa de archivos propia.
enum ArgumentoProveedor { kPropio = 0, kBiblioteca = 1, kSuelo = 2, kPropioSinAnticipar = 3 };

// Las conexiones que se abren mientras vive usan el proveedor elegido; después, el propio.
// El propio corre con todo lo del programa (también la capa de archivos propia); el de la
// biblioteca, sobre la capa de archivos de siempre de SQLite, como antes de ambos; el suelo
// anota lo que el motor pide a la capa de siempre.
class ProveedorBanco {
public:
    ProveedorBanco(benchmark::State& estado)
    {
        const auto argumento = estado.range(0);
        estado.SetLabel(argumento == kPropio               ? "propio"
                        : argumento == kBiblioteca         ? "biblioteca"
                        : argumento == kPropioSinAnticipar ? "propio-sin-anticipar"
                                                           : "suelo");
        if (argumento == kPropio) CapaArchivosMotor::Instalar();
        else CapaArchivosMotor::UsarLaDeSiempre();
        if (argumento == kBiblioteca && !ProveedorCifrado::UsarElDeLaBiblioteca())
            estado.SkipWithError("no se pudo elegir el proveedor");
        else if (argumento != kBiblioteca && !ProveedorCifrado::Instalar())
            estado.SkipWithError("no se pudo elegir el proveedor");
    }
    ~ProveedorBanco()
    {
        ProveedorCifrado::Instalar();
        CapaArchivosMotor::Instalar();
    }
};

// ---- Una página de 1 KB como la cifra SQLCipher 3.4 ----

constexpr int kPaginaBanco = 1024;
constexpr int kReservaBanco = 48;  // IV (16) y MAC (20), redondeados al bloque de AES
constexpr int kDatosBanco = kPaginaBanco - kReservaBanco;
constexpr int kIvBanco = 16;
constexpr int kMacBanco = 20;
constexpr int kClaveBanco = 32;

// OpenSSL solo, sin proveedor: AES-256-CBC con la clave puesta una vez (sin volver a poner el
// IV: cuesta lo mismo cifrar con cualquiera) y HMAC-SHA1 desde los estados de los rellenos.
class CifradoSuelo {
public:
    CifradoSuelo()
    {
        unsigned char clave[kClaveBanco];
        RAND_bytes(clave, sizeof(clave));
        EVP_CipherInit_ex(cifrar_, EVP_aes_256_cbc(), nullptr, clave, nullptr, 1);
        EVP_CipherInit_ex(descifrar_, EVP_aes_256_cbc(), nullptr, clave, nullptr, 0);
        EVP_CIPHER_CTX_set_padding(cifrar_, 0);
        EVP_CIPHER_CTX_set_padding(descifrar_, 0);
        RAND_bytes(clave, sizeof(clave));
        unsigned char interno[64];
        unsigned char externo[64];
        for (int i = 0; i < 64; ++i) {
            interno[i] = static_cast<unsigned char>((i < kClaveBanco ? clave[i] : 0) ^ 0x36);
            externo[i] = static_cast<unsigned char>((i < kClaveBanco ? clave[i] : 0) ^ 0x5c);
        }
        Sha1Init(interno_, interno, sizeof(interno));
        Sha1Init(externo_, externo, sizeof(externo));
    }
    ~CifradoSuelo()
    {
        EVP_CIPHER_CTX_free(cifrar_);
        EVP_CIPHER_CTX_free(descifrar_);
    }
    CifradoSuelo(const CifradoSuelo&) = delete;
    CifradoSuelo& operator=(const CifradoSuelo&) = delete;

    // El MAC de la página (datos e IV) con su número, en su lugar de la reserva.
    void Mac(const unsigned char* pagina, uint32_t numero, unsigned char* mac) const
    {
        Sha1Mac(interno_, externo_, pagina, kDatosBanco + kIvBanco, numero, mac);
    }
    // Verifica el MAC y descifra: true si el MAC coincidía.
    bool Leer(const unsigned char* pagina, uint32_t numero, unsigned char* salida)
    {
        unsigned char mac[kMacBanco];
        Mac(pagina, numero, mac);
        int escrito = 0;
        EVP_CipherUpdate(descifrar_, salida, &escrito, pagina, kDatosBanco);
        return CRYPTO_memcmp(mac, pagina + kDatosBanco + kIvBanco, kMacBanco) == 0;
    }
    // El azar de la reserva, el cifrado y el MAC.
    void Escribir(const unsigned char* pagina, uint32_t numero, unsigned char* salida)
    {
        RAND_bytes(salida + kDatosBanco, kReservaBanco);
        int escrito = 0;
        EVP_CipherUpdate(cifrar_, salida, &escrito, pagina, kDatosBanco);
        Mac(salida, numero, salida + kDatosBanco + kIvBanco);
    }

private:
// Las funciones de SHA-1 de bajo nivel copian un estado sin reservar memoria.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    static void Sha1Init(SHA_CTX& estado, const unsigned char* bloque, size_t largo)
    {
        SHA1_Init(&estado);
        SHA1_Update(&estado, bloque, largo);
    }
    static void Sha1Mac(const SHA_CTX& interno, const SHA_CTX& externo, const unsigned char* datos, size_t largo,
                        uint32_t numero, unsigned char* mac)
    {
        unsigned char resumen[SHA_DIGEST_LENGTH];
        SHA_CTX estado = interno;
        SHA1_Update(&estado, datos, largo);
        SHA1_Update(&estado, &numero, sizeof(numero));
        SHA1_Final(resumen, &estado);
        estado = externo;
        SHA1_Update(&estado, resumen, sizeof(resumen));
        SHA1_Final(mac, &estado);
    }
#pragma GCC diagnostic pop

    EVP_CIPHER_CTX* cifrar_ = EVP_CIPHER_CTX_new();
    EVP_CIPHER_CTX* descifrar_ = EVP_CIPHER_CTX_new();
    SHA_CTX interno_;
    SHA_CTX externo_;
};

// La estructura del proveedor de SQLCipher 3.4 (la que declara ProveedorCifrado.cpp): el
// banco llama a las funciones del proveedor registrado como las llama la biblioteca.
struct ProveedorSqlcipherBanco {
    int (*activate)(void*);
    int (*deactivate)(void*);
    const char* (*get_provider_name)(void*);
    int (*add_random)(void*, void*, int);
    int (*random)(void*, void*, int);
    int (*hmac)(void*, unsigned char*, int, unsigned char*, int, unsigned char*, int, unsigned char*);
    int (*kdf)(void*, const unsigned char*, int, unsigned char*, int, int, int, unsigned char*);
    int (*cipher)(void*, int, unsigned char*, int, unsigned char*, unsigned char*, int, unsigned char*);
    int (*set_cipher)(void*, const char*);
    const char* (*get_cipher)(void*);
    int (*get_key_sz)(void*);
    int (*get_iv_sz)(void*);
    int (*get_block_sz)(void*);
    int (*get_hmac_sz)(void*);
    int (*ctx_copy)(void*, void*);
    int (*ctx_cmp)(void*, void*);
    int (*ctx_init)(void**);
    int (*ctx_free)(void**);
    int (*fips_status)(void*);
    const char* (*get_provider_version)(void*);
};

// Un contexto de cifrado del proveedor registrado, con sus claves: lo que SQLCipher hace en
// sqlcipher_page_cipher con una página, sin el motor alrededor.
class PaginaProveedor {
public:
    PaginaProveedor()
    {
        auto obtener = reinterpret_cast<ProveedorSqlcipherBanco* (*)()>(dlsym(RTLD_DEFAULT, "sqlcipher_get_provider"));
        if (!obtener || !obtener()) return;
        proveedor_ = *obtener();
        if (proveedor_.ctx_init(&contexto_) != SQLITE_OK) contexto_ = nullptr;
        if (contexto_) proveedor_.set_cipher(contexto_, "aes-256-cbc");
        RAND_bytes(clave_, sizeof(clave_));
        RAND_bytes(claveMac_, sizeof(claveMac_));
    }
    ~PaginaProveedor()
    {
        if (contexto_) proveedor_.ctx_free(&contexto_);
    }
    PaginaProveedor(const PaginaProveedor&) = delete;
    PaginaProveedor& operator=(const PaginaProveedor&) = delete;

    bool Listo() const { return contexto_ != nullptr; }

    bool Leer(unsigned char* pagina, uint32_t numero, unsigned char* salida)
    {
        std::memcpy(salida + kDatosBanco, pagina + kDatosBanco, kIvBanco);
        proveedor_.hmac(contexto_, claveMac_, kClaveBanco, pagina, kDatosBanco + kIvBanco,
                        reinterpret_cast<unsigned char*>(&numero), sizeof(numero), salida + kDatosBanco + kIvBanco);
        const bool sana =
            CRYPTO_memcmp(pagina + kDatosBanco + kIvBanco, salida + kDatosBanco + kIvBanco, kMacBanco) == 0;
        proveedor_.cipher(contexto_, 0, clave_, kClaveBanco, salida + kDatosBanco, pagina, kDatosBanco, salida);
        return sana;
    }
    void Escribir(unsigned char* pagina, uint32_t numero, unsigned char* salida)
    {
        proveedor_.random(contexto_, salida + kDatosBanco, kReservaBanco);
        proveedor_.cipher(contexto_, 1, clave_, kClaveBanco, salida + kDatosBanco, pagina, kDatosBanco, salida);
        proveedor_.hmac(contexto_, claveMac_, kClaveBanco, salida, kDatosBanco + kIvBanco,
                        reinterpret_cast<unsigned char*>(&numero), sizeof(numero), salida + kDatosBanco + kIvBanco);
    }

private:
    ProveedorSqlcipherBanco proveedor_ = {};
    void* contexto_ = nullptr;
    unsigned char clave_[kClaveBanco];
    unsigned char claveMac_[kClaveBanco];
};

// Páginas distintas, en un bloque que cabe en la caché del procesador (como una página que
// pread acaba de copiar).
constexpr int kPaginasRonda = 256;
using PaginasBanco = std::vector<std::array<unsigned char, kPaginaBanco>>;

PaginasBanco PaginasAlAzar()
{
    PaginasBanco paginas(kPaginasRonda);
    for (auto& pagina : paginas) RAND_bytes(pagina.data(), kPaginaBanco);
    return paginas;
}

void BM_PaginaLeida(benchmark::State& estado)
{
    ProveedorBanco elegido(estado);
    PaginasBanco claras = PaginasAlAzar();
    PaginasBanco cifradas(kPaginasRonda);
    std::array<unsigned char, kPaginaBanco> salida{};
    PaginaProveedor proveedor;
    CifradoSuelo suelo;
    const bool conSuelo = estado.range(0) == kSuelo;
    if (!conSuelo && !proveedor.Listo()) {
        estado.SkipWithError("sin proveedor");
        return;
    }
    for (int i = 0; i < kPaginasRonda; ++i) {
        if (conSuelo) suelo.Escribir(claras[i].data(), i + 1, cifradas[i].data());
        else proveedor.Escribir(claras[i].data(), i + 1, cifradas[i].data());
    }
    int i = 0;
    bool sanas = true;
    for (auto _ : estado) {
        const bool sana = conSuelo ? suelo.Leer(cifradas[i].data(), i + 1, salida.data())
                                   : proveedor.Leer(cifradas[i].data(), i + 1, salida.data());
        sanas = sanas && sana;
        i = (i + 1) % kPaginasRonda;
    }
    if (!sanas) estado.SkipWithError("un MAC no coincidió");
}
BENCHMARK(BM_PaginaLeida)->Arg(kPropio)->Arg(kBiblioteca)->Arg(kSuelo)->Unit(benchmark::kMicrosecond);

void BM_PaginaEscrita(benchmark::State& estado)
{
    ProveedorBanco elegido(estado);
    PaginasBanco claras = PaginasAlAzar();
    std::array<unsigned char, kPaginaBanco> salida{};
    PaginaProveedor proveedor;
    CifradoSuelo suelo;
    const bool conSuelo = estado.range(0) == kSuelo;
    if (!conSuelo && !proveedor.Listo()) {
        estado.SkipWithError("sin proveedor");
        return;
    }
    int i = 0;
    for (auto _ : estado) {
        if (conSuelo) suelo.Escribir(claras[i].data(), i + 1, salida.data());
        else proveedor.Escribir(claras[i].data(), i + 1, salida.data());
        benchmark::DoNotOptimize(salida.data());
        i = (i + 1) % kPaginasRonda;
    }
}
BENCHMARK(BM_PaginaEscrita)->Arg(kPropio)->Arg(kBiblioteca)->Arg(kSuelo)->Unit(benchmark::kMicrosecond);

// El azar de la reserva de una página escrita: un RAND_bytes, que en OpenSSL 3.0 pregunta
// además el número del proceso al sistema (para notar un fork).
void BM_AzarPagina(benchmark::State& estado)
{
    unsigned char reserva[kReservaBanco];
    for (auto _ : estado) {
        RAND_bytes(reserva, sizeof(reserva));
        benchmark::DoNotOptimize(reserva);
    }
}
BENCHMARK(BM_AzarPagina)->Unit(benchmark::kMicrosecond);

// ---- El suelo de cada medida: lo que el motor pidió a sus archivos, a pelo ----

// Lo que una conexión pidió a la base (o a su diario), en orden.
struct OperacionArchivo {
    enum Tipo : char { Leer, Escribir, Sincronizar, Truncar, Borrar } tipo;
    bool diario;
    sqlite3_int64 desde;
    int cantidad;
};
using OperacionesArchivo = std::vector<OperacionArchivo>;

// Un VFS que pasa todo al de siempre y anota, mientras `destino` no es nulo, lo que se pide
// a las bases y a sus diarios. Se registra como el de omisión sólo mientras se anota.
class VfsAnotador {
public:
    static VfsAnotador& El()
    {
        static VfsAnotador anotador;
        return anotador;
    }

    // Corre `paso` (que abre sus conexiones con el VFS anotador) y devuelve lo que pidió
    // mientras `anotar` lo dejó: `anotar` recibe la función que prende y apaga la anotación.
    OperacionesArchivo Anotar(const std::function<void(const std::function<void(bool)>&)>& paso)
    {
        OperacionesArchivo operaciones;
        sqlite3_vfs_register(&vfs_, 1);
        paso([&](bool prender) { destino_ = prender ? &operaciones : nullptr; });
        destino_ = nullptr;
        sqlite3_vfs_register(real_, 1);
        sqlite3_vfs_unregister(&vfs_);
        return operaciones;
    }

private:
    struct Archivo {
        sqlite3_file base;
        sqlite3_file* real;
        bool anotado;
        bool diario;
    };

    VfsAnotador() : real_(sqlite3_vfs_find(nullptr))
    {
        vfs_ = *real_;
        vfs_.zName = "anotador-banco";
        vfs_.szOsFile = int(sizeof(Archivo)) + real_->szOsFile;
        vfs_.xOpen = Abrir;
        vfs_.xDelete = [](sqlite3_vfs*, const char* nombre, int sincronizar) {
            if (El().destino_) El().destino_->push_back({OperacionArchivo::Borrar, true, 0, 0});
            return El().real_->xDelete(El().real_, nombre, sincronizar);
        };
        metodos_ = {
            3,
            [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
            [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
                Anotar(f, OperacionArchivo::Leer, o, n);
                return Real(f)->pMethods->xRead(Real(f), b, n, o);
            },
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                Anotar(f, OperacionArchivo::Escribir, o, n);
                return Real(f)->pMethods->xWrite(Real(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 largo) {
                Anotar(f, OperacionArchivo::Truncar, largo, 0);
                return Real(f)->pMethods->xTruncate(Real(f), largo);
            },
            [](sqlite3_file* f, int banderas) {
                Anotar(f, OperacionArchivo::Sincronizar, 0, 0);
                return Real(f)->pMethods->xSync(Real(f), banderas);
            },
            [](sqlite3_file* f, sqlite3_int64* largo) { return Real(f)->pMethods->xFileSize(Real(f), largo); },
            [](sqlite3_file* f, int nivel) { return Real(f)->pMethods->xLock(Real(f), nivel); },
            [](sqlite3_file* f, int nivel) { return Real(f)->pMethods->xUnlock(Real(f), nivel); },
            [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
            [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int r, int t, int e, void volatile** p) {
                return Real(f)->pMethods->xShmMap(Real(f), r, t, e, p);
            },
            [](sqlite3_file* f, int o, int n, int b) { return Real(f)->pMethods->xShmLock(Real(f), o, n, b); },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int b) { return Real(f)->pMethods->xShmUnmap(Real(f), b); },
            [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
                return Real(f)->pMethods->xFetch(Real(f), o, n, p);
            },
            [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); },
        };
    }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }

    static void Anotar(sqlite3_file* f, OperacionArchivo::Tipo tipo, sqlite3_int64 desde, int cantidad)
    {
        const Archivo* archivo = reinterpret_cast<Archivo*>(f);
        if (archivo->anotado && El().destino_) El().destino_->push_back({tipo, archivo->diario, desde, cantidad});
    }

    static int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        auto* archivo = reinterpret_cast<Archivo*>(f);
        archivo->real = reinterpret_cast<sqlite3_file*>(archivo + 1);
        archivo->anotado = (banderas & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        archivo->diario = (banderas & SQLITE_OPEN_MAIN_JOURNAL) != 0;
        const int codigo = El().real_->xOpen(El().real_, nombre, archivo->real, banderas, salida);
        archivo->base.pMethods = archivo->real->pMethods ? &El().metodos_ : nullptr;
        return codigo;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
    sqlite3_io_methods metodos_;
    OperacionesArchivo* destino_ = nullptr;
};

// Repite a pelo lo anotado sobre `base` (y un diario a su lado), con el cifrado de OpenSSL solo
// de cada página de 1 KB leída o escrita. Devuelve las páginas que pasaron por el cifrado.
int64_t RepetirASuelo(const OperacionesArchivo& operaciones, const QString& base, CifradoSuelo& cifrado)
{
    const QByteArray rutaBase = base.toLocal8Bit();
    const QByteArray rutaDiario = rutaBase + "-suelo-diario";
    // Las lecturas de una base abierta para leer se repiten sobre el mismo archivo, sin abrirlo
    // para escribir.
    const bool escribe = std::any_of(operaciones.begin(), operaciones.end(),
                                     [](const OperacionArchivo& op) { return op.tipo != OperacionArchivo::Leer; });
    const int fdBase = ::open(rutaBase.constData(), escribe ? O_RDWR : O_RDONLY);
    int fdDiario = -1;
    std::array<unsigned char, 64 * 1024> leido{};
    std::array<unsigned char, kPaginaBanco> pagina{};
    int64_t paginas = 0;
    for (const OperacionArchivo& op : operaciones) {
        if (op.diario && fdDiario < 0 && op.tipo != OperacionArchivo::Borrar)
            fdDiario = ::open(rutaDiario.constData(), O_RDWR | O_CREAT, 0644);
        const int fd = op.diario ? fdDiario : fdBase;
        const size_t cantidad = std::min<size_t>(size_t(op.cantidad), leido.size());
        switch (op.tipo) {
        case OperacionArchivo::Leer:
            if (::pread(fd, leido.data(), cantidad, op.desde) == kPaginaBanco) {
                cifrado.Leer(leido.data(), uint32_t(op.desde / kPaginaBanco + 1), pagina.data());
                ++paginas;
            }
            break;
        case OperacionArchivo::Escribir:
            if (cantidad == kPaginaBanco) {
                cifrado.Escribir(leido.data(), uint32_t(op.desde / kPaginaBanco + 1), pagina.data());
                ++paginas;
                benchmark::DoNotOptimize(::pwrite(fd, pagina.data(), cantidad, op.desde));
            } else {
                benchmark::DoNotOptimize(::pwrite(fd, leido.data(), cantidad, op.desde));
            }
            break;
        case OperacionArchivo::Sincronizar: ::fdatasync(fd); break;
        case OperacionArchivo::Truncar: benchmark::DoNotOptimize(::ftruncate(fd, op.desde)); break;
        case OperacionArchivo::Borrar:
            if (fdDiario >= 0) ::close(fdDiario);
            fdDiario = -1;
            ::unlink(rutaDiario.constData());
            break;
        }
    }
    if (fdDiario >= 0) ::close(fdDiario);
    ::close(fdBase);
    return paginas;
}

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

// Lo que `medido` pide a los archivos después de abrir `ruta` (la apertura no se anota,
// como no se mide), con una conexión que usa el VFS anotador.
OperacionesArchivo AnotarLectura(const QString& ruta, const std::function<void(BaseDatos&)>& medido)
{
    return VfsAnotador::El().Anotar([&](const std::function<void(bool)>& anotar) {
        auto bd = AbrirBanco(ruta);
        anotar(true);
        medido(*bd);
        anotar(false);
    });
}

// El suelo de una medida: repetir lo anotado, con el tiempo de cada vuelta.
void MedirSuelo(benchmark::State& estado, const OperacionesArchivo& operaciones, const QString& ruta)
{
    CifradoSuelo cifrado;
    int64_t paginas = 0;
    for (auto _ : estado) paginas = RepetirASuelo(operaciones, ruta, cifrado);
    estado.counters["paginas"] = double(paginas);
}

void BM_QuickCheckConsolidacionNacional(benchmark::State& estado)
{
    const QString ruta = generador::ArchivoConsolidacionQuma();
    ProveedorBanco proveedor(estado);
    if (estado.range(0) == kSuelo) {
        static const OperacionesArchivo anotadas =
            AnotarLectura(ruta, [](BaseDatos& bd) { bd.Valor("PRAGMA quick_check"); });
        MedirSuelo(estado, anotadas, ruta);
        return;
    }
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
BENCHMARK(BM_QuickCheckConsolidacionNacional)
    ->Arg(kPropio)
    ->Arg(kBiblioteca)
    ->Arg(kSuelo)
    ->Arg(kPropioSinAnticipar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LecturaLibroEnFrio(benchmark::State& estado)
{
    const QString ruta = RutaLibroBanco();
    ProveedorBanco proveedor(estado);
    if (estado.range(0) == kSuelo) {
        static const OperacionesArchivo anotadas =
            AnotarLectura(ruta, [](BaseDatos& bd) { RecorrerLibro(bd, 0, INT64_MAX); });
        MedirSuelo(estado, anotadas, ruta);
        return;
    }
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
BENCHMARK(BM_LecturaLibroEnFrio)
    ->Arg(kPropio)
    ->Arg(kBiblioteca)
    ->Arg(kSuelo)
    ->Arg(kPropioSinAnticipar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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
    if (estado.range(0) == kSuelo) {
        // Cada parte anotada por separado; al medir, una por hilo, como las conexiones.
        static const std::vector<OperacionesArchivo> anotadas = [&] {
            std::vector<OperacionesArchivo> partes;
            for (int parte = 0; parte < kPartesLectura; ++parte)
                partes.push_back(AnotarLectura(ruta, [&](BaseDatos& bd) {
                    RecorrerLibro(bd, parte * porParte, (parte + 1) * porParte - 1);
                }));
            return partes;
        }();
        std::vector<std::unique_ptr<CifradoSuelo>> cifrados;
        for (int parte = 0; parte < kPartesLectura; ++parte) cifrados.push_back(std::make_unique<CifradoSuelo>());
        for (auto _ : estado) {
            std::vector<std::thread> hilos;
            for (int parte = 0; parte < kPartesLectura; ++parte)
                hilos.emplace_back([&, parte] { RepetirASuelo(anotadas[parte], ruta, *cifrados[parte]); });
            for (std::thread& hilo : hilos) hilo.join();
        }
        return;
    }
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
    ->Arg(kPropio)
    ->Arg(kBiblioteca)
    ->Arg(kSuelo)
    ->Arg(kPropioSinAnticipar)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Las copias del libro que la corrida escribe, en una carpeta suya: dos corridas a la vez
// no escriben en el mismo archivo. Se borra al terminar.
QString RutaCopiaBanco(const QString& nombre)
{
    // El libro primero: lo genera, si falta, con la carpeta de los bancos donde va la suya.
    const QString libro = RutaLibroBanco();
    static const QTemporaryDir carpeta(QDir(QDir::tempPath()).filePath(QStringLiteral("quma_bench/proveedor-XXXXXX")));
    const QString ruta = carpeta.filePath(nombre);
    QFile::copy(libro, ruta);
    return ruta;
}

// Una copia del libro para escribir, hecha una vez por corrida (ambos proveedores la cambian).
QString CopiaLibroBanco()
{
    static const QString copia = RutaCopiaBanco(QStringLiteral("proveedor-cifrado.mdb"));
    return copia;
}

// Un UPDATE de 70.000 filas en una transacción, como lo hace la medida.
void CambiarFilas(BaseDatos& bd, int64_t desde)
{
    bd.EjecutarGuion("BEGIN");
    bd.Ejecutar("UPDATE TblMovimiento SET MovRec = MovRec + 1 WHERE rowid BETWEEN ? AND ?",
                {qlonglong(desde), qlonglong(desde + kFilasCambiadas - 1)});
    bd.EjecutarGuion("COMMIT");
}

void BM_CambioSetentaMilFilas(benchmark::State& estado)
{
    const QString ruta = CopiaLibroBanco();
    ProveedorBanco proveedor(estado);
    if (estado.range(0) == kSuelo) {
        // Anotado sobre una copia propia, que la repetición luego llena de páginas al azar.
        static const QString copia = RutaCopiaBanco(QStringLiteral("proveedor-suelo.mdb"));
        static const OperacionesArchivo anotadas =
            VfsAnotador::El().Anotar([&](const std::function<void(bool)>& anotar) {
                auto bd = AbrirBanco(copia, BaseDatos::Modo::LecturaEscritura);
                bd->FijarCache(kCacheTrabajoKiB);
                anotar(true);
                CambiarFilas(*bd, 1);
                anotar(false);
            });
        MedirSuelo(estado, anotadas, copia);
        return;
    }
    int64_t desde = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        auto bd = AbrirBanco(ruta, BaseDatos::Modo::LecturaEscritura);
        bd->FijarCache(kCacheTrabajoKiB);  // la de las conexiones de trabajo del programa
        estado.ResumeTiming();
        CambiarFilas(*bd, desde);
        estado.PauseTiming();
        bd.reset();
        desde = desde % 900'000 + kFilasCambiadas;
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_CambioSetentaMilFilas)
    ->Arg(kPropio)
    ->Arg(kBiblioteca)
    ->Arg(kSuelo)
    ->Arg(kPropioSinAnticipar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
