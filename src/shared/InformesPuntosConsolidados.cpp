/*
 * Supplies the queries, search conditions, titles, widths and column help of the IMM, RAA, CPT and
 * IFV reports, along with the costing of the RAA rows and the date limits of a quarter. The Campos
 * functions return select lists whose order must agree with the column positions used by the
 * titles, widths and help. RAA rows pass through AjustarCostosRaa, which leaves costs as display
 * text, then through SumarRaa, which reads that text back, and finally FilaTotalesRaa.
 */
#include "shared/InformesPuntosConsolidados.h"

#include "shared/Decimales.h"
#include "shared/Moneda.h"

namespace {

// Un número de fecha (día, mes o año) como se escribe, sin ceros a la izquierda.
QString ParteFechaInforme(const QString& fecha, const char* parte)
{
    // The first percent sign stays and %1 takes the letter, so "d" gives strftime('%d', ...). The
    // inner cast turns "05" into 5 and the outer one makes it text again, "5".
    return QStringLiteral("CAST(CAST(strftime('%%1', %2) AS INTEGER) AS TEXT)").arg(QLatin1String(parte), fecha);
}

}  // namespace

// Returns 27 expressions, from the supply code to SelId. Their order is that of ColImmPunto, which
// readers use to index the result.
QStringList CamposImm(const QString& linea, const QString& prefijo, const QString& sel)
{
    const auto campo = [&](const char* cantidad, const char* fuente) {
        return QStringLiteral("%1.%2%3%4").arg(linea, prefijo, QLatin1String(cantidad), QLatin1String(fuente));
    };
    const auto suma = [&campo](const char* cantidad) {
        return QStringLiteral("(%1 + %2 + %3)").arg(campo(cantidad, "S"), campo(cantidad, "P"), campo(cantidad, "V"));
    };
    // The sources are balanced separately. Note the argument order: AP is the third term and is
    // added, while CM and AN are the two subtracted.
    const auto saldoFinal = [&campo](const char* fuente) {
        return QStringLiteral("(%1 + %2 + %3 - %4 - %5)")
            .arg(campo("SM", fuente), campo("RM", fuente), campo("AP", fuente), campo("CM", fuente),
                 campo("AN", fuente));
    };
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    // Opening balance, receipts and consumption each take four columns: S, P, V and the sum.
    for (const char* cantidad : {"SM", "RM", "CM"}) {
        for (const char* fuente : {"S", "P", "V"}) campos << campo(cantidad, fuente);
        campos << suma(cantidad);
    }
    // Adjustments come in pairs per source, ApS, AnS, ApP, AnP, ApV, AnV, without a total.
    for (const char* fuente : {"S", "P", "V"}) campos << campo("AP", fuente) << campo("AN", fuente);
    QStringList finales;
    for (const char* fuente : {"S", "P", "V"}) finales << saldoFinal(fuente);
    // Each balance is already in parentheses, so the three can be added as they are.
    campos << finales << QStringLiteral("(%1 + %2 + %3)").arg(finales[0], finales[1], finales[2]);
    campos << sel + QStringLiteral(".SelId");
    return campos;
}

std::vector<ClaveOrden> OrdenSuministros(const QString& sel)
{
    std::vector<ClaveOrden> orden;
    for (const char* nombre : {"SelTip", "SelNom", "SelFof", "SelCon"})
        orden.push_back({sel + QLatin1Char('.') + QLatin1String(nombre)});
    return orden;
}

QString CostoTotalRaa(const QString& linea, const QString& prefijo)
{
    // The numbered markers are reused, so both factors come from the same line. The cast makes the
    // product numeric: 3 attentions at "2.50" give 7.5.
    return QStringLiteral("%1.%2Nro * CAST(%1.%2Cos AS REAL)").arg(linea, prefijo);
}

std::vector<CondicionBusqueda> CondicionesPrestacion(const QString& linea, const QString& prefijo,
                                                     const QString& prestacion, const QString& catalogo)
{
    const QString campoLinea = linea + QLatin1Char('.') + prefijo;
    // The first four entries name fields to search; the last has no field and carries a ready
    // condition on PreCla instead.
    return {
        {.columna = QStringLiteral("Código"), .campos = {prestacion + QStringLiteral(".PreCod")}},
        {.columna = QStringLiteral("Prestación"), .campos = {catalogo + QStringLiteral(".PreNom")}},
        {.columna = QStringLiteral("Nº de Prestaciones"), .campos = {campoLinea + QStringLiteral("Nro")}},
        {.columna = QStringLiteral("Costo Unitario"), .campos = {campoLinea + QStringLiteral("Cos")}, .costo = true},
        {.columna = QStringLiteral("Clasificaciones (Pre)"), .fija = prestacion + QStringLiteral(".PreCla = 1")},
    };
}

