#include "shared/Colores.h"

quint32 LeerColorTexto(const QString& texto)
{
    QString limpio = texto.trimmed();
    bool correcto = false;
    if (limpio.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        limpio = limpio.mid(2);
        if (limpio.endsWith(QLatin1Char('&'))) limpio.chop(1);
        const uint valor = limpio.toUInt(&correcto, 16);
        return correcto ? valor : 0;
    }
    const qlonglong valor = limpio.toLongLong(&correcto);
    // Los colores del sistema llegan negativos, como un Long con el bit alto.
    if (!correcto || valor < qlonglong(INT32_MIN) || valor > qlonglong(UINT32_MAX)) return 0;
    return quint32(valor);
}
