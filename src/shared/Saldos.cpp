#include "shared/Saldos.h"

#include "shared/Fechas.h"
#include "shared/MarcaDatos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresSaldo.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kSaldoSuministro =
    std::string("SELECT ") + kSumaSaldo + " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ?";
const std::string kSaldoLote = kSaldoSuministro + " AND a.LotId = ?";
// Las fechas se guardan ISO: "hasta el día d inclusive" es "antes del día siguiente",
// que sirve con o sin hora guardada.
const std::string kSaldoSuministroHasta = kSaldoSuministro + " AND a.MovFch < ?";
const std::string kSaldoLoteHasta = kSaldoLote + " AND a.MovFch < ?";

// Los saldos recordados por la conexión (SaldosRecordados), el estado del archivo del que
// son (la versión de los datos y la del esquema) y hasta qué fila del libro cuentan (Hasta,
// un rowid). Una fila nueva toma un rowid mayor que todos: lo agregado desde Hasta se suma
// al construirse el siguiente, sin disparador en cada INSERT (un disparador que escribe hace
// que cada INSERT del libro abra su propio diario de sentencia, y eso costaba tanto como el
// INSERT). Lo que se quita o cambia hasta Hasta lo corrigen los disparadores; un borrado
// baja Hasta a la última fila que queda, así una fila nueva nunca vuelve a tomar un rowid
// ya contado.
const char* const kQuitarSaldosRecordados =
    "DROP TRIGGER IF EXISTS temp.qRecordadoBaja; DROP TRIGGER IF EXISTS temp.qRecordadoCambio; "
    "DROP TABLE IF EXISTS temp.qRecordados; DROP TABLE IF EXISTS temp.qRecordadosOrigen;";
#define QUMA_SALDO_FILA(f) \
    "(ifnull(" f ".MovEnt, 0) + ifnull(" f ".MovPos, 0) - ifnull(" f ".MovSal, 0) - ifnull(" f ".MovNeg, 0))"
#define QUMA_CONTADA " <= (SELECT Hasta FROM qRecordadosOrigen)"
const char* const kCrearSaldosRecordados =
    "CREATE TEMP TABLE qRecordados (SelId INTEGER PRIMARY KEY, Sdo INTEGER NOT NULL); "
    "CREATE TEMP TABLE qRecordadosOrigen (Ver INTEGER, Esq INTEGER, Hasta INTEGER); "
    "CREATE TEMP TRIGGER qRecordadoBaja AFTER DELETE ON main.TblMovimiento BEGIN "
    "UPDATE qRecordados SET Sdo = Sdo - " QUMA_SALDO_FILA("old") " WHERE SelId = old.SelId "
    "AND old.rowid" QUMA_CONTADA "; "
    "UPDATE qRecordadosOrigen SET Hasta = min(Hasta, ifnull((SELECT max(rowid) FROM main.TblMovimiento), 0)); END; "
    "CREATE TEMP TRIGGER qRecordadoCambio AFTER UPDATE OF SelId, MovEnt, MovPos, MovSal, MovNeg "
    "ON main.TblMovimiento WHEN old.rowid" QUMA_CONTADA " BEGIN "
    "UPDATE qRecordados SET Sdo = Sdo - " QUMA_SALDO_FILA("old") " WHERE SelId = old.SelId; "
    "UPDATE qRecordados SET Sdo = Sdo + " QUMA_SALDO_FILA("new") " WHERE SelId = new.SelId; END;";
#undef QUMA_CONTADA
#undef QUMA_SALDO_FILA
// Las cuatro piezas deben estar: borrar y crear de nuevo TblMovimiento se lleva los disparadores.
const char* const kPiezasRecordadas =
    "SELECT count(*) FROM sqlite_temp_master WHERE name IN "
    "('qRecordados', 'qRecordadosOrigen', 'qRecordadoBaja', 'qRecordadoCambio')";
