#include "points/ResumenPuntos.h"

#include "shared/BaseDatos.h"
#include "shared/LecturaEnPartes.h"
#include "shared/ValoresIngreso.h"

namespace {

const char* const kSqlProgramasResumen =
    "SELECT a.PrgId, a.PrgSgs FROM TblProgramas AS a "
    "WHERE a.PrgTip = 3 AND a.PrgAct = 1 ORDER BY 1";
const char* const kSqlPeriodoResumen =
    "SELECT a.CPTCNro, b.GesNro FROM TblCPTCs AS a, TblGestion AS b "
    "WHERE a.GesId = b.GesId ORDER BY a.CPTCId DESC LIMIT 1";
const char* const kSqlMarcadosResumen =
    "SELECT a.SelId, a.SelCod FROM TblSeleccion AS a WHERE a.SelCla = 1 "
    "ORDER BY a.SelTip, a.SelCod LIMIT ?";

// El dato del combo: el tipo en las centenas de mil y el programa debajo.
constexpr int kBaseEtiquetaResumen = 100000;

std::string ReemplazarPeriodo(std::string texto, int periodo)
{
    for (size_t i = texto.find("%d"); i != std::string::npos; i = texto.find("%d"))
        texto.replace(i, 2, std::to_string(periodo));
    return texto;
}

std::string SignosResumen(size_t cantidad)
{
    std::string signos;
    for (size_t i = 0; i < cantidad; ++i) signos += i ? ", ?" : "?";
    return signos;
}

// El envío de un punto. El almacén (0) guarda "0", sin valor, y la carga de las matrices
// convertiría ese número en una casilla marcada: sus datos se registran solos.
std::string EnvioResumen(const char* alias)
{
    const std::string a(alias);
    return "CASE WHEN " + a + ".PunId = 0 THEN 'Registro Automático' ELSE COALESCE(" + a + ".PunEnv, '') END";
}

}  // namespace

std::string CruzadaPuntos(const std::string& interna, const std::string& celda, int periodos, const char* externa)
{
    std::string columnas, totales;
    for (int p = 1; p <= periodos; ++p) {
        columnas += (p > 1 ? ", " : "") + ReemplazarPeriodo(celda, p) + " AS P" + std::to_string(p);
        totales += std::string(", ") + externa + "(x.P" + std::to_string(p) + ")";
    }
    std::string sql = interna;
    sql.replace(sql.find("%s"), 2, columnas);
    return "SELECT b.PunCod, COALESCE(b.PunCla, '') || ' ' || COALESCE(b.PunNom, ''), " + EnvioResumen("b") + totales +
           " FROM (" + sql +
           ") AS x JOIN TblPuntos AS b ON b.PunId = x.PunId "
           "GROUP BY b.PunCod, b.PunCla, b.PunNom, b.PunEnv ORDER BY b.PunCla, b.PunNom";
}

std::vector<ReporteRecepcion> ReportesRecepcion(BaseDatos& bd)
{
    std::vector<ReporteRecepcion> reportes{{QStringLiteral("IMM"), TipoRecepcion::Imm},
                                           {QStringLiteral("RAA (%1)").arg(NombreFuenteS), TipoRecepcion::RaaFuente}};
    Consulta programas(bd, kSqlProgramasResumen);
    while (programas.Siguiente())
        reportes.push_back(
            {QStringLiteral("RAA (%1)").arg(programas.Texto(1)), TipoRecepcion::RaaPrograma, programas.Entero(0)});
    reportes.push_back({QStringLiteral("IFV"), TipoRecepcion::Ifv});
    reportes.push_back({QStringLiteral("CPT"), TipoRecepcion::Cpt});
    reportes.push_back({QStringLiteral("Supervisión Automática"), TipoRecepcion::Supervision});
    return reportes;
}

int EtiquetaRecepcion(const ReporteRecepcion& reporte)
{
    return int(reporte.tipo) * kBaseEtiquetaResumen + reporte.programa;
}

ReporteRecepcion LeerEtiquetaRecepcion(int etiqueta)
{
    return {QString(), TipoRecepcion(etiqueta / kBaseEtiquetaResumen), etiqueta % kBaseEtiquetaResumen};
}

bool RecepcionTrimestral(TipoRecepcion tipo)
{
    return tipo == TipoRecepcion::Cpt || tipo == TipoRecepcion::Supervision;
}

