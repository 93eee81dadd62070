/*
 * Lists the supplies that can go into a quotation request, analyses one supply and stores the
 * finished request. The analysis takes the balances from the newest monthly report that holds the
 * supply, adds current stock when no single point is chosen, and then turns up to twelve quarterly
 * orders into nine rows of average consumption. Months of stock and quantity to request come last,
 * because they need both the final balances and the rows. Saving checks the lines first and then
 * writes header, lines and last-use mark in one transaction.
 */
#include "programming/Cotizaciones.h"

#include "programming/Programaciones.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Costos.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Moneda.h"
#include "shared/Saldos.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace {

const char* const kSqlUltimaCotizacion = "SELECT a.CotId AS Id FROM TblCotizaciones AS a ORDER BY 1 DESC LIMIT 1";

// The nine placeholders are bound by position in GuardarCotizacion, so a column added here needs
// its value at the same place there.
const char* const kSqlCabeceraCotizacion =
    "INSERT INTO TblCotizaciones (CotId, FinId, PrgId, CotPun, CotTip, CotLis, CotSol, CotCla, CotFch) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

const char* const kSqlLineaCotizacion = "INSERT INTO TblCotizacion (CotId, SelId, CotCan, CotCos) VALUES (?, ?, ?, ?)";

// El saldo final de una línea del IMM, en las tres fuentes o en la 1 o la 3.
const char* const kSaldoGeneralIMM =
    "ifnull((b.IMMSMS + b.IMMSMP + b.IMMSMV) + (b.IMMRMS + b.IMMRMP + b.IMMRMV) - (b.IMMCMS + b.IMMCMP + b.IMMCMV) "
    "+ (b.IMMAPS + b.IMMAPP + b.IMMAPV) - (b.IMMANS + b.IMMANP + b.IMMANV), 0)";
// The ifnull wraps the whole sum, not each column: in SQL one null operand makes the sum null, so
// a line with a null column counts as 0. With 100, 50, 30, 5 and 2 in the order written the result
// is 100 + 50 - 30 + 5 - 2 = 123.
const char* const kSaldoSusIMM = "ifnull(b.IMMSMS + b.IMMRMS - b.IMMCMS + b.IMMAPS - b.IMMANS, 0)";
const char* const kSaldoVentaIMM = "ifnull(b.IMMSMV + b.IMMRMV - b.IMMCMV + b.IMMAPV - b.IMMANV, 0)";
const char* const kSaldoProgramaIMMP = "ifnull(b.IMMPSM + b.IMMPRM - b.IMMPCM + b.IMMPAP - b.IMMPAN, 0)";

