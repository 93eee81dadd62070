#include "warehouse/MovimientoSuministros.h"

#include "shared/ValoresCompartidos.h"

namespace {

// Las columnas de cada tipo sin la letra de la fuente; el saldo final se calcula.
const char* const kCantidadesMovimiento[] = {"SM", "RM", "CM", "AP", "AN"};

QString CantidadFuenteMovimiento(const char* cantidad, int fuente)
{
    const QString base = QStringLiteral("c.IMM") + QLatin1String(cantidad);
    if (fuente >= 1 && fuente <= 3) return base + QLatin1Char("SPV"[fuente - 1]);
    return base + QStringLiteral("S + ") + base + QStringLiteral("P + ") + base + QLatin1Char('V');
}

// La cantidad sumada M de la fuente y el tipo.
QString MedidaMovimiento(int fuente, int tipo)
{
    if (tipo >= 1 && tipo <= 5) return CantidadFuenteMovimiento(kCantidadesMovimiento[tipo - 1], fuente);
    const bool una = fuente >= 1 && fuente <= 3;
    QString medida;
    for (int i = 0; i < 5; ++i) {
        const QString termino = CantidadFuenteMovimiento(kCantidadesMovimiento[i], fuente);
        if (i > 0) medida += (i == 2 || i == 4) ? QStringLiteral(" - ") : QStringLiteral(" + ");
        medida += una ? termino : QLatin1Char('(') + termino + QLatin1Char(')');
    }
    return medida;
}

}  // namespace

QStringList TiposMovimientoSuministros()
{
    return {QStringLiteral("Saldo Inicio del Mes"), QStringLiteral("Recibido en el Mes"),
            QStringLiteral("Consumo del Mes"),      QStringLiteral("Ajustes Positivos"),
            QStringLiteral("Ajustes Negativos"),    QStringLiteral("Saldo Final del Mes")};
}

SentenciaLista SentenciaMovimientoSuministros(const PedidoMovimientoSuministros& pedido)
{
    const QString medida = MedidaMovimiento(pedido.fuente, pedido.tipo);
    // Primero las sumas por suministro (y punto) recorriendo los IMM del año y sus líneas;
    // después los textos. Un mes sin líneas suma nulo y queda vacío.
    QString sumas = QStringLiteral("sum(%1) AS Total").arg(medida);
    QString totales = QStringLiteral("sum(t.Total) AS Total");
    for (int mes = 1; mes <= 12; ++mes) {
        sumas += QStringLiteral(", sum(CASE WHEN b.IMMNro = %1 THEN %2 END) AS M%1").arg(mes).arg(medida);
        totales += QStringLiteral(", sum(t.M%1) AS M%1").arg(mes);
    }
    const QString suministro = QStringLiteral("d.SelCod, d.SelNom, d.SelFof, d.SelCon");
    const QString filas = pedido.porPunto ? QStringLiteral("a.PunCod, a.PunNom, a.PunEnv, ") + suministro : suministro;
    SentenciaLista sentencia;
    sentencia.sql = QStringLiteral(
                        "SELECT %1, %2 FROM (SELECT %3c.SelId AS SelId, %4 "
                        "FROM TblIMMs AS b CROSS JOIN TblIMM AS c WHERE b.IMMGes = ? ")
                        .arg(filas, totales, pedido.porPunto ? QStringLiteral("b.PunId AS PunId, ") : QString(), sumas);
    sentencia.valores << GestionActual;
    if (!pedido.porPunto && pedido.punto != 0) {
        sentencia.sql += QStringLiteral("AND b.PunId = ? ");
        sentencia.valores << pedido.punto;
    }
    if (pedido.porPunto)
        sentencia.sql += QStringLiteral(
            "AND c.IMMId = b.IMMId GROUP BY b.PunId, c.SelId) AS t, TblPuntos AS a, "
            "TblSeleccion AS d WHERE a.PunId = t.PunId AND d.SelId = t.SelId ");
    else
        sentencia.sql += QStringLiteral(
            "AND b.PunId IN (SELECT x.PunId FROM TblPuntos AS x) AND c.IMMId = b.IMMId "
            "GROUP BY c.SelId) AS t, TblSeleccion AS d WHERE d.SelId = t.SelId ");
    if (pedido.clasificada) sentencia.sql += QStringLiteral("AND d.SelCla = 1 ");
    sentencia.sql += QStringLiteral("GROUP BY %1 ORDER BY d.SelNom, d.SelFof, d.SelCon").arg(filas);
    return sentencia;
}
