/*
 * Lists and deletes two kinds of records: warehouse documents, newest first, and the consolidation
 * files imported for a point and month. For both, a list function offers the candidates, the
 * refusal functions return a reason as text, and the deleting function repeats those checks inside
 * its transaction before touching anything. An empty text means the deletion is allowed or done;
 * any other text is the reason it was refused. Everything runs on ConexionActual, and the files
 * are also tied to GestionActual, so a change of year changes which ones can be seen and deleted.
 */
#include "admin/Eliminaciones.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Modificaciones.h"
#include "shared/ReportesOrden.h"
#include "shared/Servicios.h"
#include "shared/ValoresIngreso.h"

#include <utility>

namespace {

// --- Documentos del almacén ---------------------------------------------------------

// Las filas del libro que la lista puede mostrar: con su tipo, fuente y programa, sin el
// inventario inicial ni la apertura de gestión. CROSS JOIN deja el libro por fuera y así
// se recorre desde la fila más nueva por su clave, sin ordenar el libro entero.
#define QUMA_FILAS_ELIMINABLES                                                                           \
    "FROM TblMovimiento AS a CROSS JOIN TblMovimientos AS b CROSS JOIN TblFinanciamiento AS c "          \
    "CROSS JOIN TblProgramas AS d "                                                                      \
    "WHERE a.MvsId = b.MvsId AND a.FinId = c.FinId AND a.PrgId = d.PrgId AND a.MvsId <> 20 AND a.MvsId " \
    "<> 33 "

// Un documento por fila con los datos de su fila más nueva (max() toma las demás columnas
// de esa fila); el número del documento por su encabezado, vacío si falta.
const char* const kSqlEliMovLista =
    "SELECT u.EntId AS Ent, u.PosId AS Pos, u.SalId AS Sal, u.NegId AS Neg, u.MovFch AS Fch, b.MvsNom AS Nom, "
    "b.MvsCla AS Cla, b.MvsTip AS Tip, b.MvsSgs AS Sgs, "
    "COALESCE(c.FinNom, '') || ' ' || COALESCE(d.PrgSgs, '') AS Fin, "
    "COALESCE(e.EntDoc, p.PosDoc, s.SalId, n.NegId, '') AS Doc "
    "FROM (SELECT f.EntId, f.PosId, f.SalId, f.NegId, f.MvsId, f.FinId, f.PrgId, f.MovFch, max(f.MovId) AS Ult "
    "FROM (SELECT a.MovId, a.EntId, a.PosId, a.SalId, a.NegId, a.MvsId, a.FinId, a.PrgId, "
    "a.MovFch " QUMA_FILAS_ELIMINABLES
    "ORDER BY a.MovId DESC LIMIT 500) AS f "
    "GROUP BY f.EntId, f.PosId, f.SalId, f.NegId) AS u "
    "JOIN TblMovimientos AS b ON b.MvsId = u.MvsId "
    "JOIN TblFinanciamiento AS c ON c.FinId = u.FinId "
    "JOIN TblProgramas AS d ON d.PrgId = u.PrgId "
    "LEFT JOIN TblEntradas AS e ON u.EntId > 0 AND e.EntId = u.EntId "
    "LEFT JOIN TblPositivos AS p ON u.PosId > 1 AND p.PosId = u.PosId "
    "LEFT JOIN TblSalidas AS s ON u.SalId > 0 AND s.SalId = u.SalId "
    "LEFT JOIN TblNegativos AS n ON u.NegId > 0 AND n.NegId = u.NegId "
    "ORDER BY u.Ult DESC";

// Shares its filter with the list through the macro, so both agree on which ledger rows count. The
// key of this one row decides which document may be deleted.
const char* const kSqlEliMovPrimero =
    "SELECT a.EntId AS Ent, a.PosId AS Pos, a.SalId AS Sal, a.NegId AS Neg, a.MovFch AS Fch " QUMA_FILAS_ELIMINABLES
    "ORDER BY a.MovId DESC LIMIT 1";

#undef QUMA_FILAS_ELIMINABLES

// Cada clase de documento: su clave en el libro, su encabezado y su nombre en el registro.
struct ClaseDocumentoEliminado {
    // A pointer to a member: each class names the field of the key that holds its number, so the
    // same code can serve all four.
    int ClaveDocumentoAlmacen::*clave;
    const char* area;
    // Collects the supplies and lots of the document; it has to run before the statement in filas,
    // which removes the rows it reads.
    const char* lotes;
    const char* filas;
    const char* cabecera;
};
// Every statement takes the document's number as its single parameter. To add a class, its row
// needs the same ledger column in lotes and filas, and its own header table in cabecera.
const ClaseDocumentoEliminado kClasesDocumentoEliminado[] = {
    {&ClaveDocumentoAlmacen::entrada, "Entradas",
     "SELECT DISTINCT a.SelId AS Sel, a.LotId AS Lot FROM TblMovimiento AS a WHERE a.EntId = ?",
     "DELETE FROM TblMovimiento WHERE EntId = ?", "DELETE FROM TblEntradas WHERE EntId = ?"},
    {&ClaveDocumentoAlmacen::positivo, "Ajustes Positivos",
     "SELECT DISTINCT a.SelId AS Sel, a.LotId AS Lot FROM TblMovimiento AS a WHERE a.PosId = ?",
     "DELETE FROM TblMovimiento WHERE PosId = ?", "DELETE FROM TblPositivos WHERE PosId = ?"},
    {&ClaveDocumentoAlmacen::salida, "Distribución",
     "SELECT DISTINCT a.SelId AS Sel, a.LotId AS Lot FROM TblMovimiento AS a WHERE a.SalId = ?",
     "DELETE FROM TblMovimiento WHERE SalId = ?", "DELETE FROM TblSalidas WHERE SalId = ?"},
    {&ClaveDocumentoAlmacen::negativo, "Ajustes Negativos",
     "SELECT DISTINCT a.SelId AS Sel, a.LotId AS Lot FROM TblMovimiento AS a WHERE a.NegId = ?",
     "DELETE FROM TblMovimiento WHERE NegId = ?", "DELETE FROM TblNegativos WHERE NegId = ?"},
};

// La clase del documento: la única clave mayor que 0, con las otras tres en 0.
const ClaseDocumentoEliminado* ClaseDocumentoEli(const ClaveDocumentoAlmacen& clave)
{
    // Walks the four classes and accepts exactly one positive number. A key with only salida at 37
    // gives "Distribución"; a key with entrada 5 and salida 2, one with a negative number, and one
    // with four zeros all give nullptr.
    const ClaseDocumentoEliminado* encontrada = nullptr;
    for (const ClaseDocumentoEliminado& clase : kClasesDocumentoEliminado) {
        const int valor = clave.*clase.clave;
        if (valor < 0 || (valor > 0 && encontrada)) return nullptr;
        if (valor > 0) encontrada = &clase;
    }
    return encontrada;
}

// The values are placed by position, so the order entry, positive, exit, negative must match the
// order of the fields in ClaveDocumentoAlmacen. Both the list and the newest-row query use these
// four column names.
ClaveDocumentoAlmacen LeerClaveDocumentoEli(const Consulta& consulta)
{
    return {consulta.Entero("Ent"), consulta.Entero("Pos"), consulta.Entero("Sal"), consulta.Entero("Neg")};
}

// Also the answer for an empty ledger and for a key that belongs to no class, not just for a
// document that has newer ones after it.
const QString kEliMovimientosIntermedios = QStringLiteral("No se puede eliminar movimientos intermendios.");

// One step for each advance in EliminarMovimiento: check, ledger rows, header, lots and commit.
// Adding a step there means raising this number.
constexpr int kPasosEliminarMovimiento = 5;

// --- Meses importados ---------------------------------------------------------------

const char* const kSqlEliArcLista =
    "SELECT a.IMMId AS Imm, a.IMMMes AS Mes, a.IMMGes AS Ges, b.PunCod AS Cod, "
    "COALESCE(b.PunCla, '') || ' ' || COALESCE(b.PunNom, '') AS Pun, a.IMMReg AS Reg, a.IMMRep AS Rep, "
    "a.IMMCon AS Con, a.IMMNro AS Nro, b.PunId AS PunId "
    "FROM TblIMMs AS a, TblPuntos AS b "
    "WHERE a.PunId = b.PunId AND a.IMMGes = ? AND a.IMMTip LIKE 'Archivo%' "
    "ORDER BY a.IMMNro DESC, b.PunNom ASC";

// El encabezado sigue siendo el importado de ese punto, mes y gestión.
const char* const kSqlEliArcExiste =
    "SELECT 1 FROM TblIMMs AS a WHERE a.IMMId = ? AND a.PunId = ? AND a.IMMNro = ? AND a.IMMGes = ? "
    "AND a.IMMTip LIKE 'Archivo%' LIMIT 1";

// Las líneas antes que sus encabezados; todas del punto, el mes (o trimestre) y la gestión.
const char* const kSqlEliArcImm[] = {
    "DELETE FROM TblIMM WHERE IMMId = ?",
    "DELETE FROM TblIMMs WHERE IMMId = ?",
};
// All seven take month, point and year in that order, so a single loop can run them. The detail
// deletes find their rows through the header table, so swapping a pair would leave the details
// behind with no header to find them by.
const char* const kSqlEliArcMes[] = {
    "DELETE FROM TblIMMP WHERE IMMPId IN (SELECT b.IMMPId FROM TblIMMPs AS b "
    "WHERE b.IMMPNro = ? AND b.PunId = ? AND b.IMMPGes = ?)",
    "DELETE FROM TblIMMPs WHERE IMMPNro = ? AND PunId = ? AND IMMPGes = ?",
    "DELETE FROM TblRAA WHERE RAAId IN (SELECT b.RAAId FROM TblRAAs AS b "
    "WHERE b.RAANro = ? AND b.PunId = ? AND b.RAAGes = ?)",
    "DELETE FROM TblRAAs WHERE RAANro = ? AND PunId = ? AND RAAGes = ?",
    "DELETE FROM TblIFV WHERE IfvId IN (SELECT b.IfvId FROM TblIFVs AS b "
    "WHERE b.IfvNro = ? AND b.PunId = ? AND b.IfvGes = ?)",
    "DELETE FROM TblIFVs WHERE IfvNro = ? AND PunId = ? AND IfvGes = ?",
    "DELETE FROM TblReportados WHERE RdoNro = ? AND PunId = ? AND RdoGes = ?",
};
// Same parameter order as the monthly group, but the first value is the quarter. TblSupervisiones
// goes last because the two deletes before it look up their SupId there.
const char* const kSqlEliArcTrimestre[] = {
    "DELETE FROM TblMonitorear WHERE SupId IN (SELECT b.SupId FROM TblSupervisiones AS b "
    "WHERE b.SupNro = ? AND b.PunId = ? AND b.SupGes = ?)",
    "DELETE FROM TblSupervision WHERE SupId IN (SELECT b.SupId FROM TblSupervisiones AS b "
    "WHERE b.SupNro = ? AND b.PunId = ? AND b.SupGes = ?)",
    "DELETE FROM TblSupervisiones WHERE SupNro = ? AND PunId = ? AND SupGes = ?",
};

// Indexed by quarter minus 1, so the order of the texts matters.
const char* const kTextosTrimestreEliArc[] = {
    " debe eliminar el (CPT) del primer trimestre del ",
    " debe eliminar el (CPT) del segundo trimestre del ",
    " debe eliminar el (CPT) del tercer trimestre del ",
    " debe eliminar el (CPT) del cuarto trimestre del ",
};

// True for 3, 6, 9 and 12. The upper and lower bounds also keep mes / 3 between 1 and 4, which the
// table of quarter texts relies on.
bool EsMesCierreTrimestreEli(int mes) { return mes >= 3 && mes <= 12 && mes % 3 == 0; }

// Builds the refusal shared by the monthly reports; the caller supplies the short name that goes
// in parentheses.
QString AntesDeEliminarArchivo(const ClaveArchivoImportado& clave, const char* reporte)
{
    return QStringLiteral("Antes de eliminar el archivo de consolidación (AC) del ") + clave.punto +
           QStringLiteral(" debe eliminar el (") + QLatin1String(reporte) + QStringLiteral(") de ") + clave.mesTexto +
           '.';
}

// The table sizes plus one step for the check and one for the commit: 2 + 7 + 3 + 2 = 14. It
// follows the tables by itself when a statement is added.
constexpr int kPasosEliminarArchivo =
    int(std::size(kSqlEliArcImm) + std::size(kSqlEliArcMes) + std::size(kSqlEliArcTrimestre)) + 2;

}  // namespace

