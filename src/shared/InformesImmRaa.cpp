/*
 * Builds the SQL fragments of the IMM and RAA reports and finishes the RAA rows once they are
 * read. The IMM side writes field expressions, sort keys and column help whose positions follow
 * ColImmPunto. On the RAA side, AjustarCostosRaa has to run before SumarRaa, because it can
 * replace the total cost that is summed; FilaTotalesRaa then lays the result out as a grid row.
 */
#include "shared/InformesImmRaa.h"

#include "shared/Decimales.h"

namespace {

// The limit is exclusive: 999 still goes to FormatoDecimal with two decimals, while 999.5 goes to
// FormatoMiles.
QString TextoCostoRaa(double valor) { return valor > 999 ? FormatoMiles(valor) : FormatoDecimal(valor, 2); }

}  // namespace

QStringList CamposImm(const QString& linea, const QString& prefijo, const QString& sel)
{
    // Joins alias, prefix, quantity and source: "a", "IMMC", "SM" and "S" give a.IMMCSMS.
    const auto campo = [&](const char* cantidad, const char* fuente) {
        return QStringLiteral("%1.%2%3%4").arg(linea, prefijo, QLatin1String(cantidad), QLatin1String(fuente));
    };
    const auto suma = [&campo](const char* cantidad) {
        return QStringLiteral("(%1 + %2 + %3)").arg(campo(cantidad, "S"), campo(cantidad, "P"), campo(cantidad, "V"));
    };
    // Opening balance plus received plus positive adjustment, minus consumption minus negative
    // adjustment: 10 + 5 + 1 - 4 - 2 = 10.
    const auto saldoFinal = [&campo](const char* fuente) {
        return QStringLiteral("(%1 + %2 + %3 - %4 - %5)")
            .arg(campo("SM", fuente), campo("RM", fuente), campo("AP", fuente), campo("CM", fuente),
                 campo("AN", fuente));
    };
    QStringList campos;
    for (const char* nombre : {"SelCod", "SelNom", "SelFof", "SelCon"})
        campos << sel + QLatin1Char('.') + QLatin1String(nombre);
    // Fields are appended in the order of ColImmPunto, since the grid finds them by position: S,
    // P, V and their sum for each quantity.
    for (const char* cantidad : {"SM", "RM", "CM"}) {
        for (const char* fuente : {"S", "P", "V"}) campos << campo(cantidad, fuente);
        campos << suma(cantidad);
    }
    // Adjustments alternate, positive then negative for each source, and have no total column.
    // AyudaColumnaImmPunto relies on this with its step of 2.
    for (const char* fuente : {"S", "P", "V"}) campos << campo("AP", fuente) << campo("AN", fuente);
    QStringList finales;
    for (const char* fuente : {"S", "P", "V"}) finales << saldoFinal(fuente);
    // The total repeats the three full balance expressions, so a change to saldoFinal reaches it
    // as well.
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
    return QStringLiteral("%1.%2Nro * CAST(%1.%2Cos AS REAL)").arg(linea, prefijo);
}

std::vector<CondicionBusqueda> CondicionesPrestacion(const QString& linea, const QString& prefijo,
                                                     const QString& prestacion, const QString& catalogo)
{
    // Both line fields start with this alias and prefix, so "a" and "RAA" would give a.RAANro and
    // a.RAACos.
    const QString campoLinea = linea + QLatin1Char('.') + prefijo;
    return {
        {.columna = QStringLiteral("Código"), .campos = {prestacion + QStringLiteral(".PreCod")}},
        {.columna = QStringLiteral("Prestación"), .campos = {catalogo + QStringLiteral(".PreNom")}},
        {.columna = QStringLiteral("Nº de Prestaciones"), .campos = {campoLinea + QStringLiteral("Nro")}},
        {.columna = QStringLiteral("Costo Unitario"), .campos = {campoLinea + QStringLiteral("Cos")}, .costo = true},
        {.columna = QStringLiteral("Clasificaciones (Pre)"), .fija = prestacion + QStringLiteral(".PreCla = 1")},
    };
}

