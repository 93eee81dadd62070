// Capturas de la selección: prestaciones y programas, sus reportes y su gráfica.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrSelPre.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace {

// El menú emergente espera al usuario: se elige la opción n (desde 1) con el teclado.
void ElegirEnMenu(int opcion)
{
    // The zero timeout only queues the lambda; it runs once control is back in an event loop. A
    // popup menu that blocks its caller runs its own loop, so this function must be called before
    // the click that opens the menu. If no popup is active when the timer fires, no key is sent.
    QTimer::singleShot(0, [opcion] {
        if (QWidget* menu = QApplication::activePopupWidget()) {
            // A menu that opens with no entry highlighted takes its first Down to the first entry,
            // so the number of presses equals the option: 1 sends one Down, 2 sends two. sendEvent
            // delivers synchronously, which is why the event can live on the stack.
            for (int i = 0; i < opcion; ++i) {
                QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(menu, &abajo);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        }
    });
}

// La selección de prestaciones S (trabajando y aceptada), P (programa elegido en su menú)
// y de programas de salud.
void CapturarPrestaciones(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // The rows form two sets that the captures below rely on: C01 to P01 have FinId 1 and PrgId 0,
    // while T01 and T02 have FinId 2 and PrgId 905, the first program inserted here. The group,
    // type and level codes used by the services are the 901 to 903 rows inserted just before them.
    EscribirGuionMuestra(
        "INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (901, 'CONSULTA EXTERNA', 'CE'), "
        "(902, 'LABORATORIO', 'LAB'), (903, 'ODONTOLOGIA', 'ODO');"
        "INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (901, 'AMBULATORIO', 'AMB'), (902, 'INTERNACION', 'INT');"
        "INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (901, 'Primer Nivel', 'I'), (902, 'Segundo Nivel', "
        "'II');"
        "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) VALUES "
        "('C01', 1, 0, 'CONSULTA PRENATAL', '0', 901, 901, 901), ('C02', 1, 0, 'CONTROL POST PARTO', '0', 901, 901, "
        "901), "
        "('C03', 1, 0, 'CONSULTA DEL NIÑO MENOR DE 5 AÑOS', '0', 901, 901, 901), "
        "('L01', 1, 0, 'HEMOGRAMA COMPLETO', '0', 902, 901, 902), ('L02', 1, 0, 'GLUCEMIA', '0', 902, 901, 901), "
        "('O01', 1, 0, 'EXODONCIA SIMPLE', '0', 903, 901, 901), ('P01', 1, 0, 'PARTO VAGINAL', '0', 901, 902, 902), "
        "('T01', 2, 905, 'TRATAMIENTO ACORTADO ESTRICTAMENTE SUPERVISADO', '0', 901, 901, 901), "
        "('T02', 2, 905, 'BACILOSCOPIA DE ESPUTO', '0', 902, 901, 901);"
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES "
        "(905, 'PROGRAMA NACIONAL DE CONTROL DE TUBERCULOSIS', 'PNCT', 3, 1), "
        "(906, 'PROGRAMA NACIONAL DE MALARIA', 'PNM', 3, 0), (907, 'PROGRAMA AMPLIADO DE INMUNIZACION', 'PAI', 2, 0);"
        "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('C01', 'A0110', 1, 0);");
    // Called after the inserts, so anything it reads from the database already includes the
    // programs above, and before the menu profile is applied to the main window.
    CargarVisibilidadPrestacionesP();
    principal->AplicarPerfilMenu();
    // Shared by the S and P windows: it moves catalogue rows into the selection through the real
    // button. The window must contain VfxPre, CmdAgregar and VfxSel, since the lookups are used
    // directly.
    const auto agregar = [principal](QWidget* ventana, std::initializer_list<int> filas) {
        // Los diálogos de las capturas anteriores pudieron dejar sin ventana activa.
        QApplication::setActiveWindow(principal);
        auto* catalogo = ventana->findChild<Grilla*>("VfxPre");
        for (int fila : filas) {
            // Each row is set, focused and processed before the click, so pending events are
            // handled while that row is current. With {1, 3} the button is pressed once on row 1
            // and once on row 3.
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            Procesar();
            ventana->findChild<QPushButton*>("CmdAgregar")->click();
        }
        // Focus ends on the selection grid, so the picture is taken with the chosen services
        // focused instead of the catalogue.
        ventana->findChild<Grilla*>("VfxSel")->setFocus();
        Procesar();
    };
    // A null window skips its whole block, and the remaining captures still run.
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrs")) {
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {1, 3});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs");
        // The same window is captured twice, first while the selection is being edited and then
        // after accepting it, so it stays open between the two.
        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmSelPre-SelPrePrs-aceptada");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrePrp")) {
        // El menú de los programas espera al usuario: se elige el primero.
        ElegirEnMenu(1);
        // The menu choice is already queued at this point. Queued after the click, it would come
        // too late to answer a menu that holds the click until it closes.
        Pulsar(ventana, "CmdNuevo");
        agregar(ventana, {2});
        capturas.Guardar(principal, "FrmSelPre-SelPrePrp");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelPrg")) {
        Pulsar(ventana, "CmdNuevo");
        // Nothing is added in this window, so the focus goes to the catalogue grid and not to the
        // selection.
        ventana->findChild<Grilla*>("VfxPre")->setFocus();
        Procesar();
        capturas.Guardar(principal, "FrmSelPre-SelPrg");
        Cerrar(principal, ventana);
    }
    // La selección modal de cada fuente y el selector de prestaciones del reporte RAA.
    for (int fuente : {1, 2}) {
        QApplication::setActiveWindow(principal);
        // The globals are set before the dialog is constructed, so it can already read them while
        // building itself. Source 1 goes with program 0 and source 2 with 905, the same pairs of
        // FinId and PrgId as in the sample services.
        FuenteSeleccionada = fuente;
        ProgramaSeleccionado = fuente == 2 ? 905 : 0;
        FrmOtrSelPre modal;
        // Shown with show() and not exec(), which would block here until someone closed the
        // dialog. The object is local, so it is destroyed at the end of each pass.
        modal.show();
        Procesar();
        capturas.Guardar(&modal, fuente == 2 ? "FrmOtrSelPre-P" : "FrmOtrSelPre-S");
    }
    {
        VentanaActual = QStringLiteral("QumPunRegRaa");
        // The loop above leaves source 2 and program 905 behind, so both are set back to 1 and 0
        // before this selector is built.
        FuenteSeleccionada = 1;
        ProgramaSeleccionado = 0;
        FrmOtrLisPre selector;
        selector.show();
        Procesar();
        // The first Procesar lets the shown dialog settle before the focus moves; the second
        // handles the focus change before the picture is taken.
        selector.findChild<Grilla*>(QStringLiteral("VfxLis"))->setFocus();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisPre");
    }
}