const char* const kVaciarSaldosRecordados = "DELETE FROM temp.qRecordados; DELETE FROM temp.qRecordadosOrigen;";
const char* const kOrigenRecordado = "SELECT Ver, Esq, Hasta FROM temp.qRecordadosOrigen";
const char* const kAnotarOrigenRecordado = "INSERT INTO temp.qRecordadosOrigen (Ver, Esq, Hasta) VALUES (?, ?, ?)";
const char* const kAnotarHastaRecordado = "UPDATE temp.qRecordadosOrigen SET Hasta = ?";
const char* const kUltimaFilaLibro = "SELECT ifnull(max(a.rowid), 0) FROM main.TblMovimiento AS a";
// Lo agregado después de Hasta, por suministro: se recorre sólo el final de la tabla (con un
// índice por SelId el motor recorrería el índice entero para no ordenar).
const std::string kAgregadoDesde =
    std::string("SELECT a.SelId AS Sel, ") + kSumaSaldo +
    " AS Sdo FROM main.TblMovimiento AS a NOT INDEXED WHERE a.rowid > ? GROUP BY a.SelId";
const char* const kSumarRecordado = "UPDATE temp.qRecordados SET Sdo = Sdo + ? WHERE SelId = ?";
const std::string kSaldoSuministroContado = kSaldoSuministro + " AND a.rowid <= ?";
const char* const kSaldoRecordado = "SELECT Sdo FROM temp.qRecordados WHERE SelId = ?";
const char* const kRecordarSaldo = "INSERT INTO temp.qRecordados (SelId, Sdo) VALUES (?, ?)";

// Último informe mensual del almacén con línea del suministro, de cualquier gestión:
// su año, su mes y el saldo final de la fuente. En estas consultas CROSS JOIN hace que
// se parta de las pocas líneas del suministro y no de todas las líneas de los informes.
std::string InformeFuente(const char* s)
{
    const std::string c(s);
    return "SELECT g.GesNro AS Ges, h.IMMANro AS Mes, (l.IMMASM" + c + " + l.IMMARM" + c + " - l.IMMACM" + c +
           " + l.IMMAAP" + c + " - l.IMMAAN" + c +
           ") AS Sal FROM TblIMMA AS l CROSS JOIN TblIMMAs AS h ON h.IMMAId = l.IMMAId "
           "JOIN TblGestion AS g ON g.GesId = h.GesId WHERE l.SelId = ? ORDER BY h.IMMAId DESC LIMIT 1";
}
const std::string kInformeFuenteS = InformeFuente("S");
const std::string kInformeFuenteP = InformeFuente("P");
const std::string kInformeFuenteV = InformeFuente("V");
const char* const kInformePrograma =
    "SELECT g.GesNro AS Ges, h.IMMAPNro AS Mes, "
    "(l.IMMAPSM + l.IMMAPRM - l.IMMAPCM + l.IMMAPAP - l.IMMAPAN) AS Sal "
    "FROM TblIMMAP AS l CROSS JOIN TblIMMAPs AS h ON h.IMMAPId = l.IMMAPId "
    "JOIN TblGestion AS g ON g.GesId = h.GesId WHERE l.SelId = ? AND h.PrgId = ? "
    "ORDER BY h.IMMAPId DESC LIMIT 1";

