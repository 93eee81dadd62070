#include "support/BasesAntiguas.h"

#include "shared/Configuracion.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using enum TipoCampo;

// Una tabla que cambia con la actualización: los campos de la versión 12 que la vieja
// no tenía y los que tenía y la 12 ya no (al final, como los tenía).
struct CambioTabla {
    const char* tabla;
    std::vector<const char*> nuevos;
    std::vector<DefinicionCampo> viejos;
};

struct Diferencias {
    std::vector<const char*> tablasNuevas;  // las crea la actualización
    std::vector<CambioTabla> cambios;
    std::vector<DefinicionCampo> tablasViejas;  // las quita la actualización
};

bool Contiene(const std::vector<const char*>& nombres, const char* nombre)
{
    return std::any_of(nombres.begin(), nombres.end(), [&](const char* n) { return qstricmp(n, nombre) == 0; });
}

Esquema Reconstruir(const Diferencias& d)
{
    const Esquema& v12 = EsquemaVersion12();
    std::vector<DefinicionCampo> campos;
    for (const char* tabla : v12.Tablas()) {
        if (Contiene(d.tablasNuevas, tabla)) continue;
        const auto cambio = std::find_if(d.cambios.begin(), d.cambios.end(),
                                         [&](const CambioTabla& c) { return qstricmp(c.tabla, tabla) == 0; });
        for (const DefinicionCampo& campo : v12.Campos(tabla))
            if (cambio == d.cambios.end() || !Contiene(cambio->nuevos, campo.campo)) campos.push_back(campo);
        if (cambio != d.cambios.end()) campos.insert(campos.end(), cambio->viejos.begin(), cambio->viejos.end());
    }
    campos.insert(campos.end(), d.tablasViejas.begin(), d.tablasViejas.end());
    return Esquema(campos, {});
}

// Una tabla vieja que la actualización sólo quita.
std::vector<DefinicionCampo> TablaMinima(const char* tabla)
{
    return {{tabla, "Id", Entero, 0, Opcional}, {tabla, "Dato", Texto, 50, Opcional}};
}

void Agregar(std::vector<DefinicionCampo>& destino, const std::vector<DefinicionCampo>& origen)
{
    destino.insert(destino.end(), origen.begin(), origen.end());
}

// Los informes de atenciones agrupadas de las versiones 10 y 11.
std::vector<DefinicionCampo> TablasFopo(bool conRepresentante)
{
    std::vector<DefinicionCampo> campos = {
        {"TblFOPO", "FOPOId", Entero, 0, Opcional},   {"TblFOPO", "PreId", Entero, 0, Opcional},
        {"TblFOPO", "FOPONro", Entero, 0, Opcional},  {"TblFOPO", "FOPOCos", Texto, 10, Opcional},
        {"TblFOPO", "FOPOSum", Texto, 10, Opcional},  {"TblFOPOs", "FOPOId", Entero, 0, Opcional},
        {"TblFOPOs", "PunId", Entero, 0, Opcional},   {"TblFOPOs", "FOPONro", Entero, 0, Opcional},
        {"TblFOPOs", "FOPOMes", Texto, 20, Opcional}, {"TblFOPOs", "FOPOGes", Entero, 0, Opcional},
        {"TblFOPOs", "FOPOReg", Entero, 0, Opcional}, {"TblFOPOs", "FOPORep", Entero, 0, Opcional},
        {"TblFOPOs", "FOPOCon", Entero, 0, Opcional},
    };
    // En la 10 la forma de registro era un número (2: archivo de consolidación); en la
    // 11 ya es el texto.
    if (conRepresentante) {
        campos.push_back({"TblFOPOs", "FOPOTip", Texto, 30, Opcional});
        campos.push_back({"TblFOPOs", "RepId", Entero, 0, Opcional});
    } else {
        campos.push_back({"TblFOPOs", "FOPOTip", Entero, 0, Opcional});
    }
    Agregar(campos, {
                        {"TblFOPOC", "FOPOCId", Entero, 0, Opcional},
                        {"TblFOPOC", "PreId", Entero, 0, Opcional},
                        {"TblFOPOC", "FOPOCNro", Entero, 0, Opcional},
                        {"TblFOPOC", "FOPOCCos", Texto, 10, Opcional},
                        {"TblFOPOC", "FOPOCSum", Texto, 10, Opcional},
                        {"TblFOPOCs", "FOPOCId", Entero, 0, Opcional},
                        {"TblFOPOCs", "FOPOCNro", Entero, 0, Opcional},
                        {"TblFOPOCs", "FOPOCMes", Texto, 20, Opcional},
                        {"TblFOPOCs", "FOPOCReg", Entero, 0, Opcional},
                        {"TblFOPOCs", "FOPOCRep", Entero, 0, Opcional},
                        {"TblFOPOCs", "FOPOCCon", Entero, 0, Opcional},
                        {"TblFOPOCs", "GesId", Entero, 0, Opcional},
                    });
    return campos;
}

