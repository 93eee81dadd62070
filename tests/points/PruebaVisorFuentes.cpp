/*
 * Drives the viewer of point reports by source with simulated clicks and keys over a prepared
 * base, and checks its grid, header, notices and printed workbook. Abrir opens the viewer with a
 * family code and takes its widgets; Elegir then answers the source menu and the report list,
 * which loads a report and moves the global VentanaActual to the code of that source. Cancelling
 * returns to the family code, from where another source can be chosen. The fixture inserts its
 * rows before a window exists, and the expected figures follow from them.
 */
#include "PruebaInformesAtencionesDatos.h"
#include "PruebaVentanaInforme.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/ReportesFuentePuntos.h"
#include "points/widgets/FrmOtrLisCpf.h"
#include "points/widgets/FrmOtrLisImf.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/Colores.h"
#include "shared/DatosIngreso.h"
#include "shared/ListaReportesGuardados.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include <memory>

namespace {

// Lets the windows settle after a click. Widgets released with deleteLater are not reliably
// destroyed by processEvents alone, so the deferred deletions are sent by hand; three rounds give
// events posted during one round a chance to be handled in the next.
void ProcesarVisorFuentes()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// La base de los informes de los puntos (PruebaInformesAtencionesDatos.h: fuentes SUS,
// PROGRAMAS y VENTAS, programas 101 MAL y 102 TB) con los reportes de marzo y del primer
// trimestre del punto 101 (NORTE) y, sólo en los programas, del 102 (SUR):
//
//   IMM 1:  M1 S 10/5/8/2/1 (cierra 8), P 100 de inicio, V 1 de recibido; M2 S 0/0/3 (cierra -3).
//   IMMP 5 (MAL): M1 7 de inicio.   IMMP 6 (TB, punto 102): M2 9 de inicio.
//   CPT 1 (niveles "9" y "0"): M1 S saldo 130, máximo 100, MED "6"; M2 MED "1"; M3 "0"; I1 "3".
//   CPTP 5 (MAL): M1 saldo 4, máximo 10, MED "00".
//   M1 cuesta 2.5; M2 "1".
class VisorFuentes : public VentanaInformePrueba<BaseRaa, FrmQumPunRep> {
protected:
    VisorFuentes()
    {
        // The program tables get their own figures (7 for M1, 9 for M2), which appear nowhere in
        // the S, P and V columns, so a test can tell from a number which table was read.
        EscribirGuionBase(
            bd(),
            "UPDATE TblSeleccion SET SelCos = '2.5' WHERE SelId = 1;"
            "UPDATE TblSeleccion SET SelCos = '1' WHERE SelId = 2;"
            "INSERT INTO TblIMMPs (IMMPId, PunId, PrgId, IMMPNro, IMMPMes, IMMPGes, IMMPReg, IMMPRep, IMMPCon, RepId) "
            "VALUES (5, 1, 101, 3, 'marzo', 2026, 1, 1, 1, 1), (6, 2, 102, 3, 'marzo', 2026, 1, 1, 1, 2);"
            "INSERT INTO TblIMMP (IMMPId, SelId, IMMPSM, IMMPRM, IMMPCM, IMMPAP, IMMPAN) "
            "VALUES (5, 1, 7, 0, 0, 0, 0), (6, 2, 9, 0, 0, 0, 0);"
            "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, RepId) "
            "VALUES (1, 1, 1, 'primer trimestre', 2026, '9', '0', 1, 1, 1, 1);"
            "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, CPTPReg, "
            "CPTPRep, CPTPCon, RepId) VALUES (5, 1, 101, 1, 'primer trimestre', 2026, '9', '0', 1, 1, 1, 1);"
            "INSERT INTO TblCPTP (CPTPId, SelId, CPTPSFP, CPTPCP1, CPTPCP2, CPTPCP3, CPTPCPM, CPTPMED, CPTPCMP) "
            "VALUES (5, 1, 4, 1, 1, 1, 1, '00', 10);");
        Informe(1, 1, 3);
        // The list goes column by column with S, P and V side by side: 10, 100, 0 are the three
        // opening balances and 5, 0, 1 the three receipts. The S closing balance is 10 + 5 - 8 + 2
        // - 1 = 8.
        Linea(1, 1, {10, 100, 0, 5, 0, 1, 8, 0, 0, 2, 0, 0, 1});
        // A short list leaves the remaining columns at zero. The seventh value is the S
        // consumption, so M2 closes at 0 - 3 = -3.
        Linea(1, 2, {0, 0, 0, 0, 0, 0, 3});
        // Indexed by SelId - 1. The values stay as text because the way a zero is written matters:
        // the program line of this same base stores "00".
        const char* const meds[] = {"6", "1", "0", "3"};
        // S, P and V get different numbers so that their sums can be recognised: the balances of
        // M1 are 130, 1 and 2, its first month 3, 4 and 5, and its maximum quantities 100, 10 and
        // 20.
        for (int sel = 1; sel <= 4; ++sel)
            EscribirBase(
                bd(),
                "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
                "CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, CPTCMV) "
                "VALUES (1, ?, ?, 1, 2, 3, 0, 0, 1, 4, 0, 0, 2, 5, 0, 0, 3, ?, 100, 10, 20)",
                {sel, sel == 1 ? 130 : 0, QString::fromLatin1(meds[sel - 1])});
        // These global levels differ on purpose from the "9" and "0" stored in the quarterly
        // report. A MED of 6 or 1 falls outside 1.5 to 4.5 but inside 0 to 9, so the colour shows
        // which pair was used.
        NivelMaximo = "4.5";
        NivelMinimo = "1.5";
        CargarNombresFuentes();
    }
    // BusquedaUsuario is global and outlives the fixture; setting it to zero keeps one test from
    // changing how the next one searches.
    ~VisorFuentes() override { BusquedaUsuario = 0; }