// Los mismos informes para todos los suministros a la vez: por suministro, el de mayor
// clave primero.
std::string InformesFuentes(const char* s)
{
    const std::string c(s);
    return "SELECT l.SelId AS Sel, g.GesNro AS Ges, h.IMMANro AS Mes, (l.IMMASM" + c + " + l.IMMARM" + c +
           " - l.IMMACM" + c + " + l.IMMAAP" + c + " - l.IMMAAN" + c +
           ") AS Sal FROM TblIMMA AS l JOIN TblIMMAs AS h ON h.IMMAId = l.IMMAId "
           "JOIN TblGestion AS g ON g.GesId = h.GesId ORDER BY l.SelId, h.IMMAId DESC";
}
const std::string kInformesFuenteS = InformesFuentes("S");
const std::string kInformesFuenteP = InformesFuentes("P");
const std::string kInformesFuenteV = InformesFuentes("V");
const char* const kInformesPrograma =
    "SELECT l.SelId AS Sel, g.GesNro AS Ges, h.IMMAPNro AS Mes, "
    "(l.IMMAPSM + l.IMMAPRM - l.IMMAPCM + l.IMMAPAP - l.IMMAPAN) AS Sal "
    "FROM TblIMMAP AS l JOIN TblIMMAPs AS h ON h.IMMAPId = l.IMMAPId "
    "JOIN TblGestion AS g ON g.GesId = h.GesId WHERE h.PrgId = ? ORDER BY l.SelId, h.IMMAPId DESC";
// Los movimientos de la fuente por suministro y mes: cada suministro suma los meses que
// siguen a su informe. Cada suministro elegido busca en el índice del libro por suministro y
// fecha sólo sus filas desde esa fecha, en vez de recorrer el libro entero.
const std::string kSaldosFuenteMeses =
    std::string("SELECT a.SelId AS Sel, substr(a.MovFch, 1, 7) AS Mes, ") + kSumaSaldo +
    " AS Sdo FROM TblSeleccion AS s CROSS JOIN TblMovimiento AS a WHERE a.SelId = s.SelId AND a.FinId = ? "
    "AND a.MovFch >= ? GROUP BY a.SelId, substr(a.MovFch, 1, 7)";
const std::string kSaldosProgramaMeses =
    std::string("SELECT a.SelId AS Sel, substr(a.MovFch, 1, 7) AS Mes, ") + kSumaSaldo +
    " AS Sdo FROM TblSeleccion AS s CROSS JOIN TblMovimiento AS a WHERE a.SelId = s.SelId AND a.FinId = ? "
    "AND a.MovFch >= ? AND a.PrgId = ? GROUP BY a.SelId, substr(a.MovFch, 1, 7)";

const std::string kSaldoFuenteDesde =
    std::string("SELECT ") + kSumaSaldo +
    " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.MovFch >= ?";
const std::string kSaldoProgramaDesde = kSaldoFuenteDesde + " AND a.PrgId = ?";

const char* const kDiciembreIMMA =
    "SELECT (l.IMMASMS + l.IMMARMS + l.IMMAAPS - l.IMMACMS - l.IMMAANS) AS SFMS, "
    "(l.IMMASMV + l.IMMARMV + l.IMMAAPV - l.IMMACMV - l.IMMAANV) AS SFMV "
    "FROM TblIMMA AS l CROSS JOIN TblIMMAs AS h ON h.IMMAId = l.IMMAId "
    "JOIN TblGestion AS g ON g.GesId = h.GesId "
    "WHERE l.SelId = ? AND h.IMMANro = 12 AND g.GesNro = ?";
const char* const kDiciembreIMMAP =
    "SELECT (l.IMMAPSM + l.IMMAPRM + l.IMMAPAP - l.IMMAPCM - l.IMMAPAN) AS SFM "
    "FROM TblIMMAP AS l CROSS JOIN TblIMMAPs AS h ON h.IMMAPId = l.IMMAPId "
    "JOIN TblGestion AS g ON g.GesId = h.GesId "
    "WHERE l.SelId = ? AND h.IMMAPNro = 12 AND g.GesNro = ? AND h.PrgId = ?";

// Un suministro del programa con saldo basta: el saldo de uno no compensa el de otro.
const std::string kSaldoPrograma = std::string(
                                       "SELECT a.SelId AS Id FROM TblMovimiento AS a WHERE a.PrgId = ? "
                                       "GROUP BY a.SelId HAVING ") +
                                   kSumaSaldo + " <> 0 LIMIT 1";

