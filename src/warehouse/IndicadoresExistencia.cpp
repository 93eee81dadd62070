/*
 * Turns grid rows held as text, plus the average consumption of each supply, into the calculated
 * columns and background colour of two stock reports. Both public calculations walk the rows in
 * order and return one result per row, so results match rows by position. The helpers keep no
 * state; the date and the levels arrive as arguments. A figure that feeds a later step is
 * formatted first and read back from its text, so thresholds are judged on what the user sees.
 */
#include "warehouse/IndicadoresExistencia.h"

#include "shared/Colores.h"
#include "shared/Decimales.h"

namespace {

constexpr int kColumnaSelIdIndicador = 0;
constexpr int kColumnaVencimientoVida = 6;
constexpr int kColumnaSaldoVida = 7;
constexpr int kColumnaSaldoDisponible = 5;

const char* const kNivelMinimoIndicador = "1.5";
const char* const kNivelMaximoIndicador = "4.5";

QString CeldaIndicador(const QStringList& fila, int columna)
{
    // A row shorter than expected yields an empty text instead of an index out of range.
    return columna < fila.size() ? fila[columna] : QString();
}

int ConsumoDeFila(const QStringList& fila, const QHash<int, int>& consumos)
{
    // A supply without an entry gets 0, which both calculations treat as no consumption, not as an
    // error.
    return consumos.value(CeldaIndicador(fila, kColumnaSelIdIndicador).toInt());
}

// Un nivel guardado vacío vale el de siempre; cualquier otro texto se lee como número.
double NivelIndicador(const QString& nivel, const char* porDefecto)
{
    return ValorTexto(nivel.trimmed().isEmpty() ? QString::fromLatin1(porDefecto) : nivel);
}

QString TextoPorcentajeIndicador(const QString& texto) { return texto + QLatin1Char('%'); }

// El color de la pérdida por su texto de dos decimales: 20.00 amarillo, 20.01 naranja.
quint32 ColorPerdida(double perdida)
{
    if (perdida > 50) return kColorRojo;
    if (perdida > 20) return kColorNaranja;
    return kColorAmarilloClaro;
}

IndicadorFila VidaUtilDeFila(const QStringList& fila, int consumo, const QDate& hoy)
{
    const double saldo = ValorTexto(CeldaIndicador(fila, kColumnaSaldoVida));
    // With no consumption MED stays empty, which avoids dividing by zero; it reads back as 0
    // below, so no loss is reported.
    const QString med = consumo > 0 ? FormatoDecimal(saldo / consumo, 1) : QString();
    const QDate vencimiento =
        QDate::fromString(CeldaIndicador(fila, kColumnaVencimientoVida), QStringLiteral("dd/MM/yyyy"));
    const QString vida = QString::number(vencimiento.isValid() ? MesesEntre(hoy, vencimiento) : 0);
    IndicadorFila indicador{{QString::number(consumo), med, vida, QString()}, 0};
    const double meses = ValorTexto(med);
    const double vidaUtil = ValorTexto(vida);
    // A lot already expired, expiring this month or without a readable date has vidaUtil at 0 or
    // less and shows no loss. With a balance of 100, a consumption of 10 and 6 months left, MED is
    // 10.0 and the loss is 100 - 60 = 40.00, orange.
    if (vidaUtil < meses && meses > 0 && vidaUtil > 0) {
        const QString perdida = FormatoDecimal(100 - vidaUtil * 100 / meses, 2);
        indicador.color = ColorPerdida(ValorTexto(perdida));
        indicador.textos[3] = TextoPorcentajeIndicador(perdida);
    }
    return indicador;
}

IndicadorFila DisponibilidadDeFila(const QStringList& fila, int consumo, double minimo, double maximo)
{
    const double saldo = ValorTexto(CeldaIndicador(fila, kColumnaSaldoDisponible));
    const QString textoMinimo = FormatoDecimal(consumo * minimo, 0);
    const QString textoMaximo = FormatoDecimal(consumo * maximo, 0);
    IndicadorFila indicador{{QString::number(consumo), textoMinimo, textoMaximo, QString()}, 0};
    const double cantidadMinima = ValorTexto(textoMinimo);
    const double cantidadMaxima = ValorTexto(textoMaximo);
    // Tested first because without consumption both limits are 0 and a positive balance would
    // enter the surplus branch, which then says nothing.
    if (consumo <= 0) {
        indicador.textos[3] = QStringLiteral("Sin Consumo");
        indicador.color = kColorRojo;
    } else if (cantidadMaxima < saldo) {
        // Sobreabastecido: el saldo como parte del máximo; con máximo 0 no se dice nada.
        if (cantidadMaxima > 0) {
            // With a consumption of 10 and the default levels the band is 15 to 45: a balance of
            // 60 gives 133.33%, one of 12 gives -20.00% below, and 15 or 45 exactly leave the row
            // blank and uncoloured.
            indicador.textos[3] = TextoPorcentajeIndicador(FormatoDecimal(saldo * 100 / cantidadMaxima, 2));
            indicador.color = kColorAmarilloClaro;
        }
    } else if (cantidadMinima > saldo) {
        // Desabastecido: lo que falta para el mínimo, negativo.
        if (saldo > 0) {
            indicador.textos[3] = TextoPorcentajeIndicador(FormatoDecimal(saldo * 100 / cantidadMinima - 100, 2));
            indicador.color = kColorNaranja;
        } else {
            indicador.textos[3] = QStringLiteral("Sin Saldo");
            indicador.color = kColorRojo;
        }
    }
    return indicador;
}

}  // namespace

int MesesEntre(const QDate& desde, const QDate& hasta)
{
    // Days are ignored and the result is negative when hasta falls in an earlier month: 31/12 to
    // 01/01 of the next year is 12 + 1 - 12 = 1.
    return (hasta.year() - desde.year()) * 12 + hasta.month() - desde.month();
}

QList<IndicadorFila> CalcularVidaUtil(const QList<QStringList>& filas, const QHash<int, int>& consumos,
                                      const QDate& hoy)
{
    QList<IndicadorFila> indicadores;
    indicadores.reserve(filas.size());
    for (const QStringList& fila : filas) indicadores << VidaUtilDeFila(fila, ConsumoDeFila(fila, consumos), hoy);
    return indicadores;
}

QList<IndicadorFila> CalcularDisponibilidad(const QList<QStringList>& filas, const QHash<int, int>& consumos,
                                            const QString& nivelMinimo, const QString& nivelMaximo)
{
    const double minimo = NivelIndicador(nivelMinimo, kNivelMinimoIndicador);
    const double maximo = NivelIndicador(nivelMaximo, kNivelMaximoIndicador);
    QList<IndicadorFila> indicadores;
    indicadores.reserve(filas.size());
    for (const QStringList& fila : filas)
        indicadores << DisponibilidadDeFila(fila, ConsumoDeFila(fila, consumos), minimo, maximo);
    return indicadores;
}
