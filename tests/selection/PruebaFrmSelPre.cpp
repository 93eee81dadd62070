/*
 * Drives the windows that select services and health programs, and their modal version, from the
 * buttons and boxes down to the rows they leave in the database. The fixtures build on each other:
 * a base with groups, types, levels and the main window, then a small catalogue or a set of
 * programs, then the modal window. A test inserts its rows, opens the window, loads it with
 * CmdNuevo (the modal one loads on opening), adds or removes, and compares grids, messages, tables
 * and global state. Answers to questions and menus are prepared before the click that raises them.
 */
#include "database/Filas.h"
#include "selection/Prestaciones.h"
#include "selection/widgets/FrmOtrSelPre.h"
#include "selection/widgets/FrmSelPre.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Saldos.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include "ApoyoVentanaSeleccion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

const QString kRepetida = "Esta prestación ya fue seleccionada.";
const QString kSinBusquedaSelector = "No hay prestaciones con esa búsqueda.";
const QString kProgramaRepetido = "Este programa ya fue seleccionado.";
const QString kSoloUno =
    "No se puede seleccionar más de un Programa de Salud, en la opción de proceso de "
    "consolidación por Programa de Salud.";
const QString kLimite = "El Sistema QUMA no permite seleccionar o registrar más de 25 programas de Salud.";

// Una institución en la etapa 5 con la ventana principal abierta, grupos, tipos y niveles.
class SeleccionPrestaciones : public PruebaVentanaSeleccion<FrmSelPre> {
public:
    SeleccionPrestaciones() : PruebaVentanaSeleccion("VfxPre")
    {
        // With 1 here several programs can be chosen and removed. With 0, the consolidation by
        // program, only one is admitted and its removal is refused. The source names set below end
        // up in window titles such as "Prestaciones SUS".
        OpcionesConfiguracion[3] = 1;
        NombreFuenteS = "SUS";
        NombreFuenteP = "SPE";
        VentanaActual = "Mdi";
        Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'C'), (2, 'LABORATORIO', 'L')");
        Ejecutar(
            "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'A'), (2, 'INTERNACION', 'I')");
        // Level "A" is a prefix of "AB", which lets the search cases tell an exact match from a
        // prefix match.
        Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'Primero', 'A'), (2, 'Segundo', 'AB')");
        AbrirPrincipal();
    }

    static void Ejecutar(const QString& sql, const QVariantList& valores = {})
    {
        EscribirBase(Base(), sql.toStdString(), valores);
    }
    // Gives each row as its fields joined with '|', so a whole query compares against a list of
    // strings. Row order counts in that comparison, and SQL promises none without ORDER BY.
    static QStringList Filas(const QString& sql)
    {
        QStringList filas;
        Consulta consulta(Base(), sql.toStdString());
        while (consulta.Siguiente()) {
            QStringList campos;
            for (int i = 0; i < consulta.Columnas(); ++i) campos << consulta.Texto(i);
            filas << campos.join('|');
        }
        return filas;
    }

    // Del catálogo: grupo, tipo y nivel por su código.
    static void Prestacion(const QString& codigo, const QString& nombre, int grupo, int tipo, int nivel, int fuente = 1,
                           int programa = 0)
    {
        // The defaults give a service of source S (FinId 1, PrgId 0); one of source P passes 2 and
        // the id of its program. The same code may exist in both, as A10 does in CatalogoS.
        Ejecutar(
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) "
            "VALUES (?, ?, ?, ?, '0', ?, ?, ?)",
            {codigo, fuente, programa, nombre, grupo, tipo, nivel});
    }
    static void Elegida(int preId, const QString& codigo, int activa, int fuente = 1, int programa = 0)
    {
        // The stored name differs from the catalogue's, so a list that shows "HEMOGRAMA" for B10
        // must have read the catalogue and not this table. PreAct 0 makes a row that was removed
        // but still keeps its key.
        Ejecutar(
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "VALUES (?, ?, 'NOMBRE VIEJO', ?, ?, 0, ?)",
            {preId, codigo, fuente, programa, activa});
    }
    // The type decides much of what follows: type 1 is not listed but counts toward the limit of
    // 25, and an active type 3 makes the services of source P visible. PrgAct 1 means that a
    // listed program is in the selection.
    static void Programa(int id, const QString& nombre, const QString& sigla, int tipo, int activo)
    {
        Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, ?, ?)",
                 {id, nombre, sigla, tipo, activo});
    }
    // Sin gestor de ventanas, un menú emergente deja sin ventana activa: se la devuelve
    // como lo haría el escritorio al cerrarse el menú.
    void Reactivar()
    {
        // The events are processed at once because focus checks come right after, and a widget has
        // focus only in the active window.
        QApplication::setActiveWindow(mdi);
        QApplication::processEvents();
    }
    QAction* Accion(const char* nombre) const
    {
        // EXPECT is used because a fatal ASSERT cannot go in a function that returns a value. The
        // failure is recorded with the name and the test goes on.
        auto* accion = mdi->findChild<QAction*>(nombre);
        EXPECT_NE(accion, nullptr) << nombre;
        return accion;
    }
};

// Seis prestaciones de la fuente S y una de la fuente P con el mismo código que otra.
class CatalogoS : public SeleccionPrestaciones {
public:
    CatalogoS()
    {
        // Names, groups, types and levels overlap only in part, so a search in the wrong column
        // shows up in the result. A10 exists again under program 101, so a list that ignored the
        // source would have one row too many.
        Prestacion("A10", "CONSULTA EXTERNA", 1, 1, 1);
        Prestacion("A11", "CONSULTA PRENATAL", 1, 1, 2);
        Prestacion("A20", "CURACION", 1, 2, 1);
        Prestacion("B10", "HEMOGRAMA", 2, 1, 2);
        Prestacion("B11", "GLUCEMIA 5%", 2, 2, 1);
        Prestacion("B12", "GLUCEMIA 50", 2, 2, 2);
        Prestacion("A10", "CONSULTA DEL PROGRAMA", 1, 1, 1, 2, 101);
        // B10 starts out selected with key 1, so the next new service gets key 2 unless the test
        // adds a higher key.
        Elegida(1, "B10", 1);
    }
};

