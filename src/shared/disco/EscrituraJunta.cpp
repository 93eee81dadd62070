#include "shared/disco/EscrituraJunta.h"

#include "shared/disco/OrdenDiario.h"
#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace EscrituraJunta {

namespace {

// Lo que se junta antes de escribirlo, por debajo de lo que la capa de siempre escribe de
// una vez.
constexpr int kJuntoMaximo = 64 * 1024;

// Un archivo abierto por esta parte; el de la capa envuelta va a continuación.
struct ArchivoJunto {
    ArchivoPaso paso;
    // Un temporal o el diario de una base que se escribe: lo escrito en orden se junta
    // (pendiente) hasta kJuntoMaximo antes de pasarlo al archivo. La base junta según su
    // diario.
    bool juntar;
    bool borrarAlCerrar;
    const char* nombre;            // el de una base, que SQLite mantiene hasta cerrarla
    int candado;                   // el nivel que tiene este manejador
    OrdenDiario::Diario diario;    // si es el diario de una base que se escribe
    const char* carpetaPendiente;  // la ruta de un diario recién creado, hasta llevar su carpeta al disco
    unsigned char* pendiente;      // kJuntoMaximo bytes, reservados la primera vez que se junta
    sqlite3_int64 pendienteDesde;  // dónde va lo juntado
    int pendienteLargo;            // 0 si no hay nada juntado
    int falla;                     // el error al pasar lo juntado, que se perdió; SQLITE_OK si no
    sqlite3_int64 fallaDesde;      // dónde empezaba lo perdido
};

ArchivoJunto* Junto(sqlite3_file* f) { return reinterpret_cast<ArchivoJunto*>(f); }
sqlite3_file* Archivo(ArchivoJunto* a) { return reinterpret_cast<sqlite3_file*>(a); }

int EscribirDebajo(ArchivoJunto* a, const void* origen, int cantidad, sqlite3_int64 desde);

// Pasa al archivo lo juntado. Si falla, lo juntado se pierde, y el motor ya lo recibió como
// escrito: la base no puede seguir como si estuviera en el archivo. El archivo queda con el
// error, que devuelve toda llamada que lee, escribe, lleva al disco, pregunta el tamaño, toma
// un candado o controla el archivo, hasta que el motor lo cierra o lo corta antes de lo
// perdido, o (en una base) suelta todos sus candados.
int Vaciar(ArchivoJunto* a)
{
    if (a->falla != SQLITE_OK || a->pendienteLargo == 0) return a->falla;
    const int codigo = EscribirDebajo(a, a->pendiente, a->pendienteLargo, a->pendienteDesde);
    if (codigo != SQLITE_OK) {
        a->falla = codigo;
        a->fallaDesde = a->pendienteDesde;
    }
    a->pendienteLargo = 0;
    return codigo;
}

int VaciarDiario(sqlite3_file* diario) { return Vaciar(Junto(diario)); }

// Lleva al disco la carpeta de un diario recién creado: hasta entonces un corte de luz puede
// borrar su nombre, y la base cambiada quedaría sin él. La capa de siempre también la lleva,
// pero calla si falla. Una carpeta que no se abre (un sistema de archivos que no lo deja) no
// es un error, como en la capa de siempre; que no llegue al disco sí lo es.
int LlevarCarpetaDiario(ArchivoJunto* a)
{
    if (!a->carpetaPendiente) return SQLITE_OK;
#ifndef _WIN32
    const std::string ruta(a->carpetaPendiente);
    const size_t barra = ruta.rfind('/');
    const std::string carpeta = barra == std::string::npos ? "." : ruta.substr(0, std::max<size_t>(barra, 1));
    const int descriptor = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        const bool llevada = ::fsync(descriptor) == 0;
        ::close(descriptor);
        if (!llevada) return SQLITE_IOERR_FSYNC;
    }
#endif
    a->carpetaPendiente = nullptr;
    return SQLITE_OK;
}

