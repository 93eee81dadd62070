#include "shared/ProveedorCifrado.h"

#include "shared/disco/CapaArchivosMotor.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlcipher/sqlite3.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace ProveedorCifrado {
namespace {

// La estructura del proveedor de SQLCipher 3.4 (su src/sqlcipher.h), que la biblioteca usa
// pero no instala en ninguna cabecera: veinte punteros en este orden.
struct EstructuraProveedor {
    int (*activate)(void* ctx);
    int (*deactivate)(void* ctx);
    const char* (*get_provider_name)(void* ctx);
    int (*add_random)(void* ctx, void* buffer, int length);
    int (*random)(void* ctx, void* buffer, int length);
    int (*hmac)(void* ctx, unsigned char* hmac_key, int key_sz, unsigned char* in, int in_sz, unsigned char* in2,
                int in2_sz, unsigned char* out);
    int (*kdf)(void* ctx, const unsigned char* pass, int pass_sz, unsigned char* salt, int salt_sz, int workfactor,
               int key_sz, unsigned char* key);
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv, unsigned char* in, int in_sz,
                  unsigned char* out);
    int (*set_cipher)(void* ctx, const char* cipher_name);
    const char* (*get_cipher)(void* ctx);
    int (*get_key_sz)(void* ctx);
    int (*get_iv_sz)(void* ctx);
    int (*get_block_sz)(void* ctx);
    int (*get_hmac_sz)(void* ctx);
    int (*ctx_copy)(void* target_ctx, void* source_ctx);
    int (*ctx_cmp)(void* c1, void* c2);
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    int (*fips_status)(void* ctx);
    const char* (*get_provider_version)(void* ctx);
};
static_assert(sizeof(EstructuraProveedor) == 20 * sizeof(void*));

constexpr int kModoCifrar = 1;  // CIPHER_ENCRYPT de SQLCipher
constexpr int kLargoMac = 20;   // HMAC-SHA1
constexpr int kBloqueSha1 = 64;
// Una clave de HMAC de hasta un bloque de SHA-1 entra tal cual en los rellenos.
constexpr int kLargoMaximoClave = kBloqueSha1;
constexpr int kBloqueAes = 16;
// Los bytes al azar que un contexto pide de una vez: unas ochenta páginas de 1 KB.
constexpr int kTandaAzar = 4096;

// Las funciones de la biblioteca que registran un proveedor. Se buscan al empezar y no se
// enlazan: un SQLCipher que no las tenga sigue sirviendo, con su proveedor.
struct FuncionesBiblioteca {
    int (*registrar)(EstructuraProveedor*) = nullptr;        // sqlcipher_register_provider
    void (*activar)() = nullptr;                             // sqlcipher_activate
    void* (*reservar)(int) = nullptr;                        // sqlcipher_malloc
    int (*prepararOpenssl)(EstructuraProveedor*) = nullptr;  // sqlcipher_openssl_setup
};

// Los algoritmos, pedidos una vez y compartidos de sólo lectura por todos los contextos.
struct Algoritmos {
    FuncionesBiblioteca biblioteca;
    EVP_CIPHER* aes = nullptr;
    EVP_MD* sha1 = nullptr;
    // Si se vigilan los fork: sin eso, cada pedido de azar va directo a RAND_bytes.
    bool azarEnTandas = false;
};

Algoritmos algoritmos;

// Una clave con que quedó preparado un contexto de OpenSSL; largo 0 si ninguna.
struct ClavePreparada {
    const EVP_CIPHER* cifrado = nullptr;
    int largo = 0;
    unsigned char bytes[kLargoMaximoClave] = {};

    bool Es(const EVP_CIPHER* otro, const unsigned char* clave, int largoClave) const
    {
        return largo > 0 && largo == largoClave && cifrado == otro && CRYPTO_memcmp(bytes, clave, largo) == 0;
    }
    void Guardar(const EVP_CIPHER* otro, const unsigned char* clave, int largoClave)
    {
        cifrado = otro;
        largo = largoClave;
        std::memcpy(bytes, clave, largoClave);
    }
    void Olvidar()
    {
        OPENSSL_cleanse(bytes, sizeof(bytes));
        largo = 0;
        cifrado = nullptr;
    }
};