// Los saldos de la línea del suministro en el último informe mensual que la tiene: de un
// punto, o sumados sobre los puntos activos en una sola lectura (la línea más nueva de cada
// punto). Con "programa", los informes del programa de la fuente 2 (IMMP).
std::vector<qint64> SaldosUltimoInforme(const FiltrosCotizacion& f, int suministro, bool programa,
                                        const std::vector<std::string>& saldos)
{
    // Table and key names cannot be bound as parameters, so they are joined into the text from
    // these fixed literals; the filter values go through placeholders.
    const std::string cabeceras = programa ? "TblIMMPs" : "TblIMMs";
    const std::string lineas = programa ? "TblIMMP" : "TblIMM";
    const std::string clave = programa ? "IMMPId" : "IMMId";
    std::string columnas;
    // Without a point each expression is summed over the points. A sum over no rows is null in
    // SQL, hence the outer ifnull. The results are later read by position, so they come back in
    // the order of "saldos".
    for (std::size_t i = 0; i < saldos.size(); ++i)
        columnas += std::string(i == 0 ? "" : ", ") + (f.punto != 0 ? saldos[i] : "ifnull(sum(" + saldos[i] + "), 0)") +
                    " AS S" + std::to_string(i);
    const std::string programaSql = programa ? " AND a.PrgId = ?" : "";
    std::string sql;
    // Values are added in the order their placeholders appear in the text: supply, then programme
    // if there is one, then the point or the supply again.
    QVariantList valores = {suministro};
    if (programa) valores << f.programa;
    // Newest means the highest key, not a date. The supply filter applies before the LIMIT, so if
    // the point's latest report lacks the supply, an older one that has it is used.
    if (f.punto != 0) {
        sql = "SELECT " + columnas + " FROM " + lineas + " AS b, " + cabeceras + " AS a WHERE b.SelId = ? AND a." +
              clave + " = b." + clave + programaSql + " AND a.PunId = ? ORDER BY a." + clave + " DESC LIMIT 1";
        valores << f.punto;
    } else {
        // El último informe de cada punto que tiene el suministro, y su línea.
        sql = "SELECT " + columnas + " FROM (SELECT a.PunId AS Pun, max(a." + clave + ") AS Ult FROM " + lineas +
              " AS b, " + cabeceras + " AS a WHERE b.SelId = ? AND a." + clave + " = b." + clave + programaSql +
              " GROUP BY a.PunId) AS u, TblPuntos AS p, " + lineas + " AS b WHERE p.PunId = u.Pun AND p.PunId > 0 " +
              "AND p.PunAct = 1 AND b." + clave + " = u.Ult AND b.SelId = ?";
        // The outer query needs the supply once more: joining on the report key alone would bring
        // in the other supplies of that report and add their balances too.
        valores << suministro;
    }
    Consulta consulta(ConexionActual(), sql, valores);
    // Starts at zero, so a supply that is in no report of the point gives 0 for each balance
    // instead of an error.
    std::vector<qint64> resultado(saldos.size(), 0);
    if (consulta.Siguiente())
        for (std::size_t i = 0; i < saldos.size(); ++i) resultado[i] = consulta.Largo(int(i));
    return resultado;
}

// El costo promedio de los lotes con costo de los inventarios del punto, con los decimales de
// un costo (es el costo unitario de la solicitud cuando no hay referencial); "0" sin lotes.
QString CostoPromedioPuntoCotizacion(int suministro, int punto)
{
    // The average is per lot and ignores quantities: lots costing 2 and 4 give 3 whatever their
    // size. LotCos is compared as text and cast for the average. With no matching lot avg yields
    // null, which becomes "0" below.
    const QVariant promedio = ConexionActual().Valor(
        "SELECT avg(CAST(b.LotCos AS REAL)) AS Cos FROM TblIFV AS b, TblIFVs AS c WHERE b.IfvId = c.IfvId "
        "AND b.SelId = ? AND b.LotCos <> '0' AND c.PunId = ?",
        {suministro, punto});
    return promedio.isNull() ? QStringLiteral("0") : CostoExacto(promedio.toDouble());
}