// Los reportes de la selección y la gráfica de la selección.
void CapturarReportes(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // The last insert copies C01, C03 and L02 from TblPrestaciones, which CapturarPrestaciones
    // fills; if they are absent it adds nothing and raises no error. PreId is 9100 plus the source
    // rowid, so rowid 4 gives 9104 and the copied rows get distinct ids. The relations use the
    // same three codes, linking them to medicines and supplies that are also in TblSeleccion.
    EscribirGuionMuestra(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, "
        "SelCla, SelAct) VALUES "
        "(9001, 1, 'N0101', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', '0.20', 10, 0, 0, 0, 1), "
        "(9002, 1, 'N0201', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.85', 10, 0, 0, 0, 1), "
        "(9003, 4, 'N9001', 'IBUPROFENO', 'SUSPENSIÓN', '100 mg/5 ml', '12.50', 10, 0, 0, 0, 1), "
        "(9004, 2, 'I0101', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.60', 10, 0, 0, 0, 1), "
        "(9005, 5, 'I9001', 'ALGODÓN HIDRÓFILO', 'ROLLO', '500 g', '18.00', 10, 0, 0, 0, 1), "
        "(9006, 3, 'R0101', 'TIRAS REACTIVAS DE GLUCOSA', 'FRASCO', '50 tiras', '95.00', 10, 0, 0, 0, 1);"
        // Los catálogos quizá ya los tengan de otra captura: cada código una vez.
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) SELECT 'N0101', 'PARACETAMOL', 'COMPRIMIDO', "
        "'500 mg' WHERE NOT EXISTS (SELECT 1 FROM TblMedicamentos WHERE MedCod = 'N0101');"
        "INSERT INTO TblMedicamentos (MedCod, MedNom, MedFof, MedCon) SELECT 'N0201', 'AMOXICILINA', 'CÁPSULA', "
        "'500 mg' WHERE NOT EXISTS (SELECT 1 FROM TblMedicamentos WHERE MedCod = 'N0201');"
        "INSERT INTO TblInsumos (InsCod, InsNom, InsFof, InsCon) SELECT 'I0101', 'JERINGA DESCARTABLE', 'UNIDAD', "
        "'5 ml' WHERE NOT EXISTS (SELECT 1 FROM TblInsumos WHERE InsCod = 'I0101');"
        "INSERT INTO TblRelPreMed (PreCod, MedCod, FinId, PrgId) VALUES ('C01', 'N0101', 1, 0), ('C01', 'N0201', 1, "
        "0), "
        "('C03', 'N0101', 1, 0);"
        "INSERT INTO TblRelPreIns (PreCod, InsCod, FinId, PrgId) VALUES ('C01', 'I0101', 1, 0), ('L02', 'I0101', 1, 0);"
        // Las prestaciones de las relaciones, elegidas si otra captura no las eligió antes.
        "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
        "SELECT 9100 + rowid, PreCod, PreNom, 1, 0, 0, 1 FROM TblPrestaciones AS a "
        "WHERE a.PreCod IN ('C01', 'C03', 'L02') AND a.FinId = 1 AND NOT EXISTS "
        "(SELECT 1 FROM TblPrestacion AS b WHERE b.PreCod = a.PreCod AND b.FinId = 1 AND b.PreAct = 1);");
    if (QWidget* ventana = AbrirVentana(principal, "SelRepSum")) {
        ElegirEnMenu(1);
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, "FrmSelRep-SelRepSum");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelRepPrs")) {
        // Takes the second menu entry, where the summary report above takes the first.
        ElegirEnMenu(2);
        Pulsar(ventana, "CmdNuevo");
        // The box is ticked once the report has been generated, and Procesar lets the window react
        // before the capture.
        ventana->findChild<QCheckBox*>("ChkAgr")->setChecked(true);
        Procesar();
        capturas.Guardar(principal, "FrmSelRep-SelRepPrs-relacionadas");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelGra")) {
        // This picture is taken before CmdNuevo is pressed, so it records the window as it opens;
        // the next one records it after the first menu option is chosen.
        capturas.Guardar(principal, "FrmSelGra-inicial");
        ElegirEnMenu(1);
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, "FrmSelGra");
        Cerrar(principal, ventana);
    }
}

// Constructing this namespace-scope object during static initialisation is what registers the
// capture, so no call to it appears here. The lambda captures nothing and takes the main window
// and the capture store from the environment it receives.
const RegistroCaptura capturaPrestaciones(70, "Prestaciones", [](const EntornoCaptura& e) {
    CapturarPrestaciones(e.principal, e.capturas);
});
const RegistroCaptura capturaReportes(71, "ReportesSeleccion",
                                      [](const EntornoCaptura& e) { CapturarReportes(e.principal, e.capturas); });

}  // namespace
