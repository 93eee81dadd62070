#include "shared/disco/CapaAvance.h"

#include "shared/disco/CopiaArchivo.h"
#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <chrono>
#include <deque>
#include <future>
#include <system_error>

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
}

void Latir() { Contar(Trabajo::Espera, 0); }

bool EsperarDisco(const std::function<bool()>& llamada)
{
    return Esperar([&llamada] { return llamada() ? SQLITE_OK : SQLITE_IOERR; }) == SQLITE_OK;
}

void Quitar()
{
    sqlite3_vfs_unregister(&sistemas.back());
    sqlite3_vfs_register(anterior, 1);
    contador = nullptr;
}

}  // namespace CapaAvance
