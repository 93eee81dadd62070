/*
 * Carries out three administrative changes on the current connection: passing a supply's ledger
 * rows and report lines to another supply, passing a health programme's data to another programme,
 * and saving the system options. Each change opens a transaction, tests its refusals before the
 * first write, and returns the refusal text or, once confirmed, an empty string. The two moves
 * also take a modification number and register the change inside the same transaction, so the data
 * and its record are confirmed together.
 */
#include "admin/Herramientas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Modificaciones.h"
#include "shared/Saldos.h"
#include "shared/Selecciones.h"

namespace {

// --- Transferencia de movimientos ---------------------------------------------------

const char* const kSqlHerLineasIMMA = "SELECT 1 FROM TblIMMA WHERE SelId = ? LIMIT 1";
const char* const kSqlHerLineasIMMAP = "SELECT 1 FROM TblIMMAP WHERE SelId = ? LIMIT 1";
const char* const kSqlHerCostoOriginal = "SELECT SelCos FROM TblSeleccion WHERE SelId = ?";
// Las filas y líneas del original pasan enteras al nuevo: saldos, lotes y costos quedan.
const char* const kSqlHerCambiarSuministro[] = {
    "UPDATE TblMovimiento SET SelId = ? WHERE SelId = ?",
    "UPDATE TblIMMA SET SelId = ? WHERE SelId = ?",
    "UPDATE TblIMMAP SET SelId = ? WHERE SelId = ?",
};

// --- Mover un programa --------------------------------------------------------------

const char* const kSqlHerIMMAPPrograma = "SELECT 1 FROM TblIMMAPs WHERE PrgId = ? LIMIT 1";
// Las líneas de cada IMMAP siguen a su encabezado por la clave.
const char* const kSqlHerMoverIMMAP = "UPDATE TblIMMAPs SET PrgId = ? WHERE PrgId = ?";
// Only ledger rows with FinId 2 change programme; the origin's rows from any other source keep
// their PrgId.
const char* const kSqlHerMoverLibro = "UPDATE TblMovimiento SET PrgId = ? WHERE FinId = 2 AND PrgId = ?";

// --- Opciones del sistema -----------------------------------------------------------

const char* const kSqlHerGuardarOpciones =
    "UPDATE TblAdministrativos SET AdmCt1 = ?, AdmCt2 = ?, AdmCt3 = ?, AdmCt4 = 0, AdmCt5 = 0";

// The queries passed here select the constant 1, so a valid value can only mean that a row exists,
// never that a column happened to be null.
bool HayFilaHer(BaseDatos& bd, const char* sql, int clave) { return bd.Valor(sql, {clave}).isValid(); }

// A single IMMAP is enough to count as information, even when the ledger holds no balance for the
// programme.
bool TieneInformacionPrograma(BaseDatos& bd, int prgId)
{
    return TieneSaldoPrograma(bd, prgId) || HayFilaHer(bd, kSqlHerIMMAPPrograma, prgId);
}

}  // namespace

bool TieneMovimientosSuministro(int selId)
{
    BaseDatos& bd = ConexionActual();
    return UltimoSaldoMovimiento(bd, selId) || HayFilaHer(bd, kSqlHerLineasIMMA, selId) ||
           HayFilaHer(bd, kSqlHerLineasIMMAP, selId);
}

QString MensajeSuministroConMovimientos()
{
    return QStringLiteral(
        "Este suministro ya tiene movimientos registrados.\n\nNOTA:\nEl suministros que seleccione como CORRECTO no "
        "debe tener movimienos registrados.");
}

