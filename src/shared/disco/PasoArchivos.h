#pragma once

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

// Una capa de archivos del motor (un VFS de SQLite) que pasa cada llamada a la capa que
// envuelve. Una capa propia deriva de PasoArchivos<Capa> y escribe sólo las llamadas que
// cambia, con el mismo nombre y la misma forma: las demás pasan tal cual. Así ninguna capa
// se olvida de pasar una llamada.
//
// Cada archivo de la capa empieza con ArchivoPaso (como primer miembro de su estructura);
// el de la capa envuelta va a continuación, alineado como cualquier reserva de SQLite. La
// capa envuelta queda en pAppData del sistema de la capa.
//
// Una lectura o una escritura pasa a la capa envuelta de a menos de 128 KB por llamada: la
// capa de siempre de SQLite recorta a 17 bits el largo de cada escritura (una de 256 KB
// falla como disco lleno) y da por cierto lo mismo en cada lectura.

// Los archivos temporales del motor: la copia que arma una compactación, las tablas TEMP,
// los ordenamientos, los diarios de lo temporal y de cada sentencia. Sólo los usa la conexión
// que los abrió.
constexpr int kArchivosTemporalesMotor =
    SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL;

struct ArchivoPaso {
    sqlite3_file base;
    sqlite3_file* real;
};