// Un contexto de AES-256-CBC de OpenSSL con su clave puesta. Poner el IV de cada página con
// EVP_CipherInit_ex cuesta en OpenSSL 3 casi tanto como descifrarla; pero el contexto sigue
// encadenado al último bloque cifrado de la página anterior, y en CBC el IV sólo entra en el
// primer bloque: basta corregir ese bloque (al cifrar, su entrada; al descifrar, su salida).
struct CifradoPreparado {
    EVP_CIPHER_CTX* evp = nullptr;
    ClavePreparada clave;
    bool encadenado = false;  // si ultimoBloque es el IV que el contexto usará ahora
    unsigned char ultimoBloque[kBloqueAes] = {};

    void Olvidar()
    {
        clave.Olvidar();
        encadenado = false;
        OPENSSL_cleanse(ultimoBloque, sizeof(ultimoBloque));
    }
};

// Los estados de SHA-1 tras los rellenos interno y externo de la clave del HMAC: cada página
// parte de una copia, sin reservar memoria ni volver a pasar la clave.
struct MacPreparado {
    ClavePreparada clave;
    SHA_CTX interno;
    SHA_CTX externo;

    void Olvidar()
    {
        clave.Olvidar();
        OPENSSL_cleanse(&interno, sizeof(interno));
        OPENSSL_cleanse(&externo, sizeof(externo));
    }
};

// Sube en el proceso hijo de cada fork, antes de que fork vuelva en él: una tanda llenada
// con otro valor es una copia de la del padre y no se usa.
std::atomic<std::uint64_t> generacionFork{0};

void TrasForkEnHijo() { generacionFork.fetch_add(1, std::memory_order_relaxed); }

// Los bytes al azar de un contexto, sacados de una tanda pedida con un solo RAND_bytes.
struct ReservaAzar {
    std::uint64_t generacion = 0;
    int usados = kTandaAzar;  // toda usada: el primer pedido la llena
    unsigned char bytes[kTandaAzar] = {};

    void Olvidar()
    {
        OPENSSL_cleanse(bytes, sizeof(bytes));
        usados = kTandaAzar;
    }
};

// El contexto de un contexto de cifrado de SQLCipher. Lo usa una sola conexión, y SQLite
// llama al cifrado de una conexión de a una vez: no necesita candado.
struct Contexto {
    const EVP_CIPHER* cifrado = nullptr;
    EVP_CIPHER* cifradoPedido = nullptr;  // otro que AES-256-CBC (PRAGMA cipher): propio del contexto
    CifradoPreparado cifrar;
    CifradoPreparado descifrar;
    MacPreparado mac;
    ReservaAzar azar;
    // La última página no se pudo cifrar: su MAC se escribe de modo que no verifique.
    bool cifradoFallido = false;
};

Contexto* De(void* ctx) { return static_cast<Contexto*>(ctx); }

void ElegirCifrado(Contexto& contexto, const EVP_CIPHER* cifrado)
{
    if (cifrado == contexto.cifrado) return;
    EVP_CIPHER* anterior = std::exchange(contexto.cifradoPedido, nullptr);
    if (cifrado != algoritmos.aes && EVP_CIPHER_up_ref(const_cast<EVP_CIPHER*>(cifrado)) == 1)
        contexto.cifradoPedido = const_cast<EVP_CIPHER*>(cifrado);
    contexto.cifrado = contexto.cifradoPedido ? contexto.cifradoPedido : algoritmos.aes;
    EVP_CIPHER_free(anterior);
}

void LiberarContexto(Contexto* contexto)
{
    if (!contexto) return;
    EVP_CIPHER_CTX_free(contexto->cifrar.evp);
    EVP_CIPHER_CTX_free(contexto->descifrar.evp);
    EVP_CIPHER_free(contexto->cifradoPedido);
    contexto->cifrar.Olvidar();
    contexto->descifrar.Olvidar();
    contexto->mac.Olvidar();
    contexto->azar.Olvidar();
    OPENSSL_clear_free(contexto, sizeof(Contexto));
}

int Activar(void*) { return SQLITE_OK; }

const char* NombreProveedor(void*) { return kNombre; }

int AgregarAzar(void*, void* datos, int largo)
{
    RAND_add(datos, largo, 0);
    return SQLITE_OK;
}

