/*
 * Drives the distribution report window as a user would and checks what it shows, finds, prints
 * and does on cancel or on a database error. The tests store distribution 7, open the window and
 * load the document, either by picking it in the list dialog or by calling CargarDistribucion
 * directly. A search narrows the line grid, and the total and the exported workbook must then
 * match the lines still visible. Notices pile up in servicios, so tests clear it just before the
 * step whose messages they compare in full.
 */
#include "ApoyoFrmDisRep.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmDisRep.h"
#include "warehouse/widgets/FrmOtrLisDis.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Header rows as the grid helper returns them, label and value joined by a bar. They repeat the
// values that Mostrar7 passes, including the trailing space after QUISPE, so a change in one place
// needs the same change in the other.
const QStringList kCabecera7 = {"F. / Reposición:|SUS", "Programa:|ITS", "Punto de Información:|P.S. ÑUÑOA",
                                "Representante:|MARÍA QUISPE ", "Fecha:|05/03/2026"};

// La ventana de la distribución abierta desde el menú, como la maneja el usuario.
class VentanaDistribucion : public DistribucionesPrueba, protected ManejoDocumento {
protected:
    // Returns void because ASSERT_NE leaves the function with a bare return, which a function with
    // a result would not accept. The opened window is therefore handed over through vista.
    void Abrir()
    {
        vista = AbrirVentana();
        ASSERT_NE(vista.data(), nullptr);
    }
    QWidget* Vista() const override { return vista.data(); }
    // Lo que pasa la lista de reportes (o F5 de la ventana de distribución) con la 7.
    void Mostrar7()
    {
        // Skips the list dialog and hands the window the header values directly. The lines are not
        // among the arguments, so distribution 7 must already be stored for the grid to show them.
        vista->CargarDistribucion(7, "7", "SUS", "ITS", "P.S. ÑUÑOA", "MARÍA QUISPE ", "05/03/2026", 1);
        ProcesarEventos();
    }
    // "&Imprimir" y la opción del menú "Distribución" ("" lo cierra sin elegir).
    void Imprimir(const QString& opcion = QStringLiteral("Imprimir"))
    {
        // The menu handler has to be in place before the click, because the titles are gathered
        // while the menu is open. The lambda fills titulos by reference, and it is compared only
        // after the menu has closed.
        QStringList titulos;
        AlAbrirMenuOpcion(opcion, [&](QMenu* menu) { titulos = TitulosVisibles(menu); });
        Clic("CmdImprimir");
        // El escritorio devuelve la activación a la ventana principal al cerrarse el menú.
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
        // Both options must be offered whatever the caller picks, even when it closes the menu
        // without a choice. The next check makes sure the prepared menu really appeared, so a
        // click that opens nothing cannot pass unnoticed.
        EXPECT_EQ(titulos, QStringList({"Imprimir", "Archivo de Distribución"}));
        EXPECT_EQ(MenusSinAbrir(), 0);
    }

    // QPointer turns null by itself once the window is destroyed, so tests that close it are not
    // left with a dangling pointer.
    QPointer<FrmDisRep> vista;
};

