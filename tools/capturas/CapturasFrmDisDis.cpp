// Capturas de la ventana de distribución: bloqueada, con una distribución en preparación
// (filas pintadas por el vencimiento de su lote y un suministro en el renglón) y guardada.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmDisDis.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QKeyEvent>

namespace {

// Drives the main window through a distribution and saves it in three states: locked, prepared and
// saved. A script first inserts four lots and their entry movements, one statement per movement,
// since each takes max(MovId) + 1 as its id and must see the one before. The lines are then
// loaded, completed and added one by one, and a last supply is left in the entry row for the
// second picture. Year, clock and alerts are globals set before the window opens and reset once it
// is done.
struct LineaCaptura {
    int suministro;
    const char* lote;
    const char* cantidad;
};

// Reads the supply and passes it to the window, returning false, with the window untouched, when
// the id does not exist. It serves both the lines and the supply left in the entry row.
bool CargarSuministro(FrmDisDis* ventana, int suministro)
{
    // In SQLite a NULL joined with || makes the whole text NULL, so name, form and concentration
    // must all be filled for the description to appear.
    Consulta fila(ConexionActual(),
                  "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon, printf('%.2f', SelCos) "
                  "FROM TblSeleccion WHERE SelId = ?",
                  {suministro});
    if (!fila.Siguiente()) return false;
    ventana->CargarSuministro(suministro, fila.Texto(0), fila.Texto(1), fila.Texto(2));
    return true;
}

void CapturarDistribucion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // Después de las capturas de entradas y reportes de febrero (enero ya tiene su IMMA).
    const int gestion = GestionActual;
    GestionActual = 2026;
    // The date decides how the lots look: on 12 February 2026 JR-01 expired on 31 January, while
    // JR-07, JR-11 and SRO-099 run until April, July and November.
    FijarAhora(QDateTime(QDate(2026, 2, 12), QTime(11, 40)));
    // Lotes de los cinco colores: entran el 11 de febrero con la entrada 991.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES "
        "(991, 'SRO-099', '2026-11-30', '0.90', 1, 1, 1), (992, 'JR-07', '2026-04-30', '0.75', 1, 1, 0), "
        "(993, 'JR-11', '2026-07-31', '0.80', 1, 1, 0), (994, 'JR-01', '2026-01-31', '0.70', 1, 1, 0);"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (991, 0, 0, '991', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 2, 1, 0, 991, 0, 0, 0, 600, 0, 0, 0, 0, '0.90', '0', 991, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 250, 0, 0, 0, 0, '0.75', '0', 992, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 300, 0, 0, 0, 0, '0.80', '0', 993, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT max(MovId) + 1, 10, 3, 1, 0, 991, 0, 0, 0, 40, 0, 0, 0, 0, '0.70', '0', 994, 0, '2026-02-11', 0 "
        "FROM TblMovimiento;");
    EtapaActual = 11;
    // The four alerts are switched on before the window is opened.
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 1;
    principal->AplicarPerfilMenu();
    auto* ventana = qobject_cast<FrmDisDis*>(AbrirVentana(principal, "DisDis"));
    if (ventana) {
        capturas.Guardar(principal, "FrmDisDis-bloqueada");

        Pulsar(ventana, "CmdNuevo");
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        ventana->CargarPunto(911, QStringLiteral("C.S. VILLA ADELA (20911)"));
        ventana->CargarRepresentante(912, QStringLiteral("JORGE QUISPE , 3344556 LP"), 0);
        // The quantities fit the entries inserted above: 120 of the 600 of SRO-099, 60 of the 300
        // of JR-11 and all 250 of JR-07. Supply 3 appears twice, with a different lot each time.
        const LineaCaptura lineas[] = {
            {.suministro = 1, .lote = "PT-2291", .cantidad = "500"},
            {.suministro = 2, .lote = "SRO-099", .cantidad = "120"},
            {.suministro = 3, .lote = "JR-11", .cantidad = "60"},
            {.suministro = 3, .lote = "JR-07", .cantidad = "250"},
        };
        for (const LineaCaptura& linea : lineas) {
            // The supply goes first, then the lot and the quantity that belong to it. If it is not
            // found, nothing is added for this line.
            if (!CargarSuministro(ventana, linea.suministro)) continue;
            Poner(ventana, "CboLot", QString::fromLatin1(linea.lote));
            Poner(ventana, "TxtCnt", QString::fromLatin1(linea.cantidad));
            Pulsar(ventana, "CmdAgregar");
        }
        Poner(ventana, "TxtObs", QStringLiteral("ENTREGADO AL RESPONSABLE DE FARMACIA"));
        // Un suministro en el renglón, con su lote vencido elegido.
        CargarSuministro(ventana, 3);
        capturas.Guardar(principal, "FrmDisDis-preparada");

        // Escape abandona el renglón antes de guardar.
        if (auto* cantidad = ventana->findChild<QWidget*>(QStringLiteral("TxtCnt"))) {
            // The event can live on the stack because sendEvent delivers it before returning and
            // does not take ownership.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(cantidad, &escape);
        }
        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmDisDis-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    // The alerts are not saved beforehand as the year is; they are simply set to 0. This runs even
    // if the window did not open.
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 0;
    FijarAhora({});
    GestionActual = gestion;
    principal->AplicarPerfilMenu();
}

// The lambda takes from the environment the two members this capture needs.
const RegistroCaptura capturaDistribucion(86, "FrmDisDis", [](const EntornoCaptura& e) {
    CapturarDistribucion(e.principal, e.capturas);
});

}  // namespace
