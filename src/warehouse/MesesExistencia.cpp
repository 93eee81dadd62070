/*
 * Works out how many months the stock of each supply will last, from its balance and its average
 * monthly consumption. CalcularMesesExistencia drives it over rows of text: three readers fill in
 * the balance, the months of the current year and those of earlier years, then missing cells
 * become "0", and from these come the average and finally the months of stock. Beside the rows
 * runs a set per row with the columns already written, which keeps the first value read and tells
 * a missing report from a null one. Month columns are aligned to the right, the latest at
 * UltimoMes, and the code counts on that being the column just before Cpm. GestionActual is the
 * shared current year on which the queries and titles depend.
 */
#include "warehouse/MesesExistencia.h"

#include "shared/BaseDatos.h"
#include "shared/Fechas.h"
#include "shared/ValoresIngreso.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {

// Takes the report with the highest id, that is, the last one recorded, which need not be the one
// with the highest month number.
const char* const kSqlMesPuntoMed =
    "SELECT a.IMMId AS Id, a.IMMNro AS Nro FROM TblIMMs AS a WHERE a.IMMGes = ? AND a.PunId = ? "
    "ORDER BY a.IMMId DESC LIMIT 1";
const char* const kSqlMesTodosMed =
    "SELECT a.IMMCId AS Id, a.IMMCNro AS Nro FROM TblIMMCs AS a, TblGestion AS b "
    "WHERE a.GesId = b.GesId AND b.GesNro = ? ORDER BY a.IMMCId DESC LIMIT 1";

// Las columnas de una cantidad: la de la fuente, o las tres sumadas.
QStringList LetrasFuenteMed(int fuente)
{
    // 1 gives S, 2 gives P and 3 gives V; any other number falls through to the three together.
    if (fuente >= 1 && fuente <= 3) return {QString(QLatin1Char("SPV"[fuente - 1]))};
    return {QStringLiteral("S"), QStringLiteral("P"), QStringLiteral("V")};
}

// Builds an SQL expression by asking termino for the piece of each letter: for consumption at a
// point with all sources, "b.IMMCMS + b.IMMCMP + b.IMMCMV". The pieces go without parentheses, so
// they may contain only additions and subtractions.
QString SumaFuentesMed(int fuente, const std::function<QString(const QString&)>& termino)
{
    QStringList partes;
    for (const QString& letra : LetrasFuenteMed(fuente)) partes << termino(letra);
    return partes.join(QStringLiteral(" + "));
}

// Los informes del punto (b = TblIMM, a = TblIMMs) o del consolidado (c = TblIMMC).
struct FuenteInformesMed {
    QString prefijo;  // "b.IMM" o "c.IMMC"
    QString id;       // el SelId de la línea
    QString mes;      // el número de mes del informe
    QString desde;
    QString condicion;
};

// The aliases change role between the branches: b is the header of the consolidated report but the
// line of the point report. Columns should therefore be taken from the returned fields, never
// written by hand. The condition ends in a space so that the callers can append their month
// filter.
FuenteInformesMed InformesMed(const PedidoMed& pedido)
{
    if (pedido.todos)
        return {QStringLiteral("c.IMMC"), QStringLiteral("c.SelId"), QStringLiteral("b.IMMCNro"),
                QStringLiteral("FROM TblGestion AS a, TblIMMCs AS b, TblIMMC AS c "),
                QStringLiteral("WHERE a.GesId = b.GesId AND b.IMMCId = c.IMMCId AND a.GesNro = ? ")};
    return {QStringLiteral("b.IMM"), QStringLiteral("b.SelId"), QStringLiteral("a.IMMNro"),
            QStringLiteral("FROM TblIMMs AS a, TblIMM AS b "),
            QStringLiteral("WHERE a.IMMId = b.IMMId AND a.IMMGes = ? AND a.PunId = ? ")};
}

// Same order as the question marks in the condition of InformesMed; the month of the caller is
// added behind.
QVariantList ValoresInformesMed(const PedidoMed& pedido, int gestion)
{
    if (pedido.todos) return {gestion};
    return {gestion, pedido.punto};
}