Diferencias DiferenciasVersion10()
{
    Diferencias d;
    d.tablasNuevas = {"TblRAA",
                      "TblRAAs",
                      "TblRAAC",
                      "TblRAACs",
                      "TblGrupos",
                      "TblTipos",
                      "TblEstablecimientos",
                      "TblMunicipios",
                      "TblProvincias",
                      "TblRedes",
                      "TblDepartamentos",
                      "TblClasificaciones",
                      "TblClasificacion",
                      "TblModificaciones",
                      "TblIFV",
                      "TblIFVs",
                      "TblIFVC",
                      "TblIFVCs",
                      "TblConsolidacionPun",
                      "TblConsolidacionImm",
                      "TblConsolidacionImp",
                      "TblConsolidacionRaa",
                      "TblConsolidacionInv",
                      "TblConsolidacionRdo",
                      "TblConsolidacionSus",
                      "TblConsolidacionSup",
                      "TblConsolidacionMon",
                      "TblEquivalencias",
                      "TblErrores",
                      "TblNiveles",
                      "TblDiagnostico",
                      "TblCotizaciones",
                      "TblCotizacion",
                      "TblPreguntas",
                      "TblRespuestas",
                      "TblSupervisiones",
                      "TblSupervision",
                      "TblMonitorear",
                      "TblMonitoreos",
                      "TblMonitoreo",
                      "TblSaldos",
                      "TblSaldo",
                      "TblInstituciones",
                      "TblReportados",
                      "TblDistribucion",
                      "TblDistribuciones",
                      "TblProfesiones",
                      "TblActualizaciones"};
    auto entero = [](const char* t, const char* c) { return DefinicionCampo{t, c, Entero, 0, Opcional}; };
    auto texto = [](const char* t, const char* c) { return DefinicionCampo{t, c, Texto, 50, Opcional}; };
    auto fecha = [](const char* t, const char* c) { return DefinicionCampo{t, c, FechaHora, 0, Opcional}; };
    d.cambios = {
        {"TblMedicamentos", {"NivCod"}, {}},
        {"TblInsumos", {"NivCod"}, {}},
        {"TblReactivos", {"NivCod"}, {}},
        {"TblProgramacion", {"PgmObs"}, {entero("TblProgramacion", "ObsId")}},
        {"TblGestion",
         {"GesMee", "GesMen", "GesIne", "GesInn", "GesRee", "GesRen", "GesPre", "GesDia", "GesRes", "GesRep", "GesRev",
          "GesEnt", "GesPos", "GesNeg", "GesDis", "GesPac", "GesAte", "GesAct"},
         {entero("TblGestion", "GesREs"), entero("TblGestion", "GesMEs"), entero("TblGestion", "GesMNo"),
          entero("TblGestion", "GesIEs"), entero("TblGestion", "GesINo"), entero("TblGestion", "GesRNo"),
          entero("TblGestion", "GesPrs"), entero("TblGestion", "GesPrp"), entero("TblGestion", "GesIMMC"),
          entero("TblGestion", "GesIMMCP"), entero("TblGestion", "GesCPTC"), entero("TblGestion", "GesCPTCP"),
          entero("TblGestion", "GesFOPOC"), entero("TblGestion", "GesRETOC"), entero("TblGestion", "GesSts"),
          entero("TblGestion", "UsuId")}},
        {"TblAdministrativos",
         {"DepCod", "AdmCla", "AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5", "AdmUlt",
          "AdmHra"},
         {entero("TblAdministrativos", "SedId"), fecha("TblAdministrativos", "AdmFMe"),
          fecha("TblAdministrativos", "AdmFIn"), fecha("TblAdministrativos", "AdmFRe"),
          fecha("TblAdministrativos", "AdmFPr"), fecha("TblAdministrativos", "AdmFPa")}},
        {"TblResponsables",
         {"ResApm", "ResIde", "DepCod", "PrfId", "ResCel", "ResCor"},
         {entero("TblResponsables", "ResIde"), entero("TblResponsables", "SedId")}},
        {"TblDispensadores",
         {"DsrApm", "DsrIde", "DepCod", "PrfId", "DsrCel", "DsrCor", "DsrSts", "DsrAct"},
         {entero("TblDispensadores", "DsrIde"), entero("TblDispensadores", "SedId")}},
        {"TblRepresentantes",
         {"RepApm", "RepIde", "DepCod", "PrfId", "RepCel", "RepCor", "RepSts", "RepAct"},
         {entero("TblRepresentantes", "RepIde"), entero("TblRepresentantes", "RepCel"),
          entero("TblRepresentantes", "SedId"), texto("TblRepresentantes", "RepTel")}},
        {"TblUsuarios",
         {"UsuBus", "UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6", "UsuVto", "UsuDis", "UsuSdo", "UsuCos",
          "UsuAct"},
         {texto("TblUsuarios", "UsuBus")}},
        {"TblPrestaciones", {"FinId", "PrgId", "GruCod", "TipCod", "NivCod"}, {texto("TblPrestaciones", "PreOtr")}},
        {"TblSeleccion", {"SelSal", "SelDis", "SelCla", "SelAct"}, {entero("TblSeleccion", "SelSts")}},
        {"TblPrestacion",
         {"PreCla", "PreAct", "FinId", "PrgId"},
         {entero("TblPrestacion", "PreTip"), texto("TblPrestacion", "PreOtr"), entero("TblPrestacion", "PreSts")}},
        {"TblProgramas",
         {"PrgTip", "PrgAct"},
         {entero("TblProgramas", "PreTip"), texto("TblProgramas", "PrgCod"), fecha("TblProgramas", "PrgFch")}},
        {"TblPuntos",
         {"PunCla", "PunNiv", "PunTno", "PunEnv", "PunSts", "PunAct"},
         {entero("TblPuntos", "NivCod"), texto("TblPuntos", "PunCon"), entero("TblPuntos", "PunSts"),
          entero("TblPuntos", "PunInf")}},
        {"TblLotes", {"LotAct"}, {entero("TblLotes", "LotSts")}},
        {"TblProveedores", {"ProTip", "ProCor", "ProSts", "ProAct"}, {texto("TblProveedores", "ProEma")}},
        {"TblReceptores", {"RecCor", "RecSts", "RecAct"}, {texto("TblReceptores", "RecEma")}},
        {"TblProgramaciones",
         {"PgsTip", "FinId", "PrgId", "PgsPun", "PgsPer", "PgsCla"},
         {entero("TblProgramaciones", "UsuId"), entero("TblProgramaciones", "PgsFin"),
          entero("TblProgramaciones", "PgsAno"), texto("TblProgramaciones", "PgsInt")}},
        {"TblRestriccion", {}, {entero("TblRestriccion", "UsuId")}},
        {"TblIMMs",
         {"IMMTip", "RepId"},
         {entero("TblIMMs", "IMMTip"), fecha("TblIMMs", "IMMFch"), entero("TblIMMs", "UsuId")}},
        {"TblIMMCs", {}, {fecha("TblIMMCs", "IMMCFch")}},
        {"TblIMMAs",
         {},
         {fecha("TblIMMAs", "IMMAIni"), fecha("TblIMMAs", "IMMAFin"), fecha("TblIMMAs", "IMMAFch"),
          entero("TblIMMAs", "UsuId")}},
        {"TblIMMAPs",
         {},
         {fecha("TblIMMAPs", "IMMAPIni"), fecha("TblIMMAPs", "IMMAPFin"), fecha("TblIMMAPs", "IMMAPFch"),
          entero("TblIMMAPs", "UsuId")}},
        {"TblIMMPs",
         {"RepId"},
         {entero("TblIMMPs", "IMMPTip"), fecha("TblIMMPs", "IMMPFch"), entero("TblIMMPs", "UsuId")}},
        {"TblIMMCPs", {}, {fecha("TblIMMCPs", "IMMCPFch"), entero("TblIMMCPs", "UsuId")}},
        {"TblCPTPs", {"RepId"}, {fecha("TblCPTPs", "CPTPFch"), entero("TblCPTPs", "UsuId")}},
        {"TblCPTCPs", {}, {fecha("TblCPTCPs", "CPTCPFch"), entero("TblCPTCPs", "UsuId")}},
        {"TblCPTs", {"RepId"}, {fecha("TblCPTs", "CPTFch"), entero("TblCPTs", "UsuId")}},
        {"TblCPTCs", {}, {fecha("TblCPTCs", "CPTCFch"), entero("TblCPTCs", "UsuId")}},
        {"TblRelPreMed", {"FinId", "PrgId"}, {entero("TblRelPreMed", "RelCan"), texto("TblRelPreMed", "RelPor")}},
        {"TblRelPreIns", {"FinId", "PrgId"}, {entero("TblRelPreIns", "RelCan"), texto("TblRelPreIns", "RelPor")}},
    };
    // TblRETOC falta a propósito: una base vieja puede no tener alguna de las tablas que
    // la actualización quita.
    for (const char* tabla : {"TblRETO",          "TblRETOs",          "TblRETOCs",          "TblClasificacion",
                              "TblAccesos",       "TblOtrFOPO",        "TblOtrFOPOs",        "TblProduccion",
                              "TblProduccionCon", "TblProducciones",   "TblProduccionesCon", "TblNivel",
                              "TblAdjudicacion",  "TblAdjudicaciones", "TblComparativo",     "TblComparativos",
                              "TblCotizacion",    "TblCotizaciones",   "TblRelPreRea",       "TblRelSelCla",
                              "TblRelPreEsp",     "TblRelPreNiv",      "TblEspecialidad",    "TblInventario",
                              "TblInventarios",   "TblRelCPTCPPun",    "TblRelCPTCPun",      "TblRelFOPOCPun",
                              "TblRelIMMCPPun",   "TblRelIMMCPun",     "TblRelPdnPun"})
        Agregar(d.tablasViejas, TablaMinima(tabla));
    Agregar(d.tablasViejas, {{"TblSedes", "SedId", Entero, 0, Opcional}, {"TblSedes", "SedNom", Texto, 50, Opcional}});
    Agregar(d.tablasViejas, TablasFopo(false));
    return d;
}

