/*
 * Prepares a programming of twelve months: it lists the supplies, reads their consumption over the
 * chosen period, works out the average and the increased quantity, and stores the document.
 * MesDePeriodo turns a column of the period into year, quarter and month, and LeerConsumosPeriodo
 * groups the columns by quarter so that each quarter takes one query. GuardarProgramacion writes
 * header, lines and last-use mark in one transaction. The number and text helpers used in saving
 * also serve the quotation requests.
 */
#include "programming/Programaciones.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Moneda.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Las columnas de consumo de un mes del trimestre según la fuente (0 las tres sumadas).
std::string ColumnasFuenteProgramacion(const char* prefijo, int fuente)
{
    // The prefix "b." assumes that the query gives the line table the alias b.
    const std::string p = prefijo;
    std::string columnas;
    for (int mes = 1; mes <= 3; ++mes) {
        const std::string m = std::to_string(mes);
        std::string expresion;
        switch (fuente) {
        case 1: expresion = "b." + p + "S" + m; break;
        case 2: expresion = "b." + p + "P" + m; break;
        case 3: expresion = "b." + p + "V" + m; break;
        default: expresion = "b." + p + "S" + m + " + b." + p + "P" + m + " + b." + p + "V" + m; break;
        }
        columnas += ", " + expresion + " AS C" + m;
    }
    return columnas;
}

// Un trimestre de un año: la lectura de sus tres meses para todos los suministros.
SentenciaProgramacion SentenciaTrimestreProgramacion(const FiltrosProgramacion& f, int anio, int trimestre)
{
    // Source 2 without a programme is read from the general tables through their P columns; only a
    // specific programme goes to the programme tables.
    const bool porPrograma = f.fuente == 2 && f.programa != 0;
    // The four queries return supply, C1, C2 and C3 in that order, because LeerConsumosPeriodo
    // reads them by position. They also sort by order key, which decides which line counts when a
    // supply appears twice in a quarter.
    if (f.punto != 0 && porPrograma)
        return {
            "SELECT b.SelId AS Sel, b.CPTPCP1 AS C1, b.CPTPCP2 AS C2, b.CPTPCP3 AS C3 "
            "FROM TblCPTPs AS a, TblCPTP AS b WHERE a.CPTPId = b.CPTPId AND a.PunId = ? AND a.CPTPGes = ? "
            "AND a.CPTPNro = ? AND a.PrgId = ? ORDER BY a.CPTPId",
            {f.punto, anio, trimestre, f.programa}};
    if (f.punto != 0)
        return {"SELECT b.SelId AS Sel" + ColumnasFuenteProgramacion("CPTC", f.fuente) +
                    " FROM TblCPTs AS a, TblCPT AS b WHERE a.CPTId = b.CPTId AND a.PunId = ? AND a.CPTGes = ? "
                    "AND a.CPTNro = ? ORDER BY a.CPTId",
                {f.punto, anio, trimestre}};
    if (porPrograma)
        return {
            "SELECT b.SelId AS Sel, b.CPTCPCP1 AS C1, b.CPTCPCP2 AS C2, b.CPTCPCP3 AS C3 "
            "FROM TblCPTCPs AS a, TblCPTCP AS b, TblGestion AS c WHERE a.GesId = c.GesId "
            "AND a.CPTCPId = b.CPTCPId AND c.GesNro = ? AND a.CPTCPNro = ? AND a.PrgId = ? ORDER BY a.CPTCPId",
            {anio, trimestre, f.programa}};
    return {"SELECT b.SelId AS Sel" + ColumnasFuenteProgramacion("CPTCC", f.fuente) +
                " FROM TblCPTCs AS a, TblCPTC AS b, TblGestion AS c WHERE a.GesId = c.GesId "
                "AND a.CPTCId = b.CPTCId AND c.GesNro = ? AND a.CPTCNro = ? ORDER BY a.CPTCId",
            {anio, trimestre}};
}

const char* const kSqlUltimasGestiones = "SELECT a.GesNro AS Ano FROM TblGestion AS a ORDER BY 1 DESC LIMIT 3";

const char* const kSqlUltimaProgramacion = "SELECT a.PgsId AS Id FROM TblProgramaciones AS a ORDER BY 1 DESC LIMIT 1";

const char* const kSqlCabeceraProgramacion =
    "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, PgsPun, PgsFch) "
    "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)";

const char* const kSqlLineaProgramacion =
    "INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, PgmMs1, PgmMs2, PgmMs3, PgmMs4, PgmMs5, PgmMs6, PgmMs7, "
    "PgmMs8, PgmMs9, PgmMs10, PgmMs11, PgmMs12, PgmCPM, PgmCon, PgmInc, PgmObs) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

}  // namespace

