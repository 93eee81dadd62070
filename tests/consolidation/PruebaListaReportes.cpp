/*
 * Drives the saved-report list window through widget events, one window code at a time, and checks
 * what it shows, how it searches and what it hands to the viewer. The fixture fills the tables
 * with known rows and CasosListas states what those rows must look like under each code, so the
 * two have to change together. The first two tests walk that whole table, with the rows present
 * and then with them deleted; the others use chosen codes for search matching, closing and refused
 * deliveries. Abrir comes before any use of lista, grilla, col, txt or the buttons, and visor and
 * servicios are reused between iterations, so old content must be cleared before it can confuse a
 * check.
 */
#include "ApoyoListaReportes.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Reportes de la gestión 2024 de cada clase, con alguno de 2023 que ninguna lista muestra.
class ListaReportesGuardadosTodas : public PruebaListaReportes {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so these inserts run again before
    // each test. Adding or removing a row here changes the expected counts and first rows in
    // CasosListas, and those in the search test.
    ListaReportesGuardadosTodas()
    {
        // Only the first element names std::tuple; the braced ones take its deduced type, so their
        // values must convert to int, int, int, const char*, int. Rows 1 and 2 share January with
        // different points and must collapse into one grouped row, which with February gives the 2
        // rows expected; row 4 would make a third if 2023 were not filtered out.
        for (const auto& [id, punto, mes, nombre, gestion] : {std::tuple{1, 1, 1, "enero", 2024},
                                                              {2, 0, 1, "enero", 2024},
                                                              {3, 1, 2, "febrero", 2024},
                                                              {4, 1, 3, "marzo", 2023}}) {
            // IMM and IFV receive identical data, which is why QumPunRepImm and QumPunRepIfv
            // expect the same count and the same first row, febrero with 1 point.
            Fila("TblIMMs",
                 {{"IMMId", id}, {"PunId", punto}, {"IMMNro", mes}, {"IMMMes", nombre}, {"IMMGes", gestion}});
            Fila("TblIFVs",
                 {{"IfvId", id}, {"PunId", punto}, {"IfvNro", mes}, {"IfvMes", nombre}, {"IfvGes", gestion}});
        }
        // Four rows that must give three groups, since source and program count as well as month:
        // rows 1 and 2 join as January, source 1, program 0, while rows 3 and 4 are both February
        // but differ in source and program. Program 0 goes with source 1, which has no program.
        for (const auto& [id, punto, fuente, programa, mes, nombre] : {std::tuple{1, 1, 1, 0, 1, "enero"},
                                                                       {2, 2, 1, 0, 1, "enero"},
                                                                       {3, 1, 2, 4, 2, "febrero"},
                                                                       {4, 1, 1, 0, 2, "febrero"}})
            Fila("TblRAAs", {{"RAAId", id},
                             {"PunId", punto},
                             {"FinId", fuente},
                             {"PrgId", programa},
                             {"RAANro", mes},
                             {"RAAMes", nombre},
                             {"RAAGes", 2024},
                             {"RAATip", "Registro Manual"}});
        // El CPT del almacén (punto 0) no cuenta en la lista agrupada.
        for (const auto& [id, punto, maximo, minimo] :
             {std::tuple{1, 0, "0", "0"}, {2, 1, "4.5", "1.5"}, {3, 2, "4.5", "1.5"}})
            Fila("TblCPTs", {{"CPTId", id},
                             {"PunId", punto},
                             {"CPTNro", 1},
                             {"CPTTri", "primer trimestre"},
                             {"CPTGes", 2024},
                             {"CPTMax", maximo},
                             {"CPTMin", minimo}});
        // The lists show 2024 for rows whose GesId is 7. Row 9 belongs to GesId 6 and must stay
        // hidden: if it appeared, the lists that expect 2 rows would have 3.
        for (const auto& [id, mes, nombre, gestion] :
             {std::tuple{1, 1, "enero", 7}, {2, 2, "febrero", 7}, {9, 12, "diciembre", 6}}) {
            Fila("TblIMMAs", {{"IMMAId", id}, {"IMMANro", mes}, {"IMMAMes", nombre}, {"GesId", gestion}});
            // The counts derive from the month so that the three columns differ within a row and a
            // swap would be noticed: January gives 11, 9, 8 and February 12, 10, 9. The search
            // test relies on this too: "1" matches both PI/Reg values, "9" only February's PI/Con.
            Fila("TblIMMCs", {{"IMMCId", id},
                              {"IMMCNro", mes},
                              {"IMMCMes", nombre},
                              {"IMMCReg", 10 + mes},
                              {"IMMCRep", 8 + mes},
                              {"IMMCCon", 7 + mes},
                              {"GesId", gestion}});
            Fila("TblIFVCs", {{"IfvId", id},
                              {"IfvNro", mes},
                              {"IfvMes", nombre},
                              {"IfvReg", 10 + mes},
                              {"IfvRep", 8 + mes},
                              {"IfvCon", 7 + mes},
                              {"GesId", gestion}});
        }
        // The only IMMA row tied to a program, so QumAlmRepImp expects a single January row while
        // its S, V and TODAS siblings expect two rows with February first.
        Fila("TblIMMAPs", {{"IMMAPId", 1}, {"PrgId", 4}, {"IMMAPNro", 1}, {"IMMAPMes", "enero"}, {"GesId", 7}});
        // The id is 1 and the month number 2 on purpose of the check "Imcf 1|2|febrero...": with
        // equal values, an exchange of the two fields would go unnoticed.
        Fila("TblIMMCPs", {{"IMMCPId", 1},
                           {"PrgId", 4},
                           {"IMMCPNro", 2},
                           {"IMMCPMes", "febrero"},
                           {"IMMCPReg", 12},
                           {"IMMCPRep", 10},
                           {"IMMCPCon", 9},
                           {"GesId", 7}});
        // Two February rows share month and counts and differ only in id, source and program.
        // QumRepRaa expects id 3, the one with program 4, on top, so this data also fixes the
        // order within a month.
        for (const auto& [id, mes, nombre, fuente, programa] :
             {std::tuple{1, 1, "enero", 1, 0}, {2, 2, "febrero", 1, 0}, {3, 2, "febrero", 2, 4}})
            Fila("TblRAACs", {{"RAACId", id},
                              {"RAACNro", mes},
                              {"RAACMes", nombre},
                              {"RAACReg", 12},
                              {"RAACRep", 10},
                              {"RAACCon", 9},
                              {"GesId", 7},
                              {"FinId", fuente},
                              {"PrgId", programa}});
        // One quarter is enough for QumRepCpt and for the S, V and TODAS lists, which expect the
        // same id, counts and levels and differ only in the source label and the two codes that
        // close the delivered text.
        Fila("TblCPTCs", {{"CPTCId", 1},
                          {"CPTCNro", 1},
                          {"CPTCTri", "primer trimestre"},
                          {"CPTCReg", 12},
                          {"CPTCRep", 10},
                          {"CPTCCon", 9},
                          {"CPTCMax", "4.5"},
                          {"CPTCMin", "1.5"},
                          {"GesId", 7}});
        // Same figures as the CPTC row above, so what sets QumRepCpp apart is the label P4 and the
        // closing codes 2|4.
        Fila("TblCPTCPs", {{"CPTCPId", 1},
                           {"PrgId", 4},
                           {"CPTCPNro", 1},
                           {"CPTCPTri", "primer trimestre"},
                           {"CPTCPReg", 12},
                           {"CPTCPRep", 10},
                           {"CPTCPCon", 9},
                           {"CPTCPMax", "4.5"},
                           {"CPTCPMin", "1.5"},
                           {"GesId", 7}});
    }
};

