/*
 * Drives the reference list window as a user would, with clicks and keys, and checks the grid, the
 * colours, the focus, the messages and the exported workbooks. A table of cases sends the lists
 * through the same routine of first load, search and empty result, and the single tests that
 * follow cover behaviour that differs between lists. Those tests start from data loaded by their
 * fixture, open a window, search and then read the grid back by columns. On a loaded window the
 * cancel button must be pressed twice, since the first press empties it and the second closes it.
 */
#include "DatosListas.h"
#include "support/ApoyoListas.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "reference/widgets/FrmAdmRef.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Builds the notice a list shows while its update has not been loaded. The name goes into the
// middle of the sentence, so "diagnósticos" gives "El Sistema QUMA no tiene la actualización de
// diagnósticos." followed by where to look. The list of health programs has a text of its own and
// does not use it.
QString SinActualizacion(const QString& lista)
{
    return "El Sistema QUMA no tiene la actualización de " + lista +
           ".\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11).";
}

// Adds the case parameter to the common list fixture. Unlike FrmAdmRefPrueba below, it loads no
// data by itself.
class ListaReferenciaPrueba : public PruebaListas, public ::testing::WithParamInterface<CasoLista> {};

// Each case gives the menu choices needed to reach a list, the notice for an empty database, the
// rows of the first load, and a search with its expected codes. In the first one, "n04" in the
// column "Código" must find N0401 and N0402. AdmRefPrs appears twice because its menu leads to two
// different lists.
const CasoLista kCasos[] = {
    {.codigo = "AdmRefMed",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("medicamentos esenciales"),
     .filas = 6,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"n04"},
     .encontrados = {"N0401", "N0402"},
     .sinResultado = "No hay medicamentos esenciales con esa búsqueda."},
    {.codigo = "AdmRefIns",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("insumos esenciales"),
     .filas = 1,
     .entrada = 1,
     .columna = "Insumo",
     .cajas = {"JER", "desc", ""},
     .encontrados = {"I001"},
     .sinResultado = "No hay insumos esenciales con esa búsqueda."},
    {.codigo = "AdmRefRea",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("reactivos esenciales"),
     .filas = 1,
     .entrada = 1,
     .columna = "Nivel de Atención",
     .cajas = {"I"},
     .encontrados = {"R001"},
     .sinResultado = "No hay reactivos esenciales con esa búsqueda."},
    {.codigo = "AdmRefPrs",
     .menus = {"Prestaciones SUS"},
     .titulo = "",
     .primeraVacia = SinActualizacion("prestaciones"),
     .filas = 3,
     .entrada = 1,
     .columna = "Prestación",
     .cajas = {"CON", "", "AMB"},
     .encontrados = {"P001", "P004"},
     .sinResultado = "No hay de prestaciones con esa búsqueda."},
    {.codigo = "AdmRefPrs",
     .menus = {"Prestaciones SUS Relacionadas"},
     .titulo = "",
     .primeraVacia = SinActualizacion("prestaciones"),
     .filas = 4,
     .entrada = 1,
     .columna = "Código (Suministro)",
     .cajas = {"I0"},
     .encontrados = {"P002"},
     .sinResultado = "No hay prestaciones relacionadas con esa búsqueda."},
    {.codigo = "AdmRefPrp",
     .menus = {"PMI", "Prestaciones PMI"},
     .titulo = "",
     .primeraVacia = "",
     .filas = 1,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"P00"},
     .encontrados = {"P003"},
     .sinResultado = "No hay de prestaciones con esa búsqueda."},
    {.codigo = "AdmRefDia",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("diagnósticos"),
     .filas = 4,
     .entrada = 1,
     .columna = "Nombre",
     .cajas = {"dañ"},
     .encontrados = {"N17"},
     .sinResultado = "No hay diagnósticos con esa búsqueda."},
    {.codigo = "AdmRefPrg",
     .menus = {},
     .titulo = "",
     .primeraVacia = "No hay programas de salud registrados.",
     .filas = 2,
     .entrada = 1,
     .columna = "Siglas",
     .cajas = {"PNM"},
     .encontrados = {"4"},
     .sinResultado = "No hay programas de salud con esa búsqueda."},
    {.codigo = "AdmRefEst",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("redes de salud"),
     .filas = 5,
     .entrada = 1,
     .columna = "Establecimiento",
     .cajas = {"salud"},
     .encontrados = {"E04", "E01", "E05"},
     .sinResultado = "No hay establecimientos de salud con esa búsqueda."},
    {.codigo = "AdmRefMun",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("redes de salud"),
     .filas = 5,
     .entrada = 1,
     .columna = "Municipio",
     .cajas = {"peñ"},
     .encontrados = {"2110"},
     .sinResultado = "No hay municipios con esa búsqueda."},
    {.codigo = "AdmRefCoo",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("redes de salud"),
     .filas = 3,
     .entrada = 1,
     .columna = "Departamento",
     .cajas = {"cocha"},
     .encontrados = {"R3"},
     .sinResultado = "No hay coordinaciones de red con esa búsqueda."},
    {.codigo = "AdmRefEqu",
     .menus = {},
     .titulo = "",
     .primeraVacia = SinActualizacion("equivalencias"),
     .filas = 3,
     .entrada = 1,
     .columna = "Empresa",
     .cajas = {"INTI"},
     .encontrados = {"N0201"},
     .sinResultado = "No hay equivalencias con esa búsqueda."},
};

}  // namespace