// El IV y el resto de la reserva de cada página escrita salen de la tanda del contexto: un
// RAND_bytes por página costaba casi la mitad de escribirla (OpenSSL 3.0 pregunta el número
// del proceso al sistema y toma candados en cada llamada). Un proceso hijo nunca repite los
// bytes del padre: la generación cambia en el hijo y su primer pedido tira la tanda copiada
// y pide otra (OpenSSL da en el hijo un azar distinto del del padre).
int Azar(void* ctx, void* datos, int largo)
{
    auto* salida = static_cast<unsigned char*>(datos);
    Contexto* contexto = De(ctx);
    if (!contexto || !algoritmos.azarEnTandas || largo < 0 || largo > kTandaAzar)
        return RAND_bytes(salida, largo) == 1 ? SQLITE_OK : SQLITE_ERROR;
    ReservaAzar& reserva = contexto->azar;
    const std::uint64_t generacion = generacionFork.load(std::memory_order_relaxed);
    if (reserva.generacion != generacion || kTandaAzar - reserva.usados < largo) {
        reserva.Olvidar();
        if (RAND_bytes(reserva.bytes, kTandaAzar) != 1) {
            reserva.Olvidar();
            return SQLITE_ERROR;
        }
        reserva.generacion = generacion;
        reserva.usados = 0;
    }
    std::memcpy(salida, reserva.bytes + reserva.usados, size_t(largo));
    reserva.usados += largo;
    return SQLITE_OK;
}

// Las funciones de SHA-1 de bajo nivel están en desuso en OpenSSL 3, pero son las únicas que
// dejan copiar un estado sin reservar memoria (EVP_MD_CTX_copy_ex y el HMAC de EVP_MAC
// reservan y liberan en cada copia, dos por página). Calculan lo mismo que el SHA-1 de EVP.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

bool EstadoTrasRelleno(SHA_CTX& estado, const unsigned char* clave, int largo, unsigned char relleno)
{
    unsigned char bloque[kBloqueSha1];
    for (int i = 0; i < kBloqueSha1; ++i) bloque[i] = static_cast<unsigned char>((i < largo ? clave[i] : 0) ^ relleno);
    const bool listo = SHA1_Init(&estado) == 1 && SHA1_Update(&estado, bloque, sizeof(bloque)) == 1;
    OPENSSL_cleanse(bloque, sizeof(bloque));
    return listo;
}

bool PrepararMac(MacPreparado& mac, const unsigned char* clave, int largo)
{
    if (mac.clave.Es(nullptr, clave, largo)) return true;
    mac.Olvidar();
    if (largo <= 0 || largo > kLargoMaximoClave || !EstadoTrasRelleno(mac.interno, clave, largo, 0x36) ||
        !EstadoTrasRelleno(mac.externo, clave, largo, 0x5c)) {
        mac.Olvidar();
        return false;
    }
    mac.clave.Guardar(nullptr, clave, largo);
    return true;
}

// HMAC-SHA1(clave, entrada || entrada2), desde los estados preparados.
bool CalcularMac(const MacPreparado& mac, const unsigned char* entrada, int largo, const unsigned char* entrada2,
                 int largo2, unsigned char* salida)
{
    SHA_CTX estado = mac.interno;
    unsigned char interno[SHA_DIGEST_LENGTH];
    bool listo = SHA1_Update(&estado, entrada, size_t(largo)) == 1 &&
                 SHA1_Update(&estado, entrada2, size_t(largo2)) == 1 && SHA1_Final(interno, &estado) == 1;
    estado = mac.externo;
    listo = listo && SHA1_Update(&estado, interno, sizeof(interno)) == 1 && SHA1_Final(salida, &estado) == 1;
    OPENSSL_cleanse(&estado, sizeof(estado));
    OPENSSL_cleanse(interno, sizeof(interno));
    return listo;
}

#pragma GCC diagnostic pop

// SQLCipher autentica los datos cifrados con el IV (entrada) y el número de página
// (entrada2). El lugar del MAC en la página va justo después de lo autenticado.
int Autenticar(void* ctx, unsigned char* clave, int largoClave, unsigned char* entrada, int largo,
               unsigned char* entrada2, int largo2, unsigned char* salida)
{
    Contexto* contexto = De(ctx);
    const bool cifradoFallido = contexto && std::exchange(contexto->cifradoFallido, false);
    if (contexto && !cifradoFallido && largo >= 0 && largo2 >= 0 && PrepararMac(contexto->mac, clave, largoClave) &&
        CalcularMac(contexto->mac, entrada, largo, entrada2, largo2, salida))
        return SQLITE_OK;
    // SQLCipher no mira lo que devuelve: un MAC que no puede coincidir con el que la página
    // guarda (al leer) ni con el que se calcule al leerla (al escribir, sobre bytes al azar).
    for (int i = 0; i < kLargoMac; ++i) salida[i] = static_cast<unsigned char>(~entrada[largo + i]);
    return SQLITE_ERROR;
}