// One window code with everything expected of it. The same codigo opens the window and is what
// VentanaActual must hold after a row is accepted. The order of the fields matters because
// CasosListas fills them by position.
struct CasoLista {
    const char* codigo;
    const char* titulo;
    QStringList columnas;  // de búsqueda
    QStringList titulos;   // visibles
    // Excludes the header, which the grid counts as a row: 2 here means grilla->Filas() returns 3.
    int filas;             // de datos
    QStringList primera;   // visible
    QString recibido;      // lo que abre la primera fila
    // Notice shown on opening when nothing is stored; busqueda is the one shown when a search
    // finds nothing. They are separate texts because the window behaves differently in each case.
    const char* vacio;
    const char* busqueda;
};

// From here to kTrimestreProgramaConteos are the entries of the search combo, in order. They need
// not match the grid titles: the combo says "Nivel Máximo" where a title may say "Máx.".
const QStringList kMes = {"Mes"};
const QStringList kMesConteos = {"Mes", "PI/Reg", "PI/Rep", "PI/Con"};
// The source can be searched only in the program lists. In the S, V and TODAS lists it is a
// visible column with one fixed value, and the combo does not offer it.
const QStringList kMesProgramaConteos = {"Mes", "F. / Reposición", "PI/Reg", "PI/Rep", "PI/Con"};
const QStringList kTrimestreConteos = {"Trimestre", "PI/Reg", "PI/Rep", "PI/Con", "Nivel Máximo", "Nivel Mínimo"};
const QStringList kTrimestreProgramaConteos = {"Trimestre", "F. / Reposición", "PI/Reg",      "PI/Rep",
                                               "PI/Con",    "Nivel Máximo",    "Nivel Mínimo"};