const std::string& SqlRecepcion(TipoRecepcion tipo)
{
    switch (tipo) {
    case TipoRecepcion::Imm: {
        static const std::string sql =
            CruzadaPuntos("SELECT a.PunId AS PunId, %s FROM TblIMMs AS a WHERE a.IMMGes = ? GROUP BY a.PunId",
                          "MAX(CASE WHEN a.IMMNro = %d THEN %d END)", 12, "MAX");
        return sql;
    }
    case TipoRecepcion::RaaFuente:
    case TipoRecepcion::RaaPrograma: {
        static const std::string sql = CruzadaPuntos(
            "SELECT a.PunId AS PunId, %s FROM TblRAAs AS a WHERE a.RAAGes = ? AND a.PunId > 0 "
            "AND a.FinId = ? AND a.PrgId = ? GROUP BY a.PunId",
            "MAX(CASE WHEN a.RAANro = %d THEN %d END)", 12, "MAX");
        return sql;
    }
    case TipoRecepcion::Ifv: {
        static const std::string sql =
            CruzadaPuntos("SELECT a.PunId AS PunId, %s FROM TblIFVs AS a WHERE a.IFVGes = ? GROUP BY a.PunId",
                          "MAX(CASE WHEN a.IFVNro = %d THEN %d END)", 12, "MAX");
        return sql;
    }
    case TipoRecepcion::Cpt: {
        static const std::string sql =
            CruzadaPuntos("SELECT a.PunId AS PunId, %s FROM TblCPTs AS a WHERE a.CPTGes = ? GROUP BY a.PunId",
                          "MAX(CASE WHEN a.CPTNro = %d THEN %d END)", 4, "MAX");
        return sql;
    }
    case TipoRecepcion::Supervision: {
        static const std::string sql =
            CruzadaPuntos("SELECT a.PunId AS PunId, %s FROM TblSupervisiones AS a WHERE a.SupGes = ? GROUP BY a.PunId",
                          "SUM(CASE WHEN a.SupNro = %d THEN 1 END)", 4, "SUM");
        return sql;
    }
    }
    static const std::string ninguna;
    return ninguna;
}

SentenciaMatriz SentenciaRecepcion(const ReporteRecepcion& reporte, int gestion)
{
    // La fuente 1 sin programa; un programa, en la fuente 2.
    if (reporte.tipo == TipoRecepcion::RaaFuente) return {SqlRecepcion(reporte.tipo), {gestion, 1, 0}};
    if (reporte.tipo == TipoRecepcion::RaaPrograma) return {SqlRecepcion(reporte.tipo), {gestion, 2, reporte.programa}};
    return {SqlRecepcion(reporte.tipo), {gestion}};
}

const char* const kSqlPuntosSinReporteResumen =
    "SELECT a.PunCod, COALESCE(a.PunCla, '') || ' ' || COALESCE(a.PunNom, ''), COALESCE(a.PunEnv, '') "
    "FROM TblPuntos AS a WHERE a.PunAct = 1 AND a.PunId > 0 ORDER BY a.PunCod";

namespace {

std::string SqlConteoResumen(const char* campo)
{
    return CruzadaPuntos("SELECT a.PunId AS PunId, %s FROM TblIMMs AS a WHERE a.IMMGes = ? GROUP BY a.PunId",
                         std::string("SUM(CASE WHEN a.IMMNro = %d THEN a.") + campo + " END)", 12, "SUM");
}

}  // namespace

const std::string& SqlConteoConsolidados()
{
    static const std::string sql = SqlConteoResumen("IMMCon");
    return sql;
}

SentenciaMatriz SentenciaConteoPuntos(const QString& criterio, int gestion)
{
    static const std::string registrados = SqlConteoResumen("IMMReg");
    static const std::string reportados = SqlConteoResumen("IMMRep");
    if (criterio == QStringLiteral("Registrados (Reg)")) return {registrados, {gestion}};
    if (criterio == QStringLiteral("Reportados (Rep)")) return {reportados, {gestion}};
    if (criterio == QStringLiteral("Consolidados (Con)")) return {SqlConteoConsolidados(), {gestion}};
    return {};
}

