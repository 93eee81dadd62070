/*
 * Drives the window opened by the codes SelRepSum, SelRepPrs, SelRepPrp and SelRepPrg as a user
 * would, with clicks, keys and menu options, then checks the grid, the marks in the database and
 * the printed sheet. Four tables of cases feed the parameterised tests, and the tests after them
 * follow one situation each. The usual path is to load rows, open a window by code, pick its menu
 * options, search or print, and read the outcome back through helpers inherited from PruebaListas.
 * The window, the recorded messages and the exported workbooks are shared by the steps of a test,
 * so the order of those steps matters.
 */
#include "DatosFrmSelRep.h"
#include "support/ApoyoListas.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresMenu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Compared as a whole string with the combo entry between the classifications and the monitoring
// groups, and also chosen by its text, so its length must match what the window inserts.
const QString kSeparador = "-------------------------";
// The test that expects this text provokes it by deleting a template file. It is compared whole,
// so it must match the window's message to the letter.
const QString kSinExcel =
    "No se puede imprimir este reporte, por que su computadora no tiene instalado Microsoft Office Excel.";

// Builds a cell reference from a column letter and a row counted from 1: Celda("A", 9 + 1) gives
// "A10", the first data row of a sheet.
QString Celda(const char* columna, int fila) { return QString::fromLatin1(columna) + QString::number(fila); }

// Derives from PruebaListas directly and not from FrmSelRepPrueba, whose constructor already loads
// the rows. Here the loader is handed to ProbarCaso instead.
class ListaSeleccionPrueba : public PruebaListas, public ::testing::WithParamInterface<CasoLista> {};