int Derivar(void*, const unsigned char* clave, int largoClave, unsigned char* sal, int largoSal, int vueltas, int largo,
            unsigned char* salida)
{
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(clave), largoClave, sal, largoSal, vueltas, algoritmos.sha1,
                          largo, salida) == 1)
        return SQLITE_OK;
    // SQLCipher no mira lo que devuelve: sin derivar, la clave queda al azar y el archivo
    // no abre (ni uno nuevo se escribe con una clave sabida).
    if (RAND_bytes(salida, largo) != 1) OPENSSL_cleanse(salida, size_t(largo));
    return SQLITE_ERROR;
}

bool PrepararCifrado(const Contexto& contexto, CifradoPreparado& preparado, const unsigned char* clave, int largo,
                     bool cifra)
{
    if (preparado.clave.Es(contexto.cifrado, clave, largo)) return true;
    preparado.Olvidar();
    if (largo <= 0 || largo > kLargoMaximoClave || largo != EVP_CIPHER_get_key_length(contexto.cifrado)) return false;
    if (EVP_CipherInit_ex(preparado.evp, contexto.cifrado, nullptr, clave, nullptr, cifra ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(preparado.evp, 0) != 1)
        return false;
    preparado.clave.Guardar(contexto.cifrado, clave, largo);
    return true;
}

// La página con el IV puesto en el contexto, como lo hace OpenSSL con cualquier cifrado.
bool CifrarConIv(EVP_CIPHER_CTX* evp, bool cifra, const unsigned char* iv, const unsigned char* entrada, int largo,
                 unsigned char* salida)
{
    int escrito = 0;
    int final = 0;
    return EVP_CipherInit_ex(evp, nullptr, nullptr, nullptr, iv, cifra ? 1 : 0) == 1 &&
           EVP_CipherUpdate(evp, salida, &escrito, entrada, largo) == 1 &&
           EVP_CipherFinal_ex(evp, salida + escrito, &final) == 1 && escrito + final == largo;
}

// La página de AES-CBC sobre el contexto encadenado al último bloque de la anterior.
bool CifrarEncadenado(CifradoPreparado& preparado, bool cifra, const unsigned char* iv, const unsigned char* entrada,
                      int largo, unsigned char* salida)
{
    int escrito = 0;
    int resto = 0;
    if (cifra) {
        // E(P1 ^ IV) = E((P1 ^ IV ^ último) ^ último): el contexto pone el último bloque.
        unsigned char primero[kBloqueAes];
        for (int i = 0; i < kBloqueAes; ++i)
            primero[i] = static_cast<unsigned char>(entrada[i] ^ iv[i] ^ preparado.ultimoBloque[i]);
        const bool listo = EVP_CipherUpdate(preparado.evp, salida, &escrito, primero, kBloqueAes) == 1 &&
                           EVP_CipherUpdate(preparado.evp, salida + kBloqueAes, &resto, entrada + kBloqueAes,
                                            largo - kBloqueAes) == 1 &&
                           escrito + resto == largo;
        OPENSSL_cleanse(primero, sizeof(primero));
        return listo;
    }
    // D(C1) ^ último sale del contexto; D(C1) ^ IV es el bloque de la página.
    unsigned char anterior[kBloqueAes];
    std::memcpy(anterior, preparado.ultimoBloque, kBloqueAes);
    if (EVP_CipherUpdate(preparado.evp, salida, &escrito, entrada, largo) != 1 || escrito != largo) return false;
    for (int i = 0; i < kBloqueAes; ++i) salida[i] = static_cast<unsigned char>(salida[i] ^ anterior[i] ^ iv[i]);
    return true;
}

int Cifrar(void* ctx, int modo, unsigned char* clave, int largoClave, unsigned char* iv, unsigned char* entrada,
           int largo, unsigned char* salida)
{
    Contexto* contexto = De(ctx);
    const bool cifra = modo == kModoCifrar;
    if (contexto) {
        CifradoPreparado& preparado = cifra ? contexto->cifrar : contexto->descifrar;
        // Sólo AES-256-CBC se encadena; otro cifrado pedido con PRAGMA cipher pone su IV.
        const bool encadenable = contexto->cifrado == algoritmos.aes && largo >= kBloqueAes && largo % kBloqueAes == 0;
        // El último bloque cifrado, antes de escribir la salida (SQLCipher podría darla sobre la entrada).
        unsigned char ultimo[kBloqueAes];
        if (encadenable && !cifra) std::memcpy(ultimo, entrada + largo - kBloqueAes, kBloqueAes);
        if (PrepararCifrado(*contexto, preparado, clave, largoClave, cifra) &&
            (encadenable && preparado.encadenado ? CifrarEncadenado(preparado, cifra, iv, entrada, largo, salida)
                                                 : CifrarConIv(preparado.evp, cifra, iv, entrada, largo, salida))) {
            if (encadenable)
                std::memcpy(preparado.ultimoBloque, cifra ? salida + largo - kBloqueAes : ultimo, kBloqueAes);
            // En cada llamada: una que no encadena dejó el contexto con su propio IV.
            preparado.encadenado = encadenable;
            return SQLITE_OK;
        }
        preparado.Olvidar();
        if (cifra) contexto->cifradoFallido = true;
    }
    // Nada a medio hacer: al leer, la página queda en ceros; al escribir, sin MAC válido.
    OPENSSL_cleanse(salida, size_t(largo));
    return SQLITE_ERROR;
}

int ElegirPorNombre(void* ctx, const char* nombre)
{
    Contexto* contexto = De(ctx);
    if (!contexto || !nombre) return SQLITE_ERROR;
    if (EVP_CIPHER_is_a(algoritmos.aes, nombre)) {
        ElegirCifrado(*contexto, algoritmos.aes);
        return SQLITE_OK;
    }
    if (contexto->cifrado && EVP_CIPHER_is_a(contexto->cifrado, nombre)) return SQLITE_OK;
    EVP_CIPHER* pedido = EVP_CIPHER_fetch(nullptr, nombre, nullptr);
    if (!pedido) return SQLITE_ERROR;  // sigue el cifrado anterior
    ElegirCifrado(*contexto, pedido);
    EVP_CIPHER_free(pedido);
    return SQLITE_OK;
}

const char* NombreCifrado(void* ctx) { return EVP_CIPHER_get0_name(De(ctx)->cifrado); }
int LargoClave(void* ctx) { return EVP_CIPHER_get_key_length(De(ctx)->cifrado); }
int LargoIv(void* ctx) { return EVP_CIPHER_get_iv_length(De(ctx)->cifrado); }
int LargoBloque(void* ctx) { return EVP_CIPHER_get_block_size(De(ctx)->cifrado); }
int LargoMac(void*) { return kLargoMac; }

// SQLCipher copia un contexto en otro al abrir y al cambiar la clave: sólo la elección del
// cifrado, nunca los contextos de OpenSSL ni sus claves.
int Copiar(void* destino, void* origen)
{
    if (!destino || !origen) return SQLITE_ERROR;
    ElegirCifrado(*De(destino), De(origen)->cifrado);
    return SQLITE_OK;
}

// Distinto de la costumbre de C: 1 si son iguales.
int Comparar(void* uno, void* otro)
{
    const EVP_CIPHER* a = De(uno)->cifrado;
    const EVP_CIPHER* b = De(otro)->cifrado;
    return a == b || EVP_CIPHER_is_a(a, EVP_CIPHER_get0_name(b)) ? 1 : 0;
}

int CrearContexto(void** ctx)
{
    auto* contexto = static_cast<Contexto*>(OPENSSL_zalloc(sizeof(Contexto)));
    if (contexto) {
        new (contexto) Contexto;
        contexto->cifrado = algoritmos.aes;
        contexto->cifrar.evp = EVP_CIPHER_CTX_new();
        contexto->descifrar.evp = EVP_CIPHER_CTX_new();
    }
    if (!contexto || !contexto->cifrar.evp || !contexto->descifrar.evp) {
        LiberarContexto(contexto);
        *ctx = nullptr;
        return SQLITE_NOMEM;
    }
    *ctx = contexto;
    return SQLITE_OK;
}

int LiberarContextoSqlcipher(void** ctx)
{
    LiberarContexto(De(*ctx));
    *ctx = nullptr;
    return SQLITE_OK;
}

int EstadoFips(void*) { return 0; }

const char* VersionProveedor(void*) { return OpenSSL_version(OPENSSL_VERSION); }

void Llenar(EstructuraProveedor& p)
{
    p.activate = Activar;
    p.deactivate = Activar;
    p.get_provider_name = NombreProveedor;
    p.add_random = AgregarAzar;
    p.random = Azar;
    p.hmac = Autenticar;
    p.kdf = Derivar;
    p.cipher = Cifrar;
    p.set_cipher = ElegirPorNombre;
    p.get_cipher = NombreCifrado;
    p.get_key_sz = LargoClave;
    p.get_iv_sz = LargoIv;
    p.get_block_sz = LargoBloque;
    p.get_hmac_sz = LargoMac;
    p.ctx_copy = Copiar;
    p.ctx_cmp = Comparar;
    p.ctx_init = CrearContexto;
    p.ctx_free = LiberarContextoSqlcipher;
    p.fips_status = EstadoFips;
    p.get_provider_version = VersionProveedor;
}

QString VersionBiblioteca()
{
    sqlite3* db = nullptr;
    QString version;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* sentencia = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &sentencia, nullptr) == SQLITE_OK &&
            sqlite3_step(sentencia) == SQLITE_ROW)
            version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0)));
        sqlite3_finalize(sentencia);
    }
    sqlite3_close_v2(db);
    return version;
}

