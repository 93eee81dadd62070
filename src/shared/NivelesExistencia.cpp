#include "shared/NivelesExistencia.h"

#include "shared/Decimales.h"

#include <QRegularExpression>

bool NivelExistenciaCorrecto(const QString& nivel)
{
    static const QRegularExpression kForma(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return kForma.match(nivel).hasMatch();
}

bool NivelMaximoMayor(const QString& maximo, const QString& minimo) { return ValorTexto(maximo) > ValorTexto(minimo); }