// The row counts hang together: two medicines, two supplies and two reagents make the 6 rows of
// "Suministros". The related lists hold one row per pair of service and item, which is why "Q01"
// is expected twice. The options in menus are picked in order, so the PAI cases pass through two
// menus and SelRepPrg through none. An empty titulo appears where an earlier case already covers
// the same code and menu. Searching "m0" must find M01 and M02, so case does not count. New rows
// in the loader change these numbers.
const CasoLista kCasos[] = {
    {.codigo = "SelRepSum",
     .menus = {"Suministros"},
     .titulo = "Selección > Reportes > Lista de Selección de Suministros",
     .primeraVacia = "No hay suministros seleccionados.",
     .filas = 6,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"m0"},
     .encontrados = {"M01", "M02"},
     .sinResultado = "No hay suministros con esa búsqueda."},
    {.codigo = "SelRepSum",
     .menus = {"Suministros"},
     .titulo = "",
     .primeraVacia = "",
     .filas = 6,
     .entrada = 1,
     .columna = "Suministro NO Esencial",
     .cajas = {"", "", "5"},
     .encontrados = {"M02", "I02", "R02"},
     .sinResultado = "No hay suministros con esa búsqueda."},
    {.codigo = "SelRepSum",
     .menus = {"Medicamentos"},
     .titulo = "Selección > Reportes > Lista de Selección de Medicamentos",
     .primeraVacia = "No hay medicamentos seleccionados.",
     .filas = 2,
     .entrada = 1,
     .columna = "Medicamento Esencial",
     .cajas = {"", "", "500"},
     .encontrados = {"M01"},
     .sinResultado = "No hay medicamentos con esa búsqueda."},
    {.codigo = "SelRepSum",
     .menus = {"Insumos"},
     .titulo = "Selección > Reportes > Lista de Selección de Insumos",
     .primeraVacia = "No hay insumos seleccionados.",
     .filas = 2,
     .entrada = 1,
     .columna = "Insumo",
     .cajas = {"alg", "", ""},
     .encontrados = {"I02"},
     .sinResultado = "No hay insumos con esa búsqueda."},
    {.codigo = "SelRepSum",
     .menus = {"Reactivos"},
     .titulo = "Selección > Reportes > Lista de Selección de Reactivos",
     .primeraVacia = "No hay reactivos seleccionados.",
     .filas = 2,
     .entrada = 1,
     .columna = "Reactivo Esencial",
     .cajas = {"REACTIVO", "", ""},
     .encontrados = {"R01"},
     .sinResultado = "No hay reactivos con esa búsqueda."},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS"},
     .titulo = "Selección > Reportes > Lista de Selección de Prestaciones SUS",
     .primeraVacia = "No hay prestaciones seleccionadas.",
     .filas = 2,
     .entrada = 1,
     .columna = "Prestación",
     .cajas = {"CON", "", "AMB"},
     .encontrados = {"P01", "P02"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS"},
     .titulo = "",
     .primeraVacia = "",
     .filas = 2,
     .entrada = 1,
     .columna = "Nivel",
     .cajas = {"II"},
     .encontrados = {"P02"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .titulo = "Selección > Reportes > Lista de Selección de Prestaciones SUS",
     .primeraVacia = "No hay prestaciones seleccionadas.",
     .filas = 4,
     .entrada = 1,
     .columna = "Código (Suministro)",
     .cajas = {"I0"},
     .encontrados = {"P01"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .titulo = "",
     .primeraVacia = "",
     .filas = 4,
     .entrada = 1,
     .columna = "Suministro",
     .cajas = {"PARA", "TAB", ""},
     .encontrados = {"P01", "P02"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrp",
     .menus = {"PAI", "Prestaciones PAI"},
     .titulo = "Selección > Reportes > Lista de Seleción de Prestaciones SUMI (PAI)",
     .primeraVacia = "",
     .filas = 1,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"q0"},
     .encontrados = {"Q01"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrp",
     .menus = {"PAI", "Prestaciones PAI Relacionadas"},
     .titulo = "Selección > Reportes > Lista de de Selección de Prestaciones SUMI (PAI)",
     .primeraVacia = "",
     .filas = 2,
     .entrada = 1,
     .columna = "Prestaciones Relacionadas",
     .cajas = {"VAC"},
     .encontrados = {"Q01", "Q01"},
     .sinResultado = "No hay prestaciones con esa búsqueda."},
    {.codigo = "SelRepPrg",
     .menus = {},
     .titulo = "Selección > Reportes > Lista de Selección de Programas de Salud",
     .primeraVacia = "No hay programas de salud seleccionados.",
     .filas = 3,
     .entrada = 0,
     .columna = "Siglas",
     .cajas = {"pn"},
     .encontrados = {"7", "6"},
     .sinResultado = "No hay programas de salud con esa búsqueda."},
};

}  // namespace

// The loader goes in as a function and is not called here, so ProbarCaso controls when the rows
// appear.
TEST_P(ListaSeleccionPrueba, PrimeraCargaBusquedaYResultadoVacio) { ProbarCaso(GetParam(), CargarSeleccionReportes); }

INSTANTIATE_TEST_SUITE_P(Listas, ListaSeleccionPrueba, ::testing::ValuesIn(kCasos));

namespace {

// Common base of the tests that start with the standard rows already loaded.
class FrmSelRepPrueba : public PruebaListas {
protected:
    // GoogleTest builds a new fixture object for each test, so this load runs before each body,
    // and the SQL that a body executes works on rows already present.
    FrmSelRepPrueba() { CargarSeleccionReportes(); }

    // Picks an entry of the classification combo by its exact text. The search and the marking are
    // set off by the change of index alone, with no button pressed.
    void ElegirGrupo(const QString& texto)
    {
        QComboBox* grupos = Combo("CboBus");
        // findText returns -1 when the text is missing, and setCurrentIndex(-1) would just clear
        // the choice, so the index is checked before use. The ASSERT leaves only this helper: the
        // calling test is marked as failed but goes on.
        const int indice = grupos->findText(texto);
        ASSERT_GE(indice, 0) << texto.toStdString();
        grupos->setCurrentIndex(indice);
    }
};

// La impresión de cada lista: su plantilla, su cabecera y las filas de la grilla desde la fila 10.
struct CasoImpresion {
    const char* codigo;
    QStringList menus;
    // Name of the template, which is also the start of the exported file's name.
    const char* plantilla;
    // True for the lists that pair services with items; their sheets place the header values in
    // other columns.
    bool relacionadas;
    // Expected in row 7 of the header; empty for lists that do not belong to a chosen programme.
    QString sigla;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside the
// struct. It makes a failed case show its template instead of raw bytes.
void PrintTo(const CasoImpresion& caso, std::ostream* salida) { *salida << caso.plantilla; }

class ImpresionSeleccionPrueba : public FrmSelRepPrueba, public ::testing::WithParamInterface<CasoImpresion> {};

// The code alone does not decide the template: SelRepSum leads to four of them according to the
// menu option, and SelRepPrs and SelRepPrp to two each. A new menu option therefore needs its own
// row here.
const CasoImpresion kImpresiones[] = {
    {.codigo = "SelRepSum", .menus = {"Suministros"}, .plantilla = "SelRepSum", .relacionadas = false, .sigla = ""},
    {.codigo = "SelRepSum", .menus = {"Medicamentos"}, .plantilla = "SelRepMed", .relacionadas = false, .sigla = ""},
    {.codigo = "SelRepSum", .menus = {"Insumos"}, .plantilla = "SelRepIns", .relacionadas = false, .sigla = ""},
    {.codigo = "SelRepSum", .menus = {"Reactivos"}, .plantilla = "SelRepRea", .relacionadas = false, .sigla = ""},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS"},
     .plantilla = "SelRepPre",
     .relacionadas = false,
     .sigla = ""},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .plantilla = "SelRepPreRel",
     .relacionadas = true,
     .sigla = ""},
    {.codigo = "SelRepPrp",
     .menus = {"PAI", "Prestaciones PAI"},
     .plantilla = "SelRepPrp",
     .relacionadas = false,
     .sigla = "PAI"},
    {.codigo = "SelRepPrp",
     .menus = {"PAI", "Prestaciones PAI Relacionadas"},
     .plantilla = "SelRepPrpRel",
     .relacionadas = true,
     .sigla = "PAI"},
    {.codigo = "SelRepPrg", .menus = {}, .plantilla = "SelRepPrg", .relacionadas = false, .sigla = ""},
};

}  // namespace