// The position in the list matches the "periodo" of MesDePeriodo: 0 starts in January, 1 in
// December, 3 in October. Reordering the texts would label the wrong months.
const QStringList& TextosPeriodos()
{
    static const QStringList textos = {QStringLiteral("enero - diciembre"),   QStringLiteral("diciembre - noviembre"),
                                       QStringLiteral("noviembre - octubre"), QStringLiteral("octubre - septiembre"),
                                       QStringLiteral("septiembre - agosto"), QStringLiteral("agosto - julio"),
                                       QStringLiteral("julio - junio"),       QStringLiteral("junio - mayo"),
                                       QStringLiteral("mayo - abril"),        QStringLiteral("abril - marzo"),
                                       QStringLiteral("marzo - febrero"),     QStringLiteral("febrero - enero")};
    return textos;
}

MesPeriodo MesDePeriodo(int anio, int periodo, int columna)
{
    // Columns run from 1 to 12 and periods from 0 to 11. For period 3, column 1 gives 10, October,
    // and column 4 gives 13 % 12 = 1, January. A remainder of 0 stands for December.
    int mes = (12 - periodo + columna) % 12;
    if (mes == 0) mes = 12;
    // The first "periodo" columns fall in the year before. With year 2024 and period 3, column 1
    // is October 2023, quarter 4 and month 1 of it, while column 4 is January 2024.
    return {columna <= periodo ? anio - 1 : anio, (mes - 1) / 3 + 1, (mes - 1) % 3 + 1};
}

QList<int> UltimasGestiones()
{
    QList<int> anios;
    Consulta gestiones(ConexionActual(), kSqlUltimasGestiones);
    while (gestiones.Siguiente()) anios << gestiones.Entero("Ano");
    return anios;
}

QString TextoSinInformeProgramacion(const FiltrosProgramacion& filtros)
{
    static const char* const kSqlHayCpt = "SELECT 1 FROM TblCPT AS a WHERE a.SelId > 0 LIMIT 1";
    static const char* const kSqlHayCptc = "SELECT 1 FROM TblCPTC AS a WHERE a.SelId > 0 LIMIT 1";
    const bool unPunto = filtros.punto != 0;
    // Checks only that some order line exists in the table for points or in the consolidated one;
    // it does not look at the particular point, year or source.
    if (!ConexionActual().Valor(unPunto ? kSqlHayCpt : kSqlHayCptc).isNull()) return QString();
    return unPunto ? QStringLiteral("No hay CPT de los puntos de información registrados.")
                   : QStringLiteral("No hay CPTC registrados.");
}

SentenciaProgramacion SentenciaSuministrosProgramables(const FiltrosProgramacion& filtros, bool respaldo)
{
    const bool unPunto = filtros.punto != 0;
    std::string sql = "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, ";
    QVariantList valores;
    // The fallback takes the supplies named in order lines and gives them a fixed cost of "0". It
    // binds no values, so with a point chosen it lists the supplies ordered by any point.
    if (respaldo) {
        sql += unPunto ? "'0' FROM TblSeleccion AS a, TblCPT AS b " : "'0' FROM TblSeleccion AS a, TblCPTC AS b ";
        sql += "WHERE a.SelId > 0 AND a.SelAct = 1 ";
        if (filtros.clasificada) sql += "AND a.SelCla = 1 ";
        sql += "AND a.SelId = b.SelId ";
    } else {
        // El promedio se formatea al cargar ("0.00"): el motor no redondea como se muestra.
        sql += unPunto ? "avg(CAST(b.LotCos AS REAL)) FROM TblSeleccion AS a, TblIFV AS b, TblIFVs AS c "
                       : "avg(CAST(b.LotCos AS REAL)) FROM TblSeleccion AS a, TblIFVC AS b ";
        sql += "WHERE a.SelId > 0 AND a.SelAct = 1 ";
        if (filtros.clasificada) sql += "AND a.SelCla = 1 ";
        sql += "AND a.SelId = b.SelId ";
        if (unPunto) sql += "AND b.IfvId = c.IfvId ";
        sql += "AND b.LotCos <> '0' ";
        if (unPunto) {
            sql += "AND c.PunId = ? ";
            valores << filtros.punto;
        }
    }
    // The grouping leaves one row per supply: in the fallback it removes the repeats from the join
    // with the orders, otherwise it makes the average cover each supply's lots.
    sql +=
        "GROUP BY a.SelTip, a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon "
        "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon";
    return {std::move(sql), std::move(valores)};
}

