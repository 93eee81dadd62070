/*
 * Builds the SQL for the two saved-report grids by joining column expressions as text; it returns
 * statements and runs none. For the IMMA-F, Cantidades turns a source code into a table, a key and
 * five quantity expressions, and the rest of the query is the same whatever the source. The order
 * in which fields are appended is the order of the ColRepImm and ColRepImf enums, so a change in
 * one needs the same change in the other.
 */
#include "warehouse/ReportesAlmacen.h"

#include "shared/ValorCosto.h"

#include <QStringList>

namespace {

// Expects the lines table under the alias a. Being an inner join, it drops report lines whose
// SelId has no row in TblSeleccion.
const QString kSelTabla = QStringLiteral(" INNER JOIN TblSeleccion AS s ON a.SelId = s.SelId");
const std::vector<ClaveOrden> kOrden = {{QStringLiteral("s.SelTip")},
                                        {QStringLiteral("s.SelNom")},
                                        {QStringLiteral("s.SelFof")},
                                        {QStringLiteral("s.SelCon")}};

// La suma de las tres fuentes de una cantidad del IMMA ("SM" da IMMASMS + IMMASMP + IMMASMV).
QString SumaFuentes(const char* cantidad)
{
    // The parentheses keep the sum whole when SaldoFinal subtracts it.
    return QStringLiteral("(a.IMMA%1S + a.IMMA%1P + a.IMMA%1V)").arg(QLatin1String(cantidad));
}

// El saldo final: inicial + recibido + ajuste positivo - distribuido - ajuste negativo.
QString SaldoFinal(const QString& sm, const QString& rm, const QString& cm, const QString& ap, const QString& an)
{
    // The placeholders are matched by number, not by position: %4 (ap) is written before %3 (cm).
    // With sm 100, rm 20, cm 30, ap 5 and an 2 the result is 100 + 20 + 5 - 30 - 2 = 93.
    return QStringLiteral("(%1 + %2 + %4 - %3 - %5)").arg(sm, rm, cm, ap, an);
}

QString Valor(const QString& cantidad) { return ValorCostoSql(QStringLiteral("s.SelCos"), cantidad); }

// The quantities are SQL expressions, either a single column or a parenthesised sum, and can be
// used alike inside a larger expression.
struct CantidadesFuente {
    QString tabla;  // con su alias a
    QString clave;  // la clave del informe en la tabla de líneas
    QString sm, rm, cm, ap, an;
};

// The one place that knows the source codes; an unknown code gives nullopt, which both public
// callers rely on.
std::optional<CantidadesFuente> Cantidades(const QString& codigo)
{
    const auto fuente = [](QChar letra) {
        // Joins quantity and source letter into a column name: "SM" with 'S' gives a.IMMASMS.
        const auto campo = [letra](const char* cantidad) {
            return QStringLiteral("a.IMMA%1%2").arg(QLatin1String(cantidad)).arg(letra);
        };
        return CantidadesFuente{QStringLiteral("TblIMMA AS a"),
                                QStringLiteral("a.IMMAId"),
                                campo("SM"),
                                campo("RM"),
                                campo("CM"),
                                campo("AP"),
                                campo("AN")};
    };
    if (codigo == QStringLiteral("QumAlmRepIms")) return fuente(QLatin1Char('S'));
    if (codigo == QStringLiteral("QumAlmRepImv")) return fuente(QLatin1Char('V'));
    if (codigo == QStringLiteral("QumAlmRepImp"))
        return CantidadesFuente{QStringLiteral("TblIMMAP AS a"), QStringLiteral("a.IMMAPId"),
                                QStringLiteral("a.IMMAPSM"),     QStringLiteral("a.IMMAPRM"),
                                QStringLiteral("a.IMMAPCM"),     QStringLiteral("a.IMMAPAP"),
                                QStringLiteral("a.IMMAPAN")};
    if (codigo == QStringLiteral("QumAlmRepImo"))
        return CantidadesFuente{QStringLiteral("TblIMMA AS a"),
                                QStringLiteral("a.IMMAId"),
                                SumaFuentes("SM"),
                                SumaFuentes("RM"),
                                SumaFuentes("CM"),
                                SumaFuentes("AP"),
                                SumaFuentes("AN")};
    return std::nullopt;
}

}  // namespace