Diferencias DiferenciasVersion11()
{
    Diferencias d;
    d.tablasNuevas = {"TblRAA",
                      "TblRAAs",
                      "TblRAAC",
                      "TblRAACs",
                      "TblIMMP",
                      "TblIMMPs",
                      "TblIMMCP",
                      "TblIMMCPs",
                      "TblCPTP",
                      "TblCPTPs",
                      "TblCPTCP",
                      "TblCPTCPs",
                      "TblEquivalencias",
                      "TblErrores",
                      "TblNiveles",
                      "TblDiagnostico",
                      "TblCotizaciones",
                      "TblCotizacion",
                      "TblPreguntas",
                      "TblRespuestas",
                      "TblSupervisiones",
                      "TblSupervision",
                      "TblMonitorear",
                      "TblMonitoreos",
                      "TblMonitoreo",
                      "TblSaldos",
                      "TblSaldo",
                      "TblConsolidacionImp",
                      "TblConsolidacionRaa",
                      "TblConsolidacionRdo",
                      "TblConsolidacionSus",
                      "TblConsolidacionSup",
                      "TblConsolidacionMon",
                      "TblInstituciones",
                      "TblReportados",
                      "TblDistribucion",
                      "TblDistribuciones"};
    auto entero = [](const char* t, const char* c) { return DefinicionCampo{t, c, Entero, 0, Opcional}; };
    d.cambios = {
        {"TblPrestaciones", {"NivCod"}, {}},
        {"TblClasificacion", {"EstCod"}, {}},
        {"TblEstablecimientos", {"EstCla"}, {}},
        {"TblMedicamentos", {"NivCod"}, {}},
        {"TblInsumos", {"NivCod"}, {}},
        {"TblReactivos", {"NivCod"}, {}},
        {"TblIMMCs", {"UsuId"}, {}},
        {"TblUsuarios", {"UsuVto", "UsuDis", "UsuSdo", "UsuCos"}, {}},
        {"TblProgramaciones",
         {"PgsTip", "FinId", "PrgId", "PgsPun", "PgsPer", "PgsCla"},
         {entero("TblProgramaciones", "PgsFin"),
          entero("TblProgramaciones", "PgsAno"),
          {"TblProgramaciones", "PgsInt", Texto, 50, Opcional}}},
        {"TblAdministrativos", {"AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"}, {}},
        {"TblRelPreMed", {"FinId", "PrgId"}, {}},
        {"TblRelPreIns", {"FinId", "PrgId"}, {}},
        {"TblSeleccion", {"SelSal", "SelDis"}, {}},
        {"TblProveedores", {"ProTip"}, {}},
        {"TblPrestacion", {"FinId", "PrgId"}, {}},
        {"TblIMMAs", {}, {entero("TblIMMAs", "UsuId")}},
        {"TblIMMAPs", {}, {entero("TblIMMAPs", "UsuId")}},
    };
    for (const char* tabla : {"TblCorrecciones", "TblAdjudicacion", "TblAdjudicaciones", "TblComparativo",
                              "TblComparativos", "TblCotizacion", "TblCotizaciones", "TblConsolidacionPre"})
        Agregar(d.tablasViejas, TablaMinima(tabla));
    Agregar(d.tablasViejas, TablasFopo(true));
    return d;
}

