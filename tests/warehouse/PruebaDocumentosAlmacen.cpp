/*
 * Checks the statements that list warehouse documents (entries, positive and negative adjustments)
 * and their lines, by saving documents in a test ledger and comparing the rows that come back.
 * Lista and Lineas build the statement for a class of document and a search bar, and Correr runs
 * it and joins the chosen columns. Most of the work goes into the search: prefixes, literal
 * characters and dates split into day, month and year. One test looks at the query plan instead of
 * the rows, and the last exports the initial inventory and reads the workbook.
 */
#include "ApoyoFrmAlmRep.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresConteo.h"
#include "warehouse/DocumentosAlmacen.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Las sentencias de la lista de documentos y de las líneas, corridas sobre documentos
// guardados a mano: lo que la lista y la ventana mostrarían.
class SentenciasDocumentos : public DocumentosAlmacenPrueba {
protected:
    // The class of document chooses which numbers are listed, so the same number can exist in
    // several classes without mixing.
    static QStringList Lista(ClaseDocumento clase, const BarraBusqueda& barra = {},
                             std::initializer_list<int> columnas = {0})
    {
        return Correr(SentenciaListaDocumentos(clase, barra), columnas);
    }
    // The number alone does not identify a document, so the class goes with it here too.
    static QStringList Lineas(ClaseDocumento clase, int id, const BarraBusqueda& barra = {},
                              std::initializer_list<int> columnas = {0})
    {
        return Correr(SentenciaLineasDocumento(clase, id, barra), columnas);
    }
};

TEST_F(SentenciasDocumentos, LaListaTieneLosCincuentaNumerosMasAltosYBuscaNumerosPorPrefijo)
{
    Entradas(120);
    QStringList esperados;
    // From 120 down to 71 there are fifty numbers, the limit of the list.
    for (int n = 120; n >= 71; --n) esperados << QString::number(n);
    EXPECT_EQ(Lista(ClaseDocumento::Entrada), esperados);
    // "1": el 1, del 10 al 19 y del 100 al 120, el más alto primero, a lo sumo 50.
    QStringList prefijo;
    // The prefix gives 21 + 10 + 1 = 32 numbers, under the limit, so none is cut off. The numeric
    // order puts 100 before 19, which a text order would not do.
    for (int n = 120; n >= 100; --n) prefijo << QString::number(n);
    for (int n = 19; n >= 10; --n) prefijo << QString::number(n);
    prefijo << "1";
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Nº", {"1"})), prefijo);
    // The document number is text with its own prefix, so "F-11" finds F-11 and F-110 to F-119.
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Nº Documento", {"F-11"})),
              Numeros({119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 11}));
}

TEST_F(SentenciasDocumentos, ElInventarioInicialYLosDocumentosCeroNuncaSeListan)
{
    // The initial inventory: type 20 with document number "0". It has a ledger line like the
    // others, so lacking lines is not what keeps it off the list.
    Positivo({.id = 1, .numero = "0", .tipo = 20, .parte = 0, .representante = 0, .lineas = {{1, 1, 5}}});
    Positivo({.id = 2, .numero = "D-2", .tipo = 21, .lineas = {{1, 1, 5}}});
    Positivo({.id = 12, .numero = "D-12", .tipo = 21, .lineas = {{2, 2, 5}}});
    EXPECT_EQ(Lista(ClaseDocumento::Positivo), Numeros({12, 2}));
    // Document 1 also begins with "1", so this shows that a search does not bring the initial
    // inventory back.
    EXPECT_EQ(Lista(ClaseDocumento::Positivo, Busqueda("Nº", {"1"})), Numeros({12}));
    // Not even its own document number finds it.
    EXPECT_EQ(Lista(ClaseDocumento::Positivo, Busqueda("Nº Documento", {"0"})), QStringList());
    // Las filas de los ajustes llevan EntId 0 y NegId 0: la entrada 0 y el ajuste 0 no salen.
    EXPECT_EQ(Lista(ClaseDocumento::Entrada), QStringList());
    EXPECT_EQ(Lista(ClaseDocumento::Negativo), QStringList());
}

