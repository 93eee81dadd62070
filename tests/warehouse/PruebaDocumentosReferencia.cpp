/*
 * Checks the rows that the warehouse reference lists return for documents stored beforehand. The
 * tests write entries, distributions, adjustments or reports and then call Lista, which finds a
 * list by its key, builds the SQL from the selection and the search bar, and runs it. Results come
 * back as one string per row with the chosen columns joined by a bar, so an expected value fixes
 * content and order together. Supplies, contacts and lots that a test does not insert itself come
 * from the base fixture.
 */
#include "ApoyoFrmDisRep.h"

#include "database/Filas.h"
#include "warehouse/DocumentosReferencia.h"

#include <gtest/gtest.h>

namespace {

// Las sentencias de las nueve listas de referencia, corridas sobre documentos guardados a mano.
class ListasReferencia : public DistribucionesPrueba {
protected:
    // Columns count from 0. The default is column 1 alone, which in the document lists holds the
    // document number, so many expectations are just a list of numbers.
    static QStringList Lista(const char* clave, const SeleccionReferencia& seleccion, const BarraBusqueda& barra = {},
                             std::initializer_list<int> columnas = {1})
    {
        // EXPECT does not stop the function, so the empty return after it keeps an unknown key
        // from dereferencing a null definition.
        const DefinicionReferencia* definicion = DefinicionListaReferencia(QString::fromLatin1(clave));
        EXPECT_NE(definicion, nullptr) << clave;
        if (!definicion) return {};
        return Correr(CargaReferencia(*definicion, seleccion, barra).sentencia, columnas);
    }
    // The year is fixed at 2026, so a document of March 2025 can only appear if a list ignores the
    // year. A source or programme of 0 means no filter.
    static SeleccionReferencia Mes(int suministro, int mes, int fuente = 0, int programa = 0)
    {
        return {.id = suministro, .mes = mes, .fuente = fuente, .programa = programa, .gestion = 2026};
    }
    // Marzo de 2026 del suministro 1: la entrada 1 con dos lotes (fuente 1), la 12 de la
    // fuente 2 y el programa 4; fuera del mes, de la gestión o del suministro, la 120, la 3 y la 5.
    void EntradasDelMes()
    {
        // A line reads supply, lot, quantity: 5 units in lot 1 and 3 in lot 2.
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 5}, {1, 2, 3}}});
        Entrada(
            {.id = 12, .numero = "F-12", .fecha = {2026, 3, 20}, .fuente = 2, .programa = 4, .lineas = {{1, 1, 7}}});
        Entrada({.id = 120, .numero = "F-120", .fecha = {2026, 4, 1}, .lineas = {{1, 1, 2}}});
        Entrada({.id = 3, .numero = "F-3", .fecha = {2025, 3, 5}, .lineas = {{1, 1, 9}}});
        Entrada({.id = 5, .numero = "F-5", .lineas = {{2, 2, 4}}});
    }
};

