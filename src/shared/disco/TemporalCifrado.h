#pragma once

#include <sqlcipher/sqlite3.h>

// La parte de la capa de archivos del motor (CapaArchivosMotor) que cifra sus temporales. Con
// temp_store=FILE (la apertura de una gestión, la compactación) el motor escribe en archivos
// del sistema las tablas TEMP, los ordenamientos, la copia de una compactación y los diarios
// de lo temporal; las tablas TEMP y los ordenamientos van sin el cifrado de la base. La base
// está cifrada para que un disco robado o un equipo compartido no den los datos de la
// institución: sus temporales tampoco.
//
// Contrato:
// - Pasan por esta parte los temporales del motor que se borran al cerrarlos (todos los que el
//   motor abre); los demás van directo a la capa que envuelve.
// - Lo que se escribe va cifrado con AES-256 en modo contador (se lee y escribe en cualquier
//   lugar del archivo), con una clave al azar del proceso que sólo está en su memoria. El
//   contador de cada bloque de 16 bytes es un número de flujo, que el proceso nunca da dos
//   veces, y el número del bloque en el archivo. Lo que se lee se descifra.
// - Ninguna posición se cifra dos veces con el mismo flujo: dos versiones de un mismo lugar no
//   dejan ver lo escrito. El archivo toma un flujo al abrirse y otro cada vez que se vacía;
//   una escritura que toca lo ya cifrado con ellos da uno nuevo a los tramos de 1 KB que toca,
//   enteros: lo que éstos tenían fuera de la escritura se lee y se vuelve a cifrar con él. Lo
//   que sólo agrega al final no lee nada. El flujo de cada tramo reescrito queda en memoria
//   mientras el archivo esté abierto: 8 bytes por KB hasta el último tramo reescrito.
// - Lo escrito no tiene huecos: escribir más allá de su fin, o agrandarlo cortándolo, llena
//   lo que falta con ceros cifrados, que se leen como ceros. Más allá de lo escrito (la capa
//   envuelta agranda el archivo sin escribirlo cuando el motor aparta lugar para un
//   ordenamiento) una lectura da lo mismo que pasado el fin: SQLITE_IOERR_SHORT_READ con
//   ceros.
// - El archivo no se mapea en memoria (el motor lee así sus ordenamientos cuando puede): el
//   motor lee lo que se descifró.
// - Sin clave o sin cifrado de OpenSSL el temporal no se abre: nada se escribe sin cifrar.
namespace TemporalCifrado {

// Esta parte sobre la capa envuelta; el sistema que devuelve envuelve a la otra mientras viva.
sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre);

}  // namespace TemporalCifrado