const char* const kUltimaFila =
    "SELECT a.MovSdo AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ? ORDER BY a.MovId DESC LIMIT 1";
// Se lee al final del índice de la fecha, sin recorrer el libro.
const char* const kUltimaFechaSaldos = "SELECT max(a.MovFch) AS Fch FROM TblMovimiento AS a";
const char* const kInventarioInicialSaldos =
    "SELECT b.MovFch AS Fch FROM TblPositivos AS a JOIN TblMovimiento AS b ON b.PosId = a.PosId "
    "WHERE b.MvsId = 20 ORDER BY b.MovFch LIMIT 1";
const char* const kMovimientoAntes = "SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch < ? LIMIT 1";

// Las dos alertas de saldo en una sola lectura: el saldo de cada suministro sale de las
// sumas por programa y suministro, que se leen en orden del índice angosto que empieza
// con PrgId y lleva los montos (el de SelId lleva muchas más columnas y leerlo entero
// cuesta varias veces más); después se une cada suma a su suministro activo.
const std::string kSumasPorPrograma = std::string("SELECT a.SelId AS SelId, ") + kSumaSaldo +
                                      " AS Sdo FROM main.TblMovimiento AS a GROUP BY a.PrgId, a.SelId";
std::string ContarSobre(const std::string& saldos)
{
    return "SELECT ifnull(sum(q.Sdo = 0), 0) AS Cer, ifnull(sum(q.Sdo < q.Sal), 0) AS Min FROM "
           "(SELECT b.SelSal AS Sal, sum(p.Sdo) AS Sdo FROM (" +
           saldos +
           ") AS p CROSS JOIN main.TblSeleccion AS b ON b.SelId = p.SelId "
           "WHERE b.SelId > 0 AND b.SelAct = 1 GROUP BY b.SelId, b.SelSal) AS q";
}
const std::string kContarSaldos = ContarSobre(kSumasPorPrograma);

// Los saldos por suministro de la conexión, en tablas temporales que viven sólo en ella
// (nunca en el archivo). La cuenta siguiente vuelve a sumar por su índice sólo los
// suministros que cambiaron: los de las filas agregadas después de la última fila contada
// (qSaldosHasta; toda fila nueva va al final de la tabla) y los que los disparadores
// temporales anotan al quitar o cambiar filas. Un borrado baja la última fila contada a la
// última que queda, así una fila nueva nunca vuelve a tomar un rowid ya contado.
const char* const kQuitarSaldosGuardados =
    "DROP TRIGGER IF EXISTS temp.qSaldoBaja; DROP TRIGGER IF EXISTS temp.qSaldoCambio; "
    "DROP TABLE IF EXISTS temp.qSaldos; DROP TABLE IF EXISTS temp.qSaldosCambiados; "
    "DROP TABLE IF EXISTS temp.qSaldosHasta;";
const char* const kCrearSaldosGuardados =
    "CREATE TEMP TABLE qSaldos (SelId PRIMARY KEY, Sdo); "
    "CREATE TEMP TABLE qSaldosCambiados (SelId PRIMARY KEY); "
    "CREATE TEMP TABLE qSaldosHasta (Hasta INTEGER); "
    "CREATE TEMP TRIGGER qSaldoBaja AFTER DELETE ON main.TblMovimiento BEGIN "
    "INSERT OR IGNORE INTO qSaldosCambiados (SelId) SELECT old.SelId WHERE old.SelId > 0; "
    "UPDATE qSaldosHasta SET Hasta = min(Hasta, ifnull((SELECT max(rowid) FROM main.TblMovimiento), 0)); END; "
    "CREATE TEMP TRIGGER qSaldoCambio AFTER UPDATE OF SelId, MovEnt, MovPos, MovSal, MovNeg ON main.TblMovimiento "
    "BEGIN INSERT OR IGNORE INTO qSaldosCambiados (SelId) SELECT old.SelId WHERE old.SelId > 0; "
    "INSERT OR IGNORE INTO qSaldosCambiados (SelId) SELECT new.SelId WHERE new.SelId > 0; END;";