TEST_F(CatalogoS, NuevoCargaLasListasYLasEntradasDeLaBarra)
{
    Abrir("SelPrePrs");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Prestaciones > Prestaciones SUS");
    EXPECT_FALSE(Control<QComboBox>("CboPre")->isEnabled());
    EXPECT_EQ(catalogo->ColorSeleccion(), kColorSombraBoton);
    Clic("CmdNuevo");

    // The order is that of the names, not of the codes: HEMOGRAMA puts B10 after the two GLUCEMIA
    // rows. The catalogue still shows B10 although it is already selected.
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"A10", "A11", "A20", "B11", "B12", "B10"}));
    EXPECT_EQ(catalogo->Texto(0, 1).trimmed(), "Prestación");
    EXPECT_EQ(catalogo->Texto(1, 2), "CONSULTA");
    EXPECT_EQ(catalogo->Texto(1, 4), "A");
    // The selection has one column more than the catalogue: its hidden column 0 holds PreId, so
    // code, name, group, type and level move one place to the right.
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1"}));
    EXPECT_EQ(seleccion->Texto(1, 2), "HEMOGRAMA");  // el nombre del catálogo
    EXPECT_EQ(seleccion->AnchoColumna(0), 0);
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_EQ(catalogo->ColorSeleccion(), kColorBlanco);
    for (const char* combo : {"CboPre", "CboSel"}) {
        auto* cbo = Control<QComboBox>(combo);
        ASSERT_EQ(cbo->count(), 3);
        EXPECT_EQ(cbo->itemText(0), "Código");
        EXPECT_EQ(cbo->itemText(2), "Nivel");
        EXPECT_EQ(cbo->currentText(), "Prestación");
    }
    EXPECT_TRUE(Control("TxtPr1")->hasFocus());
    // isVisibleTo asks whether the box would show along with the window, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(Control("TxtPre")->isVisibleTo(ventana));

    // Sólo "Prestación" muestra las tres cajas: "Nivel" es de caja única.
    Control<QComboBox>("CboPre")->setCurrentIndex(2);
    EXPECT_TRUE(Control("TxtPre")->isVisibleTo(ventana));
    EXPECT_FALSE(Control("TxtPr1")->isVisibleTo(ventana));
    Control<QComboBox>("CboPre")->setCurrentIndex(1);
    EXPECT_TRUE(Control("TxtPr1")->isVisibleTo(ventana));

    // "&Nuevo" otra vez (tras "&Aceptar") deja cada combo con sus tres entradas una vez.
    Clic("CmdAceptar");
    Clic("CmdNuevo");
    EXPECT_EQ(Control<QComboBox>("CboPre")->count(), 3);
}

// Cada búsqueda: la entrada, la caja y el texto, y los códigos que quedan (vacío: ninguno,
// con el aviso).
struct CasoBusqueda {
    const char* nombre;
    // Index in the combo: 0 searches by code, 1 by service with its three boxes, 2 by level.
    int entrada;
    const char* caja;
    const char* texto;
    QStringList codigos;
};

// GoogleTest finds this function through the namespace of the type and prints the case name;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const CasoBusqueda& caso, std::ostream* salida) { *salida << caso.nombre; }

// Each case builds the whole fixture again, so no search starts from the result of an earlier one.
class BusquedaCatalogo : public CatalogoS, public ::testing::WithParamInterface<CasoBusqueda> {};

TEST_P(BusquedaCatalogo, LaBarraFiltraElCatalogo)
{
    const CasoBusqueda& caso = GetParam();
    Abrir("SelPrePrs");
    Clic("CmdNuevo");
    Control<QComboBox>("CboPre")->setCurrentIndex(caso.entrada);
    // El primer Enter sólo levanta la bandera de tecleo (así busca también una caja vacía).
    QTest::keyClick(Control(caso.caja), Qt::Key_Return);
    EXPECT_EQ(Columna(catalogo, 0).size(), 6);
    servicios.Limpiar();
    Buscar(caso.caja, caso.texto);
    EXPECT_EQ(Columna(catalogo, 0), caso.codigos);
    if (caso.codigos.isEmpty()) EXPECT_EQ(servicios.UltimoTexto(), kSinBusquedaSelector);
    else EXPECT_TRUE(servicios.Mensajes().empty());
    // La búsqueda no toca la otra lista ni la cuenta.
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1"}));
    EXPECT_EQ(Control("TxtNro")->text(), "1");
}

// Traced with the CatalogoS rows: case is ignored, "a1" leaves the codes A10 and A11, and each of
// the three service boxes looks at its own column, so "lab" leaves the rows of LABORATORIO. The
// percent sign is an ordinary character: as a wildcard, "glucemia 5%" would also bring GLUCEMIA
// 50. The level must match whole: "a" gives the rows of level A and not those of AB, and an empty
// text equals no level, so nothing remains.
const CasoBusqueda kBusquedas[] = {
    {.nombre = "CodigoPrefijo", .entrada = 0, .caja = "TxtPre", .texto = "a1", .codigos = {"A10", "A11"}},
    {.nombre = "SoloLaPrimeraCaja", .entrada = 1, .caja = "TxtPr1", .texto = "consulta", .codigos = {"A10", "A11"}},
    {.nombre = "SoloLaCajaDelGrupo", .entrada = 1, .caja = "TxtPr2", .texto = "lab", .codigos = {"B11", "B12", "B10"}},
    {.nombre = "SoloLaCajaDelTipo",
     .entrada = 1,
     .caja = "TxtPr3",
     .texto = "intern",
     .codigos = {"A20", "B11", "B12"}},
    {.nombre = "PorcentajeLiteral", .entrada = 1, .caja = "TxtPr1", .texto = "glucemia 5%", .codigos = {"B11"}},
    {.nombre = "NivelEntero", .entrada = 2, .caja = "TxtPre", .texto = "a", .codigos = {"A10", "A20", "B11"}},
    {.nombre = "NivelNoEsPrefijo", .entrada = 2, .caja = "TxtPre", .texto = "ab", .codigos = {"A11", "B12", "B10"}},
    {.nombre = "NivelVacioNoTraeNada", .entrada = 2, .caja = "TxtPre", .texto = "", .codigos = {}},
    {.nombre = "CodigoSinFilas", .entrada = 0, .caja = "TxtPre", .texto = "z", .codigos = {}},
};