// El texto de una celda leída: el número tal cual; nulo, vacío.
QString TextoCeldaMed(const Consulta& consulta, int indice)
{
    return consulta.EsNulo(indice) ? QString() : consulta.Texto(indice);
}

// Dónde está cada suministro de la lista.
QHash<qint64, int> FilasPorSuministroMed(const std::vector<QStringList>& filas)
{
    QHash<qint64, int> posiciones;
    // If a supply appears twice in the list, the last row keeps the position and the earlier one
    // receives no readings.
    for (int i = 0; i < int(filas.size()); ++i)
        posiciones.insert(filas[size_t(i)].value(ColMed::SelId).toLongLong(), i);
    return posiciones;
}

// Lee una parte: por cada fila del resultado, "escribir" recibe la fila de la lista del
// suministro (las que no están en la lista no cuentan). Cada celda se escribe una sola vez:
// la primera fila que la llena es la que vale.
void LeerParteMed(BaseDatos& bd, const QString& sql, const QVariantList& valores, const QHash<qint64, int>& posiciones,
                  const std::function<void(const Consulta&, QStringList&, QSet<int>&)>& escribir,
                  std::vector<QStringList>& filas, std::vector<QSet<int>>& escritas)
{
    // The query must name the supply column Id. One position serves for both filas and escritas,
    // so the two must have the same size and order.
    Consulta consulta(bd, sql.toStdString(), valores);
    const int id = consulta.Columna("Id");
    while (consulta.Siguiente()) {
        const auto posicion = posiciones.constFind(consulta.Largo(id));
        if (posicion == posiciones.cend()) continue;
        escribir(consulta, filas[size_t(*posicion)], escritas[size_t(*posicion)]);
    }
}

void EscribirUnaVezMed(QStringList& fila, QSet<int>& escritas, int columna, const QString& texto)
{
    if (escritas.contains(columna)) return;
    // The column is marked even when the text is empty: a null that was read counts as written, so
    // later rows do not replace it and CompletarCerosMed does not turn it into "0".
    escritas.insert(columna);
    fila[columna] = texto;
}

void LeerSaldosMed(BaseDatos& bd, const PedidoMed& pedido, int mes, const QHash<qint64, int>& posiciones,
                   std::vector<QStringList>& filas, std::vector<QSet<int>>& escritas)
{
    if (mes == 0) return;  // no hay informe del mes 0
    const FuenteInformesMed informes = InformesMed(pedido);
    const QString& p = informes.prefijo;
    // With amounts of 100, 50, 30, 5 and 2 in that order the balance is 100 + 50 - 30 + 5 - 2 =
    // 123. In SQL a single null among them makes the whole sum null, and the cell is left empty.
    const QString saldo = SumaFuentesMed(pedido.fuente, [&p](const QString& x) {
        return QStringLiteral("%1SM%2 + %1RM%2 - %1CM%2 + %1AP%2 - %1AN%2").arg(p, x);
    });
    const QString sql = QStringLiteral("SELECT %1 AS Id, %2 AS Sal ").arg(informes.id, saldo) + informes.desde +
                        informes.condicion + QStringLiteral("AND %1 = ?").arg(informes.mes);
    QVariantList valores = ValoresInformesMed(pedido, GestionActual);
    valores << mes;
    LeerParteMed(
        bd, sql, valores, posiciones,
        [](const Consulta& consulta, QStringList& fila, QSet<int>& escrita) {
            EscribirUnaVezMed(fila, escrita, ColMed::Saldo, TextoCeldaMed(consulta, consulta.Columna("Sal")));
        },
        filas, escritas);
}

