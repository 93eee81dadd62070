// Capturas de los contactos: receptores.

#include "Capturas.h"

#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrRegRec.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"

#include <QLineEdit>

namespace {

// El selector de receptores ("Sin Receptor" entre los activos) y el registro: nuevo con
// nombres parecidos y modificar.
void CapturarReceptores(Capturas& capturas)
{
    AbrirBaseDatos();
    // The flags vary between rows: receptor 2 has RecSts 0 and receptor 4 has RecAct 0, while 1
    // and 3 have both at 1.
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) VALUES "
        "(1, 'HOSPITAL DE CLINICAS', 'AV. SAAVEDRA 2245', '2229988', '2229989', 'clinicas@salud.bo', 1, 1), "
        "(2, 'CENTRO DE SALUD VILLA FATIMA', 'CALLE TUMUSLA 455', '2213344', '2213345', 'vfatima@salud.bo', 0, 1), "
        "(3, 'HOSPITAL DEL NORTE', 'AV. JUAN PABLO II', '2861122', '2861123', 'norte@salud.bo', 1, 1), "
        "(4, 'PUESTO DE SALUD ACHOCALLA', 'PLAZA PRINCIPAL', '2890011', '2890012', 'achocalla@salud.bo', 1, 0);");
    // Given its value before the selector exists; further down the same dialog is built again
    // under "AdmModRec".
    VentanaActual = QStringLiteral("AlmNeg");
    {
        FrmOtrLisRec selector;
        selector.show();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisRec");
        if (auto* lista = selector.findChild<Grilla*>("VfxLis")) {
            // Chosen only after the first picture, which shows the list as it opens.
            lista->FijarFila(2);
            lista->setFocus();
        }
        capturas.Guardar(&selector, "FrmOtrLisRec-elegido");
    }
    VentanaActual = QStringLiteral("AdmModRec");
    {
        FrmOtrLisRec selector;
        selector.show();
        capturas.Guardar(&selector, "FrmOtrLisRec-AdmModRec");
    }
    {
        FrmOtrRegRec registro(true, 0);
        registro.show();
        Procesar();
        if (auto* nombre = registro.findChild<QLineEdit*>("TxtNom")) {
            nombre->setFocus();
            // Two of the names inserted above begin with this word, HOSPITAL DE CLINICAS and
            // HOSPITAL DEL NORTE, so there are similar names to show.
            nombre->setText(QStringLiteral("HOSPITAL"));
        }
        capturas.Guardar(&registro, "FrmOtrRegRec-nuevo");
    }
    {
        // Opens receptor 2, one of the rows inserted above; the form for a new one was given id 0.
        FrmOtrRegRec registro(false, 2);
        registro.show();
        capturas.Guardar(&registro, "FrmOtrRegRec-modificar");
    }
    // Leaves the global at the main window's name once the last dialog is destroyed.
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaReceptores(92, "Receptores",
                                        [](const EntornoCaptura& e) { CapturarReceptores(e.capturas); });

}  // namespace
