#include "warehouse/Kardex.h"

#include "shared/BaseDatos.h"
#include "shared/ValoresIngreso.h"

#include <QDate>

namespace {

const char* const kSqlUltimaFechaKardex =
    "SELECT max(a.MovFch) AS Mes FROM TblMovimiento AS a WHERE a.SelId = ? AND a.MovFch >= ? AND a.MovFch < ?";

// Las filas del suministro se leen primero por su índice (el "+" de MovId evita recorrer el
// libro entero en orden de MovId) y después sus uniones, en el orden fijo de CROSS JOIN. Cada clase de movimiento con su cabecera, su número de documento y el origen o destino.
struct BloqueKardex {
    int clase;
    const char* cabecera;
    const char* documento;
    const char* origen;
    const char* union_;
};
const BloqueKardex kBloquesKardex[] = {
    {1, "TblEntradas AS c", "b.MvsSgs || '-' || c.EntDoc", "d.FinSgs || ' ' || e.PrgSgs", "a.EntId = c.EntId"},
    {2, "TblPositivos AS c", "b.MvsSgs || '-' || c.PosDoc", "d.FinSgs || ' ' || e.PrgSgs", "a.PosId = c.PosId"},
    {3, "TblSalidas AS c CROSS JOIN TblPuntos AS g", "b.MvsSgs || '-' || c.SalId",
     "d.FinSgs || ' ' || e.PrgSgs || ' (' || g.PunCla || ' ' || g.PunNom || ')'",
     "a.SalId = c.SalId AND c.PunId = g.PunId"},
    {4, "TblNegativos AS c", "b.MvsSgs || '-' || c.NegId", "d.FinSgs || ' ' || e.PrgSgs", "a.NegId = c.NegId"},
};

QDate PrimerDiaMesKardex(int anio, int mes) { return mes > 12 ? QDate(anio + 1, 1, 1) : QDate(anio, mes, 1); }

}  // namespace

int UltimoMesKardex(BaseDatos& bd, int selId)
{
    const auto ultima = [&](int anio) {
        return bd.Valor(kSqlUltimaFechaKardex, {selId, QDate(anio, 1, 1), QDate(anio + 1, 1, 1)});
    };
    const QVariant actual = ultima(GestionActual);
    if (!actual.isNull()) return QDate::fromString(actual.toString().left(10), Qt::ISODate).month();
    return ultima(GestionActual - 1).isNull() ? 0 : 1;
}

SentenciaLista SentenciaKardex(int selId, int desde, int hasta)
{
    // Enero a enero lleva las filas del 31 de diciembre anterior; los demás, sólo sus meses.
    // Costo y valor como se muestra el dinero: el libro guarda el valor sin ceros de más.
    const bool enero = desde == 1 && hasta == 1;
    const QDate inicio = enero ? QDate(GestionActual - 1, 12, 31) : PrimerDiaMesKardex(GestionActual, desde);
    const QDate fin = PrimerDiaMesKardex(GestionActual, hasta + 1);
    SentenciaLista sentencia;
    QStringList bloques;
    for (const BloqueKardex& bloque : kBloquesKardex) {
        bloques << QStringLiteral(
                       "SELECT +a.MovId AS MovId, a.MovFch, a.MovEnt, a.MovSal, a.MovPos, a.MovNeg, a.MovSdo, %1, %2, "
                       "costounitario(a.MovCos) AS MovCos, moneda(a.MovVal) AS MovVal, "
                       "f.LotVto, f.LotNro, a.SalId, a.EntId, a.PosId, a.NegId "
                       "FROM TblMovimiento AS a CROSS JOIN TblMovimientos AS b CROSS JOIN %3 "
                       "CROSS JOIN TblFinanciamiento AS d CROSS JOIN TblProgramas AS e CROSS JOIN TblLotes AS f "
                       "WHERE a.MvsId = b.MvsId AND b.ClaNro = %4 AND a.SelId = ? AND a.MovFch >= ? AND a.MovFch < ? "
                       "AND %5 AND a.FinId = d.FinId AND a.PrgId = e.PrgId AND a.LotId = f.LotId ")
                       .arg(QLatin1String(bloque.documento), QLatin1String(bloque.origen),
                            QLatin1String(bloque.cabecera))
                       .arg(bloque.clase)
                       .arg(QLatin1String(bloque.union_));
        sentencia.valores << selId << inicio << fin;
    }
    sentencia.sql = bloques.join(QStringLiteral("UNION ALL ")) + QStringLiteral("ORDER BY 1");
    return sentencia;
}