// Los pedidos trimestrales del suministro, el más nuevo primero (a lo sumo doce): su año,
// su trimestre, el CPM que guardan y los consumos de sus tres meses.
SentenciaCotizacion SentenciaPedidosCotizacion(const FiltrosCotizacion& f, int suministro)
{
    // The programme tables hold a single set of consumption columns, while the general ones carry
    // a letter per source: V for source 3, S otherwise.
    const bool programa = f.fuente == 2;
    const std::string s = f.fuente == 3 ? "V" : "S";
    // The four queries share the aliases Ges, Tri, CPM and C1 to C3, which is what lets
    // CargarPedidosCotizacion read any of them the same way. The LIMIT of 12 orders, at three
    // months each, matches the 36 places of ConsumosCotizacion; raising it would write past the
    // array.
    if (f.punto != 0 && programa)
        return {
            "SELECT a.CPTPGes AS Ges, a.CPTPNro AS Tri, b.CPTPCPM AS CPM, b.CPTPCP1 AS C1, b.CPTPCP2 AS C2, "
            "b.CPTPCP3 AS C3 FROM TblCPTPs AS a, TblCPTP AS b WHERE a.CPTPId = b.CPTPId AND a.PunId = ? "
            "AND a.PrgId = ? AND b.SelId = ? ORDER BY a.CPTPId DESC LIMIT 12",
            {f.punto, f.programa, suministro}};
    if (f.punto != 0)
        return {"SELECT a.CPTGes AS Ges, a.CPTNro AS Tri, b.CPTCPM" + s + " AS CPM, b.CPTC" + s + "1 AS C1, b.CPTC" +
                    s + "2 AS C2, b.CPTC" + s +
                    "3 AS C3 FROM TblCPTs AS a, TblCPT AS b WHERE a.CPTId = b.CPTId AND a.PunId = ? AND b.SelId = ? "
                    "ORDER BY a.CPTId DESC LIMIT 12",
                {f.punto, suministro}};
    if (programa)
        return {
            "SELECT a.GesNro AS Ges, b.CPTCPNro AS Tri, c.CPTCPCPM AS CPM, c.CPTCPCP1 AS C1, c.CPTCPCP2 AS C2, "
            "c.CPTCPCP3 AS C3 FROM TblGestion AS a, TblCPTCPs AS b, TblCPTCP AS c WHERE a.GesId = b.GesId "
            "AND b.CPTCPId = c.CPTCPId AND b.PrgId = ? AND c.SelId = ? ORDER BY b.CPTCPId DESC LIMIT 12",
            {f.programa, suministro}};
    return {"SELECT a.GesNro AS Ges, b.CPTCNro AS Tri, c.CPTCCPM" + s + " AS CPM, c.CPTCC" + s + "1 AS C1, c.CPTCC" +
                s + "2 AS C2, c.CPTCC" + s +
                "3 AS C3 FROM TblGestion AS a, TblCPTCs AS b, TblCPTC AS c WHERE a.GesId = b.GesId "
                "AND b.CPTCId = c.CPTCId AND c.SelId = ? ORDER BY b.CPTCId DESC LIMIT 12",
            {suministro}};
}

// Las filas 1 a 9 del panel desde los pedidos: los cuatro más nuevos con su CPM y los
// lapsos de 6 a 36 meses que los pedidos leídos cubren.
void CargarPedidosCotizacion(const FiltrosCotizacion& f, int suministro, AnalisisCotizacion& analisis)
{
    const SentenciaCotizacion s = SentenciaPedidosCotizacion(f, suministro);
    Consulta pedidos(ConexionActual(), s.sql, s.valores);
    ConsumosCotizacion consumos{};
    int leidos = 0;
    while (pedidos.Siguiente()) {
        // Only the first four orders get a row of their own, with the CPM as stored; the later
        // ones just add months for the averages below.
        if (leidos < 4) {
            FilaAnalisis& fila = analisis.filas[leidos];
            fila.rotulo = QStringLiteral("(CPT) %1T %2").arg(pedidos.Texto("Tri"), pedidos.Texto("Ges"));
            fila.cpm = pedidos.Texto("CPM");
        }
        // Within a quarter C3 is the latest month, so it goes first to keep the array newest to
        // oldest. The second order, with leidos at 1, fills positions 3, 4 and 5 with its third,
        // second and first month.
        consumos[3 * leidos] = pedidos.Largo("C3");
        consumos[3 * leidos + 1] = pedidos.Largo("C2");
        consumos[3 * leidos + 2] = pedidos.Largo("C1");
        ++leidos;
    }
    // El lapso cuenta sólo si los pedidos leídos cubren todos sus meses.
    constexpr int kMesesLapso[] = {6, 12, 18, 24, 36};
    for (int i = 0; i < 5; ++i) {
        const int meses = kMesesLapso[i];
        // Five orders cover 15 months, so the 6 and 12 month rows are filled and those of 18, 24
        // and 36 keep their "-".
        if (leidos * 3 < meses) continue;
        FilaAnalisis& fila = analisis.filas[4 + i];
        fila.rotulo = QStringLiteral("%1 Meses atrás:").arg(meses);
        fila.cpm = CPMMesesCotizacion(consumos, meses);
    }
}

}  // namespace

