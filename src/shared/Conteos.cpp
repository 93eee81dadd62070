/*
 * Answers how many records of each kind there are, which report came last and which dates a period
 * covers, with fixed SQL over the current connection. Most counts go through ConsultarNro and so
 * also change TotalRegistros, while the counts of services and programmes ask the connection
 * directly. Reports are filtered by the global GestionActual, so it must hold the wanted year
 * before the call. Some results stay in globals as well: TotalProgramas, FechaInicio and FechaFin.
 */
#include "shared/Conteos.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Programa.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresIngreso.h"

#include <stdexcept>

namespace {

// El lugar 0 de TblSeleccion tiene todo en 0 y nunca está activo: no hace falta excluirlo.
int ContarSeleccionDe(std::string_view condicion)
{
    // The condition becomes part of the SQL, so it must be fixed text from this code, either empty
    // or starting with AND; the space after the 1 keeps them apart. The joined string lives until
    // ConsultarNro returns, which is long enough for the view it receives.
    return ConsultarNro("SELECT count(*) AS Nro FROM TblSeleccion AS a WHERE a.SelAct = 1 " + std::string(condicion));
}

}  // namespace

int ContarPuntosActivos(bool conAlmacen)
{
    if (conAlmacen) return ConsultarNro("SELECT count(*) AS Nro FROM TblPuntos AS a WHERE a.PunAct = 1");
    return ConsultarNro("SELECT count(*) AS Nro FROM TblPuntos AS a WHERE a.PunAct = 1 AND a.PunId > 0");
}

int ContarIMMPuntos(int mes)
{
    // Counts reports, not points: two rows of one point for the same month would count twice. The
    // join leaves out reports whose point does not exist or is inactive.
    return ConsultarNro(
        "SELECT count(*) AS Nro FROM TblIMMs AS a, TblPuntos AS b "
        "WHERE a.PunId = b.PunId AND a.IMMGes = ? AND a.IMMNro = ? AND b.PunAct = 1",
        {GestionActual, mes});
}

int ContarRAAPuntos(int mes)
{
    // DISTINCT is needed because a point may have several rows in the month: three from one point
    // and one from another give 2.
    return ConsultarNro(
        "SELECT count(DISTINCT a.PunId) AS Nro FROM TblRAAs AS a, TblPuntos AS b "
        "WHERE a.PunId = b.PunId AND a.RAAGes = ? AND a.RAANro = ? AND b.PunAct = 1",
        {GestionActual, mes});
}

int ContarCPTPuntos(int trimestre)
{
    // Counts rows like ContarIMMPuntos, but the number compared is the quarter, so a month must
    // not be passed here.
    return ConsultarNro(
        "SELECT count(*) AS Nro FROM TblCPTs AS a, TblPuntos AS b "
        "WHERE a.PunId = b.PunId AND a.CPTGes = ? AND a.CPTNro = ? AND b.PunAct = 1",
        {GestionActual, trimestre});
}

int ContarPuntosEstado()
{
    // Point 0 is not excluded, so it counts when it is active and has PunSts 1.
    return ConsultarNro("SELECT count(*) AS Nro FROM TblPuntos AS a WHERE a.PunSts = 1 AND a.PunAct = 1");
}

int ContarSeleccion() { return ContarSeleccionDe(""); }
// SelTip 1 to 3 are the essential types and each has its non-essential pair three higher:
// medicines 1 and 4, supplies 2 and 5, reagents 3 and 6. A new type number would need a change in
// these conditions, since one above 6 would enter the non-essential total without belonging to any
// of the three classes.
int ContarSeleccionEsenciales() { return ContarSeleccionDe("AND a.SelTip < 4"); }
int ContarSeleccionNoEsenciales() { return ContarSeleccionDe("AND a.SelTip > 3"); }
int ContarSeleccionMedicamentos() { return ContarSeleccionDe("AND (a.SelTip = 1 OR a.SelTip = 4)"); }
int ContarMedicamentosEsenciales() { return ContarSeleccionDe("AND a.SelTip = 1"); }
int ContarMedicamentosNoEsenciales() { return ContarSeleccionDe("AND a.SelTip = 4"); }
int ContarSeleccionInsumos() { return ContarSeleccionDe("AND (a.SelTip = 2 OR a.SelTip = 5)"); }
int ContarInsumosEsenciales() { return ContarSeleccionDe("AND a.SelTip = 2"); }
int ContarInsumosNoEsenciales() { return ContarSeleccionDe("AND a.SelTip = 5"); }
int ContarSeleccionReactivos() { return ContarSeleccionDe("AND (a.SelTip = 3 OR a.SelTip = 6)"); }
int ContarReactivosEsenciales() { return ContarSeleccionDe("AND a.SelTip = 3"); }
int ContarReactivosNoEsenciales() { return ContarSeleccionDe("AND a.SelTip = 6"); }

// DISTINCT counts a service once even if it has several rows. One held by two programmes counts
// once with todas and once in each programme, so the partial counts can add up to more than the
// total.
int ContarPrestaciones(bool todas, int fuente, int programa)
{
    // La prestación 0 ("Sin Prestación") está activa pero no es una prestación elegida.
    if (todas)
        return ConexionActual()
            .Valor("SELECT count(DISTINCT a.PreId) AS Nro FROM TblPrestacion AS a WHERE a.PreAct = 1 AND a.PreId > 0")
            .toInt();
    return ConexionActual()
        .Valor(
            "SELECT count(DISTINCT a.PreId) AS Nro FROM TblPrestacion AS a "
            "WHERE a.PreAct = 1 AND a.PreId > 0 AND a.FinId = ? AND a.PrgId = ?",
            {fuente, programa})
        .toInt();
}

