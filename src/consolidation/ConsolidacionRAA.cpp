/*
 * Sums the month's care reports with two grouped queries, passes the result around as ten-column
 * text rows, and stores it as headers with lines. The column positions bind the steps together:
 * AgregarFilas fills them, FilasRaacMostradas reformats 7 to 9 for display, and the save reads the
 * rows back by index. The month check compares the requested month with the last one consolidated,
 * or with the first one reported when there is none. GestionActual and NivelConsolidacion are
 * shared state read here instead of being passed in.
 */
#include "consolidation/ConsolidacionRAA.h"

#include "consolidation/LecturaConsolidado.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/ValoresIngreso.h"

#include <string>

namespace {

// Las prestaciones del mes de los puntos elegidos, desde los puntos hacia sus RAA y sus
// líneas (CROSS JOIN fija ese orden: sólo se tocan los RAA del mes), con la sigla del grupo
// (la de la fuente o la del programa) y sus condiciones. Los costos son textos: se leen
// como número de forma explícita. Los dos primeros valores son la gestión y el mes.
std::string ConsultaPrestaciones(const char* sigla, const char* condiciones)
{
    // Grouping comes before the price: 12 attentions at "5.50" give a Tot of 66, while Csu adds up
    // the RAASum of the lines themselves. Both arguments are pasted into the SQL as they are, so
    // they must be fixed text from this code; the values that vary are bound to the two
    // placeholders. The trailing space lets the callers append their ORDER BY.
    return std::string("SELECT d.FinId, d.PrgId, c.PreId, ") + sigla +
           " AS Sgs, b.PreCod, b.PreNom, ifnull(sum(c.RAANro), 0) AS Nro, b.PreCos AS Cos, "
           "ifnull(sum(c.RAANro), 0) * CAST(b.PreCos AS REAL) AS Tot, ifnull(sum(CAST(c.RAASum AS REAL)), 0) AS Csu "
           "FROM TblPuntos AS e CROSS JOIN TblRAAs AS d CROSS JOIN TblRAA AS c "
           "JOIN TblPrestacion AS a ON a.PreId = c.PreId JOIN TblPrestaciones AS b ON a.PreCod = b.PreCod "
           "JOIN TblFinanciamiento AS f ON d.FinId = f.FinId JOIN TblProgramas AS g ON d.PrgId = g.PrgId "
           "WHERE e.PunSts = 1 AND d.PunId = e.PunId AND d.RAAGes = ? AND d.RAANro = ? AND c.RAAId = d.RAAId " +
           condiciones + " GROUP BY d.FinId, d.PrgId, c.PreId, " + sigla + ", b.PreCod, b.PreNom, b.PreCos ";
}

// La fuente 1, sin programa, por nombre de la prestación.
const std::string kPrestacionesFuente1 =
    ConsultaPrestaciones("f.FinSgs",
                         "AND a.FinId = 1 AND a.PrgId = 0 AND b.FinId = 1 AND b.PrgId = 0 "
                         "AND d.FinId = 1 AND d.PrgId = 0") +
    "ORDER BY b.PreNom";

// Los programas de tipo 3, un bloque por programa en orden de PrgId; cada bloque por nombre.
const std::string kPrestacionesProgramas =
    ConsultaPrestaciones("g.PrgSgs",
                         "AND g.PrgTip = 3 AND a.FinId = 2 AND a.PrgId = d.PrgId AND b.FinId = 2 "
                         "AND b.PrgId = d.PrgId AND d.FinId = 2") +
    "ORDER BY d.PrgId, b.PreNom";

void AgregarFilas(BaseDatos& bd, const std::string& sql, int mes, std::vector<QStringList>& filas)
{
    // The values follow the order of the placeholders, RAAGes first and RAANro second.
    Consulta c(bd, sql, {GestionActual, mes});
    while (c.Siguiente())
        filas.push_back({c.Texto(0), c.Texto(1), c.Texto(2), c.Texto("Sgs"), c.Texto(4), c.Texto(5),
                         QString::number(c.Largo("Nro")), c.Texto("Cos"), TextoNumero(c.Decimal("Tot")),
                         FormatoDecimal(c.Decimal("Csu"), 2)});
}

}  // namespace

int UltimoNumeroRAAC(BaseDatos& bd, const QString& clase)
{
    return NumeroPeriodoConsolidado(bd, clase, QStringLiteral("RAAC"), QStringLiteral("RAA"));
}

QString ComprobarMesRAAC(BaseDatos& bd, int mes)
{
    const QString corresponde = QStringLiteral("El (RAAC) que corresponde generar es el (RAAC) del mes de %1.");
    const int ultimo = UltimoNumeroRAAC(bd, QStringLiteral("RAAC"));
    // With month 3 consolidated last, 4 passes, 3 is answered as already reported, and 2 or 6 get
    // the text that names month 4.
    if (ultimo != 0) {
        // Tested before the other cases so that the text for the next month is never built for a
        // month 13.
        if (ultimo >= 12)
            return QStringLiteral("Ya fueron generados todos los (RAAC) de la gestión %1.").arg(GestionActual);
        if (ultimo == mes) return QStringLiteral("Este mes ya fue reportado.");
        if (ultimo + 1 == mes) return QString();
        return corresponde.arg(NombreMes(ultimo + 1));
    }
    // With nothing consolidated yet, the sequence starts at the first reported month, not
    // necessarily January: if that is 5, only 5 passes.
    const int primero = UltimoNumeroRAAC(bd, QStringLiteral("RAA"));
    if (primero == 0) return QStringLiteral("No hay puntos de información (PI) reportados.");
    if (primero == mes) return QString();
    return corresponde.arg(NombreMes(primero));
}