TEST_F(ListasReferencia, UnaListaDelMesFiltraFuenteYProgramaSoloJuntosYSiempreEnLaGestionActual)
{
    EntradasDelMes();
    struct Caso {
        int fuente;
        int programa;
        QStringList documentos;
    };
    // Entry 1 is expected twice because the list gives a row per ledger line, not per document.
    // With source 2, programme 4 leaves entry 12 and programme 9 leaves nothing.
    const Caso casos[] = {
        {.fuente = 0, .programa = 0, .documentos = {"1", "1", "12"}},
        {.fuente = 1, .programa = 0, .documentos = {"1", "1"}},
        {.fuente = 2, .programa = 4, .documentos = {"12"}},
        {.fuente = 2, .programa = 9, .documentos = {}},
        // Sin fuente el programa no cuenta.
        {.fuente = 0, .programa = 9, .documentos = {"1", "1", "12"}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Lista("ListaEntradasPorSuministroMes", Mes(1, 3, caso.fuente, caso.programa)), caso.documentos)
            << caso.fuente << "/" << caso.programa;
    // Index 2 is entry 12, after the two rows of entry 1. value() gives an empty string when the
    // index is out of range, so a short list fails the comparison instead of aborting the run.
    EXPECT_EQ(Lista("ListaEntradasPorSuministroMes", Mes(1, 3), {}, {0, 1, 2, 3, 4, 5, 6}).value(2),
              "|12|F-12|7|Entrada (S ITS)|DROGUERÍA ÑANDÚ|2026-03-20");
    EXPECT_EQ(Lista("ListaEntradasPorSuministroMes", Mes(1, 4)), QStringList({"120"}));
}

TEST_F(ListasReferencia, LaBusquedaEsPorPrefijoConLosDiasYMesesComoNumerosYElTextoLiteral)
{
    EntradasDelMes();
    // The quote and the percent sign must be found as plain characters. The date, 15 March, lies
    // between those of entries 1 and 12, so entry 20 is listed before 12: the order follows the
    // date, not the number.
    Entrada({.id = 20, .numero = "F-1'%", .fecha = {2026, 3, 15}, .lineas = {{1, 1, 1}}});
    struct Caso {
        const char* columna;
        QStringList cajas;
        QStringList documentos;
    };
    // F-1_ finds nothing, whereas a LIKE wildcard would have matched F-12. The date boxes are day,
    // month and year, and an empty one does not filter. The day is matched as a number without a
    // leading zero, again by prefix: 1 finds day 15, but 05 does not find day 5.
    const Caso casos[] = {
        {"Nº Entrada", {"1"}, {"1", "1", "12"}},
        {"Nº Documento", {"F-12"}, {"12"}},
        {"Nº Documento", {"F-1'%"}, {"20"}},
        {"Nº Documento", {"F-1_"}, {}},
        {"Proveedor", {"DROG"}, {"1", "1", "20", "12"}},
        {"Fecha Registro", {"", "", ""}, {"1", "1", "20", "12"}},
        {"Fecha Registro", {"5", "3", "2026"}, {"1", "1"}},
        {"Fecha Registro", {"05", "", ""}, {}},
        {"Fecha Registro", {"1", "", ""}, {"20"}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(Lista("ListaEntradasPorSuministroMes", Mes(1, 3), Busqueda(caso.columna, caso.cajas)),
                  caso.documentos)
            << caso.columna << " " << caso.cajas.join('/').toStdString();
}

TEST_F(ListasReferencia, LasDistribucionesYLosAjustesDelMesMuestranSuParteYSeBuscanPorElNombre)
{
    // Here parte picks the point: 2 is shown as P.S. ÑUÑOA and 1 as C.S. VILLA ADELA.
    Distribucion({.id = 7, .parte = 2, .lineas = {{1, 1, 4}}});
    Distribucion({.id = 8, .parte = 1, .fuente = 3, .lineas = {{1, 1, 2}}});
    Positivo({.id = 2, .numero = "D-2", .tipo = 21, .lineas = {{1, 1, 6}}});
    Negativo({.id = 4, .tipo = 41, .lineas = {{1, 2, 1}}});
    EXPECT_EQ(Lista("ListaDitribucionesPorSuministroMes", Mes(1, 3), {}, {1, 2, 3, 4, 5}),
              QStringList({"7|7|4|Distribución (S )|P.S. ÑUÑOA", "8|8|2|Distribución (V )|C.S. VILLA ADELA"}));
    EXPECT_EQ(Lista("ListaDitribucionesPorSuministroMes", Mes(1, 3, 3)), QStringList({"8"}));
    // The column shows the kind of point before its name, but the search looks at the name alone:
    // VILLA finds C.S. VILLA ADELA, while C.S., the visible start of the cell, finds nothing.
    EXPECT_EQ(Lista("ListaDitribucionesPorSuministroMes", Mes(1, 3), Busqueda("Punto de Información", {"VILLA"})),
              QStringList({"8"}));
    EXPECT_EQ(Lista("ListaDitribucionesPorSuministroMes", Mes(1, 3), Busqueda("Punto de Información", {"C.S."})),
              QStringList());
    EXPECT_EQ(Lista("ListaPositivosPorSuministroMes", Mes(1, 3), {}, {1, 2, 3, 4, 5}),
              QStringList({"2|D-2|6|Donación (S )|DROGUERÍA ÑANDÚ"}));
    // This adjustment was given no document number, and its id, 4, is shown in that column. The
    // search further down uses the same value, so 5 finds nothing.
    EXPECT_EQ(Lista("ListaNegativosPorSuministroMes", Mes(1, 3), Busqueda("Receptor", {"HOSP"}), {1, 2, 3, 5}),
              QStringList({"4|4|1|HOSPITAL DEL SUR"}));
    EXPECT_EQ(Lista("ListaNegativosPorSuministroMes", Mes(1, 3), Busqueda("Nº Documento", {"5"})), QStringList());
}

TEST_F(ListasReferencia, LaListaDeLotesSumaElSaldoDeCadaLoteActivoConCerosYNegativos)
{
    Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 5}, {1, 2, 3}, {1, 4, 2}}});
    // Lot 2 ends at 3 - 3 = 0 and lot 4 at 2 - 6 = -4, so the list has to keep both a zero and a
    // negative balance.
    Negativo({.id = 1, .tipo = 41, .lineas = {{1, 2, 3}, {1, 4, 6}}});
    // Un lote de igual número y vencimiento que el 1 suma con él; uno inactivo no sale.
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblLotes",
                 {{"LotId", 5}, {"LotNro", "L-100"}, {"LotVto", QDate(2027, 3, 31)}, {"LotCos", "9"}, {"LotAct", 1}});
    InsertarFila(bd(), "TblLotes",
                 {{"LotId", 6}, {"LotNro", "L-900"}, {"LotVto", QDate(2026, 1, 31)}, {"LotCos", "9"}, {"LotAct", 0}});
    transaccion.Confirmar();
    // Lots 5 and 6 are committed before this adjustment refers to them. Its date in 2025 does not
    // matter, because the balance is not limited to a month or year: L-100 gives 5 + 4 = 9.
    Positivo({.id = 2, .numero = "D-2", .tipo = 21, .fecha = {2025, 1, 1}, .lineas = {{1, 5, 4}, {1, 6, 8}}});
    EXPECT_EQ(Lista("ListaLotesFechasSaldo", {.id = 1}, {}, {0, 1, 2, 3, 4}),
              QStringList({"M-002|PARACETAMOL, TABLETA, 500 mg|L-100|2027-03-31|9",
                           "M-002|PARACETAMOL, TABLETA, 500 mg|L-200|2027-06-30|0",
                           "M-002|PARACETAMOL, TABLETA, 500 mg|L-300|2027-10-31|-4"}));
    EXPECT_EQ(Lista("ListaLotesFechasSaldo", {.id = 1}, Busqueda("Nº de Lote", {"L-2"}), {2}), QStringList({"L-200"}));
}

