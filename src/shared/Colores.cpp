/*
 * Parses colour text into a 32-bit value and grades a count into a fill colour with matching
 * legends, keeping no state between calls.
 */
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
    // The conversion wraps modulo 2^32, so "-2147483632" becomes 0x80000010, the same value that
    // "&H80000010&" gives.
    return quint32(valor);
}

quint32 ColorNoEsenciales(int cantidad)
{
    if (cantidad == 0) return 0;
    if (cantidad <= 50) return kColorAmarilloClaro;
    if (cantidad <= 200) return kColorNaranja;
    return kColorRojo;
}

QStringList LeyendasNoEsenciales()
{
    // These texts repeat the limits 50 and 200 of ColorNoEsenciales, so both must change together.
    return {QStringLiteral("Blanco: (Solo Esenciales)"), QStringLiteral("Amarillo: (de 1 a 50 NO Esenciales)"),
            QStringLiteral("Naranja: (de 51 a 200 NO Esenciales)"), QStringLiteral("Rojo: (más de 200 NO Esenciales)")};
}
