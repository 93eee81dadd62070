#include "warehouse/GraficasAlmacen.h"

#include "shared/Consultas.h"
#include "shared/Conteos.h"

#include <QDate>

namespace {

struct ClaseGraficaAlmacen {
    const char* nombre;
    const char* sigla;
};

// Las clases de SelTip 1 a 6, en ese orden.
constexpr ClaseGraficaAlmacen kClasesGraficaAlmacen[] = {
    {"Medicamentos Esenciales", "MedEse"}, {"Insumos Esenciales", "InsEse"},
    {"Reactivos Esenciales", "ReaEse"},    {"Medicamentos NO Esenciales", "MedNoe"},
    {"Insumos NO Esenciales", "InsNoe"},   {"Reactivos NO Esenciales", "ReaNoe"},
};

// Los conteos llegan ya sumados por fila y mes (t.Fila, t.Mes 1 a 12, t.Nro): el pivote
// recorre pocas filas y un mes sin filas suma nulo, como en una tabla de referencias cruzadas.
QString MesesGraficaAlmacen()
{
    QString meses;
    for (int mes = 1; mes <= 12; ++mes)
        meses += QStringLiteral(", sum(CASE WHEN t.Mes = %1 THEN t.Nro END) AS M%1").arg(mes);
    return meses;
}

// marca: la columna de TblLotes, elegida por el código.
SentenciaLista SentenciaLotesMarca(const char* marca, int gestion)
{
    // El año por rango de fechas y no por su texto: así sirve el índice de MovFch.
    SentenciaLista sentencia;
    sentencia.sql = QStringLiteral(
                        "SELECT t.Fila AS Marca, sum(t.Nro) AS Total%1 FROM (SELECT a.%2 AS Fila, "
                        "CAST(substr(b.MovFch, 6, 2) AS INTEGER) AS Mes, count(a.%2) AS Nro "
                        "FROM TblMovimiento AS b, TblLotes AS a, TblMovimientos AS c "
                        "WHERE b.MovFch >= ? AND b.MovFch < ? AND a.LotId = b.LotId AND c.MvsId = b.MvsId "
                        "AND c.ClaNro < 3 GROUP BY 1, 2) AS t GROUP BY t.Fila ORDER BY t.Fila DESC")
                        .arg(MesesGraficaAlmacen(), QLatin1String(marca));
    sentencia.valores = {QDate(gestion, 1, 1), QDate(gestion + 1, 1, 1)};
    return sentencia;
}

}  // namespace

int ContarSuministrosUtilizados(int clase)
{
    static const char* const kCondicionesUsoAlmacen[] = {
        "AND a.SelTip > 0 ",
        "AND (a.SelTip = 1 OR a.SelTip = 4) ",
        "AND (a.SelTip = 2 OR a.SelTip = 5) ",
        "AND (a.SelTip = 3 OR a.SelTip = 6) ",
    };
    std::string sql = "SELECT count(*) AS Nro FROM TblSeleccion AS a WHERE a.SelAct = 1 ";
    if (clase >= 1 && clase <= 4) sql += kCondicionesUsoAlmacen[clase - 1];
    // Una búsqueda por suministro en el índice de SelId del libro, no un recorrido del libro.
    sql += "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.SelId = a.SelId)";
    return ConsultarNro(sql);
}

std::array<FilaUsoSuministros, 4> CargarUsoSuministros()
{
    return {{
        {QStringLiteral("Suministros"), ContarSeleccion(), ContarSuministrosUtilizados(1)},
        {QStringLiteral("Medicamentos"), ContarSeleccionMedicamentos(), ContarSuministrosUtilizados(2)},
        {QStringLiteral("Insumos"), ContarSeleccionInsumos(), ContarSuministrosUtilizados(3)},
        {QStringLiteral("Reactivos"), ContarSeleccionReactivos(), ContarSuministrosUtilizados(4)},
    }};
}

SentenciaLista SentenciaTendenciaUso(int gestion)
{
    SentenciaLista sentencia;
    sentencia.sql = QStringLiteral(
                        "SELECT t.Fila AS Tip, '' AS Sgs%1 FROM (SELECT a.SelTip AS Fila, c.IMMANro AS Mes, "
                        "count(a.SelTip) AS Nro FROM TblGestion AS d, TblIMMAs AS c, TblIMMA AS b, TblSeleccion AS a "
                        "WHERE d.GesNro = ? AND c.GesId = d.GesId AND b.IMMAId = c.IMMAId AND a.SelId = b.SelId "
                        "GROUP BY 1, 2) AS t GROUP BY t.Fila")
                        .arg(MesesGraficaAlmacen());
    sentencia.valores = {gestion};
    return sentencia;
}

SentenciaLista SentenciaLotesGenericos(int gestion) { return SentenciaLotesMarca("LotGen", gestion); }

SentenciaLista SentenciaLotesNacionales(int gestion) { return SentenciaLotesMarca("LotNac", gestion); }

void RotularFilasGrafica(const QString& grafica, std::vector<QStringList>& filas)
{
    const bool tendencia = grafica == QLatin1String("Dos");
    const bool lotes = grafica == QLatin1String("Tres") || grafica == QLatin1String("Cuatro");
    for (QStringList& fila : filas) {
        if (fila.size() < 2) continue;
        if (lotes) fila[0] = fila[0].toDouble() == 1 ? QStringLiteral("SI") : QStringLiteral("NO");
        if (!tendencia) continue;
        bool numero = false;
        const int clase = fila[0].toInt(&numero);
        if (!numero || clase < 1 || clase > 6) continue;
        fila[0] = QString::fromUtf8(kClasesGraficaAlmacen[clase - 1].nombre);
        fila[1] = QString::fromUtf8(kClasesGraficaAlmacen[clase - 1].sigla);
    }
}