void LeerMesesActualesMed(BaseDatos& bd, const PedidoMed& pedido, int mes, const QHash<qint64, int>& posiciones,
                          std::vector<QStringList>& filas, std::vector<QSet<int>>& escritas)
{
    if (mes == 0) return;
    const FuenteInformesMed informes = InformesMed(pedido);
    const QString& p = informes.prefijo;
    const QString consumo =
        SumaFuentesMed(pedido.fuente, [&p](const QString& x) { return QStringLiteral("%1CM%2").arg(p, x); });
    const QString sql =
        QStringLiteral("SELECT %1 AS Mes, %2 AS Id, %3 AS Con ").arg(informes.mes, informes.id, consumo) +
        informes.desde + informes.condicion + QStringLiteral("AND %1 BETWEEN 1 AND ?").arg(informes.mes);
    QVariantList valores = ValoresInformesMed(pedido, GestionActual);
    valores << mes;
    LeerParteMed(
        bd, sql, valores, posiciones,
        [mes](const Consulta& consulta, QStringList& fila, QSet<int>& escrita) {
            const int k = consulta.Entero("Mes");
            // With mes 5, month 5 lands on UltimoMes and month 1 four columns to its left. Months
            // are written from January even when the period asked for is shorter; CalcularCpm then
            // reads just the last ones.
            EscribirUnaVezMed(fila, escrita, ColMed::UltimoMes - (mes - k),
                              TextoCeldaMed(consulta, consulta.Columna("Con")));
        },
        filas, escritas);
}

// El k-ésimo mes antes de enero (1 diciembre anterior ... 24 enero de dos gestiones atrás)
// de un mes de un trimestre de una gestión anterior; 0 fuera de las dos gestiones.
int MesAnteriorMed(int gestion, int trimestre, int mesTrimestre)
{
    // With GestionActual 2024, August 2023 is quarter 3, month 2: 0 * 12 + 1 * 3 + 1 + 1 = 5, the
    // fifth month back from January. January 2022 gives 12 + 9 + 2 + 1 = 24.
    const int atras = GestionActual - 1 - gestion;
    if (atras < 0 || atras > 1 || trimestre < 1 || trimestre > 4) return 0;
    return atras * 12 + (4 - trimestre) * 3 + (3 - mesTrimestre) + 1;
}

void LeerMesesAnterioresMed(BaseDatos& bd, const PedidoMed& pedido, int mes, const QHash<qint64, int>& posiciones,
                            std::vector<QStringList>& filas, std::vector<QSet<int>>& escritas)
{
    // What the current year does not cover: a period of 12 months with mes 5 needs 7 from before,
    // June to December. When the current year is enough there is nothing to read.
    const int anteriores = pedido.meses - mes;
    if (anteriores <= 0) return;
    const bool todos = pedido.todos;
    const QString q = todos ? QStringLiteral("c.CPTCC") : QStringLiteral("b.CPTC");
    QStringList consumos;
    // One row of these tables holds a whole quarter, with a column for each of its months; they
    // come out as Con1, Con2 and Con3.
    for (int j = 1; j <= 3; ++j)
        consumos << SumaFuentesMed(pedido.fuente, [&](const QString& x) { return q + x + QString::number(j); }) +
                        QStringLiteral(" AS Con%1").arg(j);
    const QString sql = todos ? QStringLiteral(
                                    "SELECT a.GesNro AS Ges, b.CPTCNro AS Tri, c.SelId AS Id, %1 "
                                    "FROM TblGestion AS a, TblCPTCs AS b, TblCPTC AS c "
                                    "WHERE a.GesId = b.GesId AND b.CPTCId = c.CPTCId AND a.GesNro BETWEEN ? AND ?")
                                    .arg(consumos.join(QStringLiteral(", ")))
                              : QStringLiteral(
                                    "SELECT a.CPTGes AS Ges, a.CPTNro AS Tri, b.SelId AS Id, %1 "
                                    "FROM TblCPTs AS a, TblCPT AS b "
                                    "WHERE a.CPTId = b.CPTId AND a.CPTGes BETWEEN ? AND ? AND a.PunId = ?")
                                    .arg(consumos.join(QStringLiteral(", ")));
    // Up to 12 earlier months fit in last year; beyond that the year before is read too.
    // MesAnteriorMed discards anything older, so a longer period would need changes in both
    // places.
    QVariantList valores{GestionActual - (anteriores > 12 ? 2 : 1), GestionActual - 1};
    if (!todos) valores << pedido.punto;
    // The column of January of the current year, or Cpm itself when mes is 0. The k-th earlier
    // month goes k columns to its left.
    const int primeraActual = ColMed::Cpm - mes;
    LeerParteMed(
        bd, sql, valores, posiciones,
        [&](const Consulta& consulta, QStringList& fila, QSet<int>& escrita) {
            for (int j = 1; j <= 3; ++j) {
                const int k = MesAnteriorMed(consulta.Entero("Ges"), consulta.Entero("Tri"), j);
                // A quarter can straddle the start of the period: with 7 earlier months, the
                // second quarter contributes June (k = 7), while May and April are dropped.
                if (k < 1 || k > anteriores) continue;
                const QByteArray campo = QByteArray("Con") + QByteArray::number(j);
                EscribirUnaVezMed(fila, escrita, primeraActual - k,
                                  TextoCeldaMed(consulta, consulta.Columna(campo.constData())));
            }
        },
        filas, escritas);
}

