// Capturas del reporte de distribución y de su lista de elección.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Dos distribuciones guardadas: la lista de reportes y la primera elegida en ella, con su
// cabecera, sus líneas y su total.
void CapturarDistribucion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // Financing 1 is inserted only if it is not there yet, while the other rows use fixed ids.
    // Distribution 1 has three lines: 300 x 0.35 = 105, 1000 x 0.10 = 100 and 120 x 0.80 = 96, or
    // 301 in all. Distribution 2 has a single line, 150 x 0.35 = 52.50.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunCla, PunSts, PunAct) VALUES "
        "(911, 1, '20911', 'VILLA ADELA', 'C.S.', 1, 1), (912, 1, '20912', 'SENKATA', 'P.S.', 1, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(911, 'ELENA', 'MAMANI', 'TICONA', 1, 1), (912, 'JORGE', 'QUISPE', NULL, 1, 1);"
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (911, 'Entregado al responsable de farmacia.');"
        "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (1, 911, 911, 911), (2, 912, 912, 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1101, 30, 1, 1, 0, 0, 0, 1, 0, 0, 0, 300, 0, 0, '0.35', '0', 1, 0, '2026-02-03', 0), "
        "(1102, 30, 2, 1, 0, 0, 0, 1, 0, 0, 0, 1000, 0, 0, '0.10', '0', 2, 0, '2026-02-03', 0), "
        "(1103, 30, 3, 1, 0, 0, 0, 1, 0, 0, 0, 120, 0, 0, '0.80', '0', 3, 0, '2026-02-03', 0), "
        "(1104, 30, 1, 1, 0, 0, 0, 2, 0, 0, 0, 150, 0, 0, '0.35', '0', 1, 0, '2026-02-10', 0);");
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    QWidget* vista = AbrirVentana(principal, "DisRepDis");
    // Without a window there is nothing to press, so the capture ends here.
    if (!vista) return;
    // The first function presses the button that brings up the list; the second receives that
    // list, chooses a row and accepts it.
    capturas.GuardarDialogo(
        "FrmOtrLisDis", [&] { Pulsar(vista, "CmdNuevo"); },
        [](QWidget* lista) {
            // La última fila (la distribución 1) elegida en la lista.
            if (auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"))) {
                // Focus and pending events are dealt with before the row is chosen.
                grilla->setFocus();
                Procesar();
                grilla->FijarFila(grilla->Filas() - 1);
            }
            if (auto* aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
        });
    // Lets the report finish its pending events before it is pictured.
    Procesar();
    // If several boxes share this name, each takes the focus in turn and the last one keeps it.
    for (QWidget* caja : vista->findChildren<QLineEdit*>(QStringLiteral("TxtBu1"))) caja->setFocus();
    capturas.Guardar(principal, "FrmDisRep-distribucion");
    Cerrar(principal, vista);
}

// CapturasFrmDisDis.cpp uses the same function and constant names; the unnamed namespaces keep
// them from clashing.
const RegistroCaptura capturaDistribucion(82, "Distribucion", [](const EntornoCaptura& e) {
    CapturarDistribucion(e.principal, e.capturas);
});

}  // namespace