std::vector<int> ClasesUsoSuministros(const QString& tipo, const QString& clase)
{
    static const QStringList kTiposUso = {"Medicamentos", "Insumos", "Reactivos"};
    const bool esenciales = clase == QStringLiteral("Esenciales");
    const bool noEsenciales = clase == QStringLiteral("NO Esenciales");
    if (!esenciales && !noEsenciales && clase != QStringLiteral("Todos")) return {};
    std::vector<int> bases;
    if (tipo == QStringLiteral("Suministros")) bases = {1, 2, 3};
    else if (const int i = int(kTiposUso.indexOf(tipo)); i >= 0) bases = {i + 1};
    std::vector<int> clases;
    for (int base : bases) {
        if (!noEsenciales) clases.push_back(base);
        if (!esenciales) clases.push_back(base + 3);
    }
    return clases;
}

namespace {

// Las líneas de cada IMM de la gestión cuyo suministro es de las clases, para los puntos de
// una parte (abs(PunId) % partes = parte). Cada IMM recorre sólo sus líneas por el índice
// (IMMId, SelId); el "+" evita que el motor busque cada suministro de las clases en cada IMM
// (millones de búsquedas) y la pertenencia se prueba en la lista de las clases, leída una vez.
std::string SqlLineasUsoSuministros(size_t clases)
{
    const std::string condicion = clases ? " WHERE s.SelTip IN (" + SignosResumen(clases) + ")" : std::string();
    return "SELECT c.PunId AS PunId, c.IMMNro AS IMMNro, (SELECT COUNT(*) FROM TblIMM AS l "
           "WHERE l.IMMId = c.IMMId AND +l.SelId IN (SELECT s.SelId FROM TblSeleccion AS s" +
           condicion + ")) AS Lineas FROM TblIMMs AS c WHERE c.IMMGes = ? AND abs(c.PunId) % ? = ?";
}

// La matriz por punto y mes sobre las líneas por IMM (sin las de ninguna línea, como la unión
// de las tablas: el punto sin líneas no aparece y su mes queda vacío).
std::string MatrizUsoSuministros(const std::string& lineas)
{
    return CruzadaPuntos("SELECT n.PunId AS PunId, %s FROM (" + lineas + ") AS n WHERE n.Lineas > 0 GROUP BY n.PunId",
                         "SUM(CASE WHEN n.IMMNro = %d THEN n.Lineas END)", 12, "SUM");
}

QVariantList ValoresUsoSuministros(const std::vector<int>& clases, int gestion, int parte, int partes)
{
    QVariantList valores;
    for (int clase : clases) valores << clase;
    return valores << gestion << partes << parte;
}

// Un año nacional son millones de líneas: se cuentan en partes fijas de los puntos, en paralelo.
constexpr int kPartesUsoSuministros = 4;
const char* const kSqlCrearUsoSuministros =
    "DROP TABLE IF EXISTS temp.qUsoSuministros; "
    "CREATE TEMP TABLE qUsoSuministros (PunId INTEGER, IMMNro INTEGER, Lineas INTEGER)";
const char* const kSqlAgregarUsoSuministros =
    "INSERT INTO temp.qUsoSuministros (PunId, IMMNro, Lineas) VALUES (?, ?, ?)";
const char* const kSqlLineasGuardadasUso = "SELECT PunId, IMMNro, Lineas FROM temp.qUsoSuministros";

// Una pasada que lee cada página una vez no gana nada con la caché grande de la conexión
// principal, y llenarla cuesta más que la lectura misma: mientras dura, la caché es chica.
constexpr qint64 kCachePasadaUsoKiB = 2000;

struct LineasImmUso {
    qint64 punto;
    qint64 mes;
    qint64 lineas;
};

// Escribe sólo en la tabla temporal de la conexión, en un punto de guardado propio.
void GuardarLineasUso(BaseDatos& bd, const std::vector<std::vector<LineasImmUso>>& partes)
{
    PuntoGuardadoPropio punto(bd);
    bd.EjecutarGuion(kSqlCrearUsoSuministros);
    {
        Consulta agregar(bd, kSqlAgregarUsoSuministros);
        for (const std::vector<LineasImmUso>& parte : partes)
            for (const LineasImmUso& linea : parte) {
                agregar.Enlazar({linea.punto, linea.mes, linea.lineas});
                agregar.Ejecutar();
            }
    }
    punto.Confirmar();
}

}  // namespace

