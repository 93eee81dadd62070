/*
 * Drives the consolidated report viewer as a user would, with Google Test and Qt Test, for two
 * report families split by supply source: IMMC-F (monthly) and CPTC-F (quarterly). The fixture
 * adds costs and per-program reports to the data of its base. A typical test opens the viewer on a
 * family code, then ElegirFuente presses "&Nuevo", picks a source in the menu and accepts a row of
 * the saved list. The checks then read the grid, the header and the global VentanaActual, which
 * moves from the family code to the source code and back on cancel. Menu and dialog handlers must
 * be armed before the click that opens them. A last fixture starts from the main menu and checks
 * the stages in which both families open.
 */
#include "ApoyoVisorConsolidados.h"

#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/InformesFuente.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Además de los consolidados de VisorConsolidados, los costos de hoy (M1 1.5, M2 2.50, I1 10)
// y lo guardado por programa de la fuente 2:
//
//   IMMCP 1 (marzo, P4): M1 4 de saldo inicial y 1 de consumo; M2 7 recibido.
//   IMMCP 2 (marzo, P5): M1 2 recibido.
//   IMMCP 3 (abril, P4): sin líneas.
//   CPTCP 1 (segundo trimestre, P4, guardado con 5 y 1): M1 saldo 1, máxima 4, MED "0";
//                                                      M2 saldo 20, máxima 6, MED "10".
class VisorFuentesConsolidadas : public VisorConsolidados {
protected:
    VisorFuentesConsolidadas()
    {
        // The costs are text with uneven decimals on purpose for the cost search test: "2.5" must
        // differ from "2.50" in an exact search yet match it as a beginning, and "1" must begin
        // both "1.5" and "10".
        EscribirGuionBase(bd(),
                          "UPDATE TblSeleccion SET SelCos = '1.5' WHERE SelId = 1;"
                          "UPDATE TblSeleccion SET SelCos = '2.50' WHERE SelId = 2;"
                          "UPDATE TblSeleccion SET SelCos = '10' WHERE SelId = 3;");
        // A second program gives March two program reports, so the list has a row 3 that a wrong
        // row choice would confuse with P4.
        Fila("TblProgramas", {{"PrgId", 5}, {"PrgNom", "Programa 5"}, {"PrgSgs", "P5"}, {"PrgTip", 1}, {"PrgAct", 1}});
        const std::tuple<int, int, int, const char*> programas[] = {{1, 4, 3, "marzo"},
                                                                    {2, 5, 3, "marzo"},
                                                                    {3, 4, 4, "abril"}};
        // The consolidated count is 8 here, while the expected headers of the other sources show
        // 9, so the header check also proves that the counts came from the program's own report.
        for (const auto& [id, programa, mes, texto] : programas)
            Fila("TblIMMCPs", {{"IMMCPId", id},
                               {"PrgId", programa},
                               {"IMMCPNro", mes},
                               {"IMMCPMes", texto},
                               {"IMMCPReg", 12},
                               {"IMMCPRep", 9},
                               {"IMMCPCon", 8},
                               {"GesId", 7}});
        // Order: report, supply, initial balance, received, consumed. The final balance is not
        // stored in these rows; the tests expect initial + received - consumed, so M1 of report 1
        // gives 4 + 0 - 1 = 3 and M2 gives 0 + 7 - 0 = 7.
        const std::tuple<int, int, int, int, int> lineas[] = {{1, 1, 4, 0, 1}, {1, 2, 0, 7, 0}, {2, 1, 0, 2, 0}};
        for (const auto& [id, sel, sm, rm, cm] : lineas)
            Fila("TblIMMCP", {{"IMMCPId", id},
                              {"SelId", sel},
                              {"IMMCPSM", sm},
                              {"IMMCPRM", rm},
                              {"IMMCPCM", cm},
                              {"IMMCPAP", 0},
                              {"IMMCPAN", 0}});
        // Levels 5 and 1 differ from the 6 and 2 expected for the other sources, so a header that
        // took its levels from the wrong report would fail.
        Fila("TblCPTCPs", {{"CPTCPId", 1},
                           {"PrgId", 4},
                           {"CPTCPNro", 2},
                           {"CPTCPTri", "segundo trimestre"},
                           {"CPTCPMax", "5"},
                           {"CPTCPMin", "1"},
                           {"CPTCPReg", 12},
                           {"CPTCPRep", 9},
                           {"CPTCPCon", 9},
                           {"GesId", 7}});
        // Order: supply, balance, maximum quantity, MED. The amount to request is maximum -
        // balance: 4 - 1 = 3 for M1 and 6 - 20 = -14 for M2, which keeps a negative result under
        // test.
        const std::tuple<int, int, int, const char*> pedidos[] = {{1, 1, 4, "0"}, {2, 20, 6, "10"}};
        for (const auto& [sel, saldo, maxima, meses] : pedidos)
            Fila("TblCPTCP", {{"CPTCPId", 1},
                              {"SelId", sel},
                              {"CPTCPSFP", saldo},
                              {"CPTCPCP1", 0},
                              {"CPTCPCP2", 1},
                              {"CPTCPCP3", 2},
                              {"CPTCPCPM", 1},
                              {"CPTCPMED", meses},
                              {"CPTCPCMP", maxima}});
    }

