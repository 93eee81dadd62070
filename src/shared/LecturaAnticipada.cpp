#include "shared/LecturaAnticipada.h"

#include "shared/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace LecturaAnticipada {

namespace {

constexpr int kVentanaInicial = 16 * 1024;
constexpr int kVentanaMaxima = 256 * 1024;
// Lo que una lectura puede saltar más allá de lo leído sin dejar de contar como seguida: unas
// páginas de otra tabla entre dos hojas. Con más, el recorrido de una tabla cuyas hojas se
// mezclan con las de sus índices lee por adelantado casi todo el archivo.
constexpr int kHolgura = 4 * 1024;

// Un archivo principal abierto por la capa; el de la capa envuelta va a continuación.
struct ArchivoAnticipado {
    ArchivoPaso paso;
    unsigned char* leido;          // kVentanaMaxima bytes, reservados la primera vez que se anticipa
    sqlite3_int64 desde;           // dónde empieza lo leído por adelantado
    int largo;                     // bytes de lo leído que valen; 0 si no hay nada
    int ventana;                   // lo que se leerá la próxima vez que la lectura siga en orden
    sqlite3_int64 inicioAnterior;  // lo que pidió la última lectura
    sqlite3_int64 finAnterior;
    sqlite3_int64 tamano;  // del archivo, mientras vale lo leído; -1 si no se sabe
    int candado;           // el nivel que tiene este manejador
    bool wal;
};

sqlite3_vfs capa;

ArchivoAnticipado* Anticipado(sqlite3_file* f) { return reinterpret_cast<ArchivoAnticipado*>(f); }

// Lo leído ya no vale: otro puede cambiar el archivo, o lo cambió este manejador.
void Tirar(ArchivoAnticipado* a)
{
    a->largo = 0;
    a->tamano = -1;
}

int LeerDirecto(ArchivoAnticipado* a, void* destino, int cantidad, sqlite3_int64 desde)
{
    return a->paso.real->pMethods->xRead(a->paso.real, destino, cantidad, desde);
}

// Lo que cambia de la capa de siempre; lo demás pasa tal cual.
struct CapaAnticipada : PasoArchivos<CapaAnticipada> {
    static int Cerrar(sqlite3_file* f)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::Cerrar(f);
        sqlite3_free(a->leido);
        a->leido = nullptr;
        Tirar(a);
        return codigo;
    }

    static int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde);

    static int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
    {
        Tirar(Anticipado(f));
        return PasoArchivos::Escribir(f, origen, cantidad, desde);
    }

    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        Tirar(Anticipado(f));
        return PasoArchivos::Truncar(f, tamano);
    }

    static int TomarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::TomarCandado(f, nivel);
        if (codigo == SQLITE_OK) a->candado = std::max(a->candado, nivel);
        return codigo;
    }

    static int SoltarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        // Sin el candado compartido, otro proceso puede escribir la base: lo leído ya no vale,
        // aunque soltarlo falle.
        if (nivel < SQLITE_LOCK_SHARED) Tirar(a);
        a->candado = std::min(a->candado, nivel);
        return PasoArchivos::SoltarCandado(f, nivel);
    }

    // Algunos controles cambian el tamaño o el contenido (SQLITE_FCNTL_SIZE_HINT, ...): ante
    // cualquiera, lo leído se tira.
    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        Tirar(Anticipado(f));
        return PasoArchivos::ControlArchivo(f, operacion, argumento);
    }

    // La memoria compartida sólo la pide el modo WAL, en que otro proceso pasa páginas a la
    // base mientras ésta lee: desde ahí el archivo lee sin anticipar.
    static int MapearMemoria(sqlite3_file* f, int region, int tamano, int extender, void volatile** memoria)
    {
        ArchivoAnticipado* a = Anticipado(f);
        a->wal = true;
        Tirar(a);
        return PasoArchivos::MapearMemoria(f, region, tamano, extender, memoria);
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        // Diarios, temporales y demás: el archivo es el de la capa envuelta, sin pasar por ésta.
        if (!(banderas & SQLITE_OPEN_MAIN_DB))
            return Envuelta(sistema)->xOpen(Envuelta(sistema), nombre, f, banderas, salida);
        auto* a = new (f) ArchivoAnticipado{};
        a->ventana = kVentanaInicial;
        a->inicioAnterior = -1;
        a->finAnterior = -1;
        a->tamano = -1;
        a->candado = SQLITE_LOCK_NONE;
        return AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoAnticipado)), banderas, salida);
    }
};