// CargarReferencias is handed over as a function and not called here, so ProbarCaso can look at
// the window before the data exists and load it afterwards.
TEST_P(ListaReferenciaPrueba, PrimeraCargaBusquedaYResultadoVacio) { ProbarCaso(GetParam(), CargarReferencias); }

// Each case runs as a separate test named by its position in kCasos, so a case inserted in the
// middle changes the number of those after it.
INSTANTIATE_TEST_SUITE_P(Listas, ListaReferenciaPrueba, ::testing::ValuesIn(kCasos));

namespace {

class FrmAdmRefPrueba : public PruebaListas {
protected:
    // The data is in place before the test body runs. Tests that need other data change it with
    // Ejecutar before they open the window, because the first load already reads it.
    FrmAdmRefPrueba() { CargarReferencias(); }
};

}  // namespace

TEST_F(FrmAdmRefPrueba, AlAbrirQuedaEnSuEstadoInicial)
{
    Abrir("AdmRefMed");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Referencias > Lista de Medicamentos Esenciales");
    // Checks the window before "Nuevo" is pressed: the search controls are disabled and have the
    // button shadow colour, and "Nuevo" is the way in.
    for (const char* nombre : {"CboCol", "CboBus"}) {
        EXPECT_FALSE(Combo(nombre)->isEnabled()) << nombre;
        EXPECT_EQ(ColorFondo(Combo(nombre)), kColorSombraBoton) << nombre;
    }
    EXPECT_FALSE(Caja("TxtBus")->isEnabled());
    EXPECT_FALSE(Casilla("ChkBus")->isEnabled());
    EXPECT_FALSE(Casilla("ChkAgr")->isVisible());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorSombraBoton);

    // Loading turns the state around: search and print become available and "Nuevo" is disabled
    // until the window is cancelled.
    Clic("CmdNuevo");
    EXPECT_EQ(ColorFondo(Combo("CboCol")), kColorBlanco);
    EXPECT_TRUE(Boton("CmdBuscar")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Lista()->ColorFondo(), kColorBlanco);
    // "Medicamento", la entrada por omisión, busca en tres cajas.
    EXPECT_EQ(Combo("CboCol")->currentText(), "Medicamento");
    EXPECT_TRUE(Caja("TxtBu1")->isVisible());
    EXPECT_FALSE(Caja("TxtBus")->isVisible());
    // Row 0 of the grid is the heading, so data starts at row 1. The heading text carries a
    // leading space.
    EXPECT_EQ(Lista()->Texto(0, 1), " Nombre Genérico");
    EXPECT_EQ(Lista()->AnchoColumna(1), 6000);
}

TEST_F(FrmAdmRefPrueba, ElPrimerEnterSoloAnotaQueSeTecleo)
{
    AbrirCargada("AdmRefMed");
    QLineEdit* nombre = Caja("TxtBu1");
    // setText sends no key events, so the window has not yet noted any typing in this box.
    nombre->setText("PARA");  // puesto sin teclas
    Tecla(nombre, Qt::Key_Return);
    // The first Enter just records that a key arrived, and the six rows stay. The second one runs
    // the search and leaves the two codes whose name begins with PARA.
    EXPECT_EQ(FilasDatos(), 6);
    Tecla(nombre, Qt::Key_Return);
    EXPECT_EQ(Columna(0), QStringList({"N0101", "N0102"}));
}