TEST_F(SentenciasDocumentos, UnaFilaPorCombinacionDistintaYNombresConLaParteQueFalta)
{
    // Two lines with the same document data must give a single row in the list.
    Entrada({.id = 1, .numero = "F-1", .representante = 2, .lineas = {{1, 1, 5}, {2, 2, 3}}});
    Entrada({.id = 2, .numero = "F-2", .fuente = 1, .lineas = {{1, 1, 5}}});
    // Adds ledger rows to entry 2 under another source. The entry then has two different
    // combinations and takes two rows.
    LineasLibro("EntId", "MovEnt", 10, {.id = 2, .fuente = 2, .lineas = {{2, 2, 1}, {3, 3, 1}}});
    // The query does not fix the order of the two rows of entry 2, so they are sorted here, which
    // puts SUMI before SUS. The sort takes two rows at most and fewer if fewer came back, so it
    // never runs past the end of the list.
    QStringList filas = Lista(ClaseDocumento::Entrada, {}, {0, 1, 2, 3, 4, 5, 6});
    // Las dos combinaciones del 2 empatan en el orden: primero las dos, después el 1.
    std::sort(filas.begin(), filas.begin() + std::min<qsizetype>(2, filas.size()));
    // Entry 1 appears once in spite of its two lines. Its representative has no second surname,
    // hence the space at the end of the name.
    EXPECT_EQ(filas, QStringList({"2|F-2|SUMI||DROGUERÍA ÑANDÚ|JUAN PÉREZ GÓMEZ|2026-03-05",
                                  "2|F-2|SUS||DROGUERÍA ÑANDÚ|JUAN PÉREZ GÓMEZ|2026-03-05",
                                  "1|F-1|SUS||DROGUERÍA ÑANDÚ|MARÍA QUISPE |2026-03-05"}));
}

// La fecha se mira primero en el índice del documento; uno cuyas filas llevan dos fechas
// se encuentra por cualquiera de ellas, con la fila de esa fecha.
TEST_F(SentenciasDocumentos, LaFechaSeBuscaEnCadaFilaDeUnDocumentoConVariasFechas)
{
    Entrada({.id = 1, .numero = "F-1", .fecha = QDate(2026, 3, 5), .lineas = {{1, 1, 5}}});
    Entrada({.id = 2, .numero = "F-2", .fecha = QDate(2026, 3, 5), .lineas = {{1, 1, 5}}});
    Entrada({.id = 3, .numero = "F-3", .fecha = QDate(2026, 4, 9), .lineas = {{1, 1, 5}}});
    // Entry 2 now has rows of March 2026 and of April 2025.
    LineasLibro("EntId", "MovEnt", 10, {.id = 2, .fecha = QDate(2025, 4, 9), .lineas = {{2, 2, 1}}});
    // Entry 2 comes with its April date, the one that matched, and not with the date it was saved
    // with first. The order is still by number, not by date.
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Fecha", {"9", "4", ""}), {0, 6}),
              QStringList({"3|2026-04-09", "2|2025-04-09"}));
    // The same entry is found by its other date and shows that one instead.
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Fecha", {"5", "3", "2026"}), {0, 6}),
              QStringList({"2|2026-03-05", "1|2026-03-05"}));
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Fecha", {"", "", "2025"}), {0}), QStringList({"2"}));
}

// The class is part of the case because the columns that can be searched change with it: provider
// for entries, receiver for negative adjustments.
struct CasoBusqueda {
    ClaseDocumento clase;
    QString columna;
    QStringList cajas;
    QStringList numeros;
};

