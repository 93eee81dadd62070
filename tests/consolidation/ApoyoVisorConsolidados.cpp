/*
 * Stores a small set of consolidated reports, opens the viewer window on them and drives it with
 * simulated clicks and keys. The constructor fills the tables and sets the global levels and the
 * clock; a test then calls AbrirVisor, loads one report through Imm, Raa, Cpt or Ifv, and reads
 * the grids back as text. The second fixture places the same data behind the main window, where
 * the stage decides the menus. Both destructors put back global values, because these outlive the
 * test.
 */
#include "ApoyoVisorConsolidados.h"

#include "consolidation/widgets/FrmQumRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/UsuarioSimulado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <tuple>

void ProcesarVisorConsolidado()
{
    // Qt does not carry out deferred deletions in processEvents, so they are sent explicitly.
    // Several rounds are made because handling one event, or destroying one window, can post
    // further events.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

VisorConsolidados::VisorConsolidados()
{
    // All rows go in under one transaction, confirmed at the end together with the global
    // settings. Header rows come before their lines, and the ids written here are the ones the
    // loading methods below pass to the window.
    Transaccion transaccion(bd());
    const char* suministros[][5] = {{"1", "M1", "AMOXICILINA", "TAB", "500 mg"},
                                    {"2", "M2", "PARACETAMOL", "TAB", "500 mg"},
                                    {"3", "I1", "JERINGA", "UNI", "5 ml"},
                                    {"4", "M4", "SUMINISTRO M4", "TAB", "1 mg"},
                                    {"5", "M5", "SUMINISTRO M5", "TAB", "1 mg"},
                                    {"6", "M6", "SUMINISTRO M6", "TAB", "1 mg"},
                                    {"7", "M7", "SUMINISTRO M7", "TAB", "1 mg"}};
    for (const auto& s : suministros)
        Fila("TblSeleccion", {{"SelId", QString::fromLatin1(s[0]).toInt()},
                              {"SelTip", QString::fromLatin1(s[1]).startsWith('I') ? 4 : 1},
                              {"SelCod", s[1]},
                              {"SelNom", s[2]},
                              {"SelFof", s[3]},
                              {"SelCon", s[4]},
                              {"SelCos", "0"},
                              {"SelCla", 0},
                              {"SelAct", 1}});
    Fila("TblIMMCs", {{"IMMCId", 1},
                      {"IMMCNro", 3},
                      {"IMMCMes", "marzo"},
                      {"IMMCReg", 12},
                      {"IMMCRep", 9},
                      {"IMMCCon", 9},
                      {"GesId", 7}});
    Fila("TblIMMCs", {{"IMMCId", 2},
                      {"IMMCNro", 4},
                      {"IMMCMes", "abril"},
                      {"IMMCReg", 12},
                      {"IMMCRep", 0},
                      {"IMMCCon", 0},
                      {"GesId", 7}});
    LineaImmc(1, {{"IMMCSMS", 10},
                  {"IMMCRMS", 5},
                  {"IMMCCMS", 3},
                  {"IMMCAPS", 1},
                  {"IMMCANS", 2},
                  {"IMMCSMP", 4},
                  {"IMMCCMP", 1}});
    LineaImmc(2, {{"IMMCRMP", 7}});
    LineaImmc(3, {{"IMMCSMV", 2}});

    Fila("TblRAACs", {{"RAACId", 1},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"RAACNro", 3},
                      {"RAACMes", "marzo"},
                      {"RAACReg", 12},
                      {"RAACRep", 9},
                      {"RAACCon", 9},
                      {"GesId", 7}});
    // Each tuple holds id, code, name, source, number of attentions, unit cost and supplies cost.
    // Costs are text so that an empty cost (A11) and a zero cost (A12) remain different cases, and
    // A13 has a cost but no attentions.
    const std::tuple<int, const char*, const char*, int, int, const char*, const char*> prestaciones[] =
        {{1, "A10", "CONSULTA", 1, 300, "4.50", "12"},
         {2, "A11", "CURACION", 1, 2, "", "700.25"},
         {3, "A12", "INYECTABLE", 1, 1, "0", "3"},
         {4, "A13", "PARTO", 1, 0, "80", "0"},
         {5, "B10", "CONSULTA P", 2, 9, "1", "0"}};
    // Each service needs three rows: the catalogue entry found by code, the numbered entry, and
    // the RAAC line that points to that number. B10 also gets a line in RAAC 1, so leaving it out
    // depends on its source and not on missing data.
    for (const auto& [id, codigo, nombre, fuente, atenciones, costo, suministros2] : prestaciones) {
        Fila("TblPrestaciones", {{"PreCod", codigo},
                                 {"FinId", fuente},
                                 {"PrgId", 0},
                                 {"PreNom", nombre},
                                 {"PreCos", costo},
                                 {"GruCod", 1},
                                 {"TipCod", 1}});
        Fila("TblPrestacion", {{"PreId", id},
                               {"PreCod", codigo},
                               {"PreNom", nombre},
                               {"FinId", fuente},
                               {"PrgId", 0},
                               {"PreCla", 0},
                               {"PreAct", 1}});
        Fila("TblRAAC",
             {{"RAACId", 1}, {"PreId", id}, {"RAACNro", atenciones}, {"RAACCos", costo}, {"RAACSum", suministros2}});
    }

    Fila("TblCPTCs", {{"CPTCId", 1},
                      {"CPTCNro", 2},
                      {"CPTCTri", "segundo trimestre"},
                      {"CPTCMax", "6"},
                      {"CPTCMin", "2"},
                      {"CPTCReg", 12},
                      {"CPTCRep", 9},
                      {"CPTCCon", 9},
                      {"GesId", 7}});
    // Against the stored limits 6 and 2, 6.2 lies above, 4.5 between, and 1.0 and 1.5 below.
    // Against the global limits 4.5 and 1.5 set further down, two values fall exactly on a limit.
    // The last three spell zero in different ways.
    const char* meses[] = {"6.2", "1.0", "4.5", "1.5", "0", "00", "0.0"};
    // Only supply 1 has a CPTCSFPS (8) greater than its CPTCCMS (5); the others have 0 against the
    // same 5.
    for (int sel = 1; sel <= 7; ++sel)
        Fila("TblCPTC", {{"CPTCId", 1},   {"SelId", sel},  {"CPTCSFPS", sel == 1 ? 8 : 0},
                         {"CPTCSFPP", 1}, {"CPTCSFPV", 0}, {"CPTCCS1", 1},
                         {"CPTCCS2", 2},  {"CPTCCS3", 3},  {"CPTCCPMS", 2},
                         {"CPTCCP1", 0},  {"CPTCCP2", 0},  {"CPTCCP3", 0},
                         {"CPTCCPMP", 1}, {"CPTCCV1", 0},  {"CPTCCV2", 0},
                         {"CPTCCV3", 0},  {"CPTCCPMV", 0}, {"CPTCMED", meses[sel - 1]},
                         {"CPTCCMS", 5},  {"CPTCCMP", 4},  {"CPTCCMV", 0}});

    Fila("TblIFVCs", {{"IfvId", 1},
                      {"IfvNro", 3},
                      {"IfvMes", "marzo"},
                      {"IfvReg", 12},
                      {"IfvRep", 9},
                      {"IfvCon", 9},
                      {"GesId", 7}});
    // The first six dates form pairs one day apart at a month change. Counted in calendar months
    // from March 2024, L1 and L2 are 12 and 11 months ahead, L3 and L4 6 and 5, L5 and L6 3 and 2.
    // L7 expired earlier in the current month, L8 on the last day of the previous one, and L9 is 7
    // months ahead.
    const std::tuple<const char*, const char*, const char*, int> lotes[] =
        {{"L1", "2025-03-01", "1.5", 5},   {"L2", "2025-02-28", "12.50", 50}, {"L3", "2024-09-01", "12", 57},
         {"L4", "2024-08-31", "120", 500}, {"L5", "2024-06-01", "3", 6},      {"L6", "2024-05-31", "3", 15},
         {"L7", "2024-03-05", "3", 7},     {"L8", "2024-02-29", "3", 1},      {"L9", "2024-10-15", "3", 2}};
    for (const auto& [lote, vence, costo, saldo] : lotes)
        Fila("TblIFVC", {{"IfvId", 1},
                         {"SelId", 1},
                         {"LotNro", lote},
                         {"LotGen", 1},
                         {"LotNac", 0},
                         {"LotVto", vence},
                         {"LotCos", costo},
                         {"LotSdo", saldo}});

    // These limits differ on purpose from the 6 and 2 stored in the CPTC header, so a result shows
    // which pair was applied.
    NivelMaximo = QStringLiteral("4.5");
    NivelMinimo = QStringLiteral("1.5");
    NivelConsolidacion = 2;
    // The lot dates above only make sense against this fixed day; moving it changes the distance
    // in months of each lot.
    FijarAhora(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    transaccion.Confirmar();
}

VisorConsolidados::~VisorConsolidados()
{
    // The QPointer becomes null when the window has already been destroyed, and deleting null does
    // nothing, so this works whether or not the test closed the viewer. The window goes before the
    // global values change.
    delete ventana.data();
    FijarAhora(QDateTime());
    ImpresionDirecta = false;
    NivelConsolidacion = 0;
}

void VisorConsolidados::LineaImmc(int sel, const ValoresFila& cantidades)
{
    ValoresFila valores = {{"IMMCId", 1}, {"SelId", sel}};
    // All fifteen quantity columns are written, with 0 for those not given: LineaImmc(2,
    // {{"IMMCRMP", 7}}) stores one 7 and fourteen zeros. A name outside this list is ignored
    // without notice, and if a name is repeated the last value wins.
    for (const char* c : {"IMMCSMS", "IMMCSMP", "IMMCSMV", "IMMCRMS", "IMMCRMP", "IMMCRMV", "IMMCCMS", "IMMCCMP",
                          "IMMCCMV", "IMMCAPS", "IMMCAPP", "IMMCAPV", "IMMCANS", "IMMCANP", "IMMCANV"}) {
        QVariant valor = 0;
        for (const auto& [nombre, v] : cantidades)
            if (nombre == c) valor = v;
        valores.emplace_back(c, valor);
    }
    Fila("TblIMMC", valores);
}

void VisorConsolidados::AbrirVisor(const QString& codigo)
{
    servicios.Limpiar();
    // The global code is set before the window is built, so it is already in place while the
    // constructor runs.
    VentanaActual = codigo;
    ventana = new FrmQumRep(codigo);
    // Closing the window also destroys it, once the deferred deletion is processed. From then on
    // ventana is null, but the plain control pointers are not cleared.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->resize(1200, 700);
    ventana->show();
    QApplication::setActiveWindow(ventana);
    TomarControles();
}

void VisorConsolidados::TomarControles()
{
    // These pointers belong to the window and are valid only while it lives; they must be taken
    // again for each new window. findChild gives null if no child has that name and type.
    cab = ventana->findChild<Grilla*>("VfxCab");
    rep = ventana->findChild<Grilla*>("VfxRep");
    colRep = ventana->findChild<QComboBox*>("CboCol");
    bus = ventana->findChild<QComboBox*>("CboBus");
    chkBus = ventana->findChild<QCheckBox*>("ChkBus");
    chkOpt = ventana->findChild<QCheckBox*>("ChkOpt");
}

QPushButton* VisorConsolidados::Boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }

QLineEdit* VisorConsolidados::Caja(const char* nombre) const { return ventana->findChild<QLineEdit*>(nombre); }

void VisorConsolidados::Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

// The arguments repeat the stored header of IMMC 1: id, month number, month name and its three
// counts. If the constructor's row changes, this call must change with it.
void VisorConsolidados::Imm() { ventana->CargarImm(1, 3, "marzo", 12, 9, 9); }

// The last two arguments match the FinId 1 and PrgId 0 of the stored RAAC header.
void VisorConsolidados::Raa() { ventana->CargarRaa(1, "marzo", "S SUS", 12, 9, 9, 1, 0); }

// The texts 6 and 2 are the stored CPTCMax and CPTCMin, not the global limits.
void VisorConsolidados::Cpt(const QString& trimestre) { ventana->CargarCpt(1, trimestre, 12, 9, 9, "6", "2"); }

void VisorConsolidados::Ifv() { ventana->CargarIfv(1, "marzo", 12, 9, 9); }

void VisorConsolidados::BuscarEn(const QString& columna, const QStringList& textos)
{
    // Después de un diálogo modal la ventana vuelve a ser la activa, como para el usuario.
    QApplication::setActiveWindow(ventana);
    // findText gives -1 for an unknown column, which would leave the combo box with no selection,
    // so the text must match an entry exactly.
    colRep->setCurrentIndex(colRep->findText(columna));
    const char* tres[] = {"TxtBu1", "TxtBu2", "TxtBu3"};
    for (int i = 0; i < textos.size(); ++i) {
        // A single text goes to TxtBus; two or three go to TxtBu1, TxtBu2 and TxtBu3 in order.
        // Three is the maximum, as the array has no more names.
        QLineEdit* caja = Caja(textos.size() == 1 ? "TxtBus" : tres[i]);
        caja->setFocus();
        caja->selectAll();
        // Selecting all and pressing Backspace removes what an earlier search left; otherwise the
        // new text would be mixed with it.
        QTest::keyClick(caja, Qt::Key_Backspace);
        Teclear(caja, textos[i]);
    }
    // Enter goes to whichever widget has the focus, normally the last box typed in, as it would
    // for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ProcesarVisorConsolidado();
}