int CapaAnticipada::Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
{
    ArchivoAnticipado* a = Anticipado(f);
    if (a->candado < SQLITE_LOCK_SHARED || a->wal || cantidad <= 0) return LeerDirecto(a, destino, cantidad, desde);
    const sqlite3_int64 fin = desde + cantidad;
    const sqlite3_int64 inicioLeido = a->desde;
    const sqlite3_int64 finLeido = a->desde + a->largo;
    const bool hayLeido = a->largo > 0;
    if (hayLeido && desde >= inicioLeido && fin <= finLeido) {
        std::memcpy(destino, a->leido + (desde - inicioLeido), size_t(cantidad));
        a->inicioAnterior = desde;
        a->finAnterior = fin;
        return SQLITE_OK;
    }
    // En orden hacia adelante (una lectura entera) o hacia atrás (quick_check recorre las
    // hojas de cada árbol de la última a la primera); unas páginas de otra tabla entre dos
    // seguidas no cortan la racha.
    const bool adelante = (a->finAnterior >= 0 && desde >= a->finAnterior && desde <= a->finAnterior + kHolgura) ||
                          (hayLeido && desde >= inicioLeido && desde <= finLeido + kHolgura);
    const bool atras =
        !adelante && ((a->inicioAnterior >= 0 && fin <= a->inicioAnterior && fin >= a->inicioAnterior - kHolgura) ||
                      (hayLeido && fin <= finLeido && fin >= inicioLeido - kHolgura));
    a->inicioAnterior = desde;
    a->finAnterior = fin;
    if ((!adelante && !atras) || cantidad > kVentanaMaxima) {
        // Una lectura salteada (una búsqueda en un árbol) paga sólo su página, y la próxima
        // racha empieza con menos.
        a->ventana = std::max(kVentanaInicial, a->ventana / 2);
        return LeerDirecto(a, destino, cantidad, desde);
    }
    if (a->tamano < 0 && a->paso.real->pMethods->xFileSize(a->paso.real, &a->tamano) != SQLITE_OK) a->tamano = -1;
    // Lo que pasa el fin del archivo lo responde la capa envuelta, con su lectura corta.
    if (a->tamano < 0 || fin > a->tamano) return LeerDirecto(a, destino, cantidad, desde);
    if (!a->leido) a->leido = static_cast<unsigned char*>(sqlite3_malloc(kVentanaMaxima));
    if (!a->leido) return LeerDirecto(a, destino, cantidad, desde);
    const sqlite3_int64 ventana = std::max<sqlite3_int64>(a->ventana, cantidad);
    const sqlite3_int64 inicio = adelante ? desde : std::max<sqlite3_int64>(0, fin - ventana);
    const int pedido = int(adelante ? std::min(ventana, a->tamano - desde) : fin - inicio);
    a->largo = 0;
    if (LeerDirecto(a, a->leido, pedido, inicio) != SQLITE_OK) {
        Tirar(a);
        return LeerDirecto(a, destino, cantidad, desde);
    }
    a->desde = inicio;
    a->largo = pedido;
    a->ventana = std::min(a->ventana * 2, kVentanaMaxima);
    std::memcpy(destino, a->leido + (desde - inicio), size_t(cantidad));
    return SQLITE_OK;
}

}  // namespace

bool Instalar()
{
    static const bool preparada = [] {
        if (sqlite3_initialize() != SQLITE_OK) return false;
        sqlite3_vfs* envuelta = sqlite3_vfs_find(nullptr);
        if (!envuelta) return false;
        capa = CapaAnticipada::Sistema(envuelta, kNombre, sizeof(ArchivoAnticipado));
        return true;
    }();
    return preparada && sqlite3_vfs_register(&capa, 1) == SQLITE_OK;
}

void UsarLaDeSiempre()
{
    if (capa.pAppData) sqlite3_vfs_register(CapaAnticipada::Envuelta(&capa), 1);
}

}  // namespace LecturaAnticipada