// Expects costs as the query returned them and must run once, before SumarRaa. Afterwards the cost
// columns hold display text, which is no longer meant for ValorTexto.
void AjustarCostosRaa(std::vector<QStringList>& filas)
{
    for (size_t i = 0; i < filas.size(); ++i) {
        QStringList& fila = filas[i];
        while (fila.size() < ColRaaPunto::Total) fila << QString();
        // Numbers follow the current order of the rows and start at 1, so sorting or filtering has
        // to come first.
        fila[ColRaaPunto::Numero] = QString::number(i + 1);
        // Una prestación sin costo unitario se costea por los suministros que usó.
        if (ValorTexto(fila[ColRaaPunto::CostoUnitario]) == 0)
            fila[ColRaaPunto::CostoTotal] = fila[ColRaaPunto::CostoSuministros];
        // Formatting waits until after the zero test and the substitution, so a supplies cost
        // copied into the total is still unformatted and goes through TextoMoneda once, like the
        // others.
        fila[ColRaaPunto::CostoUnitario] = TextoCosto(ValorTexto(fila[ColRaaPunto::CostoUnitario]));
        for (int columna : {ColRaaPunto::CostoTotal, ColRaaPunto::CostoSuministros})
            fila[columna] = TextoMoneda(ValorTexto(fila[columna]));
    }
}

TotalesRaa SumarRaa(const std::vector<QStringList>& filas)
{
    double atenciones = 0;
    double total = 0;
    double suministros = 0;
    for (const QStringList& fila : filas) {
        // Attentions were not reformatted, so ValorTexto reads them; the two costs are display
        // text and need ValorMostrado. The totals therefore add the amounts as shown in the rows,
        // including their rounding.
        atenciones += ValorTexto(fila.value(ColRaaPunto::Atenciones));
        total += ValorMostrado(fila.value(ColRaaPunto::CostoTotal));
        suministros += ValorMostrado(fila.value(ColRaaPunto::CostoSuministros));
    }
    return {QString::number(filas.size()), TextoNumero(atenciones), TextoMoneda(total), TextoMoneda(suministros)};
}

QStringList FilaTotalesRaa(const TotalesRaa& totales)
{
    QStringList fila;
    // Creates every cell first, because the assignments below write by index.
    for (int i = 0; i < ColRaaPunto::Total; ++i) fila << QString();
    fila[ColRaaPunto::Atenciones] = totales.atenciones;
    fila[ColRaaPunto::CostoTotal] = totales.costoTotal;
    fila[ColRaaPunto::CostoSuministros] = totales.costoSuministros;
    return fila;
}

QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    // The fourth name serves only the families that have a total column.
    const QString nombres[] = {fuenteS, fuenteP, fuenteV, QStringLiteral("TOTAL")};
    // Cada familia de columnas: la primera, cuántas, su texto y el paso entre ellas.
    struct FamiliaAyuda {
        int primera;
        int cantidad;
        const char* texto;
        int paso;
    };
    // Column = first + i * step. The step is 2 for adjustments because positive and negative
    // alternate: ApV is ApS + 2 * 2 and takes the name in fuenteV.
    static const FamiliaAyuda kFamiliasAyudaImmPunto[] = {
        {ColImmPunto::SmS, 4, "Saldo Inicio del Mes ", 1}, {ColImmPunto::RmS, 4, "Recibido en el Mes ", 1},
        {ColImmPunto::CmS, 4, "Consumo del Mes ", 1},      {ColImmPunto::ApS, 3, "Ajuste Positivo (+) ", 2},
        {ColImmPunto::AnS, 3, "Ajuste Negativo (-) ", 2},  {ColImmPunto::SfS, 4, "Saldo Final del Mes ", 1},
    };
    for (const FamiliaAyuda& familia : kFamiliasAyudaImmPunto)
        for (int i = 0; i < familia.cantidad; ++i)
            if (columna == familia.primera + i * familia.paso)
                return QString::fromUtf8(familia.texto) + nombres[i] + QStringLiteral(".");
    // Supply data and identifier columns belong to no family and get no help.
    return QString();
}