TEST_F(FrmAdmRefPrueba, LaBusquedaAutomaticaSeGuardaYBuscaConCadaTecla)
{
    AbrirCargada("AdmRefMed");
    ElegirColumna("Código");
    QLineEdit* caja = Caja("TxtBus");
    // Sin la búsqueda automática, teclear no busca.
    Teclear(caja, "N01");
    EXPECT_EQ(FilasDatos(), 6);

    // Turning the option on disables the search button, since each key now searches. The choice is
    // kept in BusquedaUsuario and also in the user's row of TblUsuarios, so it outlives the
    // window.
    QTest::mouseClick(Casilla("ChkBus"), Qt::LeftButton);
    EXPECT_TRUE(Casilla("ChkBus")->isChecked());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_EQ(BusquedaUsuario, 1);
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);

    // La caja tomó el foco con su texto elegido: lo tecleado lo reemplaza.
    EXPECT_EQ(QApplication::focusWidget(), caja);
    // The old text "N01" is selected, so the new keys replace it. Without the selection the box
    // would read "N01N010" and find nothing.
    Teclear(caja, "N010");
    EXPECT_EQ(Columna(0), QStringList({"N0101", "N0102"}));
    // Two backspaces turn "N010" into "N0", and each one searches again, so the six rows return
    // without pressing the button.
    Tecla(caja, Qt::Key_Backspace);
    Tecla(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "N0");
    EXPECT_EQ(FilasDatos(), 6);

    // F2 en la caja la apaga y también queda guardado.
    Tecla(caja, Qt::Key_F2);
    EXPECT_FALSE(Casilla("ChkBus")->isChecked());
    EXPECT_TRUE(Boton("CmdBuscar")->isEnabled());
    EXPECT_EQ(Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 0);
}

TEST_F(FrmAdmRefPrueba, LaPreferenciaGuardadaSeAplicaAlCargar)
{
    // Must be set before the window opens, because the check box takes its state from it on
    // loading.
    BusquedaUsuario = 1;
    AbrirCargada("AdmRefDia");
    EXPECT_TRUE(Casilla("ChkBus")->isChecked());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    Teclear(Caja("TxtBus"), "fie");
    EXPECT_EQ(Columna(0), QStringList({"A01"}));
}

