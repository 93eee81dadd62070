/*
 * Runs the statements behind the list of distributions and their lines against a small stored
 * ledger and compares the rows as text. Each test first saves its distributions through the base
 * fixture, then calls Lista or Lineas, which build the statement from a search bar and run it with
 * Correr. The parameterised suites repeat one set of data with a different column and boxes each
 * time. Together they fix the order, the limit of fifty, the prefix search and the cost shown.
 */
#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "warehouse/Distribuciones.h"

#include <gtest/gtest.h>

namespace {

// Las sentencias de la lista de distribuciones y de sus líneas, corridas sobre
// distribuciones guardadas a mano.
class SentenciasDistribucion : public DistribucionesPrueba {
protected:
    // With no arguments there is no search and only the number comes back, which is enough to
    // check which rows are listed and in what order.
    static QStringList Lista(const BarraBusqueda& barra = {}, std::initializer_list<int> columnas = {0})
    {
        return Correr(SentenciaListaDistribuciones(barra), columnas);
    }
    // The same as Lista for the lines of one distribution, where the first column is the supply
    // code.
    static QStringList Lineas(int salida, const BarraBusqueda& barra = {}, std::initializer_list<int> columnas = {0})
    {
        return Correr(SentenciaLineasDistribucion(salida, barra), columnas);
    }
};

TEST_F(SentenciasDistribucion, LaListaTieneLasCincuentaMasAltasConLineasYBuscaNumerosPorPrefijo)
{
    Distribuciones(60);
    // Sin filas del libro, o con un punto que no existe, no se lista.
    Transaccion transaccion(bd());
    // Number 61 has its own row in the table but nothing in the ledger. It would head the list if
    // that row alone were enough.
    InsertarFila(bd(), "TblSalidas", {{"SalId", 61}, {"PunId", 1}, {"RepId", 1}, {"ObsId", 0}});
    transaccion.Confirmar();
    Distribucion({.id = 62, .parte = 9, .lineas = {{1, 1, 1}}});
    QStringList esperados;
    // From 60 down to 11 there are exactly fifty numbers, so 10 and below fall out and neither 61
    // nor 62 takes a place.
    for (int n = 60; n >= 11; --n) esperados << QString::number(n);
    EXPECT_EQ(Lista(), esperados);
    // The search comes before the cut to fifty: 10 and 1 are found although the plain list leaves
    // them out. The order is by number, so 1 comes after 10.
    EXPECT_EQ(Lista(Busqueda("Nº", {"1"})), Numeros({19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 1}));
    EXPECT_EQ(Lista(Busqueda("Nº Documento", {"6"})), Numeros({60, 6}));
    // El texto es literal: "%" no es un comodín.
    EXPECT_EQ(Lista(Busqueda("Nº", {"%"})), QStringList());
}

TEST_F(SentenciasDistribucion, CadaFilaLlevaPuntoConSuClaseRepresentanteSinLaParteQueFaltaYObservacion)
{
    GuardarDistribucion7();
    // The representative has no second surname, and the space that would precede it stays at the
    // end of the name.
    EXPECT_EQ(Lista({}, {0, 1, 2, 3, 4, 5, 6, 7}), QStringList({"7|7|SUS|ITS|P.S. ÑUÑOA|MARÍA QUISPE |2026-03-05|1"}));
}

// One text per search box: names and dates use three, the other columns one.
struct CasoLista {
    QString columna;
    QStringList cajas;
    QStringList numeros;
};

class BusquedaListaDistribuciones : public SentenciasDistribucion, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(BusquedaListaDistribuciones, CadaColumnaBuscaPorElComienzoDelValor)
{
    // Each distribution carries a line because without one it would not be listed. The point is
    // shared by 1 and 3 and the representative by 2 and 3, so a search can find two rows and show
    // their order.
    Distribucion({.id = 1, .parte = 1, .representante = 1, .fecha = {2026, 3, 5}, .lineas = {{1, 1, 1}}});
    Distribucion({.id = 2,
                  .parte = 2,
                  .representante = 2,
                  .fecha = {2026, 3, 15},
                  .fuente = 2,
                  .programa = 4,
                  .lineas = {{1, 1, 1}}});
    Distribucion({.id = 3, .parte = 1, .representante = 2, .fecha = {2025, 5, 1}, .fuente = 3, .lineas = {{1, 1, 1}}});
    EXPECT_EQ(Lista(Busqueda(GetParam().columna, GetParam().cajas)), GetParam().numeros);
}

// Several boxes must all match, and an empty one does not filter: month "3" with year "2026" finds
// 2 and 1 but not 3, which is from May 2025. "05" finds nothing because the day is compared
// without leading zeros.
INSTANTIATE_TEST_SUITE_P(
    Distribuciones, BusquedaListaDistribuciones,
    ::testing::Values(CasoLista{.columna = "F. / Reposición", .cajas = {"SUM"}, .numeros = {"2"}},
                      CasoLista{.columna = "F. / Reposición", .cajas = {""}, .numeros = {"3", "2", "1"}},
                      CasoLista{.columna = "Programa", .cajas = {"IT"}, .numeros = {"2"}},
                      // El nombre del punto, nunca su clase.
                      CasoLista{.columna = "Punto de Información", .cajas = {"VILLA"}, .numeros = {"3", "1"}},
                      CasoLista{.columna = "Punto de Información", .cajas = {"C.S"}, .numeros = {}},
                      CasoLista{.columna = "Representante", .cajas = {"", "QUI", ""}, .numeros = {"3", "2"}},
                      CasoLista{.columna = "Representante", .cajas = {"JUAN", "PÉREZ", "GÓMEZ"}, .numeros = {"1"}},
                      // Sin segundo apellido: la tercera caja vacía también lo encuentra.
                      CasoLista{.columna = "Representante", .cajas = {"MAR", "QUISPE", ""}, .numeros = {"3", "2"}},
                      // Día, mes y año como números: "1" es el 1 y del 10 al 19; "5" sólo el 5.
                      CasoLista{.columna = "Fecha", .cajas = {"1", "", ""}, .numeros = {"3", "2"}},
                      CasoLista{.columna = "Fecha", .cajas = {"5", "", ""}, .numeros = {"1"}},
                      CasoLista{.columna = "Fecha", .cajas = {"", "5", ""}, .numeros = {"3"}},
                      CasoLista{.columna = "Fecha", .cajas = {"", "3", "2026"}, .numeros = {"2", "1"}},
                      CasoLista{.columna = "Fecha", .cajas = {"05", "", ""}, .numeros = {}}));

TEST_F(SentenciasDistribucion, LasLineasVanPorClaseConElCostoDelLibroYSusColumnasOcultas)
{
    GuardarDistribucion7();
    // Uses the same supply as a line of distribution 7 but at another cost. If the cost came from
    // the supply or the lot, both would show the same figure.
    Distribucion({.id = 8, .lineas = {{4, 4, 1, "9.99"}}});
    // The order goes by kind of supply, not by code, since I-001 comes after M-002. The unit cost
    // keeps a third decimal when it has one, and the total is quantity by cost: 10 x 2.125 =
    // 21.25.
    EXPECT_EQ(Lineas(7, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
              QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|L-100|2027-03-31|4|1.50|6.00|1|0|1",
                           "M-002|PARACETAMOL|TABLETA|500 mg|L-200|2027-06-30|10|2.125|21.25|1|0|1",
                           "I-001|JERINGA|DESCARTABLE|5 ml|X_9|2028-02-28|2|1,000.00|2,000.00|1|0|2",
                           "N-001|ZINC|JARABE|20 mg|L-300|2027-10-31|3|0.25|0.75|1|0|4"}));
    // Column 8 is the total, here one unit at 9.99.
    EXPECT_EQ(Lineas(8, {}, {0, 8}), QStringList({"N-001|9.99"}));
}