    // "&Nuevo": la fuente en el menú "Fuentes" y la fila de la lista de guardados.
    void ElegirFuente(const QString& fuente, int fila)
    {
        // Only arms the menu choice; nothing opens until CmdNuevo is clicked below. The same holds
        // for the list handler that follows, so both have to come before that click.
        AlAbrirMenuOpcion(fuente);
        // Runs once the list is shown. Grid row 0 holds the titles, so fila counts from 1. Events
        // are processed between taking the focus and fixing the row, so that whatever the focus
        // change sets off cannot come after the row choice.
        AlMostrarse<FrmOtrLisRsi> lista([fila](FrmOtrLisRsi* abierta) {
            auto* grilla = abierta->findChild<Grilla*>("VfxLis");
            QApplication::setActiveWindow(abierta);
            grilla->setFocus();
            QApplication::processEvents();
            grilla->FijarFila(fila);
            QTest::mouseClick(abierta->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        });
        Clic(Boton("CmdNuevo"));
        ProcesarVisorConsolidado();
        // The handler made the list the active window; the viewer has to be active again for the
        // clicks and keys of the calling test.
        QApplication::setActiveWindow(ventana);
        // Without these two checks a menu or list that never opened would show up only later, as
        // confusing differences in the grid.
        EXPECT_TRUE(lista.Atendido()) << fuente.toStdString();
        EXPECT_EQ(MenusSinAbrir(), 0);
    }
    // Takes 1 to 4, the numbering used by the Caso tables, and subtracts 1 to index the names: 4
    // gives "TODAS".
    QString Opcion(int opcion) const
    {
        const QString opciones[] = {NombreFuenteS, NombreFuenteP, NombreFuenteV, QStringLiteral("TODAS")};
        return opciones[opcion - 1];
    }
};

// Goes through the sources in a single viewer, without reopening it. That works only because
// cancelling restores the family code and leaves "&Nuevo" enabled, which the end of each pass
// checks.
TEST_F(VisorFuentesConsolidadas, CadaFuenteDelMenuMuestraSuImmcFYCancelarDevuelveLaFamilia)
{
    struct Caso {
        int opcion;  // 1 a 3 las fuentes, 4 TODAS
        int fila;
        const char* codigo;
        const char* fuente;
        QStringList codigos;
        QStringList iniciales;
        QStringList finales;
        QStringList valoresFinales;
    };
    // The values are final balance by today's cost, with two decimals. For SUS, 11 x 1.5 = 16.50;
    // for P4, 3 x 1.5 = 4.50 and 7 x 2.50 = 17.50; for TODAS, 14 x 1.5 = 21.00 and 2 x 10 = 20.00.
    const Caso casos[] = {
        {1, 2, "QumRepIms", "SUS", {"M1", "M2", "I1"}, {"10", "0", "0"}, {"11", "0", "0"}, {"16.50", "0.00", "0.00"}},
        // El programa muestra sólo sus propias líneas; la fila 3 es el otro programa del mes.
        {2, 2, "QumRepImp", "P4", {"M1", "M2"}, {"4", "0"}, {"3", "7"}, {"4.50", "17.50"}},
        {2, 3, "QumRepImp", "P5", {"M1"}, {"0"}, {"2"}, {"3.00"}},
        {3, 2, "QumRepImv", "VARIOS", {"M1", "M2", "I1"}, {"0", "0", "2"}, {"0", "0", "2"}, {"0.00", "0.00", "20.00"}},
        // Todas suman cada cantidad y el saldo final sale de las sumas.
        {4,
         2,
         "QumRepImo",
         "TODAS",
         {"M1", "M2", "I1"},
         {"14", "0", "2"},
         {"14", "7", "2"},
         {"21.00", "17.50", "20.00"}},
    };
    AbrirVisor("QumRepImf");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > IMMC por F. / Reposición (IMMC-F)");
    for (const Caso& caso : casos) {
        ElegirFuente(Opcion(caso.opcion), caso.fila);
        EXPECT_EQ(VentanaActual, caso.codigo);
        EXPECT_EQ(Cabecera(), QStringList({"Mes Reportado:marzo", QStringLiteral("F. / Reposición:") + caso.fuente,
                                           "P./Inf. Registrados:12", "P./Inf. Reportados:9",
                                           caso.opcion == 2 ? "P./Inf. Consolidados:8" : "P./Inf. Consolidados:9"}))
            << caso.codigo;
        EXPECT_EQ(rep->Columnas(), ColImfFuente::Total);
        EXPECT_EQ(Columna(ColImfFuente::Codigo), caso.codigos) << caso.codigo;
        EXPECT_EQ(Columna(ColImfFuente::Sim), caso.iniciales) << caso.codigo;
        EXPECT_EQ(Columna(ColImfFuente::Sfm), caso.finales) << caso.codigo;
        EXPECT_EQ(Columna(ColImfFuente::ValorSfm), caso.valoresFinales) << caso.codigo;
        // Las columnas de valores ocultas y ninguna fila coloreada.
        EXPECT_EQ(rep->AnchoColumna(ColImfFuente::ValorSfm), 0);
        EXPECT_EQ(rep->AnchoColumna(ColImfFuente::CostoUnitario), 0);
        EXPECT_EQ(rep->ColorFondoCelda(1, 0), 0u);
        // The chosen report also sets this global month. Rows 2 and 3 of the list are both March,
        // while row 1 is April.
        EXPECT_EQ(MesSeleccionado, 3);
        EXPECT_EQ(colRep->count(), 6);
        EXPECT_EQ(colRep->currentText(), "Suministro");
        // Fatal, unlike the checks around it: the state of a hidden box would say nothing about
        // what the user sees.
        ASSERT_TRUE(chkOpt->isVisibleTo(ventana));
        EXPECT_EQ(chkOpt->text(), "Valorizado");
        EXPECT_FALSE(chkOpt->isChecked());
        Clic(Boton("CmdCancelar"));
        EXPECT_EQ(VentanaActual, "QumRepImf");
        EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    }
}

// Same path as the monthly test, but for the quarterly family, where the header also carries
// levels and period dates and the rows are coloured by their MED.
TEST_F(VisorFuentesConsolidadas, CadaFuenteMuestraSuCptcFConElPeriodoYLosColoresDeLaInstitucion)
{
    struct Caso {
        int opcion;
        const char* codigo;
        QStringList cabecera;
        QStringList saldos;
        QStringList meses;
        QStringList solicitar;
    };
    // Quarter 2 covers April to June, hence 01/04 to 30/06. These five lines close the header for
    // the four sources, so they are appended to the four lines that vary.
    const QStringList periodo = {"Periodo Inicio:01/04/2024", "Periodo Final:30/06/2024", "P./Inf. Registrados:12",
                                 "P./Inf. Reportados:9", "P./Inf. Consolidados:9"};
    // Covers a value above 4.5, one below 1.5, one exactly on each limit, and zero written in
    // three ways. They are compared as text, so "00" and "0.0" must reach the grid as they were
    // saved.
    const QStringList siete = {"6.2", "1.0", "1.5", "0", "00", "0.0", "4.5"};
    // The amount to request is maximum less balance. For SUS, M1 has 8 against a maximum of 5,
    // which gives -3, and the rest have 0 against 5, which gives 5.
    const Caso casos[] = {
        {1,
         "QumRepCps",
         QStringList{"Trimestre Reportado:segundo trimestre", "F. / Reposición:SUS", "Nivel Máximo:6",
                     "Nivel Mínimo:2"} +
             periodo,
         {"8", "0", "0", "0", "0", "0", "0"},
         siete,
         {"-3", "5", "5", "5", "5", "5", "5"}},
        // El programa tiene su propio MED y sus propios niveles.
        {2,
         "QumRepCpp",
         QStringList{"Trimestre Reportado:segundo trimestre", "F. / Reposición:P4", "Nivel Máximo:5",
                     "Nivel Mínimo:1"} +
             periodo,
         {"1", "20"},
         {"0", "10"},
         {"3", "-14"}},
        {3,
         "QumRepCpv",
         QStringList{"Trimestre Reportado:segundo trimestre", "F. / Reposición:VARIOS", "Nivel Máximo:6",
                     "Nivel Mínimo:2"} +
             periodo,
         {"0", "0", "0", "0", "0", "0", "0"},
         siete,
         {"0", "0", "0", "0", "0", "0", "0"}},
        // Todas: lo que se pide sale de las sumas; el MED es el guardado para la línea.
        {4,
         "QumRepCpo",
         QStringList{"Trimestre Reportado:segundo trimestre", "F. / Reposición:TODAS", "Nivel Máximo:6",
                     "Nivel Mínimo:2"} +
             periodo,
         {"9", "1", "1", "1", "1", "1", "1"},
         siete,
         {"0", "8", "8", "8", "8", "8", "8"}},
    };
    AbrirVisor("QumRepCpf");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > CPTC por F. / Reposición (CPTC-F)");
    for (const Caso& caso : casos) {
        ElegirFuente(Opcion(caso.opcion), 1);
        EXPECT_EQ(VentanaActual, caso.codigo);
        EXPECT_EQ(Cabecera(), caso.cabecera) << caso.codigo;
        EXPECT_EQ(rep->Columnas(), ColCpfFuente::Total);
        EXPECT_EQ(Columna(ColCpfFuente::Sfp), caso.saldos) << caso.codigo;
        EXPECT_EQ(Columna(ColCpfFuente::Med), caso.meses) << caso.codigo;
        EXPECT_EQ(Columna(ColCpfFuente::Solicitar), caso.solicitar) << caso.codigo;
        // Contra 4.5 y 1.5 de la institución, no los niveles guardados.
        const quint32 primera = caso.meses.first() == "0" ? kColorRojo : kColorAmarilloClaro;
        // Only the first row is checked. P4 starts with MED "0" and must be red; the other sources
        // start with "6.2", over 4.5, and must be light yellow.
        EXPECT_EQ(rep->ColorFondoCelda(1, ColCpfFuente::Codigo), primera) << caso.codigo;
        Clic(Boton("CmdCancelar"));
        EXPECT_EQ(VentanaActual, "QumRepCpf");
    }
}

// The totals row is an extra grid row that exists only while chkOpt is ticked, so whatever unticks
// the box must also take that row away, or it would pass for a supply.
TEST_F(VisorFuentesConsolidadas, ElValorizadoMuestraLosValoresConSuFilaDeTotalesQueUnaBusquedaQuita)
{
    AbrirVisor("QumRepCpf");
    ElegirFuente(Opcion(1), 1);
    EXPECT_EQ(rep->Texto(1, ColCpfFuente::ValorSolicitar), "-4.50");  // conserva el signo
    // The count includes the title row, so this number is also the index that the totals row will
    // take once it is added at the end.
    const int filas = rep->Filas();
    Clic(chkOpt);
    EXPECT_EQ(rep->AnchoColumna(ColCpfFuente::CostoUnitario), 1000);
    for (int columna : kValoresCpfFuente) EXPECT_EQ(rep->AnchoColumna(columna), 1300);
    EXPECT_EQ(rep->AnchoColumna(ColCpfFuente::Med), 800);
    // Fatal because the checks below read the row at index filas, which exists only if the totals
    // row was added.
    ASSERT_EQ(rep->Filas(), filas + 1);
    // Balance: 8 of M1 at 1.5 gives 12.00. Maximum: 5 each of M1, M2 and I1 gives 5 x (1.5 + 2.50
    // + 10) = 70.00. To request: -4.50 + 12.50 + 50.00 = 58.00, so the negative line is subtracted
    // and not dropped.
    EXPECT_EQ(rep->Texto(filas, ColCpfFuente::ValorSfp), "12.00");
    EXPECT_EQ(rep->Texto(filas, ColCpfFuente::ValorCantidadMaxima), "70.00");
    EXPECT_EQ(rep->Texto(filas, ColCpfFuente::ValorSolicitar), "58.00");
    EXPECT_EQ(rep->ColorFondoCelda(filas, 0), 0xC07000u);
    EXPECT_EQ(rep->ColorTextoCelda(filas, ColCpfFuente::ValorSfp), kColorBlanco);

    // Desmarcar quita la fila de totales y nada más.
    Clic(chkOpt);
    EXPECT_EQ(rep->Filas(), filas);
    EXPECT_EQ(rep->AnchoColumna(ColCpfFuente::ValorSfp), 0);
    // Una búsqueda desmarca y muestra sólo cantidades; otra columna también desmarca.
    Clic(chkOpt);
    BuscarEn("Código", {"M1"});
    EXPECT_FALSE(chkOpt->isChecked());
    EXPECT_EQ(Columna(ColCpfFuente::Codigo), QStringList({"M1"}));
    EXPECT_EQ(rep->ColorFondoCelda(1, 0), kColorAmarilloClaro);  // se vuelve a colorear
    Clic(chkOpt);
    colRep->setCurrentIndex(colRep->findText("Suministro"));
    EXPECT_FALSE(chkOpt->isChecked());
    // The title row plus M1: changing the search column removes the totals but keeps the result of
    // the previous search.
    EXPECT_EQ(rep->Filas(), 2);

    // Sin filas de datos, la fila de totales en cero; al desmarcar se va sólo ella.
    BuscarEn("Código", {"Z"});
    Clic(chkOpt);
    // The title row plus the totals. With no data the totals row sits at index 1, where the first
    // supply would be, so removing it must leave just the titles.
    ASSERT_EQ(rep->Filas(), 2);
    EXPECT_EQ(rep->Texto(1, ColCpfFuente::ValorSolicitar), "0.00");
    Clic(chkOpt);
    EXPECT_EQ(rep->Filas(), 1);
}

// Exact or by beginning depends on chkBus. The costs are not part of the saved report: they come
// from TblSeleccion when the rows are loaded, which the last part proves by changing one of them.
TEST_F(VisorFuentesConsolidadas, ElCostoUnitarioSeBuscaExactoOPorComienzoYAlCostoDeHoy)
{
    AbrirVisor("QumRepImf");
    // TODAS for March has M1, M2 and I1, one supply for each of the three costs set by the
    // fixture.
    ElegirFuente(Opcion(4), 2);
    struct Caso {
        bool automatica;
        const char* texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {false, "2.5", {}},  // sin búsqueda automática, el texto entero: 2.5 no es 2.50
        {false, "2.50", {"M2"}},
        {true, "2.5", {"M2"}},
        {true, "1", {"M1", "I1"}},
    };
    for (const Caso& caso : casos) {
        // Clicks only when the state differs, since a click toggles the box and a second one would
        // undo the mode the case needs.
        if (chkBus->isChecked() != caso.automatica) Clic(chkBus);
        BuscarEn("Costo Unitario", {caso.texto});
        EXPECT_EQ(Columna(ColImfFuente::Codigo), caso.codigos) << caso.texto;
    }
    // Un texto pegado (no pasa por el filtro de teclas) se busca literal, comillas incluidas.
    Clic(chkBus);
    // The previous case left automatic search on and the click above turned it off, so the text
    // waits for CmdBuscar. The quotes and the OR are compared as plain characters; no cost equals
    // that text and only the title row remains.
    Caja("TxtBus")->setText("2.50' OR '1'='1");
    Clic(Boton("CmdBuscar"));
    ProcesarVisorConsolidado();
    EXPECT_EQ(rep->Filas(), 1);
    // El mismo reporte guardado, otro costo de hoy: las mismas cantidades con otros valores.
    AbrirBaseDatos();
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '3' WHERE SelId = 1");
    // The new search reads the cost again: 14 x 3 = 42.00, where the old cost gave 14 x 1.5 =
    // 21.00, and the quantity stays at 14.
    BuscarEn("Código", {"M1"});
    EXPECT_EQ(rep->Texto(1, ColImfFuente::Sim), "14");
    EXPECT_EQ(rep->Texto(1, ColImfFuente::ValorSim), "42.00");
}

TEST_F(VisorFuentesConsolidadas, LosReportesSinLineasLoAvisanYQuedanMostrados)
{
    struct Caso {
        const char* familia;
        int opcion;
        int fila;
        const char* aviso;
    };
    // Row 1 is the April report, which has no lines. The notice differs by source: a program
    // without lines is reported as not saved correctly, while SUS and TODAS say that the supplies
    // are missing.
    const Caso casos[] = {
        {"QumRepImf", 1, 1, "El (IMMC-F) se guardó sin el registro de suministros."},
        {"QumRepImf", 4, 1, "El (IMMC-F) se guardó sin el registro de suministros."},
        {"QumRepImf", 2, 1, "El (IMMC-F) no se guardó correctamente."},
    };
    for (const Caso& caso : casos) {
        delete ventana.data();
        AbrirVisor(caso.familia);
        // Cleared after opening and before choosing, so that the last text can only come from
        // loading the report.
        servicios.Limpiar();
        ElegirFuente(Opcion(caso.opcion), caso.fila);
        EXPECT_EQ(servicios.UltimoTexto(), caso.aviso) << caso.opcion;
        // The notice does not stop the load: the grid keeps its titles, the header still shows the
        // month and printing stays enabled.
        EXPECT_EQ(rep->Filas(), 1);
        EXPECT_EQ(cab->Texto(0, 1), "abril");
        EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    }
    // Un CPTC-F sin líneas; el periodo sale del número del trimestre, no de su texto.
    delete ventana.data();
    AbrirBaseDatos();
    // Deletes the lines but not the saved report itself, so the list still offers it and the load
    // finds no supplies.
    EscribirBase(bd(), "DELETE FROM TblCPTC");
    AbrirVisor("QumRepCpf");
    servicios.Limpiar();
    ElegirFuente(Opcion(3), 1);
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPTC-F) se guardó sin el registro de suministros.");
    // Calls the loader directly to reach quarters that the data does not have. The second argument
    // is the quarter number: 3 gives July to September, shown in header rows 4 and 5.
    ventana->CargarCpf(1, 3, "Tercer Trimestre", "VARIOS", 12, 9, 9, "6", "2", 3, 0);
    EXPECT_EQ(cab->Texto(4, 1), "01/07/2024");
    EXPECT_EQ(cab->Texto(5, 1), "30/09/2024");
    // Un número fuera de 1 a 4 deja las filas del periodo vacías, en su lugar.
    ventana->CargarCpf(1, 7, "sin trimestre", "VARIOS", 12, 9, 9, "6", "2", 3, 0);
    // The header must keep its nine rows: if the two period rows were left out, the consolidated
    // count would move from row 8 to row 6.
    EXPECT_EQ(cab->Filas(), 9);
    EXPECT_EQ(cab->Texto(4, 0), "Periodo Inicio:");
    EXPECT_EQ(cab->Texto(4, 1), "");
    EXPECT_EQ(cab->Texto(8, 1), "9");
}

