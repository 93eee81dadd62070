#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

// Si el esquema de un archivo de base de datos es el que el programa crea para su versión.
// Un archivo que el programa no acaba de crear (un Back Up que se restaura, la gestión
// cerrada que se abre o se recupera, una base que se actualiza) se acepta sólo con ese
// esquema, objeto por objeto: una tabla o un campo que falta deja a todos sin poder
// ingresar, y una restricción que el programa no escribe hace fallar sus guardados.

// Lo que distingue la base abierta del esquema: el nombre de cada tabla o índice que falta
// o no es como el esquema lo crea (otras columnas, otro tipo, una restricción, una clave,
// otra sentencia detrás), y de cada tabla, índice, vista o disparador que el esquema no
// tiene. Vacío si es el mismo. La tabla propia que se crea al usarse puede faltar.
QStringList DiferenciasEsquema(BaseDatos& bd, const Esquema& esquema);

// Lo mismo para una base de la versión 10 u 11, que el programa sólo actualiza: cada tabla
// y cada índice es simple (columnas de los tipos del esquema, sin restricciones ni claves;
// índices sobre columnas que existen), los campos que la definición pone en esa versión
// tienen su tipo, y están las tablas que las dos versiones tenían (las actualizaciones crean
// vacías las demás, y crear vacía una que se perdió borraría sus datos) y los campos con que
// se ingresa y se lee la versión. De lo que la actualización quita sólo se pide que sea simple.
QStringList DiferenciasVersionAnterior(BaseDatos& bd, int version);

// Según la versión que el archivo dice tener: la 12 entera, la 10 o la 11 como arriba; con
// otra, la versión misma ("TblAdministrativos.AdmVer").
QStringList DiferenciasDeSuVersion(BaseDatos& bd, int version);

// Abre el archivo de la ruta sólo para leer y dice si tiene el esquema de la versión que
// dice tener (12, o 10 u 11 como arriba); false si no abre o es de otra.
bool TieneEsquemaDeSuVersion(const QString& ruta);

// Si el archivo es de este sistema (TblPuntos con PunId) y guarda además una vista o un
// disparador: es un archivo de este sistema dañado, no uno ajeno. Sólo lee el esquema.
bool TieneObjetosAjenos(const QString& ruta);
