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
// periodo se toma entero.
SentenciaLista SentenciaVencimientos(const MesesVencimiento& meses, bool clasificacion, const QDate& hoy)
{
    ConstructorLista lista(QStringLiteral("a.SelCod, a.SelNom, a.SelFof, a.SelCon, c.LotNro, c.LotVto, "
                                          "SUM(b.MovEnt) + SUM(b.MovPos) - SUM(b.MovSal) - SUM(b.MovNeg) AS Sdo"),
                           QStringLiteral("TblSeleccion AS a, TblMovimiento AS b, TblLotes AS c"));
    lista.Donde(QStringLiteral("a.SelAct = 1")).Donde(QStringLiteral("c.LotAct = 1"));
    if (clasificacion) lista.Donde(QStringLiteral("a.SelCla = 1"));
    lista.Donde(QStringLiteral("a.SelId = b.SelId")).Donde(QStringLiteral("b.LotId = c.LotId"));
    if (meses.vencido) {
        lista.Donde(QStringLiteral("c.LotVto < ?"), {PrimerDiaMesVencimiento(1, hoy)});
    } else if (meses.primero > 0 && meses.ultimo == 0) {
        lista.Donde(QStringLiteral("c.LotVto >= ?"), {PrimerDiaMesVencimiento(meses.primero, hoy)});
    } else if (meses.primero > 0) {
        lista.Donde(QStringLiteral("c.LotVto >= ? AND c.LotVto < ?"),
                    {PrimerDiaMesVencimiento(meses.primero, hoy),
                     UltimoDiaMesVencimiento(meses.ultimo, hoy).addDays(1)});
    } else if (meses.ultimo > 0) {
        lista.Donde(QStringLiteral("c.LotVto < ?"), {UltimoDiaMesVencimiento(meses.ultimo, hoy).addDays(1)});
    }
    // Por el suministro, no por sus textos: dos suministros con textos iguales no se suman.
    lista.Agrupar(QStringLiteral("a.SelId, c.LotNro, c.LotVto"));
    lista.Ordenar({{QStringLiteral("a.SelNom")},
                   {QStringLiteral("a.SelFof")},
                   {QStringLiteral("a.SelCon")},
                   {QStringLiteral("c.LotVto")}});
    return lista.Sentencia();
}