// Junta una escritura con lo juntado si la sigue o cae dentro; si no, pasa al archivo lo
// juntado y empieza de nuevo. Un temporal (la copia de una compactación, un ordenamiento) y un
// diario se escriben casi siempre en orden, y la base cuando se confirma o se compacta: de a
// muchas páginas por llamada al sistema y no de a una.
int Juntar(ArchivoJunto* a, const void* origen, int cantidad, sqlite3_int64 desde)
{
    const sqlite3_int64 fin = desde + cantidad;
    const bool sigue = a->pendienteLargo > 0 && desde >= a->pendienteDesde &&
                       desde <= a->pendienteDesde + a->pendienteLargo && fin <= a->pendienteDesde + kJuntoMaximo;
    if (!sigue) {
        const int codigo = Vaciar(a);
        if (codigo != SQLITE_OK) return codigo;
        if (!a->pendiente) a->pendiente = static_cast<unsigned char*>(sqlite3_malloc(kJuntoMaximo));
        if (!a->pendiente) return EscribirDebajo(a, origen, cantidad, desde);
        a->pendienteDesde = desde;
    }
    std::memcpy(a->pendiente + (desde - a->pendienteDesde), origen, size_t(cantidad));
    a->pendienteLargo = std::max(a->pendienteLargo, int(fin - a->pendienteDesde));
    return SQLITE_OK;
}

// Lo que cambia de la capa envuelta; lo demás pasa tal cual.
struct CapaJunta : PasoArchivos<CapaJunta> {
    static int Cerrar(sqlite3_file* f)
    {
        ArchivoJunto* a = Junto(f);
        // Lo juntado de un temporal que se borra al cerrarlo no hace falta escribirlo.
        if (a->borrarAlCerrar) a->pendienteLargo = 0;
        OrdenDiario::Olvidar(&a->diario);
        const int vaciado = Vaciar(a);
        const int codigo = PasoArchivos::Cerrar(f);
        sqlite3_free(a->pendiente);
        a->pendiente = nullptr;
        return vaciado != SQLITE_OK ? vaciado : codigo;
    }

    // Lee del archivo, con lo juntado que toque ya en él. Lo juntado más allá del fin también
    // agranda el archivo: una lectura que no llega hasta ahí pero pasa el fin es un hueco, que
    // el sistema da en ceros.
    static int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
    {
        ArchivoJunto* a = Junto(f);
        if (a->falla != SQLITE_OK) return a->falla;
        if (a->pendienteLargo > 0 && desde < a->pendienteDesde + a->pendienteLargo &&
            desde + cantidad > a->pendienteDesde) {
            const int codigo = Vaciar(a);
            if (codigo != SQLITE_OK) return codigo;
        }
        const int codigo = PasoArchivos::Leer(f, destino, cantidad, desde);
        if (codigo != SQLITE_IOERR_SHORT_READ || a->pendienteLargo == 0) return codigo;
        const int vaciado = Vaciar(a);
        return vaciado != SQLITE_OK ? vaciado : PasoArchivos::Leer(f, destino, cantidad, desde);
    }

    static int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
    {
        ArchivoJunto* a = Junto(f);
        if (a->falla != SQLITE_OK) return a->falla;
        bool juntar = a->juntar;
        int codigo = a->nombre ? OrdenDiario::AntesDeCambiarBase(a->nombre, &juntar) : SQLITE_OK;
        if (codigo != SQLITE_OK) return codigo;
        if (juntar && cantidad <= kJuntoMaximo) return Juntar(a, origen, cantidad, desde);
        codigo = Vaciar(a);
        return codigo != SQLITE_OK ? codigo : EscribirDebajo(a, origen, cantidad, desde);
    }