// Grid titles shared by the four source variants of each family, which show the source column even
// when it cannot be searched.
const QStringList kTitulosImaf = {"Mes", "F. / Reposición", "Gestión"};
const QStringList kTitulosImcf = {"Mes", "F. / Reposición", "PI/Reg", "PI/Rep", "PI/Con"};
const QStringList kTitulosCpcf = {"Trimestre", "F. / Reposición", "PI/Reg", "PI/Rep", "PI/Con", "Máx.", "Mín."};

// Being a function, it reads the source names when a test runs and not during the initialisation
// of globals. In recibido the fields are joined with "|"; in the lists by source the last two are
// the source and program codes: 1|0 for S, 2|4 for P with program 4, 3|0 for V and 0|0 for TODAS.
std::vector<CasoLista> CasosListas()
{
    const QString s = NombreFuenteS;
    const QString v = NombreFuenteV;
    // Takes the row by value, so writing position 1 changes a copy and cpcF can serve the four
    // CPTC-F cases. The row needs at least two elements.
    auto conFuente = [](QStringList fila, const QString& fuente) {
        fila[1] = fuente;
        return fila;
    };
    // Position 1 is a blank slot for the source, which conFuente fills in.
    const QStringList cpcF = {"primer trimestre", "", "12", "10", "9", "4.5", "1.5"};
    return {
        {"QumPunRepImm",
         "Lista de Reportes (IMM) - Agrupado",
         kMes,
         {"Mes", "Puntos de Información Reportados"},
         2,
         {"febrero", "1"},
         "ImmAgr 2|febrero|1",
         "No hay (IMM) registrados.",
         "No hay (IMM) con esa búsqueda."},
        {"QumPunRepRaa",
         "Lista de Reportes (RAA) - Agrupado",
         kMes,
         {"Mes", "F. / Reposición", "Puntos de Inf. Reportados"},
         3,
         {"febrero", "S", "1"},
         "RaaAgr 2|febrero|S |1|0|1",
         "No hay (RAA) registrados.",
         "No hay (RAA) con esa búsqueda."},
        {"QumPunRepCpt",
         "Lista de Reportes (CPT) - Agrupado",
         {"Trimestre"},
         {"Trimestre", "Puntos de Información Reportados", "Nivel Máx.", "Nivel Mín."},
         1,
         {"primer trimestre", "2", "4.5", "1.5"},
         "CptAgr 1|primer trimestre|2|4.5|1.5",
         "No hay (CPT) registrados.",
         "No hay (CPT) con esa búsqueda."},
        {"QumPunRepIfv",
         "Lista de Reportes (IFV) - Agrupado",
         kMes,
         {"Mes", "Puntos de Información Reportados"},
         2,
         {"febrero", "1"},
         "IfvAgr 2|febrero|1",
         "No hay (IFV) registrados.",
         "No hay (IFV) con esa búsqueda."},
        {"QumAlmRepImm",
         "Lista de Reportes (IMMA)",
         kMes,
         {"Mes", "Gestión"},
         2,
         {"febrero", "2024"},
         "Imm 2|2|febrero",
         "No hay reportes (IMMA) registrados.",
         "No hay reportes (IMMA) con esa búsqueda."},
        {"QumAlmRepIms",
         "Lista de Reportes (IMMA-F)",
         kMes,
         kTitulosImaf,
         2,
         {"febrero", s, "2024"},
         "Imaf 2|2|febrero|" + s + "|1|0",
         "No hay (IMMA-F) registrados.",
         "No hay (IMMA-F) con esa búsqueda."},
        {"QumAlmRepImp",
         "Lista de Reportes (IMMA-F)",
         {"Mes", "F. / Reposición"},
         kTitulosImaf,
         1,
         {"enero", NombreFuenteP + " (P4)", "2024"},
         "Imaf 1|1|enero|" + NombreFuenteP + " (P4)|2|4",
         "No hay (IMMA-F) registrados.",
         "No hay (IMMA-F) con esa búsqueda."},
        {"QumAlmRepImv",
         "Lista de Reportes (IMMA-F)",
         kMes,
         kTitulosImaf,
         2,
         {"febrero", v, "2024"},
         "Imaf 2|2|febrero|" + v + "|3|0",
         "No hay (IMMA-F) registrados.",
         "No hay (IMMA-F) con esa búsqueda."},
        {"QumAlmRepImo",
         "Lista de Reportes (IMMA-F)",
         kMes,
         kTitulosImaf,
         2,
         {"febrero", "TODAS", "2024"},
         "Imaf 2|2|febrero|TODAS|0|0",
         "No hay (IMMA-F) registrados.",
         "No hay (IMMA-F) con esa búsqueda."},
        {"QumRepImm",
         "Lista de Reportes (IMMC)",
         kMesConteos,
         {"Mes Resportado", "PI/Reg", "PI/Rep", "PI/Con"},
         2,
         {"febrero", "12", "10", "9"},
         "Immc 2|2|febrero|12|10|9",
         "No hay reportes (IMMC) registrados.",
         "No hay reportes (IMMC) con esa búsqueda."},
        {"QumRepRaa",
         "Lista de Reportes (RAAC)",
         kMesConteos,
         {"Mes Resportado", "F. / Reposición", "PI/Reg", "PI/Rep", "PI/Con"},
         3,
         {"febrero", "P P4", "12", "10", "9"},
         "Raac 3|febrero|P P4|12|10|9|2|4",
         "No hay reportes (RAAC) registrados.",
         "No hay reportes (RAAC) con esa búsqueda."},
        {"QumRepCpt",
         "Lista de Reportes (CPTC)",
         kTrimestreConteos,
         {"Trimestre Reportado", "PI/Reg", "PI/Rep", "PI/Con", "Nivel/Máx.", "Nivel/Mín."},
         1,
         {"primer trimestre", "12", "10", "9", "4.5", "1.5"},
         "Cptc 1|primer trimestre|12|10|9|4.5|1.5",
         "No hay reportes (CPTC) registrados.",
         "No hay reportes (CPTC) con esa búsqueda."},
        {"QumRepIms",
         "Lista de Reportes (IMMC-F)",
         kMesConteos,
         kTitulosImcf,
         2,
         {"febrero", s, "12", "10", "9"},
         "Imcf 2|2|febrero|" + s + "|12|10|9|1|0",
         "No hay (IMMC-F) registrados.",
         "No hay (IMMC-F) con esa búsqueda."},
        {"QumRepImp",
         "Lista de Reportes (IMMC-F)",
         kMesProgramaConteos,
         kTitulosImcf,
         1,
         {"febrero", "P4", "12", "10", "9"},
         "Imcf 1|2|febrero|P4|12|10|9|2|4",
         "No hay (IMMC-F) registrados.",
         "No hay (IMMC-F) con esa búsqueda."},
        {"QumRepImv",
         "Lista de Reportes (IMMC-F)",
         kMesConteos,
         kTitulosImcf,
         2,
         {"febrero", v, "12", "10", "9"},
         "Imcf 2|2|febrero|" + v + "|12|10|9|3|0",
         "No hay (IMMC-F) registrados.",
         "No hay (IMMC-F) con esa búsqueda."},
        {"QumRepImo",
         "Lista de Reportes (IMMC-F)",
         kMesConteos,
         kTitulosImcf,
         2,
         {"febrero", "TODAS", "12", "10", "9"},
         "Imcf 2|2|febrero|TODAS|12|10|9|0|0",
         "No hay (IMMC-F) registrados.",
         "No hay (IMMC-F) con esa búsqueda."},
        {"QumRepCps", "Lista de Reportes (CPTC-F)", kTrimestreConteos, kTitulosCpcf, 1, conFuente(cpcF, s),
         "Cpcf 1|1|primer trimestre|" + s + "|12|10|9|4.5|1.5|1|0", "No hay (CPTC-F) registrados.",
         "No hay (CPTC-F) con esa búsqueda."},
        {"QumRepCpp", "Lista de Reportes (CPTC-F)", kTrimestreProgramaConteos, kTitulosCpcf, 1, conFuente(cpcF, "P4"),
         "Cpcf 1|1|primer trimestre|P4|12|10|9|4.5|1.5|2|4", "No hay (CPTC-F) registrados.",
         "No hay (CPTC-F) con esa búsqueda."},
        {"QumRepCpv", "Lista de Reportes (CPTC-F)", kTrimestreConteos, kTitulosCpcf, 1, conFuente(cpcF, v),
         "Cpcf 1|1|primer trimestre|" + v + "|12|10|9|4.5|1.5|3|0", "No hay (CPTC-F) registrados.",
         "No hay (CPTC-F) con esa búsqueda."},
        {"QumRepCpo", "Lista de Reportes (CPTC-F)", kTrimestreConteos, kTitulosCpcf, 1, conFuente(cpcF, "TODAS"),
         "Cpcf 1|1|primer trimestre|TODAS|12|10|9|4.5|1.5|0|0", "No hay (CPTC-F) registrados.",
         "No hay (CPTC-F) con esa búsqueda."},
        {"QumRepIfv",
         "Lista de Reportes (IFVC)",
         kMesConteos,
         {"Mes Resportado", "PI/Reg", "PI/Rep", "PI/Con"},
         2,
         {"febrero", "12", "10", "9"},
         "Ifvc 2|febrero|12|10|9",
         "No hay reportes (IFVC) registrados.",
         "No hay reportes (IFVC) con esa búsqueda."},
    };
}

