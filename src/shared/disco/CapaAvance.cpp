#include "shared/disco/CapaAvance.h"

#include "shared/disco/CopiaEnTramos.h"
#include "shared/disco/HiloAyuda.h"
#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <optional>
#include <stdexcept>

#ifdef __linux__
#include <sys/uio.h>
#endif

namespace CapaAvance {

namespace {

struct ArchivoContado {
    ArchivoPaso paso;
    bool deATramos;        // un archivo de base o su diario (no uno temporal)
    bool temporal;         // uno temporal del motor
    bool preguntaMemoria;  // su sistema de archivos dice si tiene una página sin esperarla
    qint64 sinLlevar;      // lo escrito desde que se llevó al disco
};

ArchivoContado* Contado(sqlite3_file* f) { return reinterpret_cast<ArchivoContado*>(f); }

// Lo leen también los hilos que cuentan junto al de la barra.
std::atomic<Contador> contador = nullptr;
qint64 tramoAchique = 0;
std::atomic<bool> puesta = false;

// El hilo de la barra, el que puso la capa, y el archivo de la capa que está leyendo.
thread_local bool enHiloBarra = false;
thread_local ArchivoContado* leyendo = nullptr;

// Cada cuánto avisa al contador el hilo de la barra mientras espera al disco.
constexpr std::chrono::milliseconds kLatidoEspera{20};
std::optional<HiloAyuda> ayuda;

void Contar(Trabajo trabajo, qint64 bytes)
{
    if (const Contador contar = contador.load(std::memory_order_relaxed)) contar(trabajo, bytes);
}

// Una espera al disco del hilo de la barra corre en el de ayuda, y la barra late mientras
// tanto; los demás hilos esperan en el suyo.
template <class Llamada>
int Esperar(Llamada llamada)
{
    if (!enHiloBarra) return llamada();
    return ayuda->Correr(llamada);
}

#ifdef RWF_NOWAIT
// La capa de siempre del motor lee cada página con una llamada al sistema que se le puede
// cambiar (xSetSystemCall). Una página que el sistema no tiene en memoria hace esperar al
// disco dentro de esa llamada: con otro programa escribiendo en el mismo disco, más de un
// segundo por una página de 1 KB. Mientras la capa está puesta, lo que el hilo de la barra lee
// de un archivo de la capa pide primero sólo lo que el sistema ya tiene (RWF_NOWAIT); si
// tendría que esperar, lee en el hilo de ayuda como las demás esperas. Todo lo demás va por la
// llamada de antes.
constexpr char kPread[] = "pread";
constexpr char kPread64[] = "pread64";

template <class Desde, const char* kNombre>
struct LecturaVigilada {
    using Llamada = ssize_t (*)(int, void*, size_t, Desde);
    // La de antes queda aquí después de quitar la capa: un hilo que entró antes sale por ella.
    static inline std::atomic<Llamada> deAntes = nullptr;

    static ssize_t Leer(int descriptor, void* datos, size_t largo, Desde desde)
    {
        const Llamada anterior = deAntes.load(std::memory_order_relaxed);
        ArchivoContado* archivo = leyendo;
        if (!archivo || !archivo->preguntaMemoria) return anterior(descriptor, datos, largo, desde);
        iovec vector{datos, largo};
        const ssize_t leidos = ::preadv2(descriptor, &vector, 1, desde, RWF_NOWAIT);
        if (leidos >= 0) return leidos;
        // Un sistema de archivos que no sabe leer sin esperar no lo sabrá en la próxima página.
        if (errno == EOPNOTSUPP || errno == ENOSYS) archivo->preguntaMemoria = false;
        if (errno != EAGAIN) return anterior(descriptor, datos, largo, desde);
        ssize_t resultado = -1;
        int error = 0;
        Esperar([&] {
            resultado = anterior(descriptor, datos, largo, desde);
            error = errno;
            return SQLITE_OK;
        });
        errno = error;
        return resultado;
    }

    static void Poner(sqlite3_vfs* sistema)
    {
        const auto llamada = reinterpret_cast<Llamada>(sistema->xGetSystemCall(sistema, kNombre));
        if (!llamada) return;
        deAntes = llamada;
        sistema->xSetSystemCall(sistema, kNombre, reinterpret_cast<sqlite3_syscall_ptr>(&Leer));
    }
    static void Quitar(sqlite3_vfs* sistema)
    {
        if (sistema->xGetSystemCall(sistema, kNombre) == reinterpret_cast<sqlite3_syscall_ptr>(&Leer))
            sistema->xSetSystemCall(sistema, kNombre, reinterpret_cast<sqlite3_syscall_ptr>(deAntes.load()));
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
        if (!enHiloBarra) return PasoArchivos::Leer(f, datos, largo, desde);
        // La llamada al sistema que lee (LecturaVigilada) sabe así de qué archivo es.
        leyendo = Contado(f);
        const int codigo = PasoArchivos::Leer(f, datos, largo, desde);
        leyendo = nullptr;
        return codigo;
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
        a->preguntaMemoria = true;
        a->sinLlevar = 0;
        return AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoContado)), banderas, salida);
    }
};

// Los sistemas armados, el último en uso o listo para volver a usarse si la de omisión es
// la misma.
std::deque<sqlite3_vfs> sistemas;
sqlite3_vfs* anterior = nullptr;

}  // namespace

Puesta::Puesta(Contador contar, qint64 tramo)
{
    // Puesta sobre sí misma, la lectura vigilada se llamaría a sí misma como la de antes.
    if (puesta.exchange(true)) throw std::logic_error("la capa de avance se puso dos veces");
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
    ayuda.emplace(kLatidoEspera, Latir);
    enHiloBarra = true;
}

Puesta::~Puesta()
{
    enHiloBarra = false;
    ayuda.reset();
    VigilarLecturas(false);
    sqlite3_vfs_unregister(&sistemas.back());
    sqlite3_vfs_register(anterior, 1);
    contador = nullptr;
    puesta = false;
}

void Latir() { Contar(Trabajo::Espera, 0); }

bool EsperarDisco(const std::function<bool()>& llamada)
{
    return Esperar([&llamada] { return llamada() ? SQLITE_OK : SQLITE_IOERR; }) == SQLITE_OK;
}

}  // namespace CapaAvance