    // Cortar antes de lo que se perdió lo deja fuera del archivo.
    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        ArchivoJunto* a = Junto(f);
        if (a->falla != SQLITE_OK && tamano <= a->fallaDesde) a->falla = SQLITE_OK;
        int codigo = OrdenDiario::AntesDeCambiarBase(a->nombre, nullptr);
        if (codigo == SQLITE_OK) codigo = Vaciar(a);
        return codigo != SQLITE_OK ? codigo : PasoArchivos::Truncar(f, tamano);
    }

    // Lo juntado va al archivo antes de todo lo que mira o lleva al disco el archivo entero.
    // Un diario nuevo lleva antes su carpeta: si ella falla, falla él.
    static int Sincronizar(sqlite3_file* f, int banderas)
    {
        ArchivoJunto* a = Junto(f);
        int codigo = OrdenDiario::AntesDeCambiarBase(a->nombre, nullptr);
        if (codigo == SQLITE_OK) codigo = Vaciar(a);
        if (codigo == SQLITE_OK) codigo = LlevarCarpetaDiario(a);
        if (codigo == SQLITE_OK) codigo = PasoArchivos::Sincronizar(f, banderas);
        if (codigo == SQLITE_OK) a->diario.llevado = true;
        return codigo;
    }

    static int Tamano(sqlite3_file* f, sqlite3_int64* tamano)
    {
        const int codigo = Vaciar(Junto(f));
        return codigo != SQLITE_OK ? codigo : PasoArchivos::Tamano(f, tamano);
    }

    static int Traer(sqlite3_file* f, sqlite3_int64 desde, int cantidad, void** pagina)
    {
        const int codigo = Vaciar(Junto(f));
        return codigo != SQLITE_OK ? codigo : PasoArchivos::Traer(f, desde, cantidad, pagina);
    }

    static int TomarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoJunto* a = Junto(f);
        if (a->falla != SQLITE_OK) return a->falla;
        const int codigo = PasoArchivos::TomarCandado(f, nivel);
        if (codigo == SQLITE_OK) a->candado = std::max(a->candado, nivel);
        return codigo;
    }

    // Quien escribía la base deja que otros la lean: lo suyo y lo de su diario, en el archivo.
    static int SoltarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoJunto* a = Junto(f);
        int vaciado = SQLITE_OK;
        if (a->candado >= SQLITE_LOCK_RESERVED) vaciado = OrdenDiario::AntesDeCambiarBase(a->nombre, nullptr);
        if (vaciado == SQLITE_OK) vaciado = Vaciar(a);
        a->candado = std::min(a->candado, nivel);
        const int codigo = PasoArchivos::SoltarCandado(f, nivel);
        // Una base junta sólo con su diario en el disco, y el motor la lleva al disco antes de
        // borrar el diario: si soltó todo sin confirmar, el diario guarda lo que se perdió y
        // quien tome la base (esta conexión también) la deshace con él.
        if (nivel == SQLITE_LOCK_NONE && a->nombre) a->falla = SQLITE_OK;
        return vaciado != SQLITE_OK ? vaciado : codigo;
    }

    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        const int codigo = Vaciar(Junto(f));
        return codigo != SQLITE_OK ? codigo : PasoArchivos::ControlArchivo(f, operacion, argumento);
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        if (!(banderas & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | kArchivosTemporalesMotor)))
            return Envuelta(sistema)->xOpen(Envuelta(sistema), nombre, f, banderas, salida);
        auto* a = new (f) ArchivoJunto{};
        a->juntar = (banderas & kArchivosTemporalesMotor) != 0;
        a->borrarAlCerrar = a->juntar && (banderas & SQLITE_OPEN_DELETEONCLOSE) != 0;
        a->nombre = (banderas & SQLITE_OPEN_MAIN_DB) ? nombre : nullptr;
        a->diario = {.archivo = f, .pasar = VaciarDiario};
        const int codigo = AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoJunto)), banderas, salida);
        if (codigo == SQLITE_OK && (banderas & SQLITE_OPEN_MAIN_JOURNAL) && (banderas & SQLITE_OPEN_READWRITE))
            a->juntar = OrdenDiario::Anotar(&a->diario, nombre);
        if (codigo == SQLITE_OK && (banderas & SQLITE_OPEN_MAIN_JOURNAL) && (banderas & SQLITE_OPEN_CREATE))
            a->carpetaPendiente = nombre;
        return codigo;
    }
};

int EscribirDebajo(ArchivoJunto* a, const void* origen, int cantidad, sqlite3_int64 desde)
{
    return CapaJunta::PasoArchivos::Escribir(Archivo(a), origen, cantidad, desde);
}

}  // namespace

sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre)
{
    return CapaJunta::Sistema(envuelta, nombre, sizeof(ArchivoJunto));
}

}  // namespace EscrituraJunta
