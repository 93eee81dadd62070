#pragma once

#include <sqlcipher/sqlite3.h>

// La parte de la capa de archivos del motor (CapaArchivosMotor) que junta lo que se escribe
// en orden. SQLCipher 3.4 escribe cada página de 1 KB con su propia llamada al sistema en la
// copia que arma una compactación, en el diario y en la base: en una compactación grande el
// paso por el núcleo costaba más que cifrar.
//
// Contrato:
// - Pasan por esta parte los archivos principales de base, sus diarios y los temporales del
//   motor; los demás van directo a la capa que envuelve.
// - Lo escrito en orden (cada escritura sigue a la anterior o cae dentro de ella) en un
//   temporal o en el diario de una base que se escribe se junta hasta 64 KB y va al archivo
//   de una vez: al juntar más de eso, al escribir en otro lado, y antes de leer lo que lo toca
//   o lo que pasa el fin, de cortar, de llevar al disco, de preguntar el tamaño, de un
//   control y de cerrar. Lo de un temporal que se borra al cerrarlo no se escribe.
// - Lo de un diario va al archivo antes de que su base cambie, y la base junta lo suyo una vez
//   que su diario está en el disco: las reglas de OrdenDiario.
// - Quien escribía la base y suelta su candado deja en el archivo lo suyo y lo de su diario.
// - Un diario recién creado lleva su carpeta al disco en su primera llevada, antes que él:
//   si la carpeta no llega, la llevada del diario falla (SQLITE_IOERR_FSYNC) y la base no
//   cambia. SQLITE_IOERR_DIR_FSYNC queda para el borrado del diario que pasó el punto de
//   confirmación (la capa de siempre lo devuelve sólo con el diario ya borrado).
// - Un error al pasar lo juntado lo devuelve la llamada que lo pasó, y lo juntado se pierde:
//   el archivo queda con ese error, que devuelve toda llamada que lo lee, lo escribe, lo
//   lleva al disco, pregunta su tamaño, toma un candado o lo controla, hasta que el motor lo
//   cierra o lo corta antes de lo perdido. Una base lo deja también cuando el motor suelta
//   todos sus candados: juntaba sólo con su diario en el disco, que guarda lo perdido, y quien
//   la tome después (esta conexión también) la deshace con él.
namespace EscrituraJunta {

// Esta parte sobre la capa envuelta; el sistema que devuelve envuelve a la otra mientras viva.
sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre);

}  // namespace EscrituraJunta