// For each code, checks the window as opened, then accepting with and without a chosen row, then a
// search with no results. Accepting closes the list, so the search part has to open it again.
TEST_F(ListaReportesGuardadosTodas, CadaCodigoMuestraSuListaBuscaYAbreLaFilaPorSuInterfaz)
{
    for (const CasoLista& caso : CasosListas()) {
        SCOPED_TRACE(caso.codigo);
        // The viewer outlives each iteration; without this, the text from the previous code would
        // break the check that a click with no row delivers nothing.
        visor.recibido.clear();
        Abrir(caso.codigo);
        EXPECT_EQ(lista->windowTitle(), caso.titulo);
        // Compares the whole combo, so a missing, extra or reordered entry fails, not only a wrong
        // text.
        QStringList columnas;
        for (int i = 0; i < col->count(); ++i) columnas << col->itemText(i);
        EXPECT_EQ(columnas, caso.columnas);
        EXPECT_EQ(col->currentIndex(), 0);
        EXPECT_EQ(Visibles(0), caso.titulos);
        EXPECT_EQ(grilla->Filas() - 1, caso.filas);
        EXPECT_EQ(Visibles(1), caso.primera);
        // Después de la barra de búsqueda no hay fila elegida: sólo avisa.
        ElegirFila(1);
        // A row was chosen just before, so this shows that moving to the search box drops that
        // choice; a test that never chose a row would not prove it.
        txt->setFocus();
        // Drops earlier notices so that the text read next can only come from this click.
        servicios.Limpiar();
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el registro de la lista.");
        EXPECT_TRUE(visor.recibido.isEmpty());
        ElegirFila(1);
        QTest::mouseClick(aceptar, Qt::LeftButton);
        EXPECT_EQ(visor.recibido, caso.recibido);
        // Accepting may destroy the window or just hide it, and both count as closed. The null
        // check has to come first, because isVisible on a destroyed window would go through a null
        // pointer.
        EXPECT_TRUE(lista.isNull() || !lista->isVisible());
        // After accepting, the exact code stays, for instance QumRepIms. Closing without accepting
        // leaves the family code QumRepImf instead, as the closing test checks.
        EXPECT_EQ(VentanaActual, caso.codigo);

        // Una búsqueda sin resultados: su aviso, y la lista deja de estar completa.
        Abrir(caso.codigo);
        servicios.Limpiar();
        Buscar(caso.columnas.first(), "ZZZ");
        EXPECT_EQ(servicios.UltimoTexto(), caso.busqueda);
        // Only the header remains.
        EXPECT_EQ(grilla->Filas(), 1);
        EXPECT_FALSE(lista->ListaCompleta());
        // A failed search must leave the box usable for another try, unlike a list with nothing
        // stored, where even the column combo is disabled.
        EXPECT_TRUE(txt->isEnabled());
    }
}

