// Capturas de la consolidación: el IMMC, el CPTC (generado, con sus colores), el RAAC
// (generado y guardado) y la supervisión automática del CPTC (vacía, cargada y respondiendo).

#include "Capturas.h"

#include "consolidation/widgets/FrmQumRep.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// Pulsa "&Generar" y acepta la elección de puntos con todos, capturándola.
void GenerarConTodos(QWidget* ventana, Capturas& capturas, const QString& dialogo)
{
    // GuardarDialogo gets the action that opens the dialog and the handler that receives it once
    // open. The clicks are queued on the dialog, so they run after the handler has returned and
    // are dropped if the dialog is destroyed first.
    capturas.GuardarDialogo(
        dialogo, [&] { Pulsar(ventana, "CmdGenerar"); },
        [](QWidget* eleccion) {
            QMetaObject::invokeMethod(
                eleccion,
                [eleccion] {
                    // The order matters: all points are marked first and only then is the choice
                    // accepted. A button that is not found is skipped.
                    for (const char* boton : {"CmdTodos", "CmdAceptar"})
                        if (auto* b = eleccion->findChild<QAbstractButton*>(QLatin1String(boton))) b->click();
                },
                Qt::QueuedConnection);
        });
    Procesar();
}

// El IMMC en una instalación sólo de consolidación: abierta, la elección de puntos,
// generado y guardado.
void CapturarConsolidacion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // The UPDATE has no WHERE, so it reaches all rows of TblAdministrativos. The three items, 901
    // to 903, are the ones the IMM lines below refer to.
    bd.EjecutarGuion(
        "DELETE FROM TblMovimiento; UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1;"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
        "(901, 1, 'M0112', 'AMOXICILINA', 'CAPSULA', '500 mg', 1), "
        "(902, 1, 'M0345', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', 1), "
        "(903, 2, 'I0021', 'GASA ESTERIL', 'PAQUETE', '10 x 10 cm', 1);");
    // One report header per information point, both for number 1 of enero in the current year, so
    // that the generation has two reports to add together. The point number doubles as IMMId.
    for (int punto : {1, 2}) {
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
            "VALUES (?, ?, 1, 'enero', ?, 1, 1, 1)",
            {punto, punto, GestionActual});
        // The remainders only make the figures differ between items. For item 901, 901 % 7 = 5 and
        // 901 % 5 = 1: point 1 gets 125 in IMMSMS and 86 in IMMCMS, point 2 gets 245 and 86.
        // Across both points IMMSMS adds up to 370.
        for (int sel : {901, 902, 903})
            bd.Ejecutar(
                "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)",
                {punto, sel, 120 * punto + sel % 7, 30, 200, 85 + sel % 5, 10});
    }
    // Confirmed before the window opens, so that the window works on rows already written.
    muestra.Confirmar();
    QWidget* ventana = AbrirVentana(principal, "QumImm");
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumImm");
    NuevoConPrimerPeriodo(ventana, "CboMes");
    capturas.Guardar(principal, "FrmQumImm-nuevo");
    GenerarConTodos(ventana, capturas, QStringLiteral("FrmOtrSelPun"));
    capturas.Guardar(principal, "FrmQumImm-generado");
    DesplazarGrilla(ventana, "VfxImm", true);
    capturas.Guardar(principal, "FrmQumImm-generado-derecha");
    // Back to the starting side, so the capture of the saved report shows the same columns as the
    // first one of the generated report.
    DesplazarGrilla(ventana, "VfxImm", false);
    Pulsar(ventana, "CmdAceptar");
    capturas.Guardar(principal, "FrmQumImm-guardado");
    Cerrar(principal, ventana);
}

