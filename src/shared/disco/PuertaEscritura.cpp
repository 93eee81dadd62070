#include "shared/disco/PuertaEscritura.h"

#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <new>

namespace PuertaEscritura {

namespace {

// Un archivo abierto por esta parte; el de la capa envuelta va a continuación.
struct ArchivoConPuerta {
    ArchivoPaso paso;
    Puerta puerta;  // sólo en la base de una conexión que la puso
};

ArchivoConPuerta* ConPuerta(sqlite3_file* f) { return reinterpret_cast<ArchivoConPuerta*>(f); }

class CapaPuerta : public PasoArchivos<CapaPuerta> {
public:
    static int TomarCandado(sqlite3_file* f, int nivel)
    {
        const Puerta& puerta = ConPuerta(f)->puerta;
        if (nivel == SQLITE_LOCK_RESERVED && puerta.abierta && !puerta.abierta(puerta.datos)) return SQLITE_AUTH;
        return PasoArchivos::TomarCandado(f, nivel);
    }

    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        if (operacion != kControlPuerta) return PasoArchivos::ControlArchivo(f, operacion, argumento);
        const auto* puerta = static_cast<const Puerta*>(argumento);
        ConPuerta(f)->puerta = puerta ? *puerta : Puerta{};
        return SQLITE_OK;
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        auto* a = new (f) ArchivoConPuerta{};
        return AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoConPuerta)), banderas, salida);
    }
};

}  // namespace

sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre)
{
    return CapaPuerta::Sistema(envuelta, nombre, sizeof(ArchivoConPuerta));
}

}  // namespace PuertaEscritura