// Asks the same mapping that ConsultaIMMAF uses, so a code is accepted here exactly when it has a
// query there.
bool EsCodigoFuenteImf(const QString& codigo) { return Cantidades(codigo).has_value(); }

SentenciaLista ConsultaIMMA(int idImma, const std::optional<BusquedaReporte>& busqueda)
{
    // The fields add up to the 28 columns of ColRepImm: 4 of the supply, 12 of SM, RM and CM with
    // their totals, 6 adjustments, 4 final balances and 2 closing fields.
    QStringList campos = {QStringLiteral("s.SelCod"), QStringLiteral("s.SelNom"), QStringLiteral("s.SelFof"),
                          QStringLiteral("s.SelCon")};
    for (const char* cantidad : {"SM", "RM", "CM"}) {
        for (const char* fuente : {"S", "P", "V"})
            campos << QStringLiteral("a.IMMA%1%2").arg(QLatin1String(cantidad), QLatin1String(fuente));
        campos << SumaFuentes(cantidad);
    }
    // Here the two adjustments alternate source by source (ApS, AnS, ApP, AnP...) and have no
    // total column, unlike the quantities above.
    for (const char* fuente : {"S", "P", "V"})
        campos << QStringLiteral("a.IMMAAP%1").arg(QLatin1String(fuente))
               << QStringLiteral("a.IMMAAN%1").arg(QLatin1String(fuente));
    QStringList finales;
    for (const char* fuente : {"S", "P", "V"}) {
        const auto campo = [fuente](const char* cantidad) {
            return QStringLiteral("a.IMMA%1%2").arg(QLatin1String(cantidad), QLatin1String(fuente));
        };
        finales << SaldoFinal(campo("SM"), campo("RM"), campo("CM"), campo("AP"), campo("AN"));
    }
    // The total balance adds the three finished balances, so it agrees with the columns shown
    // beside it.
    campos << finales << QStringLiteral("(%1 + %2 + %3)").arg(finales[0], finales[1], finales[2]);
    campos << QStringLiteral("s.SelId") << QStringLiteral("s.SelSal");

    ConstructorLista lista(campos.join(QStringLiteral(", ")), QStringLiteral("TblIMMA AS a") + kSelTabla);
    lista.Donde(QStringLiteral("a.IMMAId = ?"), {idImma});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("s"), false));
    return lista.Ordenar(kOrden).Sentencia();
}

std::optional<SentenciaLista> ConsultaIMMAF(const QString& codigo, int idReporte,
                                            const std::optional<BusquedaReporte>& busqueda)
{
    const std::optional<CantidadesFuente> c = Cantidades(codigo);
    if (!c) return std::nullopt;
    const QString sfm = SaldoFinal(c->sm, c->rm, c->cm, c->ap, c->an);
    QStringList campos = {QStringLiteral("s.SelCod"), QStringLiteral("s.SelNom"), QStringLiteral("s.SelFof"),
                          QStringLiteral("s.SelCon"), QStringLiteral("costounitario(s.SelCos)")};
    // Each quantity is followed at once by its value, which makes 12 columns after the first five;
    // kColumnasCostoImf points at the value positions and depends on this alternation.
    for (const QString& cantidad : {c->sm, c->rm, c->cm, c->ap, c->an, sfm}) campos << cantidad << Valor(cantidad);
    campos << QStringLiteral("s.SelId");

    ConstructorLista lista(campos.join(QStringLiteral(", ")), c->tabla + kSelTabla);
    lista.Donde(c->clave + QStringLiteral(" = ?"), {idReporte});
    if (busqueda) AgregarBusquedaReporte(lista, *busqueda, CondicionesSuministro(QStringLiteral("s"), true));
    return lista.Ordenar(kOrden).Sentencia();
}