// Seeds the CPT of two points, generates their consolidation with all points chosen and captures
// both ends of the grid. The seeded rows are confirmed and stay in the database, where
// CapturarSupervision generates from them again.
void CapturarCPTC(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // AdmMax and AdmMin, 4.5 and 1.5, are the limits in months of stock against which the balances
    // and consumption below were chosen. Changing them can move an item to another colour.
    bd.EjecutarGuion(
        "DELETE FROM TblMovimiento; UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1, AdmMax = '4.5', AdmMin = "
        "'1.5';"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
        "(911, 1, 'M0101', 'ACIDO ACETILSALICILICO', 'COMPRIMIDO', '100 mg', 1), "
        "(912, 1, 'M0230', 'CLORFENAMINA MALEATO', 'JARABE', '2 mg/5 mL', 1), "
        "(913, 1, 'M0412', 'IBUPROFENO', 'COMPRIMIDO', '400 mg', 1), "
        "(914, 1, 'M0560', 'METRONIDAZOL', 'COMPRIMIDO', '500 mg', 1), "
        "(915, 2, 'I0105', 'JERINGA DESCARTABLE', 'UNIDAD', '5 mL', 1), "
        "(916, 2, 'I0230', 'VENDA ELASTICA', 'ROLLO', '10 cm', 1);");
    // Saldos y consumos que dan cada color: sobre el máximo, bajo el mínimo, adecuado, sin
    // saldo ni consumo y con saldo sin consumo.
    const int lineas[][7] = {{911, 400, 20, 30, 25, 0, 0}, {912, 10, 12, 8, 10, 0, 0}, {913, 90, 30, 25, 35, 5, 5},
                             {914, 0, 0, 0, 0, 0, 0},      {915, 120, 0, 0, 0, 0, 0},  {916, 35, 10, 12, 0, 4, 4}};
    // The headers become 901 and 902, one per point, and both points receive identical lines.
    // Adding them doubles stock and consumption alike, so the ratio that decides the colour stays
    // that of a single point.
    for (int punto : {1, 2}) {
        bd.Ejecutar(
            "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTReg, CPTRep, CPTCon) "
            "VALUES (?, ?, 1, 'primer trimestre', ?, 1, 1, 1)",
            {900 + punto, punto, GestionActual});
        // The second figure of each line is split with integer division: half goes to CPTSFPS and
        // a quarter to CPTSFPP. Item 911 turns 400 into 200 + 100 = 300, against an average
        // consumption of (20 + 30 + 25) / 3 = 25, or 12 months, over the maximum. Item 912 turns
        // 10 into 5 + 2 = 7 against an average of 10, or 0.7 months, under the minimum. Item 913
        // has 45 + 22 = 67 against about 33, or 2 months, between both limits.
        for (const auto& l : lineas)
            bd.Ejecutar(
                "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCP1, "
                "CPTCP2, CPTCP3, CPTCV1, CPTCV2, CPTCV3) VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
                {900 + punto, l[0], l[1] / 2, l[1] / 4, l[2], l[3], l[4], l[5], l[6]});
    }
    muestra.Confirmar();
    QWidget* ventana = AbrirVentana(principal, "QumCpt");
    if (!ventana) return;
    NuevoConPrimerPeriodo(ventana, "CboTri");
    GenerarConTodos(ventana, capturas, QStringLiteral("FrmOtrSelPun-cpt"));
    capturas.Guardar(principal, "FrmQumCpt-generado");
    DesplazarGrilla(ventana, "VfxCpt", true);
    capturas.Guardar(principal, "FrmQumCpt-generado-derecha");
    // Left through "&Cancelar" and not "&Aceptar": accepting is what opens the supervision, which
    // has its own capture.
    Pulsar(ventana, "CmdCancelar");
    Cerrar(principal, ventana);
}

// Delivers the key straight to the control, whichever widget has the focus, and lets the window
// settle. Only the press is sent, so a control that acts on the release would not react;
// CapturarListaReportes builds its own event for that reason.
void Tecla(QWidget* control, int tecla)
{
    QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(control, &pulsada);
    Procesar();
}