INSTANTIATE_TEST_SUITE_P(Entradas, BusquedaCatalogo, ::testing::ValuesIn(kBusquedas),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(CatalogoS, LaSeleccionSeBuscaConSuBarraYEnterAntesDeTeclearNoBusca)
{
    Elegida(2, "A10", 1);
    Abrir("SelPrePrs");
    Clic("CmdNuevo");
    // Enter sin haber tecleado nada no busca; ese Enter cuenta como tecleo.
    Control("TxtSe1")->setText("HEMO");
    QTest::keyClick(Control("TxtSe1"), Qt::Key_Return);
    EXPECT_EQ(Columna(seleccion, 1), QStringList({"A10", "B10"}));
    QTest::keyClick(Control("TxtSe1"), Qt::Key_Return);
    EXPECT_EQ(Columna(seleccion, 1), QStringList({"B10"}));
    // "Código" conserva el texto de la caja única y lo usa como prefijo.
    Control<QComboBox>("CboSel")->setCurrentIndex(0);
    Buscar("TxtSel", "a");
    EXPECT_EQ(Columna(seleccion, 1), QStringList({"A10"}));
    // The count is of the whole selection, so it stays at 2 while the search shows one row.
    EXPECT_EQ(Control("TxtNro")->text(), "2");
}

// Medicamentos y un insumo relacionados: uno ya en la lista (quitado), otro relacionado dos
// veces (fuentes S y P), uno sin catálogo.
TEST_F(CatalogoS, UnaPrestacionNuevaTraeSusRelacionadosUnaQuitadaVuelveYUnaActivaSeRechaza)
{
    // Of the five relations, just M1 and M2 end up as new rows: M1 is related under both sources
    // but enters once, M9 has no catalogue row and is left out, and M3 is already in TblSeleccion.
    Ejecutar(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES "
        "('M2', 'IBUPROFENO', 'TABLETA', '400 MG'), ('M1', 'AMOXICILINA', 'CAPSULA', '500 MG'), "
        "('M3', 'PARACETAMOL', 'JARABE', '120 MG')");
    Ejecutar("INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) VALUES ('I1', 'JERINGA', 'UNIDAD', '5 ML')");
    Ejecutar(
        "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('A10', 'M2', 1, 0), "
        "('A10', 'M1', 2, 101), ('A10', 'M3', 1, 0), ('A10', 'M9', 1, 0), ('A10', 'M1', 1, 0)");
    Ejecutar("INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES ('A10', 'I1', 1, 0)");
    // M3 is stored with type 4 while new medicines get type 1, yet it is recognised as already
    // listed, and its cost, percentage and SelAct 0 must survive untouched. Its SelId 120 is the
    // highest, so the new rows start at 121.
    Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
        "SelDis, SelCla, SelAct) VALUES (120, 4, 'M3', 'PARACETAMOL', 'JARABE', '120 MG', '1.5', 5, 0, 0, 0, 0)");
    // The removed A20 still raises the highest key to 7, so the next new service gets 8 and not 2.
    Elegida(7, "A20", 0);
    Abrir("SelPrePrs");
    Clic("CmdNuevo");

    servicios.Limpiar();
    Agregar("A10");
    EXPECT_EQ(Filas("SELECT PreCod, PreNom, FinId, PrgId, PreCla, PreAct FROM TblPrestacion WHERE PreId = 8"),
              QStringList{"A10|CONSULTA EXTERNA|1|0|0|1"});
    // Por código: M1 y M2 siguen a la clave mayor; M3 ya estaba (quitado) y queda como estaba.
    EXPECT_EQ(Filas("SELECT SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
                    "SelCla, SelAct FROM TblSeleccion WHERE SelId > 0 ORDER BY SelId"),
              QStringList({"120|4|M3|PARACETAMOL|JARABE|120 MG|1.5|5|0|0|0|0",
                           "121|1|M1|AMOXICILINA|CAPSULA|500 MG|0|10|0|0|0|1",
                           "122|1|M2|IBUPROFENO|TABLETA|400 MG|0|10|0|0|0|1",
                           "123|2|I1|JERINGA|UNIDAD|5 ML|0|10|0|0|0|1"}));
    EXPECT_EQ(servicios.Textos(), QStringList({"Se agregaron (2) medicamentos a la lista de selección.",
                                               "Se agregaron (1) insumos a la lista de selección."}));
    // An added service goes to the end of the grid: key 8, CONSULTA EXTERNA, comes after
    // HEMOGRAMA, although a fresh load by name would put it first.
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1", "8"}));
    EXPECT_EQ(seleccion->Texto(2, 5), "A");
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    // The first accepted addition moves the stage from 5 to 6. The later return of A20 adds no
    // second entry, as Etapas6 shows further down.
    EXPECT_EQ(EtapaActual, 6);
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->isEnabled());
    EXPECT_TRUE(Control("TxtPr1")->hasFocus());

    // La quitada vuelve con su clave, sin relacionados ni avisos.
    servicios.Limpiar();
    Agregar("A20");
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 7"), 1);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion WHERE PreCod = 'A20'"), 1);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(Columna(seleccion, 0).last(), "7");
    EXPECT_EQ(Control("TxtNro")->text(), "3");

    // Activa: rechazada, nada escrito.
    Agregar("B10");
    EXPECT_EQ(servicios.UltimoTexto(), kRepetida);
    // B10, A20 and A10 make three; the fourth is the row that other queries leave out with PreId >
    // 0.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion"), 4);
    EXPECT_EQ(Control("TxtNro")->text(), "3");
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->isEnabled());
    EXPECT_EQ(Etapas6(), 1);

    // El mismo código en la fuente P es otra fila, independiente.
    EXPECT_EQ(AgregarPrestacionSeleccion(Base(), 2, 101, "A10", "CONSULTA DEL PROGRAMA").preId, 9);
}

TEST_F(CatalogoS, UnFalloAMitadDeshaceTodoYAvisaElError)
{
    Ejecutar("INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('M1', 'AMOXICILINA', 'C', '5')");
    Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('A10', 'M1', 1, 0)");
    Abrir("SelPrePrs");
    Clic("CmdNuevo");
    // Los insumos se leen después de escribir la prestación y sus medicamentos.
    Ejecutar("DROP TABLE TblRelPreIns");
    servicios.Limpiar();
    Agregar("A10");
    EXPECT_EQ(servicios.Textos(), QStringList{"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."});
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion WHERE PreCod = 'A10'"), 0);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelCod = 'M1'"), 0);
    EXPECT_EQ(Etapas6(), 0);
    // The stage in memory has to agree with the tables: a value of 6 here would stay behind after
    // the rows were undone.
    EXPECT_EQ(EtapaActual, 5);
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1"}));
    EXPECT_EQ(Control("TxtNro")->text(), "1");
}

TEST_F(SeleccionPrestaciones, LaPrimeraCargaMuestra50YLaCuentaLasCuentaTodas)
{
    for (int i = 1; i <= 80; ++i) {
        // The number is padded to three digits, P001 to P080, so the order by name is also the
        // numeric order and "prestacion p08" matches P080 alone.
        const QString codigo = QString("P%1").arg(i, 3, 10, QChar('0'));
        Prestacion(codigo, "PRESTACION " + codigo, 1, 1, 1);
        Elegida(i, codigo, 1);
    }
    Abrir("SelPrePrs");
    Clic("CmdNuevo");
    EXPECT_EQ(catalogo->Filas() - 1, 50);
    EXPECT_EQ(seleccion->Filas() - 1, 50);
    EXPECT_EQ(Control("TxtNro")->text(), "80");
    // A search is not held to the 50 rows of the first load: all 80 match and all 80 appear.
    Buscar("TxtSe1", "prest");
    EXPECT_EQ(seleccion->Filas() - 1, 80);
    // P080 lies past the first 50 rows, so it has to be searched for before its row can be picked
    // in the catalogue.
    Buscar("TxtPr1", "prestacion p08");
    Agregar("P080");
    EXPECT_EQ(servicios.UltimoTexto(), kRepetida);
}

