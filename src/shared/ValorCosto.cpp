#include "shared/ValorCosto.h"

QString ValorCostoSql(const QString& costo, const QString& cantidad)
{
    return QStringLiteral("round(CAST(%1 AS REAL) * %2, 2)").arg(costo, cantidad);
}