// Empties the twelve tables the fixture fills, including the rows of other years, so no code finds
// anything to list.
TEST_F(ListaReportesGuardadosTodas, SinReportesCadaListaAvisaYSoloDejaCancelar)
{
    for (const char* tabla : {"TblIMMs", "TblRAAs", "TblCPTs", "TblIFVs", "TblIMMAs", "TblIMMAPs", "TblIMMCs",
                              "TblIMMCPs", "TblRAACs", "TblCPTCs", "TblCPTCPs", "TblIFVCs"})
        EscribirBase(bd(), QStringLiteral("DELETE FROM %1").arg(tabla).toStdString());
    for (const CasoLista& caso : CasosListas()) {
        SCOPED_TRACE(caso.codigo);
        servicios.Limpiar();
        Abrir(caso.codigo);
        // Compares the full list of notices: exactly one must appear, so a repeated or additional
        // message also fails.
        EXPECT_EQ(servicios.Textos(), QStringList{caso.vacio});
        EXPECT_FALSE(grilla->isEnabled());
        EXPECT_FALSE(aceptar->isEnabled());
        EXPECT_FALSE(col->isEnabled());
        // With the grid, the accept button and the combo disabled, focus must land on the one
        // action left.
        EXPECT_TRUE(cancelar->hasFocus());
    }
}