// La fuente P trabaja sobre el programa elegido en el menú de "&Nuevo".
TEST_F(SeleccionPrestaciones, LaFuentePEligeSuProgramaEnNuevo)
{
    Programa(101, "MALARIA", "MAL", 3, 1);
    Programa(102, "TUBERCULOSIS", "PNCT", 3, 1);
    Prestacion("T1", "TRATAMIENTO", 1, 1, 1, 2, 102);
    Prestacion("M1", "DIAGNOSTICO", 1, 1, 1, 2, 101);
    Prestacion("S1", "DE LA FUENTE S", 1, 1, 1);
    // The visibility is worked out after the programs exist and then applied to the menu, because
    // the entry of this window depends on an active program of type 3.
    CargarVisibilidadPrestacionesP();
    mdi->AplicarPerfilMenu();
    Abrir("SelPrePrp");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Prestaciones > Prestaciones SPE");

    // Sin programas de tipo 3 activos no hace nada (ni abre el menú).
    Ejecutar("UPDATE TblProgramas SET PrgAct = 0");
    Clic("CmdNuevo");
    EXPECT_FALSE(Control<QComboBox>("CboPre")->isEnabled());
    Ejecutar("UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId > 100");

    // El menú cerrado sin elegir deja la ventana como estaba.
    AlAbrirMenuOpcion("");
    Clic("CmdNuevo");
    Reactivar();
    EXPECT_FALSE(Control<QComboBox>("CboPre")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->hasFocus());

    // The menu lists the programs by PrgSgs, so TUBERCULOSIS is chosen as "PNCT". The second
    // argument looks at the menu while it is open.
    AlAbrirMenuOpcion("PNCT", [](QMenu* menu) { EXPECT_EQ(menu->objectName(), "MnuPrg"); });
    Clic("CmdNuevo");
    Reactivar();
    EXPECT_EQ(ventana->windowTitle(), "Selección > Prestaciones > Prestaciones SPE (PNCT)");
    EXPECT_EQ(Columna(catalogo, 0), QStringList{"T1"});
    Agregar("T1");
    EXPECT_EQ(Filas("SELECT PreCod, FinId, PrgId FROM TblPrestacion WHERE PreId > 0"), QStringList{"T1|2|102"});
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    // "&Cancelar" con trabajo deja el título con la sigla.
    Clic("CmdCancelar");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Prestaciones > Prestaciones SPE (PNCT)");
}

class Programas : public SeleccionPrestaciones {
public:
    Programas()
    {
        // The selection starts with CHAGAS alone. MALARIA and TUBERCULOSIS are of type 3 but
        // inactive, so the services of source P start out hidden.
        Programa(101, "MALARIA", "MAL", 3, 0);
        Programa(102, "TUBERCULOSIS", "PNCT", 3, 0);
        Programa(103, "CHAGAS", "CHA", 2, 1);
        Programa(104, "PROPIO", "PRO", 1, 1);  // tipo 1: no se lista
    }
};

TEST_F(Programas, ConsolidacionPorProgramaAdmiteUnoAunqueLaBusquedaLoOculte)
{
    OpcionesConfiguracion[3] = 0;
    Abrir("SelPrg");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Programas de Salud");
    Clic("CmdNuevo");
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"103", "101", "102"}));
    // In the program lists the id stands both in column 0 of the selection, read by the
    // QuitaProgramas tests, and in column 1, read here.
    EXPECT_EQ(Columna(seleccion, 1), QStringList{"103"});
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_EQ(Control<QComboBox>("CboSel")->currentText(), "Programa");
    EXPECT_TRUE(Control("TxtPre")->hasFocus());

    // La selección filtrada por una búsqueda no muestra CHAGAS: la regla mira la base.
    Buscar("TxtSel", "mal");
    EXPECT_EQ(seleccion->Filas(), 1);
    Agregar("101");
    EXPECT_EQ(servicios.UltimoTexto(), kSoloUno);
    // 103 breaks both rules, being already selected while one program is the maximum, and the
    // notice is the one for the repetition: that check goes first.
    Agregar("103");
    EXPECT_EQ(servicios.UltimoTexto(), kProgramaRepetido);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblProgramas WHERE PrgAct = 1 AND PrgTip > 1"), 1);
    EXPECT_EQ(Etapas6(), 0);
}

TEST_F(Programas, ElLimiteCuentaLosProgramasDeTipoUno)
{
    // With 104 these make 24 programs of type 1. Odd numbers are active and even ones are not, 12
    // and 11, and both count. The selected CHAGAS does not: if it did, the total would be 25 and
    // 101 would be refused.
    for (int i = 1; i <= 23; ++i) Programa(200 + i, QString("REGISTRADO %1").arg(i), "R", 1, i % 2);
    Abrir("SelPrg");
    Clic("CmdNuevo");
    // 24 de tipo 1: se puede.
    Agregar("101");
    EXPECT_EQ(Numero("SELECT PrgAct FROM TblProgramas WHERE PrgId = 101"), 1);
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_EQ(EtapaActual, 6);
    // 25: rechazado con el tope verdadero.
    Programa(250, "OTRO", "O", 1, 0);
    Agregar("102");
    EXPECT_EQ(servicios.UltimoTexto(), kLimite);
    EXPECT_EQ(Numero("SELECT PrgAct FROM TblProgramas WHERE PrgId = 102"), 0);
    EXPECT_EQ(Etapas6(), 1);
}

TEST_F(Programas, UnProgramaDeTipoTresMuestraLasPrestacionesPAlCerrar)
{
    EXPECT_FALSE(Accion("MnuSelPrePrp")->isVisible());
    Abrir("SelPrg");
    Clic("CmdNuevo");
    Agregar("102");
    // The flag changes with the addition itself, while the menu entry is checked after CmdAceptar
    // and CmdCancelar.
    EXPECT_TRUE(PrestacionesPVisibles);
    Clic("CmdAceptar");
    EXPECT_EQ(Etapas6(), 1);
    Clic("CmdCancelar");
    EXPECT_TRUE(Accion("MnuSelPrePrp")->isVisible());
    EXPECT_EQ(Accion("MnuSelPrePrp")->text(), "Prestaciones SPE");
}

