// Capturas de la ventana de ajustes positivos: bloqueada, con un ajuste en preparación (sin
// proveedor, una línea de un suministro sin costo valorado que lo valoriza, en azul) y
// guardada.

#include "Capturas.h"

#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmAlmPos.h"

#include <QComboBox>
#include <QDateTime>

namespace {

// Drives the main window through a positive adjustment and saves it in three states: locked,
// prepared and saved. The year and the clock are fixed first, and a movement type and supply 3 are
// adjusted in the database, before the window opens. Each line of the table is then looked up by
// its supply id, handed to the window, completed through its named boxes and added. The year, the
// clock and the menu are global state, so they are put back at the end.
struct LineaAjuste {
    int suministro;
    const char* lote;
    QDate vencimiento;
    const char* cantidad;
    const char* unitario;
};

void CapturarAjuste(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    // El mismo febrero que la entrada de las capturas, un rato después.
    const int gestion = GestionActual;
    // The previous year was kept just above and is restored at the end, because other captures
    // read the same global.
    GestionActual = 2026;
    FijarAhora(QDateTime(QDate(2026, 2, 10), QTime(11, 40)));
    ConexionActual().EjecutarGuion(
        "INSERT INTO TblMovimientos (MvsId, MvsTip, MvsSgs, ClaNro, MvsCla, NomNro, MvsNom) "
        "SELECT 21, 'Donación', 'DON', 2, 'Ajuste Positivo', 1, 'Entradas' "
        "WHERE NOT EXISTS (SELECT 1 FROM TblMovimientos WHERE ClaNro = 2 AND MvsId > 20);"
        "UPDATE TblSeleccion SET SelNom = 'AMOXICILINA', SelFof = 'SUSPENSION', SelCon = '250 MG/5 ML', "
        "SelCos = '0' WHERE SelId = 3;");
    // Stage and year are set before the menu profile is applied and the window is opened.
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    auto* ventana = qobject_cast<FrmAlmPos*>(AbrirVentana(principal, "AlmPos"));
    // The cast gives null if no window opened or it has another type. The captures are then
    // skipped, but the restoring lines below still run.
    if (ventana) {
        capturas.Guardar(principal, "FrmAlmPos-bloqueada");

        Pulsar(ventana, "CmdNuevo");
        Poner(ventana, "TxtDoc", QStringLiteral("20260210"));
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        if (auto* tipo = ventana->findChild<QComboBox*>(QStringLiteral("CboAju"))) tipo->setCurrentIndex(0);
        ventana->CargarProveedor(0, QStringLiteral("Sin Proveedor"), 1);
        ventana->CargarRepresentante(901, QStringLiteral("CARLOS MENDOZA ARIAS, 4455123 LP"), 1);
        const LineaAjuste lineas[] = {
            {.suministro = 1, .lote = "PT-2291", .vencimiento = {2028, 2, 1}, .cantidad = "120", .unitario = "0.35"},
            {.suministro = 3, .lote = "AMX-77", .vencimiento = {2027, 11, 1}, .cantidad = "60", .unitario = "4.20"},
        };
        for (const LineaAjuste& linea : lineas) {
            // printf gives the cost two decimals. Supply 3, whose cost was set to '0' above,
            // reaches the window as "0.00", and its line then brings 4.20.
            Consulta suministro(ConexionActual(),
                                "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon AS Des, "
                                "printf('%.2f', SelCos) FROM TblSeleccion WHERE SelId = ?",
                                {linea.suministro});
            // A supply that is not in the table loses its line without stopping the capture.
            if (!suministro.Siguiente()) continue;
            ventana->CargarSuministro(linea.suministro, suministro.Texto(0), suministro.Texto(1), suministro.Texto(2));
            Poner(ventana, "TxtLot", QString::fromLatin1(linea.lote));
            Poner(ventana, "CboGen", QStringLiteral("SI"));
            Poner(ventana, "CboNac", QStringLiteral("NO"));
            if (auto* vence = ventana->findChild<SelectorFecha*>(QStringLiteral("DtpVto")))
                vence->FijarFecha(linea.vencimiento);
            Poner(ventana, "TxtCan", QString::fromLatin1(linea.cantidad));
            Poner(ventana, "TxtUni", QString::fromLatin1(linea.unitario));
            // Pressed last, once the supply and the boxes of the line are filled.
            Pulsar(ventana, "CmdAgregar");
        }
        Poner(ventana, "TxtObs", QStringLiteral("DONACION RECIBIDA DEL MUNICIPIO"));
        capturas.Guardar(principal, "FrmAlmPos-preparada");

        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmAlmPos-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    FijarAhora({});
    GestionActual = gestion;
    principal->AplicarPerfilMenu();
}

// Built during static initialization, so the capture registers itself without being called by
// name.
const RegistroCaptura capturaAjuste(86, "FrmAlmPos",
                                    [](const EntornoCaptura& e) { CapturarAjuste(e.principal, e.capturas); });

}  // namespace
