/*
 * Prepares a database in a known state for tests, with short ways to fill it and ask it questions.
 * The constructor creates the base, writes its years and sources, sets the session values to match
 * and closes the shared connection. After that the queries and seeders open connections of their
 * own through Abrir. Single rows go through Insertar, which completes the required fields from the
 * schema, while the large ledger is generated by SQL in bulk.
 */
#include "ApoyoAperturaGestion.h"

#include "database/Esquema.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QStringList>

#include <string>

AperturaPrueba::AperturaPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // The level, code and type written here are the same 1, '123' and 0 assigned below, so base
    // and memory agree. The years are deleted first to leave identifiers 1 to 4 free; only 2026,
    // identifier 4, stays active.
    bd.EjecutarGuion(
        "UPDATE TblAdministrativos SET AdmNiv = 1, AdmCod = '123', AdmTip = 0;"
        "DELETE FROM TblGestion;"
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES "
        "(1, 2023, '\\bdQuma_2023.mdb', '2023-01-02', 0), (2, 2024, '\\bdQuma_2024.mdb', '2024-01-02', 0), "
        "(3, 2025, '\\bdQuma_2025.mdb', '2025-01-02', 0), (4, 2026, '0', '2026-01-05', 1);"
        "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (112, 12, '2026-12-10');"
        // Las tres fuentes, con el nombre que las listas muestran sin ellas.
        "INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'S', 'S'), (2, 'P', 'P'), (3, 'V', 'V');");
    transaccion.Confirmar();
    // Called once the sources are confirmed and while the connection is still open.
    CargarNombresFuentes();
    // Assigned again for each object, so a value changed by one test does not reach the next.
    NivelConsolidacion = 1;
    CodigoInstitucion = QStringLiteral("123");
    TipoManejoInformacion = 0;
    GestionActual = 2026;
    EtapaActual = 12;
    UsuarioActual = 0;
    CerrarBaseDatos();
    servicios.Limpiar();
}

AperturaPrueba::~AperturaPrueba() = default;

std::unique_ptr<BaseDatos> AperturaPrueba::Abrir(const QString& relativa)
{
    return BaseDatos::Abrir(Ruta(relativa), Configuracion::ClaveBaseDatos());
}

// The connection is opened for this one query, so it sees what other connections have confirmed
// and not what they still have pending.
QVariant AperturaPrueba::Valor(const char* sql, const QVariantList& valores) { return Abrir()->Valor(sql, valores); }

int AperturaPrueba::Filas(const char* tabla, const char* condicion)
{
    // Table and condition enter the SQL as they are: "TblIMM" with "SelId = 3" asks for SELECT
    // count(*) FROM TblIMM WHERE SelId = 3. The joined string lives until the call ends, so its
    // c_str() holds that long.
    return Valor((std::string("SELECT count(*) FROM ") + tabla + " WHERE " + condicion).c_str()).toInt();
}

void AperturaPrueba::Insertar(BaseDatos& bd, const char* tabla, Campos campos)
{
    // Naming the vector type picks the other overload; passing the list as it came would call this
    // one again.
    Insertar(bd, tabla, std::vector<std::pair<const char*, QVariant>>(campos));
}

void AperturaPrueba::Insertar(BaseDatos& bd, const char* tabla,
                              const std::vector<std::pair<const char*, QVariant>>& campos)
{
    QStringList nombres;
    QVariantList valores;
    for (const auto& [campo, valor] : campos) {
        nombres << QString::fromLatin1(campo);
        valores << valor;
    }
    for (const DefinicionCampo& definicion : EsquemaVersion12().Campos(tabla)) {
        // The comparison ignores case, as SQL does with column names, so a field the caller wrote
        // in another case is not listed twice.
        if (!definicion.requerido || nombres.contains(QString::fromLatin1(definicion.campo), Qt::CaseInsensitive))
            continue;
        nombres << QString::fromLatin1(definicion.campo);
        // Filler only to satisfy the required fields: 0, the first of January 2026 or "x". A test
        // that depends on one of these fields has to give its value.
        if (definicion.tipo == TipoCampo::Entero) valores << 0;
        else if (definicion.tipo == TipoCampo::FechaHora) valores << QDate(2026, 1, 1);
        else valores << QStringLiteral("x");
    }
    // With no field given and none required, the list would be empty parentheses, which SQL does
    // not accept.
    if (nombres.isEmpty()) {
        bd.Ejecutar("INSERT INTO " + std::string(tabla) + " DEFAULT VALUES");
        return;
    }
    // Names and values were added in pairs, so the nth mark takes the nth value; three names give
    // (?, ?, ?).
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(QString::fromLatin1(tabla), nombres.join(", "),
                                 QStringList(nombres.size(), QStringLiteral("?")).join(", "));
    bd.Ejecutar(sql.toStdString(), valores);
}

// Opens a connection for each row; to write several in a row, pass one connection to the other
// overload.
void AperturaPrueba::Insertar(const char* tabla, Campos campos) { Insertar(*Abrir(), tabla, campos); }