TEST_F(VisorFuentesConsolidadas, SinFuenteElegidaOConLaListaCanceladaQuedaElCodigoDeLaFamilia)
{
    AbrirVisor("QumRepCpf");
    // An empty option chooses nothing; the handler only reads the titles, and the menu closes
    // without a source.
    AlAbrirMenuOpcion("", [](QMenu* menu) {
        EXPECT_EQ(TitulosVisibles(menu), QStringList({"SUS", "PROGRAMAS", "VARIOS", "TODAS"}));
    });
    Clic(Boton("CmdNuevo"));
    ProcesarVisorConsolidado();
    EXPECT_EQ(VentanaActual, "QumRepCpf");
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);

    AlAbrirMenuOpcion(NombreFuenteP);
    // While the list is open the global code is already that of the source, so cancelling has to
    // put the family code back. The two rows are the titles and the single program report saved
    // for the quarter.
    AlMostrarse<FrmOtrLisRsi> lista([](FrmOtrLisRsi* abierta) {
        EXPECT_EQ(VentanaActual, "QumRepCpp");
        EXPECT_EQ(abierta->findChild<Grilla*>("VfxLis")->Filas(), 2);
        QTest::keyClick(abierta, Qt::Key_Escape);
    });
    Clic(Boton("CmdNuevo"));
    ProcesarVisorConsolidado();
    EXPECT_TRUE(lista.Atendido());
    EXPECT_EQ(VentanaActual, "QumRepCpf");
    // The viewer's own code is checked apart from the global one, since both have to return to the
    // family.
    EXPECT_EQ(ventana->Codigo(), "QumRepCpf");
    // "&Nuevo" vuelve a pedir la fuente.
    ElegirFuente(Opcion(3), 1);
    EXPECT_EQ(VentanaActual, "QumRepCpv");
}