// Returns 31 expressions in the order of TitulosCptPunto. Balances and maximums are kept as lists
// because the quantities to request are built from them further down.
QStringList CamposCpt(const QString& linea, const QString& prefijo, const QString& sel)
{
    const auto campo = [&](const QString& nombre) { return linea + QLatin1Char('.') + prefijo + nombre; };
    // Las tres fuentes de una cantidad y su suma.
    const auto porFuente = [&campo](const char* cantidad) {
        // The result has four items: 0 to 2 are S, P and V, and 3 is their sum. The code below
        // depends on these positions.
        QStringList tres;
        for (const char* fuente : {"S", "P", "V"}) tres << campo(QLatin1String(cantidad) + QLatin1String(fuente));
        return tres << QStringLiteral("(%1 + %2 + %3)").arg(tres[0], tres[1], tres[2]);
    };
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    const QStringList saldos = porFuente("SFP");
    campos << saldos;
    // Los tres meses de cada fuente seguidos de su promedio, y el promedio total.
    const QStringList promedios = porFuente("CPM");
    // Here the source comes before the month: with prefix "CPTC", f = 1 and month "2" the field is
    // CPTCCP2. The average of the same source closes each group of four.
    for (int f = 0; f < 3; ++f) {
        for (const char* mes : {"1", "2", "3"})
            campos << campo(QStringLiteral("C") + QLatin1Char("SPV"[f]) + QLatin1String(mes));
        campos << promedios[f];
    }
    // Index 3 is the sum of the three averages. MED is read as stored, a single field without a
    // source letter.
    campos << promedios[3] << campo(QStringLiteral("MED"));
    const QStringList maximos = porFuente("CM");
    campos << maximos;
    QStringList pedidos;
    // Maximum minus final balance, with no floor at zero: a maximum of 50 and a balance of 80 give
    // -30. The total adds these signed values, so a surplus in one source lowers it: 20 - 30 + 0 =
    // -10.
    for (int f = 0; f < 3; ++f) pedidos << QStringLiteral("(%1 - %2)").arg(maximos[f], saldos[f]);
    campos << pedidos << QStringLiteral("(%1 + %2 + %3)").arg(pedidos[0], pedidos[1], pedidos[2]);
    return campos << sel + QStringLiteral(".SelId");
}

// Four supply fields, then four lot fields, and last the unit cost and the balance of the lot.
// Only the cost goes through an SQL function; the rest are plain columns.
QStringList CamposIfv(const QString& linea, const QString& sel)
{
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    for (const char* nombre : {"LotNro", "LotGen", "LotNac", "LotVto"})
        campos << linea + QLatin1Char('.') + QLatin1String(nombre);
    // El costo del lote como se muestra el dinero.
    return campos << QStringLiteral("costounitario(%1.LotCos)").arg(linea) << linea + QStringLiteral(".LotSdo");
}

std::vector<CondicionBusqueda> CondicionesIfv(const QString& linea, const QString& sel)
{
    // Starts from the general supply conditions and appends those of the lot after them.
    std::vector<CondicionBusqueda> condiciones = CondicionesSuministro(sel, false);
    const QString vence = linea + QStringLiteral(".LotVto");
    condiciones.push_back({.columna = QStringLiteral("Nº de Lote"), .campos = {linea + QStringLiteral(".LotNro")}});
    // The date is offered as three separate fields, day, month and year without leading zeros, so
    // 05/03/2025 is searched as "5", "3" and "2025".
    condiciones.push_back(
        {.columna = QStringLiteral("Fecha de Vencimiento"),
         .campos = {ParteFechaInforme(vence, "d"), ParteFechaInforme(vence, "m"), ParteFechaInforme(vence, "Y")}});
    // Searches the stored LotCos, not the costounitario expression that CamposIfv selects, and
    // marks it as a cost.
    condiciones.push_back(
        {.columna = QStringLiteral("Costo"), .campos = {linea + QStringLiteral(".LotCos")}, .costo = true});
    condiciones.push_back({.columna = QStringLiteral("Cantidad"), .campos = {linea + QStringLiteral(".LotSdo")}});
    return condiciones;
}

std::optional<PeriodoTrimestre> PeriodoDeTrimestre(int trimestre, int gestion)
{
    // Fixed month ends are enough, since no quarter ends in February and leap years change
    // nothing.
    static const char* const kLimitesTrimestre[4][2] = {{"01/01/", "31/03/"},
                                                        {"01/04/", "30/06/"},
                                                        {"01/07/", "30/09/"},
                                                        {"01/10/", "31/12/"}};
    // Must precede the table access, which uses trimestre - 1 as its index. Quarter 2 of 2024
    // gives 01/04/2024 and 30/06/2024.
    if (trimestre < 1 || trimestre > 4) return std::nullopt;
    const QString anio = QString::number(gestion);
    return PeriodoTrimestre{QLatin1String(kLimitesTrimestre[trimestre - 1][0]) + anio,
                            QLatin1String(kLimitesTrimestre[trimestre - 1][1]) + anio};
}