QString TransferirMovimientosSuministro(int origen, int nuevo)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Must come before the writes: with origen and nuevo both 7 and no movements, the next check
    // would pass, the cost would go to 0 and back, and the supply would still end with state 0.
    if (origen == nuevo) return QStringLiteral("Este suministro ya fue seleccionado.");
    if (TieneMovimientosSuministro(nuevo)) return MensajeSuministroConMovimientos();
    // El costo guardado, no el de la lista, que muestra sólo dos decimales.
    const QString costo = bd.Valor(kSqlHerCostoOriginal, {origen}).toString();
    const int modificacion = SiguienteModificacion();
    // All three statements bind the new key first: with origen 12 and nuevo 40, every SelId 12
    // becomes 40.
    for (const char* sql : kSqlHerCambiarSuministro) bd.Ejecutar(sql, {nuevo, origen});
    // The original's cost is overwritten only after it was read above; reading it later would hand
    // "0" to the new supply.
    GuardarCostoSeleccion(bd, origen, QStringLiteral("0"));
    GuardarCostoSeleccion(bd, nuevo, costo);
    GuardarEstadoSeleccion(bd, origen, 0);
    RegistrarModificacion(modificacion, QStringLiteral("Transferir Mov. de Suministros"),
                          QStringLiteral("(%1) a (%2)").arg(origen).arg(nuevo), origen);
    transaccion.Confirmar();
    return QString();
}

QString RechazoProgramaOrigen(int prgId, const QString& sigla)
{
    if (TieneSaldoPrograma(ConexionActual(), prgId)) return QString();
    // The note depends on the key: 101 sends the user to the Selección menu, 100 to
    // Administración.
    const QString nota = prgId > 100 ? QStringLiteral(
                                           "Si  desea quitar este programa de salud debe ir a: Selección > Programas "
                                           "de Salud.")
                                     : QStringLiteral(
                                           "Si  desea inactivar este programa de salud debe ir a: Administración > "
                                           "Modificaciones  > Programas de Salud.");
    return QStringLiteral("El programa de salud (") + sigla +
           QStringLiteral(") no tiene información que pueda ser movida.\n\nNOTA:\n") + nota;
}

QString RechazoProgramaDestino(int prgId, const QString& sigla)
{
    if (!TieneInformacionPrograma(ConexionActual(), prgId)) return QString();
    return QStringLiteral("El programa de salud (") + sigla +
           QStringLiteral(
               ") ya tiene información.\n\nNOTA:\nSi  desea mover información a este programa de salud debe "
               "realizarlo mediante el uso de Ajustes Positivos y Negativos.");
}

QString MoverPrograma(int origen, const QString& siglaOrigen, int destino, const QString& siglaDestino)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    QString rechazo = RechazoProgramaOrigen(origen, siglaOrigen);
    // The first refusal wins. Equal origin and destination need no test of their own: without a
    // balance the origin check refuses, and with one the destination check does.
    if (rechazo.isEmpty()) rechazo = RechazoProgramaDestino(destino, siglaDestino);
    if (!rechazo.isEmpty()) return rechazo;
    const int modificacion = SiguienteModificacion();
    bd.Ejecutar(kSqlHerMoverIMMAP, {destino, origen});
    bd.Ejecutar(kSqlHerMoverLibro, {destino, origen});
    RegistrarModificacion(modificacion, QStringLiteral("Mover Programa de Salud"),
                          '(' + siglaOrigen + QStringLiteral(") a (") + siglaDestino + ')', origen);
    GuardarEstadoPrograma(bd, origen, 0);
    transaccion.Confirmar();
    return QString();
}

QString GuardarOpcionesSistema(const OpcionesSistema& opciones)
{
    BaseDatos& bd = ConexionActual();
    {
        Transaccion transaccion(bd);
        // Zero active programmes are refused just like two or more; with consolidacion 1 the count
        // is not even made.
        if (opciones.consolidacion == 0 && ContarProgramas(QStringLiteral("Tod")) != 1)
            return QStringLiteral(
                "No se puede activar consolidación por Programa de Salud, sin seleccionar el Programa de Salud o tener "
                "más de un programa seleccionado.");
        // The values bind in order to AdmCt1, AdmCt2 and AdmCt3, and the statement has no WHERE,
        // so it writes every row of the table.
        bd.Ejecutar(kSqlHerGuardarOpciones, {opciones.alertas, opciones.ajusteSeleccion, opciones.consolidacion});
        transaccion.Confirmar();
    }
    // Runs once the inner block has closed the confirmed transaction; a refusal returns earlier
    // and leaves the loaded values as they were.
    CargarDatosAdministrativos();
    return QString();
}