TEST_P(ImpresionSeleccionPrueba, LaHojaLlevaLaCabeceraYLasFilasDeLaGrilla)
{
    const CasoImpresion& caso = GetParam();
    AbrirCargada(caso.codigo, caso.menus);
    // Counted before printing, because each sheet row checked below is derived from it.
    const int filas = FilasDatos();
    ASSERT_GT(filas, 0);
    Clic("CmdImprimir");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    // An ASSERT, since the next line reads element 0 and the list must not be empty.
    ASSERT_EQ(Exportados().size(), 1);
    // The underscore keeps similar templates apart: without it, a file made from "SelRepPreRel"
    // would also pass as "SelRepPre".
    EXPECT_TRUE(Exportados()[0].startsWith(QString::fromLatin1(caso.plantilla) + "_"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_FALSE(libro.Protegida());

    // "SelRepRel" pone en F y G lo que "SelRep" pone en D.
    const char* valor = caso.relacionadas ? "F" : "D";
    EXPECT_EQ(libro.Texto("B5"), "LA PAZ");
    EXPECT_EQ(libro.Texto(Celda(valor, 5)), "Red Norte");
    EXPECT_EQ(libro.Texto("B6"), "El Alto");
    EXPECT_EQ(libro.Texto(Celda(valor, 6)), "Hospital del Norte");
    EXPECT_EQ(libro.Texto("B7"), "Ana Mamani Quispe");
    EXPECT_EQ(libro.Texto(Celda(valor, 7)), caso.sigla);
    // This cell carries the chosen classification group, and no group has been chosen here. The
    // test of the classifications checks the filled case.
    EXPECT_EQ(libro.Texto(caso.relacionadas ? "G3" : "D3"), "");
    // Grid row 0 is skipped, as data starts at row 1, and grid row n lands on sheet row 9 + n.
    // With 6 rows the data fills A10 to A15, A16 must be empty and the name of whoever prints
    // stands in B17.
    for (int fila = 1; fila <= filas; ++fila) {
        EXPECT_EQ(libro.Texto(Celda("A", 9 + fila)), Lista()->Texto(fila, 0)) << fila;
        EXPECT_EQ(libro.Texto(Celda("B", 9 + fila)), Lista()->Texto(fila, 1)) << fila;
    }
    EXPECT_EQ(libro.Texto(Celda("A", 10 + filas)), "");
    // Quien imprime, debajo de los datos, baja con ellos.
    EXPECT_EQ(libro.Texto(Celda("B", filas + 11)), "Luis Choque Flores");
}

INSTANTIATE_TEST_SUITE_P(Plantillas, ImpresionSeleccionPrueba, ::testing::ValuesIn(kImpresiones));

namespace {

// Muchas filas: la primera carga trae los primeros (por parte en las relacionadas) y la
// impresión vuelve a correr la sentencia con ese mismo límite; una búsqueda trae todo.
struct CasoLimite {
    const char* codigo;
    QStringList menus;
    QString columna;
    // Rows expected after the first load, with the limit applied.
    int primeros;
    // Rows expected once a search has removed the limit. It must differ from primeros, because the
    // test tells its two passes apart by this value.
    int todos;
};

void PrintTo(const CasoLimite& caso, std::ostream* salida) { *salida << caso.menus.join('/').toStdString(); }

// Starts from PruebaListas so that the test can load its own large set instead of the standard
// rows, which are too few to reach the limit.
class LimiteSeleccionPrueba : public PruebaListas, public ::testing::WithParamInterface<CasoLimite> {};

// With 60 rows loaded, a plain list stops at 50. The related list applies the limit to each class,
// so it starts with 50 + 50 = 100 rows and a search brings 60 + 60 = 120.
const CasoLimite kLimites[] = {
    {.codigo = "SelRepSum", .menus = {"Reactivos"}, .columna = "Código", .primeros = 50, .todos = 60},
    {.codigo = "SelRepPrs", .menus = {"Prestaciones SUS"}, .columna = "Código", .primeros = 50, .todos = 60},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .columna = "Código (Prestación)",
     .primeros = 100,
     .todos = 120},
};

}  // namespace

TEST_P(LimiteSeleccionPrueba, PrimeraCargaLimitadaYLaImpresionMuestraLoMismoQueLaGrilla)
{
    const CasoLimite& caso = GetParam();
    CargarSeleccionGrande(60, 60);
    AbrirCargada(caso.codigo, caso.menus);
    ASSERT_EQ(FilasDatos(), caso.primeros);
    // Only the related list starts with 100 rows, so the number serves to recognise it. Its column
    // 3 holds the class, "M" or "I".
    if (caso.primeros == 100) {
        // 50 medicamentos y 50 insumos: una clase no desplaza a la otra.
        EXPECT_EQ(Columna(3).count("M"), 50);
        EXPECT_EQ(Columna(3).count("I"), 50);
    }
    // The first pass prints the limited list and the second prints it after the search. For a
    // plain list the last data row is A59 and then A69, with the name in B61 and then B71. An
    // empty cell right after the data proves that the sheet holds no more rows than the grid.
    for (const int esperadas : {caso.primeros, caso.todos}) {
        if (esperadas == caso.todos) {
            // An empty text matches every row, so this search swaps the limited list for the full
            // one.
            Buscar(caso.columna, "");
            ASSERT_EQ(FilasDatos(), caso.todos);
        }
        servicios.Limpiar();
        Clic("CmdImprimir");
        const LectorXlsx libro = UltimoLibro();
        EXPECT_EQ(libro.Texto(Celda("A", 9 + esperadas)), Lista()->Texto(esperadas, 0));
        EXPECT_EQ(libro.Texto(Celda("A", 10 + esperadas)), "");
        EXPECT_EQ(libro.Texto(Celda("B", 11 + esperadas)), "Luis Choque Flores");
    }
}

INSTANTIATE_TEST_SUITE_P(Listas, LimiteSeleccionPrueba, ::testing::ValuesIn(kLimites));

namespace {

struct CasoCosto {
    const char* codigo;
    QStringList menus;
    QString columna;
    QString texto;
    // Codes found by an ordinary search, where the cost must equal the number typed.
    QStringList exactos;
    // Codes found while ChkBus is checked, where it is enough for the cost to begin with the text
    // typed.
    QStringList conPrefijo;
};

void PrintTo(const CasoCosto& caso, std::ostream* salida) { *salida << caso.menus.join('/').toStdString(); }

class CostoSeleccionPrueba : public FrmSelRepPrueba, public ::testing::WithParamInterface<CasoCosto> {};

// Typing "10" shows the difference: P01 costs 10.00 and P02 costs 10.50, so the exact search finds
// only P01 and the prefix search finds both. In the related list P01 comes back three times, once
// for each of its items.
const CasoCosto kCostos[] = {
    {.codigo = "SelRepSum",
     .menus = {"Suministros"},
     .columna = "Costo Valorizado",
     .texto = "1.5",
     .exactos = {"M01", "R02"},
     .conPrefijo = {"M01", "I01", "M02", "R02"}},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS"},
     .columna = "Costo",
     .texto = "10",
     .exactos = {"P01"},
     .conPrefijo = {"P01", "P02"}},
    {.codigo = "SelRepPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .columna = "Costo",
     .texto = "10",
     .exactos = {"P01", "P01", "P01"},
     .conPrefijo = {"P01", "P01", "P01", "P02"}},
};

}  // namespace