// Las cinco piezas deben estar: OlvidarSaldosRecordados también se las lleva.
const char* const kPiezasGuardadas =
    "SELECT count(*) FROM sqlite_temp_master WHERE name IN "
    "('qSaldos', 'qSaldosCambiados', 'qSaldosHasta', 'qSaldoBaja', 'qSaldoCambio')";
const char* const kHastaGuardados = "SELECT Hasta FROM temp.qSaldosHasta";
const char* const kAnotarHastaGuardados = "INSERT INTO temp.qSaldosHasta (Hasta) VALUES (?)";
const char* const kMoverHastaGuardados = "UPDATE temp.qSaldosHasta SET Hasta = ?";
const char* const kCambiadosDesde =
    "INSERT OR IGNORE INTO temp.qSaldosCambiados (SelId) SELECT a.SelId FROM main.TblMovimiento AS a NOT INDEXED "
    "WHERE a.rowid > ? AND a.SelId > 0";
const std::string kLlenarSaldos = "INSERT INTO temp.qSaldos (SelId, Sdo) SELECT p.SelId, sum(p.Sdo) FROM (" +
                                  kSumasPorPrograma + ") AS p WHERE p.SelId > 0 GROUP BY p.SelId";
const char* const kHayCambiados = "SELECT 1 FROM temp.qSaldosCambiados LIMIT 1";
const char* const kQuitarCambiados =
    "DELETE FROM temp.qSaldos WHERE SelId IN (SELECT SelId FROM temp.qSaldosCambiados)";
const std::string kSumarCambiados = std::string("INSERT INTO temp.qSaldos (SelId, Sdo) SELECT a.SelId, ") + kSumaSaldo +
                                    " FROM main.TblMovimiento AS a WHERE a.SelId IN "
                                    "(SELECT SelId FROM temp.qSaldosCambiados) GROUP BY a.SelId";
const char* const kOlvidarCambiados = "DELETE FROM temp.qSaldosCambiados";
const std::string kContarGuardados = ContarSobre("SELECT SelId, Sdo FROM temp.qSaldos");

// De qué apertura y de qué estado del archivo son los saldos guardados: otra conexión que
// confirma algo o un cambio de esquema (restauración, actualización) los invalida enteros.
struct OrigenSaldos {
    qint64 apertura = 0;
    qint64 version = 0;
    qint64 esquema = 0;
    bool operator==(const OrigenSaldos&) const = default;
};

AlertasSaldo LeerAlertas(BaseDatos& bd, std::string_view sql)
{
    Consulta consulta(bd, sql);
    if (!consulta.Siguiente()) return {};
    return {consulta.Entero("Cer"), consulta.Entero("Min")};
}

