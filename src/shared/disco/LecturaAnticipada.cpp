#include "shared/disco/LecturaAnticipada.h"

#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace LecturaAnticipada {

namespace {

constexpr int kVentanaInicial = 8 * 1024;
constexpr int kVentanaMaxima = 256 * 1024;
// Las hojas de una tabla suelen alternar en el archivo con las de sus índices: recorrerla
// salta unas páginas a cada rato y sólo a veces lee dos o tres seguidas. Con la base tomada
// sólo para leer (una revisión, un recorrido), la racha sigue aunque salte a lo sumo
// kHolgura y se lee por adelantado desde la segunda lectura: quick_check tardaba la mitad
// más llamando al sistema por cada página que trayendo de una vez también las de otros
// árboles. Con la base tomada para escribir (una compactación, una transacción grande), la
// racha es sin huecos y se lee por adelantado desde la cuarta lectura: así se trae menos de
// una décima parte más de lo que el motor pide, y no el doble.
constexpr int kHolgura = 4 * 1024;
constexpr int kRachaLeyendo = 2;
constexpr int kRachaEscribiendo = 4;

// Hacia dónde va una racha de lecturas seguidas.
enum class Sentido { Ninguno, Adelante, Atras };

// Un archivo abierto por esta parte; el de la capa envuelta va a continuación.
struct ArchivoAnticipado {
    ArchivoPaso paso;
    unsigned char* leido;          // kVentanaMaxima bytes, reservados la primera vez que se anticipa
    sqlite3_int64 desde;           // dónde empieza lo leído por adelantado
    int largo;                     // bytes de lo leído que valen; 0 si no hay nada
    int ventana;                   // lo que se leerá la próxima vez que la racha siga
    sqlite3_int64 inicioAnterior;  // lo que pidió la última lectura
    sqlite3_int64 finAnterior;
    Sentido sentido;       // el de la racha de lecturas seguidas en curso
    int racha;             // cuántas lecturas lleva, con la última
    sqlite3_int64 tamano;  // del archivo (o menos), mientras vale lo leído; -1 si no se sabe
    int candado;           // el nivel que tiene este manejador
    bool wal;
};

ArchivoAnticipado* Anticipado(sqlite3_file* f) { return reinterpret_cast<ArchivoAnticipado*>(f); }

// Lo leído ya no vale: otro puede cambiar el archivo, o lo cambió este manejador.
void Tirar(ArchivoAnticipado* a)
{
    a->largo = 0;
    a->tamano = -1;
}

// Lo que este manejador acaba de escribir queda también en lo leído que lo cubre: lo leído
// sigue siendo el archivo. Tirarlo entero hacía que la lectura siguiente, que en una
// compactación o una confirmación sigue en orden entre escrituras, volviera a pedir al
// sistema toda la ventana por una sola página.
void AnotarEscrito(ArchivoAnticipado* a, const void* origen, int cantidad, sqlite3_int64 desde)
{
    const sqlite3_int64 fin = desde + cantidad;
    const sqlite3_int64 comunDesde = std::max(desde, a->desde);
    const sqlite3_int64 comunHasta = std::min(fin, a->desde + a->largo);
    if (comunDesde < comunHasta)
        std::memcpy(a->leido + (comunDesde - a->desde),
                    static_cast<const unsigned char*>(origen) + (comunDesde - desde), size_t(comunHasta - comunDesde));
    // Escribir sólo agranda el archivo.
    if (a->tamano >= 0) a->tamano = std::max(a->tamano, fin);
}

// Lo que pasa el nuevo fin ya no está en el archivo. El tamaño recordado queda en el nuevo
// o menos (el sistema puede redondear el corte hacia arriba): lo que lo pasa se lee directo.
void AnotarTruncado(ArchivoAnticipado* a, sqlite3_int64 tamano)
{
    a->largo = int(std::clamp<sqlite3_int64>(tamano - a->desde, 0, a->largo));
    if (a->tamano >= 0) a->tamano = std::min(a->tamano, tamano);
}

// Los controles de archivo que no cambian lo que tiene el archivo ni lo achican: avisos y
// consultas del motor (algunos llegan en cada transacción), o agrandarlo de antemano.
bool ControlSinCambios(int operacion)
{
    switch (operacion) {
    case SQLITE_FCNTL_LOCKSTATE:
    case SQLITE_FCNTL_LAST_ERRNO:
    case SQLITE_FCNTL_SIZE_HINT:
    case SQLITE_FCNTL_CHUNK_SIZE:
    case SQLITE_FCNTL_FILE_POINTER:
    case SQLITE_FCNTL_SYNC_OMITTED:
    case SQLITE_FCNTL_PERSIST_WAL:
    case SQLITE_FCNTL_OVERWRITE:
    case SQLITE_FCNTL_VFSNAME:
    case SQLITE_FCNTL_POWERSAFE_OVERWRITE:
    case SQLITE_FCNTL_BUSYHANDLER:
    case SQLITE_FCNTL_TEMPFILENAME:
    case SQLITE_FCNTL_MMAP_SIZE:
    case SQLITE_FCNTL_TRACE:
    case SQLITE_FCNTL_HAS_MOVED:
    case SQLITE_FCNTL_SYNC:
    case SQLITE_FCNTL_COMMIT_PHASETWO:
    case SQLITE_FCNTL_VFS_POINTER:
    case SQLITE_FCNTL_JOURNAL_POINTER: return true;
    default: return false;
    }
}

// Lo que cambia de la capa envuelta; lo demás pasa tal cual.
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

