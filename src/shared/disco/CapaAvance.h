#pragma once

#include <QtGlobal>

#include <functional>

// Una capa de archivos del motor (un VFS de SQLite) para un trabajo largo con barra de avance
// (la apertura de una gestión): las sentencias largas (revisar o copiar una base, vaciar una
// tabla, crear un índice, compactar) son una sola llamada al motor, y esta capa cuenta dentro
// de ellas lo que el motor lee y escribe.
//
// Contrato:
// - Está puesta mientras vive su Puesta, y una sola a la vez: ponerla otra vez mientras vive la
//   primera es un defecto del programa, que se niega con std::logic_error sin tocar la
//   primera. Mientras está puesta es la de omisión de cada conexión que se abre: envuelve a la
//   que lo era al ponerla (la capa de archivos del motor), y quitarla deja ésa de nuevo. Una conexión que siga abierta después sigue usando la suya,
//   que ya no cuenta nada: cada vez se arma sobre la de omisión de ese momento, y las de antes
//   quedan vivas.
// - Cuenta con el contador que se le da los bytes que el motor lee y escribe en cada archivo
//   (los escritos en un temporal del motor, aparte) y lo que se achica un archivo, de a tramos.
//   El contador se llama desde el hilo que lee o escribe, y no lanza: se lo llama desde dentro
//   del motor.
// - El hilo que la pone es el de la barra. Una llamada suya que sólo espera al disco (llevar lo
//   escrito, achicar, borrar un archivo, que lleva su carpeta) corre en un hilo de ayuda, y
//   mientras la espera llama al contador con Trabajo::Espera y cero bytes cada pocos
//   milisegundos: no suma trabajo, pero quien lleva una barra mira su reloj y se adelanta, así
//   un disco ocupado por otro programa la frena sin dejarla quieta. Vuelve con el código de la
//   llamada, cuando terminó. Lo mismo una lectura de un archivo de la capa que el sistema no
//   tiene en memoria, donde el sistema deja saberlo sin esperar (Linux): las que sí tiene no
//   cambian de hilo. Un archivo cuyo sistema de archivos no sabe decirlo se lee desde la
//   primera vez como siempre, sin preguntar más. El hilo de ayuda es uno para todas las
//   esperas: arranca con la capa ya puesta y termina antes de quitarla.
// - Los demás hilos (las copias que corren junto a la apertura, otra conexión del proceso)
//   esperan en el suyo y leen por la llamada de siempre, sin preguntar antes nada al sistema.
// - Lo escrito en un archivo de base o en su diario se lleva al disco de a tramos
//   (kTramoDiscoCopia): así una copia entera o la confirmación de una transacción grande no
//   esperan al final, de una vez y sin avanzar, a que el disco reciba miles de megabytes.
// - Achicar de una vez un archivo de base de miles de megabytes (el final de una compactación)
//   libera sus bloques sin avanzar: se achica de a tramos del largo dado desde el final, que es
//   lo mismo para el motor (un corte a mitad lo deshace el diario, como el achique entero).
namespace CapaAvance {

enum class Trabajo { Leido, Escrito, EscritoTemporal, Achicado, Espera };
using Contador = void (*)(Trabajo trabajo, qint64 bytes);

class Puesta {
public:
    Puesta(Contador contar, qint64 tramoAchique);
    ~Puesta();
    Puesta(const Puesta&) = delete;
    Puesta& operator=(const Puesta&) = delete;
};

// Una espera al disco que no pasa por el motor (llevar al disco la copia que el programa
// escribe) corre como las del motor mientras la capa está puesta: desde el hilo de la barra,
// en el de ayuda, con el contador oyendo la espera. Vuelve con lo que dio la llamada.
bool EsperarDisco(const std::function<bool()>& llamada);

// El motor trabaja en memoria (ordenar un índice en la cache de una compactación) sin leer
// ni escribir archivos: quien lo vigila con el aviso de instrucciones llama a esto, y el
// contador, si está puesto, oye Trabajo::Espera sin bytes, como mientras se espera al disco.
void Latir();

}  // namespace CapaAvance
