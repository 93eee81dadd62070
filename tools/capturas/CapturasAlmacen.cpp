// Capturas de los documentos guardados del almacén.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Los documentos guardados del almacén: la lista de reportes de las entradas y una entrada
// elegida en ella, con su cabecera, sus líneas y su total.
void CapturarDocumentosAlmacen(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 1, 'SUS', 'S' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 1);"
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) SELECT 2, 'SUMI', 'P' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblFinanciamiento WHERE FinId = 2);"
        "INSERT INTO TblProveedores (ProId, ProNom, ProSts, ProAct, ProTip) VALUES "
        "(901, 'DROGUERIA INTI S.A.', 1, 1, 1), (902, 'LABORATORIOS BAGO DE BOLIVIA', 1, 1, 1);"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepSts, RepAct) VALUES "
        "(901, 'CARLOS', 'MENDOZA', 'ARIAS', 1, 1), (902, 'ROSA', 'CONDORI', NULL, 1, 1);"
        "INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (901, 'Entrega parcial, el saldo llega en febrero.');"
        "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (1, 901, 901, 'FAC-001245', 901), "
        "(2, 902, 902, 'NR-7781', 0), (3, 901, 902, 'FAC-001311', 0);"
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
        "(1001, 10, 1, 1, 0, 1, 0, 0, 0, 1200, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-05', 0), "
        "(1002, 10, 2, 1, 0, 1, 0, 0, 0, 3000, 0, 0, 0, 0, '0.10', '0', 2, 0, '2026-01-05', 0), "
        "(1003, 10, 3, 1, 0, 1, 0, 0, 0, 500, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-05', 0), "
        "(1004, 10, 1, 2, 1, 2, 0, 0, 0, 600, 0, 0, 0, 0, '0.35', '0', 1, 0, '2026-01-12', 0), "
        "(1005, 10, 3, 1, 0, 3, 0, 0, 0, 250, 0, 0, 0, 0, '0.80', '0', 3, 0, '2026-01-20', 0);");
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    QWidget* vista = AbrirVentana(principal, "AlmRepEnt");
    if (!vista) return;
    capturas.Guardar(principal, "FrmAlmRep-inicial");
    capturas.GuardarDialogo(
        "FrmOtrLisAlm", [&] { Pulsar(vista, "CmdNuevo"); },
        [](QWidget* lista) {
            // La última fila (la entrada 1) elegida en la lista.
            if (auto* grilla = lista->findChild<Grilla*>(QStringLiteral("VfxLis"))) {
                grilla->setFocus();
                Procesar();
                grilla->FijarFila(grilla->Filas() - 1);
            }
            if (auto* aceptar = lista->findChild<QPushButton*>(QStringLiteral("CmdAceptar"))) aceptar->click();
        });
    Procesar();
    for (QWidget* caja : vista->findChildren<QLineEdit*>(QStringLiteral("TxtBu1"))) caja->setFocus();
    capturas.Guardar(principal, "FrmAlmRep-entrada");
    Cerrar(principal, vista);
}

const RegistroCaptura capturaDocumentosAlmacen(80, "DocumentosAlmacen", [](const EntornoCaptura& e) {
    CapturarDocumentosAlmacen(e.principal, e.capturas);
});

}  // namespace
