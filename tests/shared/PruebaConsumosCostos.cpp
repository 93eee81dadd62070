/*
 * Checks the average consumption, cost and box-colouring functions against a small test ledger.
 * Each test starts from the data that SetUp loads, adds the rows it needs and calls the functions
 * with the database handle and mostly a SelId. Colouring functions return a ColoreoCaja, a colour
 * plus optional help texts by index, where an empty slot carries no text. Those results stay local
 * until GuardarAyudasColor copies them into the global ValoresAyudaColor. Costs travel as text, so
 * the exact string, decimals included, is part of what is checked.
 */
#include "LibroPrueba.h"

#include "database/Filas.h"
#include "shared/AyudaColor.h"
#include "shared/Colores.h"
#include "shared/Consumos.h"
#include "shared/Costos.h"
#include "shared/ValoresSaldo.h"
#include "support/FilasPrueba.h"

#include <optional>

namespace {

using std::nullopt;

class ConsumosCostos : public LibroPrueba {
protected:
    void SetUp() override
    {
        CargarLibro();
        // M001 gives SelId 1 its reference cost of 10.00, the base of the percentage cases further
        // down: a cost of 13.01 comes out as 30.10.
        InsertarFilaBase(bd(), "TblMedicamentos",
                         {{"MedCod", "M001"}, {"MedNom", "M"}, {"MedFof", "F"}, {"MedCon", "C"}, {"MedCos", "10.00"}});
        // I001 has a row with an empty cost, so SelId 2 has a catalogue entry yet no reference
        // cost, unlike SelId 4, whose code has no entry at all.
        InsertarFilaBase(bd(), "TblInsumos",
                         {{"InsCod", "I001"}, {"InsNom", "I"}, {"InsFof", "F"}, {"InsCon", "C"}, {"InsCos", ""}});
    }
};

TEST_F(ConsumosCostos, ConsumoPromedioDeLasCuatroCPTCMasNuevas)
{
    LineaCPTC(1, 1, 100, 0, 0);  // la quinta más nueva: no cuenta
    // Months at zero stay out of the divisor. Rows 2 to 5 hold twelve months, but just two of them
    // have consumption, hence 90 ÷ 2 and not 90 ÷ 12.
    LineaCPTC(2, 1, 30, 0, 0);
    LineaCPTC(3, 1, 0, 0, 0);
    LineaCPTC(4, 1, 0, 0, 0);
    // El tercer mes de la más nueva suma sus tres fuentes: 20 + 30 + 10.
    InsertarFilaBase(bd(), "TblCPTC", {{"CPTCId", 5}, {"SelId", 1}, {"CPTCCS3", 20}, {"CPTCCP3", 30}, {"CPTCCV3", 10}});
    // Counting row 1 as well would give 190 ÷ 3, rounded to 63, so 45 also proves the limit of
    // four rows.
    EXPECT_EQ(ConsumoPromedioCPTC(bd(), 1), 45);  // (30 + 60) ÷ 2 meses con consumo
    // CPTCId 5 is used again with another SelId, so the average has to filter by SelId. The empty
    // third month is not divided by: 21 ÷ 3 would give 7.
    LineaCPTC(5, 2, 10, 11, 0);
    EXPECT_EQ(ConsumoPromedioCPTC(bd(), 2), 11);  // 21 ÷ 2 = 10.5, la mitad lejos del cero
    LineaCPTC(6, 4, 10, 10, 11);
    EXPECT_EQ(ConsumoPromedioCPTC(bd(), 4), 10);  // 31 ÷ 3 = 10.33
    EXPECT_EQ(ConsumoPromedioCPTC(bd(), 5), 0);   // sin CPTC
    // Todos de una vez dan lo mismo que uno por uno, también el que no tiene CPTC.
    const QList<int> suministros{1, 2, 4, 5};
    // The batch version must hold a key for each requested id, even SelId 5 with no rows. The size
    // check and the default of -1 tell a missing entry apart from a real average of 0.
    const QHash<int, int> promedios = ConsumosPromedioCPTC(bd(), suministros);
    EXPECT_EQ(promedios.size(), suministros.size());
    for (const int selId : suministros)
        EXPECT_EQ(promedios.value(selId, -1), ConsumoPromedioCPTC(bd(), selId)) << selId;
}

TEST_F(ConsumosCostos, ColorDelSaldoEnLaFuenteDeLaGestion)
{
    struct Caso {
        int sel;
        int fuente;
        int programa;
        int saldo;
        quint32 color;
        const char* porque;
    };
    // The balance is the stock carried over from December plus the entries and minus the issues of
    // the current year. Without a December row it starts from 0, which is why SelId 2 can end at
    // −3.
    const Caso casos[] = {
        {.sel = 1,
         .fuente = 1,
         .programa = 0,
         .saldo = 95,
         .color = kColorBlanco,
         .porque = "diciembre 100, más 50 − 30 − 20 − 5 de 2021"},
        {.sel = 1, .fuente = 3, .programa = 0, .saldo = 12, .color = kColorBlanco, .porque = "diciembre V 5, más 7"},
        {.sel = 1,
         .fuente = 2,
         .programa = 4,
         .saldo = 31,
         .color = kColorBlanco,
         .porque = "IMMAP de diciembre 6, más 40 − 15 del programa 4"},
        {.sel = 1,
         .fuente = 2,
         .programa = 5,
         .saldo = 12,
         .color = kColorBlanco,
         .porque = "sin IMMAP del programa 5: sus 12"},
        {.sel = 2,
         .fuente = 1,
         .programa = 0,
         .saldo = -3,
         .color = kColorRojo,
         .porque = "sin diciembre; la entrada de 2020 no cuenta"},
        {.sel = 5, .fuente = 1, .programa = 0, .saldo = 5, .color = kColorNaranja, .porque = "diciembre 8, menos 3"},
        {.sel = 1,
         .fuente = 4,
         .programa = 0,
         .saldo = 0,
         .color = kColorNaranja,
         .porque = "otra fuente empieza en 0"},
    };
    for (const Caso& c : casos) {
        const ColoreoCaja coloreo = ColorSaldoFuente(bd(), c.sel, c.fuente, c.programa);
        EXPECT_EQ(coloreo.color, c.color) << c.porque;
        // Slot 0 carries the balance as text and slots 1 to 7 must stay empty. Saving a colouring
        // leaves the global value of an empty slot alone, so a balance does not wipe cost or
        // consumption texts.
        EXPECT_EQ(coloreo.ayudas[0], QString::number(c.saldo)) << c.porque;
        for (size_t i = 1; i < 8; ++i) EXPECT_FALSE(coloreo.ayudas[i]) << c.porque;
    }
}

TEST_F(ConsumosCostos, UmbralesDelColorDelSaldo)
{
    struct Caso {
        int saldo;
        quint32 color;
    };
    // Both sides of each limit are covered: below 0 is red, 0 to 9 is orange, 10 and above is
    // white.
    const Caso casos[] = {{-1, kColorRojo}, {0, kColorNaranja}, {9, kColorNaranja}, {10, kColorBlanco}};
    for (const Caso& c : casos) {
        // Removes the previous case's movement, so that balances do not add up from one case to
        // the next and movement 90 can be inserted again.
        EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE SelId = 4");
        // The quantity is never negative; the second argument decides the direction. A balance of
        // −1 becomes a 40 with quantity 1, and a balance of 9 becomes a 10 with quantity 9.
        Movimiento(90, c.saldo < 0 ? 40 : 10, 4, 1, 0, c.saldo < 0 ? -c.saldo : c.saldo, 1, {2021, 7, 1});
        EXPECT_EQ(ColorSaldoFuente(bd(), 4, 1, 0).color, c.color) << c.saldo;
    }
}

TEST_F(ConsumosCostos, ColorDeLosMesesDeExistencia)
{
    struct Caso {
        int promedio;
        const char* saldo;
        const char* maximo;
        const char* minimo;
        quint32 color;
        // Slot 5 holds the average consumption and stays empty when that average is 0.
        std::optional<QString> ayuda5;
        // Slot 6 holds the signed percentage by which the crossed level was passed, or a fixed
        // text when there is neither consumption nor stock.
        std::optional<QString> ayuda6;
    };
    // Months of stock are balance ÷ average, and a level must be passed, not just reached. 46 ÷ 10
    // = 4.6 exceeds 4.5 by 0.1, which is 2.22 % of 4.5; 1.4 against 1.5 gives −6.67 %. For 10 ÷ 3
    // against 3 the answer is 11.11, so the quotient is not rounded first: 3.33 would give 11.00.
    // With consumption, a balance that is zero, negative or not numeric is red with no percentage.
    const Caso casos[] = {
        {.promedio = 10,
         .saldo = "45",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorBlanco,
         .ayuda5 = "10",
         .ayuda6 = nullopt},  // justo el máximo
        {.promedio = 10,
         .saldo = "46",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorAmarilloClaro,
         .ayuda5 = "10",
         .ayuda6 = "2.22"},
        {.promedio = 10,
         .saldo = "15",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorBlanco,
         .ayuda5 = "10",
         .ayuda6 = nullopt},  // justo el mínimo
        {.promedio = 10,
         .saldo = "14",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorNaranja,
         .ayuda5 = "10",
         .ayuda6 = "-6.67"},
        {.promedio = 10,
         .saldo = "0",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorRojo,
         .ayuda5 = "10",
         .ayuda6 = nullopt},
        {.promedio = 10,
         .saldo = "-2",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorRojo,
         .ayuda5 = "10",
         .ayuda6 = nullopt},
        {.promedio = 10,
         .saldo = "abc",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorRojo,
         .ayuda5 = "10",
         .ayuda6 = nullopt},
        {.promedio = 3,
         .saldo = "10",
         .maximo = "3",
         .minimo = "1",
         .color = kColorAmarilloClaro,
         .ayuda5 = "3",
         .ayuda6 = "11.11"},
        {.promedio = 0,
         .saldo = "5",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorBlanco,
         .ayuda5 = nullopt,
         .ayuda6 = nullopt},
        {.promedio = 0,
         .saldo = "0",
         .maximo = "4.5",
         .minimo = "1.5",
         .color = kColorRojo,
         .ayuda5 = nullopt,
         .ayuda6 = "Sin consumo, sin saldo."},
        // Niveles vacíos o en cero valen "4.5" y "1.5": nunca se divide entre cero.
        {.promedio = 10,
         .saldo = "46",
         .maximo = "",
         .minimo = "",
         .color = kColorAmarilloClaro,
         .ayuda5 = "10",
         .ayuda6 = "2.22"},
        {.promedio = 10,
         .saldo = "46",
         .maximo = "0",
         .minimo = "1.5",
         .color = kColorAmarilloClaro,
         .ayuda5 = "10",
         .ayuda6 = "2.22"},
        {.promedio = 10,
         .saldo = "14",
         .maximo = "4.5",
         .minimo = "0",
         .color = kColorNaranja,
         .ayuda5 = "10",
         .ayuda6 = "-6.67"},
    };
    for (const Caso& c : casos) {
        // With an average of 0 there is no quotient to compare, so the balance alone decides: 5 is
        // white and 0 is red.
        const ColoreoCaja coloreo = ColorConsumoPromedio(c.promedio, c.saldo, c.maximo, c.minimo);
        const std::string caso = std::to_string(c.promedio) + " " + c.saldo + " " + c.maximo + "/" + c.minimo;
        EXPECT_EQ(coloreo.color, c.color) << caso;
        EXPECT_EQ(coloreo.ayudas[5], c.ayuda5) << caso;
        EXPECT_EQ(coloreo.ayudas[6], c.ayuda6) << caso;
    }
}

TEST_F(ConsumosCostos, ColorDeConsumoLeeElPromedioYLasAyudasGuardadas)
{
    // Three months of 10 average 10, the same input as the 46 case of ColorConsumoPromedio, but
    // here ColorConsumo looks the average up by itself.
    LineaCPTC(1, 1, 10, 10, 10);
    // A marker in the global, so the later check proves that saving replaced it.
    ValoresAyudaColor[6] = "antes";
    GuardarAyudasColor(ColorConsumo(bd(), 1, "46", "4.5", "1.5"));
    EXPECT_EQ(ValoresAyudaColor[5], "10");
    EXPECT_EQ(ValoresAyudaColor[6], "2.22");
    // Sin consumo, la ayuda 5 queda con el promedio del coloreo anterior.
    GuardarAyudasColor(ColorConsumo(bd(), 4, "0", "4.5", "1.5"));
    // GuardarAyudasColor writes just the slots that have a value, so code reading slot 5 may see
    // the figure of an earlier item.
    EXPECT_EQ(ValoresAyudaColor[5], "10");
    EXPECT_EQ(ValoresAyudaColor[6], "Sin consumo, sin saldo.");
}

TEST_F(ConsumosCostos, CostosLeidos)
{
    // A missing reference cost comes back as empty text whatever the cause, an unknown SelId
    // included, and not as "0".
    EXPECT_EQ(CostoReferencialSuministro(bd(), 1), "10.00");
    EXPECT_EQ(CostoReferencialSuministro(bd(), 2), "");  // catálogo con costo vacío
    EXPECT_EQ(CostoReferencialSuministro(bd(), 4), "");  // código que falta en el catálogo
    EXPECT_EQ(CostoReferencialSuministro(bd(), 5), "");  // no esencial
    EXPECT_EQ(CostoReferencialSuministro(bd(), 99), "");

    // The average is formatted with two decimals. Text that is not a number still counts in the
    // divisor: (3.5 + 0) ÷ 2 = 1.75. SelId 4 yields a bare "0".
    EXPECT_EQ(CostoPromedioLotes(bd(), 1), "3.00");  // costos distintos 2.00 y 4.00
    EXPECT_EQ(CostoPromedioLotes(bd(), 2), "1.75");  // 3.5 y "abc" (que vale 0)
    EXPECT_EQ(CostoPromedioLotes(bd(), 4), "0");

    EXPECT_EQ(CostoSeleccion(bd(), 1), "7.50");
    EXPECT_EQ(CostoSeleccion(bd(), 2), "0.00");
    EXPECT_EQ(CostoSeleccion(bd(), 99), "0");
    // Un costo de 0.045 no llega como 0.05 a la línea que lo compara o lo valora.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0.045' WHERE SelId = 1");
    EXPECT_EQ(CostoSeleccion(bd(), 1), "0.045");

    // The same PreCod exists under two FinId values with different costs. The lookup receives the
    // code alone and answers with the cost of the FinId 1 row.
    InsertarFilaBase(bd(), "TblPrestaciones", {{"PreCod", "P01"}, {"PreNom", "A"}, {"PreCos", "15.5"}, {"FinId", 1}});
    InsertarFilaBase(bd(), "TblPrestaciones", {{"PreCod", "P01"}, {"PreNom", "B"}, {"PreCos", "20"}, {"FinId", 2}});
    EXPECT_EQ(CostoPrestacion(bd(), "P01"), "15.5");
    EXPECT_EQ(CostoPrestacion(bd(), "P99"), "0");
}

TEST_F(ConsumosCostos, ColorDelCostoFrenteAlReferencial)
{
    struct Caso {
        const char* costo;
        std::optional<quint32> color;
        std::optional<QString> porcentaje;
    };
    // The percentage is (cost − 10.00) ÷ 10.00 × 100, and the colour follows the figure already
    // rounded to two decimals. Up to 0.00 is white, up to 15.00 light yellow, up to 30.00 orange,
    // and anything higher red. A cost of zero or one that is not a number sets neither colour nor
    // percentage.
    const Caso casos[] = {
        {.costo = "13.00", .color = kColorNaranja, .porcentaje = "30.00"},  // 30 exacto no pasa de 30
        {.costo = "13.01", .color = kColorRojo, .porcentaje = "30.10"},
        {.costo = "11.50", .color = kColorAmarilloClaro, .porcentaje = "15.00"},
        {.costo = "11.51", .color = kColorNaranja, .porcentaje = "15.10"},
        {.costo = "10.001", .color = kColorAmarilloClaro, .porcentaje = "0.01"},
        {.costo = "10.0004", .color = kColorBlanco, .porcentaje = "0.00"},  // 0.004 redondea a 0.00: blanco
        {.costo = "10.00", .color = kColorBlanco, .porcentaje = "0.00"},
        {.costo = "8", .color = kColorBlanco, .porcentaje = "-20.00"},
        {.costo = "0", .color = nullopt, .porcentaje = nullopt},
        {.costo = "abc", .color = nullopt, .porcentaje = nullopt},
    };
    for (const Caso& c : casos) {
        const ColoreoCaja coloreo = ColorCosto(bd(), 1, "Unitario", c.costo);
        EXPECT_EQ(coloreo.color, c.color) << c.costo;
        EXPECT_EQ(coloreo.ayudas[2], c.porcentaje) << c.costo;
        EXPECT_FALSE(coloreo.ayudas[1]) << c.costo;
        // Slot 4 carries the reference cost and is filled exactly when a colour was chosen.
        EXPECT_EQ(coloreo.ayudas[4], c.color ? std::optional<QString>("10.00") : nullopt) << c.costo;
    }
    // The third argument picks the slot for the percentage: Valorizado uses 1, Unitario 2 and
    // Promedio 3. An unknown name still gets its colour, but no percentage is stored.
    EXPECT_EQ(ColorCosto(bd(), 1, "Valorizado", "13.01").ayudas[1], "30.10");
    EXPECT_EQ(ColorCosto(bd(), 1, "Promedio", "13.01").ayudas[3], "30.10");
    const ColoreoCaja otro = ColorCosto(bd(), 1, "Otro", "13.01");
    EXPECT_EQ(otro.color, kColorRojo);
    EXPECT_FALSE(otro.ayudas[1] || otro.ayudas[2] || otro.ayudas[3]);
    // Sin referencial (no esencial, o costo de catálogo vacío): la caja queda como estaba.
    EXPECT_FALSE(ColorCosto(bd(), 5, "Unitario", "13").color);
    EXPECT_FALSE(ColorCosto(bd(), 2, "Unitario", "13").color);
}

TEST_F(ConsumosCostos, CostosGuardadosConPuntoDecimal)
{
    // The single save runs here inside a transaction opened by the test, while the list version
    // below is called without one. Both turn the decimal comma into a point before writing.
    EnTransaccion(bd(), [&] { return GuardarCostoSeleccion(bd(), 1, "12,5"); });
    EXPECT_EQ(Texto("SELECT SelCos FROM TblSeleccion WHERE SelId = 1"), "12.5");
    GuardarCostosSeleccion(bd(), {{2, "3,25"}, {4, "8"}, {2, "4,75"}});
    EXPECT_EQ(Texto("SELECT SelCos FROM TblSeleccion WHERE SelId = 2"), "4.75");  // el último
    EXPECT_EQ(Texto("SELECT SelCos FROM TblSeleccion WHERE SelId = 4"), "8");
    // SelId 1 is not in the list, so its earlier cost must survive the batch save.
    EXPECT_EQ(Texto("SELECT SelCos FROM TblSeleccion WHERE SelId = 1"), "12.5");
}

}  // namespace