// Changes the rows in place. Short rows are first filled up to ColRaaPunto::Total, which makes the
// indexed accesses below valid.
void AjustarCostosRaa(std::vector<QStringList>& filas)
{
    for (size_t i = 0; i < filas.size(); ++i) {
        QStringList& fila = filas[i];
        while (fila.size() < ColRaaPunto::Total) fila << QString();
        fila[ColRaaPunto::Numero] = QString::number(i + 1);
        // Una prestación sin costo unitario se costea por los suministros que usó.
        if (ValorTexto(fila[ColRaaPunto::CostoUnitario]) == 0) {
            // Writes a plain "0" whatever form the zero had. The total then becomes the supplies
            // cost as it stands, even if the query had calculated another total.
            fila[ColRaaPunto::CostoUnitario] = QStringLiteral("0");
            fila[ColRaaPunto::CostoTotal] = fila[ColRaaPunto::CostoSuministros];
        }
    }
}

TotalesRaa SumarRaa(const std::vector<QStringList>& filas)
{
    double atenciones = 0;
    double total = 0;
    double suministros = 0;
    for (const QStringList& fila : filas) {
        // value() returns an empty string when a row is too short, where operator[] would be out
        // of range.
        atenciones += ValorTexto(fila.value(ColRaaPunto::Atenciones));
        total += ValorTexto(fila.value(ColRaaPunto::CostoTotal));
        suministros += ValorTexto(fila.value(ColRaaPunto::CostoSuministros));
    }
    // The sums stay as doubles and are turned into text only here, so rounding for display happens
    // once per total.
    return {QString::number(filas.size()), TextoNumero(atenciones), TextoCostoRaa(total), TextoCostoRaa(suministros)};
}

QStringList FilaTotalesRaa(const TotalesRaa& totales)
{
    QStringList fila;
    // The cells must exist before they are assigned by index; those left blank keep the row
    // aligned with the data rows.
    for (int i = 0; i < ColRaaPunto::Total; ++i) fila << QString();
    fila[ColRaaPunto::Atenciones] = totales.atenciones;
    fila[ColRaaPunto::CostoTotal] = totales.costoTotal;
    fila[ColRaaPunto::CostoSuministros] = totales.costoSuministros;
    return fila;
}

QString AyudaColumnaImmPunto(int columna, const QString& fuenteS, const QString& fuenteP, const QString& fuenteV)
{
    // Indexed by the position inside a family, so the order must remain S, P, V, total.
    const QString nombres[] = {fuenteS, fuenteP, fuenteV, QStringLiteral("TOTAL")};
    // Cada familia de columnas: la primera, cuántas, su texto y el paso entre ellas.
    struct FamiliaAyuda {
        int primera;
        int cantidad;
        const char* texto;
        int paso;
    };
    // A step of 2 jumps over the interleaved column of the other adjustment. For AnP, i = 1 gives
    // AnS + 2, and the help ends with the name in fuenteP. Families of 3 never reach "TOTAL".
    static const FamiliaAyuda kFamiliasAyudaImmPunto[] = {
        {ColImmPunto::SmS, 4, "Saldo Inicio del Mes ", 1}, {ColImmPunto::RmS, 4, "Recibido en el Mes ", 1},
        {ColImmPunto::CmS, 4, "Consumo del Mes ", 1},      {ColImmPunto::ApS, 3, "Ajuste Positivo (+) ", 2},
        {ColImmPunto::AnS, 3, "Ajuste Negativo (-) ", 2},  {ColImmPunto::SfS, 4, "Saldo Final del Mes ", 1},
    };
    for (const FamiliaAyuda& familia : kFamiliasAyudaImmPunto)
        for (int i = 0; i < familia.cantidad; ++i)
            if (columna == familia.primera + i * familia.paso)
                return QString::fromUtf8(familia.texto) + nombres[i] + QStringLiteral(".");
    return QString();
}
