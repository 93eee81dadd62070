// Capturas de la ventana de ajustes negativos: con un ajuste en preparación cuyas líneas
// llevan el color del vencimiento de su lote, y guardado.

#include "Capturas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shell/FrmMdi.h"
#include "warehouse/widgets/FrmAlmNeg.h"

#include <QComboBox>
#include <QDateTime>

namespace {

// Here the quantity is a number, since it is inserted directly into the movement and not typed in
// a field.
struct LoteCaptura {
    int suministro;
    const char* numero;
    const char* costo;
    QDate vencimiento;
    int cantidad;
};

// Lotes propios, uno por franja de vencimiento, que una entrada del 9 de febrero dejó.
void PrepararLotes()
{
    // Counted from the fixed date of 10 February 2026, the first lot expired 10 days earlier and
    // the others expire in 79, 171, 263 and 567 days.
    const LoteCaptura lotes[] = {
        {1, "PT-1988", "0.28", {2026, 1, 31}, 120}, {1, "PT-2107", "0.31", {2026, 4, 30}, 600},
        {1, "PT-2150", "0.33", {2026, 7, 31}, 900}, {2, "SRO-097", "0.85", {2026, 10, 31}, 350},
        {2, "SRO-131", "0.90", {2027, 8, 31}, 500},
    };
    BaseDatos& bd = ConexionActual();
    // The entry, its lots and their movements are confirmed together at the end, so no lot is
    // committed without its movement.
    Transaccion transaccion(bd);
    // Holds the last used id, 0 in an empty table, and is incremented before each insert. The
    // entry id below already includes the + 1 because it is used for a single row.
    int lote = bd.Valor("SELECT ifnull(max(LotId), 0) FROM TblLotes").toInt();
    int movimiento = bd.Valor("SELECT ifnull(max(MovId), 0) FROM TblMovimiento").toInt();
    const int entrada = bd.Valor("SELECT ifnull(max(EntId), 0) + 1 FROM TblEntradas").toInt();
    bd.Ejecutar("INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) VALUES (?, 0, 0, 'C-1', 0)", {entrada});
    for (const LoteCaptura& l : lotes) {
        bd.Ejecutar(
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
            "VALUES (?, ?, ?, ?, 1, 1, 1)",
            {++lote, QString::fromLatin1(l.numero), l.vencimiento, QString::fromLatin1(l.costo)});
        // Each lot gets one movement, with its quantity in MovEnt and the other quantities at 0.
        // It reuses the value of lote that the previous insert incremented, so the order of the
        // two inserts matters.
        bd.Ejecutar(
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
            "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
            "VALUES (?, 10, ?, 1, 0, ?, 0, 0, 0, ?, 0, 0, 0, 0, ?, '0', ?, 0, ?, 0)",
            {++movimiento, l.suministro, entrada, l.cantidad, QString::fromLatin1(l.costo), lote, QDate(2026, 2, 9)});
    }
    transaccion.Confirmar();
}

void CapturarNegativo(FrmMdi* principal, Capturas& capturas)
{
    AbrirBaseDatos();
    const int gestion = GestionActual;
    // Saved because the capture works with its own alert value and has to give this one back at
    // the end.
    const int vencimiento = AlertaVencimiento;
    GestionActual = 2026;
    AlertaVencimiento = 1;
    FijarAhora(QDateTime(QDate(2026, 2, 10), QTime(16, 40)));
    // Needs the open database, and runs before the window opens so that the lots already exist for
    // it.
    PrepararLotes();
    EtapaActual = 11;
    principal->AplicarPerfilMenu();
    auto* ventana = qobject_cast<FrmAlmNeg*>(AbrirVentana(principal, "AlmNeg"));
    if (ventana) {
        Pulsar(ventana, "CmdNuevo");
        if (auto* fuente = ventana->findChild<QComboBox*>(QStringLiteral("CboFin"))) fuente->setCurrentIndex(0);
        if (auto* tipo = ventana->findChild<QComboBox*>(QStringLiteral("CboAju"))) tipo->setCurrentIndex(0);
        ventana->CargarReceptor(0, QStringLiteral("Sin Receptor"), 1);
        ventana->CargarRepresentante(901, QStringLiteral("CARLOS MENDOZA ARIAS, 4455123 LP"), 1);
        // The first and third lines take whole lots, 120 of 120 and 350 of 350; the second and
        // fourth take part, 150 of 600 and 25 of 500.
        const struct {
            int suministro;
            const char* lote;
            const char* cantidad;
        } lineas[] = {{1, "PT-1988", "120"}, {1, "PT-2107", "150"}, {2, "SRO-097", "350"}, {2, "SRO-131", "25"}};
        for (const auto& linea : lineas) {
            Consulta suministro(ConexionActual(),
                                "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon AS Des, SelCos "
                                "FROM TblSeleccion WHERE SelId = ?",
                                {linea.suministro});
            if (!suministro.Siguiente()) continue;
            ventana->CargarSuministro(linea.suministro, suministro.Texto(0), suministro.Texto(1), suministro.Texto(2));
            // The lot is set after its supply is loaded, because it has to be one of that supply's
            // lots, and the quantity comes after the lot.
            Poner(ventana, "CboLot", QString::fromLatin1(linea.lote));
            Poner(ventana, "TxtCnt", QString::fromLatin1(linea.cantidad));
            Pulsar(ventana, "CmdAgregar");
        }
        Poner(ventana, "TxtObs", QStringLiteral("BAJA POR VENCIMIENTO SEGUN ACTA 12"));
        // Una línea más a medio escribir: el editor con su lote coloreado.
        Consulta suministro(ConexionActual(),
                            "SELECT SelCod, SelNom || ', ' || SelFof || ', ' || SelCon AS Des, SelCos "
                            "FROM TblSeleccion WHERE SelId = 1");
        if (suministro.Siguiente())
            ventana->CargarSuministro(1, suministro.Texto(0), suministro.Texto(1), suministro.Texto(2));
        // El primer lote ya se fue entero en la primera línea: se elige otro.
        Poner(ventana, "CboLot", QStringLiteral("PT-2150"));
        // Takes 60 of the 900 units in the lot. The image is saved before CmdAgregar, so this line
        // still appears in the editor.
        Poner(ventana, "TxtCnt", QStringLiteral("60"));
        capturas.Guardar(principal, "FrmAlmNeg-preparada");

        // Adds the half-written line as the fifth one, so the saved adjustment includes it.
        Pulsar(ventana, "CmdAgregar");
        Pulsar(ventana, "CmdAceptar");
        capturas.Guardar(principal, "FrmAlmNeg-guardada");
        Pulsar(ventana, "CmdCancelar");
        Procesar();
    }
    // Runs even if the window did not open. The clock, the year and the alert are restored before
    // the menu profile is applied again.
    FijarAhora({});
    GestionActual = gestion;
    AlertaVencimiento = vencimiento;
    principal->AplicarPerfilMenu();
}

const RegistroCaptura capturaNegativo(87, "FrmAlmNeg",
                                      [](const EntornoCaptura& e) { CapturarNegativo(e.principal, e.capturas); });

}  // namespace