// Deja en "marca" la del estado del archivo que se contó.
AlertasSaldo ContarConSaldosGuardados(BaseDatos& bd, MarcaDatos& marca)
{
    static std::optional<OrigenSaldos> guardados;
    const std::optional<OrigenSaldos> anteriores = std::exchange(guardados, std::nullopt);
    PuntoGuardadoPropio punto(bd);  // sólo escribe en las tablas temporales
    // Leídos dentro del punto: son del mismo estado del archivo que las sumas de abajo.
    OrigenSaldos origen{marca[0], 0, 0};
    origen.esquema = bd.Valor("PRAGMA schema_version").toLongLong();
    origen.version = bd.Valor("PRAGMA data_version").toLongLong();
    const qint64 ultima = bd.Valor(kUltimaFilaLibro).toLongLong();
    const QVariant hasta =
        anteriores == origen && bd.Valor(kPiezasGuardadas).toInt() == 5 ? bd.Valor(kHastaGuardados) : QVariant();
    if (!hasta.isValid() || hasta.toLongLong() > ultima) {
        bd.EjecutarGuion(kQuitarSaldosGuardados);
        bd.EjecutarGuion(kCrearSaldosGuardados);
        bd.Ejecutar(kLlenarSaldos);
        bd.Ejecutar(kAnotarHastaGuardados, {ultima});
    } else {
        if (hasta.toLongLong() < ultima) {
            bd.Ejecutar(kCambiadosDesde, {hasta});
            bd.Ejecutar(kMoverHastaGuardados, {ultima});
        }
        if (bd.Valor(kHayCambiados).isValid()) {
            bd.Ejecutar(kQuitarCambiados);
            bd.Ejecutar(kSumarCambiados);
            bd.Ejecutar(kOlvidarCambiados);
        }
    }
    const AlertasSaldo alertas = LeerAlertas(bd, kContarGuardados);
    punto.Confirmar();
    guardados = origen;
    // Lo escrito en las tablas temporales cuenta entre los cambios de la conexión: la marca
    // se toma después.
    const std::optional<MarcaDatos> despues = LeerMarcaDatos(bd);
    marca = {origen.apertura, despues ? (*despues)[1] : -1, origen.version, origen.esquema};
    return alertas;
}

}  // namespace

