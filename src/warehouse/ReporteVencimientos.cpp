#include "warehouse/ReporteVencimientos.h"

#include "shared/Fechas.h"

bool MesesInvertidos(const MesesVencimiento& meses)
{
    return !meses.vencido && meses.primero > 0 && meses.ultimo > 0 && meses.ultimo < meses.primero;
}

QDate PrimerDiaMesVencimiento(int mes, const QDate& hoy)
{
    return QDate(hoy.year(), hoy.month(), 1).addMonths(mes - 1);
}

QDate UltimoDiaMesVencimiento(int mes, const QDate& hoy) { return UltimoDiaMes(PrimerDiaMesVencimiento(mes, hoy)); }

bool ColorearVencimientos(const MesesVencimiento& meses)
{
    return meses.vencido || meses.primero == 0 || meses.ultimo == 0 || meses.primero != meses.ultimo;
}

// Cinco casos, en este orden: desde un mes, entre dos meses, hasta un mes (con los vencidos),
// todos, y los vencidos antes del mes de hoy. Las fechas van enlazadas; el último día del
// periodo se toma entero. El saldo de cada par lote-suministro se suma primero, sólo sobre
// los lotes elegidos y por el índice del libro por lote.
SentenciaLista SentenciaVencimientos(const MesesVencimiento& meses, bool clasificacion, const QDate& hoy)
{
    QString condicion;
    QVariantList valores;
    if (meses.vencido) {
        condicion = QStringLiteral(" AND l.LotVto < ?");
        valores = {PrimerDiaMesVencimiento(1, hoy)};
    } else if (meses.primero > 0 && meses.ultimo == 0) {
        condicion = QStringLiteral(" AND l.LotVto >= ?");
        valores = {PrimerDiaMesVencimiento(meses.primero, hoy)};
    } else if (meses.primero > 0) {
        condicion = QStringLiteral(" AND l.LotVto >= ? AND l.LotVto < ?");
        valores = {PrimerDiaMesVencimiento(meses.primero, hoy), UltimoDiaMesVencimiento(meses.ultimo, hoy).addDays(1)};
    } else if (meses.ultimo > 0) {
        condicion = QStringLiteral(" AND l.LotVto < ?");
        valores = {UltimoDiaMesVencimiento(meses.ultimo, hoy).addDays(1)};
    }
    const QString saldos = QStringLiteral(
                               "(SELECT b.SelId AS SelId, b.LotId AS LotId, "
                               "SUM(b.MovEnt) + SUM(b.MovPos) - SUM(b.MovSal) - SUM(b.MovNeg) AS Sdo "
                               "FROM TblMovimiento AS b WHERE b.LotId IN "
                               "(SELECT l.LotId FROM TblLotes AS l WHERE l.LotAct = 1%1) "
                               "GROUP BY b.LotId, b.SelId) AS m, TblSeleccion AS a, TblLotes AS c")
                               .arg(condicion);
    ConstructorLista lista(QStringLiteral(
                               "a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto, SUM(m.Sdo) AS Sdo"),
                           saldos, valores);
    lista.Donde(QStringLiteral("a.SelId = m.SelId")).Donde(QStringLiteral("c.LotId = m.LotId"));
    lista.Donde(QStringLiteral("a.SelAct = 1"));
    if (clasificacion) lista.Donde(QStringLiteral("a.SelCla = 1"));
    // Por el suministro, no por sus textos: dos suministros con textos iguales no se suman.
    lista.Agrupar(QStringLiteral("a.SelId, c.LotNro, c.LotVto"));
    lista.Ordenar({{QStringLiteral("a.SelNom")},
                   {QStringLiteral("a.SelFof")},
                   {QStringLiteral("a.SelCon")},
                   {QStringLiteral("c.LotVto")}});
    return lista.Sentencia();
}
