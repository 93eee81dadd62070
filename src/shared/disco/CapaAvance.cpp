#include "shared/disco/CapaAvance.h"

#include "shared/disco/CopiaEnTramos.h"
#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <cerrno>
#include <chrono>
#include <deque>
#include <future>
#include <system_error>

#ifdef __linux__
#include <sys/uio.h>
#endif

namespace CapaAvance {

namespace {

struct ArchivoContado {
    ArchivoPaso paso;
    bool deATramos;    // un archivo de base o su diario (no uno temporal)
    bool temporal;     // uno temporal del motor
    qint64 sinLlevar;  // lo escrito desde que se llevó al disco
};

ArchivoContado* Contado(sqlite3_file* f) { return reinterpret_cast<ArchivoContado*>(f); }

Contador contador = nullptr;
qint64 tramoAchique = 0;

void Contar(Trabajo trabajo, qint64 bytes)
{
    if (contador) contador(trabajo, bytes);
}

// Cada cuánto avisa al contador el hilo que espera al disco.
constexpr std::chrono::milliseconds kLatidoEspera{20};

// Una espera al disco corre en otro hilo; el que la pidió la sigue esperando, pero avisa al
// contador cada latido. Sin otro hilo, espera él mismo.
template <class Llamada>
int Esperar(Llamada llamada)
{
    if (!contador) return llamada();
    std::future<int> espera;
    try {
        espera = std::async(std::launch::async, llamada);
    } catch (const std::system_error&) {
        return llamada();
    }
    while (espera.wait_for(kLatidoEspera) != std::future_status::ready) Contar(Trabajo::Espera, 0);
    return espera.get();
}

#ifdef RWF_NOWAIT
// La capa de siempre del motor lee cada página con una llamada al sistema que se le puede
// cambiar (xSetSystemCall). Una página que el sistema no tiene en memoria hace esperar al
// disco dentro de esa llamada: con otro programa escribiendo en el mismo disco, más de un
// segundo por una página de 1 KB. Mientras la capa está puesta la lectura pide primero sólo
// lo que el sistema ya tiene (RWF_NOWAIT); si tendría que esperar, lee en otro hilo como las
// demás esperas. Con la capa quitada vuelve la llamada de antes.
constexpr char kPread[] = "pread";
constexpr char kPread64[] = "pread64";

template <class Desde, const char* kNombre>
struct LecturaVigilada {
    using Llamada = ssize_t (*)(int, void*, size_t, Desde);
    static inline Llamada deAntes = nullptr;

    static ssize_t Leer(int descriptor, void* datos, size_t largo, Desde desde)
    {
        if (!contador) return deAntes(descriptor, datos, largo, desde);
        iovec vector{datos, largo};
        const ssize_t leidos = ::preadv2(descriptor, &vector, 1, desde, RWF_NOWAIT);
        if (leidos >= 0) return leidos;
        // Donde el sistema no sabe leer sin esperar (o la lectura falla), va por la de antes.
        if (errno != EAGAIN) return deAntes(descriptor, datos, largo, desde);
        ssize_t resultado = -1;
        int error = 0;
        Esperar([&] {
            resultado = deAntes(descriptor, datos, largo, desde);
            error = errno;
            return SQLITE_OK;
        });
        errno = error;
        return resultado;
    }