std::vector<QStringList> GenerarConsolidadoRAA(BaseDatos& bd, int mes)
{
    std::vector<QStringList> filas;
    // The order of the two calls matters for the save, which opens a header whenever PrgId
    // changes: the rows with PrgId 0 go first and the program blocks follow, already sorted.
    AgregarFilas(bd, kPrestacionesFuente1, mes, filas);
    AgregarFilas(bd, kPrestacionesProgramas, mes, filas);
    return filas;
}

// Works on its own copy, so a caller that passes its rows by copy keeps the unformatted texts.
std::vector<QStringList> FilasRaacMostradas(std::vector<QStringList> filas)
{
    for (QStringList& fila : filas) {
        // A row with fewer than ten columns is left as it is, since index 9 would fall outside it.
        if (fila.size() < 10) continue;
        fila[7] = TextoCosto(fila[7]);
        for (int columna : {8, 9}) fila[columna] = TextoMoneda(ValorTexto(fila[columna]));
    }
    return filas;
}

QString ComprobarCostosRAAC(const std::vector<QStringList>& filas)
{
    for (const QStringList& fila : filas) {
        // The length is measured on the text, decimal point included: "1234567.89" has 10
        // characters and passes, "12345678.90" has 11 and is refused.
        const QString costo = Celda(fila, 9);
        if (costo.size() > 10)
            return QStringLiteral(
                       "El costo de suministros de la prestación %1 - %2 (%3) excede los 10 caracteres "
                       "que el Sistema QUMA puede guardar.")
                .arg(Celda(fila, 4), Celda(fila, 5), costo);
    }
    return QString();
}

int GuardarConsolidadoRAA(BaseDatos& bd, const PedidoGuardadoRAAC& pedido)
{
    // Recortar el costo a 10 caracteres guardaría otro número: mejor no guardar nada.
    const QString costos = ComprobarCostosRAAC(pedido.filas);
    // No transaction is open at this point, so returning 0 leaves nothing to undo.
    if (!costos.isEmpty()) {
        MostrarAdvertencia(costos);
        return 0;
    }
    // The duplicate check, the new keys and the inserts share this transaction; a rejection leaves
    // it before Confirmar.
    Transaccion transaccion(bd);
    // Otra copia del programa pudo guardar el mes mientras esta ventana lo generaba.
    if (ConsolidadoGuardado(bd, QStringLiteral("RAAC"), pedido.mes))
        Rechazar(IconoMensaje::Exclamacion, QStringLiteral("Este mes ya fue reportado."));
    const int gesId = UltimaGestion();
    const ConteosPuntos sumas = SumarConteosReportes(bd, QStringLiteral("RAA"), pedido.mes);
    // An empty table counts as 0, so its first key is 1. The variable clave advances with the
    // headers, while primera keeps the value to return.
    int clave = bd.Valor("SELECT ifnull(max(a.RAACId), 0) FROM TblRAACs AS a").toInt();
    const int primera = clave + 1;
    const char* const encabezado =
        "INSERT INTO TblRAACs (RAACId, FinId, PrgId, RAACNro, RAACMes, RAACReg, RAACRep, RAACCon, GesId) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Without this header a month with no attentions would leave no trace in TblRAACs.
    if (pedido.filas.empty()) {
        bd.Ejecutar(encabezado, {primera, 1, 0, pedido.mes, pedido.nombreMes, pedido.ventana.registrados,
                                 pedido.ventana.reportados, pedido.ventana.consolidados, gesId});
    } else {
        // Todos los encabezados de un RAAC llevan los mismos conteos.
        const ConteosPuntos conteos = ConteosEncabezado(NivelConsolidacion, pedido.ventana, sumas);
        QString anterior;
        bool primeraFila = true;
        for (const QStringList& fila : pedido.filas) {
            const QString programa = Celda(fila, 1);
            // Programs 0, 0, 7, 7, 9 after a highest key of 20 give headers 21, 22 and 23.
            // primeraFila forces the first header even when the first program compares equal to
            // the still empty anterior. Rows of one program must be adjacent, or it would get a
            // second header.
            if (primeraFila || EnteroCelda(programa) != EnteroCelda(anterior)) {
                ++clave;
                bd.Ejecutar(encabezado,
                            {clave, EnteroCelda(Celda(fila, 0)), EnteroCelda(programa), pedido.mes, pedido.nombreMes,
                             conteos.registrados, conteos.reportados, conteos.consolidados, gesId});
                anterior = programa;
                primeraFila = false;
            }
            // The line takes the key of the header opened last. The cut to 10 characters removes
            // nothing here, because ComprobarCostosRAAC has already refused longer texts.
            Consulta(bd, "INSERT INTO TblRAAC (RAACId, PreId, RAACNro, RAACCos, RAACSum) VALUES (?, ?, ?, ?, ?)",
                     {clave, EnteroCelda(Celda(fila, 2)), EnteroCelda(Celda(fila, 6)), Celda(fila, 7),
                      Celda(fila, 9).left(10)})
                .Ejecutar();
        }
    }
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return primera;
}
