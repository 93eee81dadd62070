#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Archivos hostiles para los lectores de archivos ajenos (actualizaciones, Back Up, y los
// que vengan): a partir de un archivo válido se arman mutantes (otra clave, SQLite sin
// cifrar, cortes, bytes cambiados, tablas y campos que faltan, nulos, tipos cambiados,
// textos largos, números fuera de rango, filas repetidas, vistas, disparadores, tablas de
// más, modo WAL, tuberías y carpetas) y cada lector los prueba con la misma tabla.

// Lo que un lector debe hacer con un mutante.
enum class EsperaHostil {
    Rechazo,        // rechazarlo sin cambiar nada
    RechazoOIgual,  // rechazarlo, o aplicarlo exactamente como el válido (no cambió nada que se lea)
    Cualquiera,     // rechazarlo, o aplicarlo con un contenido válido (se informa si difiere)
};

struct CasoHostil {
    QString nombre;
    QString ruta;
    EsperaHostil espera;
};

struct OpcionesHostiles {
    // Las tablas que el lector lee (en ellas se quitan campos y se cambian valores);
    // vacío: todas las del esquema, hasta "muestra" tablas y campos elegidos al azar.
    QStringList tablasLeidas;
    int muestra = 0;  // 0: todas
    // Si el lector revisa los valores que lee (si no, un valor cambiado puede aplicarse).
    bool revisaValores = true;
    // Campos que sólo filtran filas ("Tabla.Campo"): un valor cambiado deja fuera la fila.
    QStringList camposFiltro;
    // Si el lector corta los textos más largos que su columna (en vez de rechazarlos).
    bool cortaTextos = false;
    // Además de la muestra al azar, una pasada fija que estropea cada campo de las tablas
    // leídas una vez (un mutante por campo, rotando sus clases); dice cuántos cubrió.
    bool cubrirCampos = false;
    int cortes = 6;
    int inversiones = 12;
    unsigned semilla = 19;
};

// Con la variable de entorno QUMA_HOSTILES=grande las corridas son varias veces más grandes
// (para las mediciones, no para cada ./test.sh).
bool CorridaHostilGrande();

// Escribe los mutantes del archivo válido (con la clave de siempre) en la carpeta.
std::vector<CasoHostil> GenerarArchivosHostiles(const QString& valido, const QString& carpeta, const Esquema& esquema,
                                                const OpcionesHostiles& opciones);

// Una huella del contenido de cada tabla (nombre y resumen de sus filas), para ver que
// una base no cambió en nada.
QStringList HuellaTablas(BaseDatos& bd);
QStringList HuellaTablas(const QString& ruta);

// Juzga los casos de una corrida contra la huella de la base antes de leer el archivo y
// la que deja el archivo válido, y al final dice cuántos se rechazaron y cuáles se
// aplicaron con otro contenido (lo que el lector todavía acepta).
class JuezHostil {
public:
    JuezHostil(QString lector, QStringList original, QStringList comoValido);
    void Juzgar(const CasoHostil& caso, bool aplicado, const QStringList& huella);
    void Informar() const;

private:
    QString lector_;
    QStringList original_;
    QStringList comoValido_;
    int casos_ = 0;
    int rechazados_ = 0;
    QStringList distintos_;
};

// Si el caso no termina en ese tiempo, el programa de pruebas sale diciendo cuál colgó:
// una prueba colgada no debe esperar al límite de ctest sin decir nada.
class Vigilante {
public:
    Vigilante(const QString& caso, int segundos);
    ~Vigilante();

private:
    std::mutex mutex_;
    std::condition_variable aviso_;
    bool terminado_ = false;
    std::thread hilo_;
};