// A search matches from the start of the chosen field, ignores case and gives wildcards no
// meaning. "FEB" finds febrero; "E" finds enero but not febrero, which only contains it; "%" finds
// nothing; an empty text brings back all the rows.
TEST_F(ListaReportesGuardadosTodas, LasBusquedasComparanElCampoDeLaColumnaComoComienzoLiteral)
{
    struct Caso {
        const char* codigo;
        const char* columna;
        const char* texto;
        // Data rows left after the search, without the header.
        int filas;
    };
    const Caso casos[] = {
        {.codigo = "QumRepImm", .columna = "Mes", .texto = "FEB", .filas = 1},
        {.codigo = "QumRepImm", .columna = "PI/Reg", .texto = "1", .filas = 2},  // 11 y 12
        {.codigo = "QumRepImm", .columna = "PI/Con", .texto = "9", .filas = 1},
        {.codigo = "QumRepImm", .columna = "Mes", .texto = "", .filas = 2},
        {.codigo = "QumRepImm", .columna = "Mes", .texto = "%", .filas = 0},
        {.codigo = "QumRepImp", .columna = "F. / Reposición", .texto = "P4", .filas = 1},
        // La sigla del programa, no el nombre de la fuente.
        {.codigo = "QumRepCpp", .columna = "F. / Reposición", .texto = "PRO", .filas = 0},
        {.codigo = "QumRepCpt", .columna = "Nivel Mínimo", .texto = "1.", .filas = 1},
        {.codigo = "QumRepCpv", .columna = "Trimestre", .texto = "SEG", .filas = 0},
        {.codigo = "QumRepRaa", .columna = "Mes", .texto = "ENE", .filas = 1},
        {.codigo = "QumAlmRepImo", .columna = "Mes", .texto = "E", .filas = 1},
        {.codigo = "QumPunRepCpt", .columna = "Trimestre", .texto = "PRI", .filas = 1},
        {.codigo = "QumPunRepRaa", .columna = "Mes", .texto = "FEB", .filas = 2},
    };
    for (const Caso& caso : casos) {
        // Names the case in a failure message, since several cases share the same code and differ
        // only in column or text.
        SCOPED_TRACE(std::string(caso.codigo) + " " + caso.columna + " " + caso.texto);
        Abrir(caso.codigo);
        Buscar(caso.columna, caso.texto);
        EXPECT_EQ(grilla->Filas() - 1, caso.filas);
    }
    // Un apóstrofo pegado (el teclado no lo deja pasar) se busca tal cual.
    EscribirBase(bd(), "UPDATE TblIMMCs SET IMMCMes = 'o''higgins' WHERE IMMCId = 1");
    // Opened after the update so that it loads the changed month. The 3 rows checked next are the
    // header and two reports, which proves the later drop to 2 comes from the search.
    Abrir("QumRepImm");
    EXPECT_EQ(grilla->Filas(), 3);
    // setText writes straight into the box without key events, as the keyboard route would not let
    // the apostrophe in; the search button is then clicked by hand. The capital H also checks that
    // case is still ignored.
    txt->setText("O'H");
    QTest::mouseClick(lista->findChild<QPushButton*>("CmdBuscar"), Qt::LeftButton);
    // ASSERT stops the test here if the search failed, because the next line reads row 1, which
    // would not exist.
    ASSERT_EQ(grilla->Filas(), 2);
    // The updated row carries 1 in this cell and February 2, so this tells which of them was
    // found. The blanks around the cell text are not part of the check.
    EXPECT_EQ(grilla->Texto(1, 0).trimmed(), "1");
}

