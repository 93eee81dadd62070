/*
 * Grades expiry dates in two independent ways: by calendar distance to a reference date alone, or
 * by the share of a balance that average consumption would leave unused by then.
 */
#include "shared/Vencimientos.h"

#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"

quint32 ColorVencimiento(const QDate& vencimiento, const QDate& referencia)
{
    if (vencimiento >= SumarFecha(referencia, 0, 12, 0)) return kColorBlanco;
    if (vencimiento >= SumarFecha(referencia, 0, 6, 0)) return kColorVerde;
    if (vencimiento >= SumarFecha(referencia, 0, 3, 0)) return kColorAmarilloClaro;
    if (vencimiento >= referencia) return kColorNaranja;
    return kColorRojo;
}

RiesgoVencimiento CalcularRiesgoVencimiento(const QDate& vencimiento, const QDate& referencia, double saldo,
                                            double consumoPromedio)
{
    int meses = 0;
    QDate mes = referencia;
    // The starting month counts, so 15 January to 20 March gives 3; with a consumption of 10 and a
    // balance of 100, 30 is usable and 70.00 percent is at risk, red.
    for (int vuelta = 0; vuelta < 25 && vencimiento.isValid() && vencimiento >= mes; ++vuelta) {
        ++meses;
        mes = SumarFecha(mes, 0, 1, 0);
    }
    const double usable = double(RedondearPar(meses * consumoPromedio));
    RiesgoVencimiento riesgo;
    // Sin saldo positivo no hay nada que pueda vencer (y no se divide entre cero).
    if (saldo <= usable || saldo <= 0) {
        riesgo.color = kColorBlanco;
        return riesgo;
    }
    riesgo.porcentaje = FormatoDecimal(100.0 - usable * 100.0 / saldo, 2);
    // The colour follows the rounded text, so 50.004 becomes 50.00 and stays orange.
    const double valor = ValorTexto(*riesgo.porcentaje);
    if (valor > 50) riesgo.color = kColorRojo;
    else if (valor > 20) riesgo.color = kColorNaranja;
    else if (valor > 0) riesgo.color = kColorAmarilloClaro;
    return riesgo;
}
