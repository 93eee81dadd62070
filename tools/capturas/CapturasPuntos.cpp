// Capturas del registro de puntos de información y de su selector.

#include "Capturas.h"

#include "points/widgets/FrmOtrLisPun.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QLineEdit>

namespace {

// El registro de puntos de información (etapa 4) sobre los ejemplos: escribiendo un punto,
// con los puntos parecidos y las sugerencias del código, y guardado.
void CapturarPuntos(FrmMdi* principal, Capturas& capturas)
{
    EtapaActual = 4;
    principal->AplicarPerfilMenu();
    QWidget* puntos = AbrirVentana(principal, "AdmRegPun");
    if (!puntos) return;
    capturas.Guardar(principal, "FrmAdmRegPun-inicial");
    Pulsar(puntos, "CmdNuevo");
    Poner(puntos, "CboCla", QStringLiteral("C.S."));
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtNom")), QStringLiteral("PEDRO"));
    Poner(puntos, "CboTip", QStringLiteral("Establecimiento de Salud"));
    Poner(puntos, "CboNiv", QStringLiteral("Primer Nivel"));
    Poner(puntos, "CboEnv", QStringLiteral("Registro Manual"));
    Teclear(puntos->findChild<QLineEdit*>(QStringLiteral("TxtCod")), QStringLiteral("8001"));
    capturas.Guardar(principal, "FrmAdmRegPun-escribiendo");
    Poner(puntos, "TxtNom", QStringLiteral("PEDRO IGNACIO MUIBA ANEXO"));
    Poner(puntos, "TxtCod", QStringLiteral("800101"));
    Pulsar(puntos, "CmdAceptar");
    capturas.Guardar(principal, "FrmAdmRegPun-guardado");
    Cerrar(principal, puntos);
}

// La lista de puntos de la que una ventana toma un punto: como la ve la distribución
// (sólo activos) y la modificación de puntos (todos, con la columna de activos).
void CapturarListaPuntos(Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(R"(
INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, PunSts, PunAct)
  VALUES (91, 0, '800201', 'SAN JUAN DE DIOS', '4', '2', 'H', 'Segundo Nivel', 'Hospital', 'Registro Manual', 0, 1),
  (92, 0, '800305', 'VILLA VIRGINIA', '3.5', '1.5', 'P.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 0),
  (93, 0, '030101', 'ALALAY', '3', '1', 'C.S.', 'Primer Nivel', 'Establecimiento de Salud',
   'Archivo de Consolidación', 0, 1);
)");
    for (const char* codigo : {"DisDis", "AdmModPun"}) {
        FrmOtrLisPun lista(QString::fromLatin1(codigo));
        lista.show();
        Procesar();
        capturas.Guardar(&lista, QStringLiteral("FrmOtrLisPun-%1").arg(QLatin1String(codigo)));
    }
}

const RegistroCaptura capturaPuntos(20, "Puntos",
                                    [](const EntornoCaptura& e) { CapturarPuntos(e.principal, e.capturas); });
const RegistroCaptura capturaListaPuntos(30, "ListaPuntos",
                                         [](const EntornoCaptura& e) { CapturarListaPuntos(e.capturas); });

}  // namespace