TEST_F(VentanaDistribucion, DesdeElMenuNuevoEligeConFlechaYEnterYMuestraCabeceraLineasYTotal)
{
    // The two extra distributions have lower numbers than 7. Since the test picks the first row of
    // the list, getting 7 afterwards also shows that the highest number comes first.
    Distribuciones(2);
    GuardarDistribucion7();
    Abrir();
    EXPECT_EQ(vista->windowTitle(), "Distribución > Reportes > Distribución");
    EXPECT_EQ(Lineas()->Columnas(), 0);
    for (const char* nombre : {"CmdImprimir", "CmdBuscar"}) EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    // The number box is shaded while no document is loaded and turns white once one is shown; the
    // same box is compared again after the choice.
    EXPECT_EQ(ColorFondo(Caja("TxtNro")), kColorSombraBoton);

    // The callback works inside the open dialog. What the choice leaves in the main window can
    // only be checked after ConLista returns.
    ConLista([](QDialog* lista) {
        EXPECT_TRUE(qobject_cast<FrmOtrLisDis*>(lista));
        ElegirPrimera(lista);
        EXPECT_FALSE(lista->isVisible());
    });
    EXPECT_EQ(Caja("TxtNro")->text(), "7");
    EXPECT_EQ(Caja("TxtDoc")->text(), "7");
    EXPECT_EQ(Caja("TxtObs")->text(), "Entregado en mano");
    EXPECT_EQ(Filas(Cabecera()), kCabecera7);
    EXPECT_EQ(Lineas()->Columnas(), 12);
    EXPECT_EQ(Lineas()->Texto(0, 8), " C./Total");
    // Columns 9 to 11 still hold data but have zero width, which is why the next comparison asks
    // for the first nine columns only.
    for (int oculta : {9, 10, 11}) EXPECT_EQ(Lineas()->AnchoColumna(oculta), 0) << oculta;
    // The last value of a row is quantity times price: 10 x 2.125 gives 21.25 and 2 x 1,000.00
    // gives 2,000.00. Prices keep a third decimal when they have one, while line totals show two.
    EXPECT_EQ(Filas(Lineas(), 9), QStringList({"M-001|AMOXICILINA|CAPSULA|500 mg|L-100|31/03/2027|4|1.50|6.00",
                                               "M-002|PARACETAMOL|TABLETA|500 mg|L-200|30/06/2027|10|2.125|21.25",
                                               "I-001|JERINGA|DESCARTABLE|5 ml|X_9|28/02/2028|2|1,000.00|2,000.00",
                                               "N-001|ZINC|JARABE|20 mg|L-300|31/10/2027|3|0.25|0.75"}));
    // Sum of the four lines: 6.00 + 21.25 + 2,000.00 + 0.75 = 2,028.00.
    EXPECT_EQ(Caja("TxtTot")->text(), "2,028.00");
    // Mostrando: "Suministro" con sus tres cajas, "&Imprimir" sí, "&Nuevo" no.
    auto* columnas = Control<QComboBox>("CboCol");
    EXPECT_EQ(columnas->count(), 6);
    EXPECT_EQ(columnas->currentText(), "Suministro");
    EXPECT_TRUE(Caja("TxtBu1")->isVisible());
    EXPECT_FALSE(Caja("TxtBus")->isVisible());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtNro")), kColorBlanco);
    EXPECT_FALSE(ImpresionDirecta);
}

// One search and its expected outcome: the column to choose, the text for its boxes (one entry for
// a single box, three for the columns searched with three), the codes left in the grid and their
// total.
struct CasoBusquedaDistribucion {
    const char* columna;
    QStringList textos;
    QStringList codigos;
    const char* total;
};

class BusquedaDistribucion : public VentanaDistribucion,
                             public ::testing::WithParamInterface<CasoBusquedaDistribucion> {};

TEST_P(BusquedaDistribucion, LasLineasYElTotalSonLosDeLoEncontrado)
{
    GuardarDistribucion7();
    Abrir();
    Mostrar7();
    // The column name goes through fromUtf8 because names such as "Código" or "Nº de Lote" hold
    // characters outside ASCII.
    Buscar(QString::fromUtf8(GetParam().columna), GetParam().textos);
    EXPECT_EQ(Filas(Lineas(), 1), GetParam().codigos);
    EXPECT_EQ(Caja("TxtTot")->text(), GetParam().total);
    // La cabecera no cambia con la búsqueda.
    EXPECT_EQ(Filas(Cabecera()), kCabecera7);
}

// Totals add up only the lines found: "m-" leaves 6.00 + 21.25 = 27.25. The essential and
// non-essential columns filter even with three empty boxes. In the last case the day "3" finds
// 31/03, 30/06 and 31/10 but not 28/02, so a box matches the beginning of the day and not the
// whole number.
INSTANTIATE_TEST_SUITE_P(Distribuciones, BusquedaDistribucion,
                         // Las minúsculas tecleadas pasan a mayúsculas.
                         ::testing::Values(CasoBusquedaDistribucion{.columna = "Código",
                                                                    .textos = {"m-"},
                                                                    .codigos = {"M-001", "M-002"},
                                                                    .total = "27.25"},
                                           CasoBusquedaDistribucion{.columna = "Suministro",
                                                                    .textos = {"para", "", ""},
                                                                    .codigos = {"M-002"},
                                                                    .total = "21.25"},
                                           CasoBusquedaDistribucion{.columna = "Suministro Esencial",
                                                                    .textos = {"", "", ""},
                                                                    .codigos = {"M-001", "M-002", "I-001"},
                                                                    .total = "2,027.25"},
                                           CasoBusquedaDistribucion{.columna = "Suministro NO Esencial",
                                                                    .textos = {"", "", ""},
                                                                    .codigos = {"N-001"},
                                                                    .total = "0.75"},
                                           CasoBusquedaDistribucion{.columna = "Nº de Lote",
                                                                    .textos = {"x_"},
                                                                    .codigos = {"I-001"},
                                                                    .total = "2,000.00"},
                                           CasoBusquedaDistribucion{.columna = "Fecha de Vencimiento",
                                                                    .textos = {"", "", "2027"},
                                                                    .codigos = {"M-001", "M-002", "N-001"},
                                                                    .total = "28.00"},
                                           CasoBusquedaDistribucion{.columna = "Fecha de Vencimiento",
                                                                    .textos = {"3", "", ""},
                                                                    .codigos = {"M-001", "M-002", "N-001"},
                                                                    .total = "28.00"}));

