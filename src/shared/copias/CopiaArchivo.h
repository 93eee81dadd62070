#pragma once

#include "shared/disco/CopiaEnTramos.h"

#include <QString>
#include <QtGlobal>

#include <functional>

class ArchivoTemporal;
class QFile;

// La copia de un archivo por sus bytes, sin la conexión compartida: la usan la conexión
// misma (restaurar la base desde su copia de respaldo) y las copias de una base (BackUp.h).

enum class Reemplazo { Preguntar, SinPreguntar };

// Copia un archivo común (nunca una tubería ni un dispositivo: se rechazan antes de
// leer), a lo sumo el tamaño que tenía al empezar. Escribe primero una copia temporal completa junto al destino y sólo
// entonces la pone en su lugar, así un fallo deja el destino como estaba. Pregunta antes
// de reemplazar un archivo existente (salvo SinPreguntar), crea las carpetas que falten
// y avisa de los errores. Devuelve true sólo si la copia quedó hecha.
bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo = Reemplazo::Preguntar);

// La copia privada de un archivo que llega de fuera: sólo un archivo común, a lo sumo el
// tamaño que tenía al empezar, y una base de datos en modo WAL queda con el diario de
// siempre. Nunca la base principal misma (ni un enlace a ella), que sólo se lee por el
// motor, ni un archivo con un WAL o un diario pendiente a su lado, cuyo contenido no está
// entero en él. No pregunta ni avisa; false si no se pudo copiar (el destino no queda).
bool CopiarArchivoAjeno(const QString& origen, const QString& destino);

// Lleva al disco lo escrito en el archivo (antes de que tome su nombre definitivo).
bool LlevarArchivoADisco(const QString& ruta);

// Un archivo que la institución guarda cambia de nombre o se borra así: lo hecho llega al
// disco antes de que el programa diga que terminó. Un corte de luz justo después deja el
// archivo nuevo con su nombre, entero, o el de antes; nunca un nombre que vuelve atrás.
// Libre: nunca pisa un archivo que apareció, ni en el último momento; si el nombre está tomado,
// el nombre no cambia.
enum class DestinoNombre { Reemplazar, Libre };
// Lleva al disco el archivo y le da el nombre del destino; después lleva al disco la carpeta
// del destino, que guarda el nombre. false (con el motivo) si el nombre no cambió. Si el nombre
// cambió pero la carpeta no llegó al disco, lo informa InformarFallaCarpeta: lanza
// GuardadoConFallaDisco, o lo deja a la confirmación de la transacción comprobada abierta.
bool RenombrarEnDisco(const QString& origen, const QString& destino, DestinoNombre destinoNombre, QString& motivo);
// Borra el archivo y lleva su carpeta al disco. false (con el motivo) si no se borró; si se
// borró y la carpeta no llegó al disco, como RenombrarEnDisco.
bool BorrarEnDisco(const QString& ruta, QString& motivo);

// Para las pruebas: recibe, en el orden en que pasan y desde el hilo que sea, cada archivo y
// cada carpeta que estas funciones llevan al disco. Sin testigo (vacío) no se avisa nada.
enum class LlevadoADisco { Archivo, Carpeta };
void FijarTestigoDisco(std::function<void(LlevadoADisco, const QString& ruta)> testigo);

// Lleva al disco lo escrito hasta ahora en un archivo abierto para escribir.
bool LlevarAbiertoADisco(QFile& archivo);
// Lo mismo para un tramo de una copia que quien le da su nombre lleva después al disco
// entera (RenombrarEnDisco): donde el sistema lo permite, espera sólo a que el disco reciba
// los datos, sin asentar los del archivo ni vaciar la cache del disco, que es lo que más
// tarda con el disco ocupado.
bool AdelantarAbiertoADisco(QFile& archivo);

// Los pasos que toda copia comparte, también la de una base por el motor:
// avisa que la copia no se hizo y por qué; devuelve false.
bool FallarCopia(const QString& origen, const QString& destino, const QString& motivo);
// Pregunta antes de reemplazar un destino existente (salvo SinPreguntar) y crea su
// carpeta; false si la copia no debe seguir.
bool PrepararDestinoCopia(const QString& origen, const QString& destino, Reemplazo reemplazo);
// Lleva la copia completa al disco y la pone en lugar del destino de una vez: el motivo si
// no pudo, vacío si quedó en su lugar.
QString PonerCopiaEnLugar(ArchivoTemporal& temporal, const QString& destino);
// Lo mismo, y avisa si no puede.
bool TerminarCopia(const QString& origen, const QString& destino, ArchivoTemporal& temporal);