std::optional<PeriodoTrimestre> PeriodoDeTrimestre(const QString& trimestre, int gestion)
{
    static const char* const kTextosTrimestre[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                                   "cuarto trimestre"};
    // The text must match exactly, lower case included; "Primer trimestre" finds nothing and
    // yields nullopt. The position plus one is the quarter number.
    for (int i = 0; i < 4; ++i)
        if (trimestre == QLatin1String(kTextosTrimestre[i])) return PeriodoDeTrimestre(i + 1, gestion);
    return std::nullopt;
}

// Los títulos traen sus propios blancos delante.
QStringList TitulosCptPunto()
{
    // One title per expression of CamposCpt, in the same order. A column added there needs its
    // title here and its width in AnchosCptPunto at the same position.
    return {" Código",        " Nombre Genérico", " Forma Farmacéutica",
            " Concentración", "  SFP  S",         "  SFP  P",
            "  SFP  V",       "    SFP  T",       "    CS-1",
            "   CS-2",        "   CS-3",          "  CPM-S",
            "   CP-1",        "   CP-2",          "   CP-3",
            "  CPM-P",        "   CV-1",          "   CV-2",
            "   CV-3",        "  CPM-V",          "  CPM-T",
            "  MED",          "  CM  S",          "  CM  P",
            "  CM  V",        "     CM  T",       "   CS  S",
            "   CS  P",       "   CS  V",         "     CS  T",
            "SelId"};
}
QList<int> AnchosCptPunto()
{
    QList<int> anchos = {700, 1700, 1700, 1300};
    // The loop gives 800 to every column from the first balance up to the maximum of source V. The
    // six widths after it are for the maximum total, the four columns to request and SelId, which
    // gets 0.
    for (int i = ColCptPunto::SpS; i <= ColCptPunto::CmV; ++i) anchos << 800;
    return anchos << 1000 << 800 << 800 << 1000 << 1000 << 0;
}

QString AyudaColumnaCptPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    const QString nombres[] = {fuenteS, fuenteP, fuenteV};
    // Source 3 stands for the total. The test keeps it from indexing nombres, which has only three
    // entries.
    const auto conFuente = [&nombres](const char* texto, int fuente, const QString& fin) {
        return QString::fromUtf8(texto) + (fuente < 3 ? nombres[fuente] : QStringLiteral("TOTAL")) + fin;
    };
    if (columna >= ColCptPunto::SpS && columna <= ColCptPunto::SpT)
        return conFuente("Saldo Final del Periodo ", columna - ColCptPunto::SpS, QStringLiteral("."));
    // Los consumos de cada fuente: tres meses y su promedio.
    if (columna >= ColCptPunto::Cs1 && columna <= ColCptPunto::CpmV) {
        // Each source takes four consecutive columns, so the quotient is the source and the
        // remainder the month. Offset 6 gives source 1 and remainder 2: the consumption of fuenteP
        // with "(IMM-3)".
        const int fuente = (columna - ColCptPunto::Cs1) / 4;
        const int mes = (columna - ColCptPunto::Cs1) % 4;
        // The fourth column of the group is the average, not a month.
        if (mes == 3) return conFuente("Consumo Promedio Mensual ", fuente, QStringLiteral("."));
        return conFuente("Consumo ", fuente, QStringLiteral(" (IMM-%1).").arg(mes + 1));
    }
    // The average total follows the three groups of four, outside the range above, so it needs its
    // own case.
    if (columna == ColCptPunto::CpmT) return QStringLiteral("Consumo Promedio Mensual TOTAL.");
    if (columna == ColCptPunto::Med) return QStringLiteral("Meses de Existencia Disponble.");
    if (columna >= ColCptPunto::CmS && columna <= ColCptPunto::CmT)
        return conFuente("Cantidad Máxima ", columna - ColCptPunto::CmS, QStringLiteral("."));
    if (columna >= ColCptPunto::CsS && columna <= ColCptPunto::CsT)
        return conFuente("Cantidad a Solicitar ", columna - ColCptPunto::CsS, QStringLiteral("."));
    // The supply columns and SelId fall through to here; the empty text means no help.
    return QString();
}