TEST_F(ListasReferencia, LasListasDeUnContactoDanUnaFilaPorCombinacionElMasNuevoPrimero)
{
    // Two supplies under the same source give a single row, because this list does not split a
    // document by supply.
    Entrada({.id = 1, .numero = "F-1", .observacion = "Urgente", .lineas = {{1, 1, 5}, {2, 2, 3}}});
    Entrada({.id = 2, .numero = "F-2", .fecha = {2025, 6, 9}, .lineas = {{3, 3, 1}}});
    // Adds a line of source 2 to entry 2, which already has one of source 1, so that entry yields
    // two rows, SUS and SUMI.
    LineasLibro("EntId", "MovEnt", 10, {.id = 2, .fecha = {2025, 6, 9}, .fuente = 2, .lineas = {{1, 1, 1}}});
    // Belongs to contact 2 and must stay out of the lists of contact 1.
    Entrada({.id = 3, .numero = "F-3", .parte = 2, .lineas = {{1, 1, 1}}});
    Negativo({.id = 4, .tipo = 41, .lineas = {{1, 1, 1}}});
    const SeleccionReferencia proveedor{.id = 1};
    // Entry 2 comes before entry 1 although its date is earlier, so the newest is the one with the
    // higher number.
    EXPECT_EQ(Lista("ListaProveedorEntradas", proveedor, {}, {1, 2, 3, 4, 5, 6}),
              QStringList({"2|F-2|SUS|||2025-06-09", "2|F-2|SUMI|||2025-06-09", "1|F-1|SUS||Urgente|2026-03-05"}));
    EXPECT_EQ(Lista("ListaProveedorEntradas", proveedor, Busqueda("Fecha Registro", {"9", "6", ""})),
              QStringList({"2", "2"}));
    // URG finds Urgente, so upper and lower case are not told apart.
    EXPECT_EQ(Lista("ListaProveedorEntradas", proveedor, Busqueda("Observaciones", {"URG"})), QStringList({"1"}));
    EXPECT_EQ(Lista("ListaProveedorEntradas", proveedor, Busqueda("F. / Reposición", {"SUMI"})), QStringList({"2"}));
    EXPECT_EQ(Lista("ListaProveedorNegativos", {.id = 1}, Busqueda("Nº de Documento", {"4"}), {1, 2}),
              QStringList({"4|4"}));
    EXPECT_EQ(Lista("ListaProveedorPositivos", proveedor), QStringList());
}

