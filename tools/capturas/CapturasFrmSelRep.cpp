// Capturas de los reportes de la selección y de la gráfica de la selección.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTimer>

namespace {

// El menú emergente espera al usuario: se elige la opción n (desde 1) con el teclado.
void ElegirEnMenu(int opcion)
{
    // A zero timer fires on the next turn of the event loop, which is the one the menu runs while
    // it waits. This must therefore be called before the button that opens the menu; afterwards it
    // would be too late. The option is captured by value because the function has returned by
    // then.
    QTimer::singleShot(0, [opcion] {
        // With no popup open when the timer fires, no key is sent and the choice is not retried.
        if (QWidget* menu = QApplication::activePopupWidget()) {
            // The first Down highlights the first entry, so the number of presses equals the
            // option: option 2 is two Downs and then Return.
            for (int i = 0; i < opcion; ++i) {
                QKeyEvent abajo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
                QApplication::sendEvent(menu, &abajo);
            }
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        }
    });
}

// The three windows are captured independently over the same rows: if one does not open, its block
// is skipped and the next is still tried.
void CapturarReportes(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // A single script, since later statements lean on earlier codes: N0101, N0201 and I0101 appear
    // in the selection, the catalogues and the relations. The chosen prestaciones take 9100 plus
    // their rowid as id, so rowid 7 becomes 9107, and they come from those already in
    // TblPrestaciones.
    ConexionActual().EjecutarGuion(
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
        // The choice is queued before CmdNuevo is pressed, because that press opens the menu and
        // waits there.
        ElegirEnMenu(1);
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, "FrmSelRep-SelRepSum");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelRepPrs")) {
        ElegirEnMenu(2);
        Pulsar(ventana, "CmdNuevo");
        // The box is ticked once the report of option 2 has been requested, so the image shows the
        // window after that change.
        ventana->findChild<QCheckBox*>("ChkAgr")->setChecked(true);
        Procesar();
        capturas.Guardar(principal, "FrmSelRep-SelRepPrs-relacionadas");
        Cerrar(principal, ventana);
    }
    if (QWidget* ventana = AbrirVentana(principal, "SelGra")) {
        // This image is taken before any choice, to show the chart window as it opens; the next
        // one shows it after option 1.
        capturas.Guardar(principal, "FrmSelGra-inicial");
        ElegirEnMenu(1);
        Pulsar(ventana, "CmdNuevo");
        capturas.Guardar(principal, "FrmSelGra");
        Cerrar(principal, ventana);
    }
}

// The lambda hands over the window and the captures separately, as CapturarReportes expects.
const RegistroCaptura capturaReportes(71, "ReportesSeleccion",
                                      [](const EntornoCaptura& e) { CapturarReportes(e.principal, e.capturas); });

}  // namespace