TEST_P(CostoSeleccionPrueba, ElCostoEsExactoSalvoConLaBusquedaAutomatica)
{
    const CasoCosto& caso = GetParam();
    AbrirCargada(caso.codigo, caso.menus);
    Buscar(caso.columna, caso.texto);
    EXPECT_EQ(Columna(0), caso.exactos);
    QTest::mouseClick(Casilla("ChkBus"), Qt::LeftButton);
    ASSERT_TRUE(Casilla("ChkBus")->isChecked());
    // The box still holds the text of the first search, and typing on top of it would search for
    // something else, such as "1010".
    Caja("TxtBus")->clear();
    // Nothing is clicked after typing: with ChkBus checked, the keys themselves must bring the
    // result.
    Teclear(Caja("TxtBus"), caso.texto);
    EXPECT_EQ(Columna(0), caso.conPrefijo);
}

INSTANTIATE_TEST_SUITE_P(Listas, CostoSeleccionPrueba, ::testing::ValuesIn(kCostos));

TEST_F(FrmSelRepPrueba, AlAbrirCadaCodigoTieneSuTituloYSuEstadoInicial)
{
    // SelRepPrp opens with a title that has no programme; "(PAI)" is added only once that
    // programme has been picked from the menu.
    const std::pair<const char*, QString> titulos[] = {
        {"SelRepSum", "Selección > Reportes > Lista de Selección de Suministros"},
        {"SelRepPrs", "Selección > Reportes > Lista de Selección de Prestaciones SUS"},
        {"SelRepPrp", "Selección > Reportes > Lista de Selección de Prestaciones SUMI"},
        {"SelRepPrg", "Selección > Reportes > Lista de Selección de Programas de Salud"},
    };
    for (const auto& [codigo, titulo] : titulos) {
        Abrir(codigo);
        EXPECT_EQ(ventana->windowTitle(), titulo);
        EXPECT_FALSE(Combo("CboCol")->isEnabled());
        EXPECT_EQ(ColorFondo(Caja("TxtBus")), kColorSombraBoton);
        EXPECT_FALSE(Casilla("ChkAgr")->isVisible());
        EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
        EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
        // From the initial state this button closes the window, whereas with a list loaded it only
        // goes back to the initial state. The pointer must be null before the next turn opens
        // another window.
        Clic("CmdCancelar");
        EXPECT_TRUE(ventana.isNull()) << codigo;
    }
}