// The query reads the 500 newest eligible ledger rows and groups them, so a document with many
// lines uses up many of them and the list can be much shorter than 500. Being listed does not make
// a document deletable: RechazoMovimiento accepts the newest one alone.
std::vector<DocumentoEliminable> ListarMovimientos()
{
    std::vector<DocumentoEliminable> documentos;
    Consulta consulta(ConexionActual(), kSqlEliMovLista);
    while (consulta.Siguiente())
        documentos.push_back({LeerClaveDocumentoEli(consulta), consulta.Fecha("Fch"), consulta.Texto("Nom"),
                              consulta.Texto("Cla"), consulta.Texto("Tip"), consulta.Texto("Sgs"),
                              consulta.Texto("Fin"), consulta.Texto("Doc")});
    return documentos;
}

QString RechazoMovimiento(const ClaveDocumentoAlmacen& clave)
{
    // The order of the tests matters: the query must have moved to a row before its key can be
    // read, and the short circuit ensures that.
    Consulta primero(ConexionActual(), kSqlEliMovPrimero);
    if (!primero.Siguiente() || !ClaseDocumentoEli(clave) || !(LeerClaveDocumentoEli(primero) == clave))
        return kEliMovimientosIntermedios;
    // By now the newest row is known to belong to this document, so its date gives the document's
    // month.
    const int mes = primero.Fecha("Fch").month();
    if (ExisteIMMA(mes))
        return QStringLiteral("Antes de eliminar el movimiento debe eliminar el (IMMA) de ") + NombreMes(mes) + '.';
    return QString();
}

