#pragma once

#include "reference/DatosActualizacion.h"
#include "reference/TiposActualizacion.h"

#include <QDate>
#include <QString>

// El examen de un archivo de actualización (*.act). El archivo viene de fuera de la
// instalación: se lee de una copia privada, que debe abrir con la clave, estar sana y
// tener sólo tablas simples; recién entonces se prueba su clase, su encabezado y su
// fecha y se leen sus tablas. Nada se escribe en la base de la institución.

enum class ResultadoExamen {
    Aceptado,
    SinInformacion,  // no abre con la clave o no tiene la tabla y el campo de la clase
    Danado,          // no está sano, el encabezado no tiene filas o no se lee, o le falta algo que se lee
    Incorrecto,      // el código del encabezado no es el de la clase (o el del programa)
    FechaDistinta,   // no trae la fecha que la lista necesita
};

// La fecha que debe traer el próximo archivo de la lista: ActAct de su fila en la base
// abierta, 01/01/2010 si la lista no tiene fila; nula si la guardada no es una fecha.
QDate ConsultarFechaRequerida(int idLista);

// Examina el archivo de la ruta para la clase. programa: el PrgId elegido para las
// prestaciones de un programa; fechaRequerida: la de ConsultarFechaRequerida. Llena el
// examen (la ruta, el encabezado en cuanto se leyó y, si se acepta, las tablas
// retenidas), muestra el mensaje de un rechazo y deja la conexión en la base de la
// institución. Un rechazo deja las tablas retenidas vacías.
ResultadoExamen ExaminarArchivoActualizacion(const TipoActualizacion& tipo, const QString& ruta, int programa,
                                             const QDate& fechaRequerida, ExamenActualizacion& examen);

// El mensaje que muestra un rechazo (vacío para Aceptado).
QString MensajeExamen(const TipoActualizacion& tipo, ResultadoExamen resultado, const QString& ruta);