// Sobre los CPT que dejó la captura del CPTC: su "&Aceptar" abre la supervisión, que se
// carga con la contraseña de la cuenta del primer ingreso, se responde y se cancela.
void CapturarSupervision(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // The department is inserted only if code 92 is missing, since the sample may already have it,
    // while the other rows use ids of their own. Questions P201 and P204 have answer type 1 and
    // are typed; P202 and P203 have type 991, whose three options are the TblRespuestas rows at
    // the end.
    bd.EjecutarGuion(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) SELECT '92', 'LA PAZ', 'LP' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblDepartamentos WHERE DepCod = '92');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (991, 'QUÍMICO FARMACÉUTICO');"
        "INSERT INTO TblCargos (CarId, CarNom) VALUES (991, 'RESPONSABLE DE FARMACIA');"
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, "
        "DsrSts, DsrAct) VALUES (991, 'MARÍA', 'CONDORI', 'FLORES', '4567890', '92', 991, 991, '71234567', "
        "'mcondori@salud.bo', 1, 1);"
        "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaTip, PtaOrd, PtaNom, InsId, RtaTip, PtaCla) VALUES "
        "(991, 'P201', 1, 1, '¿Cuántos puntos de información enviaron su informe dentro del plazo?', 2, 1, 0), "
        "(992, 'P202', 1, 2, '¿El almacén cuenta con un registro de temperatura y humedad al día?', 2, 991, 0), "
        "(993, 'P203', 1, 3, '¿Los suministros se almacenan sobre tarimas y separados de la pared?', 2, 991, 0), "
        "(994, 'P204', 1, 4, '¿Cuántas supervisiones recibió el establecimiento en el trimestre?', 2, 1, 0);"
        "INSERT INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (9911, 991, 'Sí'), (9912, 991, 'No'), "
        "(9913, 991, 'En parte');");
    // La cuenta de la sesión responde como esa persona, con una contraseña conocida; al
    // final vuelve a ser como era.
    const QVariant persona = bd.Valor("SELECT DsrId FROM TblUsuarios WHERE UsuId = ?", {UsuarioActual});
    // Has to be read before GuardarClave replaces it. The final UPDATE writes it back exactly as
    // it was stored, without going through GuardarClave again.
    const QVariant resumen = bd.Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = ?", {UsuarioActual});
    bd.Ejecutar("UPDATE TblUsuarios SET DsrId = 991 WHERE UsuId = ?", {UsuarioActual});
    // The same text is typed into the password box further down; if one changes, the other has to
    // follow or the questions will not load.
    GuardarClave(bd, UsuarioActual, QStringLiteral("SUPERVISION1"));
    muestra.Confirmar();
    QWidget* cpt = AbrirVentana(principal, "QumCpt");
    if (!cpt) return;
    NuevoConPrimerPeriodo(cpt, "CboTri");
    GenerarConTodos(cpt, capturas, QStringLiteral("FrmOtrSelPun-supervision"));
    Pulsar(cpt, "CmdAceptar");
    // The supervision is looked up by object name under the main window. If it did not open, its
    // captures are skipped and the CPTC window is still cancelled and closed.
    auto* supervision = principal->findChild<QWidget*>(QStringLiteral("FrmQumSup"));
    if (supervision) {
        capturas.Guardar(supervision, "FrmQumSup");
        capturas.GuardarDialogo(
            "FrmOtrLog-supervision", [&] { Pulsar(supervision, "CmdNuevo"); },
            [](QWidget* clave) {
                // Queued so that the password dialog is captured still empty and is filled in and
                // accepted only after this handler returns.
                QMetaObject::invokeMethod(
                    clave,
                    [clave] {
                        if (auto* caja = clave->findChild<QLineEdit*>(QStringLiteral("TxtCon")))
                            caja->setText(QStringLiteral("SUPERVISION1"));
                        if (auto* b = clave->findChild<QAbstractButton*>(QStringLiteral("CmdAceptar"))) b->click();
                    },
                    Qt::QueuedConnection);
            });
        Procesar();
        auto* grilla = supervision->findChild<Grilla*>(QStringLiteral("VfxSup"));
        capturas.Guardar(supervision, "FrmQumSup-cargada");
        // Two questions are answered, in rows 1 and 2, and row 0 counts as well, hence more than
        // two rows.
        if (grilla && grilla->Filas() > 2) {
            grilla->FijarFila(1);
            // Enter on the grid opens the editor of the current row. The first question is of the
            // typed kind, so its answer goes into TxtRes and a second Enter, sent to the box,
            // confirms it.
            Tecla(grilla, Qt::Key_Return);
            if (auto* caja = supervision->findChild<QLineEdit*>(QStringLiteral("TxtRes"))) {
                Teclear(caja, QStringLiteral("12"));
                Tecla(caja, Qt::Key_Return);
            }
            // The row is not set again: this relies on the grid having moved on to the second
            // question after the first answer. That one takes its answer from a list, hence CboRes
            // and not TxtRes.
            Tecla(grilla, Qt::Key_Return);
            if (auto* opciones = supervision->findChild<QComboBox*>(QStringLiteral("CboRes"))) {
                // The arrow changes the chosen option without confirming it, so the capture shows
                // the list still being answered; the Enter after it closes the answer.
                Tecla(opciones, Qt::Key_Down);
                capturas.Guardar(supervision, "FrmQumSup-respondiendo");
                Tecla(opciones, Qt::Key_Return);
            }
            capturas.Guardar(supervision, "FrmQumSup-respondida");
        }
        Pulsar(supervision, "CmdCancelar");
    }
    Pulsar(cpt, "CmdCancelar");
    Cerrar(principal, cpt);
    AbrirBaseDatos();
    // Runs after both windows are closed. One UPDATE puts back the person and the password
    // together, so the account is not left with only one of them restored.
    EscribirMuestra([&](BaseDatos& base) {
        base.Ejecutar("UPDATE TblUsuarios SET DsrId = ?, UsuPsw = ? WHERE UsuId = ?",
                      {persona, resumen, UsuarioActual});
    });
}