TEST_F(VentanaDistribucion, UnaBusquedaSinLineasAvisaYNoImprimeNada)
{
    GuardarDistribucion7();
    Abrir();
    Mostrar7();
    // Loading the document may leave notices of its own; clearing them here lets the next check
    // demand exactly one message.
    servicios.Limpiar();
    Buscar("Código", {"Q"});
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay suministros con esa búsqueda."}));
    // The count includes the heading row, so 1 means that no lines are left.
    EXPECT_EQ(Lineas()->Filas(), 1);
    EXPECT_EQ(Caja("TxtTot")->text(), "0.00");
    // The print menu still opens with an empty grid. The refusal comes after the option is chosen,
    // and no workbook is written.
    Imprimir();
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_EQ(LibrosExportados(), 0);
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_TRUE(vista->isEnabled());
}

TEST_F(VentanaDistribucion, ElMenuCerradoSinElegirSoloSenalaImprimir)
{
    GuardarDistribucion7();
    Abrir();
    Mostrar7();
    servicios.Limpiar();
    // An empty option closes the menu without choosing. The button must still end up yellow and
    // focused, with the four lines untouched and no notice given.
    Imprimir("");
    EXPECT_EQ(LibrosExportados(), 0);
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
    EXPECT_EQ(Filas(Lineas()).size(), 4);
}

// La impresión: las celdas de la cabecera, las doce columnas de cada línea y, debajo de
// las líneas (suben o bajan con ellas), el total, la observación y quien imprime.
struct CasoImpresionDistribucion {
    // How many of the three prepared lines the document gets; this moves everything printed below
    // them.
    int lineas;
    QStringList celdas;  // "celda=texto"
};

class ImpresionDistribucion : public VentanaDistribucion,
                              public ::testing::WithParamInterface<CasoImpresionDistribucion> {};

