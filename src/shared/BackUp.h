#pragma once

#include <QString>
#include <QStringList>

class BaseDatos;

enum class Reemplazo { Preguntar, SinPreguntar };

// Copia un archivo común (nunca una tubería ni un dispositivo: se rechazan antes de
// leer), a lo sumo el tamaño que tenía al empezar. Escribe primero una copia temporal completa junto al destino y sólo
// entonces la pone en su lugar, así un fallo deja el destino como estaba. Pregunta antes
// de reemplazar un archivo existente (salvo SinPreguntar), crea las carpetas que falten
// y avisa de los errores. Devuelve true sólo si la copia quedó hecha.
bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo = Reemplazo::Preguntar);

// La copia privada de un archivo que llega de fuera: sólo un archivo común, a lo sumo el
// tamaño que tenía al empezar, y una base de datos en modo WAL queda con el diario de
// siempre. No pregunta ni avisa; false si no se pudo copiar (el destino no queda).
bool CopiarArchivoAjeno(const QString& origen, const QString& destino);

// Copia una base de datos que puede estar en uso a través del motor (nunca los bytes del
// archivo solo, que pueden no tener lo último confirmado): el contenido completo y
// compactado va a un archivo de trabajo junto al destino, que se comprueba (abre con la
// clave, está sano, tiene esas tablas) y recién entonces toma el nombre del destino.
// Pregunta y avisa como CopiarArchivo.
bool CopiarBaseDatos(const QString& origen, const QString& destino, const QStringList& tablasEsperadas,
                     Reemplazo reemplazo = Reemplazo::Preguntar);

// Escribe en el archivo nuevo de la ruta (no debe existir) todo el contenido de la base
// abierta (en el modo CopiaAdjunta), compactado, con la clave y los ajustes de cifrado de siempre. Lanza
// ErrorBaseDatos si no puede; lo escrito a medias queda para que el llamador lo borre.
void ExportarBaseDatos(BaseDatos& origen, const QString& rutaNueva);

// Lleva al disco lo escrito en el archivo (antes de que tome su nombre definitivo).
bool LlevarArchivoADisco(const QString& ruta);

// Compacta un archivo de base de datos en su lugar (atómico). Lo que haya en la ruta de
// trabajo se borra antes. Un fallo muestra la descripción del motor como advertencia y
// deja el archivo como estaba. Devuelve true si compactó.
bool CompactarBaseDatos(const QString& rutaBaseDatos, const QString& rutaTrabajo);

// Pone al día la copia de respaldo (bdRespaldo.mdb) con la base principal, que antes tiene
// que pasar la revisión: una base dañada no reemplaza a una copia sana. La copia anterior
// sólo se reemplaza cuando la nueva está completa. Avisa de lo que falle; true si quedó
// al día.
bool ActualizarRespaldo();
