#include "shared/disco/TemporalCifrado.h"

#include "shared/disco/PasoArchivos.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

namespace TemporalCifrado {

namespace {

constexpr int kBloqueContador = 16;
constexpr int kLargoClaveTemporal = 32;
// Lo que se vuelve a cifrar entero cuando se reescribe una parte: la página de 1 KB de las
// bases del programa, que el motor escribe entera en la copia de una compactación y en sus
// ordenamientos.
constexpr sqlite3_int64 kTramo = 1024;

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

// Un número de flujo que el proceso no dio antes: con la clave del proceso, ninguna posición
// cifrada con él lo fue antes.
std::uint64_t NuevoFlujo()
{
    static std::atomic<std::uint64_t> ultimo{0};
    return ++ultimo;
}

// Un temporal abierto por esta parte; el de la capa envuelta va a continuación.
struct ArchivoCifrado {
    ArchivoPaso paso;
    EVP_CIPHER_CTX* contexto;  // con la clave del proceso puesta
    std::uint64_t flujo;       // el de los tramos que no se reescribieron, mientras no se vacíe
    // El flujo de cada tramo reescrito (0: el del archivo), hasta tramosConFlujo.
    std::uint64_t* flujos;
    sqlite3_int64 tramosConFlujo;
    sqlite3_int64 lugarFlujos;  // cuántos caben en flujos
    sqlite3_int64 tamano;       // lo escrito por esta parte, desde el principio
    sqlite3_int64 usado;        // desde aquí nada se cifró con los flujos de hoy
    unsigned char* cifrado;     // lo que se escribe, cifrado; reservado al escribir
};

ArchivoCifrado* Cifrado(sqlite3_file* f) { return reinterpret_cast<ArchivoCifrado*>(f); }

std::uint64_t FlujoTramo(const ArchivoCifrado* a, sqlite3_int64 tramo)
{
    return tramo < a->tramosConFlujo && a->flujos[tramo] != 0 ? a->flujos[tramo] : a->flujo;
}

// Cifra o descifra en su lugar (en modo contador son lo mismo) los bytes que van en el archivo
// desde esa posición con ese flujo: el contador de cada bloque de 16 bytes es el flujo y el
// número del bloque en el archivo.
bool AplicarFlujo(ArchivoCifrado* a, std::uint64_t flujo, unsigned char* datos, int cantidad, sqlite3_int64 desde)
{
    unsigned char inicial[kBloqueContador];
    const auto bloque = static_cast<std::uint64_t>(desde / kBloqueContador);
    for (int i = 0; i < 8; ++i) {
        inicial[i] = static_cast<unsigned char>(flujo >> (56 - 8 * i));
        inicial[8 + i] = static_cast<unsigned char>(bloque >> (56 - 8 * i));
    }
    int hecho = 0;
    if (EVP_EncryptInit_ex(a->contexto, nullptr, nullptr, nullptr, inicial) != 1) return false;
    // Lo que el bloque tiene antes de desde: se cifra y se descarta.
    unsigned char antes[kBloqueContador] = {};
    const int salto = int(desde % kBloqueContador);
    if (salto > 0 && EVP_EncryptUpdate(a->contexto, antes, &hecho, antes, salto) != 1) return false;
    return EVP_EncryptUpdate(a->contexto, datos, &hecho, datos, cantidad) == 1 && hecho == cantidad;
}

// Lo mismo con el flujo de cada tramo; los tramos seguidos del mismo flujo, de una vez.
bool Aplicar(ArchivoCifrado* a, unsigned char* datos, int cantidad, sqlite3_int64 desde)
{
    const sqlite3_int64 fin = desde + cantidad;
    for (sqlite3_int64 inicio = desde; inicio < fin;) {
        const std::uint64_t flujo = FlujoTramo(a, inicio / kTramo);
        sqlite3_int64 hasta = (inicio / kTramo + 1) * kTramo;
        while (hasta < fin && FlujoTramo(a, hasta / kTramo) == flujo) hasta += kTramo;
        hasta = std::min(hasta, fin);
        if (!AplicarFlujo(a, flujo, datos + (inicio - desde), int(hasta - inicio), inicio)) return false;
        inicio = hasta;
    }
    return true;
}

// Da ese flujo a los tramos de primero a ultimo.
bool AsignarFlujo(ArchivoCifrado* a, sqlite3_int64 primero, sqlite3_int64 ultimo, std::uint64_t flujo)
{
    if (ultimo >= a->lugarFlujos) {
        const sqlite3_int64 lugar = std::max(ultimo + 1, 2 * a->lugarFlujos);
        auto* flujos =
            static_cast<std::uint64_t*>(sqlite3_realloc64(a->flujos, sqlite3_uint64(lugar) * sizeof(std::uint64_t)));
        if (!flujos) return false;
        a->flujos = flujos;
        a->lugarFlujos = lugar;
    }
    if (ultimo >= a->tramosConFlujo) {
        std::fill(a->flujos + a->tramosConFlujo, a->flujos + ultimo + 1, std::uint64_t{0});
        a->tramosConFlujo = ultimo + 1;
    }
    std::fill(a->flujos + primero, a->flujos + ultimo + 1, flujo);
    return true;
}

// Vacío, nada cifrado con sus flujos queda en el archivo: empieza con uno nuevo.
void Vaciar(ArchivoCifrado* a)
{
    a->flujo = NuevoFlujo();
    a->tramosConFlujo = 0;
    a->usado = 0;
}

struct CapaCifrada : PasoArchivos<CapaCifrada> {
    static int Cerrar(sqlite3_file* f)
    {
        ArchivoCifrado* a = Cifrado(f);
        const int codigo = PasoArchivos::Cerrar(f);
        EVP_CIPHER_CTX_free(a->contexto);
        sqlite3_free(a->cifrado);
        sqlite3_free(a->flujos);
        a->contexto = nullptr;
        a->cifrado = nullptr;
        a->flujos = nullptr;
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
            const int parte = LargoParte(desde + hecho, cantidad - hecho);
            codigo = EscribirParte(a, bytes + hecho, parte, desde + hecho);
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
        // Los tramos cortados vuelven al flujo del archivo: lo que se escriba en ellos está
        // antes de usado y toma uno nuevo.
        a->tramosConFlujo = std::min(a->tramosConFlujo, (tamano + kTramo - 1) / kTramo);
        if (tamano == 0) Vaciar(a);
        return SQLITE_OK;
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
        if (!clave) return SQLITE_CANTOPEN;
        Vaciar(a);
        a->contexto = EVP_CIPHER_CTX_new();
        if (!a->contexto || EVP_EncryptInit_ex(a->contexto, clave->algoritmo, nullptr, clave->bytes, nullptr) != 1) {
            EVP_CIPHER_CTX_free(a->contexto);
            return SQLITE_CANTOPEN;
        }
        const int codigo =
            AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoCifrado)), banderas, salida);
        if (codigo == SQLITE_OK) {
            const int tamano = Escrito(a, PasoArchivos::Tamano(f, &a->tamano), 0);
            a->usado = a->tamano;
            return tamano;
        }
        // Un archivo que no se abrió el motor no lo cierra: el contexto, con la clave, se
        // suelta aquí.
        EVP_CIPHER_CTX_free(a->contexto);
        a->contexto = nullptr;
        return codigo;
    }