// Las celdas que se leyeron sin fila de informe valen "0".
void CompletarCerosMed(const PedidoMed& pedido, int mes, std::vector<QStringList>& filas,
                       const std::vector<QSet<int>>& escritas)
{
    // Lists the columns the three readers were meant to fill, with the same position formulas; a
    // change in one of them must be repeated here. With mes 0 no balance is read, so it ends up as
    // "0".
    QList<int> leidas{ColMed::Saldo};
    for (int k = 1; k <= mes; ++k) leidas << ColMed::UltimoMes - (mes - k);
    for (int k = 1; k <= pedido.meses - mes; ++k) leidas << ColMed::Cpm - mes - k;
    for (size_t i = 0; i < filas.size(); ++i)
        for (int columna : leidas)
            if (!escritas[i].contains(columna)) filas[i][columna] = QStringLiteral("0");
}

// Empty or unreadable text gives 0, so a null month does not enter the average.
double ValorMed(const QString& texto) { return texto.trimmed().toDouble(); }

}  // namespace

int MesReporteMed(BaseDatos& bd, const PedidoMed& pedido)
{
    Consulta consulta(bd, pedido.todos ? kSqlMesTodosMed : kSqlMesPuntoMed,
                      pedido.todos ? QVariantList{GestionActual} : QVariantList{GestionActual, pedido.punto});
    // No report, a null number and one outside 1 to 12 all come back as 0. The readers take 0 as a
    // year without reports, and the whole period is then drawn from earlier years.
    if (!consulta.Siguiente() || consulta.EsNulo("Nro")) return 0;
    const int mes = consulta.Entero("Nro");
    return mes >= 1 && mes <= 12 ? mes : 0;
}

QString TextoSinInformeMed(const PedidoMed& pedido)
{
    return (pedido.todos ? QStringLiteral("No hay IMMC registrados en la gestión %1.")
                         : QStringLiteral("No hay IMM del punto de información registrados en la gestión %1."))
        .arg(GestionActual);
}

SentenciaLista SentenciaSuministrosMed(bool clasificada)
{
    SentenciaLista sentencia;
    sentencia.sql = QStringLiteral(
        "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon FROM TblSeleccion AS a "
        "WHERE a.SelId > 0 AND a.SelAct = 1 ");
    // Goes in between the WHERE and the ORDER BY, which is why the pieces end in a space.
    if (clasificada) sentencia.sql += QStringLiteral("AND a.SelCla = 1 ");
    sentencia.sql += QStringLiteral("ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon");
    return sentencia;
}

