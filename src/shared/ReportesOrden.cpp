/*
 * Answers whether a point's report or a consolidation exists for a period, whether a period is the
 * latest one reported by a point, and how many lines of the newest CPTC fall outside the stock
 * levels. The existence checks hand their SQL to ExisteRegistro together with conexionPropia,
 * while the "last" checks call AbrirConexionPropia themselves and then compare a maximum through
 * EsUltimo. The period checks depend on the global GestionActual, so the same arguments can give
 * another answer once that year changes.
 */
#include "shared/ReportesOrden.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/ValoresIngreso.h"

namespace {

// El período más alto de la consulta es el dado; sin reportes (máximo nulo) es false.
bool EsUltimo(std::string_view sql, const QVariantList& valores, int periodo)
{
    // max() over no rows still returns one row holding null, and toInt() would turn that into 0,
    // hence the isNull test. With a maximum of 5, period 5 is true, while 4 and 6 are both false.
    const QVariant maximo = ConexionActual().Valor(sql, valores);
    return !maximo.isNull() && maximo.toInt() == periodo;
}

}  // namespace

bool ExisteCPT(int punto, int trimestre, bool conexionPropia)
{
    return ExisteRegistro(
        "SELECT a.CPTNro AS Nro FROM TblCPTs AS a "
        "WHERE a.PunId = ? AND a.CPTNro = ? AND a.CPTGes = ? LIMIT 1",
        {punto, trimestre, GestionActual}, conexionPropia);
}

bool EsUltimoCPTPunto(int punto, int trimestre, bool conexionPropia)
{
    // Must come before EsUltimo, which reads through ConexionActual().
    AbrirConexionPropia(conexionPropia);
    return EsUltimo("SELECT max(a.CPTNro) AS Nro FROM TblCPTs AS a WHERE a.PunId = ? AND a.CPTGes = ?",
                    {punto, GestionActual}, trimestre);
}

// Source and programme are part of the key: a June report under programme 2 does not stop May from
// being the last under programme 1.
bool EsUltimoRAAPunto(int punto, int mes, int fuente, int programa, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    return EsUltimo(
        "SELECT max(a.RAANro) AS Nro FROM TblRAAs AS a "
        "WHERE a.PunId = ? AND a.FinId = ? AND a.PrgId = ? AND a.RAAGes = ?",
        {punto, fuente, programa, GestionActual}, mes);
}

bool EsUltimoIMMPunto(int punto, int mes, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    return EsUltimo("SELECT max(a.IMMNro) AS Nro FROM TblIMMs AS a WHERE a.PunId = ? AND a.IMMGes = ?",
                    {punto, GestionActual}, mes);
}

bool ExisteCPTC(int trimestre, bool conexionPropia)
{
    // The consolidation header holds GesId rather than the year, so TblGestion translates it; the
    // year is therefore bound before the period, the reverse of ExisteCPT.
    return ExisteRegistro(
        "SELECT a.CPTCNro AS Nro FROM TblCPTCs AS a, TblGestion AS b "
        "WHERE a.GesId = b.GesId AND b.GesNro = ? AND a.CPTCNro = ? LIMIT 1",
        {GestionActual, trimestre}, conexionPropia);
}

bool ExisteRAAC(int mes, bool conexionPropia)
{
    return ExisteRegistro(
        "SELECT a.RAACNro AS Nro FROM TblRAACs AS a, TblGestion AS b "
        "WHERE a.GesId = b.GesId AND b.GesNro = ? AND a.RAACNro = ? LIMIT 1",
        {GestionActual, mes}, conexionPropia);
}

bool ExisteIMMC(int mes, bool conexionPropia)
{
    return ExisteRegistro(
        "SELECT a.IMMCNro AS Nro FROM TblIMMCs AS a, TblGestion AS b "
        "WHERE a.GesId = b.GesId AND b.GesNro = ? AND a.IMMCNro = ? LIMIT 1",
        {GestionActual, mes}, conexionPropia);
}

bool ExisteIMMA(int mes)
{
    return ExisteRegistro(
        "SELECT a.IMMANro AS Nro FROM TblIMMAs AS a, TblGestion AS b "
        "WHERE a.GesId = b.GesId AND b.GesNro = ? AND a.IMMANro = ? LIMIT 1",
        {GestionActual, mes}, true);
}

int ContarSuministrosCPTC(const QString& codigo)
{
    // The highest CPTCId wins, whatever its quarter.
    const int cptc = ConsultarId("SELECT a.CPTCId AS Id FROM TblCPTCs AS a ORDER BY 1 DESC LIMIT 1");
    if (NivelMaximo.isEmpty() || NivelMinimo.isEmpty()) {
        NivelMinimo = QStringLiteral("1.5");
        NivelMaximo = QStringLiteral("4.5");
    }
    // Meses de existencia y niveles son textos: vale el número con que empiezan (0 si no).
    QVariant cantidad;
    // Both comparisons are strict: with levels 1.5 and 4.5, a line at exactly 1.5 or 4.5 counts in
    // neither group. Without the casts, text order would put "10" below "4.5".
    if (codigo == QLatin1String("Des")) {
        cantidad = ConexionActual().Valor(
            "SELECT count(a.SelId) AS Nro FROM TblCPTC AS a WHERE a.CPTCId = ? "
            "AND CAST(a.CPTCMED AS REAL) < CAST(? AS REAL)",
            {cptc, NivelMinimo});
    } else if (codigo == QLatin1String("Sob")) {
        cantidad = ConexionActual().Valor(
            "SELECT count(a.SelId) AS Nro FROM TblCPTC AS a WHERE a.CPTCId = ? "
            "AND CAST(a.CPTCMED AS REAL) > CAST(? AS REAL)",
            {cptc, NivelMaximo});
    } else {
        cantidad = ConexionActual().Valor("SELECT count(a.SelId) AS Nro FROM TblCPTC AS a WHERE a.CPTCId = ?", {cptc});
    }
    return cantidad.toInt();
}