std::unique_ptr<BaseDatos> CrearBaseVieja(const QString& ruta, const Esquema& esquema, CamposFila administrativos,
                                          int gestion)
{
    auto bd = BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos());
    Transaccion transaccion(*bd);
    esquema.Crear(*bd);
    administrativos
        .insert(administrativos.begin(),
                {{"AdmCod", "INS-01"}, {"AdmTip", 0}, {"AdmIns", "Hospital de Prueba"}, {"AdmNiv", 1}, {"ResId", 1}});
    Insertar(*bd, "TblAdministrativos", administrativos);
    Insertar(*bd, "TblGestion", {{"GesId", 1}, {"GesNro", gestion}, {"GesDir", "0"}, {"GesFch", QDate(gestion, 1, 2)}});
    Insertar(*bd, "TblRestriccion", {{"RstId", 1}, {"RstCod", 9}, {"RstFch", QDate(gestion, 2, 1)}});
    transaccion.Confirmar();
    return bd;
}

}  // namespace

const Esquema& EsquemaVersion10()
{
    static const Esquema esquema = Reconstruir(DiferenciasVersion10());
    return esquema;
}

const Esquema& EsquemaVersion11()
{
    static const Esquema esquema = Reconstruir(DiferenciasVersion11());
    return esquema;
}

