#include "shared/disco/CapaAvance.h"

#include "shared/disco/CopiaArchivo.h"
#include "shared/disco/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <deque>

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

struct CapaContada : PasoArchivos<CapaContada> {
    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        sqlite3_int64 actual = 0;
        if (Contado(f)->deATramos && tramoAchique > 0 && Tamano(f, &actual) == SQLITE_OK) {
            for (; actual - tramoAchique > tamano; actual -= tramoAchique) {
                const int codigo = PasoArchivos::Truncar(f, actual - tramoAchique);
                if (codigo != SQLITE_OK) return codigo;
                Contar(Trabajo::Achicado, tramoAchique);
            }
        }
        return PasoArchivos::Truncar(f, tamano);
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
        return PasoArchivos::Sincronizar(f, SQLITE_SYNC_NORMAL);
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
    }
    sqlite3_vfs_register(&sistemas.back(), 1);
}

void Quitar()
{
    sqlite3_vfs_unregister(&sistemas.back());
    sqlite3_vfs_register(anterior, 1);
    contador = nullptr;
}

}  // namespace CapaAvance