// La familia de listas en esta ventana: teclas al soltar, ayuda, menú de la grilla, casilla.
TEST_F(CatalogoS, LasGrillasYLaCasillaSiguenALaFamilia)
{
    Abrir("SelPrePrs");
    Clic("CmdNuevo");

    // Sin la fila gris F2 no vuelve a la caja; F5 exporta igual, al soltar la tecla.
    Tomar(seleccion, 1);
    GrillaHabilitadaSimple(seleccion);
    QTest::keyClick(seleccion, Qt::Key_F2);
    EXPECT_TRUE(seleccion->hasFocus());
    servicios.Limpiar();
    servicios.Responder({false});
    QTest::keyPress(seleccion, Qt::Key_F5);
    EXPECT_TRUE(servicios.Mensajes().empty());
    QTest::keyRelease(seleccion, Qt::Key_F5);
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Esta grilla contiene (1) registros.\n\n¿desea exportar estos registros a Excel?"});
    // Con la fila gris, F2 al soltar vuelve a la caja de su lado.
    ResaltarFila(seleccion);
    EXPECT_EQ(seleccion->ColorSeleccion(), kColorGrisClaro);
    QTest::keyPress(seleccion, Qt::Key_F2);
    EXPECT_TRUE(seleccion->hasFocus());
    QTest::keyRelease(seleccion, Qt::Key_F2);
    EXPECT_TRUE(Control("TxtSe1")->hasFocus());

    // La ayuda: el código y el nombre, no la clave oculta.
    seleccion->show();
    // The mouse signal is emitted directly with a row and a column. The pointer is on another
    // column, and the tooltip still takes the code and name of that row.
    emit seleccion->mouseMoved(1, 3);
    EXPECT_EQ(seleccion->toolTip(), "B10, HEMOGRAMA");
    emit catalogo->mouseMoved(1, 4);
    EXPECT_EQ(catalogo->toolTip(), "A10, CONSULTA EXTERNA");

    // El menú de la grilla: filas y columnas sin contar la fila de títulos ni la primera.
    QStringList titulos;
    // The empty option closes the menu without choosing, and the titles are copied while it is
    // open. The catalogue has 7 rows and 5 columns, which the menu reports as 6 and 4.
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) { titulos = TitulosVisibles(menu); });
    emit catalogo->customContextMenuRequested(QPoint(5, 5));
    Reactivar();
    EXPECT_EQ(titulos,
              QStringList({"Número de Filas: 6", "Número de Columnas: 4", "-", "Exportar Grilla a Excel (F5)"}));

    // F2 en una caja de la selección da vuelta la casilla y la guarda; el foco queda donde
    // estaba mientras el catálogo muestra sus tres cajas.
    Control("TxtSe1")->setFocus();
    QTest::keyClick(Control("TxtSe1"), Qt::Key_F2);
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    // The check box is written to UsuBus while the window is still open, not on accepting. With
    // the automatic search on, the two search buttons below are disabled.
    EXPECT_EQ(Numero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 1);
    EXPECT_FALSE(Control<QPushButton>("CmdPre")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdSel")->isEnabled());
    EXPECT_TRUE(Control("TxtSe1")->hasFocus());
    // Con el catálogo en "Código", el foco va a su caja única; cada letra busca.
    Control<QComboBox>("CboPre")->setCurrentIndex(0);
    QTest::keyClick(Control("TxtSe1"), Qt::Key_F2);
    EXPECT_TRUE(Control("TxtPre")->hasFocus());
    EXPECT_EQ(BusquedaUsuario, 0);
    // The previous F2 turned the automatic search off, so it is turned on again before typing
    // "b1".
    QTest::keyClick(Control("TxtPre"), Qt::Key_F2);
    Teclear(Control("TxtPre"), "b1");
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"B11", "B12", "B10"}));
}

TEST(ImagenSeleccionPrestaciones, LaFuenteSEligeSuImagenPorElNombreExacto)
{
    struct Caso {
        const char* codigo;
        QString fuente;
        const char* imagen;
    };
    // The name must match exactly: the ordinal sign and the degree sign look alike but are
    // different characters, and a change of case is also enough to fall back to the image without
    // a suffix. For SelPrePrp and SelPrg the source name has no effect here.
    const Caso casos[] = {
        {.codigo = "SelPrePrs", .fuente = "Ley Nº 475", .imagen = "Imagenes/SelPrePrsL475.jpg"},
        {.codigo = "SelPrePrs", .fuente = "Ley N° 475", .imagen = "Imagenes/SelPrePrs.jpg"},  // signo de grado
        {.codigo = "SelPrePrs", .fuente = "ley nº 475", .imagen = "Imagenes/SelPrePrs.jpg"},
        {.codigo = "SelPrePrs", .fuente = "SUS", .imagen = "Imagenes/SelPrePrsSUS.jpg"},
        {.codigo = "SelPrePrs", .fuente = "Sus", .imagen = "Imagenes/SelPrePrs.jpg"},
        {.codigo = "SelPrePrp", .fuente = "SUS", .imagen = "Imagenes/SelPrePrp.jpg"},
        {.codigo = "SelPrg", .fuente = "SUS", .imagen = "Imagenes/SelPrg.jpg"},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ImagenSeleccionPrestaciones(caso.codigo, caso.fuente), caso.imagen)
            << caso.codigo << " " << caso.fuente.toStdString();
}

// --- Quitar ----------------------------------------------------------------------------

const QString kPreguntaPrestacion = "¿Desea quitar esta prestación de la lista de selección?";
const QString kPreguntaPrograma = "¿Desea quitar este programa de la lista de selección?";
// The three refusals that follow come alone, without the question: their cases in
// BloqueoQuitaPrograma have a yes prepared and still expect just the refusal.
const QString kQuitaConsolidacion =
    "No se puede quitar el Programa de Salud, en la opción de proceso de "
    "consolidación por Programa de Salud.";
const QString kQuitaSaldo =
    "No puede quitar el programa mientras tenga saldos a favor o en contra.\n"
    "Regularice estos saldos para poder quitar el programa.";
const QString kQuitaPrestaciones =
    "No puede quitar el programa mientras tenga prestaciones seleccionadas.\n"
    "Quite estas prestaciones para poder quitar el programa.";

// Quitada y vuelta a elegir, la prestación conserva su clave y sus suministros siguen elegidos.
TEST_F(CatalogoS, UnaPrestacionQuitadaVuelveConSuClaveYSusSuministros)
{
    Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
        "SelDis, SelCla, SelAct) VALUES (120, 1, 'M3', 'PARACETAMOL', 'JARABE', '120 MG', '1.5', 5, 0, 0, 0, 1)");
    // Un saldo en el libro no importa para una prestación.
    Transaccion transaccion(Base());
    // The 7 that enter here would block the removal of a program with kQuitaSaldo; the removal of
    // a service goes ahead in spite of them.
    InsertarFila(Base(), "TblMovimiento", {{"MovId", 1}, {"SelId", 120}, {"FinId", 1}, {"PrgId", 0}, {"MovEnt", 7}});
    transaccion.Confirmar();
    Abrir("SelPrePrs");
    Clic("CmdNuevo");

    // No: la fila queda gris y nada cambia.
    Tomar(seleccion, 1);
    servicios.Limpiar();
    servicios.Responder({false});
    Clic("CmdQuitar");
    EXPECT_EQ(servicios.Textos(), QStringList{kPreguntaPrestacion});
    EXPECT_EQ(seleccion->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 1);
    EXPECT_EQ(Control("TxtNro")->text(), "1");

    Tomar(seleccion, 1);
    servicios.Limpiar();
    servicios.Responder({true});
    Clic("CmdQuitar");
    EXPECT_EQ(servicios.Textos(), QStringList{kPreguntaPrestacion});
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 0);
    EXPECT_EQ(seleccion->Filas(), 1);
    EXPECT_EQ(Control("TxtNro")->text(), "0");
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdQuitar")->isEnabled());
    EXPECT_TRUE(Control("TxtSe1")->hasFocus());
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelAct = 1"), 1);

    Agregar("B10");
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1"}));
    // Still one row: adding B10 again sets PreAct back to 1 on key 1 and inserts nothing.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion WHERE PreId > 0"), 1);
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 1);
    EXPECT_EQ(Filas("SELECT SelId, SelAct FROM TblSeleccion WHERE SelId > 0"), QStringList{"120|1"});
}