void CrearBaseVersion10(const QString& ruta, int gestion)
{
    auto bd = CrearBaseVieja(ruta, EsquemaVersion10(), {{"AdmVer", 10}, {"AdmVSi", "10.2.1"}}, gestion);
    // Los índices viejos que la actualización quita por su nombre. El nombre de un índice
    // es único en este motor: el índice "UsuId" sólo puede estar en una tabla.
    bd->EjecutarGuion(
        "CREATE INDEX TblPrestacionPreTip ON TblPrestacion (PreTip);"
        "CREATE INDEX TblProgramasPreTip ON TblProgramas (PreTip);"
        "CREATE INDEX TblPuntosNivCod ON TblPuntos (NivCod);"
        "CREATE INDEX UsuId ON TblCPTs (UsuId);");
}

void AgregarCuentaIngreso(BaseDatos& bd)
{
    Insertar(bd, "TblPuntos", {{"PunId", 0}, {"PunCod", "0"}, {"PunNom", "0"}});
    Insertar(bd, "TblUsuarios", {{"UsuId", 1}, {"UsuNom", "QUMA"}, {"UsuPsw", "KEBU"}});
    if (bd.TieneColumna(QStringLiteral("TblUsuarios"), QStringLiteral("UsuAct")))
        bd.Ejecutar("UPDATE TblUsuarios SET UsuAct = 1");
}