    // Una escritura o un corte que fallan pueden haber dejado cualquier cosa: lo leído se tira.
    static int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::Escribir(f, origen, cantidad, desde);
        if (codigo == SQLITE_OK) AnotarEscrito(a, origen, cantidad, desde);
        else Tirar(a);
        return codigo;
    }

    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::Truncar(f, tamano);
        if (codigo == SQLITE_OK) AnotarTruncado(a, tamano);
        else Tirar(a);
        return codigo;
    }

    static int TomarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::TomarCandado(f, nivel);
        if (codigo == SQLITE_OK) a->candado = std::max(a->candado, nivel);
        return codigo;
    }

    // Sin el candado compartido, otro proceso puede escribir la base: lo leído ya no vale,
    // aunque soltarlo falle.
    static int SoltarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        if (nivel < SQLITE_LOCK_SHARED) Tirar(a);
        a->candado = std::min(a->candado, nivel);
        return PasoArchivos::SoltarCandado(f, nivel);
    }

    // Un control que esta parte no conoce (o uno que la capa envuelta puede tomar como quiera,
    // como SQLITE_FCNTL_PRAGMA) podría cambiar el archivo: lo leído se tira.
    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        if (!ControlSinCambios(operacion)) Tirar(Anticipado(f));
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
        // Los diarios de WAL y los de los adjuntos de una transacción: el archivo es el de la
        // capa envuelta, sin pasar por ésta.
        if (!(banderas & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | kArchivosTemporalesMotor)))
            return Envuelta(sistema)->xOpen(Envuelta(sistema), nombre, f, banderas, salida);
        auto* a = new (f) ArchivoAnticipado{};
        a->ventana = kVentanaInicial;
        a->inicioAnterior = -1;
        a->finAnterior = -1;
        a->sentido = Sentido::Ninguno;
        a->racha = 0;
        a->tamano = -1;
        // El motor no toma candados de un temporal: es de quien lo abrió, como con el exclusivo.
        a->candado = (banderas & kArchivosTemporalesMotor) ? SQLITE_LOCK_EXCLUSIVE : SQLITE_LOCK_NONE;
        return AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoAnticipado)), banderas, salida);
    }
};

int CapaAnticipada::Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
{
    ArchivoAnticipado* a = Anticipado(f);
    if (a->candado < SQLITE_LOCK_SHARED || a->wal || cantidad <= 0)
        return PasoArchivos::Leer(f, destino, cantidad, desde);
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
    // Sigue a la anterior o a lo leído por adelantado, hacia adelante (una lectura entera) o
    // hacia atrás (quick_check recorre las hojas de la última a la primera).
    const bool escribiendo = a->candado > SQLITE_LOCK_SHARED;
    const sqlite3_int64 holgura = escribiendo ? 0 : kHolgura;
    const bool adelante = (a->finAnterior >= 0 && desde >= a->finAnterior && desde <= a->finAnterior + holgura) ||
                          (hayLeido && desde >= (escribiendo ? finLeido : inicioLeido) && desde <= finLeido + holgura);
    const bool atras =
        !adelante && ((a->inicioAnterior >= 0 && fin <= a->inicioAnterior && fin >= a->inicioAnterior - holgura) ||
                      (hayLeido && fin <= (escribiendo ? inicioLeido : finLeido) && fin >= inicioLeido - holgura));
    const Sentido sentido = adelante ? Sentido::Adelante : atras ? Sentido::Atras : Sentido::Ninguno;
    if (sentido != Sentido::Ninguno && sentido == a->sentido) {
        ++a->racha;
    } else {
        // Una racha nueva empieza con la ventana chica: la mayoría son cortas.
        a->racha = sentido == Sentido::Ninguno ? 1 : 2;
        a->ventana = kVentanaInicial;
    }
    a->sentido = sentido;
    a->inicioAnterior = desde;
    a->finAnterior = fin;
    // Una lectura salteada (una búsqueda en un árbol) o una racha que recién empieza pagan
    // sólo lo suyo. Una que llena una llamada entera a la capa de siempre (la copia de
    // respaldo, que lee de a 1 MiB en partes) no gana nada con la ventana.
    if (a->racha < (escribiendo ? kRachaEscribiendo : kRachaLeyendo) || cantidad >= kLargoLlamada)
        return PasoArchivos::Leer(f, destino, cantidad, desde);
    if (a->tamano < 0 && PasoArchivos::Tamano(f, &a->tamano) != SQLITE_OK) a->tamano = -1;
    // Lo que pasa el fin del archivo lo responde la capa envuelta, con su lectura corta.
    if (a->tamano < 0 || fin > a->tamano) return PasoArchivos::Leer(f, destino, cantidad, desde);
    if (!a->leido) a->leido = static_cast<unsigned char*>(sqlite3_malloc(kVentanaMaxima));
    if (!a->leido) return PasoArchivos::Leer(f, destino, cantidad, desde);
    const sqlite3_int64 ventana = std::max<sqlite3_int64>(a->ventana, cantidad);
    const sqlite3_int64 inicio = adelante ? desde : std::max<sqlite3_int64>(0, fin - ventana);
    const int pedido = int(adelante ? std::min(ventana, a->tamano - desde) : fin - inicio);
    a->largo = 0;
    if (PasoArchivos::Leer(f, a->leido, pedido, inicio) != SQLITE_OK) {
        Tirar(a);
        return PasoArchivos::Leer(f, destino, cantidad, desde);
    }
    a->desde = inicio;
    a->largo = pedido;
    a->ventana = std::min(a->ventana * 2, kVentanaMaxima);
    std::memcpy(destino, a->leido + (desde - inicio), size_t(cantidad));
    return SQLITE_OK;
}

}  // namespace

sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre)
{
    return CapaAnticipada::Sistema(envuelta, nombre, sizeof(ArchivoAnticipado));
}

}  // namespace LecturaAnticipada