// The S, P, V and TODAS variants return to their family code, QumRepImf or QumRepCpf, while codes
// without variants stay as they were. Eleven codes by four ways of closing give 44 runs, each with
// a newly opened window.
TEST_F(ListaReportesGuardadosTodas, CadaCierreDejaElCodigoDeLaFamilia)
{
    struct Caso {
        const char* codigo;
        const char* queda;
    };
    const Caso casos[] = {{"QumRepIms", "QumRepImf"}, {"QumRepImp", "QumRepImf"},      {"QumRepImv", "QumRepImf"},
                          {"QumRepImo", "QumRepImf"}, {"QumRepCps", "QumRepCpf"},      {"QumRepCpp", "QumRepCpf"},
                          {"QumRepCpv", "QumRepCpf"}, {"QumRepCpo", "QumRepCpf"},      {"QumRepImm", "QumRepImm"},
                          {"QumRepRaa", "QumRepRaa"}, {"QumPunRepIfv", "QumPunRepIfv"}};
    enum Cierre { Cancelar, EscEnLaGrilla, EscEnLaBusqueda, BotonDeCierre };
    for (const Caso& caso : casos) {
        for (Cierre cierre : {Cancelar, EscEnLaGrilla, EscEnLaBusqueda, BotonDeCierre}) {
            // The way of closing is printed as its enum number, from 0 for Cancelar to 3 for
            // BotonDeCierre.
            SCOPED_TRACE(std::string(caso.codigo) + " cierre " + std::to_string(cierre));
            Abrir(caso.codigo);
            switch (cierre) {
            case Cancelar: QTest::mouseClick(cancelar, Qt::LeftButton); break;
            // Escape is sent to the grid itself with a row chosen, and in the next case to the
            // search box, because each widget receives the key on its own and both must close the
            // window.
            case EscEnLaGrilla:
                ElegirFila(1);
                QTest::keyClick(grilla, Qt::Key_Escape);
                break;
            case EscEnLaBusqueda: QTest::keyClick(txt, Qt::Key_Escape); break;
            case BotonDeCierre: lista->close(); break;
            }
            // The pointer is tested first because closing may already have destroyed the window.
            EXPECT_FALSE(lista && lista->isVisible());
            EXPECT_EQ(VentanaActual, caso.queda);
        }
    }
}

TEST_F(ListaReportesGuardadosTodas, UnVisorSinLaInterfazNoRecibeNadaYLaListaSeCierra)
{
    // A plain QObject that does not implement the viewer interface. It is declared before Abrir so
    // that it stays alive while the list holds it as its viewer.
    QObject sinInterfaz;
    Abrir("QumRepCpt", &sinInterfaz);
    ElegirFila(1);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_FALSE(lista && lista->isVisible());
    // The list closes as in a normal acceptance and shows no notice, so a viewer of the wrong kind
    // is passed over in silence.
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(ListaReportesGuardadosTodas, UnaCeldaQueNoEsEnteroNoLlegaAlVisor)
{
    Abrir("QumRepImm");
    // "12a" begins with a valid number: a lenient conversion that stops at the first letter would
    // read 12 and deliver the row. The whole cell must be an integer.
    grilla->FijarTexto(1, 3, "12a");
    ElegirFila(1);
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_TRUE(visor.recibido.isEmpty());
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // Unlike the viewer without the interface, a bad cell keeps the window open, and the user gets
    // the error text and can still cancel.
    EXPECT_TRUE(lista->isVisible());
}

}  // namespace
