// Capturas de la consolidación mensual.

#include "Capturas.h"
#include "lists/widgets/FrmOtrLisRsi.h"
#include "platform/widgets/Grilla.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrPrg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>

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

// La lista de reportes guardados: consolidados, por fuente y agrupados de los puntos, y
// la fila roja de una eliminación bajo su pregunta (que se responde No).
void CapturarListaReportes(const EntornoCaptura& e)
{
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    const int gestion = bd.Valor("SELECT GesId FROM TblGestion WHERE GesNro = ?", {GestionActual}).toInt();
    static const char* const kMesesLista[] = {"enero", "febrero", "marzo"};
    for (int mes = 1; mes <= 3; ++mes) {
        const QString nombre = QString::fromLatin1(kMesesLista[mes - 1]);
        bd.Ejecutar(
            "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, IMMCReg, IMMCRep, IMMCCon, GesId) "
            "VALUES (?, ?, ?, 12, ?, ?, ?)",
            {900 + mes, mes, nombre, 9 + mes % 2, 8 + mes % 2, gestion});
        for (int punto = 1; punto <= 3 + mes; ++punto)
            bd.Ejecutar(
                "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon) "
                "VALUES (?, ?, ?, ?, ?, 1, 1, 1)",
                {900 + mes * 10 + punto, punto, mes, nombre, GestionActual});
    }
    for (int trimestre : {1, 2})
        bd.Ejecutar(
            "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCReg, CPTCRep, CPTCCon, CPTCMax, CPTCMin, GesId) "
            "VALUES (?, ?, ?, 12, 10, 9, '4.5', '1.5', ?)",
            {900 + trimestre, trimestre, trimestre == 1 ? "primer trimestre" : "segundo trimestre", gestion});
    const auto capturar = [&](const char* codigo, const char* nombre) {
        VentanaActual = QString::fromLatin1(codigo);
        FrmOtrLisRsi lista(e.principal, e.principal);
        lista.show();
        Procesar();
        e.capturas.Guardar(&lista, QString::fromLatin1(nombre));
    };
    capturar("QumRepImm", "FrmOtrLisRsi-immc");
    capturar("QumRepCps", "FrmOtrLisRsi-cptc-fuente");
    capturar("QumPunRepImm", "FrmOtrLisRsi-agrupado");

    // Supr sobre el IMMC más nuevo: la primera pregunta, con la fila roja debajo.
    VentanaActual = QStringLiteral("QumRepImm");
    FrmOtrLisRsi lista(e.principal, e.principal);
    lista.show();
    auto* grilla = lista.findChild<Grilla*>(QStringLiteral("VfxLis"));
    grilla->setFocus();
    Procesar();
    MensajesQt cajas;
    Servicios::Instalar(&cajas, &e.progreso, &e.archivos, &e.escritorio);
    e.capturas.GuardarDialogo(
        "FrmOtrLisRsi-eliminar",
        [&] {
            QKeyEvent tecla(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
            QCoreApplication::sendEvent(grilla, &tecla);
        },
        [&](QWidget* dialogo) {
            e.capturas.Guardar(&lista, QStringLiteral("FrmOtrLisRsi-fila-roja"));
            QMetaObject::invokeMethod(dialogo, "reject", Qt::QueuedConnection);
        });
    e.RestablecerServicios();
    VentanaActual = QStringLiteral("Mdi");
}

const RegistroCaptura capturaListaReportes(51, "ListaReportes", CapturarListaReportes);

}  // namespace
