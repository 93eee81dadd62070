// Capturas del registro de puntos de información y de su selector.

#include "Capturas.h"

#include "platform/widgets/Grilla.h"
#include "points/widgets/FrmOtrLisPun.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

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

// Los reportes de los puntos sobre ejemplos propios: el IMM de un punto, el IMM agrupado
// del mes con la leyenda de colores de su grilla y el RAA de un punto con sus totales.
void CapturarReportesPuntos(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    ConexionActual().EjecutarGuion(R"(
INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, SelDis, SelCla, SelAct)
VALUES (901, 1, 'M0101', 'PARACETAMOL', 'TABLETA', '500 mg', '0.15', 10, 50, 0, 0, 1),
  (902, 1, 'M0210', 'AMOXICILINA', 'CÁPSULA', '500 mg', '0.40', 10, 30, 0, 0, 1),
  (903, 1, 'M0350', 'SALES DE REHIDRATACIÓN ORAL', 'SOBRE', '27.9 g', '1.20', 10, 0, 0, 0, 1),
  (904, 4, 'I0120', 'JERINGA DESCARTABLE', 'UNIDAD', '5 ml', '0.80', 10, 20, 0, 0, 1);
INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId)
VALUES (901, 1, 1, 'enero', 2026, 1, 1, 1, 'Registro Manual', 0),
  (902, 2, 1, 'enero', 2026, 1, 1, 1, 'Archivo de Consolidación', 0);
INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV,
  IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV)
VALUES (901, 901, 120, 20, 0, 200, 0, 0, 180, 10, 0, 0, 0, 0, 0, 0, 0),
  (901, 902, 40, 0, 0, 0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0),
  (901, 903, 10, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0),
  (901, 904, 60, 0, 0, 50, 0, 0, 30, 0, 0, 2, 0, 0, 0, 0, 0),
  (902, 901, 300, 0, 0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0, 0),
  (902, 902, 15, 0, 0, 30, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0),
  (902, 903, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
  (902, 904, 80, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod)
VALUES ('A901', 1, 0, 'CONSULTA EXTERNA DE MEDICINA GENERAL', '15', 1, 1),
  ('A902', 1, 0, 'CURACIÓN DE HERIDAS', '0', 1, 1),
  ('A903', 1, 0, 'ATENCIÓN DE PARTO VAGINAL', '850', 1, 1);
INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct)
VALUES (901, 'A901', 'CONSULTA EXTERNA DE MEDICINA GENERAL', 1, 0, 0, 1),
  (902, 'A902', 'CURACIÓN DE HERIDAS', 1, 0, 0, 1), (903, 'A903', 'ATENCIÓN DE PARTO VAGINAL', 1, 0, 0, 1);
INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAAReg, RAARep, RAACon, RAATip, RepId)
VALUES (901, 1, 1, 0, 1, 'enero', 2026, 1, 1, 1, 'Registro Manual', 0);
INSERT INTO TblRAA (RAAId, PreId, RAANro, RAACos, RAASum)
VALUES (901, 901, 120, '15', '95.50'), (901, 902, 14, '0', '42.80'), (901, 903, 2, '850', '310.00');
)");
    GestionActual = 2026;
    EtapaActual = 9;
    principal->AplicarPerfilMenu();
    if (auto* imm = qobject_cast<FrmQumPunRep*>(AbrirVentana(principal, "QumPunRepImm"))) {
        imm->CargarImmInd(901, QStringLiteral("C.S. PEDRO IGNACIO MUIBA (800102)"), QStringLiteral("enero"),
                          QStringLiteral("Registro Manual"), 1, 1, 1, QStringLiteral("ANA PEREZ ROJAS"));
        Procesar();
        capturas.Guardar(principal, "FrmQumPunRep-imm-individual");
        Pulsar(imm, "CmdCancelar");
        imm->CargarImmAgr(1, QStringLiteral("enero"), 2);
        Pulsar(imm, "ChkOpt");
        Procesar();
        capturas.Guardar(principal, "FrmQumPunRep-imm-agrupado");
        // La leyenda de colores: el menú de la grilla abierto.
        auto* grilla = imm->findChild<Grilla*>(QStringLiteral("VfxRep"));
        QTimer::singleShot(300, [&capturas] {
            if (QWidget* menu = QApplication::activePopupWidget()) {
                capturas.Guardar(menu, "FrmQumPunRep-imm-leyenda");
                capturas.GuardarPantalla("FrmQumPunRep-imm-leyenda-pantalla");
                menu->close();
            }
        });
        emit grilla->customContextMenuRequested(QPoint(40, 40));
        Pulsar(imm, "CmdCancelar");
        Cerrar(principal, imm);
    }
    if (auto* raa = qobject_cast<FrmQumPunRep*>(AbrirVentana(principal, "QumPunRepRaa"))) {
        raa->CargarRaaInd(901, QStringLiteral("C.S. PEDRO IGNACIO MUIBA (800102)"), QStringLiteral("enero"),
                          QStringLiteral("S SUS"), QStringLiteral("Registro Manual"), 1, 1, 1,
                          QStringLiteral("ANA PEREZ ROJAS"), QStringLiteral("Primer Nivel"), 1, 0);
        Pulsar(raa, "ChkOpt");
        Procesar();
        capturas.Guardar(principal, "FrmQumPunRep-raa-totales");
        Pulsar(raa, "CmdCancelar");
        Cerrar(principal, raa);
    }
}

const RegistroCaptura capturaReportesPuntos(90, "ReportesPuntos", [](const EntornoCaptura& e) {
    CapturarReportesPuntos(e.principal, e.capturas);
});

}  // namespace