// Dos programas de tipo 3 y uno de tipo 2 con id chico, cada uno con su catálogo, sus
// relaciones, su registro de actualización y sus IMMA por programa; y lo de la fuente S.
class QuitaProgramas : public SeleccionPrestaciones {
public:
    QuitaProgramas()
    {
        // Needed at 1: with 0 the window refuses to remove a program and the cascade is not
        // reached.
        OpcionesConfiguracion[3] = 1;
        Programa(101, "MALARIA", "MAL", 3, 1);
        Programa(102, "TUBERCULOSIS", "PNCT", 3, 1);
        Programa(5, "CHAGAS", "CHA", 2, 1);
        int imma = 0;
        for (int programa : {101, 102, 5}) {
            Prestacion("P1", "CONSULTA P", 1, 1, 1, 2, programa);
            // The text leaves the column list open and the format below closes it, giving "INSERT
            // INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId)". Each program gets two rows per
            // table.
            for (const char* tabla : {"TblRelPreMed (PreCod, MedCod", "TblRelPreIns (PreCod, InsCod"})
                Ejecutar(QString("INSERT INTO %1, FinId, PrgId) VALUES ('P1', 'X1', 2, ?), ('P1', 'X2', 2, ?)")
                             .arg(tabla),
                         {programa, programa});
            // IMMAPId goes 1, 2, 3 for programs 101, 102 and 5, so the line "TblIMMAP 1:2" of
            // Huella belongs to 101.
            ++imma;
            Ejecutar("INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes) VALUES (?, ?, 1, 'ENERO')",
                     {imma, programa});
            Ejecutar("INSERT INTO TblIMMAP (IMMAPId, SelId) VALUES (?, 1), (?, 2)", {imma, imma});
        }
        // Los registros de actualización: 5 es el de una lista fija, no el del programa 5.
        for (int id : {5, 101, 102})
            Ejecutar(
                "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) "
                "VALUES (?, 'ACTUALIZACION', '2024-01-01', '2024-01-01')",
                {id});
        Prestacion("A10", "CONSULTA EXTERNA", 1, 1, 1);
        Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('A10', 'X1', 1, 0)");
        CargarVisibilidadPrestacionesP();
    }

    // Cuántas filas tiene cada tabla por programa ("tabla programa:filas").
    static QStringList Huella()
    {
        // A line is, for example, "TblRelPreMed 101:2". A program with no rows left has no line at
        // all, since GROUP BY gives no empty groups, so a deletion shows as a line that is gone
        // and not as ":0".
        QStringList huella;
        const char* tablas[][2] = {{"TblPrestaciones", "PrgId"},
                                   {"TblRelPreMed", "PrgId"},
                                   {"TblRelPreIns", "PrgId"},
                                   {"TblIMMAPs", "PrgId"},
                                   {"TblActualizaciones", "ActId"}};
        for (const auto& tabla : tablas)
            huella << Filas(QString("SELECT '%1 ' || %2 || ':' || count(*) FROM %1 GROUP BY %2 ORDER BY %2")
                                .arg(tabla[0], tabla[1]));
        // TblIMMAP is linked to a program through IMMAPId, so it is grouped by that column.
        huella << Filas("SELECT 'TblIMMAP ' || IMMAPId || ':' || count(*) FROM TblIMMAP GROUP BY IMMAPId");
        // For TblProgramas the number after the colon is PrgAct, not a count: the row stays when a
        // program is removed and goes from 1 to 0.
        huella << Filas("SELECT 'TblProgramas ' || PrgId || ':' || PrgAct FROM TblProgramas ORDER BY PrgId");
        return huella;
    }
    static QStringList SinPrograma(QStringList huella, const QStringList& quitadas)
    {
        // removeOne passes over a line that is not in the list without complaint, so the texts
        // given must match exactly what Huella writes.
        for (const QString& linea : quitadas) huella.removeOne(linea);
        return huella;
    }

    // Quita el programa desde la ventana, contestando la pregunta si llega.
    void Quitar(const QString& programa, bool respuesta)
    {
        const int fila = FilaDe(seleccion, 0, programa);
        Tomar(seleccion, fila);
        servicios.Limpiar();
        servicios.Responder({respuesta});
        Clic("CmdQuitar");
    }
};

// Cada bloqueo y el "No": el aviso (o nada) y ninguna tabla tocada.
struct CasoBloqueo {
    const char* nombre;
    const char* preparar;  // SQL antes de abrir; vacío: nada
    // Value for OpcionesConfiguracion[3]: 0 is the consolidation by program, which blocks the
    // removal.
    int consolidacion;
    // Answer kept ready for the question; a case that is refused does not get to ask it.
    bool respuesta;
    QStringList mensajes;
    quint32 colorFinal;
};

void PrintTo(const CasoBloqueo& caso, std::ostream* salida) { *salida << caso.nombre; }

class BloqueoQuitaPrograma : public QuitaProgramas, public ::testing::WithParamInterface<CasoBloqueo> {};

TEST_P(BloqueoQuitaPrograma, NadaCambia)
{
    const CasoBloqueo& caso = GetParam();
    // The guard is needed because splitting an empty string gives one empty piece, which would be
    // run as SQL. A semicolon inside a text value would also cut the statement in two.
    if (*caso.preparar) {
        for (const QString& sql : QString(caso.preparar).split(';')) Ejecutar(sql);
    }
    OpcionesConfiguracion[3] = caso.consolidacion;
    Abrir("SelPrg");
    Clic("CmdNuevo");
    const QStringList antes = Huella();
    Quitar("101", caso.respuesta);
    EXPECT_EQ(servicios.Textos(), caso.mensajes);
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(Columna(seleccion, 0).size(), 3);
    EXPECT_EQ(Control("TxtNro")->text(), "3");
    EXPECT_EQ(seleccion->ColorSeleccion(), caso.colorFinal);
    EXPECT_TRUE(Control("TxtSe1")->isVisible() ? Control("TxtSe1")->hasFocus() : Control("TxtSel")->hasFocus());
}

