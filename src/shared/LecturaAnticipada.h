#pragma once

// Una capa de archivos del motor (un VFS de SQLite) que lee por adelantado las bases que se
// recorren en orden y junta lo que se escribe en orden. SQLCipher 3.4 no usa mmap con el
// cifrado puesto, así que el motor pide al sistema una lectura o una escritura por página de
// 1 KB: en una lectura entera de una base grande, o en una compactación, el paso por el núcleo
// costaba más que cifrar. La capa envuelve a la de siempre y lee o escribe varias páginas por
// llamada cuando van seguidas.
//
// Contrato:
// - Pasan por la capa los archivos principales de base (los adjuntos también), sus diarios y
//   los temporales del motor (la copia que arma una compactación, los ordenamientos); los
//   diarios WAL y demás pasan directo a la capa de siempre, sin costo.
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
// - Lo leído de una base vale sólo mientras este manejador tiene al menos el candado
//   compartido (con él nadie más puede cambiarla): se tira al soltar el candado. Sin candado,
//   cada lectura va directo al archivo. Un temporal es sólo de quien lo abrió: lo leído vale
//   siempre.
// - Lo que este manejador escribe o corta se aplica también a lo leído y al tamaño que
//   recuerda, que siguen siendo los del archivo: una compactación o una confirmación, que
//   leen en orden entre escrituras, no vuelven a leer lo que ya tenían. Una escritura o un
//   corte que fallan, y un control de archivo que pueda cambiarlo, lo tiran.
// - Lo escrito en orden (cada escritura sigue a la anterior o cae dentro de ella) en un
//   temporal o en el diario de una base se junta hasta 64 KB y va al archivo de una vez: al
//   juntar más de eso, al escribir en otro lado, y antes de leer lo que lo toca o lo que pasa
//   el fin, de cortar, de llevar al disco, de preguntar el tamaño, de un control y de
//   cerrar. Lo de un temporal que se borra al cerrarlo no se escribe. Lo de un diario va al
//   archivo antes de que su base cambie, salvo que el motor ya lo lleve al disco (synchronous
//   en NORMAL o FULL, que lo lleva antes de escribir cada página que guarda): un programa que
//   muere deja siempre en el diario lo que la base cambió. Con el diario llevado al disco, lo
//   escrito en orden en la base también se junta, hasta que se la lleva al disco, se suelta
//   su candado o se lee lo que lo toca. Un error al pasar lo juntado lo devuelve la llamada
//   que lo pasó.
// - Una lectura que pasa el fin del archivo va a la capa de siempre: devuelve lo mismo
//   (SQLITE_IOERR_SHORT_READ con el resto en ceros).
// - Con la base en modo WAL (otro proceso puede pasar páginas a la base mientras se lee)
//   el archivo no lee por adelantado.
// - Memoria compartida, mapas y lo demás pasan a la capa de siempre; la versión de los
//   métodos es la de la capa envuelta.
namespace LecturaAnticipada {

// El nombre de la capa entre las de SQLite.
constexpr const char* kNombre = "quma-anticipada";

// Registra la capa como la de omisión para las bases que se abran desde ahora (envuelve a
// la que era la de omisión la primera vez). El programa lo llama al empezar, antes de abrir
// el primer archivo y de crear otro hilo. Se puede llamar más de una vez.
bool Instalar();

// Vuelve a dejar como la de omisión a la capa envuelta, para las bases que se abran desde
// ahora (las abiertas siguen con la suya): para medir una contra otra.
void UsarLaDeSiempre();

}  // namespace LecturaAnticipada