    // Must run before the other helpers, which use the widget pointers taken here. Opening again
    // replaces them, so a test that goes through two families reads the second window and not the
    // first.
    void Abrir(const QString& codigo)
    {
        AbrirVentana(codigo);
        ventana->resize(1200, 700);
        cab = Control<Grilla>("VfxCab");
        rep = Control<Grilla>("VfxRep");
        col = Control<QComboBox>("CboCol");
        chkOpt = Control<QCheckBox>("ChkOpt");
    }
    // "&Nuevo", la fuente del menú y, en la lista, la fila del punto: true si la lista se abrió.
    template <class Lista>
    bool Elegir(const QString& fuente, const QString& punto, std::function<void(Lista*)> antes = {})
    {
        // The handler has to be armed before the click, because it acts on the list at the moment
        // it appears. Its steps are: first the checks of the caller, then the row whose column 2
        // holds the point name, then "&Aceptar". With an empty point it accepts nothing, and the
        // callers find the viewer still on its family code.
        AlMostrarse<Lista> lista([&](Lista* l) {
            if (antes) antes(l);
            if (punto.isEmpty()) return;
            PruebaSelector::TomarFila(l, 2, punto);
            QTest::mouseClick(l->template findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        // The answer to the menu is also prepared in advance: it is the click on CmdNuevo that
        // opens the menu.
        AlAbrirMenuOpcion(fuente);
        Clic(Boton("CmdNuevo"));
        ProcesarVisorFuentes();
        // The list took the activation while it was open; the viewer gets it back so that later
        // key presses and focus checks work on it.
        QApplication::setActiveWindow(ventana);
        // Tells whether a list appeared, not whether a row was accepted: a list opened with an
        // empty point still gives true.
        return lista.Atendido();
    }
    // Starts at row 1 because row 0 holds the titles. When the valued view is on, the totals row
    // is part of the result too.
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < rep->Filas(); ++fila) textos << rep->Texto(fila, columna);
        return textos;
    }
    QStringList Fila(int fila, std::initializer_list<int> columnas) const
    {
        QStringList textos;
        for (int c : columnas) textos << rep->Texto(fila, c);
        return textos;
    }
    // Las filas de la lista abierta, cada una con sus columnas unidas por "|".
    static QStringList FilasLista(QWidget* lista)
    {
        // Meant to be called from the handler passed to Elegir, while the list is still open.
        // Whole rows are joined, so the comparison also covers the last cell, the program id: 0
        // for a source report, 101 or 102 for a program.
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        QStringList filas;
        for (int f = 1; f < grilla->Filas(); ++f) {
            QStringList celdas;
            for (int c = 0; c < grilla->Columnas(); ++c) celdas << grilla->Texto(f, c);
            filas << celdas.join("|");
        }
        return filas;
    }

    // The window owns these widgets. They are null until Abrir runs and are valid only as long as
    // that window lives.
    Grilla* cab = nullptr;
    Grilla* rep = nullptr;
    QComboBox* col = nullptr;
    QCheckBox* chkOpt = nullptr;
};

// Follows one SUS report through its whole life in a single window: no choice, load, valued view
// on and off, search and cancel. The steps depend on each other, since each starts from the state
// the previous one left.
TEST_F(VisorFuentes, ElImmFDeUnaFuenteSeEligeEnElMenuYSeValorizaConTotales)
{
    Abrir("QumPunRepImf");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Puntos de Información (PI) > Reportes > IMM por F. / Reposición (IMM-F)");
    // Sin elegir fuente no se abre nada y "&Nuevo" queda amarillo.
    AlAbrirMenuOpcion(QString());
    Clic(Boton("CmdNuevo"));
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
    EXPECT_EQ(VentanaActual, "QumPunRepImf");

    // An assertion and not an expectation: without a loaded report the cells read below would not
    // exist.
    ASSERT_TRUE(Elegir<FrmOtrLisImf>("SUS", "C.S. NORTE"));
    EXPECT_EQ(VentanaActual, "QumPunRepIms");
    // The month comes from the chosen row of the list, whose second cell is 3.
    EXPECT_EQ(MesSeleccionado, 3);
    EXPECT_EQ(cab->Filas(), 7);
    EXPECT_EQ(cab->Texto(3, 0) + cab->Texto(3, 1), "F. / Reposición:SUS");
    EXPECT_EQ(cab->Texto(1, 1), "ANA PEREZ ROJAS");
    ASSERT_EQ(rep->Columnas(), ColImfFuente::Total);
    EXPECT_EQ(Columna(ColImfFuente::Codigo), QStringList({"M1", "M2"}));
    EXPECT_EQ(Columna(ColImfFuente::Sfm), QStringList({"8", "-3"}));  // un saldo final negativo se ve tal cual
    // The cost of M1 is 2.5, so the receipts are worth 5 x 2.5 = 12.50 and the closing balance 8 x
    // 2.5 = 20.00.
    EXPECT_EQ(Fila(1, {ColImfFuente::Rm, ColImfFuente::ValorRm, ColImfFuente::ValorSfm}),
              QStringList({"5", "12.50", "20.00"}));
    EXPECT_EQ(rep->Texto(2, ColImfFuente::ValorCm), "3.00");
    // The value columns are already calculated while hidden; a width of zero is what hides them,
    // so their text can be checked before the box is ticked.
    EXPECT_EQ(rep->AnchoColumna(ColImfFuente::ValorRm), 0);
    EXPECT_EQ(chkOpt->text(), "Valorizado");
    EXPECT_TRUE(chkOpt->isVisibleTo(ventana));
    EXPECT_EQ(col->count(), 6);
    EXPECT_EQ(col->currentText(), "Suministro");

    // Valorizado: el costo y los valores a la vista y una fila de totales que va y viene.
    Clic(chkOpt);
    // Title, M1, M2 and the totals.
    EXPECT_EQ(rep->Filas(), 4);
    EXPECT_GT(rep->AnchoColumna(ColImfFuente::CostoUnitario), 0);
    // Sums over both lines: opening 10 x 2.5 = 25.00, consumption 8 x 2.5 + 3 x 1 = 23.00, closing
    // 8 x 2.5 - 3 x 1 = 17.00. The negative balance of M2 reduces the total and is not taken as
    // zero.
    EXPECT_EQ(Fila(3, {ColImfFuente::Codigo, ColImfFuente::ValorSim, ColImfFuente::ValorCm, ColImfFuente::ValorSfm}),
              QStringList({"", "25.00", "23.00", "17.00"}));
    EXPECT_EQ(rep->ColorFondoCelda(3, 0), 0xC07000u);
    Clic(chkOpt);
    EXPECT_EQ(rep->Filas(), 3);
    EXPECT_EQ(rep->AnchoColumna(ColImfFuente::ValorRm), 0);

    // Una búsqueda desmarca el valorizado antes de buscar: sin totales.
    Clic(chkOpt);
    col->setCurrentIndex(col->findText("Costo Unitario"));
    Escribir("TxtBus", "2");
    QTest::keyClick(Control("TxtBus"), Qt::Key_Return);
    ProcesarVisorFuentes();
    EXPECT_FALSE(chkOpt->isChecked());
    EXPECT_EQ(servicios.UltimoTexto(), "No hay suministros con esa búsqueda.");  // "2" no es "2.5" sin automática
    // Only the title row is left: no line matched and no totals row stayed behind.
    EXPECT_EQ(rep->Filas(), 1);

    // "&Cancelar" vuelve al código de la familia.
    Clic(Boton("CmdCancelar"));
    // The code is kept in two places, the global and the window itself, and both have to go back
    // together.
    EXPECT_EQ(VentanaActual, "QumPunRepImf");
    EXPECT_EQ(ventana->Codigo(), "QumPunRepImf");
}

// TODAS adds the S, P and V columns of the common report: 10 + 100 + 0 = 110. If the program table
// were added as well, the 7 of M1 at this same point would turn it into 117.
TEST_F(VisorFuentes, CadaFuenteLeeSusColumnasYTodasNuncaLasTablasDeProgramas)
{
    Abrir("QumPunRepImf");
    // For PROGRAMAS the header is expected to show the initials of the program in the report and
    // not the name of the menu option, hence a separate field for that text.
    struct Caso {
        const char* fuente;
        const char* codigo;
        const char* punto;
        QStringList sim;
        const char* textoFuente;
    };
    const Caso casos[] = {
        {"VENTAS", "QumPunRepImv", "C.S. NORTE", {"0", "0"}, "VENTAS"},
        {"TODAS", "QumPunRepImo", "C.S. NORTE", {"110", "0"}, "TODAS"},
        {"PROGRAMAS", "QumPunRepImp", "C.S. SUR", {"9"}, "TB"},
    };
    // One window serves the three sources, so this also checks that nothing from one source
    // remains in the next.
    for (const Caso& caso : casos) {
        ASSERT_TRUE(Elegir<FrmOtrLisImf>(caso.fuente, caso.punto)) << caso.fuente;
        EXPECT_EQ(VentanaActual, caso.codigo);
        EXPECT_EQ(Columna(ColImfFuente::Sim), caso.sim) << caso.fuente;
        EXPECT_EQ(cab->Texto(3, 1), caso.textoFuente);
        // Without this cancel the viewer would still hold the previous report when the next round
        // presses "&Nuevo".
        Clic(Boton("CmdCancelar"));
    }
    // V: recibido 1; todas suman recibidos (5 + 0 + 1).
    ASSERT_TRUE(Elegir<FrmOtrLisImf>("TODAS", "C.S. NORTE"));
    EXPECT_EQ(rep->Texto(1, ColImfFuente::Rm), "6");
}

// The three sources are opened without choosing a point; the rows are copied inside the handler
// and compared once the lists are closed.
TEST_F(VisorFuentes, LaListaListaLasMismasFilasEnSVYTodasYLasDeProgramaEnP)
{
    Abrir("QumPunRepImf");
    QStringList filasS, filasV, filasP;
    Elegir<FrmOtrLisImf>("SUS", QString(), [&](FrmOtrLisImf* l) { filasS = FilasLista(l); });
    EXPECT_EQ(VentanaActual, "QumPunRepImf");  // cancelada
    Elegir<FrmOtrLisImf>("VENTAS", QString(), [&](FrmOtrLisImf* l) { filasV = FilasLista(l); });
    Elegir<FrmOtrLisImf>("PROGRAMAS", QString(), [&](FrmOtrLisImf* l) {
        filasP = FilasLista(l);
        EXPECT_EQ(l->findChild<QComboBox*>("CboCol")->count(), 3);
        EXPECT_EQ(l->findChild<QComboBox*>("CboCol")->currentText(), "Mes");
    });
    // S and V come from the same IMM 1, so their rows differ in the fifth cell alone.
    EXPECT_EQ(filasS, QStringList({"1|3|C.S. NORTE|mes|SUS|1|1|1|ANA PEREZ ROJAS|1|0"}));
    EXPECT_EQ(filasV, QStringList({"1|3|C.S. NORTE|mes|VENTAS|1|1|1|ANA PEREZ ROJAS|1|0"}));
    // The programs have one row for each report of TblIMMPs, here of two different points, with
    // its own id, program and responsible person.
    EXPECT_EQ(filasP, QStringList({"5|3|C.S. NORTE|marzo|MAL|1|1|1|ANA PEREZ ROJAS|2|101",
                                   "6|3|C.S. SUR|marzo|TB|1|1|1|LUIS MAMANI QUISPE|2|102"}));
}

// Un programa sin reportes lo dice y la lista no se abre vacía: el visor sigue pidiendo la
// fuente, con el código de la familia, y otra fuente abre su lista como siempre.
TEST_F(VisorFuentes, UnaFuenteSinReportesLoDiceSinAbrirLaLista)
{
    // Only the program tables are emptied: the common reports must remain so that SUS can open its
    // list afterwards in the same window.
    EscribirGuionBase(bd(), "DELETE FROM TblIMMPs; DELETE FROM TblCPTPs;");
    struct Caso {
        const char* familia;
        const char* aviso;
        const char* abierta;
    };
    for (const Caso& caso : {Caso{"QumPunRepImf", "No hay (IMM-F) registrados.", "QumPunRepIms"},
                             Caso{"QumPunRepCpf", "No hay (CPT-F) registrados.", "QumPunRepCps"}}) {
        Abrir(caso.familia);
        // The whole list of notices is compared below, so those left by the previous round have to
        // go first.
        servicios.Limpiar();
        const bool imf = QString(caso.familia) == "QumPunRepImf";
        // The two families use different list classes and the class is a template argument, so the
        // choice is made here with a condition and not with a value in the table.
        const bool abrio =
            imf ? Elegir<FrmOtrLisImf>("PROGRAMAS", QString()) : Elegir<FrmOtrLisCpf>("PROGRAMAS", QString());
        EXPECT_FALSE(abrio) << caso.familia;
        EXPECT_EQ(servicios.Textos(), QStringList({caso.aviso}));
        EXPECT_EQ(VentanaActual, caso.familia);
        EXPECT_EQ(ventana->Codigo(), caso.familia);
        EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
        // The prepared menu answer was used up, which proves that the menu did open and that it
        // was the list that stayed away.
        EXPECT_EQ(MenusSinAbrir(), 0);
        ASSERT_TRUE(imf ? Elegir<FrmOtrLisImf>("SUS", "C.S. NORTE") : Elegir<FrmOtrLisCpf>("SUS", "C.S. NORTE"));
        EXPECT_EQ(VentanaActual, caso.abierta);
        // The first cancel leaves the report and returns to the family; the second acts on a
        // viewer without a report, before the next round opens the other family.
        Clic(Boton("CmdCancelar"));
        Clic(Boton("CmdCancelar"));
    }
}

TEST_F(VisorFuentes, LaListaRechazaSinFilaEnfocadaYEscDevuelveElCodigoDeLaFamilia)
{
    Abrir("QumPunRepCpf");
    // Starts as false and is set inside the handler, so the test also fails if the list never
    // appears.
    bool aviso = false;
    Elegir<FrmOtrLisCpf>("SUS", QString(), [&](FrmOtrLisCpf* l) {
        EXPECT_EQ(l->windowTitle(), "Lista de Reportes (CPT-F)");
        PruebaSelector::TomarFila(l, 2, "C.S. NORTE");
        // La búsqueda toma el foco: "&Aceptar" ya no entrega.
        l->findChild<QLineEdit*>("TxtBus")->setFocus();
        QTest::mouseClick(l->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        // Read while the list is open, right after the rejected click, so that a later notice
        // cannot take its place.
        aviso = servicios.UltimoTexto() == "Seleccionar el registro de la lista.";
        EXPECT_TRUE(l->isVisible());
        QTest::keyClick(l->findChild<QLineEdit*>("TxtBus"), Qt::Key_Escape);
    });
    EXPECT_TRUE(aviso);
    EXPECT_EQ(VentanaActual, "QumPunRepCpf");
    // Zero rows, not even the titles: no report was loaded. A report that loads without lines
    // leaves one row instead.
    EXPECT_EQ(rep->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(MenusSinAbrir(), 0);
}

// Checks the three sources of the quarterly report in one window. The quantity to request is the
// maximum minus the balance, and it stays negative when the point holds more than its maximum.
TEST_F(VisorFuentes, ElCptFColoreaConLosNivelesDeLaInstitucionYPideAunNegativo)
{
    Abrir("QumPunRepCpf");
    ASSERT_TRUE(Elegir<FrmOtrLisCpf>("SUS", "C.S. NORTE"));
    EXPECT_EQ(VentanaActual, "QumPunRepCps");
    EXPECT_EQ(cab->Filas(), 11);
    // The two dates are derived from the quarter and the year: quarter 1 of 2026 runs from 1
    // January to 31 March.
    EXPECT_EQ(QStringList({cab->Texto(4, 1), cab->Texto(5, 1), cab->Texto(6, 1), cab->Texto(7, 1)}),
              QStringList({"9", "0", "01/01/2026", "31/03/2026"}));
    ASSERT_EQ(rep->Columnas(), ColCpfFuente::Total);
    // M1 asks for 100 - 130 = -30 units, worth -30 x 2.5 = -75.00.
    EXPECT_EQ(Fila(1, {ColCpfFuente::Sfp, ColCpfFuente::Cm1, ColCpfFuente::Cpm, ColCpfFuente::Med,
                       ColCpfFuente::CantidadMaxima, ColCpfFuente::Solicitar, ColCpfFuente::ValorSolicitar}),
              QStringList({"130", "3", "1", "6", "100", "-30", "-75.00"}));
    // Con 4.5 y 1.5 de la institución, no con los 9 y 0 de la cabecera: I1 ("3") sin color.
    EXPECT_EQ(Columna(ColCpfFuente::Med), QStringList({"6", "1", "0", "3"}));
    // 6 is above 4.5, 1 is below 1.5 and 0 has a colour of its own. With the stored 9 and 0,
    // neither 6 nor 1 would leave the range.
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), kColorAmarilloClaro);
    EXPECT_EQ(rep->ColorFondoCelda(2, 0), kColorNaranja);
    EXPECT_EQ(rep->ColorFondoCelda(3, 0), kColorRojo);
    EXPECT_NE(rep->ColorFondoCelda(4, 0), kColorNaranja);
    EXPECT_NE(rep->ColorFondoCelda(4, 0), kColorAmarilloClaro);

    Clic(chkOpt);
    ASSERT_EQ(rep->Filas(), 6);
    // M3 and I1 also ask for 100 units, but they add nothing to the total.
    EXPECT_EQ(rep->Texto(5, ColCpfFuente::ValorSolicitar), "25.00");  // -75.00 de M1 y 100.00 de M2
    Clic(Boton("CmdCancelar"));
    EXPECT_EQ(VentanaActual, "QumPunRepCpf");

    // P: la línea del programa, con su MED; todas: lo que se pide sale de las sumas.
    ASSERT_TRUE(Elegir<FrmOtrLisCpf>("PROGRAMAS", "C.S. NORTE"));
    EXPECT_EQ(cab->Texto(3, 1), "MAL");
    // The program line has a balance of 4 and a maximum of 10, so it asks for 6. Its MED keeps the
    // text "00" and is not shortened to "0".
    EXPECT_EQ(Fila(1, {ColCpfFuente::Sfp, ColCpfFuente::Med, ColCpfFuente::Solicitar}), QStringList({"4", "00", "6"}));
    Clic(Boton("CmdCancelar"));
    ASSERT_TRUE(Elegir<FrmOtrLisCpf>("TODAS", "C.S. NORTE"));
    // Balance 130 + 1 + 2 = 133, first month 3 + 4 + 5 = 12, maximum 100 + 10 + 20 = 130, and from
    // those sums 130 - 133 = -3.
    EXPECT_EQ(Fila(1, {ColCpfFuente::Sfp, ColCpfFuente::Cm1, ColCpfFuente::CantidadMaxima, ColCpfFuente::Solicitar}),
              QStringList({"133", "12", "130", "-3"}));
}

TEST_F(VisorFuentes, LosReportesVaciosDicenElTextoDeSuFuente)
{
    Abrir("QumPunRepImf");
    struct Caso {
        const char* codigo;
        const char* texto;
    };
    // The quarterly case has to stay last: the check after the loop reads the header it leaves.
    for (const Caso caso : {Caso{"QumPunRepImp", "El (IMM-F) no se guardó correctamente."},
                            {"QumPunRepImo", "El (IMM-F) se guardó sin el registro de suministros."},
                            {"QumPunRepCpv", "El (CPT-F) se guardó sin el registro de suministros."}}) {
        // The loaders are called directly, without menu or list. The first two cases pass the same
        // arguments and expect different texts, so the code set here is what decides the source.
        VentanaActual = caso.codigo;
        // Report 77 does not exist in the base, so each load finds no lines. The prefix separates
        // the monthly codes from the quarterly one, which receives 9 as its quarter.
        if (QString(caso.codigo).startsWith("QumPunRepIm"))
            ventana->CargarImf(77, 3, "X", "marzo", "F", 1, 1, 1, "R", 1, 0);
        else ventana->CargarCpf(77, 9, "X", "otro", "F", 1, 1, 1, "4", "1", "R", 1, 0);
        EXPECT_EQ(servicios.UltimoTexto(), caso.texto) << caso.codigo;
        EXPECT_EQ(rep->Filas(), 1);
    }
    // Un trimestre fuera de 1 a 4 deja las filas del periodo vacías.
    EXPECT_EQ(cab->Texto(6, 0) + cab->Texto(6, 1), "Periodo Inicio:");
}

// --- Impresión ------------------------------------------------------------------------

TEST_F(VisorFuentes, ElImmFSeImprimeProtegidoYValorizadoConSusTotalesSinProteger)
{
    Abrir("QumPunRepImf");
    ASSERT_TRUE(Elegir<FrmOtrLisImf>("SUS", "C.S. NORTE"));
    // The report is printed twice from the same window, first plain and then valued; the box
    // decides the template, the protection and the cells where the data start.
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepImf");
    EXPECT_TRUE(libro->Protegida());
    EXPECT_EQ(libro->Texto("C5"), "SUS");
    EXPECT_EQ(libro->Texto("C8"), cab->Texto(0, 1));
    EXPECT_EQ(libro->Texto("C9"), "ANA PEREZ ROJAS");
    // Compared with the header on screen and not with a fixed text, so that sheet and grid must
    // agree.
    EXPECT_EQ(libro->Texto("J9"), cab->Texto(2, 1));
    EXPECT_EQ(libro->Texto("A15"), "M1");
    // The lines start at row 15, so M2 is in row 16, with its negative balance unchanged.
    EXPECT_EQ(libro->Texto("P16"), "-3");
    EXPECT_EQ(libro->Texto("J18"), "1");

    Clic(chkOpt);
    libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepImfVal");
    EXPECT_FALSE(libro->Protegida());
    EXPECT_EQ(libro->Texto("D5"), "SUS");
    EXPECT_EQ(libro->Texto("O8"), cab->Texto(2, 1));
    EXPECT_EQ(libro->Texto("A14"), "M1");
    EXPECT_EQ(libro->Texto("A15"), "M2");
    // In this template the lines start at row 14, which puts the totals of two lines in row 16. If
    // the totals row of the grid were copied as a third line, the totals would move down to row
    // 17.
    EXPECT_EQ(QStringList({libro->Texto("G16"), libro->Texto("K16"), libro->Texto("Q16")}),
              QStringList({"25.00", "23.00", "17.00"}));
    EXPECT_FALSE(libro->TieneValor("G17"));  // la fila de totales de la grilla no se imprime como dato
    EXPECT_EQ(libro->Texto("I20"), "1");
    // Printing leaves the totals row of the grid in its place.
    EXPECT_EQ(rep->Filas(), 4);
}

TEST_F(VisorFuentes, ElCptFImprimeElTextoDelPeriodoYSusTotales)
{
    Abrir("QumPunRepCpf");
    ASSERT_TRUE(Elegir<FrmOtrLisCpf>("SUS", "C.S. NORTE"));
    auto libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepCpf");
    EXPECT_TRUE(libro->Protegida());
    // A single cell joins the two dates that the header on screen shows in separate rows.
    EXPECT_EQ(libro->Texto("H9"), "De: 01/01/2026 a: 31/03/2026");
    EXPECT_EQ(libro->Texto("Q9"), "primer trimestre");
    EXPECT_EQ(libro->Texto("S7"), "9");
    EXPECT_EQ(libro->Texto("S8"), "0");
    EXPECT_EQ(libro->Texto("P15"), "6");
    // Cuatro filas: las cuentas bajan de la fila 20 a la 22.
    EXPECT_EQ(libro->Texto("C22"), "1");
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), 0u);  // la impresión limpia los colores

