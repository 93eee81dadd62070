/*
 * Builds SQLite databases shaped like versions 10 and 11 and reads databases back as text for
 * comparison. The old schemas come from the version 12 definition: its fields are filtered by
 * version, then the removed columns and tables are added. Each schema is built once and shared,
 * and the creation functions use it to make the file and insert its first rows. Those rows go
 * through the same insertion helper that tests can call for their own. The readers turn rows, the
 * stored schema or the whole content into strings, so a test can compare a base before and after a
 * step.
 */
#include "support/BasesAntiguas.h"

#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using enum TipoCampo;

// Los campos de una tabla que la versión vieja tenía y la 12 ya no (al final de la tabla,
// como los tenía).
struct CamposViejos {
    // Matched without regard to case against the version 12 table names. Each entry in campos
    // names its table again, and nothing here checks that both names agree.
    const char* tabla;
    std::vector<DefinicionCampo> campos;
};

// Lo que la versión vieja tenía fuera de la definición de la 12: qué tablas y campos de la
// 12 tenía lo dice la definición misma.
struct Diferencias {
    // Passed to TablaEnVersion and EnVersion, so it alone decides which version 12 tables and
    // fields are kept.
    int version;
    std::vector<CamposViejos> viejos = {};
    std::vector<DefinicionCampo> tablasViejas = {};  // las quita la actualización
};

// Walks the version 12 tables in their order and, for each one present in d.version, adds its
// surviving fields followed by the removed ones. In version 10, TblGestion gets its version 12
// fields that already existed and then 16 more, from GesREs to UsuId.
Esquema Reconstruir(const Diferencias& d)
{
    const Esquema& v12 = EsquemaVersion12();
    std::vector<DefinicionCampo> campos;
    for (const char* tabla : v12.Tablas()) {
        // Skipping a table here also skips its entry in viejos, because that lookup happens inside
        // this loop. Columns listed for a table that the definition does not place in this version
        // are dropped silently.
        if (!v12.TablaEnVersion(QLatin1StringView(tabla), d.version)) continue;
        for (const DefinicionCampo& campo : v12.Campos(tabla))
            if (campo.EnVersion(d.version)) campos.push_back(campo);
        // Only the first match is used, so all the removed columns of a table must sit in one
        // CamposViejos entry.
        const auto viejos = std::find_if(d.viejos.begin(), d.viejos.end(),
                                         [&](const CamposViejos& v) { return qstricmp(v.tabla, tabla) == 0; });
        if (viejos != d.viejos.end()) campos.insert(campos.end(), viejos->campos.begin(), viejos->campos.end());
    }
    // These tables are unknown to version 12, so they are added whole, with no version filter.
    campos.insert(campos.end(), d.tablasViejas.begin(), d.tablasViejas.end());
    return Esquema(campos, {});
}

// Una tabla vieja que la actualización sólo quita.
std::vector<DefinicionCampo> TablaMinima(const char* tabla)
{
    // The fourth value is a length for Texto and 0 for Entero. Two columns are enough for a table
    // that is only going to be dropped.
    return {{tabla, "Id", Entero, 0, Opcional}, {tabla, "Dato", Texto, 50, Opcional}};
}

// Copies origen to the end of destino and keeps its order, so the fields of a table stay together.
void Agregar(std::vector<DefinicionCampo>& destino, const std::vector<DefinicionCampo>& origen)
{
    destino.insert(destino.end(), origen.begin(), origen.end());
}

// Los informes de atenciones agrupadas de las versiones 10 y 11.
std::vector<DefinicionCampo> TablasFopo(bool conRepresentante)
{
    // TblFOPOs goes last in this list so that the fields added by the branch below continue that
    // table before TblFOPOC begins.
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
        // With these two, TblFOPOs has ten fields: the eight above, FOPOTip as text and RepId.
        campos.push_back({"TblFOPOs", "FOPOTip", Texto, 30, Opcional});
        campos.push_back({"TblFOPOs", "RepId", Entero, 0, Opcional});
    } else {
        // Here TblFOPOs ends with nine fields and has no RepId.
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
    // The result holds four tables, TblFOPO, TblFOPOs, TblFOPOC and TblFOPOCs; only TblFOPOs
    // depends on the parameter.
    return campos;
}