QString EliminarMovimiento(const ClaveDocumentoAlmacen& clave)
{
    ProgresoEnCurso progreso(QStringLiteral("Eliminando..."), kPasosEliminarMovimiento);
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Checked again here because the ledger may have changed since the user saw the list. A
    // refusal leaves before any write.
    const QString rechazo = RechazoMovimiento(clave);
    if (!rechazo.isEmpty()) return rechazo;
    progreso.Avanzar();

    // The pointer can be used directly because the check above already refused keys without a
    // class.
    const ClaseDocumentoEliminado& clase = *ClaseDocumentoEli(clave);
    const int id = clave.*clase.clave;
    // Sólo cambia el saldo de los lotes que nombran las filas del documento.
    std::vector<std::pair<int, int>> lotes;
    // Read before the deletes, while the rows still name their lots. DISTINCT gives one entry per
    // supply and lot, so each pair is updated once.
    for (Consulta consulta(bd, clase.lotes, {id}); consulta.Siguiente();)
        lotes.emplace_back(consulta.Entero("Sel"), consulta.Entero("Lot"));
    const int modificacion = SiguienteModificacion();
    bd.Ejecutar(clase.filas, {id});
    progreso.Avanzar();
    bd.Ejecutar(clase.cabecera, {id});
    progreso.Avanzar();
    // Runs after the ledger rows are gone, so the lots are updated against a ledger without this
    // document, and within the same transaction.
    for (const auto& [suministro, lote] : lotes) ActualizarEstadoLotesSuministro(bd, suministro, lote);
    progreso.Avanzar();
    // The area is read as UTF-8 because "Distribución" has an accent.
    RegistrarModificacion(modificacion, QString::fromUtf8(clase.area), QStringLiteral("Eliminación"), id);
    GuardarUltimoIngreso();
    // Deletes, lot states and the log entry become permanent together here.
    transaccion.Confirmar();
    progreso.Avanzar();
    return QString();
}

