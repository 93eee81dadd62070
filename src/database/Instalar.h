#pragma once

#include <QStringList>

// El paso del instalador: deja en la carpeta del programa las bases de datos con que se
// entrega (la base principal y la base de trabajo de las distribuciones) cuando faltan.
// Nunca toca un archivo que ya está. Devuelve los nombres de los archivos escritos.
// El programa mismo nunca crea su base principal: si falta, ofrece restaurarla.
QStringList InstalarBasesDatos();