// Lists what version 10 had beyond the version 12 definition. Columns go in viejos when their
// table still exists in version 12, and whole tables go in tablasViejas.
Diferencias DiferenciasVersion10()
{
    Diferencias d{.version = 10};
    // These three helpers fix the length and make each column optional, so rows can be inserted
    // without giving values for the old columns.
    auto entero = [](const char* t, const char* c) { return DefinicionCampo{t, c, Entero, 0, Opcional}; };
    auto texto = [](const char* t, const char* c) { return DefinicionCampo{t, c, Texto, 50, Opcional}; };
    auto fecha = [](const char* t, const char* c) { return DefinicionCampo{t, c, FechaHora, 0, Opcional}; };
    // The table name is written once for the entry and again in each field: Reconstruir searches
    // by the first, while the field carries the second into the schema. Change both together.
    // PreTip, NivCod and the UsuId of TblCPTs are also needed by the indexes that
    // CrearBaseVersion10 creates.
    d.viejos = {
        {"TblProgramacion", {entero("TblProgramacion", "ObsId")}},
        {"TblGestion",
         {entero("TblGestion", "GesREs"), entero("TblGestion", "GesMEs"), entero("TblGestion", "GesMNo"),
          entero("TblGestion", "GesIEs"), entero("TblGestion", "GesINo"), entero("TblGestion", "GesRNo"),
          entero("TblGestion", "GesPrs"), entero("TblGestion", "GesPrp"), entero("TblGestion", "GesIMMC"),
          entero("TblGestion", "GesIMMCP"), entero("TblGestion", "GesCPTC"), entero("TblGestion", "GesCPTCP"),
          entero("TblGestion", "GesFOPOC"), entero("TblGestion", "GesRETOC"), entero("TblGestion", "GesSts"),
          entero("TblGestion", "UsuId")}},
        {"TblAdministrativos",
         {entero("TblAdministrativos", "SedId"), fecha("TblAdministrativos", "AdmFMe"),
          fecha("TblAdministrativos", "AdmFIn"), fecha("TblAdministrativos", "AdmFRe"),
          fecha("TblAdministrativos", "AdmFPr"), fecha("TblAdministrativos", "AdmFPa")}},
        {"TblResponsables", {entero("TblResponsables", "ResIde"), entero("TblResponsables", "SedId")}},
        {"TblDispensadores", {entero("TblDispensadores", "DsrIde"), entero("TblDispensadores", "SedId")}},
        {"TblRepresentantes",
         {entero("TblRepresentantes", "RepIde"), entero("TblRepresentantes", "RepCel"),
          entero("TblRepresentantes", "SedId"), texto("TblRepresentantes", "RepTel")}},
        {"TblUsuarios", {texto("TblUsuarios", "UsuBus")}},
        {"TblPrestaciones", {texto("TblPrestaciones", "PreOtr")}},
        {"TblSeleccion", {entero("TblSeleccion", "SelSts")}},
        {"TblPrestacion",
         {entero("TblPrestacion", "PreTip"), texto("TblPrestacion", "PreOtr"), entero("TblPrestacion", "PreSts")}},
        {"TblProgramas",
         {entero("TblProgramas", "PreTip"), texto("TblProgramas", "PrgCod"), fecha("TblProgramas", "PrgFch")}},
        {"TblPuntos",
         {entero("TblPuntos", "NivCod"), texto("TblPuntos", "PunCon"), entero("TblPuntos", "PunSts"),
          entero("TblPuntos", "PunInf")}},
        {"TblLotes", {entero("TblLotes", "LotSts")}},
        {"TblProveedores", {texto("TblProveedores", "ProEma")}},
        {"TblReceptores", {texto("TblReceptores", "RecEma")}},
        {"TblProgramaciones",
         {entero("TblProgramaciones", "UsuId"), entero("TblProgramaciones", "PgsFin"),
          entero("TblProgramaciones", "PgsAno"), texto("TblProgramaciones", "PgsInt")}},
        {"TblRestriccion", {entero("TblRestriccion", "UsuId")}},
        {"TblIMMs", {entero("TblIMMs", "IMMTip"), fecha("TblIMMs", "IMMFch"), entero("TblIMMs", "UsuId")}},
        {"TblIMMCs", {fecha("TblIMMCs", "IMMCFch")}},
        {"TblIMMAs",
         {fecha("TblIMMAs", "IMMAIni"), fecha("TblIMMAs", "IMMAFin"), fecha("TblIMMAs", "IMMAFch"),
          entero("TblIMMAs", "UsuId")}},
        {"TblIMMAPs",
         {fecha("TblIMMAPs", "IMMAPIni"), fecha("TblIMMAPs", "IMMAPFin"), fecha("TblIMMAPs", "IMMAPFch"),
          entero("TblIMMAPs", "UsuId")}},
        {"TblIMMPs", {entero("TblIMMPs", "IMMPTip"), fecha("TblIMMPs", "IMMPFch"), entero("TblIMMPs", "UsuId")}},
        {"TblIMMCPs", {fecha("TblIMMCPs", "IMMCPFch"), entero("TblIMMCPs", "UsuId")}},
        {"TblCPTPs", {fecha("TblCPTPs", "CPTPFch"), entero("TblCPTPs", "UsuId")}},
        {"TblCPTCPs", {fecha("TblCPTCPs", "CPTCPFch"), entero("TblCPTCPs", "UsuId")}},
        {"TblCPTs", {fecha("TblCPTs", "CPTFch"), entero("TblCPTs", "UsuId")}},
        {"TblCPTCs", {fecha("TblCPTCs", "CPTCFch"), entero("TblCPTCs", "UsuId")}},
        {"TblRelPreMed", {entero("TblRelPreMed", "RelCan"), texto("TblRelPreMed", "RelPor")}},
        {"TblRelPreIns", {entero("TblRelPreIns", "RelCan"), texto("TblRelPreIns", "RelPor")}},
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
    // TblSedes has its own column names instead of the Id and Dato of TablaMinima. SedId is also a
    // column of four tables above, such as TblResponsables.
    Agregar(d.tablasViejas, {{"TblSedes", "SedId", Entero, 0, Opcional}, {"TblSedes", "SedNom", Texto, 50, Opcional}});
    Agregar(d.tablasViejas, TablasFopo(false));
    return d;
}

// Works like DiferenciasVersion10 with a much shorter list: only three surviving tables have extra
// columns.
Diferencias DiferenciasVersion11()
{
    Diferencias d{.version = 11};
    auto entero = [](const char* t, const char* c) { return DefinicionCampo{t, c, Entero, 0, Opcional}; };
    d.viejos = {
        {"TblProgramaciones",
         {entero("TblProgramaciones", "PgsFin"),
          entero("TblProgramaciones", "PgsAno"),
          {"TblProgramaciones", "PgsInt", Texto, 50, Opcional}}},
        {"TblIMMAs", {entero("TblIMMAs", "UsuId")}},
        {"TblIMMAPs", {entero("TblIMMAPs", "UsuId")}},
    };
    // Some names, such as TblCotizacion, are also in the version 10 list, but TblCorrecciones and
    // TblConsolidacionPre appear only here.
    for (const char* tabla : {"TblCorrecciones", "TblAdjudicacion", "TblAdjudicaciones", "TblComparativo",
                              "TblComparativos", "TblCotizacion", "TblCotizaciones", "TblConsolidacionPre"})
        Agregar(d.tablasViejas, TablaMinima(tabla));
    // True gives FOPOTip as text and adds RepId, unlike the version 10 call.
    Agregar(d.tablasViejas, TablasFopo(true));
    return d;
}

// Creates the file, its schema and three starting rows, and returns the base still open so that
// the caller can add more. administrativos is taken by value because the common columns are added
// to that copy.
std::unique_ptr<BaseDatos> CrearBaseVieja(const QString& ruta, const Esquema& esquema, CamposFila administrativos,
                                          int gestion)
{
    // The key is whatever Configuracion gives at this moment, so a test that changes it must do so
    // before creating the base and keep it to open the file again.
    auto bd = BaseDatos::Crear(ruta, Configuracion::ClaveBaseDatos());
    // Covers the schema and the rows together; each Insertar below opens its own transaction
    // inside this one.
    Transaccion transaccion(*bd);
    esquema.Crear(*bd);
    // Puts the five common columns before those of the version. Version 10 passes two and so
    // writes seven columns; version 11 passes six and writes eleven.
    administrativos
        .insert(administrativos.begin(),
                {{"AdmCod", "INS-01"}, {"AdmTip", 0}, {"AdmIns", "Hospital de Prueba"}, {"AdmNiv", 1}, {"ResId", 1}});
    Insertar(*bd, "TblAdministrativos", administrativos);
    // The dates follow the year received: with 2010, GesFch is 2 January 2010 and RstFch is 1
    // February 2010.
    Insertar(*bd, "TblGestion", {{"GesId", 1}, {"GesNro", gestion}, {"GesDir", "0"}, {"GesFch", QDate(gestion, 1, 2)}});
    Insertar(*bd, "TblRestriccion", {{"RstId", 1}, {"RstCod", 9}, {"RstFch", QDate(gestion, 2, 1)}});
    transaccion.Confirmar();
    return bd;
}

}  // namespace

