#include "shared/disco/TemporalCifrado.h"

#include "shared/disco/PasoArchivos.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace TemporalCifrado {

namespace {

constexpr int kBloqueContador = 16;
constexpr int kLargoNumeroArchivo = 8;
constexpr int kLargoClaveTemporal = 32;

// La clave del proceso, hecha al azar la primera vez que se abre un temporal; nunca sale de
// la memoria del proceso.
struct ClaveProceso {
    EVP_CIPHER* algoritmo = nullptr;  // AES-256-CTR, pedido una vez
    unsigned char bytes[kLargoClaveTemporal] = {};
};

const ClaveProceso* Clave()
{
    static const ClaveProceso* clave = [] {
        auto* hecha = new ClaveProceso;
        hecha->algoritmo = EVP_CIPHER_fetch(nullptr, "AES-256-CTR", nullptr);
        if (hecha->algoritmo && RAND_bytes(hecha->bytes, kLargoClaveTemporal) == 1) return hecha;
        EVP_CIPHER_free(hecha->algoritmo);
        delete hecha;
        return static_cast<ClaveProceso*>(nullptr);
    }();
    return clave;
}

// Un temporal abierto por esta parte; el de la capa envuelta va a continuación.
struct ArchivoCifrado {
    ArchivoPaso paso;
    EVP_CIPHER_CTX* contexto;                   // con la clave del proceso puesta
    unsigned char numero[kLargoNumeroArchivo];  // al azar, el de este archivo mientras no se vacíe
    sqlite3_int64 tamano;                       // lo escrito por esta parte, desde el principio
    unsigned char* cifrado;                     // lo que se escribe, cifrado; reservado al escribir
};

ArchivoCifrado* Cifrado(sqlite3_file* f) { return reinterpret_cast<ArchivoCifrado*>(f); }

// Cifra o descifra en su lugar (en modo contador son lo mismo) los bytes que van en el archivo
// desde esa posición: el contador de cada bloque de 16 bytes es su número en el archivo.
bool Aplicar(ArchivoCifrado* a, unsigned char* datos, int cantidad, sqlite3_int64 desde)
{
    if (cantidad <= 0) return true;
    unsigned char inicial[kBloqueContador];
    std::memcpy(inicial, a->numero, kLargoNumeroArchivo);
    const auto bloque = static_cast<std::uint64_t>(desde / kBloqueContador);
    for (int i = 0; i < 8; ++i) inicial[kLargoNumeroArchivo + i] = static_cast<unsigned char>(bloque >> (56 - 8 * i));
    int hecho = 0;
    if (EVP_EncryptInit_ex(a->contexto, nullptr, nullptr, nullptr, inicial) != 1) return false;
    // Lo que el bloque tiene antes de desde: se cifra y se descarta.
    unsigned char antes[kBloqueContador] = {};
    const int salto = int(desde % kBloqueContador);
    if (salto > 0 && EVP_EncryptUpdate(a->contexto, antes, &hecho, antes, salto) != 1) return false;
    return EVP_EncryptUpdate(a->contexto, datos, &hecho, datos, cantidad) == 1 && hecho == cantidad;
}

bool NuevoNumero(ArchivoCifrado* a) { return RAND_bytes(a->numero, kLargoNumeroArchivo) == 1; }

struct CapaCifrada : PasoArchivos<CapaCifrada> {
    static int Cerrar(sqlite3_file* f)
    {
        ArchivoCifrado* a = Cifrado(f);
        const int codigo = PasoArchivos::Cerrar(f);
        EVP_CIPHER_CTX_free(a->contexto);
        sqlite3_free(a->cifrado);
        OPENSSL_cleanse(a->numero, sizeof(a->numero));
        a->contexto = nullptr;
        a->cifrado = nullptr;
        return codigo;
    }

    // Lo que pasa lo escrito no está en el archivo: ceros, como los da la capa envuelta.
    static int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
    {
        ArchivoCifrado* a = Cifrado(f);
        auto* bytes = static_cast<unsigned char*>(destino);
        const int enArchivo = int(std::clamp<sqlite3_int64>(a->tamano - desde, 0, cantidad));
        if (enArchivo > 0) {
            const int codigo = PasoArchivos::Leer(f, bytes, enArchivo, desde);
            if (codigo != SQLITE_OK) return codigo == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_READ : codigo;
            if (!Aplicar(a, bytes, enArchivo, desde)) return SQLITE_IOERR_READ;
        }
        if (enArchivo == cantidad) return SQLITE_OK;
        std::memset(bytes + enArchivo, 0, size_t(cantidad - enArchivo));
        return SQLITE_IOERR_SHORT_READ;
    }