// Seeds the RAA of two points under two funding sources, generates the consolidation with all
// points and, unlike the CPTC capture, accepts it to show the report once saved.
void CapturarRAAC(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion muestra(bd);
    // Sources 1 and 2 are added only if missing, because the services and report headers below
    // refer to those fixed ids. Each service is written twice under the same PreCod: in
    // TblPrestacion with the id used by the report lines, and in TblPrestaciones with its price.
    bd.EjecutarGuion(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'SUS' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 2, 'PROGRAMAS', 'PRG' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 2);"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (91, 'INMUNIZACIONES', 'PAI', 3, 1);"
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) VALUES "
        "(901, 'X901', 'CONSULTA EXTERNA', 1, 0, 0, 1), (902, 'X902', 'CONTROL PRENATAL', 1, 0, 0, 1), "
        "(903, 'X903', 'PARTO VAGINAL', 1, 0, 0, 1), (904, 'X904', 'VACUNA PENTAVALENTE', 2, 91, 0, 1);"
        "INSERT INTO TblPrestaciones (PreCod, PreNom, PreCos, FinId, PrgId) VALUES "
        "('X901', 'CONSULTA EXTERNA', '15.00', 1, 0), ('X902', 'CONTROL PRENATAL', '20.00', 1, 0), "
        "('X903', 'PARTO VAGINAL', '350.00', 1, 0), ('X904', 'VACUNA PENTAVALENTE', '2.50', 2, 91);");
    for (int punto : {1, 2}) {
        // Two headers per point: 901 and 902 for source 1 without a programme, 911 and 912 for
        // source 2 with programme 91.
        bd.Ejecutar(
            "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, "
            "RAATip) VALUES (?, ?, 1, 0, 1, 'enero', ?, 1, 1, 1, 'Registro Manual'), "
            "(?, ?, 2, 91, 1, 'enero', ?, 1, 1, 1, 'Registro Manual')",
            {900 + punto, punto, GestionActual, 910 + punto, punto, GestionActual});
        // Services 901 to 903 hang from the source 1 header and 904 from the one of source 2,
        // matching the source each was created with. Point 1 reports 120, 15, 1 and 40; point 2
        // reports 240, 16, 2 and 80, so the totals to expect are 360, 31, 3 and 120.
        bd.Ejecutar(
            "INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum) VALUES "
            "(?, 901, ?, '15.00', '12.40'), (?, 902, ?, '20.00', '8.75'), (?, 903, ?, '350.00', '96.10'), "
            "(?, 904, ?, '2.50', '0.00')",
            {900 + punto, 120 * punto, 900 + punto, 14 + punto, 900 + punto, punto, 910 + punto, 40 * punto});
    }
    muestra.Confirmar();
    QWidget* ventana = AbrirVentana(principal, "QumRaa");
    if (!ventana) return;
    NuevoConPrimerPeriodo(ventana, "CboMes");
    GenerarConTodos(ventana, capturas, QStringLiteral("FrmOtrSelPun-raa"));
    capturas.Guardar(principal, "FrmQumRaa-generado");
    Pulsar(ventana, "CmdAceptar");
    capturas.Guardar(principal, "FrmQumRaa-guardado");
    Cerrar(principal, ventana);
}

// The lambda adapts the two-parameter function to the single environment argument that
// RegistroCaptura is given.
const RegistroCaptura capturaConsolidacion(50, "Consolidacion", [](const EntornoCaptura& e) {
    CapturarConsolidacion(e.principal, e.capturas);
});
const RegistroCaptura capturaCPTC(51, "CPTC", [](const EntornoCaptura& e) { CapturarCPTC(e.principal, e.capturas); });
// Has to run after the CPTC capture, registered with 51, because it generates from the CPT rows
// that one leaves confirmed.
const RegistroCaptura capturaSupervision(53, "Supervision",
                                         [](const EntornoCaptura& e) { CapturarSupervision(e.principal, e.capturas); });
const RegistroCaptura capturaRAAC(52, "RAAC", [](const EntornoCaptura& e) { CapturarRAAC(e.principal, e.capturas); });

