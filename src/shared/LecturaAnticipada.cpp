#include "shared/LecturaAnticipada.h"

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
    sqlite3_file base;
    sqlite3_file* real;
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

// El archivo de la capa envuelta queda alineado como cualquier reserva de SQLite.
constexpr int kDesplazamientoReal = int((sizeof(ArchivoAnticipado) + 15) / 16 * 16);

sqlite3_vfs* envuelta = nullptr;
sqlite3_vfs capa;
sqlite3_io_methods metodos[3];  // uno por versión de los métodos de la capa envuelta

ArchivoAnticipado* Anticipado(sqlite3_file* f) { return reinterpret_cast<ArchivoAnticipado*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Anticipado(f)->real; }

// Lo leído ya no vale: otro puede cambiar el archivo, o lo cambió este manejador.
void Tirar(ArchivoAnticipado* a)
{
    a->largo = 0;
    a->tamano = -1;
}

int Cerrar(sqlite3_file* f)
{
    ArchivoAnticipado* a = Anticipado(f);
    const int codigo = a->real->pMethods->xClose(a->real);
    sqlite3_free(a->leido);
    a->leido = nullptr;
    Tirar(a);
    return codigo;
}

int LeerDirecto(ArchivoAnticipado* a, void* destino, int cantidad, sqlite3_int64 desde)
{
    return a->real->pMethods->xRead(a->real, destino, cantidad, desde);
}

int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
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
    if (a->tamano < 0 && a->real->pMethods->xFileSize(a->real, &a->tamano) != SQLITE_OK) a->tamano = -1;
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

int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
{
    Tirar(Anticipado(f));
    return Real(f)->pMethods->xWrite(Real(f), origen, cantidad, desde);
}

int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
{
    Tirar(Anticipado(f));
    return Real(f)->pMethods->xTruncate(Real(f), tamano);
}

int Sincronizar(sqlite3_file* f, int banderas) { return Real(f)->pMethods->xSync(Real(f), banderas); }

int Tamano(sqlite3_file* f, sqlite3_int64* tamano) { return Real(f)->pMethods->xFileSize(Real(f), tamano); }

int TomarCandado(sqlite3_file* f, int nivel)
{
    ArchivoAnticipado* a = Anticipado(f);
    const int codigo = a->real->pMethods->xLock(a->real, nivel);
    if (codigo == SQLITE_OK) a->candado = std::max(a->candado, nivel);
    return codigo;
}

int SoltarCandado(sqlite3_file* f, int nivel)
{
    ArchivoAnticipado* a = Anticipado(f);
    // Sin el candado compartido, otro proceso puede escribir la base: lo leído ya no vale,
    // aunque soltarlo falle.
    if (nivel < SQLITE_LOCK_SHARED) Tirar(a);
    a->candado = std::min(a->candado, nivel);
    return a->real->pMethods->xUnlock(a->real, nivel);
}

int CandadoReservado(sqlite3_file* f, int* reservado)
{
    return Real(f)->pMethods->xCheckReservedLock(Real(f), reservado);
}

// Algunos controles cambian el tamaño o el contenido (SQLITE_FCNTL_SIZE_HINT, ...): ante
// cualquiera, lo leído se tira.
int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
{
    Tirar(Anticipado(f));
    return Real(f)->pMethods->xFileControl(Real(f), operacion, argumento);
}

int TamanoSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }

int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }

// La memoria compartida sólo la pide el modo WAL, en que otro proceso pasa páginas a la base
// mientras ésta lee: desde ahí el archivo lee sin anticipar.
int MapearMemoria(sqlite3_file* f, int region, int tamano, int extender, void volatile** memoria)
{
    ArchivoAnticipado* a = Anticipado(f);
    a->wal = true;
    Tirar(a);
    return a->real->pMethods->xShmMap(a->real, region, tamano, extender, memoria);
}

int CandadoMemoria(sqlite3_file* f, int desde, int cantidad, int banderas)
{
    return Real(f)->pMethods->xShmLock(Real(f), desde, cantidad, banderas);
}

void BarreraMemoria(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }

int DesmapearMemoria(sqlite3_file* f, int borrar) { return Real(f)->pMethods->xShmUnmap(Real(f), borrar); }

int Traer(sqlite3_file* f, sqlite3_int64 desde, int cantidad, void** pagina)
{
    return Real(f)->pMethods->xFetch(Real(f), desde, cantidad, pagina);
}

int Devolver(sqlite3_file* f, sqlite3_int64 desde, void* pagina)
{
    return Real(f)->pMethods->xUnfetch(Real(f), desde, pagina);
}