void CrearBaseVersion11(const QString& ruta, int gestion)
{
    CrearBaseVieja(ruta, EsquemaVersion11(),
                   {{"AdmVer", 11},
                    {"AdmVSi", "11.3.2"},
                    {"DepCod", "2"},
                    {"AdmCla", "C"},
                    {"AdmUlt", QDate(gestion, 3, 1)},
                    {"AdmHra", "08:30:00"}},
                   gestion);
}

void Insertar(BaseDatos& bd, const char* tabla, const CamposFila& campos)
{
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        nombres << QString::fromLatin1(campo);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    bd.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QString::fromLatin1(tabla), nombres.join(", "), marcas.join(", "))
                    .toStdString(),
                valores);
}

namespace {

QStringList Valores(const Consulta& consulta)
{
    QStringList valores;
    for (int i = 0; i < consulta.Columnas(); ++i)
        valores << (consulta.EsNulo(i) ? QStringLiteral("<nulo>") : consulta.Valor(i).toString());
    return valores;
}

}  // namespace

QStringList LeerFila(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(bd, sql, valores);
    return consulta.Siguiente() ? Valores(consulta) : QStringList();
}

QStringList LeerFilas(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
{
    QStringList filas;
    Consulta consulta(bd, sql, valores);
    while (consulta.Siguiente()) filas << Valores(consulta).join(' ');
    return filas;
}

QByteArray LeerArchivo(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

QStringList EsquemaGuardado(BaseDatos& bd)
{
    QStringList lineas;
    Consulta consulta(bd,
                      "SELECT type AS Tip, name AS Nom, tbl_name AS Tab, sql AS Sql FROM sqlite_master "
                      "WHERE name NOT LIKE 'sqlite_%'");
    while (consulta.Siguiente())
        lineas << QStringList{consulta.Texto("Tip"), consulta.Texto("Nom"), consulta.Texto("Tab"),
                              consulta.Texto("Sql")}
                      .join(" | ");
    lineas.sort();
    return lineas;
}

QStringList ContenidoBase(BaseDatos& bd)
{
    QStringList contenido = EsquemaGuardado(bd);
    QStringList tablas;
    {
        Consulta consulta(bd, "SELECT name AS Nom FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (consulta.Siguiente()) tablas << consulta.Texto("Nom");
    }
    for (const QString& tabla : tablas) {
        Consulta filas(bd, ("SELECT * FROM \"" + tabla + "\" ORDER BY rowid").toStdString());
        while (filas.Siguiente()) contenido << tabla + ": " + Valores(filas).join(" | ");
    }
    return contenido;
}