std::unordered_map<int, ConsumosMeses> LeerConsumosPeriodo(const FiltrosProgramacion& filtros,
                                                           const std::function<void()>& avanzar)
{
    // Las columnas de cada trimestre del período, en el orden de los meses.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> trimestres;
    // A period that starts with a quarter touches four quarters, any other five. Period 1 has
    // December in quarter 4 of the previous year and October and November in quarter 4 of the
    // current one; the year in the key keeps them apart.
    for (int columna = 1; columna <= 12; ++columna) {
        const MesPeriodo mes = MesDePeriodo(filtros.anio, filtros.periodo, columna);
        trimestres[{mes.anio, mes.trimestre}].push_back({columna - 1, mes.mesTrimestre});
    }
    std::unordered_map<int, ConsumosMeses> consumos;
    BaseDatos& bd = ConexionActual();
    for (const auto& [clave, columnas] : trimestres) {
        const SentenciaProgramacion s = SentenciaTrimestreProgramacion(filtros, clave.first, clave.second);
        Consulta lineas(bd, s.sql, s.valores);
        std::unordered_map<int, bool> vistos;
        while (lineas.Siguiente()) {
            const int suministro = lineas.Entero(0);
            // Only the first line of a supply in the quarter counts, the one from the order with
            // the lowest key; later ones are neither added nor allowed to overwrite it.
            if (!vistos.emplace(suministro, true).second) continue;
            ConsumosMeses& meses = consumos.try_emplace(suministro).first->second;
            // The month of the quarter, 1 to 3, doubles as the column number in the query, since
            // column 0 is the supply. Months outside the period are not copied.
            for (const auto& [indice, mesTrimestre] : columnas) meses[indice] = lineas.Largo(mesTrimestre);
        }
        // Called once per quarter read, so four or five times in all; an empty function is
        // allowed.
        if (avanzar) avanzar();
    }
    return consumos;
}

qint64 CalcularCPMProgramacion(const ConsumosMeses& meses)
{
    int conConsumo = 0;
    qint64 suma = 0;
    for (qint64 valor : meses) {
        if (valor > 0) ++conConsumo;
        suma += valor;
    }
    // Avoids dividing by zero. Only months above zero count in the divisor: 100 spread over four
    // of the twelve months gives 100 / 4 = 25.
    if (conConsumo == 0) return 0;
    return TechoQuinceCifras(static_cast<double>(suma) / conConsumo);
}

Programado CalcularProgramado(qint64 total, int incremento, const QString& costoUnitario)
{
    // The increase is rounded on its own and then added to the total: 125 with 10 percent gives
    // 12.5, rounded to the even 12, and a quantity of 137.
    const qint64 cantidad = RedondearPar(static_cast<double>(total) * incremento / 100.0) + total;
    return {cantidad, TextoImporte(costoUnitario, QString::number(cantidad))};
}

QString TextoGuardadoDocumento(const QString& texto, int ancho)
{
    return texto.isEmpty() ? QStringLiteral("0") : texto.left(ancho);
}

// Call it inside the transaction that inserts the document, as both save functions do. With 8
// proposed and 10 the last stored it returns 11; with 5 the last it keeps 8, even though that
// leaves a gap.
int NumeroDocumentoLibre(std::string_view sqlUltimo, int propuesto)
{
    // El número que mostró "&Nuevo" pudo tomarlo otro guardado.
    return std::max(propuesto, ConsultarId(sqlUltimo) + 1);
}

int SiguienteProgramacion() { return ConsultarId(kSqlUltimaProgramacion) + 1; }

int GuardarProgramacion(const DatosProgramacion& datos)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    const int numero = NumeroDocumentoLibre(kSqlUltimaProgramacion, datos.numero);
    // The slash is part of the test: "0/140" becomes "Solo consumos", while "10/140" is stored as
    // it is.
    const QString programados =
        datos.programados.startsWith(QLatin1String("0/")) ? QStringLiteral("Solo consumos") : datos.programados;
    // Eight values for nine columns, because PgsTip is written as a literal 1 in the statement.
    bd.Ejecutar(kSqlCabeceraProgramacion,
                {numero, datos.fuente, datos.programa, datos.periodo.left(50), programados.left(50),
                 TextoGuardadoDocumento(datos.clasificacion, 100), datos.punto.left(100), datos.fecha});
    Consulta linea(bd, kSqlLineaProgramacion);
    for (const LineaProgramacion& l : datos.lineas) {
        // The order must follow the column list: three values, the twelve months, then four more,
        // which makes the 19 placeholders.
        QVariantList valores = {numero, l.suministro, l.costo};
        for (qint64 mes : l.meses) valores << mes;
        valores << l.cpm << l.total << l.incremento << TextoGuardadoDocumento(l.observacion, 250);
        linea.Enlazar(valores);
        linea.Ejecutar();
    }
    // The mark is written before the commit, so it is confirmed together with the document.
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return numero;
}