// Each case has one reason to change nothing, tried on program 101 with three programs selected.
// The balance is taken per supply: in SaldoCompensadoPorOtroSuministro supply 1 has +5 and supply
// 2 has -5, and although the sum is 0 the removal is refused. RespuestaNo gets as far as the
// question, so it shows that nothing is written before the answer.
INSTANTIATE_TEST_SUITE_P(
    Casos, BloqueoQuitaPrograma,
    ::testing::Values(
        CasoBloqueo{.nombre = "ConsolidacionPorPrograma",
                    .preparar = "",
                    .consolidacion = 0,
                    .respuesta = true,
                    .mensajes = {kQuitaConsolidacion},
                    .colorFinal = kColorGrisClaro},
        CasoBloqueo{.nombre = "SaldoEnUnSuministro",
                    .preparar = "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, MovEnt) "
                                "VALUES (1, 1, 2, 101, 5)",
                    .consolidacion = 1,
                    .respuesta = true,
                    .mensajes = {kQuitaSaldo},
                    .colorFinal = kColorGrisClaro},
        CasoBloqueo{.nombre = "SaldoNegativo",
                    .preparar = "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, MovNeg) "
                                "VALUES (1, 1, 2, 101, 5)",
                    .consolidacion = 1,
                    .respuesta = true,
                    .mensajes = {kQuitaSaldo},
                    .colorFinal = kColorGrisClaro},
        // +5 en un suministro y -5 en otro no se compensan.
        CasoBloqueo{.nombre = "SaldoCompensadoPorOtroSuministro",
                    .preparar = "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, MovEnt) "
                                "VALUES (1, 1, 2, 101, 5);"
                                "INSERT INTO TblMovimiento (MovId, SelId, FinId, PrgId, MovSal) "
                                "VALUES (2, 2, 2, 101, 5)",
                    .consolidacion = 1,
                    .respuesta = true,
                    .mensajes = {kQuitaSaldo},
                    .colorFinal = kColorGrisClaro},
        CasoBloqueo{.nombre = "PrestacionElegida",
                    .preparar = "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
                                "VALUES (1, 'P1', 'CONSULTA P', 2, 101, 0, 1)",
                    .consolidacion = 1,
                    .respuesta = true,
                    .mensajes = {kQuitaPrestaciones},
                    .colorFinal = kColorGrisClaro},
        CasoBloqueo{.nombre = "RespuestaNo",
                    .preparar = "",
                    .consolidacion = 1,
                    .respuesta = false,
                    .mensajes = {kPreguntaPrograma},
                    .colorFinal = kColorGrisClaro}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Sin saldo (cada suministro en 0, o sin filas) y con prestaciones sólo quitadas: se quita
// ese programa entero y nada de otro programa ni de las listas fijas.
TEST_F(QuitaProgramas, QuitaSoloLoDelProgramaYElUltimoDeTipoTresOcultaLasPrestacionesP)
{
    // Per supply, program 101 comes to zero: supply 1 has 100 - 100 and supply 2 has 5 - 5, so it
    // can be removed. The 9 of program 102 would block that one until its rows are deleted further
    // on.
    Transaccion transaccion(Base());
    InsertarFila(Base(), "TblMovimiento",
                 {{"MovId", 1}, {"SelId", 1}, {"FinId", 2}, {"PrgId", 101}, {"MovEnt", 100}, {"MovSal", 0}});
    InsertarFila(Base(), "TblMovimiento",
                 {{"MovId", 2}, {"SelId", 1}, {"FinId", 2}, {"PrgId", 101}, {"MovEnt", 0}, {"MovSal", 100}});
    InsertarFila(Base(), "TblMovimiento",
                 {{"MovId", 3}, {"SelId", 2}, {"FinId", 2}, {"PrgId", 101}, {"MovEnt", 5}, {"MovSal", 0}});
    InsertarFila(Base(), "TblMovimiento",
                 {{"MovId", 4}, {"SelId", 2}, {"FinId", 2}, {"PrgId", 101}, {"MovEnt", 0}, {"MovSal", 5}});
    InsertarFila(Base(), "TblMovimiento",
                 {{"MovId", 5}, {"SelId", 1}, {"FinId", 2}, {"PrgId", 102}, {"MovEnt", 9}, {"MovSal", 0}});
    Ejecutar(
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
        "VALUES (1, 'P1', 'CONSULTA P', 2, 101, 0, 0)");
    transaccion.Confirmar();
    Abrir("SelPrg");
    Clic("CmdNuevo");
    ASSERT_TRUE(PrestacionesPVisibles);
    const QStringList antes = Huella();
    Quitar("101", true);
    EXPECT_EQ(servicios.Textos(), QStringList{kPreguntaPrograma});
    // The expected state is the earlier one minus the six lines of program 101, where IMMAPId 1 is
    // the one created for it. The lines of 102, of 5 and of source S must stay.
    QStringList esperada = SinPrograma(antes, {"TblPrestaciones 101:1", "TblRelPreMed 101:2", "TblRelPreIns 101:2",
                                               "TblIMMAPs 101:1", "TblActualizaciones 101:1", "TblIMMAP 1:2"});
    esperada.replaceInStrings("TblProgramas 101:1", "TblProgramas 101:0");
    EXPECT_EQ(Huella(), esperada);
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 0);
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"5", "102"}));
    EXPECT_EQ(Control("TxtNro")->text(), "2");
    EXPECT_FALSE(Control<QPushButton>("CmdQuitar")->isEnabled());
    // 102 is still an active program of type 3, so the services of source P remain visible.
    EXPECT_TRUE(PrestacionesPVisibles);
    EXPECT_EQ(Etapas6(), 0);

    // El 102 tiene saldo; el 5 (tipo 2, id chico) se quita sin tocar el registro 5 de la lista fija.
    Quitar("5", true);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblActualizaciones WHERE ActId = 5"), 1);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestaciones WHERE PrgId = 5"), 0);
    Ejecutar("DELETE FROM TblMovimiento WHERE PrgId = 102");
    Quitar("102", true);
    EXPECT_EQ(seleccion->Filas(), 1);
    EXPECT_FALSE(PrestacionesPVisibles);
    // Lo de la fuente S sigue.
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestaciones WHERE FinId = 1"), 1);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblRelPreMed WHERE FinId = 1"), 1);
}

// Un fallo a mitad de la cascada deja cada tabla como estaba y avisa el error.
TEST_F(QuitaProgramas, UnFalloAMitadDeLaCascadaNoDejaNadaAMedias)
{
    Abrir("SelPrg");
    Clic("CmdNuevo");
    // The trigger makes SQLite abort the delete on TblIMMAPs, so whatever the removal did before
    // it has to be undone. Its text 'disco' does not reach the user, who gets the general notice.
    Ejecutar("CREATE TRIGGER FallaIMMAPs BEFORE DELETE ON TblIMMAPs BEGIN SELECT RAISE(ABORT, 'disco'); END");
    const QStringList antes = Huella();
    Quitar("101", true);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Huella(), antes);
    EXPECT_EQ(Columna(seleccion, 0).size(), 3);
    EXPECT_EQ(Control("TxtNro")->text(), "3");
    EXPECT_TRUE(PrestacionesPVisibles);
}

