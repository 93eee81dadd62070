#include "shared/disco/CapaAvance.h"

#include "support/EntornoPrueba.h"
#include "support/EscriturasSistema.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <dlfcn.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

// Mientras la capa de avance está puesta, el hilo que la puso (el de la barra) lee sin quedarse
// quieto en el disco: una página que el sistema no tiene se lee en un solo hilo de ayuda, y un
// sistema de archivos que no sabe decir si la tiene se lee como siempre sin preguntarle otra
// vez. Los demás hilos leen como siempre. Puesta dos veces, la segunda es un defecto.

namespace {

constexpr int kPaginasAvance = 16;
constexpr int kPaginaAvance = 1024;

// El archivo que leen los casos, y lo que el sistema responde cuando se le pregunta por una
// página de él sin esperar (preadv2 con RWF_NOWAIT): 0, que la tiene, o el error.
std::string archivoAvance;
std::atomic<int> errorMemoriaAvance = 0;
std::atomic<int> preguntasAvance = 0;

bool EsArchivoAvance(int descriptor)
{
    return !archivoAvance.empty() && EscriturasSistema::Archivo(descriptor) == archivoAvance;
}

// La llamada al sistema de la capa de siempre que la capa de avance encuentra al ponerse:
// anota en qué hilos lee el archivo de los casos.
using Pread64Avance = ssize_t (*)(int, void*, size_t, off64_t);
Pread64Avance pread64Avance = nullptr;
std::mutex candadoAvance;
std::multiset<pid_t> hilosDeAntesAvance;

ssize_t LeerDeAntesAvance(int descriptor, void* datos, size_t largo, off64_t desde)
{
    if (EsArchivoAvance(descriptor)) {
        const std::lock_guard guarda(candadoAvance);
        hilosDeAntesAvance.insert(gettid());
    }
    return pread64Avance(descriptor, datos, largo, desde);
}

std::atomic<qint64> leidosAvance = 0;

void ContarAvance(CapaAvance::Trabajo trabajo, qint64 bytes)
{
    if (trabajo == CapaAvance::Trabajo::Leido) leidosAvance += bytes;
}

// Lee las páginas del archivo, salteadas, por la capa de omisión y sin candado (sin lectura
// anticipada): cada una es una llamada al sistema.
void LeerPaginasAvance()
{
    sqlite3_vfs* capa = sqlite3_vfs_find(nullptr);
    std::vector<sqlite3_int64> memoria(size_t(capa->szOsFile) / sizeof(sqlite3_int64) + 1);
    auto* archivo = reinterpret_cast<sqlite3_file*>(memoria.data());
    const QByteArray nombre = QByteArray::fromStdString(archivoAvance) + QByteArray(2, '\0');
    int salida = 0;
    ASSERT_EQ(capa->xOpen(capa, nombre.constData(), archivo, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, &salida),
              SQLITE_OK);
    char pagina[kPaginaAvance];
    for (int i = 0; i < kPaginasAvance; ++i)
        EXPECT_EQ(archivo->pMethods->xRead(archivo, pagina, kPaginaAvance,
                                           sqlite3_int64(i * 7 % kPaginasAvance) * kPaginaAvance),
                  SQLITE_OK);
    archivo->pMethods->xClose(archivo);
}

// Dónde corre la llamada de antes para las páginas: en el hilo que lee o, para todas, en uno
// solo que no es ése.
enum class HilosAvance { ElQueLee, UnoDeAyuda };

struct CasoLecturaAvance {
    const char* caso;
    int puestas;       // cuántas veces se pone la capa, una mientras vive la otra
    bool enOtroHilo;   // lee un hilo que no es el que la puso
    int errorMemoria;  // lo que responde el sistema si se le pregunta por una página
    int preguntas;     // cuántas veces se le pregunta por las kPaginasAvance
    HilosAvance deAntes;
};

void PrintTo(const CasoLecturaAvance& caso, std::ostream* salida) { *salida << caso.caso; }

class CapaAvanceLecturas : public PruebaQuma, public ::testing::WithParamInterface<CasoLecturaAvance> {
protected:
    CapaAvanceLecturas()
    {
        QFile archivo(Ruta(QStringLiteral("paginas.bin")));
        EXPECT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(QByteArray(kPaginasAvance * kPaginaAvance, 'p'));
        archivo.close();
        archivoAvance = QFileInfo(archivo).canonicalFilePath().toStdString();
        sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
        pread64Avance = reinterpret_cast<Pread64Avance>(deSiempre->xGetSystemCall(deSiempre, "pread64"));
        deSiempre->xSetSystemCall(deSiempre, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&LeerDeAntesAvance));
        hilosDeAntesAvance.clear();
        preguntasAvance = 0;
        leidosAvance = 0;
    }
    ~CapaAvanceLecturas() override
    {
        sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
        deSiempre->xSetSystemCall(deSiempre, "pread64", nullptr);
        archivoAvance.clear();
    }
};