void CalcularMesesExistencia(BaseDatos& bd, const PedidoMed& pedido, int mes, std::vector<QStringList>& filas,
                             const std::function<void()>& avanzar)
{
    const auto paso = [&avanzar] {
        if (avanzar) avanzar();
    };
    // The readers and the steps below write by column index, so each row must first reach its full
    // width.
    for (QStringList& fila : filas)
        while (fila.size() < ColMed::Total) fila << QString();
    const QHash<qint64, int> posiciones = FilasPorSuministroMed(filas);
    std::vector<QSet<int>> escritas(filas.size());
    LeerSaldosMed(bd, pedido, mes, posiciones, filas, escritas);
    paso();
    LeerMesesActualesMed(bd, pedido, mes, posiciones, filas, escritas);
    paso();
    LeerMesesAnterioresMed(bd, pedido, mes, posiciones, filas, escritas);
    // Needs the three readers finished, since it goes by the columns they marked, and must come
    // before the average so that the months it covers are complete.
    CompletarCerosMed(pedido, mes, filas, escritas);
    paso();
    for (QStringList& fila : filas) fila[ColMed::Cpm] = CalcularCpm(fila, pedido.meses);
    paso();
    // Runs after the averages because it divides by the value the previous loop left in Cpm.
    for (QStringList& fila : filas) fila[ColMed::Med] = CalcularMed(fila[ColMed::Saldo], fila[ColMed::Cpm]);
    paso();
}

QString CalcularCpm(const QStringList& fila, int meses)
{
    double suma = 0;
    int cuenta = 0;
    // Walks left from Cpm over the last months. Those with no consumption are left out of the
    // divisor too: 10, 0 and 20 average 15, not 10.
    for (int j = 1; j <= meses; ++j) {
        const double valor = ValorMed(fila.value(ColMed::Cpm - j));
        if (valor > 0) {
            suma += valor;
            ++cuenta;
        }
    }
    if (cuenta == 0) return QStringLiteral("0");
    // Rounds to a whole number, halves away from zero: 5 and 6 give 6. An average below 0.5
    // becomes "0", which CalcularMed treats as no consumption.
    return QString::number(qint64(std::round(suma / cuenta)));
}

QString CalcularMed(const QString& saldo, const QString& cpm)
{
    // Compares the text, not the value: just "0" counts as zero. An empty balance goes on as if
    // there were one and its value is 0 in the division.
    const bool sinSaldo = saldo == QLatin1String("0");
    const bool sinConsumo = cpm == QLatin1String("0");
    // The three zero cases give different texts so that they can be told apart: "0" with neither
    // balance nor consumption, "0.0" with consumption but no balance, and "00" with balance but no
    // consumption. The last one also avoids dividing by zero.
    if (sinSaldo && sinConsumo) return QStringLiteral("0");
    if (sinSaldo) return QStringLiteral("0.0");
    if (sinConsumo) return QStringLiteral("00");
    // Rounds to one decimal: 125 / 40 = 3.125 gives 3.1.
    const double meses = std::round(ValorMed(saldo) / ValorMed(cpm) * 10) / 10;
    // A small negative balance can round to minus zero, which would be printed as "-0.0"; the
    // comparison turns it into plain 0.0.
    return QString::number(meses == 0 ? 0.0 : meses, 'f', 1);
}

QString TextoPeriodoMed(const QString& textoMeses, int mes)
{
    // Without a report this year the period ends in December of the year before.
    if (mes == 0) return textoMeses + QStringLiteral(" (Diciembre/%1)").arg(GestionActual - 1);
    return textoMeses + QStringLiteral(" (%1/%2)").arg(NombreMes(mes)).arg(GestionActual);
}

QString TituloMesMed(int columna, int mes)
{
    // Counts months in a single running number so that going back over a year needs no special
    // case. With GestionActual 2024 and mes 5, the column UltimoMes gives 24292: remainder 4, so
    // month 5, and quotient 2024. Five columns to the left, 24287 gives month 12 of 2023. With mes
    // 0 the last column is already December of the previous year.
    const int ultimo = mes == 0 ? GestionActual * 12 : GestionActual * 12 + mes;
    const int cuenta = ultimo - (ColMed::UltimoMes - columna) - 1;
    return NombreMes(cuenta % 12 + 1).left(3) + QLatin1Char('/') + QString::number(cuenta / 12);
}
