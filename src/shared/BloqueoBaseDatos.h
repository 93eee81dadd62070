#pragma once

#include <QString>

// Una sola copia del programa por base de datos en esta computadora: la copia que abre
// la base toma un archivo de bloqueo a su lado (bdQuma.mdb.lck) y lo tiene hasta
// terminar. El bloqueo nunca toca el archivo de la base: sólo SQLite lo abre.

// Toma el bloqueo de la base de la carpeta del programa (el que ya tenía queda). false si
// otra copia viva del programa lo tiene; el de una copia que terminó mal se recupera.
bool TomarBloqueoBaseDatos();
// Suelta el bloqueo propio, si lo hay.
void SoltarBloqueoBaseDatos();
// La ruta del archivo de bloqueo de la base de la carpeta del programa.
QString RutaBloqueoBaseDatos();