std::optional<int> SumaSaldo(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
{
    const QVariant suma = bd.Valor(sql, valores);
    if (!suma.isValid()) return std::nullopt;
    return int(suma.toLongLong());
}

int SaldoSuministro(BaseDatos& bd, int selId) { return SumaSaldo(bd, kSaldoSuministro, {selId}).value_or(0); }

SaldosRecordados::SaldosRecordados(BaseDatos& bd) : bd_(bd)
{
    const qint64 version = bd.Valor("PRAGMA data_version").toLongLong();
    const qint64 esquema = bd.Valor("PRAGMA schema_version").toLongLong();
    hasta_ = bd.Valor(kUltimaFilaLibro).toLongLong();
    if (bd.Valor(kPiezasRecordadas).toInt() == 4) {
        std::optional<qint64> contadas;
        {
            Consulta origen(bd, kOrigenRecordado);
            if (origen.Siguiente() && origen.Valor("Ver").toLongLong() == version &&
                origen.Valor("Esq").toLongLong() == esquema)
                contadas = origen.Largo("Hasta");
        }
        if (contadas && *contadas <= hasta_) {
            if (*contadas == hasta_) return;
            std::vector<std::pair<qint64, int>> agregado;
            {
                Consulta filas(bd, kAgregadoDesde, {*contadas});
                while (filas.Siguiente()) agregado.emplace_back(filas.Largo("Sdo"), filas.Entero("Sel"));
            }
            for (const auto& [saldo, selId] : agregado) bd.Ejecutar(kSumarRecordado, {saldo, selId});
            bd.Ejecutar(kAnotarHastaRecordado, {hasta_});
            return;
        }
        // Las piezas siguen: se vacían sin tocar el esquema temporal, que obligaría a preparar
        // de nuevo cada sentencia de la conexión.
        bd.EjecutarGuion(kVaciarSaldosRecordados);
    } else {
        bd.EjecutarGuion(kQuitarSaldosRecordados);
        bd.EjecutarGuion(kCrearSaldosRecordados);
    }
    // Crear las tablas temporales no cambia la versión del esquema del archivo.
    bd.Ejecutar(kAnotarOrigenRecordado, {version, esquema, hasta_});
}

int SaldosRecordados::Saldo(int selId)
{
    const QVariant recordado = bd_.Valor(kSaldoRecordado, {selId});
    if (recordado.isValid()) return int(recordado.toLongLong());
    const int saldo = SumaSaldo(bd_, kSaldoSuministroContado, {selId, hasta_}).value_or(0);
    bd_.Ejecutar(kRecordarSaldo, {selId, saldo});
    return saldo;
}

void OlvidarSaldosRecordados(BaseDatos& bd)
{
    bd.EjecutarGuion(kQuitarSaldosRecordados);
    bd.EjecutarGuion(kQuitarSaldosGuardados);
}

int SaldoLote(BaseDatos& bd, int selId, int lotId) { return SaldoLoteRegistrado(bd, selId, lotId).value_or(0); }

std::optional<int> SaldoLoteRegistrado(BaseDatos& bd, int selId, int lotId)
{
    return SumaSaldo(bd, kSaldoLote, {selId, lotId});
}

int SaldoSuministroHasta(BaseDatos& bd, int selId, const QDate& hasta)
{
    return SumaSaldo(bd, kSaldoSuministroHasta, {selId, hasta.addDays(1)}).value_or(0);
}

int SaldoLoteHasta(BaseDatos& bd, int selId, int lotId, const QDate& hasta)
{
    return SumaSaldo(bd, kSaldoLoteHasta, {selId, lotId, hasta.addDays(1)}).value_or(0);
}

int SaldoActualFuente(BaseDatos& bd, int selId, int fuente, int programa)
{
    const bool porPrograma = fuente == 2 && programa > 0;
    const std::string* informe = fuente == 1   ? &kInformeFuenteS
                                 : fuente == 3 ? &kInformeFuenteV
                                 : fuente == 2 ? &kInformeFuenteP
                                               : nullptr;
    int inicial = 0;
    // Sin informe: lo registrado desde el 1 de enero de la gestión actual.
    QDate desde(GestionActual, 1, 1);
    if (informe) {
        Consulta consulta(bd, porPrograma ? std::string_view(kInformePrograma) : std::string_view(*informe),
                          porPrograma ? QVariantList{selId, programa} : QVariantList{selId});
        if (consulta.Siguiente()) {
            const QDate primero(consulta.Entero("Ges"), consulta.Entero("Mes"), 1);
            if (primero.isValid()) {
                inicial = consulta.Entero("Sal");
                desde = primero.addMonths(1);  // el día siguiente al fin del mes del informe
            }
        }
    }
    const std::optional<int> movimientos = porPrograma
                                               ? SumaSaldo(bd, kSaldoProgramaDesde, {selId, fuente, desde, programa})
                                               : SumaSaldo(bd, kSaldoFuenteDesde, {selId, fuente, desde});
    return inicial + movimientos.value_or(0);
}

QHash<int, int> SaldosActualesFuente(BaseDatos& bd, const QList<int>& selIds, int fuente, int programa)
{
    const bool porPrograma = fuente == 2 && programa > 0;
    const std::string* informes = fuente == 1   ? &kInformesFuenteS
                                  : fuente == 3 ? &kInformesFuenteV
                                  : fuente == 2 ? &kInformesFuenteP
                                                : nullptr;
    const QDate gestion(GestionActual, 1, 1);
    QHash<int, int> saldos;
    QHash<int, QDate> desde;  // el día siguiente al fin del mes del informe
    for (int selId : selIds) {
        saldos.insert(selId, 0);
        desde.insert(selId, gestion);
    }
    if (informes) {
        Consulta consulta(bd, porPrograma ? std::string_view(kInformesPrograma) : std::string_view(*informes),
                          porPrograma ? QVariantList{programa} : QVariantList{});
        int anterior = 0;
        bool hayAnterior = false;
        while (consulta.Siguiente()) {
            const int selId = consulta.Entero("Sel");
            if (hayAnterior && selId == anterior) continue;  // sólo el informe de mayor clave
            hayAnterior = true;
            anterior = selId;
            const QDate mes(consulta.Entero("Ges"), consulta.Entero("Mes"), 1);
            if (!saldos.contains(selId) || !mes.isValid()) continue;
            saldos[selId] = consulta.Entero("Sal");
            desde[selId] = mes.addMonths(1);
        }
    }
    // El libro se lee desde el primer mes que le falta a alguno: con todos informados, sólo
    // lo posterior a sus informes.
    QDate primero = gestion;
    if (!desde.isEmpty()) primero = *std::min_element(desde.cbegin(), desde.cend());
    Consulta movimientos(bd, porPrograma ? kSaldosProgramaMeses : kSaldosFuenteMeses,
                         porPrograma ? QVariantList{fuente, primero, programa} : QVariantList{fuente, primero});
    while (movimientos.Siguiente()) {
        const int selId = movimientos.Entero("Sel");
        const auto fecha = desde.constFind(selId);
        if (fecha == desde.constEnd()) continue;
        const QDate mes = QDate::fromString(movimientos.Texto("Mes") + QStringLiteral("-01"), Qt::ISODate);
        if (mes >= *fecha) saldos[selId] += movimientos.Entero("Sdo");
    }
    return saldos;
}

int SaldoDiciembreIMMA(BaseDatos& bd, int selId, int fuente)
{
    if (fuente != 1 && fuente != 3) return 0;
    Consulta consulta(bd, kDiciembreIMMA, {selId, GestionActual - 1});
    if (!consulta.Siguiente()) return 0;
    return consulta.Entero(fuente == 1 ? "SFMS" : "SFMV");
}

int SaldoDiciembreIMMAP(BaseDatos& bd, int selId, int programa)
{
    return bd.Valor(kDiciembreIMMAP, {selId, GestionActual - 1, programa}).toInt();
}

bool TieneSaldoPrograma(BaseDatos& bd, int prgId) { return bd.Valor(kSaldoPrograma, {prgId}).isValid(); }

bool UltimoSaldoMovimiento(BaseDatos& bd, int selId)
{
    Consulta consulta(bd, kUltimaFila, {selId});
    const bool hay = consulta.Siguiente();
    UltimoSaldo = hay ? consulta.Entero("Sdo") : 0;
    return hay;
}

QDate UltimaFechaMovimiento(BaseDatos& bd) { return FechaDeIso(bd.Valor(kUltimaFechaSaldos).toString()); }

QDate FechaInventarioInicial(BaseDatos& bd) { return FechaDeIso(bd.Valor(kInventarioInicialSaldos).toString()); }

bool ExistenMovimientosAntes(BaseDatos& bd, int mes)
{
    // "Hasta el último día del mes" es "antes del primer día del mes siguiente".
    return ExistenMovimientosAntesDe(bd, QDate(GestionActual, mes, 1).addMonths(1));
}

bool ExistenMovimientosAntesDe(BaseDatos& bd, const QDate& dia) { return bd.Valor(kMovimientoAntes, {dia}).isValid(); }

int ContarSuministrosSaldo(BaseDatos& bd, const QString& codigo)
{
    if (codigo != "Cer" && codigo != "Min") return 0;
    const AlertasSaldo alertas = ContarAlertasSaldo(bd);
    return codigo == "Cer" ? alertas.cero : alertas.minimo;
}

AlertasSaldo ContarAlertasSaldo(BaseDatos& bd)
{
    // Sumar todo el libro lleva segundos con millones de filas: se repite la última cuenta
    // mientras nada cambie y, si cambió, se suma de nuevo sólo lo que el libro cambió.
    static std::optional<MarcaDatos> marcaAnterior;
    static AlertasSaldo anterior;
    const std::optional<MarcaDatos> marca = LeerMarcaDatos(bd);
    // Dentro de una transacción lo escrito todavía puede deshacerse: se cuenta todo.
    if (!marca) return LeerAlertas(bd, kContarSaldos);
    if (marca == marcaAnterior) return anterior;
    marcaAnterior.reset();
    MarcaDatos contada = *marca;
    anterior = ContarConSaldosGuardados(bd, contada);
    // Lo escrito en las tablas temporales no cuenta como cambio.
    marcaAnterior = contada;
    return anterior;
}