// La lista de reportes guardados: consolidados, por fuente y agrupados de los puntos, y
// la fila roja de una eliminación bajo su pregunta (que se responde No).
void CapturarListaReportes(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // The consolidated headers refer to the year by its GesId, while the reports of the points
    // store the year number itself in IMMGes. If the year has no row, this gives 0.
    const int gestion = bd.Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {GestionActual}).toInt();
    Transaccion muestra(bd);
    static const char* const kMesesLista[] = {"enero", "febrero", "marzo"};
    for (int mes = 1; mes <= 3; ++mes) {
        const QString nombre = QString::fromLatin1(kMesesLista[mes - 1]);
        // The counts alternate so the rows of the list differ: months 1 and 3 show 10 reported and
        // 9 consolidated out of 12, month 2 shows 9 and 8.
        bd.Ejecutar(
            "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId) "
            "VALUES (?, ?, ?, 12, ?, ?, ?)",
            {900 + mes, mes, nombre, 9 + mes % 2, 8 + mes % 2, gestion});
        // Each month has one more point than the last: 4, 5 and 6. The ids are 911 to 914, 921 to
        // 925 and 931 to 936; they would overlap from ten points a month on.
        for (int punto = 1; punto <= 3 + mes; ++punto)
            bd.Ejecutar(
                "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
                "VALUES (?, ?, ?, ?, ?, 1, 1, 1)",
                {900 + mes * 10 + punto, punto, mes, nombre, GestionActual});
    }
    for (int trimestre : {1, 2})
        bd.Ejecutar(
            "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, CPTCMax, CPTCMin, GesId) "
            "VALUES (?, ?, ?, 12, 10, 9, '4.5', '1.5', ?)",
            {900 + trimestre, trimestre, trimestre == 1 ? "primer trimestre" : "segundo trimestre", gestion});
    muestra.Confirmar();
    // The three lists come from the same class built with the same arguments, and VentanaActual is
    // the one thing that changes, so it has to be set before the list is constructed. It is shown
    // with show(), which returns at once, and destroyed on leaving the lambda.
    const auto capturar = [&](const char* codigo, const char* nombre) {
        VentanaActual = QString::fromLatin1(codigo);
        FrmOtrLisRsi lista(e.principal, e.principal);
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, QString::fromLatin1(nombre));
    };
    capturar("QumRepImm", "FrmOtrLisRsi-immc");
    capturar("QumRepCps", "FrmOtrLisRsi-cptc-fuente");
    capturar("QumPunRepImm", "FrmOtrLisRsi-agrupado");

    // Supr sobre el IMMC más nuevo: la primera pregunta, con la fila roja debajo.
    VentanaActual = QStringLiteral("QumRepImm");
    FrmOtrLisRsi lista(e.principal, e.principal);
    lista.show();
    auto* grilla = lista.findChild<Grilla*>(QStringLiteral("VfxLis"));
    grilla->setFocus();
    Procesar();
    // The real boxes are installed so that the question appears as a dialog that can be captured.
    // They are a local object, so the usual services are put back before the function ends.
    MensajesQt cajas;
    Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
    e.capturas.GuardarDialogo(
        "FrmOtrLisRsi-eliminar",
        [&] {
            // The release of Supr is sent, not its press as Tecla would do. The call does not
            // return until the question is closed, which is why the handler below takes its
            // pictures in the meantime.
            QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(grilla, &tecla);
        },
        [&](QWidget* dialogo) {
            // The list has to be captured here, with the question still open, because the red row
            // belongs to the pending deletion. Queuing the rejection keeps the dialog alive until
            // the picture is done.
            e.capturas.Guardar(&lista, QStringLiteral("FrmOtrLisRsi-fila-roja"));
            QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection);
        });
    e.RestablecerServicios();
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaListaReportes(90, "ListaReportes", CapturarListaReportes);