TEST_F(FrmSelRepPrueba, LaClasificacionLimpiaMarcaYLista)
{
    // Leaves an old mark on row 6, which belongs to neither group chosen below. Choosing "ANALG"
    // must end with row 1 as the only one marked, which proves that earlier marks are erased
    // first.
    Ejecutar("UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 6");
    AbrirCargada("SelRepSum", {"Suministros"});
    ElegirColumna("Clasificaciones (Sum)");
    QComboBox* grupos = Combo("CboBus");
    ASSERT_TRUE(grupos->isVisible());
    EXPECT_FALSE(Caja("TxtBus")->isVisible());
    EXPECT_FALSE(Caja("TxtBu1")->isVisible());
    QStringList textos;
    for (int i = 0; i < grupos->count(); ++i) textos << grupos->itemText(i);
    EXPECT_EQ(textos, QStringList({"ANALG", "ANTIB", kSeparador, "TRAZADORES"}));
    // With nothing selected, choosing even the first entry counts as a change of index; Qt sends
    // no signal when the index stays the same.
    EXPECT_EQ(grupos->currentIndex(), -1);
    // Elegir la columna no busca.
    EXPECT_EQ(FilasDatos(), 6);

    ElegirGrupo("ANALG");
    EXPECT_EQ(Columna(0), QStringList({"M01"}));
    EXPECT_EQ(Valor("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(), "1");

    // Un grupo de monitoreo marca por código.
    ElegirGrupo("TRAZADORES");
    EXPECT_EQ(Columna(0), QStringList({"I01", "M02"}));
    // The inner query sorts the ids because group_concat promises no order of its own, and the
    // comparison is with the fixed text "2,3".
    EXPECT_EQ(Valor("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY 1)")
                  .toString(),
              "2,3");

    // La impresión lleva el grupo elegido.
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("D3"), "TRAZADORES");
    EXPECT_EQ(libro.Texto("A10"), "I01");
    EXPECT_EQ(libro.Texto("A11"), "M02");

    // El separador deja las marcas de la elección anterior.
    ElegirGrupo(kSeparador);
    EXPECT_EQ(Columna(0), QStringList({"I01", "M02"}));
}

TEST_F(FrmSelRepPrueba, LasPrestacionesSeMarcanConSuPropioTipo)
{
    AbrirCargada("SelRepPrs", {"Prestaciones SUS"});
    ElegirColumna("Clasificaciones (Pre)");
    ElegirGrupo("MAT");
    EXPECT_EQ(Columna(0), QStringList({"P02"}));
    ElegirGrupo("TRAZADORAS");
    EXPECT_EQ(Columna(0), QStringList({"P01"}));
    // Las marcas de los suministros no se tocan.
    EXPECT_EQ(Valor("SELECT count(*) FROM TblSeleccion WHERE SelCla = 1").toInt(), 0);
    // Only P01 stays marked, so the mark that "MAT" had put on P02 was removed by the second
    // choice.
    EXPECT_EQ(Valor("SELECT group_concat(PreId) FROM TblPrestacion WHERE PreCla = 1").toString(), "1");
}

TEST_F(FrmSelRepPrueba, AgruparCombinaEnPantallaYNoEnLaHoja)
{
    AbrirCargada("SelRepPrs", {"Prestaciones SUS Relacionadas"});
    EXPECT_EQ(Filas(6),
              QStringList({"P01|CONSULTA EXTERNA|10.00|M|M02|AMOXICILINA", "P01|CONSULTA EXTERNA|10.00|I|I01|JERINGA",
                           "P01|CONSULTA EXTERNA|10.00|M|M01|PARACETAMOL",
                           "P02|CONTROL PRENATAL|10.50|M|M01|PARACETAMOL"}));
    QCheckBox* agrupar = Casilla("ChkAgr");
    ASSERT_TRUE(agrupar->isVisible());
    QTest::mouseClick(agrupar, Qt::LeftButton);
    EXPECT_TRUE(Lista()->CombinarCeldas());
    // The first three columns describe the service and repeat from row to row; from column 3 on,
    // the data belongs to each item and must stay separate.
    for (int columna = 0; columna < 3; ++columna) EXPECT_TRUE(Lista()->CombinarColumna(columna));
    EXPECT_FALSE(Lista()->CombinarColumna(3));
    // Sigue después de una búsqueda.
    Buscar("Código (Prestación)", "P0");
    EXPECT_TRUE(Lista()->CombinarCeldas());

    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    // The three P01 rows fill sheet rows 10 to 12. A merged range would keep its text in the first
    // cell only, so finding "P01" in all three shows that the grouping did not reach the sheet.
    for (int fila = 10; fila <= 12; ++fila) EXPECT_EQ(libro.Texto(Celda("A", fila)), "P01") << fila;
    EXPECT_TRUE(libro.Combinadas().filter("A10").isEmpty());

    // The list is loaded, so the window goes back to its initial state without closing, and the
    // agrupar pointer is still valid for the checks below.
    Clic("CmdCancelar");
    EXPECT_FALSE(agrupar->isVisible());
    EXPECT_FALSE(agrupar->isChecked());
    EXPECT_FALSE(Lista()->CombinarCeldas());
}

TEST_F(FrmSelRepPrueba, LaFuentePEligeElProgramaYLoConservaAunqueOtroMenuLoCambie)
{
    QStringList programas;
    // Both menu answers are registered before the window is opened, because the menus appear
    // inside AbrirCargada. The first answer also records the visible options, which are the
    // programmes on offer.
    AlAbrirMenuOpcion("PAI", [&programas](QMenu* menu) {
        for (QAction* accion : menu->actions())
            if (accion->isVisible()) programas << accion->text();
    });
    AlAbrirMenuOpcion("Prestaciones PAI Relacionadas");
    AbrirCargada("SelRepPrp");
    EXPECT_EQ(programas, QStringList({"PAI", "PNCT"}));  // sólo los activos de tipo 3
    EXPECT_EQ(Filas(5), QStringList({"Q01|VACUNA PENTA|5.00|I|I01", "Q01|VACUNA PENTA|5.00|M|M01"}));

    // Otra ventana elige otro programa y otra lista.
    ProgramaSeleccionado = 6;
    SiglaProgramaSeleccionado = "PNCT";
    CodigoOpcionMenu = "Pre";
    Buscar("Código (Prestación)", "");
    EXPECT_EQ(Columna(0), QStringList({"Q01", "Q01"}));
    Clic("CmdImprimir");
    EXPECT_TRUE(Exportados().value(0).startsWith("SelRepPrpRel_"));
    EXPECT_EQ(UltimoLibro().Texto("F7"), "PAI");

    // El título queda tras volver al estado inicial.
    Clic("CmdCancelar");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Reportes > Lista de de Selección de Prestaciones SUMI (PAI)");
}

TEST_F(FrmSelRepPrueba, SinProgramasPNuevoNoMuestraNadaYEsperaEnNuevo)
{
    Ejecutar("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3");
    Abrir("SelRepPrp");
    // With no active programme of type 3 there is no menu to offer, so the click must end quietly,
    // with no message and with the focus back on the same highlighted button.
    Clic("CmdNuevo");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdNuevo"));
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
}

TEST_F(FrmSelRepPrueba, NoSeImprimeUnaListaVaciaNiSinPlantilla)
{
    AbrirCargada("SelRepSum", {"Suministros"});
    Buscar("Código", "ZZ");
    // Clears what the fruitless search may have recorded, so that the list of messages compared
    // next holds only the one from printing.
    servicios.Limpiar();
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay registros para imprimir."}));
    EXPECT_TRUE(Exportados().isEmpty());

    // Un libro que no se puede escribir avisa y la ventana sigue.
    Buscar("Código", "");
    QFile::remove(Ruta("Reportes/SelRepSum.zok"));
    servicios.Limpiar();
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), kSinExcel);
    EXPECT_TRUE(Exportados().isEmpty());
    // After the failure the window must be usable again, with the focus on the print button for
    // another try.
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdImprimir"));
}

