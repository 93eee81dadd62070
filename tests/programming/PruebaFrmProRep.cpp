/*
 * Drives the saved-report windows for a programming and for a quotation request as a user would,
 * then checks the grids, the total, the messages and the printed workbook. Each test seeds its
 * document and opens the window through the menu, picks the document from a list and reads the
 * result back from the widgets. Searching narrows the lines on screen, and the total and the
 * printout must follow that narrowed set. The search cases run against both windows, because both
 * documents hold the supplies S10, S11 and S12.
 */
#include "ApoyoReportesProgramacion.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Las ventanas de reportes abiertas desde su opción del menú; el documento llega por la
// lista de "&Nuevo" con flecha abajo y Enter.
class ReporteGuardado : public ReportesGuardadosPrueba {
protected:
    // The document is seeded first, because the list that opens with the window needs a row for
    // ElegirPrimera to take. A failed ASSERT_NE leaves only this helper, so the calling test goes
    // on.
    void AbrirProgramacion()
    {
        Programacion1();
        ASSERT_NE(AbrirMenu("MnuProRepCon", 11), nullptr);
        ConLista(ElegirPrimera);
        ProcesarEventos();
    }
    void AbrirCotizacion()
    {
        Cotizacion1();
        ASSERT_NE(AbrirMenu("MnuAdqRepCot", 6), nullptr);
        ConLista(ElegirPrimera);
        ProcesarEventos();
    }
    // "&Imprimir" y la opción de su menú ("" lo cierra sin elegir).
    void ImprimirSolicitud(const QString& opcion)
    {
        QStringList titulos;
        // The handler is armed before the click, since the menu opens as a result of it. It writes
        // to a local by reference, so events are processed here and the titles compared before the
        // function returns.
        AlAbrirMenuOpcion(opcion, [&](QMenu* menu) { titulos = TitulosVisibles(menu); });
        Clic("CmdImprimir");
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
        EXPECT_EQ(titulos, QStringList({"Solicitud de Cotización", "Solicitud de Compra"}));
        EXPECT_EQ(MenusSinAbrir(), 0);
    }
    // The 1 is a number of columns, not an index: the code sits in column 0, and the tests expect
    // bare values such as "S11".
    QStringList Codigos() const { return Filas(Lineas(), 1); }
};

// With 10 the menu entry gives no window and with 11 it does, which fixes the exact point where
// the option becomes available.
TEST_F(ReporteGuardado, LaProgramacionDesdeLaListaConCabeceraLineasYTotal)
{
    EXPECT_EQ(AbrirMenu("MnuProRepCon", 10), nullptr);
    AbrirProgramacion();
    EXPECT_EQ(Vista()->windowTitle(), "Programación > Reportes > Consumo Histórico");
    EXPECT_EQ(VentanaActual, "ProRepCon");
    EXPECT_EQ(Filas(Cabecera()),
              QStringList({"F. / Reposición:|SUS", "Programa de Salud|", "Punto de Información|C.S. Punto 1",
                           "Fecha:|05/03/2024", "Periodo:|enero - diciembre, 2024", "Suministros Programados:|3/3",
                           "Clasificación:|0"}));
    EXPECT_EQ(Caja("TxtNro")->text(), "1");
    EXPECT_EQ(Lineas()->Columnas(), 26);
    EXPECT_EQ(Lineas()->Texto(0, 20), " Programado");
    // Código, costo, CPM, total, incremento, programado, costo y observación, por clase y nombre.
    QStringList resumen;
    // Row 0 holds the headings, so the supplies start at row 1.
    for (int fila = 1; fila < Lineas()->Filas(); ++fila) {
        QStringList celdas;
        for (int c : {0, 4, 5, 16, 18, 19, 20, 21, 22}) celdas << Lineas()->Texto(fila, c);
        resumen << celdas.join('|');
    }
    // The increase is rounded half to even before it is added. For S10, 50 % of 101 is 50.5, which
    // becomes 50 and gives 151, and 151 x 1.25 = 188.75. For S11, 1.5 becomes 2 and gives 5. For
    // S12, 10 % of 5 is 0.5, which becomes 0 and leaves 5.
    EXPECT_EQ(resumen, QStringList({"S10|1.25|1|12|101|50 %|151|188.75|0", "S11|12.50|1|12|3|50 %|5|62.50|0",
                                    "S12|2.00|1|12|5|10 %|5|10.00|0"}));
    // Sum of the three line costs: 188.75 + 62.50 + 10.00.
    EXPECT_EQ(Caja("TxtTot")->text(), "261.25");
    EXPECT_EQ(Control<QComboBox>("CboCol")->currentText(), "Suministro");
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtTot")), kColorBlanco);
    // No tiene número de documento ni observación.
    EXPECT_EQ(Vista()->findChild<QLineEdit*>("TxtDoc"), nullptr);
    EXPECT_EQ(Vista()->findChild<QLineEdit*>("TxtObs"), nullptr);
    CancelarVaciaYCierra(*mdi, "MnuPro");
}

