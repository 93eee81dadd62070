/*
 * Reads the last four quarterly orders of a supply and turns their twelve months into the geometry
 * of a chart. LeerConsumosGrafica picks one of four queries by point and programme;
 * CalcularGraficaConsumo works on the resulting array without touching the database. Both rely on
 * the same order, newest month first.
 */
#include "programming/GraficaConsumo.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"

#include <string>

namespace {

// The prefix "a." is fixed here, so a query built on it must give the line table the alias a.
// Source 0 falls to the default case, which adds the three sources.
std::string ColumnasGraficaConsumo(const char* clave, const char* prefijo, int fuente)
{
    const std::string p = std::string("a.") + prefijo;
    std::string sql = std::string("SELECT a.") + clave + " AS Id";
    for (int mes = 1; mes <= 3; ++mes) {
        const std::string m = std::to_string(mes);
        switch (fuente) {
        case 1: sql += ", " + p + "S" + m; break;
        case 2: sql += ", " + p + "P" + m; break;
        case 3: sql += ", " + p + "V" + m; break;
        default: sql += ", " + p + "S" + m + " + " + p + "P" + m + " + " + p + "V" + m; break;
        }
        sql += " AS C" + m;
    }
    return sql;
}

}  // namespace

std::array<qint64, 12> LeerConsumosGrafica(int suministro, int fuente, int programa, int punto)
{
    const bool porPrograma = fuente == 2 && programa != 0;
    std::string sql;
    QVariantList valores;
    if (punto == 0 && !porPrograma) {
        sql = ColumnasGraficaConsumo("CPTCId", "CPTCC", fuente) +
              " FROM TblCPTC AS a WHERE a.SelId = ? ORDER BY a.CPTCId DESC LIMIT 4";
        valores = {suministro};
    } else if (punto == 0) {
        sql =
            "SELECT a.CPTCPId AS Id, b.CPTCPCP1 AS C1, b.CPTCPCP2 AS C2, b.CPTCPCP3 AS C3 "
            "FROM TblCPTCPs AS a, TblCPTCP AS b WHERE a.CPTCPId = b.CPTCPId AND a.PrgId = ? AND b.SelId = ? "
            "ORDER BY a.CPTCPId DESC LIMIT 4";
        valores = {programa, suministro};
    } else if (!porPrograma) {
        sql = ColumnasGraficaConsumo("CPTId", "CPTC", fuente) +
              " FROM TblCPT AS a, TblCPTs AS b WHERE a.CPTId = b.CPTId AND a.SelId = ? AND b.PunId = ? "
              "ORDER BY a.CPTId DESC LIMIT 4";
        valores = {suministro, punto};
    } else {
        sql =
            "SELECT a.CPTPId AS Id, b.CPTPCP1 AS C1, b.CPTPCP2 AS C2, b.CPTPCP3 AS C3 "
            "FROM TblCPTPs AS a, TblCPTP AS b WHERE a.CPTPId = b.CPTPId AND a.PrgId = ? AND a.PunId = ? "
            "AND b.SelId = ? ORDER BY a.CPTPId DESC LIMIT 4";
        valores = {programa, punto, suministro};
    }
    // Starts at zero, so with fewer than four orders the older months stay at 0.
    std::array<qint64, 12> consumos{};
    Consulta pedidos(ConexionActual(), sql, valores);
    for (int r = 0; r < 4 && pedidos.Siguiente(); ++r) {
        consumos[3 * r] = pedidos.Largo("C3");
        consumos[3 * r + 1] = pedidos.Largo("C2");
        consumos[3 * r + 2] = pedidos.Largo("C1");
    }
    return consumos;
}

GraficaConsumo CalcularGraficaConsumo(const std::array<qint64, 12>& consumos)
{
    GraficaConsumo g;
    for (qint64 valor : consumos)
        if (valor > g.maximo) g.maximo = valor;
    // A maximum of at least 11 makes the step at least 1; a step of 0 would keep the loop of marks
    // from ending.
    g.dibujar = g.maximo > 10;
    if (!g.dibujar) return g;
    // A maximum of 25 gives 2.5, rounded to the even 2: marks run from 2 to 24 and the y window
    // from -2 to 27.
    g.paso = RedondearPar(static_cast<double>(g.maximo) / 10.0);
    g.margen = static_cast<double>(-12.0f / 15.0f);
    g.xMinimo = 1 + g.margen;
    g.xMaximo = 12.25;
    g.yMinimo = static_cast<double>(-g.paso);
    g.yMaximo = static_cast<double>(g.maximo + g.paso);
    for (qint64 k = g.paso; k <= g.maximo; k += g.paso) g.marcas.push_back(k);
    // With the margin at about -0.8 the tick runs from x 1.13 to 0.87, centred on x 1, and the
    // labels end at 0.8.
    g.marcaDesde = 1 - g.margen / 6;
    g.marcaHasta = g.marcaDesde + g.margen / 3;
    g.bordeRotulos = 1 + g.margen / 4;
    for (int i = 0; i < 12; ++i) g.linea.emplace_back(12 - i, static_cast<double>(consumos[i]));
    return g;
}