    static int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
    {
        ArchivoCifrado* a = Cifrado(f);
        int codigo = Rellenar(a, desde);
        const auto* bytes = static_cast<const unsigned char*>(origen);
        for (int hecho = 0; codigo == SQLITE_OK && hecho < cantidad;) {
            const int parte = std::min(cantidad - hecho, kLargoLlamada);
            std::memcpy(a->cifrado, bytes + hecho, size_t(parte));
            codigo = Aplicar(a, a->cifrado, parte, desde + hecho)
                         ? PasoArchivos::Escribir(f, a->cifrado, parte, desde + hecho)
                         : SQLITE_IOERR_WRITE;
            hecho += parte;
        }
        return Escrito(a, codigo, desde + cantidad);
    }

    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        ArchivoCifrado* a = Cifrado(f);
        if (tamano > a->tamano) return Escrito(a, Rellenar(a, tamano), tamano);
        const int codigo = PasoArchivos::Truncar(f, tamano);
        if (codigo != SQLITE_OK) return Escrito(a, codigo, 0);
        a->tamano = tamano;
        // Vacío, nada cifrado con su número queda en el archivo: uno nuevo no repite la
        // secuencia sobre lo que se escriba.
        return tamano > 0 || NuevoNumero(a) ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
    }

    // El motor lee del archivo sólo lo descifrado.
    static int Traer(sqlite3_file*, sqlite3_int64, int, void** pagina)
    {
        *pagina = nullptr;
        return SQLITE_OK;
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        if (!(banderas & kArchivosTemporalesMotor) || !(banderas & SQLITE_OPEN_DELETEONCLOSE))
            return Envuelta(sistema)->xOpen(Envuelta(sistema), nombre, f, banderas, salida);
        auto* a = new (f) ArchivoCifrado{};
        const ClaveProceso* clave = Clave();
        if (!clave || !NuevoNumero(a)) return SQLITE_CANTOPEN;
        a->contexto = EVP_CIPHER_CTX_new();
        if (!a->contexto || EVP_EncryptInit_ex(a->contexto, clave->algoritmo, nullptr, clave->bytes, nullptr) != 1) {
            EVP_CIPHER_CTX_free(a->contexto);
            return SQLITE_CANTOPEN;
        }
        const int codigo =
            AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoCifrado)), banderas, salida);
        if (codigo == SQLITE_OK) return Escrito(a, PasoArchivos::Tamano(f, &a->tamano), 0);
        // Un archivo que no se abrió el motor no lo cierra: el contexto, con la clave, se
        // suelta aquí.
        EVP_CIPHER_CTX_free(a->contexto);
        a->contexto = nullptr;
        return codigo;
    }

private:
    // Llena con ceros cifrados desde el fin del archivo hasta esa posición.
    static int Rellenar(ArchivoCifrado* a, sqlite3_int64 hasta)
    {
        if (!a->cifrado) a->cifrado = static_cast<unsigned char*>(sqlite3_malloc(kLargoLlamada));
        if (!a->cifrado) return SQLITE_IOERR_NOMEM;
        sqlite3_file* f = reinterpret_cast<sqlite3_file*>(a);
        while (a->tamano < hasta) {
            const int parte = int(std::min<sqlite3_int64>(hasta - a->tamano, kLargoLlamada));
            std::memset(a->cifrado, 0, size_t(parte));
            const int codigo = Aplicar(a, a->cifrado, parte, a->tamano)
                                   ? PasoArchivos::Escribir(f, a->cifrado, parte, a->tamano)
                                   : SQLITE_IOERR_WRITE;
            if (codigo != SQLITE_OK) return codigo;
            a->tamano += parte;
        }
        return SQLITE_OK;
    }

    // Tras escribir hasta fin (o fallar) el tamaño sigue siendo el del archivo: si algo falló,
    // el que dice la capa envuelta.
    static int Escrito(ArchivoCifrado* a, int codigo, sqlite3_int64 fin)
    {
        sqlite3_file* f = reinterpret_cast<sqlite3_file*>(a);
        if (codigo == SQLITE_OK) a->tamano = std::max(a->tamano, fin);
        else if (PasoArchivos::Tamano(f, &a->tamano) != SQLITE_OK) a->tamano = 0;
        return codigo;
    }
};

}  // namespace

sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre)
{
    return CapaCifrada::Sistema(envuelta, nombre, sizeof(ArchivoCifrado));
}

}  // namespace TemporalCifrado