const Esquema& EsquemaVersion10()
{
    // Built on the first call and kept until the program ends, so the reference stays valid and
    // later bases reuse the same schema.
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
    // The base is kept in a variable because the indexes are added after its transaction is
    // confirmed; it closes on leaving the function.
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
    // The column is looked up in the open base because not every schema has to include it. The
    // UPDATE has no WHERE, so it also activates any other user already in the table.
    if (bd.TieneColumna(QStringLiteral("TblUsuarios"), QStringLiteral("UsuAct")))
        EscribirBase(bd, "UPDATE TblUsuarios SET UsuAct = 1");
}

void CrearBaseVersion11(const QString& ruta, int gestion)
{
    // The returned pointer is not kept, so the base is closed when this statement ends and the
    // test can open the file itself.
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
    // The three lists grow in step, so each mark matches its value by position. Fields RstId and
    // RstCod give "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (?, ?)". Table and column
    // names go into the text unquoted, and an empty campos produces SQL that SQLite rejects.
    QStringList nombres;
    QStringList marcas;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        nombres << QString::fromLatin1(campo);
        marcas << QStringLiteral("?");
        valores << valor;
    }
    // Como todo guardado: en una transacción comprobada (dentro de otra, un punto de guardado).
    EscribirBase(bd,
                 QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(tabla), nombres.join(", "), marcas.join(", "))
                     .toStdString(),
                 valores);
}

