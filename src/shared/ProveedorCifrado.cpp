#include "shared/ProveedorCifrado.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>

#include <dlfcn.h>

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
constexpr int kLargoMaximoClave = 64;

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
    EVP_MAC* hmac = nullptr;
    EVP_MD* sha1 = nullptr;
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

// El contexto de un contexto de cifrado de SQLCipher. Lo usa una sola conexión, y SQLite
// llama al cifrado de una conexión de a una vez: no necesita candado.
struct Contexto {
    const EVP_CIPHER* cifrado = nullptr;
    EVP_CIPHER* cifradoPedido = nullptr;  // otro que AES-256-CBC (PRAGMA cipher): propio del contexto
    EVP_CIPHER_CTX* cifrar = nullptr;
    EVP_CIPHER_CTX* descifrar = nullptr;
    EVP_MAC_CTX* mac = nullptr;
    ClavePreparada claveCifrar;
    ClavePreparada claveDescifrar;
    ClavePreparada claveMac;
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
    EVP_CIPHER_CTX_free(contexto->cifrar);
    EVP_CIPHER_CTX_free(contexto->descifrar);
    EVP_MAC_CTX_free(contexto->mac);
    EVP_CIPHER_free(contexto->cifradoPedido);
    contexto->claveCifrar.Olvidar();
    contexto->claveDescifrar.Olvidar();
    contexto->claveMac.Olvidar();
    OPENSSL_clear_free(contexto, sizeof(Contexto));
}

int Activar(void*) { return SQLITE_OK; }

const char* NombreProveedor(void*) { return kNombre; }

int AgregarAzar(void*, void* datos, int largo)
{
    RAND_add(datos, largo, 0);
    return SQLITE_OK;
}

// Un RAND_bytes por página escrita (el IV y el resto de la reserva), como el de OpenSSL de
// la biblioteca: juntar varios debilitaría el azar de un proceso hijo tras un fork.
int Azar(void*, void* datos, int largo)
{
    return RAND_bytes(static_cast<unsigned char*>(datos), largo) == 1 ? SQLITE_OK : SQLITE_ERROR;
}

bool PrepararMac(Contexto& contexto, const unsigned char* clave, int largo)
{
    if (contexto.claveMac.Es(nullptr, clave, largo)) return EVP_MAC_init(contexto.mac, nullptr, 0, nullptr) == 1;
    contexto.claveMac.Olvidar();
    if (largo <= 0 || largo > kLargoMaximoClave) return false;
    char digesto[] = "SHA1";
    const OSSL_PARAM parametros[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digesto, 0),
                                     OSSL_PARAM_construct_end()};
    if (EVP_MAC_init(contexto.mac, clave, size_t(largo), parametros) != 1) return false;
    contexto.claveMac.Guardar(nullptr, clave, largo);
    return true;
}

// SQLCipher autentica los datos cifrados con el IV (entrada) y el número de página
// (entrada2). El lugar del MAC en la página va justo después de lo autenticado.
int Autenticar(void* ctx, unsigned char* clave, int largoClave, unsigned char* entrada, int largo,
               unsigned char* entrada2, int largo2, unsigned char* salida)
{
    Contexto* contexto = De(ctx);
    const bool cifradoFallido = contexto && std::exchange(contexto->cifradoFallido, false);
    size_t escrito = 0;
    if (contexto && !cifradoFallido && PrepararMac(*contexto, clave, largoClave) &&
        EVP_MAC_update(contexto->mac, entrada, size_t(largo)) == 1 &&
        EVP_MAC_update(contexto->mac, entrada2, size_t(largo2)) == 1 &&
        EVP_MAC_final(contexto->mac, salida, &escrito, kLargoMac) == 1 && escrito == size_t(kLargoMac))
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

bool PrepararCifrado(Contexto& contexto, EVP_CIPHER_CTX* evp, ClavePreparada& preparada, const unsigned char* clave,
                     int largo, bool cifra)
{
    if (preparada.Es(contexto.cifrado, clave, largo)) return true;
    preparada.Olvidar();
    if (largo <= 0 || largo > kLargoMaximoClave || largo != EVP_CIPHER_get_key_length(contexto.cifrado)) return false;
    if (EVP_CipherInit_ex(evp, contexto.cifrado, nullptr, clave, nullptr, cifra ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(evp, 0) != 1)
        return false;
    preparada.Guardar(contexto.cifrado, clave, largo);
    return true;
}

int Cifrar(void* ctx, int modo, unsigned char* clave, int largoClave, unsigned char* iv, unsigned char* entrada,
           int largo, unsigned char* salida)
{
    Contexto* contexto = De(ctx);
    const bool cifra = modo == kModoCifrar;
    int escrito = 0;
    int final = 0;
    if (contexto) {
        EVP_CIPHER_CTX* evp = cifra ? contexto->cifrar : contexto->descifrar;
        ClavePreparada& preparada = cifra ? contexto->claveCifrar : contexto->claveDescifrar;
        if (PrepararCifrado(*contexto, evp, preparada, clave, largoClave, cifra) &&
            EVP_CipherInit_ex(evp, nullptr, nullptr, nullptr, iv, cifra ? 1 : 0) == 1 &&
            EVP_CipherUpdate(evp, salida, &escrito, entrada, largo) == 1 &&
            EVP_CipherFinal_ex(evp, salida + escrito, &final) == 1 && escrito + final == largo)
            return SQLITE_OK;
        preparada.Olvidar();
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
        contexto->cifrar = EVP_CIPHER_CTX_new();
        contexto->descifrar = EVP_CIPHER_CTX_new();
        contexto->mac = EVP_MAC_CTX_new(algoritmos.hmac);
    }
    if (!contexto || !contexto->cifrar || !contexto->descifrar || !contexto->mac) {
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
        if (sqlite3_initialize() != SQLITE_OK || !VersionAdmitida(VersionBiblioteca())) return false;
        FuncionesBiblioteca& f = algoritmos.biblioteca;
        Buscar(f.registrar, "sqlcipher_register_provider");
        Buscar(f.activar, "sqlcipher_activate");
        Buscar(f.reservar, "sqlcipher_malloc");
        Buscar(f.prepararOpenssl, "sqlcipher_openssl_setup");
        if (!f.registrar || !f.activar || !f.reservar || !f.prepararOpenssl) return false;
        algoritmos.aes = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
        algoritmos.hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        algoritmos.sha1 = EVP_MD_fetch(nullptr, "SHA1", nullptr);
        if (!algoritmos.aes || !algoritmos.hmac || !algoritmos.sha1) return false;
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