    Clic(chkOpt);
    libro = Imprimir();
    ASSERT_TRUE(libro);
    EXPECT_EQ(PlantillaImpresa(), "QumPunRepCpfVal");
    EXPECT_FALSE(libro->Protegida());
    EXPECT_EQ(libro->Texto("D9"), "De: 01/01/2026 a: 31/03/2026");
    EXPECT_EQ(libro->Texto("A16"), "M1");
    // The four lines take rows 16 to 19 and the totals follow in row 20, with the same 25.00 that
    // the grid shows.
    EXPECT_EQ(libro->Texto("T20"), "25.00");
    EXPECT_EQ(libro->Texto("E24"), "1");
}

// --- Desde el menú --------------------------------------------------------------------

class VisorFuentesEnMenu : public VisorFuentes {
protected:
    // The base fixture is built first, so the rows exist before the main window does. It has to be
    // shown and active to receive the key presses.
    VisorFuentesEnMenu()
    {
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
    }
    ~VisorFuentesEnMenu() override
    {
        // The main window goes first, together with the viewers it contains, while the base class
        // is still whole; the events then finish the pending deletions.
        mdi.reset();
        ProcesarVisorFuentes();
    }
    // Null when no viewer is open. A closed viewer stops being found once its deletion has been
    // processed, so call ProcesarVisorFuentes before asking.
    FrmQumPunRep* Abierta() const { return mdi->findChild<FrmQumPunRep*>(); }
    std::unique_ptr<FrmMdi> mdi;
};