class BusquedaLista : public SentenciasDocumentos, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(BusquedaLista, CadaColumnaBuscaPorElComienzoDelValor)
{
    // Day 15 is there for the search by "1", which must find it as well as a day 1 would be found;
    // day 5 must stay out.
    const QDate marzo5(2026, 3, 5), marzo15(2026, 3, 15), mayo5(2026, 5, 5);
    Entrada({.id = 1,
             .numero = "FAC-10",
             .parte = 1,
             .representante = 1,
             .fecha = marzo5,
             .fuente = 1,
             .lineas = {{1, 1, 1}}});
    // The apostrophe in the number checks that the text reaches the statement as a value. Joined
    // into the SQL it would close the string early.
    Entrada({.id = 2,
             .numero = "NR'7",
             .parte = 2,
             .representante = 2,
             .fecha = marzo15,
             .fuente = 2,
             .programa = 4,
             .lineas = {{1, 1, 1}}});
    Entrada({.id = 3,
             .numero = "FAC-2",
             .parte = 2,
             .representante = 1,
             .fecha = mayo5,
             .fuente = 3,
             .lineas = {{1, 1, 1}}});
    // Numbers 2 and 3 also exist as entries, with other data, so a search that mixed the classes
    // would give a different result.
    Positivo(
        {.id = 2, .numero = "D-1", .tipo = 21, .parte = 1, .representante = 2, .fecha = marzo5, .lineas = {{1, 1, 1}}});
    Positivo(
        {.id = 3, .numero = "D-2", .tipo = 28, .parte = 2, .representante = 1, .fecha = mayo5, .lineas = {{1, 1, 1}}});
    Negativo({.id = 7, .tipo = 41, .parte = 1, .representante = 1, .fecha = marzo5, .lineas = {{1, 1, 1}}});
    // It has no receiver (part 0) and is still listed, under a name that begins with "SIN". The
    // numbers 7 and 17 tell a prefix from a match anywhere: "1" finds 17, and 7 would only find 7.
    Negativo({.id = 17, .tipo = 44, .parte = 0, .representante = 2, .fecha = mayo5, .lineas = {{1, 1, 1}}});
    const CasoBusqueda& caso = GetParam();
    QStringList cajas = caso.cajas;
    EXPECT_EQ(Lista(caso.clase, Busqueda(caso.columna, cajas)), caso.numeros);
}

