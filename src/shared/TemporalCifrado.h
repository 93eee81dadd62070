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
//   lugar del archivo), con una clave al azar del proceso que sólo está en su memoria y un
//   número al azar por archivo, nuevo cada vez que el archivo se vacía. Lo que se lee se
//   descifra.
// - El archivo no tiene huecos: escribir más allá del fin, o agrandarlo cortándolo, llena lo
//   que falta con ceros cifrados, que se leen como ceros. Una lectura que pasa el fin da lo
//   mismo que la capa envuelta (SQLITE_IOERR_SHORT_READ con el resto en ceros). Apartar lugar
//   de antemano (SQLITE_FCNTL_CHUNK_SIZE) no se pasa, y el archivo no se mapea en memoria: el
//   motor lee lo que se descifró.
// - Sin clave o sin cifrado de OpenSSL el temporal no se abre: nada se escribe sin cifrar.
namespace TemporalCifrado {

// Esta parte sobre la capa envuelta; el sistema que devuelve envuelve a la otra mientras viva.
sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre);

}  // namespace TemporalCifrado
