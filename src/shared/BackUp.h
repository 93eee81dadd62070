#pragma once

// Las copias de una base de datos por el motor y la copia de respaldo; la copia de un
// archivo por sus bytes está en CopiaArchivo.h.
#include "shared/CopiaArchivo.h"

#include <QString>
#include <QStringList>

class BaseDatos;

// Copia una base de datos que puede estar en uso a través del motor (nunca los bytes del
// archivo solo, que pueden no tener lo último confirmado): el contenido completo y
// compactado va a un archivo de trabajo junto al destino, que se comprueba (abre con la
// clave, está sano, tiene esas tablas) y recién entonces toma el nombre del destino.
// Pregunta y avisa como CopiarArchivo.
bool CopiarBaseDatos(const QString& origen, const QString& destino, const QStringList& tablasEsperadas,
                     Reemplazo reemplazo = Reemplazo::Preguntar);

// Lo mismo sin preguntar ni avisar (un destino que existe se reemplaza): el motivo de la
// falla, vacío si la copia quedó en su lugar. Para quien no puede mostrar nada mientras
// tiene la base tomada.
QString CopiarBaseDatosSinAvisar(const QString& origen, const QString& destino, const QStringList& tablasEsperadas);

// La copia de la base que bd tiene tomada para escribir, sin nada escrito todavía: si la
// copia de respaldo recién puesta al día y comprobada es esa misma base (nadie confirmó nada
// desde entonces), sus bytes, comparados después de escritos; si no, la copia por el motor
// de CopiarBaseDatosSinAvisar. Sin preguntar ni avisar: el motivo de la falla, vacío si la
// copia quedó en su lugar.
QString CopiarBaseTomada(BaseDatos& bd, const QString& respaldo, const QString& destino,
                         const QStringList& tablasEsperadas);

// Escribe en el archivo nuevo de la ruta (no debe existir) todo el contenido de la base
// abierta (en el modo CopiaAdjunta), compactado, con la clave y los ajustes de cifrado de siempre. Lanza
// ErrorBaseDatos si no puede; lo escrito a medias queda para que el llamador lo borre.
void ExportarBaseDatos(BaseDatos& origen, const QString& rutaNueva);

// Compacta un archivo de base de datos en su lugar (atómico). Lo que haya en la ruta de
// trabajo se borra antes. Un fallo muestra la descripción del motor como advertencia y
// deja el archivo como estaba. Devuelve true si compactó.
bool CompactarBaseDatos(const QString& rutaBaseDatos, const QString& rutaTrabajo);

// Pone al día la copia de respaldo (bdRespaldo.mdb) con la base principal, que antes tiene
// que pasar la revisión: una base dañada no reemplaza a una copia sana. La copia anterior
// sólo se reemplaza cuando la nueva está completa. Avisa de lo que falle; true si quedó
// al día.
bool ActualizarRespaldo();