// The same stage is checked in two ways, through the menu entry and through its key, because a key
// could still open a viewer whose entry is off.
TEST_F(VisorFuentesEnMenu, CadaModoSeAbreSoloEnLasEtapasDeSuPerfil)
{
    // La 13 apaga el menú de los reportes de los puntos entero.
    struct Caso {
        int etapa;
        bool cpt, ifv, imf, cpf;
    };
    for (const Caso caso : {Caso{9, false, true, true, false},
                            {12, true, true, true, true},
                            {13, false, false, false, false},
                            {16, true, true, true, true},
                            {6, false, false, false, false}}) {
        Etapa(caso.etapa);
        // Changing the stage is not enough for the test: the profile is applied again so that the
        // menu reflects it.
        mdi->AplicarPerfilMenu();
        EXPECT_EQ(mdi->EntradaAlcanzable("MnuQumPunRepCpt"), caso.cpt) << caso.etapa;
        EXPECT_EQ(mdi->EntradaAlcanzable("MnuQumPunRepIfv"), caso.ifv) << caso.etapa;
        EXPECT_EQ(mdi->EntradaAlcanzable("MnuQumPunRepImf"), caso.imf) << caso.etapa;
        EXPECT_EQ(mdi->EntradaAlcanzable("MnuQumPunRepCpf"), caso.cpf) << caso.etapa;
        for (const auto& [tecla, codigo, abre] :
             {std::tuple{Qt::Key_C, "QumPunRepCpt", caso.cpt}, std::tuple{Qt::Key_F, "QumPunRepIfv", caso.ifv}}) {
            // The viewer closed in the previous round had the activation; the main window needs it
            // back for the next key.
            QApplication::setActiveWindow(mdi.get());
            QTest::keyClick(mdi->PicSho(), tecla, Qt::ShiftModifier);
            ProcesarVisorFuentes();
            EXPECT_EQ(Abierta() != nullptr, abre) << caso.etapa << codigo;
            if (!Abierta()) continue;
            // The same class serves the four modes, so finding a window is not enough: its code
            // tells which mode was opened.
            EXPECT_EQ(Abierta()->Codigo(), codigo);
            // The viewer has to be gone before the next key, or Abierta would find this one again.
            QTest::mouseClick(Abierta()->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            ProcesarVisorFuentes();
        }
    }
    Etapa(10);
    mdi->AplicarPerfilMenu();
    // Stage 10 is not in the table above; here the entry is run directly to check that it opens
    // the right mode.
    ASSERT_TRUE(mdi->EjecutarEntrada("MnuQumPunRepCpf"));
    ASSERT_NE(Abierta(), nullptr);
    EXPECT_EQ(Abierta()->windowTitle(),
              "QUMA > Puntos de Información (PI) > Reportes > CPT por F. / Reposición (CPT-F)");
}

// F1 con una fuente elegida muestra la página de la familia: no hay una por fuente.
TEST(CodigosFuentePuntos, LaAyudaDeUnCodigoDeFuenteEsLaDeSuFamilia)
{
    for (const char* codigo : {"QumPunRepIms", "QumPunRepImp", "QumPunRepImv", "QumPunRepImo"})
        EXPECT_EQ(CodigoFamiliaReporte(codigo), "QumPunRepImf") << codigo;
    for (const char* codigo : {"QumPunRepCps", "QumPunRepCpp", "QumPunRepCpv", "QumPunRepCpo"})
        EXPECT_EQ(CodigoFamiliaReporte(codigo), "QumPunRepCpf") << codigo;
    // A code outside the two families comes back unchanged.
    EXPECT_EQ(CodigoFamiliaReporte("QumPunRepImm"), "QumPunRepImm");
}

}  // namespace