// Una fuente sin reportes lo dice y no abre la lista vacía: el visor sigue pidiendo la fuente.
TEST_F(VisorFuentesConsolidadas, UnaFuenteSinReportesLoDiceSinAbrirLaLista)
{
    // Removes the reports of the programs only, so the other sources of the same family still have
    // theirs for the end of the test.
    EscribirBase(bd(), "DELETE FROM TblIMMCPs");
    AbrirVisor("QumRepImf");
    AlAbrirMenuOpcion(NombreFuenteP);
    {
        // The handler does nothing because it is here just to detect whether a list appears. The
        // block ends its life before ElegirFuente sets up another one for the same dialog type.
        AlMostrarse<FrmOtrLisRsi> lista([](FrmOtrLisRsi*) {});
        servicios.Limpiar();
        Clic(Boton("CmdNuevo"));
        ProcesarVisorConsolidado();
        EXPECT_FALSE(lista.Atendido());
    }
    // Compares the whole list of texts, so a second notice would fail as well.
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay (IMMC-F) registrados."}));
    EXPECT_EQ(VentanaActual, "QumRepImf");
    EXPECT_EQ(ventana->Codigo(), "QumRepImf");
    EXPECT_EQ(MenusSinAbrir(), 0);
    // Otra fuente con reportes abre su lista como siempre.
    ElegirFuente(Opcion(1), 1);
    EXPECT_EQ(VentanaActual, "QumRepIms");
}

