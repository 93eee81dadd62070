// Capturas de la ventana de entradas del almacén: bloqueada, con una entrada en preparación
// (una línea que valoriza su costo, en azul) y guardada.

#include "Capturas.h"

#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmAlmEnt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

namespace {

// Elige la opción del menú emergente que se abra enseguida.
void ElegirEnMenu(const QString& opcion)
{
    // The zero timer fires only when an event loop runs, so this must be called before the click
    // that opens the menu. The option is captured by value because the function has returned by
    // then.
    QTimer::singleShot(0, [opcion] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // With no popup open, or one that is not a QMenu, nothing is chosen.
        if (!menu) return;
        for (QAction* accion : menu->actions())
            if (accion->text() == opcion) accion->trigger();
        // Closes the menu even when no text matched, so that a popup waiting for a choice cannot
        // hold up the capture.
        menu->close();
    });
}

// Quantity and unit price are text because they are typed into the fields as a user would; the
// expiry is a QDate because it goes straight to the date selector.
struct LineaCaptura {
    int suministro;
    const char* lote;
    const char* generico;
    QDate vencimiento;
    const char* cantidad;
    const char* unitario;
};

void CapturarEntrada(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // En febrero de la gestión de los documentos de las capturas anteriores (enero ya tiene su IMMA).
    const int gestion = GestionActual;
    GestionActual = 2026;
    // A fixed clock, in the same year as GestionActual, keeps dates taken from it equal from one
    // run to the next.
    FijarAhora(QDateTime(QDate(2026, 2, 10), QTime(10, 15)));
    // These costs are the reference for the lines below. Supply 1 costs 0.35 and is entered at
    // 0.35 and 0.30; supply 2 costs 0.80 and is entered at 0.95, the only price above its cost.
    ConexionActual().EjecutarGuion(
        "UPDATE TblSeleccion SET SelNom = 'PARACETAMOL', SelFof = 'TABLETA', SelCon = '500 MG', SelCos = '0.35' "
        "WHERE SelId = 1;"
        "UPDATE TblSeleccion SET SelNom = 'SALES DE REHIDRATACION ORAL', SelFof = 'POLVO', SelCon = '27.9 G', "
        "SelCos = '0.80' WHERE SelId = 2;");
    EtapaActual = 11;
    // Applied after the year and the stage are set and before the window is opened.
    principal->AplicarPerfilMenu();
    auto* ventana = qobject_cast<FrmAlmEnt*>(AbrirVentana(principal, "AlmEnt"));
    // The cast gives null if the window did not open or is of another class; the captures are then
    // skipped, but the shared values are still restored below.
    if (ventana) {
        capturas.Guardar(principal, "FrmAlmEnt-bloqueada");

        // Scheduled before pressing CmdNuevo, whose menu it has to answer.
        ElegirEnMenu(QStringLiteral("Registro Manual"));
        Pulsar(ventana, "CmdNuevo");
        Poner(ventana, "TxtDoc", QStringLiteral("1455"));
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        ventana->CargarProveedor(901, QStringLiteral("DROGUERIA INTI S.A."), 1);
        ventana->CargarRepresentante(901, QStringLiteral("CARLOS MENDOZA ARIAS, 4455123 LP"), 1);
        const LineaCaptura lineas[] = {
            {.suministro = 1,
             .lote = "PT-2291",
             .generico = "SI",
             .vencimiento = {2028, 2, 1},
             .cantidad = "1500",
             .unitario = "0.35"},
            {.suministro = 2,
             .lote = "SRO-118",
             .generico = "NO",
             .vencimiento = {2027, 9, 1},
             .cantidad = "400",
             .unitario = "0.95"},
            {.suministro = 1,
             .lote = "PT-2304",
             .generico = "SI",
             .vencimiento = {2028, 6, 1},
             .cantidad = "800",
             .unitario = "0.30"},
        };
        for (const LineaCaptura& linea : lineas) {
            // Code, description and cost are read from the table, so they match the update above;
            // supply 1 becomes "PARACETAMOL, TABLETA, 500 MG".
            Consulta suministro(ConexionActual(),
                                "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon AS Des, SelCos "
                                "FROM TblSeleccion WHERE SelId = ?",
                                {linea.suministro});
            // A supply that is not in the table is left out, and the remaining lines go on.
            if (!suministro.Siguiente()) continue;
            ventana->CargarSuministro(linea.suministro, suministro.Texto(0), suministro.Texto(1), suministro.Texto(2));
            Poner(ventana, "TxtLot", QString::fromLatin1(linea.lote));
            Poner(ventana, "CboGen", QString::fromLatin1(linea.generico));
            Poner(ventana, "CboNac", QStringLiteral("SI"));
            if (auto* vence = ventana->findChild<SelectorFecha*>(QStringLiteral("DtpVto")))
                vence->FijarFecha(linea.vencimiento);
            Poner(ventana, "TxtCan", QString::fromLatin1(linea.cantidad));
            Poner(ventana, "TxtUni", QString::fromLatin1(linea.unitario));
            // Pressed last, once the supply and all the fields of the line are in place.
            Pulsar(ventana, "CmdAgregar");
        }
        Poner(ventana, "TxtObs", QStringLiteral("ENTREGA COMPLETA SEGUN FACTURA 1455"));
        capturas.Guardar(principal, "FrmAlmEnt-preparada");

        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmAlmEnt-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    // Undoes the shared state on both paths, and the menu profile is applied again only after the
    // year is back.
    FijarAhora({});
    GestionActual = gestion;
    principal->AplicarPerfilMenu();
}

// The lambda adapts the environment to the two arguments that CapturarEntrada takes.
const RegistroCaptura capturaEntrada(85, "FrmAlmEnt",
                                     [](const EntornoCaptura& e) { CapturarEntrada(e.principal, e.capturas); });

}  // namespace