// Lo que es cada elemento lo dice la lista, no su número: una clasificación 100 marca sus
// miembros y un grupo de monitoreo 50 marca por código.
TEST_F(FrmSelRepPrueba, LaClasificacionYElGrupoSeDistinguenPorLaListaNoPorElNumero)
{
    // The rows go in before the window opens, so the combo can list them. The classification
    // points to items by id, 4 and 5, while the monitoring group points by code, 'M01'.
    Ejecutar("INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (100, 1, 'CIEN', 'CIEN')");
    Ejecutar("INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (100, 4, 0, '0'), (100, 5, 0, '0')");
    Ejecutar("INSERT INTO TblMonitoreos (MonId, MonTip, MonNom) VALUES (50, 1, 'CINCUENTA')");
    Ejecutar("INSERT INTO TblMonitoreo (MonId, MonCod) VALUES (50, 'M01')");
    AbrirCargada("SelRepSum", {"Suministros"});
    ElegirColumna("Clasificaciones (Sum)");
    ElegirGrupo("CIEN");
    QStringList codigos = Columna(0);
    // Sorted because this test looks at which items are found, not at their order in the grid.
    codigos.sort();
    EXPECT_EQ(codigos, QStringList({"I02", "R01"}));
    EXPECT_EQ(Valor("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblSeleccion WHERE SelCla = 1 ORDER BY 1)")
                  .toString(),
              "4,5");
    ElegirGrupo("CINCUENTA");
    EXPECT_EQ(Columna(0), QStringList({"M01"}));
    EXPECT_EQ(Valor("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1").toString(), "1");
}

TEST_F(FrmSelRepPrueba, TeclasDeLaGrilla)
{
    AbrirCargada("SelRepSum", {"Suministros"});
    ElegirColumna("Clasificaciones (Sum)");
    Lista()->setFocus();
    // F2 vuelve a la búsqueda a la vista (aquí el combo de clasificaciones).
    Tecla(Lista(), Qt::Key_F2);
    // Asks the window and not the application, since QWidget::focusWidget gives the right child
    // even when the window is not the active one.
    EXPECT_EQ(ventana->focusWidget(), Combo("CboBus"));
    // No group has been chosen yet, and Return must still move on to the grid, and from there to
    // the print button.
    Tecla(Combo("CboBus"), Qt::Key_Return);
    EXPECT_EQ(ventana->focusWidget(), Lista());
    Tecla(Lista(), Qt::Key_Return);
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdImprimir"));
}