TEST_F(SeleccionPrestaciones, ElSaldoDelProgramaSeMiraSuministroPorSuministro)
{
    struct Caso {
        const char* filas;  // SelId, MovEnt, MovPos, MovSal, MovNeg por fila; programa 101
        bool saldo;
    };
    // The balance is what enters minus what leaves, added up per supply. "1,100,0,0,0;1,0,0,100,0"
    // gives 100 - 100 = 0 over two rows, so there is none; "1,5,0,0,0;2,0,0,5,0" gives +5 and -5
    // on different supplies, so there is one; the last case settles each supply on its own. A lone
    // 5 in MovPos or MovNeg counts as a balance too.
    const Caso casos[] = {
        {"", false},
        {"1,100,0,100,0", false},
        {"1,100,0,0,0;1,0,0,100,0", false},
        {"1,0,5,0,0", true},
        {"1,0,0,0,5", true},
        {"1,5,0,0,0;2,0,0,5,0", true},
        {"1,5,0,0,0;2,0,0,5,0;1,0,0,5,0;2,5,0,0,0", false},
    };
    // The counter runs on across the cases, so no MovId repeats even though the table is emptied
    // each time.
    int id = 0;
    for (const Caso& caso : casos) {
        Transaccion transaccion(Base());
        Ejecutar("DELETE FROM TblMovimiento");
        // SkipEmptyParts turns the empty text of the first case into no rows instead of one piece
        // without fields.
        for (const QString& fila : QString(caso.filas).split(';', Qt::SkipEmptyParts)) {
            const QStringList v = fila.split(',');
            InsertarFila(Base(), "TblMovimiento",
                         {{"MovId", ++id},
                          {"SelId", v[0].toInt()},
                          {"FinId", 2},
                          {"PrgId", 101},
                          {"MovEnt", v[1].toInt()},
                          {"MovPos", v[2].toInt()},
                          {"MovSal", v[3].toInt()},
                          {"MovNeg", v[4].toInt()}});
        }
        // Otro programa con saldo no cuenta.
        InsertarFila(Base(), "TblMovimiento",
                     {{"MovId", ++id}, {"SelId", 1}, {"FinId", 2}, {"PrgId", 102}, {"MovEnt", 3}});
        transaccion.Confirmar();
        EXPECT_EQ(TieneSaldoPrograma(Base(), 101), caso.saldo) << caso.filas;
    }
}

// --- La selección modal ----------------------------------------------------------------

class SeleccionModal : public CatalogoS {
public:
    // The window is created with new and no parent, so it is unloaded here, before the base
    // fixtures are destroyed.
    ~SeleccionModal() override { DescargarVentanas<FrmOtrSelPre>(); }

    void AbrirModal(int fuente, int programa)
    {
        // The source and the program are set before the window is built, because it opens already
        // loaded for them and has no CmdNuevo to choose them later.
        FuenteSeleccionada = fuente;
        ProgramaSeleccionado = programa;
        modal = new FrmOtrSelPre;
        modal->show();
        QApplication::setActiveWindow(modal);
        QApplication::processEvents();
        // From here on the inherited helpers work on the modal window and its two grids.
        ventana = modal;
        catalogo = modal->findChild<Grilla*>("VfxPre");
        seleccion = modal->findChild<Grilla*>("VfxSel");
    }
    static QList<int> Anchos(const Grilla* grilla)
    {
        QList<int> anchos;
        for (int columna = 0; columna < grilla->Columnas(); ++columna) anchos << grilla->AnchoColumna(columna);
        return anchos;
    }

    // Still usable after accepting or cancelling: the window is hidden, and the tests ask for
    // isVisible afterwards.
    FrmOtrSelPre* modal = nullptr;
};

TEST_F(SeleccionModal, FuenteSAgregaSoloLaFilaYQuitarLaDejaVolver)
{
    // M1 is related to A10 to show the difference with the main window: here the addition brings
    // no medicines, gives no notice and leaves the stage at 5.
    Ejecutar(
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) VALUES ('M1', 'AMOXICILINA', 'CAPSULA', '500 "
        "MG')");
    Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('A10', 'M1', 1, 0)");
    AbrirModal(1, 0);
    EXPECT_EQ(modal->windowTitle(), "Selección de Prestaciones SUS");
    EXPECT_TRUE(modal->isModal());
    EXPECT_EQ(modal->findChild<QCheckBox*>("ChkBus")->text(), "Búsqueda Automática");
    EXPECT_EQ(modal->findChild<QPushButton*>("CmdNuevo"), nullptr);
    // Abre cargada, con sus anchos.
    EXPECT_EQ(Columna(catalogo, 0), QStringList({"A10", "A11", "A20", "B11", "B12", "B10"}));
    EXPECT_EQ(Columna(seleccion, 0), QStringList({"1"}));
    EXPECT_EQ(Anchos(catalogo), QList<int>({700, 2870, 1000, 1000, 550}));
    EXPECT_EQ(Anchos(seleccion), QList<int>({0, 700, 2870, 1000, 1000, 550}));
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());

    servicios.Limpiar();
    Agregar("A10");
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(Filas("SELECT PreId, PreCod, FinId, PrgId, PreAct FROM TblPrestacion WHERE PreId > 0 ORDER BY PreId"),
              QStringList({"1|B10|1|0|1", "2|A10|1|0|1"}));
    EXPECT_EQ(Numero("SELECT count(*) FROM TblSeleccion WHERE SelId > 0"), 0);
    EXPECT_EQ(EtapaActual, 5);
    EXPECT_EQ(Etapas6(), 0);
    EXPECT_EQ(Control("TxtNro")->text(), "2");

    // Quitada y agregada otra vez: la misma fila, activa.
    Tomar(seleccion, FilaDe(seleccion, 1, "B10"));
    servicios.Responder({true});
    Clic("CmdQuitar");
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 0);
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    Agregar("B10");
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 1"), 1);
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion WHERE PreId > 0"), 2);

    servicios.Limpiar();
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList{"La selección se guardó correctamente."});
    EXPECT_FALSE(modal->isVisible());
    EXPECT_EQ(Etapas6(), 0);
}

TEST_F(SeleccionModal, FuentePUsaElProgramaElegidoYCancelarCierra)
{
    AbrirModal(2, 101);
    EXPECT_EQ(modal->windowTitle(), "Selección de Prestaciones SPE");
    EXPECT_EQ(Columna(catalogo, 1), QStringList({"CONSULTA DEL PROGRAMA"}));
    EXPECT_EQ(seleccion->Filas(), 1);
    Agregar("A10");
    // The keys are shared by both sources: B10 of source S has 1, so this A10 gets 2.
    EXPECT_EQ(Filas("SELECT PreId, PreCod, FinId, PrgId, PreAct FROM TblPrestacion WHERE FinId = 2"),
              QStringList({"2|A10|2|101|1"}));
    EXPECT_EQ(EtapaActual, 5);
    servicios.Limpiar();
    Clic("CmdCancelar");
    EXPECT_FALSE(modal->isVisible());
    EXPECT_TRUE(servicios.Mensajes().empty());
    // Cancelling does not undo the addition: the service was written when it was added, and it
    // stays active.
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 2"), 1);
}

TEST(ImagenSeleccionModal, LaImagenSigueAlNombreDeLaFuente)
{
    // The name matters for source 1; with 2 the image has no suffix even for "SUS". A name without
    // an image of its own, such as "OTRO", also falls back to the one without a suffix.
    EXPECT_EQ(ImagenSeleccionModal(1, "Ley Nº 475"), "Imagenes/OtrSelPrePrsL475.jpg");
    EXPECT_EQ(ImagenSeleccionModal(1, "SUS"), "Imagenes/OtrSelPrePrsSUS.jpg");
    EXPECT_EQ(ImagenSeleccionModal(1, "OTRO"), "Imagenes/OtrSelPrePrs.jpg");
    EXPECT_EQ(ImagenSeleccionModal(2, "SUS"), "Imagenes/OtrSelPrePrp.jpg");
}

}  // namespace
