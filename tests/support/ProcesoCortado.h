#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// Pruebas de corte de golpe (kill -9): el mismo programa de pruebas corre como proceso
// hijo sólo la prueba que hace el trabajo, y el padre lo mata en un momento cualquiera.
// La prueba del hijo existe sólo en el hijo (ver PRUEBA_HIJO).

// Corre el hijo con el filtro de gtest y esas variables de entorno (además de las del
// padre y la plataforma offscreen). Con corte >= 0 lo mata a los tantos milisegundos si
// aún no terminó; con corte < 0 espera que termine bien. Devuelve lo que tardó en ms.
qint64 CorrerProcesoHijo(const QString& filtro, const QMap<QString, QString>& variables, int corte);

// Arranca el hijo igual, sin esperarlo, para que corra junto a otro proceso; el llamador
// decide cuándo termina.
std::unique_ptr<QProcess> IniciarProcesoHijo(const QString& filtro, const QMap<QString, QString>& variables);

// Registra en GoogleTest el trabajo de un hijo como la prueba grupo.nombre, sólo si el
// programa corre como hijo (con esa variable); si no, no hace nada. Devuelve si registró.
bool RegistrarPruebaHijo(const char* grupo, const char* nombre, const char* variable, const char* archivo, int linea,
                         void (*trabajo)());

// El trabajo de un proceso hijo, escrito como una prueba: PRUEBA_HIJO(CorteHijo, Trabajar,
// kVariable) { ... }. Fuera del hijo no queda registrada: la corrida ordinaria no la cuenta
// ni la salta, y el padre la pide con el filtro "CorteHijo.*".
#define PRUEBA_HIJO(grupo, nombre, variable)                                                         \
    static void grupo##_##nombre##_Hijo();                                                           \
    [[maybe_unused]] static const bool grupo##_##nombre##_HijoRegistrado =                           \
        RegistrarPruebaHijo(#grupo, #nombre, variable, __FILE__, __LINE__, grupo##_##nombre##_Hijo); \
    static void grupo##_##nombre##_Hijo()

// Los restos que un corte puede dejar en la carpeta y sus subcarpetas: archivos de
// trabajo del programa y archivos WAL de SQLite.
QStringList RestosCorte(const QString& carpeta);

// Los momentos de corte, repetibles, entre 0 y la duración de una corrida completa:
// pocos en la corrida ordinaria, muchos en la larga (CorridaHostilGrande).
QList<int> MomentosCorte(qint64 duracion, unsigned semilla);
