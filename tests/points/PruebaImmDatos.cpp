/*
 * Builds and queries the small database that the monthly report tests run on. The constructor
 * fills it in one transaction, and the helpers then add report headers, lines, consolidated rows
 * and stages on top. They all reach it through bd(), which opens the shared connection on demand,
 * and the query helpers return joined strings that a test can compare whole. Year and stage are
 * global session values, so the destructor puts them back to zero.
 */
#include "PruebaImmDatos.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

BaseImm::BaseImm()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    Transaccion transaccion(bd());
    GestionActual = 2026;
    InsertarFila(bd(), "TblGestion", {{"GesId", 1}, {"GesNro", 2025}, {"GesDir", "0"}, {"GesAct", 0}});
    // GesId 2 stands for 2026. Consolidado and PedidoConsolidado write that 2 as a constant, so
    // they have to change together with this row.
    InsertarFila(bd(), "TblGestion", {{"GesId", 2}, {"GesNro", 2026}, {"GesDir", "0"}, {"GesAct", 1}});
    const char* const puntos[][2] = {{"101", "NORTE"}, {"102", "SUR"}, {"103", "ESTE"}};
    for (int i = 0; i < 3; ++i)
        EscribirBase(bd(),
                     "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
                     "PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, '3', '1.5', 'C.S.', 'PRIMER NIVEL', "
                     "'CENTRO DE SALUD', 'Registro Manual', 1, 1)",
                     {i + 1, QString::fromLatin1(puntos[i][0]), QString::fromLatin1(puntos[i][1])});
    InsertarFila(bd(), "TblDepartamentos", {{"DepCod", "2"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
    InsertarFila(bd(), "TblDepartamentos", {{"DepCod", "3"}, {"DepNom", "COCHABAMBA"}, {"DepSgs", "CB"}});
    InsertarFila(bd(), "TblRepresentantes",
                 {{"RepId", 1},
                  {"RepNom", "ANA"},
                  {"RepApe", "PEREZ"},
                  {"RepApm", "ROJAS"},
                  {"RepIde", "123"},
                  {"DepCod", "2"},
                  {"RepSts", 1},
                  {"RepAct", 1}});
    InsertarFila(bd(), "TblRepresentantes",
                 {{"RepId", 2},
                  {"RepNom", "LUIS"},
                  {"RepApe", "MAMANI"},
                  {"RepApm", "QUISPE"},
                  {"RepIde", "456"},
                  {"DepCod", "3"},
                  {"RepSts", 1},
                  {"RepAct", 1}});
    const char* const codigos[] = {"M1", "M2", "M3", "I1"};
    for (int i = 0; i < 4; ++i)
        InsertarFila(bd(), "TblSeleccion",
                     {{"SelId", i + 1},
                      {"SelTip", i < 3 ? 1 : 2},
                      {"SelCod", codigos[i]},
                      {"SelNom", QStringLiteral("SUMINISTRO ") + QString::fromLatin1(codigos[i])},
                      {"SelFof", "TAB"},
                      {"SelCon", "1 mg"},
                      {"SelCos", "0"},
                      {"SelPor", 10},
                      {"SelSal", 0},
                      {"SelDis", 0},
                      {"SelCla", 0},
                      {"SelAct", 1}});
    CargarNombresFuentes();
    CargarEtapa();
    transaccion.Confirmar();
}

BaseImm::~BaseImm()
{
    // These globals outlive the fixture; without this a later test in the same process would start
    // with this year and stage.
    GestionActual = 0;
    EtapaActual = 0;
}

BaseDatos& BaseImm::bd()
{
    // Also called while a transaction is open, as in the constructor, so it relies on
    // AbrirBaseDatos keeping a connection that is already open.
    AbrirBaseDatos();
    return ConexionActual();
}

void BaseImm::Informe(int immId, int punto, int mes, int gestion, int representante)
{
    Transaccion transaccion(bd());
    // The caller chooses IMMId, which matters because the latest report is the one with the
    // highest key. A representante of 0 stores a report without one.
    InsertarFila(bd(), "TblIMMs",
                 {{"IMMId", immId},
                  {"PunId", punto},
                  {"IMMNro", mes},
                  {"IMMMes", "mes"},
                  {"IMMGes", gestion},
                  {"IMMReg", 1},
                  {"IMMRep", 1},
                  {"IMMCon", 1},
                  {"IMMTip", "Registro Manual"},
                  {"RepId", representante}});
    transaccion.Confirmar();
}

void BaseImm::Linea(int immId, int selId, std::initializer_list<int> cantidades)
{
    // Two keys and fifteen quantities fill the 17 placeholders. With {5} the list has 3 values and
    // 14 zeros complete it; more than fifteen quantities would not fit the statement.
    QVariantList valores{immId, selId};
    for (int c : cantidades) valores << c;
    while (valores.size() < 17) valores << 0;
    EscribirBase(bd(),
                 "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, "
                 "IMMCMV, IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 valores);
}

void BaseImm::Consolidado(int mes)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMCs", {{"IMMCId", mes}, {"IMMCNro", mes}, {"IMMCMes", "mes"}, {"GesId", 2}});
    transaccion.Confirmar();
}

void BaseImm::PedidoConsolidado(int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCs", {{"CPTCId", trimestre}, {"CPTCNro", trimestre}, {"GesId", 2}});
    transaccion.Confirmar();
}

void BaseImm::Pedido(int punto, int trimestre)
{
    Transaccion transaccion(bd());
    // The key joins both numbers: point 1 in quarter 2 gives 12 and point 2 gives 22. Quarters
    // stay below 10, so keys of different points do not clash.
    InsertarFila(bd(), "TblCPTs",
                 {{"CPTId", punto * 10 + trimestre}, {"PunId", punto}, {"CPTNro", trimestre}, {"CPTGes", 2026}});
    transaccion.Confirmar();
}

void BaseImm::Etapa(int codigo)
{
    // La etapa 16 abre la base sólo para leer: la siguiente se anota fuera de ella, sin la
    // etapa de la sesión (la que se anota es la que el caso carga después).
    EtapaActual = 0;
    EtapaCargada = false;
    // One above the highest key, or 1 on an empty table, where coalesce turns the null maximum
    // into 0.
    const int id = Entero("SELECT coalesce(max(RstId), 0) + 1 FROM TblRestriccion");
    EscribirBase(bd(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, '2026-01-01')", {id, codigo});
    CargarEtapa();
}

int BaseImm::Entero(const QString& sql, const QVariantList& valores)
{
    // A null or non-numeric value also comes out as 0, so a 0 does not prove that a number was
    // stored.
    return bd().Valor(sql.toStdString(), valores).toInt();
}

QStringList BaseImm::Filas(const QString& sql, const QVariantList& valores)
{
    QStringList filas;
    const std::string texto = sql.toStdString();
    Consulta consulta(bd(), texto, valores);
    while (consulta.Siguiente()) {
        QStringList campos;
        for (int c = 0; c < consulta.Columnas(); ++c) campos << consulta.Texto(c);
        filas << campos.join(QLatin1Char('|'));
    }
    return filas;
}

QStringList BaseImm::LineasGuardadas(int immId)
{
    // Sorting by SelId makes the result independent of the order in which the lines were written.
    // A line for supply 1 with only a first quantity of 5 reads 1|5 followed by fourteen zeros.
    return Filas(
        "SELECT SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV, IMMAPS, "
        "IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV FROM TblIMM WHERE IMMId = ? ORDER BY SelId",
        {immId});
}
