// Capturas de los contactos: representantes.

#include "Capturas.h"

#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"

#include <QLineEdit>

namespace {

// El selector de representantes con su lista y el registro: nuevo con nombres parecidos
// y modificar.
void CapturarRepresentantes(Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LP');"
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, "
        "CarId, RepSts, RepAct) VALUES (11, 'MARIA ELENA', 'GUTIERREZ', 'FLORES', '4567891', '2', '71234567', "
        "'maria@salud.bo', 1, 1, 1, 1), (12, 'JUAN CARLOS', 'MAMANI', 'QUISPE', '3214569', '7', '76543210', "
        "'juan@salud.bo', 1, 1, 0, 1), (13, 'ROSA', 'VARGAS', 'LIMA', '0', '8', '3456789', 'rosa@salud.bo', 1, 1, "
        "1, 0);");
    VentanaActual = QStringLiteral("AlmEnt");
    {
        FrmOtrLisRep selector;
        selector.show();
        Procesar();
        capturas.Guardar(&selector, "FrmOtrLisRep");
        if (auto* lista = selector.findChild<Grilla*>("VfxLis")) {
            lista->FijarFila(1);
            lista->setFocus();
        }
        capturas.Guardar(&selector, "FrmOtrLisRep-elegido");
    }
    VentanaActual = QStringLiteral("AdmModRep");
    {
        FrmOtrLisRep selector;
        selector.show();
        capturas.Guardar(&selector, "FrmOtrLisRep-AdmModRep");
    }
    {
        FrmOtrRegRep registro(true, 0);
        registro.show();
        Procesar();
        if (auto* nombres = registro.findChild<QLineEdit*>("TxtNom")) {
            nombres->setFocus();
            nombres->setText(QStringLiteral("MA"));
        }
        capturas.Guardar(&registro, "FrmOtrRegRep-nuevo");
    }
    {
        FrmOtrRegRep registro(false, 11);
        registro.show();
        capturas.Guardar(&registro, "FrmOtrRegRep-modificar");
    }
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaRepresentantes(90, "Representantes",
                                            [](const EntornoCaptura& e) { CapturarRepresentantes(e.capturas); });

}  // namespace