// One search: the column to search in, the text for each search box, whether the automatic search
// is ticked, and the codes that must remain. An empty code list means that nothing is found.
struct CasoBusquedaLineas {
    const char* columna;
    QStringList textos;
    bool automatica;
    QStringList codigos;
};

class BusquedaLineas : public ReporteGuardado, public ::testing::WithParamInterface<CasoBusquedaLineas> {};

TEST_P(BusquedaLineas, LaProgramacionYLaSolicitudBuscanSusLineas)
{
    const CasoBusquedaLineas& caso = GetParam();
    // Both windows are checked in one test, so the second pass must not see anything left by the
    // first.
    for (bool programacion : {true, false}) {
        if (programacion) AbrirProgramacion();
        else AbrirCotizacion();
        // El costo de la solicitud que se busca está en la misma línea (S11).
        const QString columna =
            !programacion && QString(caso.columna) == "Costo Promedio" ? "Costo Unitario" : caso.columna;
        QStringList textos = caso.textos;
        // S11 costs 7.00 in the request, against 12.50 in the programming. Typing "7" with the
        // automatic search matches the beginning of "7.00", while "7.0" compared whole matches
        // nothing, so both windows expect the same codes.
        if (!programacion && columna == "Costo Unitario") textos = {caso.automatica ? "7" : "7.0"};
        Control<QCheckBox>("ChkBus")->setChecked(caso.automatica);
        // Earlier messages are dropped so that the first one read below belongs to this search.
        servicios.Limpiar();
        Buscar(columna, textos);
        EXPECT_EQ(Codigos(), caso.codigos) << columna.toStdString();
        if (caso.codigos.isEmpty()) {
            EXPECT_EQ(servicios.Textos().value(0), "No hay suministros con esa búsqueda.");
            EXPECT_EQ(Caja("TxtTot")->text(), "0.00");
        }
        // The windows go before their rows are deleted, and the four tables are emptied so that
        // the next document is seeded into a clean base.
        mdi.reset();
        ProcesarEventos();
        EscribirGuionBase(bd(),
                          "DELETE FROM TblProgramacion; DELETE FROM TblProgramaciones; DELETE FROM TblCotizacion; "
                          "DELETE FROM TblCotizaciones;");
    }
}

// The lower-case "s11" must still find S11, and "ga" finds Gasa by its name.
INSTANTIATE_TEST_SUITE_P(
    Reportes, BusquedaLineas,
    ::testing::Values(CasoBusquedaLineas{"Código", {"s11"}, false, {"S11"}},
                      CasoBusquedaLineas{"Suministro", {"ga", "", ""}, false, {"S11"}},
                      CasoBusquedaLineas{"Suministro Esencial", {"", "", ""}, false, {"S10", "S11"}},
                      CasoBusquedaLineas{"Suministro NO Esencial", {"", "", ""}, false, {"S12"}},
                      // Sin la búsqueda automática el costo se compara entero; con ella, su comienzo.
                      CasoBusquedaLineas{"Costo Promedio", {"12.5"}, false, {}},
                      CasoBusquedaLineas{"Costo Promedio", {"12.5"}, true, {"S11"}}));

// The search leaves S10 and S11, printed from row 13. The total 188.75 + 62.50 = 251.25 therefore
// lands in row 15, and the empty A15 shows that S12 was left out.
TEST_F(ReporteGuardado, ImprimeLasLineasDeLaBusquedaConSuTotal)
{
    AbrirProgramacion();
    Buscar("Suministro Esencial", {"", "", ""});
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    ComprobarCeldas(libro, {"W3=1",
                            "C5=LA PAZ",
                            "J5=El Alto",
                            "V5=Hospital del Norte",
                            "V6=C.S. Punto 1",
                            "C8=SUS",
                            "F8=",
                            "K8=enero - diciembre, 2024",
                            "Q8=05/03/2024",
                            "W8=0",
                            "A13=S10",
                            "U13=151",
                            "V13=188.75",
                            "A14=S11",
                            "T14=50 %",
                            "U14=5",
                            "V14=62.5",
                            "A15=",
                            "V15=251.25",
                            "E19=Luis Choque Flores"});
}