    static void Poner(sqlite3_vfs* sistema)
    {
        deAntes = reinterpret_cast<Llamada>(sistema->xGetSystemCall(sistema, kNombre));
        if (deAntes) sistema->xSetSystemCall(sistema, kNombre, reinterpret_cast<sqlite3_syscall_ptr>(&Leer));
    }
    static void Quitar(sqlite3_vfs* sistema)
    {
        if (deAntes) sistema->xSetSystemCall(sistema, kNombre, reinterpret_cast<sqlite3_syscall_ptr>(deAntes));
        deAntes = nullptr;
    }
};

void VigilarLecturas(bool poner)
{
    sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
    if (!deSiempre || deSiempre->iVersion < 3) return;
    if (poner) {
        LecturaVigilada<off_t, kPread>::Poner(deSiempre);
        LecturaVigilada<off64_t, kPread64>::Poner(deSiempre);
    } else {
        LecturaVigilada<off_t, kPread>::Quitar(deSiempre);
        LecturaVigilada<off64_t, kPread64>::Quitar(deSiempre);
    }
}
#else
void VigilarLecturas(bool) {}
#endif

struct CapaContada : PasoArchivos<CapaContada> {
    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        // Lo temporal no va al disco: se achica sin esperarlo.
        if (!Contado(f)->deATramos) return PasoArchivos::Truncar(f, tamano);
        sqlite3_int64 actual = 0;
        if (tramoAchique > 0 && Tamano(f, &actual) == SQLITE_OK) {
            for (; actual - tramoAchique > tamano; actual -= tramoAchique) {
                const sqlite3_int64 hasta = actual - tramoAchique;
                const int codigo = Esperar([f, hasta] { return PasoArchivos::Truncar(f, hasta); });
                if (codigo != SQLITE_OK) return codigo;
                Contar(Trabajo::Achicado, tramoAchique);
            }
        }
        return Esperar([f, tamano] { return PasoArchivos::Truncar(f, tamano); });
    }

    static int Leer(sqlite3_file* f, void* datos, int largo, sqlite3_int64 desde)
    {
        Contar(Trabajo::Leido, largo);
        return PasoArchivos::Leer(f, datos, largo, desde);
    }

    static int Escribir(sqlite3_file* f, const void* datos, int largo, sqlite3_int64 desde)
    {
        ArchivoContado* a = Contado(f);
        Contar(a->temporal ? Trabajo::EscritoTemporal : Trabajo::Escrito, largo);
        const int codigo = PasoArchivos::Escribir(f, datos, largo, desde);
        if (codigo != SQLITE_OK || !a->deATramos) return codigo;
        a->sinLlevar += largo;
        if (a->sinLlevar < kTramoDiscoCopia) return codigo;
        a->sinLlevar = 0;
        return Esperar([f] { return PasoArchivos::Sincronizar(f, SQLITE_SYNC_NORMAL); });
    }

    static int Sincronizar(sqlite3_file* f, int banderas)
    {
        // Lo que el motor lleva al disco ya no cuenta para el tramo siguiente.
        Contado(f)->sinLlevar = 0;
        return Esperar([f, banderas] { return PasoArchivos::Sincronizar(f, banderas); });
    }

    // Borrar un diario lleva su carpeta al disco.
    static int Borrar(sqlite3_vfs* sistema, const char* ruta, int sincronizar)
    {
        sqlite3_vfs* envuelta = Envuelta(sistema);
        return Esperar([=] { return envuelta->xDelete(envuelta, ruta, sincronizar); });
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        ArchivoContado* a = Contado(f);
        a->deATramos = (banderas & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
        a->temporal = (banderas & kArchivosTemporalesMotor) != 0;
        a->sinLlevar = 0;
        return AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoContado)), banderas, salida);
    }
};

// Los sistemas armados, el último en uso o listo para volver a usarse si la de omisión es
// la misma.
std::deque<sqlite3_vfs> sistemas;
sqlite3_vfs* anterior = nullptr;

}  // namespace

void Poner(Contador contar, qint64 tramo)
{
    contador = contar;
    tramoAchique = tramo;
    anterior = sqlite3_vfs_find(nullptr);
    if (sistemas.empty() || CapaContada::Envuelta(&sistemas.back()) != anterior) {
        if (!sistemas.empty()) sqlite3_vfs_unregister(&sistemas.back());
        sistemas.push_back(CapaContada::Sistema(anterior, "quma-avance", sizeof(ArchivoContado)));
        sistemas.back().xDelete = CapaContada::Borrar;
    }
    sqlite3_vfs_register(&sistemas.back(), 1);
    VigilarLecturas(true);
}

void Latir() { Contar(Trabajo::Espera, 0); }

bool EsperarDisco(const std::function<bool()>& llamada)
{
    return Esperar([&llamada] { return llamada() ? SQLITE_OK : SQLITE_IOERR; }) == SQLITE_OK;
}

void Quitar()
{
    VigilarLecturas(false);
    sqlite3_vfs_unregister(&sistemas.back());
    sqlite3_vfs_register(anterior, 1);
    contador = nullptr;
}

}  // namespace CapaAvance