namespace {

// Reads the row where the query stands, so Siguiente must have returned true first. Marking nulls
// keeps them distinct from empty text.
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
    // An empty list means no row, since a row with one null still gives a list with "<nulo>".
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
    // An empty file and one that cannot be opened give the same result, so check existence
    // separately when that matters.
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

QStringList EsquemaGuardado(BaseDatos& bd)
{
    QStringList lineas;
    // The filter leaves out SQLite's internal objects, such as automatic indexes, whose names
    // start with "sqlite_".
    Consulta consulta(bd,
                      "SELECT type AS Tip, name AS Nom, tbl_name AS Tab, sql AS Sql FROM sqlite_master "
                      "WHERE name NOT LIKE 'sqlite_%'");
    while (consulta.Siguiente())
        lineas << QStringList{consulta.Texto("Tip"), consulta.Texto("Nom"), consulta.Texto("Tab"),
                              consulta.Texto("Sql")}
                      .join(" | ");
    // Sorting makes the result independent of the order in which tables and indexes were created.
    lineas.sort();
    return lineas;
}

QStringList ContenidoBase(BaseDatos& bd)
{
    QStringList contenido = EsquemaGuardado(bd);
    QStringList tablas;
    {
        // The names are gathered first, and the block closes this query before the tables are
        // read.
        Consulta consulta(bd, "SELECT name AS Nom FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (consulta.Siguiente()) tablas << consulta.Texto("Nom");
    }
    for (const QString& tabla : tablas) {
        // Ordering by rowid fixes the row order, but the query would fail on a table declared
        // WITHOUT ROWID.
        Consulta filas(bd, ("SELECT * FROM \"" + tabla + "\" ORDER BY rowid").toStdString());
        while (filas.Siguiente()) contenido << tabla + ": " + Valores(filas).join(" | ");
    }
    return contenido;
}
