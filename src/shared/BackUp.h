#pragma once

// Las copias de una base de datos por el motor y la copia de respaldo; la copia de un
// archivo por sus bytes está en CopiaArchivo.h.
#include "shared/Temporales.h"
#include "shared/copias/CopiaArchivo.h"

#include <QString>
#include <QStringList>

class BaseDatos;

// Copia una base de datos que puede estar en uso a través del motor (nunca los bytes del
// archivo solo, que pueden no tener lo último confirmado): el contenido completo y
// compactado va a un archivo de trabajo junto al destino, que se comprueba (abre con la
// clave, está sano, tiene esas tablas) y recién entonces toma el nombre del destino.
// Pregunta y avisa como CopiarArchivo.
bool CopiarBaseDatos(const QString& origen, const QString& destino, const QStringList& tablasEsperadas,
                     Reemplazo reemplazo = Reemplazo::Preguntar);

// Lo mismo sin preguntar ni avisar (un destino que existe se reemplaza): el motivo de la
// falla, vacío si la copia quedó en su lugar. Para quien no puede mostrar nada mientras
// tiene la base tomada.
QString CopiarBaseDatosSinAvisar(const QString& origen, const QString& destino, const QStringList& tablasEsperadas);

// El archivo de la gestión cerrada hecho de la copia de respaldo recién revisada, que nadie
// escribe: sus bytes, comparados después de escritos con los de la copia. Sin preguntar ni
// avisar (puede correr en otro hilo): el motivo de la falla, vacío si quedó en su lugar.
QString CopiarRespaldoRevisado(const QString& respaldo, const QString& destino);

// Escribe en el archivo nuevo de la ruta (no debe existir) todo el contenido de la base
// abierta (en el modo CopiaAdjunta), compactado, con la clave y los ajustes de cifrado de siempre. Lanza
// ErrorBaseDatos si no puede; lo escrito a medias queda para que el llamador lo borre.
void ExportarBaseDatos(BaseDatos& origen, const QString& rutaNueva);

// Compacta un archivo de base de datos en su lugar (atómico). Lo que haya en la ruta de
// trabajo se borra antes. Un fallo se avisa como advertencia (la descripción del motor queda
// en el registro) y deja el archivo como estaba. Devuelve true si compactó.
bool CompactarBaseDatos(const QString& rutaBaseDatos, const QString& rutaTrabajo);

// Pone al día la copia de respaldo (bdRespaldo.mdb) con la base principal, que antes tiene
// que pasar la revisión: una base dañada no reemplaza a una copia sana. La copia anterior
// sólo se reemplaza cuando la nueva está completa. Avisa de lo que falle; true si quedó
// al día.
bool ActualizarRespaldo();

// Lo mismo en dos tiempos, para quien revisa la copia en otro hilo mientras escribe en la
// base (la apertura de gestión).
class RespaldoEnTrabajo {
public:
    enum class Revision { Puesta, Danada, NoPuesta };

    RespaldoEnTrabajo();
    // Copia los bytes de la base principal al archivo de trabajo, con la base tomada para
    // leer: nadie confirma a mitad. Avisa lo que falle (una base que ni se abre, como una
    // que no pasa la revisión); false si no hay copia que revisar.
    bool Copiar();
    // Si la base que bd tiene tomada es la copiada: el mismo tamaño y la misma primera página
    // (cada confirmación la vuelve a escribir).
    bool EsLaBase(const BaseDatos& bd) const;
    // Revisa la copia y le da su nombre, sin mostrar nada (puede correr en otro hilo): Puesta,
    // Danada si no pasó la revisión, o NoPuesta con el motivo.
    Revision Terminar(QString& motivo);
    // El aviso de una copia que no pasó la revisión.
    static void AvisarDanada();

private:
    ArchivoTemporal temporal_;
};