SentenciaMatriz SentenciaUsoSuministros(const std::vector<int>& clases, int gestion)
{
    return {MatrizUsoSuministros(SqlLineasUsoSuministros(clases.size())), ValoresUsoSuministros(clases, gestion, 0, 1)};
}

SentenciaMatriz LeerUsoSuministros(BaseDatos& bd, const std::vector<int>& clases, int gestion)
{
    const std::string sql = SqlLineasUsoSuministros(clases.size());
    const CacheMientras cache(bd, kCachePasadaUsoKiB);
    LecturaEnPartes lectura(bd, kPartesUsoSuministros);
    const auto partes = lectura.Leer(kPartesUsoSuministros, [&](BaseDatos& conexion, int parte, int total) {
        std::vector<LineasImmUso> lineas;
        Consulta consulta(conexion, sql, ValoresUsoSuministros(clases, gestion, parte, total));
        while (consulta.Siguiente())
            if (consulta.Largo(2) > 0) lineas.push_back({consulta.Largo(0), consulta.Largo(1), consulta.Largo(2)});
        return lineas;
    });
    GuardarLineasUso(bd, partes);
    return {MatrizUsoSuministros(kSqlLineasGuardadasUso), {}};
}

PeriodoDisponibilidad LeerPeriodoDisponibilidad(BaseDatos& bd, int trimestreActual)
{
    PeriodoDisponibilidad periodo{0, trimestreActual};
    Consulta ultima(bd, kSqlPeriodoResumen);
    if (ultima.Siguiente()) periodo = {ultima.Entero(1), ultima.Entero(0)};
    return periodo;
}

std::vector<SuministroMarcado> SuministrosMarcados(BaseDatos& bd)
{
    std::vector<SuministroMarcado> suministros;
    Consulta marcados(bd, kSqlMarcadosResumen, {kMaximoSuministrosDisponibilidad});
    while (marcados.Siguiente()) suministros.push_back({marcados.Entero(0), marcados.Texto(1)});
    return suministros;
}

SentenciaMatriz SentenciaDisponibilidad(const std::vector<SuministroMarcado>& suministros,
                                        const PeriodoDisponibilidad& periodo)
{
    // El texto de una línea por sus meses de existencia; sin línea, "No (S/E)".
    static const std::string kTextoLinea =
        "CASE WHEN l.CPTMED = '0' THEN 'No (S/E)' "
        "WHEN l.CPTMED = '00' THEN 'Sí (S/C)' "
        "ELSE 'Sí (' || COALESCE(l.CPTMED, '') || ')' END";
    SentenciaMatriz sentencia;
    std::string columnas;
    for (const SuministroMarcado& suministro : suministros) {
        columnas += ", COALESCE(MAX(CASE WHEN l.SelId = ? THEN " + kTextoLinea + " END), 'No (S/E)')";
        sentencia.valores << suministro.id;
    }
    for (const SuministroMarcado& suministro : suministros) sentencia.valores << suministro.id;
    sentencia.valores << periodo.trimestre << periodo.gestion << periodo.trimestre << periodo.gestion;
    // Los puntos cuyo CPT del período tiene alguna línea. Sus líneas de esos suministros se
    // buscan por (SelId, CPTId): unas decenas de lecturas por punto, no todo el CPT.
    sentencia.sql = "SELECT c.PunId, c.PunCod, COALESCE(c.PunCla, '') || ' ' || COALESCE(c.PunNom, ''), " +
                    EnvioResumen("c") + columnas +
                    " FROM TblCPTs AS b JOIN TblPuntos AS c ON c.PunId = b.PunId "
                    "LEFT JOIN (SELECT x.CptId AS CptId, x.SelId AS SelId, x.CPTMED AS CPTMED FROM TblCPT AS x "
                    "WHERE x.SelId IN (" +
                    SignosResumen(suministros.size()) +
                    ") AND x.CptId IN (SELECT y.CptId FROM TblCPTs AS y WHERE y.CPTNro = ? AND y.CPTGes = ?)) AS l "
                    "ON l.CptId = b.CptId WHERE b.CPTNro = ? AND b.CPTGes = ? "
                    "AND EXISTS (SELECT 1 FROM TblCPT AS z WHERE z.CptId = b.CptId) "
                    "GROUP BY c.PunId, c.PunCod, c.PunCla, c.PunNom, c.PunEnv ORDER BY c.PunCla, c.PunNom";
    return sentencia;
}