TEST_F(FrmAdmRefPrueba, LaBusquedaAutomaticaGuardaCadaTeclaYAvisaLaListaVaciaAlTerminar)
{
    BusquedaUsuario = 1;
    AbrirCargada("AdmRefDia");
    QLineEdit* caja = Caja("TxtBus");
    servicios.Limpiar();
    // "FIEBREX" ya no encuentra nada: el aviso no salta en medio y no se lleva teclas.
    Teclear(caja, "fiebrex tifoidea");
    // The search finds nothing from "FIEBREX" on, and the keys that follow must still arrive. A
    // notice at that point would take the focus and lose part of the text.
    EXPECT_EQ(caja->text(), "FIEBREX TIFOIDEA");
    EXPECT_EQ(FilasDatos(), 0);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    // If the text were left selected after a search, the next key would replace all of it.
    EXPECT_FALSE(caja->hasSelectedText());
    EXPECT_EQ(QApplication::focusWidget(), caja);

    // Con Enter el usuario terminó: ahí sí el aviso, una vez, y lo escrito sigue.
    Tecla(caja, Qt::Key_Return);
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay diagnósticos con esa búsqueda."});
    // Removing the final A and typing it again gives the same text. This shows that the notice
    // left the caret at the end with nothing selected; otherwise the backspace would have emptied
    // the box.
    Tecla(caja, Qt::Key_Backspace);
    Teclear(caja, "A");
    EXPECT_EQ(caja->text(), "FIEBREX TIFOIDEA");

    // Corregido, vuelve a encontrar sin avisar nada más.
    servicios.Limpiar();
    // "FIEBREX TIFOIDEA" has 16 characters, so ten backspaces leave "FIEBRE", which finds A01
    // again.
    for (int i = 0; i < 10; ++i) Tecla(caja, Qt::Key_Backspace);
    EXPECT_EQ(caja->text(), "FIEBRE");
    EXPECT_EQ(Columna(0), QStringList({"A01"}));
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(FrmAdmRefPrueba, FlechasEnterYF2LlevanElFoco)
{
    AbrirCargada("AdmRefDia");
    QLineEdit* caja = Caja("TxtBus");
    caja->setFocus();
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
    // Up goes to the column combo and Enter comes back to the box. Each control that loses the
    // focus must also lose its yellow background.
    Tecla(caja, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Combo("CboCol"));
    Tecla(Combo("CboCol"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_EQ(ColorFondo(Combo("CboCol")), kColorBlanco);

    // Abajo: la grilla con su fila elegida en gris; sus teclas vuelven a la caja o imprimen.
    Tecla(caja, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Lista());
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(Lista()->Fila(), 1);
    // F2 in the grid returns to the search box, and the selected row changes from grey to white so
    // that the grid no longer looks active.
    Tecla(Lista(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorBlanco);
    // Fuera de su estado de foco la grilla no atiende sus teclas.
    Tecla(Lista(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), caja);
    // The same Enter that was ignored a moment ago now moves to the print button, because the grid
    // has the focus again.
    Lista()->setFocus();
    Tecla(Lista(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdImprimir"));
}

TEST_F(FrmAdmRefPrueba, CancelarVaciaSinBuscarYDespuesCierra)
{
    // With the automatic search on, emptying the box could start a search of its own. This test
    // makes sure that cancelling does not do that and shows no notice.
    BusquedaUsuario = 1;
    AbrirCargada("AdmRefDia");
    Teclear(Caja("TxtBus"), "C");
    ASSERT_EQ(FilasDatos(), 1);
    servicios.Limpiar();
    Clic("CmdCancelar");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Caja("TxtBus")->text(), "");
    EXPECT_EQ(Combo("CboCol")->count(), 0);
    // Zero rows includes the heading, so the grid is completely empty and not merely without data.
    EXPECT_EQ(Lista()->Filas(), 0);
    EXPECT_FALSE(Lista()->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtBus")), kColorSombraBoton);

    // Closing must set VentanaActual back to "Mdi", so it is given another value first to make the
    // change visible.
    VentanaActual = "AdmRefDia";
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(FrmAdmRefPrueba, AyudasDeLaGrillaYDeLosBotones)
{
    AbrirCargada("AdmRefDia");
    // The help text of a data cell is the text of the cell itself, while the heading row shows
    // none.
    EXPECT_EQ(AyudaSobre(2, 1), Lista()->Texto(2, 1));
    EXPECT_EQ(AyudaSobre(0, 1), "");

    QPushButton* imprimir = Boton("CmdImprimir");
    // The mouse movement is built by hand and delivered with sendEvent, which returns once it has
    // been handled. The help text can be read on the next line without depending on the real
    // pointer.
    QMouseEvent sobre(QEvent::MouseMove, QPointF(3, 3), imprimir->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(imprimir, &sobre);
    EXPECT_EQ(imprimir->toolTip(), "Imprimir datos en un archivo Excel.");
}

TEST_F(FrmAdmRefPrueba, ElMenuDeLaGrillaCuentaFilasYColumnas)
{
    AbrirCargada("AdmRefMed");
    QStringList titulos;
    // Must be prepared before the signal is emitted, because the menu keeps control while it is
    // open. The empty option closes it without choosing, after the function has collected the
    // visible titles.
    AlAbrirMenuOpcion("", [&titulos](QMenu* menu) {
        for (QAction* accion : menu->actions())
            if (accion->isVisible() && !accion->isSeparator()) titulos << accion->text();
    });
    emit Lista()->customContextMenuRequested(QPoint(5, 5));
    ASSERT_GE(titulos.size(), 2);
    EXPECT_EQ(titulos[0], "Número de Filas: 6");
    EXPECT_EQ(titulos[1], "Número de Columnas: 5");
}

TEST_F(FrmAdmRefPrueba, ElegirOtraColumnaConservaLasCajas)
{
    AbrirCargada("AdmRefMed");
    // The text is placed in a box that the next choice hides. When the user returns to
    // "Medicamento" it must still be there and take part in the search, which finds both sulfates.
    Caja("TxtBu1")->setText("SULFATO");
    ElegirColumna("Código");
    EXPECT_TRUE(Caja("TxtBus")->isVisible());
    EXPECT_FALSE(Caja("TxtBu1")->isVisible());
    EXPECT_EQ(Caja("TxtBu1")->text(), "SULFATO");
    ElegirColumna("Medicamento");
    Clic("CmdBuscar");
    EXPECT_EQ(Columna(0), QStringList({"N0401", "N0402"}));
}

TEST_F(FrmAdmRefPrueba, ElCostoEsExactoSalvoConLaBusquedaAutomatica)
{
    AbrirCargada("AdmRefMed");
    Buscar("Costo", "0.2");
    // "0.2" and "0.20" are the same number, but only the second finds N0101: the cost is compared
    // as written, so the final zero matters.
    EXPECT_EQ(FilasDatos(), 0);
    Buscar("Costo", "0.20");
    EXPECT_EQ(Columna(0), QStringList({"N0101"}));
    QTest::mouseClick(Casilla("ChkBus"), Qt::LeftButton);
    // The box still holds "0.20" from the previous search. It is emptied so that "0." is the whole
    // text; it then finds the four costs that contain it, because the automatic search accepts a
    // part.
    Caja("TxtBus")->clear();
    Teclear(Caja("TxtBus"), "0.");
    EXPECT_EQ(Columna(0), QStringList({"N0301", "N0201", "N0101", "N0402"}));
}

TEST_F(FrmAdmRefPrueba, ElNivelEsExactoEnLasPrestacionesYPorComienzoEnLosMedicamentos)
{
    AbrirCargada("AdmRefMed");
    Buscar("Nivel de Atención", "I");
    // In the medicines "I" matches by beginning, so all six rows remain. In the services further
    // down it must be equal, and P002 drops out.
    EXPECT_EQ(FilasDatos(), 6);
    // The first click empties the window and the second closes it, leaving room to open the next
    // list.
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    AbrirCargada("AdmRefPrs", {"Prestaciones SUS"});
    Buscar("Nivel de Atención", "I");
    EXPECT_EQ(Columna(0), QStringList({"P001", "P004"}));
}

TEST_F(FrmAdmRefPrueba, LosTextosBuscadosSonLiteralesYRespetanTildesYEnie)
{
    AbrirCargada("AdmRefMed");
    // El % y el _ no son comodines.
    BuscarTres("Medicamento", "", "", "50%");
    // Taken as a wildcard, "50%" would accept any concentration that begins with 50. Taken
    // literally it finds the single one that contains the percent sign.
    EXPECT_EQ(Columna(0), QStringList({"N0401"}));
    BuscarTres("Medicamento", "PARACETAMO_", "", "");
    // As a wildcard the underscore would stand for the final L and find PARACETAMOL. As a plain
    // character it finds nothing.
    EXPECT_EQ(FilasDatos(), 0);
    // La tilde cuenta y las minúsculas se escriben en mayúsculas.
    BuscarTres("Medicamento", "ácido", "", "");
    EXPECT_EQ(Caja("TxtBu1")->text(), "ÁCIDO");
    EXPECT_EQ(Columna(0), QStringList({"N0301"}));
    BuscarTres("Medicamento", "ACIDO", "", "");
    EXPECT_EQ(FilasDatos(), 0);
}

TEST_F(FrmAdmRefPrueba, LasComillasNoSeTecleanYPegadasNoRompenLaBusqueda)
{
    AbrirCargada("AdmRefEqu");
    ElegirColumna("Empresa");
    QLineEdit* caja = Caja("TxtBus");
    // The three quote characters are dropped while typing and the letters become capitals, which
    // leaves "DAL".
    Teclear(caja, "d'a\"l`");
    EXPECT_EQ(caja->text(), "DAL");
    // Un texto con apóstrofo que llega a la caja igual busca lo que dice.
    caja->setText("LABORATORIO D'ALE");
    servicios.Limpiar();
    Clic("CmdBuscar");
    // An empty list of messages rules out both a failed query and the notice for a search without
    // results.
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(Columna(6), QStringList({"DOLOFÍN"}));
}

TEST_F(FrmAdmRefPrueba, LosGruposDeMonitoreoReemplazanLasCajas)
{
    AbrirCargada("AdmRefMed");
    ElegirColumna("Monitoreos (Sum)");
    QComboBox* grupos = Combo("CboBus");
    EXPECT_TRUE(grupos->isVisible());
    EXPECT_FALSE(Caja("TxtBus")->isVisible());
    EXPECT_FALSE(Caja("TxtBu1")->isVisible());
    ASSERT_EQ(grupos->count(), 1);
    // No group is chosen at first, so the list stays unfiltered until the user picks one. Picking
    // filters at once, with no need for the search button.
    EXPECT_EQ(grupos->currentIndex(), -1);
    grupos->setCurrentIndex(0);
    EXPECT_EQ(Columna(0), QStringList({"N0101", "N0401"}));
    grupos->setFocus();
    Tecla(grupos, Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), Combo("CboCol"));
}

TEST_F(FrmAdmRefPrueba, LasPrestacionesFiltranPorGrupoOPorClasificacion)
{
    AbrirCargada("AdmRefPrs", {"Prestaciones SUS"});
    ElegirColumna("Monitoreos (Pre)");
    QComboBox* grupos = Combo("CboBus");
    // La clasificación, el separador y el grupo de monitoreo.
    ASSERT_EQ(grupos->count(), 3);
    grupos->setCurrentIndex(0);
    EXPECT_EQ(Columna(0), QStringList({"P004"}));
    // Position 1 is the separator, so the monitoring group is at position 2. Its filter must
    // replace the one of the classification, not add to it.
    grupos->setCurrentIndex(2);
    EXPECT_EQ(Columna(0), QStringList({"P002"}));
}

// Una clasificación de número 100 o más sigue siendo una clasificación: lo dice la lista.
TEST_F(FrmAdmRefPrueba, UnaClasificacionDeNumeroCienFiltraPorSusMiembros)
{
    // The number has to change in both tables, the one with the classifications and the one with
    // their members; otherwise classification 150 would have no services to show.
    Ejecutar("UPDATE TblClasificaciones SET ClaId = 150");
    Ejecutar("UPDATE TblClasificacion SET ClaId = 150");
    AbrirCargada("AdmRefPrs", {"Prestaciones SUS"});
    ElegirColumna("Monitoreos (Pre)");
    QComboBox* grupos = Combo("CboBus");
    ASSERT_EQ(grupos->itemText(0), "PRI");
    grupos->setCurrentIndex(0);
    EXPECT_EQ(Columna(0), QStringList({"P004"}));
}

TEST_F(FrmAdmRefPrueba, LasRelacionadasSonDelMismoEsquemaYSeAgrupan)
{
    AbrirCargada("AdmRefPrs", {"Prestaciones SUS Relacionadas"});
    // Compares the first six columns joined by bars. P002 comes twice, once with a medicine (M)
    // and once with a supply (I), and P003 is missing because it belongs to the PMI program.
    EXPECT_EQ(Filas(6),
              QStringList({"P001|CONSULTA EXTERNA|10.00|M|N0101|PARACETAMOL",
                           "P004|CONTROL PRENATAL|20.00|M|N0402|SULFATO FERROSO",
                           "P002|PARTO NORMAL|150.00|M|N0201|AMOXICILINA", "P002|PARTO NORMAL|150.00|I|I001|JERINGA"}));
    QCheckBox* agrupar = Casilla("ChkAgr");
    ASSERT_TRUE(agrupar->isVisible());
    QTest::mouseClick(agrupar, Qt::LeftButton);
    EXPECT_TRUE(Lista()->CombinarCeldas());
    // The first three columns are the code, name and cost of the service, which repeat for each
    // related item. Merged, the two rows of P002 read as one service with two items.
    for (int columna = 0; columna < 3; ++columna) EXPECT_TRUE(Lista()->CombinarColumna(columna));
    QTest::mouseClick(agrupar, Qt::LeftButton);
    EXPECT_FALSE(Lista()->CombinarCeldas());

    // The check box belongs to the related list, so cancelling must hide it and also clear it, or
    // the next load would begin already grouped.
    Clic("CmdCancelar");
    EXPECT_FALSE(agrupar->isVisible());
    EXPECT_FALSE(agrupar->isChecked());
}

TEST_F(FrmAdmRefPrueba, LaFuentePEligeAntesElPrograma)
{
    QStringList programas;
    // Two menus open one after the other, first the program and then the kind of list. Both
    // answers are prepared before the click, because the click does not return until the menus are
    // closed.
    AlAbrirMenuOpcion("PMI", [&programas](QMenu* menu) {
        for (QAction* accion : menu->actions())
            if (accion->isVisible()) programas << accion->text();
    });
    AlAbrirMenuOpcion("Prestaciones PMI Relacionadas");
    Abrir("AdmRefPrp");
    Clic("CmdNuevo");
    EXPECT_EQ(programas, QStringList({"PMI"}));  // sólo los activos de tipo 3
    EXPECT_EQ(ventana->windowTitle(), "Administración > Referencias > Lista de Prestaciones SUMI - PMI");
    EXPECT_EQ(ProgramaSeleccionado, 7);
    EXPECT_EQ(Columna(4), QStringList({"N0402"}));
    // La fuente P no ofrece grupos de monitoreo.
    EXPECT_EQ(Combo("CboCol")->findText("Monitoreos (Pre)"), -1);
    // El título guarda las siglas después de volver al estado inicial.
    Clic("CmdCancelar");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Referencias > Lista de Prestaciones SUMI - PMI");
}

TEST_F(FrmAdmRefPrueba, SinProgramaOSinElegirNuevoNoCarga)
{
    // With no active program of type 3 there is nothing to offer: "Nuevo" keeps the focus, shown
    // by its yellow colour, and the window stays in its initial state without a message.
    Ejecutar("UPDATE TblProgramas SET PrgAct = 0 WHERE PrgTip = 3");
    Abrir("AdmRefPrp");
    Clic("CmdNuevo");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
    EXPECT_FALSE(Caja("TxtBus")->isEnabled());
    Clic("CmdCancelar");
    // A single cancel is enough here, because the window never left its initial state.
    ASSERT_TRUE(ventana.isNull());

    Abrir("AdmRefPrs");
    AlAbrirMenuOpcion("");  // el menú se cierra sin elegir
    Clic("CmdNuevo");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Combo("CboCol")->count(), 0);
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(FrmAdmRefPrueba, LosPrimerosCincuentaConSusEmpatesYLaBusquedaVaciaTodos)
{
    // One transaction surrounds the delete and the sixty inserts, and it is confirmed before the
    // window opens and reads the table.
    Transaccion transaccion(ConexionActual());
    Ejecutar("DELETE FROM TblDiagnostico");
    // The numbers are padded to three digits so that the order by name follows the order of
    // insertion: "007" comes before "010".
    for (int i = 1; i <= 60; ++i) {
        // Los puestos 50 a 52 tienen el mismo nombre.
        const QString nombre =
            i >= 50 && i <= 52 ? QString("DIAGNÓSTICO 050") : QString("DIAGNÓSTICO %1").arg(i, 3, 10, QChar('0'));
        Ejecutar("INSERT INTO TblDiagnostico (DiaCod, DiaNom) VALUES (?, ?)", {QString("D%1").arg(i), nombre});
    }
    transaccion.Confirmar();
    AbrirCargada("AdmRefDia");
    // The first load stops at fifty but does not split equal names. Places 50, 51 and 52 all read
    // "DIAGNÓSTICO 050", so 52 rows appear and "DIAGNÓSTICO 053" is left out.
    EXPECT_EQ(FilasDatos(), 52);
    EXPECT_EQ(Lista()->Texto(52, 1), "DIAGNÓSTICO 050");
    // Searching with an empty box has no such limit and brings all sixty.
    Buscar("Nombre", "");
    EXPECT_EQ(FilasDatos(), 60);
}

TEST_F(FrmAdmRefPrueba, LasRelacionadasLimitanCadaClasePorSuLado)
{
    Transaccion transaccion(ConexionActual());
    for (int i = 1; i <= 60; ++i) {
        const QString codigo = QString("X%1").arg(i, 3, 10, QChar('0'));
        Ejecutar(
            "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon, MedCos, NivCod) VALUES (?, ?, 'A', 'B', '1', "
            "1)",
            {codigo, "MEDICAMENTO " + codigo});
        // FinId 1 with PrgId 0 places each relation in the SUS scheme, the one this list shows.
        // All sixty hang from P001, so a single service exceeds the limit.
        Ejecutar("INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('P001', ?, 1, 0)", {codigo});
    }
    transaccion.Confirmar();
    AbrirCargada("AdmRefPrs", {"Prestaciones SUS Relacionadas"});
    const QStringList clases = Columna(3);
    EXPECT_EQ(clases.count("M"), 50);
    // The limit of fifty applies to medicines and supplies separately. The many medicines
    // therefore do not push out the only supply.
    EXPECT_EQ(clases.count("I"), 1);
    Buscar("Prestaciones", "");
    // Sixty new relations plus the three that were already there, for N0101, N0402 and N0201, give
    // 63.
    EXPECT_EQ(Columna(3).count("M"), 63);
}

TEST_F(FrmAdmRefPrueba, LosEstablecimientosYMunicipiosDejanFueraLasFilasCero)
{
    AbrirCargada("AdmRefMun");
    // The rows are ordered by network and then by municipality. 2105 appears twice because it
    // belongs to two networks, and each pair is a row of its own.
    EXPECT_EQ(Filas(3), QStringList({"3101|COCHABAMBA|RED CENTRAL", "2105|EL ALTO|RED NORTE", "2110|PEÑAS|RED NORTE",
                                     "2105|EL ALTO|RED SUR", "2101|LA PAZ|RED SUR"}));
    BuscarTres("MU/CR/DE", "EL", "RED S", "");
    // "EL" alone would keep both rows of EL ALTO; "RED S" in the second box leaves just the one of
    // RED SUR.
    EXPECT_EQ(Columna(0), QStringList({"2105"}));
    Clic("CmdCancelar");
    Clic("CmdCancelar");

    AbrirCargada("AdmRefEst");
    EXPECT_FALSE(Columna(0).contains("0"));
    // El establecimiento se busca en cualquier parte del nombre; el municipio, por su comienzo.
    BuscarTres("ES/MU/CR", "NORTE", "", "");
    EXPECT_EQ(Columna(0), QStringList({"E02"}));
    Buscar("Municipio", "ALTO");
    // "ALTO" is inside "EL ALTO" but not at its beginning, so the search by municipality finds
    // nothing.
    EXPECT_EQ(FilasDatos(), 0);
}

TEST_F(FrmAdmRefPrueba, ImprimirUnaListaVaciaSeRechaza)
{
    AbrirCargada("AdmRefDia");
    Buscar("Nombre", "ZZZ");
    // Removes the notice of the search without results, so that the last text can come only from
    // printing.
    servicios.Limpiar();
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    // The refusal must come before a workbook is created, so no file may be left behind.
    EXPECT_TRUE(Exportados().isEmpty());
}

TEST_F(FrmAdmRefPrueba, ImprimeLaListaComoQuedoConQuienImprimeAlPie)
{
    AbrirCargada("AdmRefMed");
    BuscarTres("Medicamento", "SULFATO", "", "");
    Clic("CmdImprimir");
    ASSERT_EQ(Exportados().size(), 1);
    EXPECT_TRUE(Exportados().first().startsWith("AdmRefMed_"));
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    // Row 5 of the sheet holds the headings and the data begins at row 6. The two sulfates take
    // rows 6 and 7, row 8 stays empty and the name of the user goes in row 9.
    EXPECT_EQ(libro.Texto("A5"), "Código");
    EXPECT_EQ(libro.Texto("B5"), "Nombre Genérico");
    EXPECT_EQ(libro.Texto("A6"), "N0401");
    EXPECT_EQ(libro.Texto("D6"), "50%");
    EXPECT_EQ(libro.Texto("A7"), "N0402");
    // The cost must be stored as a number and not as text. If the cell has no number, value_or
    // gives -1 and the comparison fails.
    EXPECT_EQ(libro.Numero("E7").value_or(-1), 0.05);
    EXPECT_FALSE(libro.TieneValor("A8"));
    EXPECT_EQ(libro.Texto("B9"), "Luis Choque Flores");
    EXPECT_FALSE(libro.Protegida());
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdImprimir"));
    // Printing leaves the list loaded, so "Nuevo" stays disabled and the user can go on searching.
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
}

TEST_F(FrmAdmRefPrueba, CadaListaImprimeEnSuPlantilla)
{
    // filas is the number of data rows expected, and it also locates the name at the foot: four
    // rows take 6 to 9, so the name is in B11, which is 7 + 4.
    struct Caso {
        const char* codigo;
        QStringList menus;
        const char* plantilla;
        int filas;
    };
    // The template depends on the menu choice as well as on the code: AdmRefPrs prints with
    // AdmRefPre_ or with AdmRefPreRel_ when the related list was chosen.
    const Caso casos[] = {
        {.codigo = "AdmRefIns", .menus = {}, .plantilla = "AdmRefIns_", .filas = 1},
        {.codigo = "AdmRefPrs", .menus = {"Prestaciones SUS"}, .plantilla = "AdmRefPre_", .filas = 3},
        {.codigo = "AdmRefPrs", .menus = {"Prestaciones SUS Relacionadas"}, .plantilla = "AdmRefPreRel_", .filas = 4},
        {.codigo = "AdmRefPrp", .menus = {"PMI", "Prestaciones PMI"}, .plantilla = "AdmRefPrp_", .filas = 1},
        {.codigo = "AdmRefPrp",
         .menus = {"PMI", "Prestaciones PMI Relacionadas"},
         .plantilla = "AdmRefPrpRel_",
         .filas = 1},
        {.codigo = "AdmRefEst", .menus = {}, .plantilla = "AdmRefEst_", .filas = 5},
        {.codigo = "AdmRefMun", .menus = {}, .plantilla = "AdmRefMun_", .filas = 5},
        {.codigo = "AdmRefCoo", .menus = {}, .plantilla = "AdmRefCoo_", .filas = 3},
        {.codigo = "AdmRefEqu", .menus = {}, .plantilla = "AdmRefEqu_", .filas = 3},
        {.codigo = "AdmRefPrg", .menus = {}, .plantilla = "AdmRefPrg_", .filas = 2},
        {.codigo = "AdmRefRea", .menus = {}, .plantilla = "AdmRefRea_", .filas = 1},
        {.codigo = "AdmRefDia", .menus = {}, .plantilla = "AdmRefDia_", .filas = 4},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.plantilla);
        servicios.Limpiar();
        AbrirCargada(caso.codigo, caso.menus);
        Clic("CmdImprimir");
        // Takes the workbook opened last. If none was opened, value returns an empty text and the
        // check of the name fails without reading outside the list.
        const QString libro = servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1);
        EXPECT_TRUE(QFileInfo(libro).fileName().startsWith(caso.plantilla)) << libro.toStdString();
        const LectorXlsx lectura(libro);
        // Row 1 of the grid, the first with data, must match row 6 of the sheet.
        EXPECT_EQ(lectura.Texto("A6"), Lista()->Texto(1, 0));
        // Quien imprime, dos filas debajo de la última fila de datos.
        EXPECT_EQ(lectura.Texto(QString("B%1").arg(7 + caso.filas)), "Luis Choque Flores");
        EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
        // Destroys the window directly, so the next case starts with a new one and does not depend
        // on the two steps of cancelling.
        delete ventana.data();
    }
}

TEST_F(FrmAdmRefPrueba, UnCodigoSinListaNoCargaNada)
{
    VentanaActual = "AdmRefXyz";
    // The window is created by hand because this code has no list behind it. It must open with the
    // general title, and "Nuevo" must neither load anything nor show a message.
    ventana = new FrmAdmRef(QStringLiteral("AdmRefXyz"));
    ventana->show();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Referencias");
    Clic("CmdNuevo");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}