private:
    // Lo que se escribe de una vez: a lo sumo kLargoLlamada y, si hay más, hasta el fin de un
    // tramo, así la parte siguiente no vuelve a cifrar su comienzo.
    static int LargoParte(sqlite3_int64 desde, int resto)
    {
        if (resto <= kLargoLlamada) return resto;
        return int((desde + kLargoLlamada) / kTramo * kTramo - desde);
    }

    // Escribe cifrada una parte que empieza dentro de lo escrito o en su fin. Si toca algo ya
    // cifrado con los flujos de hoy, sus tramos toman un flujo nuevo, y lo que tenían fuera de
    // la parte se lee y va otra vez, cifrado con él.
    static int EscribirParte(ArchivoCifrado* a, const unsigned char* datos, int cantidad, sqlite3_int64 desde)
    {
        if (!a->cifrado) a->cifrado = static_cast<unsigned char*>(sqlite3_malloc(kLargoLlamada + 2 * kTramo));
        if (!a->cifrado) return SQLITE_IOERR_NOMEM;
        sqlite3_file* f = reinterpret_cast<sqlite3_file*>(a);
        const sqlite3_int64 fin = desde + cantidad;
        const bool reescrita = desde < a->usado;
        const sqlite3_int64 inicio = reescrita ? desde / kTramo * kTramo : desde;
        const sqlite3_int64 hasta =
            reescrita ? std::max(fin, std::min((fin - 1) / kTramo * kTramo + kTramo, a->tamano)) : fin;
        unsigned char* bytes = a->cifrado;
        if (!LeerDescifrado(a, bytes, inicio, desde) || !LeerDescifrado(a, bytes + (fin - inicio), fin, hasta))
            return SQLITE_IOERR_WRITE;
        std::memcpy(bytes + (desde - inicio), datos, size_t(cantidad));
        if (reescrita && !AsignarFlujo(a, inicio / kTramo, (hasta - 1) / kTramo, NuevoFlujo()))
            return SQLITE_IOERR_NOMEM;
        // Lo que se intenta escribir cuenta como cifrado aunque la escritura falle.
        a->usado = std::max(a->usado, hasta);
        const int largo = int(hasta - inicio);
        const int codigo =
            Aplicar(a, bytes, largo, inicio) ? PasoArchivos::Escribir(f, bytes, largo, inicio) : SQLITE_IOERR_WRITE;
        if (codigo == SQLITE_OK) a->tamano = std::max(a->tamano, fin);
        return codigo;
    }

    // Lee lo que el archivo tiene de desde a hasta, descifrado.
    static bool LeerDescifrado(ArchivoCifrado* a, unsigned char* bytes, sqlite3_int64 desde, sqlite3_int64 hasta)
    {
        if (desde >= hasta) return true;
        const int cantidad = int(hasta - desde);
        return PasoArchivos::Leer(reinterpret_cast<sqlite3_file*>(a), bytes, cantidad, desde) == SQLITE_OK &&
               Aplicar(a, bytes, cantidad, desde);
    }

    // Llena con ceros cifrados desde el fin del archivo hasta esa posición.
    static int Rellenar(ArchivoCifrado* a, sqlite3_int64 hasta)
    {
        static const unsigned char ceros[kLargoLlamada] = {};
        while (a->tamano < hasta) {
            const int parte = LargoParte(a->tamano, int(std::min<sqlite3_int64>(hasta - a->tamano, 2 * kLargoLlamada)));
            if (const int codigo = EscribirParte(a, ceros, parte, a->tamano); codigo != SQLITE_OK) return codigo;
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