// El visor de los consolidados guardados (etapa 11): un IMMC, un RAAC con sus totales y su
// costo de suministros, un CPTC coloreado por meses de existencia y un IFVC por vencimiento.
void CapturarVisorConsolidados(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const int gestion = bd.Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {GestionActual}).toInt();
    Transaccion muestra(bd);
    // Lines of the four reports share the id 9961, which the Cargar calls use later. CPTCMED holds
    // stock divided by average consumption, cut to one decimal: item 9961 has 1400 + 100 = 1500
    // against 1800 + 100 = 1900, giving 0.7, and item 9963 has 900 against 100, giving 9.0. With
    // limits of 1.5 and 4.5 they fall below and above, and item 9964 has neither stock nor
    // consumption.
    bd.EjecutarGuion(R"(
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (9961, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (9962, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (9963, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (9964, 4, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, IMMCCMS, IMMCCMP, IMMCCMV,
  IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV)
VALUES (9961, 9961, 1200, 200, 0, 2000, 0, 0, 1800, 100, 0, 0, 0, 0, 0, 0, 0),
  (9961, 9962, 400, 0, 30, 0, 0, 0, 250, 0, 10, 0, 0, 0, 5, 0, 0),
  (9961, 9963, 100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0),
  (9961, 9964, 600, 0, 0, 500, 0, 0, 300, 0, 0, 20, 0, 0, 0, 0, 0);
INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod)
VALUES ('Q961', 1, 0, 'CONSULTA EXTERNA DE MEDICINA GENERAL', '15', 1, 1),
  ('Q962', 1, 0, 'CURACIÓN DE HERIDAS', '0', 1, 1), ('Q963', 1, 0, 'ATENCIÓN DE PARTO VAGINAL', '850', 1, 1);
INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct)
VALUES (9961, 'Q961', 'CONSULTA EXTERNA DE MEDICINA GENERAL', 1, 0, 0, 1),
  (9962, 'Q962', 'CURACIÓN DE HERIDAS', 1, 0, 0, 1), (9963, 'Q963', 'ATENCIÓN DE PARTO VAGINAL', 1, 0, 0, 1);
INSERT INTO TblRAAC (RAACId, PreId, RAACNro, RAACCos, RAACSum)
VALUES (9961, 9961, 1200, '15', '95.50'), (9961, 9962, 140, '0', '420.80'), (9961, 9963, 20, '850', '3100.00');
INSERT INTO TblCPTC (CPTCId, SelId, CPTCSFPS, CPTCSFPP, CPTCSFPV, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCPMS, CPTCCP1,
  CPTCCP2, CPTCCP3, CPTCCPMP, CPTCCV1, CPTCCV2, CPTCCV3, CPTCCPMV, CPTCMED, CPTCCMS, CPTCCMP, CPTCCMV)
VALUES (9961, 9961, 1400, 100, 0, 1800, 1700, 1900, 1800, 100, 100, 100, 100, 0, 0, 0, 0, '0.7', 7600, 400, 0),
  (9961, 9962, 150, 0, 20, 250, 240, 260, 250, 0, 0, 0, 0, 10, 10, 10, 10, '0.6', 1000, 0, 40),
  (9961, 9963, 900, 0, 0, 100, 90, 110, 100, 0, 0, 0, 0, 0, 0, 0, 0, '9.0', 400, 0, 0),
  (9961, 9964, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0, 0);
)");
    // Los vencimientos, alrededor del mes en que se mira: uno de cada color.
    const QDate mes(Hoy().year(), Hoy().month(), 1);
    // The third figure is the distance in months from the current one: -1 has already expired, and
    // 2, 5, 9 and 20 are progressively further away. Because they are relative, the colours do not
    // depend on the day the capture is run.
    const std::tuple<int, const char*, int, const char*, int> lotesCaptura[] = {{9961, "PA-2301", -1, "0.15", 1200},
                                                                                {9961, "PA-2410", 20, "0.14", 800},
                                                                                {9962, "AX-118", 2, "0.40", 150},
                                                                                {9963, "SR-77", 5, "1.20", 900},
                                                                                {9964, "JE-5", 9, "0.80", 600}};
    // Counting from the first of the month keeps addMonths from trimming the day in short months;
    // 14 more days give the 15th. Seen from March 2026, -1 gives 15 February 2026 and 20 gives 15
    // November 2027.
    for (const auto& [sel, lote, meses, costo, saldo] : lotesCaptura)
        bd.Ejecutar(
            "INSERT INTO TblIFVC (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
            "VALUES (9961, ?, ?, 1, 0, ?, ?, ?)",
            {sel, QString::fromLatin1(lote), mes.addMonths(meses).addDays(14).toString(Qt::ISODate),
             QString::fromLatin1(costo), saldo});
    bd.Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId) "
        "VALUES (9961, 1, 'enero', 12, 10, 10, ?)",
        {gestion});
    bd.Ejecutar(
        "INSERT INTO TblRAACs (RAACId, FinId, PrgId, RAACNro, RAACMes, RAACReg, RAACRep, RAACCon, GesId) "
        "VALUES (9961, 1, 0, 1, 'enero', 12, 10, 10, ?)",
        {gestion});
    muestra.Confirmar();
    // Gives null if the window does not open or is of another class, and each block below is then
    // skipped.
    const auto abrir = [&e](const char* codigo) {
        return qobject_cast<FrmQumRep*>(AbrirEnEtapa(e.principal, 11, QString::fromLatin1(codigo)));
    };
    const auto guardar = [&e](FrmQumRep* visor, const char* nombre) {
        Procesar();
        e.capturas.Guardar(e.principal, QString::fromLatin1(nombre));
        Pulsar(visor, "CmdCancelar");
        Cerrar(e.principal, visor);
    };
    if (FrmQumRep* imm = abrir("QumRepImm")) {
        // The figures 12, 10 and 10 repeat those of the header seeded above; the visor receives
        // them as arguments along with the id of the lines.
        imm->CargarImm(9961, 1, QStringLiteral("enero"), 12, 10, 10);
        guardar(imm, "FrmQumRep-immc");
    }
    if (FrmQumRep* raa = abrir("QumRepRaa")) {
        raa->CargarRaa(9961, QStringLiteral("enero"), QStringLiteral("S SUS"), 12, 10, 10, 1, 0);
        // The option is switched on once the report is loaded, so the capture includes the totals
        // and the cost of supplies.
        Pulsar(raa, "ChkOpt");
        guardar(raa, "FrmQumRep-raac");
    }
    // The same limits that CargarCpt receives below, set beforehand so the global values and the
    // arguments agree.
    NivelMaximo = QStringLiteral("4.5");
    NivelMinimo = QStringLiteral("1.5");
    if (FrmQumRep* cpt = abrir("QumRepCpt")) {
        cpt->CargarCpt(9961, QStringLiteral("primer trimestre"), 12, 10, 10, QStringLiteral("4.5"),
                       QStringLiteral("1.5"));
        // La leyenda de los colores: el menú de la grilla abierto.
        QTimer::singleShot(300, [&e] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                e.capturas.GuardarPantalla("FrmQumRep-cptc-leyenda");
                menu->close();
            }
        });
        // The signal is emitted by hand in place of a right click. Its handlers run within the
        // emit and the menu holds it until closed, so the timer that captures and closes it has to
        // be armed first.
        emit cpt->findChild<Grilla*>(QStringLiteral("VfxRep"))->customContextMenuRequested(QPoint(60, 40));
        DesplazarGrilla(cpt, "VfxRep", true);
        e.capturas.Guardar(e.principal, "FrmQumRep-cptc-derecha");
        DesplazarGrilla(cpt, "VfxRep", false);
        guardar(cpt, "FrmQumRep-cptc");
    }
    // The level is global and is changed only to show both forms of the IFVC, so it is kept here
    // and put back after the loop.
    const int nivelInstalacion = NivelConsolidacion;
    for (const int nivel : {2, 5}) {
        // Set before the visor opens. The same report 9961 is loaded both times: level 2 shows it
        // by lots and level 5 by dates.
        NivelConsolidacion = nivel;
        if (FrmQumRep* ifv = abrir("QumRepIfv")) {
            ifv->CargarIfv(9961, QStringLiteral("enero"), 12, 10, 10);
            guardar(ifv, nivel == 2 ? "FrmQumRep-ifvc-lotes" : "FrmQumRep-ifvc-fechas");
        }
    }
    NivelConsolidacion = nivelInstalacion;
}