QStringList VisorConsolidados::Columna(int columna) const
{
    QStringList textos;
    // Row 0 is skipped, so position 0 of the result is grid row 1.
    for (int fila = 1; fila < rep->Filas(); ++fila) textos << rep->Texto(fila, columna);
    return textos;
}

QStringList VisorConsolidados::Cabecera() const
{
    QStringList filas;
    // Row 0 is included here, and the two cells of a row are joined without a separator.
    for (int fila = 0; fila < cab->Filas(); ++fila) filas << cab->Texto(fila, 0) + cab->Texto(fila, 1);
    return filas;
}

QString VisorConsolidados::AyudaTitulo(int columna) const
{
    QHeaderView* titulos = rep->horizontalHeader();
    // The move points 2 pixels inside the left edge of the column's section, so the header takes
    // it as being over that title. sendEvent delivers it at once, and the tooltip can be read
    // right after.
    QMouseEvent movimiento(QEvent::MouseMove, QPointF(titulos->sectionViewportPosition(columna) + 2, 5),
                           titulos->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(titulos, &movimiento);
    return titulos->toolTip();
}

VisorConsolidadosEnMenu::VisorConsolidadosEnMenu()
{
    // The base constructor has already run, so the data, levels and clock are in place before the
    // main window is created.
    mdi = std::make_unique<FrmMdi>();
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
}

VisorConsolidadosEnMenu::~VisorConsolidadosEnMenu()
{
    // The main window is destroyed first, then the deletions it left pending are processed, and
    // only afterwards does the base destructor run.
    mdi.reset();
    ProcesarVisorConsolidado();
    TipoManejoInformacion = 0;
}

void VisorConsolidadosEnMenu::EnEtapa(int etapa)
{
    // La etapa 16 abre la base sólo para leer: la siguiente se anota fuera de ella.
    EtapaActual = 0;
    // The order matters: the base is opened with no stage set, its stage is loaded, the new one is
    // recorded, and the menus are applied last so that they reflect it.
    AbrirBaseDatos();
    CargarEtapa();
    RegistrarEtapa(etapa);
    mdi->AplicarPerfilMenu();
}

// Gives null when no viewer is open under the main window.
FrmQumRep* VisorConsolidadosEnMenu::Abierta() const { return mdi->findChild<FrmQumRep*>(); }

void VisorConsolidadosEnMenu::Cerrar()
{
    // Needs an open viewer, since the result of Abierta is used without a check. The events are
    // processed afterwards so that a pending deletion is complete before the test goes on.
    QTest::mouseClick(Abierta()->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    ProcesarVisorConsolidado();
}
