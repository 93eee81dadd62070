/*
 * Pins down how money is written and read back: amounts with two decimals, unit costs with two to
 * five, and the SQL functions moneda and costounitario, which must give the same texts inside a
 * statement as the C++ functions do.
 */
#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/Moneda.h"
#include "support/EntornoPrueba.h"

#include <gtest/gtest.h>

namespace {

TEST(Moneda, UnImporteLlevaMilesYDosDecimales)
{
    // Rounding follows the decimal value: the double nearest 2.675 lies slightly below it, yet
    // 2.68 is expected. A value that rounds to zero loses its sign, and 999.995 carries into a new
    // thousands group.
    const std::pair<double, const char*> casos[] = {
        {0, "0.00"},
        {13.5, "13.50"},
        {720, "720.00"},
        {1700, "1,700.00"},
        {5940, "5,940.00"},
        {-1234.5, "-1,234.50"},
        {2.675, "2.68"},
        {-0.001, "0.00"},
        {999.995, "1,000.00"},
        {1234567.891, "1,234,567.89"},
        {100000, "100,000.00"},
    };
    for (const auto& [valor, texto] : casos) EXPECT_EQ(TextoMoneda(valor), texto) << valor;
}

// Un costo guardado a la precisión con que se registró se muestra con ella: 0.045 × 1000
// se lee 45.00, no 0.05 × 1000 = 45.00.
TEST(Moneda, UnCostoSeMuestraConSusDecimalesHastaCinco)
{
    // Decimals are padded to two and cut by rounding at five, and extra trailing zeros go. Empty
    // text stays empty, whereas "abc" becomes 0.00.
    const std::pair<const char*, const char*> mostrados[] = {
        {"0.045", "0.045"},
        {"9", "9.00"},
        {"12.5", "12.50"},
        {"0", "0.00"},
        {"1234.56789", "1,234.56789"},
        {"0.123456", "0.12346"},
        {"0.0450", "0.045"},
        {"", ""},
        {"1,234.5", "1,234.50"},
        {"abc", "0.00"},
    };
    for (const auto& [costo, texto] : mostrados) EXPECT_EQ(TextoCosto(QString::fromLatin1(costo)), texto) << costo;

    // Como dato: sin miles, con dos a cinco decimales.
    const std::pair<double, const char*> exactos[] = {
        {0.045, "0.045"}, {3.5, "3.50"}, {1234.5, "1234.50"}, {2.675, "2.675"}, {0.0475, "0.0475"}, {0, "0.00"},
    };
    for (const auto& [valor, texto] : exactos) EXPECT_EQ(CostoExacto(valor), texto) << valor;
    EXPECT_EQ(TextoImporte("0.045", "1000"), "45.00");
    // The product is rounded, not the cost: 0.045 × 300 = 13.50, while a cost first rounded to
    // 0.05 would give 15.00.
    EXPECT_EQ(TextoImporte("0.045", "300"), "13.50");
    EXPECT_EQ(TextoImporte("1,234.50", "2"), "2,469.00");
    EXPECT_EQ(TextoImporte("", "7"), "0.00");
}

// Lo que se muestra se vuelve a leer con sus miles; "," sola no es decimal.
TEST(Moneda, LoMostradoSeLeeConSusMiles)
{
    // Reading stops at the first character that does not fit, and a comma fits only before a group
    // of three digits: "12,34" gives 12.
    const std::pair<const char*, double> leidos[] = {
        {"1,234.50", 1234.5}, {"-1,000", -1000}, {"1,234,567.89", 1234567.89},
        {"13.50", 13.5},      {"1,5", 1},        {"12,34", 12},
        {"12abc", 12},        {"", 0},
    };
    for (const auto& [texto, valor] : leidos) EXPECT_DOUBLE_EQ(ValorMostrado(texto), valor) << texto;

    EXPECT_EQ(NumeroMostrado("1,234.50"), 1234.5);
    EXPECT_EQ(NumeroMostrado(" 7 "), 7.0);
    EXPECT_EQ(NumeroMostrado("-2,000"), -2000.0);
    // NumeroMostrado demands that the whole text be a number, so "12,34" gives no value here
    // although ValorMostrado reads 12 from it.
    for (const char* texto : {"12,34", "1,234,", "abc", "", "1,2345.0", "Bs. 5"})
        EXPECT_FALSE(NumeroMostrado(texto)) << texto;
}

class MonedaSql : public PruebaQuma {};

// Las grillas que llena una sentencia muestran el dinero como las cajas de las ventanas.
TEST_F(MonedaSql, LasSentenciasEscribenElDineroComoLasVentanas)
{
    // The test registers no SQL functions itself, so the connection returned by Crear must already
    // have them.
    const auto bd = BaseDatos::Crear(Ruta("moneda.mdb"), Configuracion::ClaveBaseDatos());
    EXPECT_EQ(bd->Valor("SELECT moneda(1700)").toString(), "1,700.00");
    EXPECT_EQ(bd->Valor("SELECT moneda(300 * CAST('0.045' AS REAL))").toString(), "13.50");
    EXPECT_EQ(bd->Valor("SELECT moneda('5940')").toString(), "5,940.00");
    EXPECT_EQ(bd->Valor("SELECT costounitario('0.045')").toString(), "0.045");
    EXPECT_EQ(bd->Valor("SELECT costounitario('9')").toString(), "9.00");
    // The average of 0.04 and 0.05 is 0.045, whose third decimal must survive.
    EXPECT_EQ(bd->Valor("SELECT costounitario(avg(x)) FROM (SELECT 0.04 AS x UNION ALL SELECT 0.05)").toString(),
              "0.045");
    // NULL stays NULL instead of turning into 0.00.
    EXPECT_TRUE(bd->Valor("SELECT moneda(NULL)").isNull());
    EXPECT_TRUE(bd->Valor("SELECT costounitario(NULL)").isNull());
    EXPECT_EQ(bd->Valor("SELECT costounitario('')").toString(), "");
}

}  // namespace