template <class Funcion>
void Buscar(Funcion& funcion, const char* nombre)
{
    funcion = reinterpret_cast<Funcion>(dlsym(RTLD_DEFAULT, nombre));
}

// Lo que se hace una vez por proceso: iniciar SQLite, revisar la versión, buscar las
// funciones, pedir los algoritmos y tomar la activación que se guarda hasta el final (con la
// cuenta en cero la biblioteca liberaría el proveedor registrado y volvería al suyo).
bool Preparar()
{
    static const bool listo = [] {
        // La estadística de memoria del motor toma un candado de todo el proceso en cada
        // reserva: ocho hilos que leen partes de una base esperaban en él más de lo que
        // trabajaban. Nada del programa la lee. Sólo vale antes de iniciar SQLite.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        if (sqlite3_initialize() != SQLITE_OK || !VersionAdmitida(VersionBiblioteca())) return false;
        FuncionesBiblioteca& f = algoritmos.biblioteca;
        Buscar(f.registrar, "sqlcipher_register_provider");
        Buscar(f.activar, "sqlcipher_activate");
        Buscar(f.reservar, "sqlcipher_malloc");
        Buscar(f.prepararOpenssl, "sqlcipher_openssl_setup");
        if (!f.registrar || !f.activar || !f.reservar || !f.prepararOpenssl) return false;
        algoritmos.aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
        algoritmos.sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
        if (!algoritmos.aes || !algoritmos.sha1) return false;
        // Antes de que exista un contexto propio, y una sola vez por proceso.
        algoritmos.azarEnTandas = pthread_atfork(nullptr, nullptr, TrasForkEnHijo) == 0;
        f.activar();
        return true;
    }();
    return listo;
}

// La biblioteca libera la estructura registrada con su propio asignador.
bool Registrar(void (*llenar)(EstructuraProveedor&))
{
    if (!Preparar()) return false;
    auto* estructura = static_cast<EstructuraProveedor*>(algoritmos.biblioteca.reservar(sizeof(EstructuraProveedor)));
    if (!estructura) return false;
    llenar(*estructura);
    return algoritmos.biblioteca.registrar(estructura) == SQLITE_OK;
}

}  // namespace

bool VersionAdmitida(const QString& version) { return version.startsWith(QStringLiteral("3.4.")); }

bool Instalar() { return Registrar(Llenar); }

bool UsarElDeLaBiblioteca()
{
    return Registrar([](EstructuraProveedor& p) { algoritmos.biblioteca.prepararOpenssl(&p); });
}

}  // namespace ProveedorCifrado

bool IniciarMotor()
{
    const bool proveedor = ProveedorCifrado::Instalar();
    return CapaArchivosMotor::Instalar() && proveedor;
}
