// Capturas de los contactos: proveedores.

#include "Capturas.h"

#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"

#include <QLineEdit>

namespace {

// El selector de proveedores (los de la referencia primero) y el registro: nuevo con
// nombres parecidos y modificar.
void CapturarProveedores(Capturas& capturas)
{
    AbrirBaseDatos();
    // The rows differ on purpose in their flags: supplier 2 has ProSts 0, supplier 3 has ProAct 0,
    // and 101 and 102 have ProTip 2 while the rest have 1.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip) VALUES "
        "(101, 'CEASS CENTRAL DE ABASTECIMIENTO', 'AV. MONTES 770', '2112233', '2112234', 'ceass@salud.bo', 1, 1, 2), "
        "(102, 'LABORATORIOS INTI S.A.', 'CALLE CHUQUISACA 2', '2223344', '2223345', 'ventas@inti.bo', 1, 1, 2), "
        "(1, 'FARMACIA SAN LUIS', 'AV. 6 DE AGOSTO 2170', '2445566', '2445567', 'sanluis@farma.bo', 1, 1, 1), "
        "(2, 'DISTRIBUIDORA MEDICA DEL SUR', 'CALLE 21 DE CALACOTO', '2778899', '2778890', 'dms@sur.bo', 0, 1, 1), "
        "(3, 'IMPORTADORA ANDINA', 'AV. BUSCH 1500', '2334455', '2334456', 'andina@imp.bo', 1, 0, 1);");
    // Set before the selector is built, because the same dialog is pictured under two values of
    // this global. Each block destroys its dialog before the next one starts.
    VentanaActual = QStringLiteral("AlmPos");
    {
        FrmOtrLisPro selector;
        selector.show();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisPro");
        if (auto* lista = selector.findChild<Grilla*>("VfxLis")) {
            // The row is chosen after the first picture, so the two show the list before and after
            // the choice.
            lista->FijarFila(3);
            lista->setFocus();
        }
        capturas.Guardar(&selector, "FrmOtrLisPro-elegido");
    }
    VentanaActual = QStringLiteral("AdmModPro");
    {
        FrmOtrLisPro selector;
        selector.show();
        capturas.Guardar(&selector, "FrmOtrLisPro-AdmModPro");
    }
    {
        FrmOtrRegPro registro(true, 0);
        registro.show();
        Procesar();
        if (auto* nombre = registro.findChild<QLineEdit*>("TxtNom")) {
            nombre->setFocus();
            // The letter typed begins one of the names inserted above, DISTRIBUIDORA MEDICA DEL
            // SUR.
            nombre->setText(QStringLiteral("D"));
        }
        capturas.Guardar(&registro, "FrmOtrRegPro-nuevo");
    }
    {
        // The 2 is the id of a supplier inserted above, so the form has a record to modify.
        FrmOtrRegPro registro(false, 2);
        registro.show();
        capturas.Guardar(&registro, "FrmOtrRegPro-modificar");
    }
    // The global goes back to a fixed value, not to one saved at the start.
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaProveedores(91, "Proveedores",
                                         [](const EntornoCaptura& e) { CapturarProveedores(e.capturas); });

}  // namespace