// Shows the current year's headers whose type begins with "Archivo", latest month first and then
// by point name. A header whose point no longer exists does not appear, because of the inner join.
std::vector<ArchivoEliminable> ListarArchivos()
{
    std::vector<ArchivoEliminable> archivos;
    Consulta consulta(ConexionActual(), kSqlEliArcLista, {GestionActual});
    while (consulta.Siguiente())
        archivos.push_back({consulta.Entero("Imm"), consulta.Texto("Mes"), consulta.Entero("Ges"),
                            consulta.Texto("Cod"), consulta.Texto("Pun"), consulta.Texto("Reg"), consulta.Texto("Rep"),
                            consulta.Texto("Con"), consulta.Entero("Nro"), consulta.Entero("PunId")});
    return archivos;
}

QString RechazoArchivoUltimo(const ClaveArchivoImportado& clave)
{
    // Header, point, month and year must all match, so a key from an outdated list is refused even
    // if its number now belongs to something else.
    const bool importado =
        ConexionActual().Valor(kSqlEliArcExiste, {clave.imm, clave.puntoId, clave.mes, GestionActual}).isValid();
    // Months of a point are removed from the latest backwards; anything before the last one is
    // refused with the same text as a file that is gone.
    if (!importado || !EsUltimoIMMPunto(clave.puntoId, clave.mes))
        return QStringLiteral("No se puede eliminar archivos de consolidación (AC) intermendios.");
    return QString();
}