TEST_P(ImpresionDistribucion, EscribeLaCabeceraLasLineasYDebajoTotalObservacionYUsuario)
{
    const CasoImpresionDistribucion& caso = GetParam();
    // Quantity and price are the last two values of each entry, giving 6.00, 21.25 and 0.75.
    // Taking the first one or all three yields the totals 6.00 and 28.00 expected in the cases.
    const QList<Linea> lineas = {{2, 1, 4, "1.50"}, {1, 2, 10, "2.125"}, {4, 4, 3, "0.25"}};
    Distribucion({.id = 7,
                  .parte = 2,
                  .representante = 2,
                  .programa = 4,
                  .observacion = "Entregado en mano",
                  .lineas = lineas.mid(0, caso.lineas)});
    Abrir();
    Mostrar7();
    Imprimir();
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    EXPECT_TRUE(QFileInfo(servicios.ArchivosAbiertos().last()).fileName().startsWith("DisRepDis_"));
    ComprobarCeldas(libro, {"B5=LA PAZ", "D5=Red Norte", "G5=7", "B6=El Alto", "D6=Hospital del Norte", "G6=SUS",
                            "B7=Ana Mamani Quispe", "D7=05/03/2026", "G7=ITS", "B9=P.S. ÑUÑOA", "F9=MARÍA QUISPE "});
    // Column F is left out because it holds the expiry date as a number and is compared
    // separately. The remaining cells are read as plain values, hence "1.5" and "6" instead of
    // "1.50" and "6.00".
    const QStringList columnas = {"A", "B", "C", "D", "E", "G", "H", "I", "J", "K", "L"};
    const QStringList primera = {"M-001", "AMOXICILINA", "CAPSULA", "500 mg", "L-100", "4", "1.5", "6", "1", "0", "1"};
    for (int c = 0; c < columnas.size(); ++c)
        EXPECT_EQ(libro.Texto(columnas[c] + "12"), primera[c]) << columnas[c].toStdString();
    // El vencimiento es una fecha de Excel: días desde el 30/12/1899.
    EXPECT_EQ(libro.Numero("F12"), double(QDate(1899, 12, 30).daysTo(QDate(2027, 3, 31))));
    ComprobarCeldas(libro, caso.celdas);
    EXPECT_TRUE(libro.Protegida());
    EXPECT_TRUE(vista->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
}

// Lines start at row 12, so with n lines the total is in row 12 + n, the observation in 14 + n and
// the user in 16 + n. One line gives rows 13, 15 and 17; three give 15, 17 and 19. The empty A
// cell in the total row shows that no further line was written.
INSTANTIATE_TEST_SUITE_P(
    Distribuciones, ImpresionDistribucion,
    ::testing::Values(
        CasoImpresionDistribucion{.lineas = 1,
                                  .celdas = {"A13=", "I13=6.00", "B15=Entregado en mano", "B17=Luis Choque Flores"}},
        CasoImpresionDistribucion{.lineas = 3,
                                  .celdas = {"A13=M-002", "I13=21.25", "A14=N-001", "L14=4", "A15=", "I15=28.00",
                                             "B17=Entregado en mano", "B19=Luis Choque Flores"}}));

TEST_F(VentanaDistribucion, LaImpresionTrasUnaBusquedaLlevaSoloLasLineasQueSeVen)
{
    GuardarDistribucion7();
    Abrir();
    Mostrar7();
    Buscar("Suministro NO Esencial", {"", "", ""});
    Imprimir();
    const LectorXlsx libro = UltimoLibro();
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.Texto("A12"), "N-001");
    // Row 13 would hold a second line if the whole document had been printed; with one visible
    // line it carries only the total.
    EXPECT_FALSE(libro.TieneValor("A13"));
    EXPECT_EQ(libro.Texto("I13"), "0.75");
}

TEST_F(VentanaDistribucion, DesdeElMenuElPrimerCancelarVaciaYElSegundoCierraConElPerfil)
{
    GuardarDistribucion7();
    Abrir();
    // The window code is set by hand before the document is loaded, so that the cancel steps run
    // with this window as the current one.
    VentanaActual = "DisRepDis";
    Mostrar7();
    CancelarVaciaYCierra(*mdi, "MnuDis");
}

TEST_F(VentanaDistribucion, AbiertaConF5UnCancelarLaCierraYDevuelveElCodigoDeQuienLaAbrio)
{
    GuardarDistribucion7();
    AbrirPrincipal();
    // Lo que hace la ventana de distribución que acaba de guardar la 7.
    Desactivar();
    // These globals must be set before AbrirDirecta: "DisDis" is the code that has to be restored
    // when the report window closes.
    VentanaActual = "DisDis";
    ImpresionDirecta = true;
    ReceptorDistribucion* receptor = FrmDisRep::AbrirDirecta();
    ASSERT_NE(receptor, nullptr);
    // The document arrives through the interface that AbrirDirecta returned, since vista is still
    // empty. The concrete window is then looked up among the children of the main window.
    receptor->CargarDistribucion(7, "7", "SUS", "ITS", "P.S. ÑUÑOA", "MARÍA QUISPE ", "05/03/2026", 1);
    ProcesarEventos();
    vista = mdi->findChild<FrmDisRep*>();
    ASSERT_NE(vista.data(), nullptr);
    CancelarDirecta(*mdi, "DisRepDis", "DisDis", "MnuDis", 4);
}

TEST_F(VentanaDistribucion, UnErrorDeLaBaseAvisaACErrorYLaVentanaSigueUsable)
{
    GuardarDistribucion7();
    Abrir();
    // The table is dropped after the document is stored and the window is open, so the failure
    // falls on loading the lines and not on the preparation.
    EscribirBase(bd(), "DROP TABLE TblLotes");
    servicios.Limpiar();
    Mostrar7();
    EXPECT_EQ(servicios.Textos(),
              QStringList({"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."}));
    EXPECT_TRUE(vista->isEnabled());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
}

}  // namespace