TEST_F(ListasReferencia, LaListaDelImmcTomaLaCantidadDeLaColumnaYElSaldoFinalDeLasTresFuentes)
{
    // El almacén es el punto 0 de toda base.
    struct Informe {
        int id, punto, mes, gestion;
        const char* tipo;
    };
    // Reports 1 to 3 are of March 2026. Report 4 fails on the year and report 5 on the month, so
    // neither may appear.
    const Informe informes[] = {{1, 1, 3, 2026, "Registro Manual"},
                                {2, 2, 3, 2026, "Archivo de Consolidación"},
                                {3, 0, 3, 2026, "Registro Automático"},
                                {4, 1, 3, 2025, "Registro Manual"},
                                {5, 2, 4, 2026, "Registro Manual"}};
    Transaccion transaccion(bd());
    for (const Informe& informe : informes) {
        InsertarFila(bd(), "TblIMMs",
                     {{"IMMId", informe.id},
                      {"PunId", informe.punto},
                      {"IMMNro", informe.mes},
                      {"IMMGes", informe.gestion},
                      {"IMMTip", informe.tipo}});
        // Saldo inicial 100 por fuente, recibido 10, consumido 20, ajustes +3 y -1 (y el id de más).
        const int inicial = 100 + informe.id;
        // Each source ends at initial + 10 - 20 + 3 - 1, that is, initial - 8. Report 1 goes from
        // 101 to 93, or 279 over three sources; report 2 gives 282 and report 3 gives 285. The
        // different starting balances tell the reports apart.
        const ValoresFila linea{{"IMMId", informe.id}, {"SelId", 1},   {"IMMSMS", inicial}, {"IMMSMP", inicial},
                                {"IMMSMV", inicial},   {"IMMRMS", 10}, {"IMMRMP", 10},      {"IMMRMV", 10},
                                {"IMMCMS", 20},        {"IMMCMP", 20}, {"IMMCMV", 20},      {"IMMAPS", 3},
                                {"IMMAPP", 3},         {"IMMAPV", 3},  {"IMMANS", 1},       {"IMMANP", 1},
                                {"IMMANV", 1}};
        InsertarFila(bd(), "TblIMM", linea);
    }
    transaccion.Confirmar();
    // The id is the supply, and the column to show travels in parametro, leading space included.
    const auto immc = [](const char* columna) {
        return SeleccionReferencia{.id = 1, .mes = 3, .gestion = 2026, .parametro = QString::fromLatin1(columna)};
    };
    EXPECT_EQ(Lista("MovimientosIMMC", immc(" SFM-T"), {}, {0, 1, 2, 3}),
              QStringList({"0|0|Registro Automático|285", "20102|ÑUÑOA|Archivo de Consolidación|282",
                           "20101|VILLA ADELA|Registro Manual|279"}));
    // The ending chooses the sources: -T adds up the three, while -S takes one, hence 95 here
    // against 285 above.
    EXPECT_EQ(Lista("MovimientosIMMC", immc(" SFM-S"), {}, {3}), QStringList({"95", "94", "93"}));
    EXPECT_EQ(Lista("MovimientosIMMC", immc(" RM-T"), {}, {3}), QStringList({"30", "30", "30"}));
    // 2010 is a prefix of 20101 and 20102 but not of the warehouse's code 0, so two rows remain.
    EXPECT_EQ(Lista("MovimientosIMMC", immc(" AN(-)-V"), Busqueda("Código", {"2010"}), {3}), QStringList({"1", "1"}));
    EXPECT_EQ(Lista("MovimientosIMMC", immc(" CM-P"), Busqueda("Punto de Información", {"ÑU"}), {0}),
              QStringList({"20102"}));
}

}  // namespace
