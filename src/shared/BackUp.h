#pragma once

#include <QString>

enum class Reemplazo { Preguntar, SinPreguntar };

// Copia un archivo. Escribe primero una copia temporal completa junto al destino y sólo
// entonces la pone en su lugar, así un fallo deja el destino como estaba. Pregunta antes
// de reemplazar un archivo existente (salvo SinPreguntar), crea las carpetas que falten
// y avisa de los errores. Devuelve true sólo si la copia quedó hecha.
bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo = Reemplazo::Preguntar);

// Compacta un archivo de base de datos en su lugar (atómico). Lo que haya en la ruta de
// trabajo se borra antes. Un fallo muestra la descripción del motor como advertencia y
// deja el archivo como estaba. Devuelve true si compactó.
bool CompactarBaseDatos(const QString& rutaBaseDatos, const QString& rutaTrabajo);

// Pone al día la copia de respaldo (bdRespaldo.mdb) con la base principal, que antes tiene
// que pasar la revisión: una base dañada no reemplaza a una copia sana. La copia anterior
// sólo se reemplaza cuando la nueva está completa. Avisa de lo que falle; true si quedó
// al día.
bool ActualizarRespaldo();
