/*
 * Checks the arithmetic and the database reads behind a programming. The first tests call pure
 * functions with tables of cases: which month a column stands for, the monthly average, the
 * programmed quantity and the geometry of the consumption chart. The last two seed orders through
 * the fixture, open the database and compare the monthly figures read for a supply. Those figures
 * depend on source, programme and point, so the seeded numbers are chosen to show which row each
 * one came from.
 */
#include "ApoyoProgramacion.h"

#include "programming/GraficaConsumo.h"
#include "programming/Programaciones.h"
#include "shared/Conexion.h"

#include <gtest/gtest.h>

namespace {

// Period k starts k months before January of the chosen year, so a column lies columna - 1 -
// periodo months from that January. Period 6, column 6 gives -1, which is December 2018, and
// column 7 gives 0, which is January 2019.
TEST(PeriodoProgramacion, CadaColumnaCaeEnSuAnioTrimestreYMes)
{
    const struct {
        int periodo;
        int columna;
        MesPeriodo mes;
    } casos[] = {
        // "enero - diciembre": los doce meses del año elegido.
        {.periodo = 0, .columna = 1, .mes = {2019, 1, 1}},
        {.periodo = 0, .columna = 6, .mes = {2019, 2, 3}},
        {.periodo = 0, .columna = 12, .mes = {2019, 4, 3}},
        // "diciembre - noviembre": Mes 1 es diciembre del año anterior.
        {.periodo = 1, .columna = 1, .mes = {2018, 4, 3}},
        {.periodo = 1, .columna = 2, .mes = {2019, 1, 1}},
        {.periodo = 1, .columna = 12, .mes = {2019, 4, 2}},
        // "julio - junio": seis meses del año anterior.
        {.periodo = 6, .columna = 6, .mes = {2018, 4, 3}},
        {.periodo = 6, .columna = 7, .mes = {2019, 1, 1}},
        // "febrero - enero": once meses del año anterior y enero.
        {.periodo = 11, .columna = 1, .mes = {2018, 1, 2}},
        {.periodo = 11, .columna = 11, .mes = {2018, 4, 3}},
        {.periodo = 11, .columna = 12, .mes = {2019, 1, 1}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MesDePeriodo(2019, c.periodo, c.columna), c.mes) << c.periodo << " " << c.columna;
    // Fatal on purpose: the lines below index the list up to 11.
    ASSERT_EQ(TextosPeriodos().size(), 12);
    EXPECT_EQ(TextosPeriodos().front(), "enero - diciembre");
    EXPECT_EQ(TextosPeriodos()[1], "diciembre - noviembre");
    EXPECT_EQ(TextosPeriodos().back(), "febrero - enero");
    // Cada período nombra su primer y su último mes.
    const QStringList meses = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                               "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
    // Turns quarter and month of the quarter into an index from 0 to 11: quarter 4, month 3 gives
    // 3 x 3 + 3 - 1 = 11, "diciembre".
    const auto nombre = [&meses](const MesPeriodo& m) { return meses[(m.trimestre - 1) * 3 + m.mesTrimestre - 1]; };
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(TextosPeriodos()[k], nombre(MesDePeriodo(2019, k, 1)) + " - " + nombre(MesDePeriodo(2019, k, 12)));
}

// Months at zero count neither in the sum nor in the divisor. The months 10, 12 and 9 give 31 / 3
// = 10.33, raised to 11. With only 30 and 6 in the year the result is 36 / 2 = 18, not 36 / 12 =
// 3. No consumption at all must give 0 instead of dividing by zero.
TEST(CalculosProgramacion, ElCPMEsElTechoDelPromedioDeLosMesesConConsumo)
{
    const struct {
        ConsumosMeses meses;
        qint64 cpm;
    } casos[] = {
        {.meses = {10, 12, 9}, .cpm = 11},
        {.meses = {7, 8}, .cpm = 8},
        {.meses = {6, 7}, .cpm = 7},
        {.meses = {11, 11, 11}, .cpm = 11},
        {.meses = {0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 0, 6}, .cpm = 18},
        {.meses = {}, .cpm = 0},
        {.meses = {11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11}, .cpm = 11},
    };
    for (const auto& c : casos) EXPECT_EQ(CalcularCPMProgramacion(c.meses), c.cpm) << c.meses[0];
}

// Only the increase is rounded, and a half goes to the even neighbour. With 25 %, a total of 10
// adds 2.5, taken as 2, and gives 12; a total of 6 adds 1.5, taken as 2, and gives 8; a total of
// 14 adds 3.5, taken as 4, and gives 18.
TEST(CalculosProgramacion, LoProgramadoRedondeaElIncrementoAlPar)
{
    const struct {
        qint64 total;
        int incremento;
        // Kept as text so that decimals reach the calculation exactly. The cost is not rounded
        // before multiplying: 50 x 0.335 must be 16.75, whereas 0.34 would give 17.00.
        const char* costo;
        qint64 cantidad;
        const char* valor;
    } casos[] = {
        {.total = 120, .incremento = 15, .costo = "2.50", .cantidad = 138, .valor = "345.00"},
        {.total = 10, .incremento = 25, .costo = "1", .cantidad = 12, .valor = "12.00"},
        {.total = 6, .incremento = 25, .costo = "1", .cantidad = 8, .valor = "8.00"},
        {.total = 14, .incremento = 25, .costo = "0", .cantidad = 18, .valor = "0.00"},
        {.total = 50, .incremento = 0, .costo = "0.335", .cantidad = 50, .valor = "16.75"},
        {.total = 0, .incremento = 300, .costo = "3", .cantidad = 0, .valor = "0.00"},
    };
    for (const auto& c : casos) {
        const Programado p = CalcularProgramado(c.total, c.incremento, QString::fromLatin1(c.costo));
        EXPECT_EQ(p.cantidad, c.cantidad) << c.total << " " << c.incremento;
        EXPECT_EQ(p.costo, c.valor) << c.total << " " << c.incremento;
    }
}

// Nothing is drawn up to a maximum of 10. Above it the step fits a tenth of the maximum rounded
// half to even: 15 gives 2, 25 also gives 2 and 35 gives 4. Marks are the multiples of the step
// that do not pass the maximum, so 35 has eight, ending at 32.
TEST(GeometriaGrafica, ElPasoYLasMarcasSiguenAlMaximo)
{
    const struct {
        qint64 maximo;
        bool dibujar;
        qint64 paso;
        qint64 ultimaMarca;
        int marcas;
    } casos[] = {
        {.maximo = 0, .dibujar = false, .paso = 0, .ultimaMarca = 0, .marcas = 0},
        {.maximo = 10, .dibujar = false, .paso = 0, .ultimaMarca = 0, .marcas = 0},
        {.maximo = 11, .dibujar = true, .paso = 1, .ultimaMarca = 11, .marcas = 11},
        {.maximo = 14, .dibujar = true, .paso = 1, .ultimaMarca = 14, .marcas = 14},
        {.maximo = 15, .dibujar = true, .paso = 2, .ultimaMarca = 14, .marcas = 7},
        {.maximo = 25, .dibujar = true, .paso = 2, .ultimaMarca = 24, .marcas = 12},
        {.maximo = 35, .dibujar = true, .paso = 4, .ultimaMarca = 32, .marcas = 8},
        {.maximo = 1000, .dibujar = true, .paso = 100, .ultimaMarca = 1000, .marcas = 10},
    };
    for (const auto& c : casos) {
        std::array<qint64, 12> consumos{};
        // The peak sits in the middle of the array, so the maximum cannot be taken from either
        // end.
        consumos[4] = c.maximo;
        consumos[5] = c.maximo / 2;
        const GraficaConsumo g = CalcularGraficaConsumo(consumos);
        EXPECT_EQ(g.maximo, c.maximo);
        EXPECT_EQ(g.dibujar, c.dibujar) << c.maximo;
        if (!c.dibujar) {
            EXPECT_TRUE(g.linea.empty());
            continue;
        }
        EXPECT_EQ(g.paso, c.paso) << c.maximo;
        // Fatal, because front and back need at least one mark.
        ASSERT_EQ(int(g.marcas.size()), c.marcas) << c.maximo;
        EXPECT_EQ(g.marcas.front(), c.paso);
        EXPECT_EQ(g.marcas.back(), c.ultimaMarca) << c.maximo;
        // One step of room is left below zero and above the maximum: for 35 the axis runs from -4
        // to 39.
        EXPECT_DOUBLE_EQ(g.yMinimo, -double(c.paso));
        EXPECT_DOUBLE_EQ(g.yMaximo, double(c.maximo + c.paso));
    }
    std::array<qint64, 12> consumos = {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30};
    const GraficaConsumo g = CalcularGraficaConsumo(consumos);
    // El margen en precisión simple: la ventana va de 0.2 a 12.25.
    EXPECT_NEAR(g.xMinimo, 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(g.xMaximo, 12.25);
    // These two values lie 0.13333 to either side of x = 1, the position of the oldest month.
    EXPECT_NEAR(g.marcaDesde, 1.13333, 1e-5);
    EXPECT_NEAR(g.marcaHasta, 0.86667, 1e-5);
    EXPECT_NEAR(g.bordeRotulos, 0.8, 1e-6);
    // El mes más nuevo a la derecha, en x 12; el más antiguo en x 1.
    ASSERT_EQ(g.linea.size(), 12u);
    // Index i is placed at x = 12 - i, with the consumption as y.
    EXPECT_EQ(g.linea.front(), QPointF(12, 20));
    EXPECT_EQ(g.linea[1], QPointF(11, 1));
    EXPECT_EQ(g.linea.back(), QPointF(1, 30));
}

class LecturasProgramacion : public PruebaProgramacion {};

TEST_F(LecturasProgramacion, LaGraficaLeeLosCuatroPedidosMasNuevosPorSuClave)
{
    // Los pedidos del punto 1: el de clave mayor es el más nuevo, sea cual sea su trimestre.
    const int claves[] = {3, 9, 5, 7, 1};
    for (int i = 0; i < 5; ++i) {
        // Quarters run 1, 2, 3, 4, 1 while the keys are shuffled, so sorting by quarter would give
        // another order. Each consumption carries its key: 93 is the third month of order 9.
        Cpt(claves[i], 1, 2024, i % 4 + 1);
        LineaCpt(claves[i], 10, {claves[i] * 10 + 1, claves[i] * 10 + 2, claves[i] * 10 + 3}, {1, 1, 1}, {2, 2, 2});
    }
    // Its key is the highest of all, so it would come first if the point were not filtered.
    Cpt(20, 2, 2024, 1);  // de otro punto
    LineaCpt(20, 10, {999, 999, 999});
    AbrirBaseDatos();
    EXPECT_EQ(LeerConsumosGrafica(10, 1, 0, 1),
              (std::array<qint64, 12>{93, 92, 91, 73, 72, 71, 53, 52, 51, 33, 32, 31}));
    // Todas las fuentes suman; el programa no cuenta fuera de la fuente 2.
    EXPECT_EQ(LeerConsumosGrafica(10, 0, 4, 1)[0], 96);
    EXPECT_EQ(LeerConsumosGrafica(10, 3, 0, 1)[0], 2);
    // Con tres pedidos, los meses más antiguos quedan en 0.
    EXPECT_EQ(LeerConsumosGrafica(10, 1, 0, 2), (std::array<qint64, 12>{999, 999, 999}));

    Cptc(1, 7, 1);
    LineaCptc(1, 10, {5, 6, 7}, {1, 2, 3});
    CptcPrograma(1, 7, 4, 1);
    LineaCptcPrograma(1, 10, {40, 50, 60});
    CptPrograma(1, 1, 4, 2024, 1);
    LineaCptPrograma(1, 10, {4, 5, 6});
    // Point 0 reads the Cptc rows instead. Source 2 without a programme takes the second list of
    // the line, and with programme 4 it takes that programme's own rows. A programme with no rows
    // gives 0.
    EXPECT_EQ(LeerConsumosGrafica(10, 2, 0, 0)[0], 3);
    EXPECT_EQ(LeerConsumosGrafica(10, 2, 4, 0)[0], 60);
    EXPECT_EQ(LeerConsumosGrafica(10, 2, 4, 1)[0], 6);
    EXPECT_EQ(LeerConsumosGrafica(10, 2, 5, 1)[0], 0);
}

TEST_F(LecturasProgramacion, LosMesesSeLeenPorTrimestreDeCadaFuenteYPunto)
{
    Cpt(1, 1, 2024, 1);
    LineaCpt(1, 10, {10, 12, 9}, {1, 2, 3}, {0, 0, 5});
    Cpt(2, 1, 2023, 4);
    LineaCpt(2, 10, {4, 5, 6});
    Cpt(3, 2, 2024, 1);
    LineaCpt(3, 10, {70, 70, 70});
    CptPrograma(1, 1, 4, 2024, 1);
    LineaCptPrograma(1, 10, {7, 0, 0});
    Cptc(1, 7, 1);
    LineaCptc(1, 12, {11, 11, 11}, {0, 0, 0}, {1, 0, 0});
    AbrirBaseDatos();
    int lecturas = 0;
    // Period 1 of 2024 starts in December 2023, so order 2 contributes only its third month, the
    // leading 6. The 70s of point 2 must not appear.
    FiltrosProgramacion f{.fuente = 1, .programa = 0, .punto = 1, .anio = 2024, .periodo = 1};
    auto consumos = LeerConsumosPeriodo(f, [&lecturas] { ++lecturas; });
    EXPECT_EQ(lecturas, 5);  // el cuarto trimestre de 2023 y los cuatro de 2024
    EXPECT_EQ(consumos[10], (ConsumosMeses{6, 10, 12, 9}));
    f.fuente = 0;
    f.periodo = 0;
    // The three sources are added month by month: 10 + 1 + 0, 12 + 2 + 0 and 9 + 3 + 5.
    EXPECT_EQ(LeerConsumosPeriodo(f)[10], (ConsumosMeses{11, 14, 17}));
    f.fuente = 2;
    f.programa = 4;
    EXPECT_EQ(LeerConsumosPeriodo(f)[10], (ConsumosMeses{7}));
    f.programa = 0;
    EXPECT_EQ(LeerConsumosPeriodo(f)[10], (ConsumosMeses{1, 2, 3}));
    f.punto = 0;
    f.fuente = 0;
    consumos = LeerConsumosPeriodo(f);
    // A supply without rows must be absent from the result, not present with zeros. It is asked
    // with count because indexing a map would add the entry.
    EXPECT_EQ(consumos.count(10), 0u);
    EXPECT_EQ(consumos[12], (ConsumosMeses{12, 11, 11}));
}

}  // namespace
