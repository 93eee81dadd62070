#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

// Si un archivo de base de datos tiene todo lo que su versión define. Un archivo que se
// pone en lugar de la base principal debe tenerlo entero: una tabla o un campo que falta
// deja a todos sin poder ingresar, y eso no se arregla después.

// Lo que le falta a la base abierta para tener el esquema: "Tabla" por cada tabla que no
// tiene y "Tabla.Campo" por cada campo que falta en una tabla que sí tiene.
QStringList FaltantesEsquema(BaseDatos& bd, const Esquema& esquema);

// Lo que le falta a una base de la versión 10 u 11: las tablas de la versión 12 que esas
// versiones ya tenían (las actualizaciones crean vacías las demás, y crear vacía una que
// se perdió borraría sus datos) y los campos con que se ingresa y se lee la versión.
QStringList FaltantesVersionAnterior(BaseDatos& bd);

// Abre el archivo de la ruta sólo para leer y dice si tiene entero el esquema de la
// versión que dice tener (12, o 10 u 11 como arriba); false si no abre o es de otra.
bool TieneEsquemaDeSuVersion(const QString& ruta);