// Upper and lower case are alike, also for letters such as Ñ. An unknown column ("Otra") does not
// filter, so all the entries come back. For positive adjustments the document number is apart from
// the number of the list: "D-2" belongs to number 3.
const CasoBusqueda kBusquedasLista[] = {
    {.clase = ClaseDocumento::Entrada, .columna = "Nº Documento", .cajas = {"FAC"}, .numeros = {"3", "1"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Nº Documento", .cajas = {"fac-1"}, .numeros = {"1"}},
    // Lo pegado es literal: la comilla, el % y el _ no rompen la sentencia ni son comodines.
    {.clase = ClaseDocumento::Entrada, .columna = "Nº Documento", .cajas = {"NR'"}, .numeros = {"2"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Proveedor", .cajas = {"INTI 50%_"}, .numeros = {"3", "2"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Proveedor", .cajas = {"%"}, .numeros = {}},
    {.clase = ClaseDocumento::Entrada, .columna = "Proveedor", .cajas = {"_NTI"}, .numeros = {}},
    {.clase = ClaseDocumento::Entrada, .columna = "Proveedor", .cajas = {"droguería ñ"}, .numeros = {"1"}},
    {.clase = ClaseDocumento::Entrada, .columna = "F. / Reposición", .cajas = {"SU"}, .numeros = {"2", "1"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Programa", .cajas = {"IT"}, .numeros = {"2"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Representante", .cajas = {"MAR", "", ""}, .numeros = {"2"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Representante", .cajas = {"", "PÉ", "GÓ"}, .numeros = {"3", "1"}},
    // Día 5 de marzo de cualquier año; sin ceros a la izquierda; 1 también es 10 a 19.
    {.clase = ClaseDocumento::Entrada, .columna = "Fecha", .cajas = {"5", "3", ""}, .numeros = {"1"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Fecha", .cajas = {"05", "", ""}, .numeros = {}},
    {.clase = ClaseDocumento::Entrada, .columna = "Fecha", .cajas = {"1", "", "2026"}, .numeros = {"2"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Fecha", .cajas = {"", "", ""}, .numeros = {"3", "2", "1"}},
    {.clase = ClaseDocumento::Entrada, .columna = "Otra", .cajas = {"X"}, .numeros = {"3", "2", "1"}},
    {.clase = ClaseDocumento::Positivo, .columna = "Tipo de Ajuste", .cajas = {"don"}, .numeros = {"2"}},
    {.clase = ClaseDocumento::Positivo, .columna = "Proveedor", .cajas = {"INTI"}, .numeros = {"3"}},
    {.clase = ClaseDocumento::Positivo, .columna = "Nº Documento", .cajas = {"D-2"}, .numeros = {"3"}},
    {.clase = ClaseDocumento::Negativo, .columna = "Nº Documento", .cajas = {"1"}, .numeros = {"17"}},
    {.clase = ClaseDocumento::Negativo, .columna = "Receptor", .cajas = {"SIN"}, .numeros = {"17"}},
    {.clase = ClaseDocumento::Negativo, .columna = "Tipo de Ajuste", .cajas = {"CORR"}, .numeros = {"17"}},
    {.clase = ClaseDocumento::Negativo,
     .columna = "Representante",
     .cajas = {"JUAN", "PÉREZ", "GÓMEZ"},
     .numeros = {"7"}},
};

// Each row of the table becomes a test of its own with freshly saved documents.
INSTANTIATE_TEST_SUITE_P(Documentos, BusquedaLista, ::testing::ValuesIn(kBusquedasLista));

// Las tres cajas de la fecha (día, mes, año) buscan cada parte de la fecha guardada como un
// número sin ceros a la izquierda que empieza con lo tecleado. Los documentos: uno por fecha,
// el 6 con hora, el 8 del año 202, el 9 con filas de dos fechas y el 10 sin fecha.
struct CasoFechaDocumento {
    QStringList cajas;
    QStringList numeros;
};

// Keeps the saving of the documents apart from the search, so that each case starts from the same
// ten.
class FechaBuscadaDocumentos : public SentenciasDocumentos, public ::testing::WithParamInterface<CasoFechaDocumento> {
protected:
    void GuardarDocumentosFechados()
    {
        // The date of document n is at position n - 1. Numbers 8, 9 and 10 start out like number 1
        // and are changed below, so any difference in the results comes from that change.
        const QDate fechas[] = {{2026, 3, 5},  {2026, 3, 15},  {2026, 10, 1}, {2026, 12, 31}, {2025, 1, 10},
                                {2019, 11, 9}, {2026, 11, 30}, {2026, 3, 5},  {2026, 3, 5},   {2026, 3, 5}};
        for (int id = 1; id <= 10; ++id)
            Entrada(
                {.id = id, .numero = QStringLiteral("F-%1").arg(id), .fecha = fechas[id - 1], .lineas = {{1, 1, 1}}});
        // Gives number 9 a second date, the same as that of number 5, so both must be found by it.
        LineasLibro("EntId", "MovEnt", 10, {.id = 9, .fecha = QDate(2025, 1, 10), .lineas = {{2, 2, 1}}});
        // These values are written straight into the table because a QDate cannot carry a time.
        // The updates have to come after the entries are saved, since they change rows that
        // already exist.
        EscribirBase(bd(), "UPDATE TblMovimiento SET MovFch = '2019-11-09 10:20:30' WHERE EntId = 6");
        // The year takes four digits in the stored text but counts as 202, so "202" finds it and
        // "0202" does not.
        EscribirBase(bd(), "UPDATE TblMovimiento SET MovFch = '0202-03-05' WHERE EntId = 8");
        // With no date there is no day, month or year to compare, and number 10 is absent from all
        // the expected results.
        EscribirBase(bd(), "UPDATE TblMovimiento SET MovFch = NULL WHERE EntId = 10");
    }
};

TEST_P(FechaBuscadaDocumentos, CadaParteEsUnNumeroQueEmpiezaConLoTecleado)
{
    GuardarDocumentosFechados();
    EXPECT_EQ(Lista(ClaseDocumento::Entrada, Busqueda("Fecha", GetParam().cajas)), GetParam().numeros);
}

// Each box is a prefix of its own number. "1" as day finds the 1st, 10th and 15th, and "31" with
// "1" finds December because 12 begins with 1. Year "2" finds 2026 and 202, but "26" finds
// neither, as it is not the beginning. With three empty boxes number 9 comes twice, once per date,
// and number 10 not at all. Letters, "%" and "_" match nothing.
const CasoFechaDocumento kFechasBuscadasDocumentos[] = {
    {.cajas = {"5", "3", ""}, .numeros = {"9", "8", "1"}},
    {.cajas = {"5", "3", "2026"}, .numeros = {"9", "1"}},
    {.cajas = {"5", "3", "202"}, .numeros = {"9", "8", "1"}},
    {.cajas = {"5", "3", "20"}, .numeros = {"9", "8", "1"}},
    {.cajas = {"5", "3", "2"}, .numeros = {"9", "8", "1"}},
    {.cajas = {"5", "3", "26"}, .numeros = {}},
    {.cajas = {"5", "3", "0202"}, .numeros = {}},
    {.cajas = {"05", "3", ""}, .numeros = {}},
    {.cajas = {"5", "03", ""}, .numeros = {}},
    {.cajas = {"15", "3", ""}, .numeros = {"2"}},
    {.cajas = {"1", "", ""}, .numeros = {"9", "5", "3", "2"}},
    {.cajas = {"3", "", ""}, .numeros = {"7", "4"}},
    {.cajas = {"0", "", ""}, .numeros = {}},
    {.cajas = {"", "1", ""}, .numeros = {"9", "7", "6", "5", "4", "3"}},
    {.cajas = {"", "3", ""}, .numeros = {"9", "8", "2", "1"}},
    {.cajas = {"31", "12", "2026"}, .numeros = {"4"}},
    {.cajas = {"31", "1", ""}, .numeros = {"4"}},
    {.cajas = {"30", "11", ""}, .numeros = {"7"}},
    {.cajas = {"9", "11", ""}, .numeros = {"6"}},
    {.cajas = {"9", "11", "2019"}, .numeros = {"6"}},
    {.cajas = {"10", "1", "2025"}, .numeros = {"9", "5"}},
    {.cajas = {"1", "10", "2026"}, .numeros = {"3"}},
    {.cajas = {"", "", "2019"}, .numeros = {"6"}},
    {.cajas = {"", "", ""}, .numeros = {"9", "9", "8", "7", "6", "5", "4", "3", "2", "1"}},
    {.cajas = {"a", "", ""}, .numeros = {}},
    {.cajas = {"%", "3", ""}, .numeros = {}},
    {.cajas = {"5", "_", ""}, .numeros = {}},
};

INSTANTIATE_TEST_SUITE_P(Documentos, FechaBuscadaDocumentos, ::testing::ValuesIn(kFechasBuscadasDocumentos));

// Con día y mes tecleados los documentos salen del índice de la fecha (un rango por día
// posible); con más días posibles, de recorrer los documentos en su orden.
TEST_F(SentenciasDocumentos, PocosDiasPosiblesSeLeenPorElIndiceDeLaFecha)
{
    // One entry is enough, because the test reads the plan and not the rows.
    Entrada({.id = 1, .lineas = {{1, 1, 1}}});
    // What decides is how many days the boxes allow. "5" and "3" give a single day of the year,
    // and "31" with "1" one day in each of months 1, 10, 11 and 12. "1" with "1" would give 11
    // days in 4 months, 44 ranges, and goes the other way. Without a day or without a month the
    // date index is not used either, even if the year is given.
    const struct {
        QStringList cajas;
        bool porFecha;
    } casos[] = {{{"5", "3", ""}, true},     {{"31", "1", "2026"}, true}, {{"05", "3", ""}, true},
                 {{"", "3", "2026"}, false}, {{"1", "1", ""}, false},     {{"5", "", ""}, false}};
    for (const auto& caso : casos) {
        const SentenciaLista sentencia =
            SentenciaListaDocumentos(ClaseDocumento::Entrada, Busqueda("Fecha", caso.cajas));
        QStringList plan;
        // EXPLAIN QUERY PLAN makes SQLite describe how it would run the statement, with the
        // description of each step in column 3. The statement and its values are the same ones the
        // list uses, so the plan is the real one.
        Consulta consulta(bd(), ("EXPLAIN QUERY PLAN " + sentencia.sql).toStdString(), sentencia.valores);
        while (consulta.Siguiente()) plan << consulta.Texto(3);
        // This is how SQLite writes a range over an indexed column, so the check depends on that
        // wording and on the column name MovFch. When it fails, the message shows the boxes and
        // the whole plan.
        EXPECT_EQ(plan.join('\n').contains(QLatin1String("(MovFch>? AND MovFch<?)")), caso.porFecha)
            << caso.cajas.join('/').toStdString() << "\n"
            << plan.join('\n').toStdString();
    }
}

TEST_F(SentenciasDocumentos, UnAjusteNegativoLlevaSuNumeroComoNumeroDeDocumento)
{
    // Columns 0 and 1 are both the number, 7. In this class columns 4 and 5 are the type of
    // adjustment and the receiver, while for an entry they are the provider and the
    // representative.
    Negativo({.id = 7, .tipo = 41, .lineas = {{1, 1, 1}}});
    EXPECT_EQ(Lista(ClaseDocumento::Negativo, {}, {0, 1, 4, 5}), QStringList({"7|7|Vencimiento|HOSPITAL DEL SUR"}));
}

TEST_F(SentenciasDocumentos, LasLineasVanEnOrdenDeSuministroConSuCostoTotal)
{
    // The lines are saved out of order on purpose. The second figure of each one decides the
    // supply and its lot, and the third is the quantity: {1, 2, 10} comes back as M-002, lot
    // L-200, 10 units.
    Entrada({.id = 4, .lineas = {{4, 4, 3}, {3, 3, 2}, {1, 2, 10}, {2, 1, 4}}});
    // A line of another entry, with a quantity that would stand out if it slipped into the result.
    Entrada({.id = 5, .lineas = {{1, 1, 99}}});
    // The total is quantity by cost, as in 10 x 2.25 = 22.50. I-001 comes after M-002, so the
    // order is not that of the codes.
    EXPECT_EQ(Lineas(ClaseDocumento::Entrada, 4, {}, {0, 4, 5, 6, 7, 8}),
              QStringList({"M-001|L-100|2027-03-31|4|1.50|6.00", "M-002|L-200|2027-06-30|10|2.25|22.50",
                           "I-001|X_9|2028-02-28|2|1,000.00|2,000.00", "N-001|L-300|2027-10-31|3|0.25|0.75"}));
}

// Only the codes are compared, in the order in which the lines appear.
struct CasoLineasDocumento {
    QString columna;
    QStringList cajas;
    QStringList codigos;
};

class BusquedaLineas : public SentenciasDocumentos, public ::testing::WithParamInterface<CasoLineasDocumento> {};

TEST_P(BusquedaLineas, CadaColumnaFiltraLasLineasDelDocumento)
{
    // The lines go in the same disorder as above, so the filtered results must also come back
    // sorted.
    Positivo({.id = 2, .tipo = 21, .lineas = {{4, 4, 3}, {3, 3, 2}, {1, 2, 10}, {2, 1, 4}}});
    // Its line must not appear: the filter applies within document 2 and does not widen the search
    // to others.
    Positivo({.id = 3, .tipo = 21, .lineas = {{1, 1, 1}}});
    EXPECT_EQ(Lineas(ClaseDocumento::Positivo, 2, Busqueda(GetParam().columna, GetParam().cajas)), GetParam().codigos);
}

// With empty boxes "Suministro" brings the four lines, while the two "Esencial" columns split them
// into three and one. A name from the other group, such as "PARA" among the non-essential ones,
// finds nothing. "n" finds N-001 because case does not matter, and "L_" finds nothing because "_"
// stands only for itself.
const CasoLineasDocumento kBusquedasLineas[] = {
    {.columna = "Código", .cajas = {"M-"}, .codigos = {"M-001", "M-002"}},
    {.columna = "Código", .cajas = {"n"}, .codigos = {"N-001"}},
    {.columna = "Suministro", .cajas = {"", "", "500"}, .codigos = {"M-001", "M-002"}},
    {.columna = "Suministro", .cajas = {"PARA", "TAB", ""}, .codigos = {"M-002"}},
    {.columna = "Suministro", .cajas = {"", "", ""}, .codigos = {"M-001", "M-002", "I-001", "N-001"}},
    {.columna = "Suministro Esencial", .cajas = {"", "", ""}, .codigos = {"M-001", "M-002", "I-001"}},
    {.columna = "Suministro NO Esencial", .cajas = {"", "", ""}, .codigos = {"N-001"}},
    {.columna = "Suministro NO Esencial", .cajas = {"PARA", "", ""}, .codigos = {}},
    {.columna = "Nº de Lote", .cajas = {"X_"}, .codigos = {"I-001"}},
    {.columna = "Nº de Lote", .cajas = {"L_"}, .codigos = {}},
    // El día 3 es también el 30 y el 31.
    {.columna = "Fecha de Vencimiento", .cajas = {"3", "", ""}, .codigos = {"M-001", "M-002", "N-001"}},
    {.columna = "Fecha de Vencimiento", .cajas = {"", "2", "2028"}, .codigos = {"I-001"}},
};

// Each search runs as a separate test, so a column that fails does not hide the others.
INSTANTIATE_TEST_SUITE_P(Documentos, BusquedaLineas, ::testing::ValuesIn(kBusquedasLineas));

}  // namespace

namespace {

// El inventario físico inicial lo imprime la ventana de reportes del almacén: aquí una
// consulta de una línea hace sus veces.
TEST_F(SentenciasDocumentos, ElInventarioInicialEscribeSuFechaComoFechaYSubeLoDeAbajoConUnaLinea)
{
    // The heading takes the date from this shared value, so it must be set before the export.
    FechaReporte = QDate(2026, 1, 15);
    ParametrosReporte parametros;
    // Unlike in the monthly reports, position 0 does reach the heading here, in I3. Position 2 is
    // the total, expected in K10.
    parametros[0] = QStringLiteral("Medicamentos");
    parametros[2] = QStringLiteral("6.00");
    AbrirBaseDatos();
    const QString ruta =
        ExportarReporte(QStringLiteral(
                            "SELECT 'M-001', 'AMOXICILINA', 'CAPSULA', '500 mg', 'SUS', '', 'L-100', '2027-03-31', 4, "
                            "'1.50', 6.0"),
                        {},
                        {.Plantilla = QStringLiteral("\\Reportes\\AlmRepIni.zok"),
                         .FilaInicial = 9,
                         .ClaveReporte = QStringLiteral("AlmRepIni"),
                         .ProtegerHoja = true,
                         .Parametros = &parametros});
    // Without a path there is nothing to read, and the checks that follow would say nothing
    // useful.
    ASSERT_FALSE(ruta.isEmpty());
    const LectorXlsx libro(ruta);
    ASSERT_TRUE(libro.Abierto());
    // The data start at row 9 and there is one line, so the total goes right below it, 9 + 1 = 10,
    // and the user four rows further down, at 14.
    const std::pair<const char*, const char*> celdas[] =
        {{"I3", "Medicamentos"},       {"B5", "LA PAZ"},    {"E5", "El Alto"}, {"I5", "Hospital del Norte"},
         {"B6", "Ana Mamani Quispe"},  {"E6", "Red Norte"}, {"A9", "M-001"},   {"K10", "6.00"},
         {"C14", "Luis Choque Flores"}};
    for (const auto& [celda, texto] : celdas) EXPECT_EQ(libro.Texto(celda), QString::fromUtf8(texto)) << celda;
    // La fecha es una fecha de Excel (días desde el 30/12/1899), no un texto.
    EXPECT_EQ(libro.Numero("I6"), double(QDate(1899, 12, 30).daysTo(FechaReporte)));
    // The sheet must stay protected after the rows have moved and the values have been written.
    EXPECT_TRUE(libro.Protegida());
}

}  // namespace