template <class Capa>
class PasoArchivos {
public:
    // Dónde empieza el archivo de la capa envuelta detrás de una estructura de ese tamaño.
    static constexpr int Desplazamiento(std::size_t tamano) { return int((tamano + 15) / 16 * 16); }

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<ArchivoPaso*>(f)->real; }
    static sqlite3_vfs* Envuelta(sqlite3_vfs* sistema) { return static_cast<sqlite3_vfs*>(sistema->pAppData); }

    // Lo más que pasa a la capa envuelta en una lectura o una escritura.
    static constexpr int kLargoLlamada = 64 * 1024;

    static int Cerrar(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    // Una lectura corta de una parte deja el resto en ceros, como la de una sola llamada.
    static int Leer(sqlite3_file* f, void* datos, int largo, sqlite3_int64 desde)
    {
        auto* destino = static_cast<unsigned char*>(datos);
        for (int hecho = 0;;) {
            const int parte = std::min(largo - hecho, kLargoLlamada);
            const int codigo = Real(f)->pMethods->xRead(Real(f), destino + hecho, parte, desde + hecho);
            hecho += parte;
            if (codigo == SQLITE_IOERR_SHORT_READ && hecho < largo)
                std::memset(destino + hecho, 0, size_t(largo - hecho));
            if (codigo != SQLITE_OK || hecho >= largo) return codigo;
        }
    }
    static int Escribir(sqlite3_file* f, const void* datos, int largo, sqlite3_int64 desde)
    {
        const auto* origen = static_cast<const unsigned char*>(datos);
        for (int hecho = 0;;) {
            const int parte = std::min(largo - hecho, kLargoLlamada);
            const int codigo = Real(f)->pMethods->xWrite(Real(f), origen + hecho, parte, desde + hecho);
            hecho += parte;
            if (codigo != SQLITE_OK || hecho >= largo) return codigo;
        }
    }
    static int Truncar(sqlite3_file* f, sqlite3_int64 largo) { return Real(f)->pMethods->xTruncate(Real(f), largo); }
    static int Sincronizar(sqlite3_file* f, int banderas) { return Real(f)->pMethods->xSync(Real(f), banderas); }
    static int Tamano(sqlite3_file* f, sqlite3_int64* tamano) { return Real(f)->pMethods->xFileSize(Real(f), tamano); }
    static int TomarCandado(sqlite3_file* f, int nivel) { return Real(f)->pMethods->xLock(Real(f), nivel); }
    static int SoltarCandado(sqlite3_file* f, int nivel) { return Real(f)->pMethods->xUnlock(Real(f), nivel); }
    static int CandadoReservado(sqlite3_file* f, int* reservado)
    {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), reservado);
    }
    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        return Real(f)->pMethods->xFileControl(Real(f), operacion, argumento);
    }
    static int TamanoSector(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int Caracteristicas(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
    static int MapearMemoria(sqlite3_file* f, int region, int tamano, int extender, void volatile** memoria)
    {
        return Real(f)->pMethods->xShmMap(Real(f), region, tamano, extender, memoria);
    }
    static int CandadoMemoria(sqlite3_file* f, int desde, int cantidad, int banderas)
    {
        return Real(f)->pMethods->xShmLock(Real(f), desde, cantidad, banderas);
    }
    static void BarreraMemoria(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int DesmapearMemoria(sqlite3_file* f, int borrar) { return Real(f)->pMethods->xShmUnmap(Real(f), borrar); }
    static int Traer(sqlite3_file* f, sqlite3_int64 desde, int cantidad, void** pagina)
    {
        return Real(f)->pMethods->xFetch(Real(f), desde, cantidad, pagina);
    }
    static int Devolver(sqlite3_file* f, sqlite3_int64 desde, void* pagina)
    {
        return Real(f)->pMethods->xUnfetch(Real(f), desde, pagina);
    }

    // Los métodos de la capa con la versión de los de la capa envuelta: SQLite no pide a la
    // capa lo que la envuelta no tiene.
    static const sqlite3_io_methods* Metodos(int version)
    {
        static const sqlite3_io_methods metodos[3] = {Tabla(1), Tabla(2), Tabla(3)};
        return &metodos[std::clamp(version, 1, 3) - 1];
    }

    // Abre con la capa envuelta el archivo que va detrás del propio y pone los métodos de la
    // capa: SQLite cierra el archivo aunque la apertura falle si quedaron métodos, igual que
    // en la capa envuelta.
    static int AbrirReal(sqlite3_vfs* sistema, const char* nombre, ArchivoPaso* propio, int desplazamiento,
                         int banderas, int* salida)
    {
        propio->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(propio) + desplazamiento);
        propio->real->pMethods = nullptr;
        sqlite3_vfs* envuelta = Envuelta(sistema);
        const int codigo = envuelta->xOpen(envuelta, nombre, propio->real, banderas, salida);
        propio->base.pMethods = propio->real->pMethods ? Metodos(propio->real->pMethods->iVersion) : nullptr;
        return codigo;
    }

    // El sistema de la capa sobre la envuelta, con archivos propios de ese tamaño (su
    // estructura, sin el de la envuelta) y Capa::Abrir para abrirlos. Lo demás (borrar,
    // acceso, rutas, hora, ...) pasa a la envuelta.
    static sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre, std::size_t tamanoPropio)
    {
        sqlite3_vfs capa{};
        capa.iVersion = std::min(envuelta->iVersion, 3);
        capa.szOsFile = Desplazamiento(tamanoPropio) + envuelta->szOsFile;
        capa.mxPathname = envuelta->mxPathname;
        capa.zName = nombre;
        capa.pAppData = envuelta;
        capa.xOpen = Capa::Abrir;
        capa.xDelete = [](sqlite3_vfs* s, const char* ruta, int sincronizar) {
            return Envuelta(s)->xDelete(Envuelta(s), ruta, sincronizar);
        };
        capa.xAccess = [](sqlite3_vfs* s, const char* ruta, int banderas, int* salida) {
            return Envuelta(s)->xAccess(Envuelta(s), ruta, banderas, salida);
        };
        capa.xFullPathname = [](sqlite3_vfs* s, const char* ruta, int largo, char* salida) {
            return Envuelta(s)->xFullPathname(Envuelta(s), ruta, largo, salida);
        };
        capa.xDlOpen = [](sqlite3_vfs* s, const char* ruta) { return Envuelta(s)->xDlOpen(Envuelta(s), ruta); };
        capa.xDlError = [](sqlite3_vfs* s, int largo, char* salida) {
            Envuelta(s)->xDlError(Envuelta(s), largo, salida);
        };
        capa.xDlSym = [](sqlite3_vfs* s, void* biblioteca, const char* simbolo) {
            return Envuelta(s)->xDlSym(Envuelta(s), biblioteca, simbolo);
        };
        capa.xDlClose = [](sqlite3_vfs* s, void* biblioteca) { Envuelta(s)->xDlClose(Envuelta(s), biblioteca); };
        capa.xRandomness = [](sqlite3_vfs* s, int largo, char* salida) {
            return Envuelta(s)->xRandomness(Envuelta(s), largo, salida);
        };
        capa.xSleep = [](sqlite3_vfs* s, int microsegundos) { return Envuelta(s)->xSleep(Envuelta(s), microsegundos); };
        capa.xCurrentTime = [](sqlite3_vfs* s, double* ahora) { return Envuelta(s)->xCurrentTime(Envuelta(s), ahora); };
        capa.xGetLastError = [](sqlite3_vfs* s, int largo, char* salida) {
            return Envuelta(s)->xGetLastError ? Envuelta(s)->xGetLastError(Envuelta(s), largo, salida) : 0;
        };
        if (capa.iVersion >= 2 && envuelta->xCurrentTimeInt64)
            capa.xCurrentTimeInt64 = [](sqlite3_vfs* s, sqlite3_int64* ahora) {
                return Envuelta(s)->xCurrentTimeInt64(Envuelta(s), ahora);
            };
        if (capa.iVersion >= 3 && envuelta->xSetSystemCall && envuelta->xGetSystemCall && envuelta->xNextSystemCall) {
            capa.xSetSystemCall = [](sqlite3_vfs* s, const char* llamada, sqlite3_syscall_ptr funcion) {
                return Envuelta(s)->xSetSystemCall(Envuelta(s), llamada, funcion);
            };
            capa.xGetSystemCall = [](sqlite3_vfs* s, const char* llamada) {
                return Envuelta(s)->xGetSystemCall(Envuelta(s), llamada);
            };
            capa.xNextSystemCall = [](sqlite3_vfs* s, const char* llamada) {
                return Envuelta(s)->xNextSystemCall(Envuelta(s), llamada);
            };
        } else if (capa.iVersion >= 3) {
            capa.iVersion = 2;
        }
        return capa;
    }

private:
    static sqlite3_io_methods Tabla(int version)
    {
        return {version,
                Capa::Cerrar,
                Capa::Leer,
                Capa::Escribir,
                Capa::Truncar,
                Capa::Sincronizar,
                Capa::Tamano,
                Capa::TomarCandado,
                Capa::SoltarCandado,
                Capa::CandadoReservado,
                Capa::ControlArchivo,
                Capa::TamanoSector,
                Capa::Caracteristicas,
                Capa::MapearMemoria,
                Capa::CandadoMemoria,
                Capa::BarreraMemoria,
                Capa::DesmapearMemoria,
                Capa::Traer,
                Capa::Devolver};
    }
};