QString RechazoArchivoConsolidado(const ClaveArchivoImportado& clave)
{
    // The checks stop at the first obstacle, so after clearing one the user may meet the next.
    // IMMC and RAAC are looked up by month alone, CPT by point and quarter.
    if (ExisteIMMC(clave.mes)) return AntesDeEliminarArchivo(clave, "IMMC");
    if (ExisteRAAC(clave.mes)) return AntesDeEliminarArchivo(clave, "RAAC");
    // Month 9 asks for quarter 3 and takes the text at index 2, "tercer trimestre". Months that do
    // not close a quarter skip this check.
    if (EsMesCierreTrimestreEli(clave.mes) && ExisteCPT(clave.puntoId, clave.mes / 3))
        return QStringLiteral("Antes de eliminar el archivo de consolidación (AC) de ") + clave.mesTexto +
               QLatin1String(kTextosTrimestreEliArc[clave.mes / 3 - 1]) + clave.punto + '.';
    return QString();
}

QString EliminarArchivo(const ClaveArchivoImportado& clave)
{
    ProgresoEnCurso progreso(QStringLiteral("Eliminando..."), kPasosEliminarArchivo);
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    QString rechazo = RechazoArchivoUltimo(clave);
    // The second check runs only if the first found nothing, so a file that is not the last gets
    // that reason rather than one about reports.
    if (rechazo.isEmpty()) rechazo = RechazoArchivoConsolidado(clave);
    if (!rechazo.isEmpty()) return rechazo;
    progreso.Avanzar();

    for (const char* sql : kSqlEliArcImm) {
        bd.Ejecutar(sql, {clave.imm});
        progreso.Avanzar();
    }
    // These rows are found by month, point and year, not by the header's number as in the loop
    // above.
    for (const char* sql : kSqlEliArcMes) {
        bd.Ejecutar(sql, {clave.mes, clave.puntoId, GestionActual});
        progreso.Avanzar();
    }
    // Supervision data belongs to a whole quarter, so it goes with the closing month: deleting
    // month 6 removes quarter 2, deleting month 5 leaves it in place.
    if (EsMesCierreTrimestreEli(clave.mes))
        for (const char* sql : kSqlEliArcTrimestre) {
            bd.Ejecutar(sql, {clave.mes / 3, clave.puntoId, GestionActual});
            progreso.Avanzar();
        }
    // The number recorded is the month, whereas EliminarMovimiento records the document's own
    // number.
    RegistrarModificacion(SiguienteModificacion(), QStringLiteral("Archivos de Consolidación"),
                          QStringLiteral("Eliminación"), clave.mes);
    transaccion.Confirmar();
    progreso.Avanzar();
    return QString();
}