const RegistroCaptura capturaVisorConsolidados(91, "VisorConsolidados", CapturarVisorConsolidados);

// El IMMC-F de todas las fuentes valorizado (con su fila de totales) y el CPTC-F de la
// fuente 1 coloreado por meses de existencia, elegidos con "&Nuevo" (el más nuevo de cada
// lista).
void CapturarVisorConsolidadosFuente(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const int gestion = bd.Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {GestionActual}).toInt();
    Transaccion muestra(bd);
    // The same figures as in CapturarVisorConsolidados under the id 9971, so both sets of rows can
    // live in one database. Here the visor is not loaded by id: the reports are picked from a
    // list, which is why both the IMMC and the CPTC get a header below.
    bd.EjecutarGuion(R"(
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (9971, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (9972, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (9973, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (9974, 4, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblIMMC (IMMCId, SelId, IMMCSMS, IMMCSMP, IMMCSMV, IMMCRMS, IMMCRMP, IMMCRMV, IMMCCMS, IMMCCMP, IMMCCMV,
  IMMCAPS, IMMCAPP, IMMCAPV, IMMCANS, IMMCANP, IMMCANV)
VALUES (9971, 9971, 1200, 200, 0, 2000, 0, 0, 1800, 100, 0, 0, 0, 0, 0, 0, 0),
  (9971, 9972, 400, 0, 30, 0, 0, 0, 250, 0, 10, 0, 0, 0, 5, 0, 0),
  (9971, 9973, 100, 0, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0),
  (9971, 9974, 600, 0, 0, 500, 0, 0, 300, 0, 0, 20, 0, 0, 0, 0, 0);
INSERT INTO TblCPTC (CPTCId, SelId, CPTCSFPS, CPTCSFPP, CPTCSFPV, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCPMS, CPTCCP1,
  CPTCCP2, CPTCCP3, CPTCCPMP, CPTCCV1, CPTCCV2, CPTCCV3, CPTCCPMV, CPTCMED, CPTCCMS, CPTCCMP, CPTCCMV)
VALUES (9971, 9971, 1400, 100, 0, 1800, 1700, 1900, 1800, 100, 100, 100, 100, 0, 0, 0, 0, '0.7', 7600, 400, 0),
  (9971, 9972, 150, 0, 20, 250, 240, 260, 250, 0, 0, 0, 0, 10, 10, 10, 10, '0.6', 1000, 0, 40),
  (9971, 9973, 900, 0, 0, 100, 90, 110, 100, 0, 0, 0, 0, 0, 0, 0, 0, '9.0', 400, 0, 0),
  (9971, 9974, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '0', 0, 0, 0);
)");
    // Number 12, diciembre, comes after the months used by the other captures, 1 to 3, which makes
    // it the newest of the year and the one expected in the first row of the list.
    bd.Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId) "
        "VALUES (9971, 12, 'diciembre', 12, 10, 10, ?)",
        {gestion});
    bd.Ejecutar(
        "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, CPTCMax, CPTCMin, GesId) "
        "VALUES (9971, 1, 'primer trimestre', 12, 10, 10, '4.5', '1.5', ?)",
        {gestion});
    muestra.Confirmar();
    // "&Nuevo" como lo usa el usuario: la fuente en su menú y la fila de la lista. Un reloj
    // mira cada poco qué está abierto (el menú y la lista se abren modales) y lo atiende.
    const auto abrir = [&e](const char* familia, const QString& fuente) {
        auto* visor = qobject_cast<FrmQumRep*>(AbrirEnEtapa(e.principal, 11, QString::fromLatin1(familia)));
        if (!visor) return visor;
        QTimer reloj;
        int vueltas = 0;
        // The clock and the counter are captured by reference. That holds because the handler runs
        // only while Pulsar is waiting below, and the clock is stopped before the lambda returns.
        QObject::connect(&reloj, &QTimer::timeout, [&reloj, &vueltas, fuente] {
            // A limit of about 20 seconds, 100 turns of 200 ms, so the clock does not keep ticking
            // if neither the menu nor the list is dealt with.
            if (++vueltas > 100) reloj.stop();
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // The text has to match exactly. The option is made active and then confirmed with
                // Enter, which also closes the menu, so the list can open and be handled on a
                // later turn.
                for (QAction* accion : menu->actions())
                    if (accion->text() == fuente) menu->setActiveAction(accion);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &enter);
            } else if (auto* lista = qobject_cast<FrmOtrLisRsi*>(QApplication::activeModalWidget())) {
                auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"));
                grilla->setFocus();
                // Row 1 is the first report, below the heading row. Accepting it is the last step,
                // so the clock stops here.
                grilla->FijarFila(1);
                lista->findChild<QAbstractButton*>(QStringLiteral("CmdAceptar"))->click();
                reloj.stop();
            }
        });
        reloj.start(200);
        // Does not return until the menu and the list have closed; all the work of the clock
        // happens inside this call, so it must already be running.
        Pulsar(visor, "CmdNuevo");
        reloj.stop();
        return visor;
    };
    const auto guardar = [&e](FrmQumRep* visor, const char* nombre) {
        Procesar();
        e.capturas.Guardar(e.principal, QString::fromLatin1(nombre));
        // Sin reporte, "&Cancelar" ya la cierra.
        const QPointer<FrmQumRep> abierta(visor);
        Pulsar(visor, "CmdCancelar");
        // The QPointer turns null by itself once the window is destroyed, which avoids closing
        // through a pointer that is no longer valid.
        if (abierta) Cerrar(e.principal, visor);
    };
    // TODAS is compared with the text of the menu options, so it must be written just as it
    // appears there. ChkOpt is pressed once the report is chosen, to show it valued.
    if (FrmQumRep* imf = abrir("QumRepImf", QStringLiteral("TODAS"))) {
        Pulsar(imf, "ChkOpt");
        guardar(imf, "FrmQumRep-immcf-valorizado");
    }
    // Set before the visor opens, with the same limits stored in the CPTC header seeded above.
    NivelMaximo = QStringLiteral("4.5");
    NivelMinimo = QStringLiteral("1.5");
    if (FrmQumRep* cpf = abrir("QumRepCpf", NombreFuenteS)) guardar(cpf, "FrmQumRep-cptcf");
}

const RegistroCaptura capturaVisorConsolidadosFuente(92, "VisorConsolidadosFuente", CapturarVisorConsolidadosFuente);

}  // namespace
