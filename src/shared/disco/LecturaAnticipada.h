#pragma once

#include <sqlcipher/sqlite3.h>

// La parte de la capa de archivos del motor (CapaArchivosMotor) que lee por adelantado las
// bases que se recorren en orden. SQLCipher 3.4 no usa mmap con el cifrado puesto, así que el
// motor pide al sistema una lectura por página de 1 KB: en una lectura entera de una base
// grande, o en una compactación, el paso por el núcleo costaba más que descifrar.
//
// Contrato:
// - Pasan por esta parte los archivos principales de base (los adjuntos también), sus
//   diarios y los temporales del motor; los demás van directo a la capa que envuelve.
// - Se lee por adelantado sólo cuando las lecturas van en orden, hacia adelante o hacia atrás
//   (quick_check recorre las hojas de la última a la primera). Con la base tomada sólo para
//   leer (una revisión, un recorrido), desde la segunda lectura que sigue a la anterior o a
//   lo leído, a lo sumo 4 KB más allá (las hojas de una tabla entre las de sus índices). Con
//   la base tomada para escribir (una compactación, una transacción grande) y en un temporal,
//   desde la cuarta que empieza justo donde terminó la anterior (o termina donde empezó), sin
//   hueco: así lo leído de más no pasa de una décima parte de lo que el motor pide. La
//   ventana crece de 8 KB a 256 KB mientras la racha siga; una lectura salteada (una búsqueda
//   en un árbol) lee sólo lo suyo y la racha siguiente vuelve a empezar. Cada archivo abierto
//   guarda a lo sumo una ventana.
// - Una lectura de 64 KB o más (la copia de respaldo lee de a 1 MiB) va directo, sin pasar
//   por la ventana: no le ganaría nada.
// - Lo leído de una base vale sólo mientras este manejador tiene al menos el candado
//   compartido (con él nadie más puede cambiarla): se tira al soltar el candado. Sin candado,
//   cada lectura va directo al archivo. Un temporal es sólo de quien lo abrió: lo leído vale
//   siempre.
// - Lo que este manejador escribe o corta se aplica también a lo leído y al tamaño que
//   recuerda, que siguen siendo los del archivo: una compactación o una confirmación, que
//   leen en orden entre escrituras, no vuelven a leer lo que ya tenían. Una escritura o un
//   corte que fallan, y un control de archivo que pueda cambiarlo, lo tiran.
// - Una lectura que pasa el fin del archivo va a la capa envuelta: devuelve lo mismo
//   (SQLITE_IOERR_SHORT_READ con el resto en ceros).
// - Con la base en modo WAL (otro proceso puede pasar páginas a la base mientras se lee)
//   el archivo no lee por adelantado.
namespace LecturaAnticipada {

// Esta parte sobre la capa envuelta; el sistema que devuelve envuelve a la otra mientras viva.
sqlite3_vfs Sistema(sqlite3_vfs* envuelta, const char* nombre);

}  // namespace LecturaAnticipada