TEST_F(VisorFuentesConsolidadas, LasAyudasYLasLeyendasDeLosReportesPorFuente)
{
    AbrirVisor("QumRepImf");
    ElegirFuente(Opcion(4), 2);
    EXPECT_EQ(AyudaTitulo(ColImfFuente::Cm), "Consumo del Mes.");
    EXPECT_EQ(AyudaTitulo(ColImfFuente::Forma), "");
    // Sobre una fila del IMMC-F: desde el nombre hasta el costo unitario.
    emit rep->mouseMoved(2, 3);
    EXPECT_EQ(rep->toolTip(), "PARACETAMOL, TAB, 500 mg, 2.50");
    // Collects the visible colour entries of the grid's context menu. The result is empty both
    // when the submenu is missing and when it is hidden. The handler writes to a local by
    // reference, so the events are processed before returning.
    const auto leyenda = [this] {
        QStringList lineas;
        AlAbrirMenu({}, [&](QMenu* abierto) {
            for (QAction* accion : abierto->actions())
                if (accion->isVisible() && accion->menu() && accion->text() == "Colores de Información Visual")
                    for (QAction* color : accion->menu()->actions())
                        if (color->isVisible()) lineas << color->text();
        });
        emit rep->customContextMenuRequested(QPoint(5, 5));
        ProcesarVisorConsolidado();
        return lineas;
    };
    // The monthly reports do not colour their rows, so they must not offer a colour legend.
    EXPECT_EQ(leyenda(), QStringList());
    // Un doble clic en una cantidad del IMMC-F no baja a ningún lado.
    rep->FijarFila(2);
    emit rep->cellDoubleClicked(2, ColImfFuente::Rm);
    ProcesarVisorConsolidado();
    EXPECT_EQ(ventana->findChildren<QDialog*>().size(), 0);

    delete ventana.data();
    AbrirVisor("QumRepCpf");
    ElegirFuente(Opcion(1), 1);
    EXPECT_EQ(AyudaTitulo(ColCpfFuente::Med), "Meses de Existencia Disponble.");
    EXPECT_EQ(AyudaTitulo(ColCpfFuente::Solicitar), "Cantidad a Solicitar.");
    // In the quarterly family the tip starts at the code and leaves out the cost, unlike the
    // monthly tip checked above.
    emit rep->mouseMoved(1, 8);
    EXPECT_EQ(rep->toolTip(), "M1, AMOXICILINA, TAB, 500 mg");
    EXPECT_EQ(leyenda(), QStringList({"Blanco: (MED Adecuado)", "Amarillo: (MED Sobre el Nivel Máximo)",
                                      "Naranja: (MED Bajo el Nivel Mínimo)", "Rojo: (Sin Saldo o Consumo)"}));
}

