#pragma once

#include <QString>

// El valor de una cantidad al costo unitario de hoy de un suministro, como expresión SQL:
// el costo es texto con "." y se lee como número (un costo Null deja el valor vacío). Se
// redondea a centavos, como se muestra ("0.00").
QString ValorCostoSql(const QString& costo, const QString& cantidad);