SentenciaCotizacion SentenciaSuministrosCPT(const FiltrosCotizacion& f)
{
    const bool programa = f.fuente == 2;
    // The family name yields the line table, the header table (with a final s) and the key (with
    // Id): CPT for a point, CPTC for the consolidated orders, each with a P added for a programme.
    std::string familia = f.punto != 0 ? "CPT" : "CPTC";
    if (programa) familia += "P";
    std::string sql =
        "SELECT DISTINCT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, a.SelTip FROM TblSeleccion AS a, Tbl" +
        familia + " AS b, Tbl" + familia + "s AS c WHERE a.SelId = b.SelId AND b." + familia + "Id = c." + familia +
        "Id";
    QVariantList valores;
    if (programa) {
        sql += " AND c.PrgId = ?";
        valores << f.programa;
    }
    if (f.punto != 0) {
        sql += " AND c.PunId = ?";
        valores << f.punto;
    }
    if (f.clasificada) sql += " AND a.SelCla = 1";
    // Sorts by column position: type is selected sixth just to lead the order, followed by name,
    // form and concentration. Inserting a column before them changes the sort.
    sql += " ORDER BY 6, 3, 4, 5";
    return {std::move(sql), std::move(valores)};
}

SentenciaCotizacion SentenciaSuministrosSeleccion(bool clasificada)
{
    std::string sql =
        "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a WHERE a.SelAct = 1";
    if (clasificada) sql += " AND a.SelCla = 1";
    sql += " ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon";
    return {std::move(sql), {}};
}

QString CPMMesesCotizacion(const ConsumosCotizacion& consumos, int meses)
{
    qint64 suma = 0;
    int conConsumo = 0;
    // Months without consumption do not lower the average: 10, 0, 20, 0, 0, 30 over six months
    // gives 60 / 3 = 20, not 10. "meses" must not exceed the 36 elements of the array.
    for (int mes = 0; mes < meses; ++mes) {
        suma += consumos[mes];
        if (consumos[mes] > 0) ++conConsumo;
    }
    if (suma == 0 || conConsumo == 0) return QStringLiteral("0");
    return FormatoDecimal(static_cast<double>(suma) / conConsumo, 0);
}

void CalcularCantidadSolicitar(FilaAnalisis& fila, double saldoFuente, const QString& nivelMaximo)
{
    // A row that no order covered keeps its four dashes, so the orders have to be loaded before
    // this runs.
    if (fila.rotulo == QLatin1String("-")) return;
    const double cpm = ValorTexto(fila.cpm);
    // With a balance of 250 and a CPM of 100 there are 2.5 months of stock. The test for a zero
    // CPM also prevents the division by zero.
    fila.meses = saldoFuente == 0 || cpm == 0 ? QStringLiteral("0.0") : FormatoDecimal(saldoFuente / cpm, 1);
    // With a maximum level of 6, a CPM of 100 and a balance of 250 the quantity is 600 - 250 =
    // 350; a balance of 700 gives -100. If only the CPM is zero the formula still applies and
    // returns the balance with its sign changed.
    fila.cantidad = saldoFuente == 0 && cpm == 0 ? QStringLiteral("0")
                                                 : FormatoDecimal(ValorTexto(nivelMaximo) * cpm - saldoFuente, 0);
}