// --- Desde el menú ---------------------------------------------------------------------

class VisorFuentesEnMenu : public VisorConsolidadosEnMenu {};

TEST_F(VisorFuentesEnMenu, LosPorFuenteAbrenSoloEnLasEtapasDeSuPerfil)
{
    struct Caso {
        const char* entrada;
        const char* codigo;
        std::vector<int> abren;
        std::vector<int> no;
    };
    // Both families open in stages 14 and 16 and stay closed in 13. Stage 10 opens only the
    // monthly one, so it tells the two entries apart.
    const Caso casos[] = {
        {"MnuQumRepImf", "QumRepImf", {10, 12, 14, 16}, {9, 13}},
        {"MnuQumRepCpf", "QumRepCpf", {11, 14, 16}, {10, 13}},
    };
    for (const Caso& caso : casos) {
        for (int etapa : caso.abren) {
            EnEtapa(etapa);
            ASSERT_TRUE(mdi->EjecutarEntrada(caso.entrada)) << caso.entrada << etapa;
            ProcesarVisorConsolidado();
            // Fatal because the next line dereferences the window.
            ASSERT_NE(Abierta(), nullptr) << caso.entrada << etapa;
            EXPECT_EQ(Abierta()->Codigo(), caso.codigo);
            EXPECT_EQ(VentanaActual, caso.codigo);
            // Each stage has to start with no viewer open; otherwise the check for an open window
            // could pass thanks to the previous one.
            Cerrar();
            EXPECT_EQ(Abierta(), nullptr);
        }
        for (int etapa : caso.no) {
            EnEtapa(etapa);
            EXPECT_FALSE(mdi->EjecutarEntrada(caso.entrada)) << caso.entrada << etapa;
            EXPECT_EQ(Abierta(), nullptr);
        }
    }
    // Una institución que sólo maneja su almacén no los ve.
    TipoManejoInformacion = 1;
    // Stage 11 opened QumRepCpf in the loop above, so for that entry the refusal here comes from
    // the type of information handling and not from the stage.
    EnEtapa(11);
    for (const char* entrada : {"MnuQumRepImf", "MnuQumRepCpf"}) EXPECT_FALSE(mdi->EntradaAlcanzable(entrada));
}

}  // namespace
