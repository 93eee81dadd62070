#pragma once

#include <sqlcipher/sqlite3.h>

// La parte de arriba de la capa de archivos del motor (CapaArchivosMotor): la puerta por la que
// una conexión deja, o no, que su motor escriba en su base. El autorizador y el gancho de
// confirmación ven sólo lo que pasa por una sentencia; otros caminos por el manejador (una
// copia con sqlite3_backup hacia la base, sqlite3_rekey) escriben sin pasar por ellos.
//
// Contrato:
// - Una conexión pone una puerta en el archivo de su base con el control kControlPuerta
//   (sqlite3_file_control sobre "main", con un Puerta*); una puerta nula la quita.
// - Con la puerta puesta, el motor toma la base para escribir (el candado RESERVED, sin el que
//   no escribe ni la base ni su diario) sólo si la puerta lo deja en ese momento; si no, la
//   toma falla con SQLITE_AUTH y nada cambia. Deshacer con el diario que dejó otro programa
//   caído no pasa por ese candado: sigue pudiéndose.
namespace PuertaEscritura {

// El control propio (los de SQLite son menores que 100).
constexpr int kControlPuerta = 0x51554d41;

struct Puerta {
    int (*abierta)(void* datos) = nullptr;  // distinto de 0 si la conexión puede escribir ahora
    void* datos = nullptr;
};

// Esta parte sobre la capa envuelta; el sistema que devuelve envuelve a la otra mientras viva.
sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre);

}  // namespace PuertaEscritura
