#include "shared/Colores.h"
#include "warehouse/IndicadoresExistencia.h"

#include <gtest/gtest.h>

namespace {

const QDate kHoyIndicadores(2026, 12, 13);

// Una fila de vida útil del suministro 1 con ese vencimiento y saldo.
QStringList FilaVida(const QDate& vencimiento, int saldo)
{
    return {"1",
            "M-002",
            "PARACETAMOL",
            "TABLETA",
            "500 mg",
            "L-1",
            vencimiento.toString("dd/MM/yyyy"),
            QString::number(saldo)};
}

QStringList FilaDisponible(int selId, const QString& saldo)
{
    return {QString::number(selId), "M-002", "PARACETAMOL", "TABLETA", "500 mg", saldo};
}

// Los meses de vida y de existencia dan la pérdida por su texto de dos decimales; sólo se
// pierde lo que vence antes de consumirse, con vida de un mes o más.
TEST(IndicadoresExistencia, VidaUtilPorBandasDePerdida)
{
    const struct {
        const char* caso;
        int meses;  // desde este mes hasta el del vencimiento
        int saldo;
        int consumo;
        QStringList textos;
        quint32 color;
    } casos[] = {
        {"20.00 amarillo", 4, 50, 10, {"10", "5.0", "4", "20.00%"}, kColorAmarilloClaro},
        {"20.01 naranja", 215, 2688, 10, {"10", "268.8", "215", "20.01%"}, kColorNaranja},
        {"50.00 naranja", 1, 20, 10, {"10", "2.0", "1", "50.00%"}, kColorNaranja},
        {"50.01 rojo", 167, 3341, 10, {"10", "334.1", "167", "50.01%"}, kColorRojo},
        {"vence este mes", 0, 500, 10, {"10", "50.0", "0", ""}, 0},
        {"vida igual a la existencia", 5, 50, 10, {"10", "5.0", "5", ""}, 0},
        {"vida mayor", 9, 50, 10, {"10", "5.0", "9", ""}, 0},
        {"saldo cero", 3, 0, 10, {"10", "0.0", "3", ""}, 0},
        {"saldo negativo", 3, -20, 10, {"10", "-2.0", "3", ""}, 0},
        {"sin consumo", 3, 50, 0, {"0", "", "3", ""}, 0},
        // 1234 ÷ 100 es 12.34, que se muestra 12.3; la mitad va lejos del cero: 0.25 da 0.3.
        {"existencia redondeada", 12, 1234, 100, {"100", "12.3", "12", "2.44%"}, kColorAmarilloClaro},
        {"mitad", 0, 1, 4, {"4", "0.3", "0", ""}, 0},
    };
    for (const auto& caso : casos) {
        // El último día del mes: los meses de vida cuentan cambios de mes, no días.
        const QDate mes = kHoyIndicadores.addMonths(caso.meses);
        const QDate vencimiento(mes.year(), mes.month(), mes.daysInMonth());
        const QList<IndicadorFila> filas =
            CalcularVidaUtil({FilaVida(vencimiento, caso.saldo)}, {{1, caso.consumo}}, kHoyIndicadores);
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas[0].textos, caso.textos) << caso.caso;
        EXPECT_EQ(filas[0].color, caso.color) << caso.caso;
    }
    // 20 de marzo a 5 de abril es un mes; a 31 de marzo, ninguno.
    EXPECT_EQ(MesesEntre(QDate(2026, 3, 20), QDate(2026, 4, 5)), 1);
    EXPECT_EQ(MesesEntre(QDate(2026, 3, 20), QDate(2026, 3, 31)), 0);
    EXPECT_EQ(MesesEntre(QDate(2026, 12, 31), QDate(2027, 1, 1)), 1);
}

// El saldo frente a la banda del consumo por los niveles: en el mínimo o en el máximo es
// adecuado; sobre el máximo, su parte del máximo; bajo el mínimo, lo que le falta.
TEST(IndicadoresExistencia, DisponibilidadEnLosBordesDeLaBanda)
{
    const struct {
        const char* caso;
        const char* saldo;
        int consumo;
        const char* minimo;
        const char* maximo;
        QStringList textos;
        quint32 color;
    } casos[] = {
        {"en el mínimo", "30", 20, "1.5", "4.5", {"20", "30", "90", ""}, 0},
        {"en el máximo", "90", 20, "1.5", "4.5", {"20", "30", "90", ""}, 0},
        {"sobre el máximo", "91", 20, "1.5", "4.5", {"20", "30", "90", "101.11%"}, kColorAmarilloClaro},
        {"ejemplo del exceso", "150", 20, "1", "5", {"20", "20", "100", "150.00%"}, kColorAmarilloClaro},
        {"bajo el mínimo", "29", 20, "1.5", "4.5", {"20", "30", "90", "-3.33%"}, kColorNaranja},
        {"ejemplo de la falta", "50", 50, "2", "4", {"50", "100", "200", "-50.00%"}, kColorNaranja},
        {"sin saldo", "0", 20, "1.5", "4.5", {"20", "30", "90", "Sin Saldo"}, kColorRojo},
        {"saldo negativo", "-6", 20, "1.5", "4.5", {"20", "30", "90", "Sin Saldo"}, kColorRojo},
        {"sin consumo", "500", 0, "1.5", "4.5", {"0", "0", "0", "Sin Consumo"}, kColorRojo},
        {"sin consumo ni saldo", "0", 0, "1.5", "4.5", {"0", "0", "0", "Sin Consumo"}, kColorRojo},
        {"máximo cero", "500", 20, "1.5", "0", {"20", "30", "0", ""}, 0},
        {"niveles vacíos", "29", 20, "", "", {"20", "30", "90", "-3.33%"}, kColorNaranja},
        // 7 × 1.5 = 10.5 se redondea a 11, y el saldo se compara con lo que se muestra.
        {"mínimo redondeado", "10.6", 7, "1.5", "4.5", {"7", "11", "32", "-3.64%"}, kColorNaranja},
        {"saldo no numérico", "", 20, "1.5", "4.5", {"20", "30", "90", "Sin Saldo"}, kColorRojo},
    };
    for (const auto& caso : casos) {
        const QList<IndicadorFila> filas =
            CalcularDisponibilidad({FilaDisponible(1, QString::fromUtf8(caso.saldo))}, {{1, caso.consumo}},
                                   QString::fromUtf8(caso.minimo), QString::fromUtf8(caso.maximo));
        ASSERT_EQ(filas.size(), 1);
        EXPECT_EQ(filas[0].textos, caso.textos) << caso.caso;
        EXPECT_EQ(filas[0].color, caso.color) << caso.caso;
    }
    // Un suministro que no está entre los consumos no tiene consumo.
    EXPECT_EQ(CalcularDisponibilidad({FilaDisponible(9, "5")}, {{1, 20}}, "1.5", "4.5")[0].textos[3],
              QStringLiteral("Sin Consumo"));
}

}  // namespace