int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int banderas, int* salida)
{
    // Diarios, temporales y demás: el archivo es el de la capa envuelta, sin pasar por ésta.
    if (!(banderas & SQLITE_OPEN_MAIN_DB)) return envuelta->xOpen(envuelta, nombre, f, banderas, salida);
    auto* a = new (f) ArchivoAnticipado{};
    a->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kDesplazamientoReal);
    a->ventana = kVentanaInicial;
    a->inicioAnterior = -1;
    a->finAnterior = -1;
    a->tamano = -1;
    a->candado = SQLITE_LOCK_NONE;
    const int codigo = envuelta->xOpen(envuelta, nombre, a->real, banderas, salida);
    // SQLite cierra el archivo aunque la apertura falle si quedaron métodos: igual que la
    // capa envuelta.
    if (a->real->pMethods) a->base.pMethods = &metodos[std::clamp(a->real->pMethods->iVersion, 1, 3) - 1];
    return codigo;
}

void PrepararCapa()
{
    for (int version = 1; version <= 3; ++version)
        metodos[version - 1] = {version,          Cerrar,           Leer,
                                Escribir,         Truncar,          Sincronizar,
                                Tamano,           TomarCandado,     SoltarCandado,
                                CandadoReservado, ControlArchivo,   TamanoSector,
                                Caracteristicas,  MapearMemoria,    CandadoMemoria,
                                BarreraMemoria,   DesmapearMemoria, Traer,
                                Devolver};
    capa = *envuelta;
    capa.iVersion = std::min(envuelta->iVersion, 3);
    capa.szOsFile = kDesplazamientoReal + envuelta->szOsFile;
    capa.pNext = nullptr;
    capa.zName = kNombre;
    capa.pAppData = nullptr;
    capa.xOpen = Abrir;
    capa.xDelete = [](sqlite3_vfs*, const char* nombre, int sincronizar) {
        return envuelta->xDelete(envuelta, nombre, sincronizar);
    };
    capa.xAccess = [](sqlite3_vfs*, const char* nombre, int banderas, int* salida) {
        return envuelta->xAccess(envuelta, nombre, banderas, salida);
    };
    capa.xFullPathname = [](sqlite3_vfs*, const char* nombre, int largo, char* salida) {
        return envuelta->xFullPathname(envuelta, nombre, largo, salida);
    };
    capa.xDlOpen = [](sqlite3_vfs*, const char* nombre) { return envuelta->xDlOpen(envuelta, nombre); };
    capa.xDlError = [](sqlite3_vfs*, int largo, char* salida) { envuelta->xDlError(envuelta, largo, salida); };
    capa.xDlSym = [](sqlite3_vfs*, void* biblioteca, const char* simbolo) {
        return envuelta->xDlSym(envuelta, biblioteca, simbolo);
    };
    capa.xDlClose = [](sqlite3_vfs*, void* biblioteca) { envuelta->xDlClose(envuelta, biblioteca); };
    capa.xRandomness = [](sqlite3_vfs*, int largo, char* salida) {
        return envuelta->xRandomness(envuelta, largo, salida);
    };
    capa.xSleep = [](sqlite3_vfs*, int microsegundos) { return envuelta->xSleep(envuelta, microsegundos); };
    capa.xCurrentTime = [](sqlite3_vfs*, double* ahora) { return envuelta->xCurrentTime(envuelta, ahora); };
    capa.xGetLastError = [](sqlite3_vfs*, int largo, char* salida) {
        return envuelta->xGetLastError(envuelta, largo, salida);
    };
    if (capa.iVersion >= 2 && envuelta->xCurrentTimeInt64)
        capa.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* ahora) {
            return envuelta->xCurrentTimeInt64(envuelta, ahora);
        };
    if (capa.iVersion >= 3 && envuelta->xSetSystemCall && envuelta->xGetSystemCall && envuelta->xNextSystemCall) {
        capa.xSetSystemCall = [](sqlite3_vfs*, const char* nombre, sqlite3_syscall_ptr llamada) {
            return envuelta->xSetSystemCall(envuelta, nombre, llamada);
        };
        capa.xGetSystemCall = [](sqlite3_vfs*, const char* nombre) {
            return envuelta->xGetSystemCall(envuelta, nombre);
        };
        capa.xNextSystemCall = [](sqlite3_vfs*, const char* nombre) {
            return envuelta->xNextSystemCall(envuelta, nombre);
        };
    }
}

}  // namespace

bool Instalar()
{
    static const bool preparada = [] {
        if (sqlite3_initialize() != SQLITE_OK) return false;
        envuelta = sqlite3_vfs_find(nullptr);
        if (!envuelta) return false;
        PrepararCapa();
        return true;
    }();
    return preparada && sqlite3_vfs_register(&capa, 1) == SQLITE_OK;
}

void UsarLaDeSiempre()
{
    if (envuelta) sqlite3_vfs_register(envuelta, 1);
}

}  // namespace LecturaAnticipada