TEST_P(CapaAvanceLecturas, LaBarraLeeSinQuedarseQuietaYLosDemasHilosComoSiempre)
{
    const CasoLecturaAvance& caso = GetParam();
    pid_t lector = 0;
    const auto leer = [&lector] {
        lector = gettid();
        LeerPaginasAvance();
    };
    {
        const CapaAvance::Puesta capa(ContarAvance, 0);
        for (int otra = 1; otra < caso.puestas; ++otra)
            EXPECT_THROW(CapaAvance::Puesta(ContarAvance, 0), std::logic_error);
        errorMemoriaAvance = caso.errorMemoria;
        if (caso.enOtroHilo) std::thread(leer).join();
        else leer();
        errorMemoriaAvance = 0;
    }

    EXPECT_EQ(leidosAvance.load(), kPaginasAvance * kPaginaAvance);
    EXPECT_EQ(preguntasAvance.load(), caso.preguntas);
    EXPECT_EQ(int(hilosDeAntesAvance.size()), kPaginasAvance);
    const std::set<pid_t> hilos(hilosDeAntesAvance.begin(), hilosDeAntesAvance.end());
    if (caso.deAntes == HilosAvance::ElQueLee) {
        EXPECT_EQ(hilos, std::set<pid_t>{lector});
    } else {
        EXPECT_EQ(hilos.size(), 1U);
        EXPECT_FALSE(hilos.contains(lector));
    }
    // Quitada, la capa de siempre vuelve a leer por la llamada que tenía.
    sqlite3_vfs* deSiempre = sqlite3_vfs_find("unix");
    EXPECT_EQ(deSiempre->xGetSystemCall(deSiempre, "pread64"),
              reinterpret_cast<sqlite3_syscall_ptr>(&LeerDeAntesAvance));
}

const CasoLecturaAvance kCasosLecturaAvance[] = {
    {.caso = "paginas que el sistema no tiene: todas en el mismo hilo de ayuda",
     .puestas = 1,
     .enOtroHilo = false,
     .errorMemoria = EAGAIN,
     .preguntas = kPaginasAvance,
     .deAntes = HilosAvance::UnoDeAyuda},
    {.caso = "un sistema de archivos que no sabe decirlo: se le pregunta una vez",
     .puestas = 1,
     .enOtroHilo = false,
     .errorMemoria = EOPNOTSUPP,
     .preguntas = 1,
     .deAntes = HilosAvance::ElQueLee},
    {.caso = "otro hilo lee como siempre, sin preguntar",
     .puestas = 1,
     .enOtroHilo = true,
     .errorMemoria = EAGAIN,
     .preguntas = 0,
     .deAntes = HilosAvance::ElQueLee},
    {.caso = "puesta dos veces: la segunda es un defecto y la primera sigue",
     .puestas = 2,
     .enOtroHilo = false,
     .errorMemoria = EAGAIN,
     .preguntas = kPaginasAvance,
     .deAntes = HilosAvance::UnoDeAyuda},
};
INSTANTIATE_TEST_SUITE_P(CapaAvance, CapaAvanceLecturas, ::testing::ValuesIn(kCasosLecturaAvance));

}  // namespace

// La pregunta al sistema por una página del archivo de los casos responde lo que dice el caso.
extern "C" ssize_t preadv2(int descriptor, const iovec* vector, int partes, off_t desde, int banderas)
{
    if ((banderas & RWF_NOWAIT) && EsArchivoAvance(descriptor)) {
        ++preguntasAvance;
        if (const int error = errorMemoriaAvance) return errno = error, -1;
    }
    using Preadv2Avance = ssize_t (*)(int, const iovec*, int, off_t, int);
    static const auto siguiente = reinterpret_cast<Preadv2Avance>(dlsym(RTLD_NEXT, "preadv2"));
    return siguiente(descriptor, vector, partes, desde, banderas);
}