int ContarProveedores()
{
    return ConsultarNro("SELECT count(*) AS Nro FROM TblProveedores AS a WHERE a.ProId > 0 AND a.ProAct = 1");
}

int ContarRepresentantes()
{
    return ConsultarNro("SELECT count(*) AS Nro FROM TblRepresentantes AS a WHERE a.RepId > 0 AND a.RepAct = 1");
}

int ContarPuntosEnvio(bool todos, const QString& formaEnvio)
{
    if (todos) return ConsultarNro("SELECT count(*) AS Nro FROM TblPuntos AS a WHERE a.PunAct = 1 AND a.PunId > 0");
    return ConsultarNro(
        "SELECT count(*) AS Nro FROM TblPuntos AS a WHERE a.PunAct = 1 AND a.PunId > 0 "
        "AND a.PunEnv = ?",
        {formaEnvio});
}

int ContarGestionesCerradas() { return ConsultarNro("SELECT count(*) AS Nro FROM TblGestion AS a WHERE a.GesAct = 0"); }

int ContarProgramas(const QString& codigo, bool conexionPropia)
{
    // Tipos de programa: 1 registrados en la instalación, 3 los de las prestaciones P.
    struct Condicion {
        const char* codigo;
        const char* sql;
    };
    // A code adds at most one condition, and the comparison distinguishes case, so "tod" matches
    // none and counts every programme above 0. "TodEse" and "Mod" do not look at PrgAct, so they
    // include inactive programmes, unlike "Ese" and "Noe".
    static constexpr Condicion kCondiciones[] = {
        {"Ese", "AND a.PrgAct = 1 AND a.PrgTip = 2"},
        {"Noe", "AND a.PrgAct = 1 AND a.PrgTip = 1"},
        {"Tod", "AND a.PrgAct = 1"},
        {"TodEse", "AND a.PrgTip = 2"},
        {"Mod", "AND a.PrgTip = 1"},
        {"Pre", "AND a.PrgTip = 3 AND a.PrgAct = 1"},
    };
    // The final space matters, since the conditions are appended directly after it.
    std::string sql = "SELECT count(*) AS Nro FROM TblProgramas AS a WHERE a.PrgId > 0 ";
    for (const auto& condicion : kCondiciones)
        if (codigo == QLatin1String(condicion.codigo)) sql += condicion.sql;
    // Must come before the query, because it can change the database that ConexionActual() points
    // to.
    AbrirConexionPropia(conexionPropia);
    TotalProgramas = ConexionActual().Valor(sql).toInt();
    return TotalProgramas;
}

QString UltimoReporteTexto(const QString& clase)
{
    struct Reporte {
        const char* clase;
        const char* sql;
    };
    // The order is by report number because the returned text is a name: alphabetically,
    // "Septiembre" would come after "Diciembre". Each query must call its column Rep, which is the
    // field read below.
    static constexpr Reporte kReportes[] = {
        {"IMMA",
         "SELECT a.IMMAMes AS Rep FROM TblIMMAs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
         "AND b.GesNro = ? ORDER BY a.IMMANro DESC LIMIT 1"},
        {"IMMC",
         "SELECT a.IMMCMes AS Rep FROM TblIMMCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
         "AND b.GesNro = ? ORDER BY a.IMMCNro DESC LIMIT 1"},
        {"RAAC",
         "SELECT a.RAACMes AS Rep FROM TblRAACs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
         "AND b.GesNro = ? ORDER BY a.RAACNro DESC LIMIT 1"},
        {"CPTC",
         "SELECT a.CPTCTri AS Rep FROM TblCPTCs AS a, TblGestion AS b WHERE a.GesId = b.GesId "
         "AND b.GesNro = ? ORDER BY a.CPTCNro DESC LIMIT 1"},
    };
    for (const auto& reporte : kReportes) {
        if (clase != QLatin1String(reporte.clase)) continue;
        Consulta ultimo(ConexionActual(), reporte.sql, {GestionActual});
        return ultimo.Siguiente() ? ultimo.Texto("Rep") : QStringLiteral("Ninguno");
    }
    // Reached only when no class matches, so a mistyped class is told apart from a year without
    // reports, which gives "Ninguno".
    throw std::invalid_argument("clase de reporte desconocida: " + clase.toStdString());
}

void CargarFechasRango(std::string_view sql, const QVariantList& valores)
{
    Consulta rango(ConexionActual(), sql, valores);
    // An aggregate such as min() over no rows still returns one row, with nulls, so having a row
    // is not enough and Ini is checked too. Fin is not checked: the query must give it whenever it
    // gives Ini.
    if (rango.Siguiente() && !rango.Texto("Ini").isEmpty()) {
        FechaInicio = rango.Fecha("Ini");
        FechaFin = rango.Fecha("Fin");
        return;
    }
    // Both globals are always replaced, so the range of an earlier query does not remain.
    FechaInicio = Hoy();
    FechaFin = Hoy();
}