struct CasoLineas {
    QString columna;
    QStringList cajas;
    QStringList codigos;
};

class BusquedaLineasDistribucion : public SentenciasDistribucion, public ::testing::WithParamInterface<CasoLineas> {};

TEST_P(BusquedaLineasDistribucion, CadaColumnaFiltraLasLineasDeLaDistribucion)
{
    GuardarDistribucion7();
    // The distribution is the same in all the cases, so the result depends only on the column and
    // the boxes.
    EXPECT_EQ(Lineas(7, Busqueda(GetParam().columna, GetParam().cajas)), GetParam().codigos);
}

// The three supply boxes are name, form and concentration. The two "Esencial" columns filter even
// with empty boxes: one leaves out N-001 and the other brings only that code. Day "3" finds the
// lots that expire on the 30th and 31st, but not the one of the 28th.
INSTANTIATE_TEST_SUITE_P(
    Distribuciones, BusquedaLineasDistribucion,
    ::testing::Values(
        CasoLineas{.columna = "Código", .cajas = {"M-00"}, .codigos = {"M-001", "M-002"}},
        CasoLineas{.columna = "Suministro", .cajas = {"JER", "", ""}, .codigos = {"I-001"}},
        CasoLineas{.columna = "Suministro", .cajas = {"", "TAB", "500"}, .codigos = {"M-002"}},
        CasoLineas{.columna = "Suministro Esencial", .cajas = {"", "", ""}, .codigos = {"M-001", "M-002", "I-001"}},
        CasoLineas{.columna = "Suministro Esencial", .cajas = {"Z", "", ""}, .codigos = {}},
        CasoLineas{.columna = "Suministro NO Esencial", .cajas = {"", "", ""}, .codigos = {"N-001"}},
        CasoLineas{.columna = "Suministro NO Esencial", .cajas = {"", "JAR", ""}, .codigos = {"N-001"}},
        CasoLineas{.columna = "Nº de Lote", .cajas = {"X_"}, .codigos = {"I-001"}},
        // "_" es literal: no toma el lugar del guion de "L-100".
        CasoLineas{.columna = "Nº de Lote", .cajas = {"L_"}, .codigos = {}},
        CasoLineas{.columna = "Fecha de Vencimiento", .cajas = {"", "", "2028"}, .codigos = {"I-001"}},
        CasoLineas{.columna = "Fecha de Vencimiento", .cajas = {"3", "", ""}, .codigos = {"M-001", "M-002", "N-001"}},
        CasoLineas{.columna = "Fecha de Vencimiento", .cajas = {"", "6", "2027"}, .codigos = {"M-002"}}));

}  // namespace