void AperturaPrueba::SembrarLibroGrande(int lineasImm)
{
    auto bd = Abrir();
    // Leaves 400 supplies, 2000 lots, 40000 entries of 3 units and 12 headers. Integer division
    // gives each supply five lots, and a lot always has the same supply. Entry 7 takes supply 7 /
    // 5 + 1 = 2, lot 8, source 2 and month 8, where substr keeps the last two digits of '08'.
    bd->EjecutarGuion(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) SELECT i, 1, 'S' || i, 'SUM ' || i, 1 "
        "FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
        "SELECT i, 'L' || i, '2028-06-30', '1.25', 1, 1, 0 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
        "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
        "SELECT i, 10, (i % 2000) / 5 + 1, 1 + i % 3, 0, i, 0, 0, 0, 3, 0, 0, 0, 0, '1.25', '0', i % 2000 + 1, 0, "
        "'2026-' || substr('0' || (1 + i % 12), -2) || '-10', 1 FROM n;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes) SELECT i, 1, i, 2026 FROM n;");
    bd->Ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO TblIMM (IMMId, SelId) SELECT 1 + i % 12, i % 400 + 1 FROM n",
        {lineasImm});
}

void AperturaPrueba::SembrarReportesFinAnio()
{
    auto bd = Abrir();
    // Year 4 is the active one, 2026, that the constructor wrote.
    Insertar(*bd, "TblIMMCs", {{"IMMCId", 901}, {"IMMCNro", 12}, {"GesId", 4}});
    Insertar(*bd, "TblRAACs", {{"RAACId", 901}, {"RAACNro", 12}, {"GesId", 4}});
    Insertar(*bd, "TblCPTCs", {{"CPTCId", 901}, {"CPTCNro", 4}, {"GesId", 4}});
}

void AperturaPrueba::SembrarSuministro(int selId, bool activo)
{
    Insertar("TblSeleccion", {{"SelId", selId},
                              {"SelTip", 1},
                              {"SelCod", QStringLiteral("S%1").arg(selId)},
                              {"SelNom", QStringLiteral("SUMINISTRO %1").arg(selId)},
                              {"SelAct", activo ? 1 : 0}});
}

// The cost travels as text, so its decimals do not pass through a floating-point number.
void AperturaPrueba::SembrarLote(int lotId, const QString& numero, const QString& costo, const QDate& vencimiento)
{
    Insertar("TblLotes", {{"LotId", lotId},
                          {"LotNro", numero},
                          {"LotVto", vencimiento},
                          {"LotCos", costo},
                          {"LotAct", 1},
                          {"LotGen", 1},
                          {"LotNac", 0}});
}

void AperturaPrueba::SembrarMovimiento(int selId, int lotId, qint64 cantidad, int fuente, int programa,
                                       const QVariant& fecha)
{
    // The same number serves as the movement's identifier and its document's, so no two movements
    // share a document.
    const int id = siguienteMovimiento_++;
    // The sign chooses the side: 10 is an entry with MovEnt 10, and -5 an exit with MovNeg 5,
    // stored as positive. Zero falls on the exit side.
    const bool entrada = cantidad > 0;
    // El programa de la fila existe, como en todo libro que escribe el programa.
    if (Valor("SELECT count(*) FROM TblProgramas WHERE PrgId = ?", {programa}).toInt() == 0)
        Insertar("TblProgramas", {{"PrgId", programa}, {"PrgAct", 1}, {"PrgTip", 2}});
    // The balance stays at 0 and the cost at 1.00 whatever the lot costs. Supply and lot are not
    // created here; the caller seeds them if the test needs them.
    Insertar("TblMovimiento", {{"MovId", id},
                               {"MvsId", entrada ? 10 : 41},
                               {"SelId", selId},
                               {"FinId", fuente},
                               {"PrgId", programa},
                               {"EntId", entrada ? id : 0},
                               {"PosId", 0},
                               {"SalId", 0},
                               {"NegId", entrada ? 0 : id},
                               {"MovEnt", entrada ? cantidad : 0},
                               {"MovPos", 0},
                               {"MovSal", 0},
                               {"MovNeg", entrada ? 0 : -cantidad},
                               {"MovSdo", 0},
                               {"MovCos", QStringLiteral("1.00")},
                               {"MovVal", QStringLiteral("0")},
                               {"LotId", lotId},
                               {"MovRec", 0},
                               {"MovFch", fecha},
                               {"UsuId", 1}});
}

// One text with "supply lot-number MovPos" per movement, in MovId order, such as "3 L1 10,4 L2 0".
// Movements whose lot is not in TblLotes drop out of the join, and with no rows the null result
// becomes an empty string.
QString AperturaPrueba::InventarioEscrito()
{
    return Valor(
               "SELECT group_concat(F, ',') FROM (SELECT a.SelId || ' ' || b.LotNro || ' ' || a.MovPos AS F "
               "FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId ORDER BY a.MovId)")
        .toString();
}
