/*
 * Pins down two conversions: reading a text takes the number it starts with, and writing a number
 * rounds it in decimal with halves going away from zero.
 */
#include "shared/Decimales.h"

#include <gtest/gtest.h>

namespace {

TEST(Decimales, ValorDeUnTextoEsElNumeroConQueEmpieza)
{
    struct Caso {
        const char* texto;
        double valor;
    };
    // Reading stops at the first character that cannot continue the number: "12,5" gives 12
    // because the comma is no decimal separator.
    const Caso casos[] = {{"12.5", 12.5}, {"12,5", 12},     {" 4.5", 4.5},  {"7abc", 7}, {"abc", 0}, {"", 0},
                          {"-", 0},       {"-3.25", -3.25}, {"1.2.3", 1.2}, {".5", 0.5}, {"+8", 8}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(ValorTexto(c.texto), c.valor) << c.texto;
}

TEST(Decimales, DosDecimalesConLasMitadesLejosDelCero)
{
    struct Caso {
        double valor;
        const char* texto;
    };
    // The double nearest to 2.675 lies slightly below it, so rounding the raw binary value would
    // give 2.67; -0.004 must also lose its sign when it becomes zero.
    const Caso casos[] = {{2.675, "2.68"},
                          {-2.675, "-2.68"},
                          {2.665, "2.67"},
                          {1.005, "1.01"},
                          {12.5, "12.50"},
                          {0, "0.00"},
                          {-0.004, "0.00"},
                          {13.0 / 10 * 100 - 100, "30.00"},
                          {46.0 * 100 / 45 - 100, "2.22"},
                          {14.0 * 100 / 15 - 100, "-6.67"},
                          {1234567.891, "1234567.89"}};
    for (const Caso& c : casos) EXPECT_EQ(FormatoDecimal(c.valor), c.texto) << c.valor;
    EXPECT_EQ(FormatoDecimal(2.5, 0), "3");
    EXPECT_EQ(FormatoDecimal(-2.5, 0), "-3");
    EXPECT_DOUBLE_EQ(RedondearDecimales(13.0 / 10 * 100 - 100, 2), 30.0);
    EXPECT_DOUBLE_EQ(RedondearDecimales(-0.125, 2), -0.13);
}

}  // namespace