// Loading a second document must discard the search typed for the first. Document 2 holds only
// S12, so a surviving "ga" would empty the grid and raise the not-found message.
TEST_F(ReporteGuardado, OtraProgramacionSobreLaMostradaNoBuscaEnLaAnterior)
{
    AbrirProgramacion();
    Programacion({.id = 2, .lineas = {{12, 8, 0, "1"}}});
    Control<QCheckBox>("ChkBus")->setChecked(true);
    Buscar("Suministro", {"ga", "", ""});
    EXPECT_EQ(Codigos(), QStringList{"S11"});
    servicios.Limpiar();
    // The document is handed over through the receiver interface, without going through the list
    // again.
    dynamic_cast<ReceptorProgramacion*>(Vista())->CargarProgramaciones(2, "SUS", "", "TODOS", "enero - diciembre, 2024",
                                                                       "0/1", "0", "06/03/2024");
    ProcesarEventos();
    EXPECT_EQ(Caja("TxtNro")->text(), "2");
    EXPECT_EQ(Codigos(), QStringList{"S12"});
    // One line of 8 units at a cost of 1.
    EXPECT_EQ(Caja("TxtTot")->text(), "8.00");
    EXPECT_EQ(Caja("TxtBu1")->text(), "");
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(ReporteGuardado, LaSolicitudConSuCabeceraYSusDosImpresiones)
{
    EXPECT_EQ(AbrirMenu("MnuAdqRepCot", 5), nullptr);
    AbrirCotizacion();
    EXPECT_EQ(Vista()->windowTitle(), "Adquisición > Reportes > Solicitud de Cotización");
    // Una clasificación vacía se ve "0".
    EXPECT_EQ(Filas(Cabecera()),
              QStringList({"F. / Reposición:|SUMI", "Programa de Salud:|ITS", "Punto de Información:|C.S. Punto 1",
                           "Fecha:|05/12/2024", "Tipo de solicitud:|Trimestral", "Lista de Suministros:|Lista (CPT)",
                           "Suministros Solicitados:|2/3", "Clasificación:|0"}));
    EXPECT_EQ(Lineas()->Texto(0, 3), " Consentración/Unidad");
    // Each amount is quantity by unit cost: 12 x 2.50, 3 x 7.00 and 100 x 10.25. Together they
    // make the 1,076.00 of the total box.
    EXPECT_EQ(Filas(Lineas()), QStringList({"S10|Amoxicilina|TAB|1 mg|12|2.50|30.00", "S11|Gasa|TAB|1 mg|3|7.00|21.00",
                                            "S12|Zinc|TAB|1 mg|100|10.25|1,025.00"}));
    EXPECT_EQ(Caja("TxtTot")->text(), "1,076.00");

    // El menú cerrado sin elegir no imprime.
    ImprimirSolicitud("");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
    EXPECT_EQ(ColorFondo(Boton("CmdImprimir")), kColorAmarillo);

    ImprimirSolicitud("Solicitud de Cotización");
    // The quotation starts its lines at row 15, so three supplies end at row 17 and A18 must be
    // empty.
    ComprobarCeldas(UltimoLibro(), {"L3=1", "B8=SUMI ITS", "H8=05/12/2024", "H7=C.S. Punto 1", "B9=Trimestral",
                                    "H9=Trimestral, 2/3", "A15=S10", "G17=1025", "A18=", "B21=Luis Choque Flores"});

    // Tras una búsqueda, la compra imprime sólo lo encontrado con su total.
    Buscar("Suministro NO Esencial", {"", "", ""});
    ImprimirSolicitud("Solicitud de Compra");
    // The purchase form starts at row 13. Only S12 is left by the search, so its total falls in
    // row 14, and there it is expected with a thousands separator, unlike the plain 1025 of the
    // line.
    ComprobarCeldas(UltimoLibro(), {"G3=1", "E9=Trimestral, 2/3", "A13=S12", "G13=1025", "A14=", "G14=1,025.00",
                                    "B18=Luis Choque Flores"});
    CancelarVaciaYCierra(*mdi, "MnuAdq");
}

}  // namespace