AnalisisCotizacion AnalizarSuministroCotizacion(const FiltrosCotizacion& filtros, int suministro,
                                                const QString& nivelMaximo)
{
    BaseDatos& bd = ConexionActual();
    AnalisisCotizacion a;
    a.referencial = CostoReferencialSuministro(bd, suministro);
    // Las fuentes 1 y 3 leen los dos saldos de la misma línea; la 2, el de su programa aparte.
    if (filtros.fuente == 2) {
        a.saldoGeneral = SaldosUltimoInforme(filtros, suministro, false, {kSaldoGeneralIMM})[0];
        a.saldoFuente = SaldosUltimoInforme(filtros, suministro, true, {kSaldoProgramaIMMP})[0];
    } else {
        // The result follows the order of this list: general balance first, that of the source
        // second.
        const auto saldos =
            SaldosUltimoInforme(filtros, suministro, false,
                                {kSaldoGeneralIMM, filtros.fuente == 3 ? kSaldoVentaIMM : kSaldoSusIMM});
        a.saldoGeneral = saldos[0];
        a.saldoFuente = saldos[1];
    }
    if (filtros.punto != 0) {
        a.promedio = CostoPromedioPuntoCotizacion(suministro, filtros.punto);
    } else {
        // "TODOS" suma lo que tiene el almacén; un promedio vacío se muestra "0".
        a.promedio = CostoPromedioLotes(bd, suministro);
        if (a.promedio.isEmpty()) a.promedio = QStringLiteral("0");
        // Both additions must come before the rows are calculated, since the quantity subtracts
        // saldoFuente.
        a.saldoGeneral += SaldoSuministro(bd, suministro);
        a.saldoFuente += SaldoActualFuente(bd, suministro, filtros.fuente, filtros.programa);
    }
    CargarPedidosCotizacion(filtros, suministro, a);
    for (FilaAnalisis& fila : a.filas) CalcularCantidadSolicitar(fila, static_cast<double>(a.saldoFuente), nivelMaximo);
    return a;
}

// This only proposes a number and reserves nothing; GuardarCotizacion looks it up again when it
// writes.
int SiguienteCotizacion() { return ConsultarId(kSqlUltimaCotizacion) + 1; }

int GuardarCotizacion(const DatosCotizacion& datos)
{
    // Cantidades y costos se revisan antes de escribir nada.
    for (const LineaCotizacion& l : datos.lineas) {
        if (l.cantidad <= 0 || l.cantidad > std::numeric_limits<qint32>::max())
            throw std::invalid_argument("cantidad de cotización fuera de rango");
        // Zero is an accepted cost; text that NumeroEstricto cannot turn into a number is rejected
        // like a negative one.
        const std::optional<double> costo = NumeroEstricto(l.costo);
        if (!costo || *costo < 0) throw std::invalid_argument("costo de cotización no válido");
    }
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    const int numero = NumeroDocumentoLibre(kSqlUltimaCotizacion, datos.numero);
    // The programme is stored as 0 unless the source is 2, whatever the caller left in it. Texts
    // are cut to a fixed length before binding, and an empty classification is stored as "0".
    bd.Ejecutar(kSqlCabeceraCotizacion,
                {numero, datos.fuente, datos.fuente == 2 ? datos.programa : 0, datos.punto.left(100),
                 datos.tipo.left(25), datos.lista.left(25), datos.solicitados.left(25),
                 TextoGuardadoDocumento(datos.clasificacion, 25), datos.fecha});
    // The statement is prepared once and bound again for each line.
    Consulta linea(bd, kSqlLineaCotizacion);
    for (const LineaCotizacion& l : datos.lineas) {
        linea.Enlazar({numero, l.suministro, l.cantidad, l.costo.left(20)});
        linea.Ejecutar();
    }
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return numero;
}

QString TextoSinInformeCotizacion(const FiltrosCotizacion& filtros, const AnalisisCotizacion& analisis)
{
    // A default row supplies the "-" to compare with, so this check follows the struct if its
    // initial label changes. A single order read is enough to label the first row and return no
    // notice.
    const FilaAnalisis vacia;
    for (const FilaAnalisis& fila : analisis.filas)
        if (fila.rotulo != vacia.rotulo) return QString();
    return filtros.punto != 0 ? QStringLiteral("No hay CPT del punto de información registrados para este suministro.")
                              : QStringLiteral("No hay CPTC registrados para este suministro.");
}
