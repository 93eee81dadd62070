// Capturas de la consolidación mensual.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

// El IMMC en una instalación sólo de consolidación: abierta, la elección de puntos,
// generado y guardado.
void CapturarConsolidacion(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    bd.EjecutarGuion(
        "DELETE FROM TblMovimiento; UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1;"
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
        "(901, 1, 'M0112', 'AMOXICILINA', 'CAPSULA', '500 mg', 1), "
        "(902, 1, 'M0345', 'PARACETAMOL', 'COMPRIMIDO', '500 mg', 1), "
        "(903, 2, 'I0021', 'GASA ESTERIL', 'PAQUETE', '10 x 10 cm', 1);");
    for (int punto : {1, 2}) {
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
            "VALUES (?, ?, 1, 'enero', ?, 1, 1, 1)",
            {punto, punto, GestionActual});
        for (int sel : {901, 902, 903})
            bd.Ejecutar(
                "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, "
                "IMMCMP, IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                "VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)",
                {punto, sel, 120 * punto + sel % 7, 30, 200, 85 + sel % 5, 10});
    }
    QWidget* ventana = AbrirVentana(principal, "QumImm");
    if (!ventana) return;
    capturas.Guardar(principal, "FrmQumImm");
    Pulsar(ventana, "CmdNuevo");
    if (auto* meses = ventana->findChild<QComboBox*>("CboMes")) {
        meses->setCurrentIndex(0);
        emit meses->activated(0);
    }
    Procesar();
    capturas.Guardar(principal, "FrmQumImm-nuevo");
    capturas.GuardarDialogo(
        "FrmOtrSelPun", [&] { Pulsar(ventana, "CmdGenerar"); },
        [](QWidget* dialogo) {
            QMetaObject::invokeMethod(
                dialogo,
                [dialogo] {
                    for (const char* boton : {"CmdTodos", "CmdAceptar"})
                        if (auto* b = dialogo->findChild<QAbstractButton*>(QLatin1String(boton))) b->click();
                },
                Qt::QueuedConnection);
        });
    Procesar();
    capturas.Guardar(principal, "FrmQumImm-generado");
    Pulsar(ventana, "CmdAceptar");
    capturas.Guardar(principal, "FrmQumImm-guardado");
    Cerrar(principal, ventana);
}

const RegistroCaptura capturaConsolidacion(50, "Consolidacion", [](const EntornoCaptura& e) {
    CapturarConsolidacion(e.principal, e.capturas);
});

}  // namespace
