/*
 * Creates a new database with the years 2025 and 2026 and offers small inserts from which a test
 * builds its ledger and its earlier reports. The constructor also sets the session globals that
 * the program reads, and the destructor puts two of them back to 0. Each helper commits its own
 * transaction, so its rows are stored when it returns. Entero and Fila then read back the database
 * and the computed report.
 */
#include "ApoyoInformeAlmacen.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

LibroAlmacen::LibroAlmacen()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    // This must agree with the GesNro of the row below that has GesAct 1.
    GestionActual = 2026;
    NivelConsolidacion = 1;
    CodigoInstitucion = QStringLiteral("INS01");
    UsuarioActual = 0;
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblGestion", {{"GesId", 1}, {"GesNro", 2025}, {"GesDir", "0"}, {"GesAct", 0}});
    InsertarFila(bd(), "TblGestion", {{"GesId", 2}, {"GesNro", 2026}, {"GesDir", "0"}, {"GesAct", 1}});
    transaccion.Confirmar();
    CargarNombresFuentes();
    CargarEtapa();
}

LibroAlmacen::~LibroAlmacen()
{
    // These globals outlive the test object, so the values of one test would otherwise still be
    // there for the next one in the same process.
    GestionActual = 0;
    EtapaActual = 0;
}

// El Back Up suelta la conexión: cada consulta de la prueba la vuelve a abrir.
BaseDatos& LibroAlmacen::bd()
{
    AbrirBaseDatos();
    return ConexionActual();
}

void LibroAlmacen::Suministro(int selId, int clase, const QString& codigo, int activo, const QString& costo)
{
    // The transaction and the insert each ask bd() for the connection, so both must get the same
    // one while it stays open.
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSeleccion",
                 {{"SelId", selId},
                  {"SelTip", clase},
                  {"SelCod", codigo},
                  {"SelNom", "SUMINISTRO " + codigo},
                  {"SelFof", "TAB"},
                  {"SelCon", "1 mg"},
                  {"SelCos", costo},
                  {"SelPor", 10},
                  {"SelSal", 0},
                  {"SelDis", 0},
                  {"SelCla", 0},
                  {"SelAct", activo}});
    transaccion.Confirmar();
}

void LibroAlmacen::Lote(int lotId, const QString& numero, const QDate& vencimiento)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblLotes",
                 {{"LotId", lotId},
                  {"LotNro", numero},
                  {"LotVto", vencimiento},
                  {"LotCos", "1.00"},
                  {"LotAct", 1},
                  {"LotGen", 1},
                  {"LotNac", 0}});
    transaccion.Confirmar();
}

void LibroAlmacen::Movimiento(int tipo, int selId, int fuente, int programa, int cantidad, int lotId,
                              const QDate& fecha)
{
    Transaccion transaccion(bd());
    // The quantity goes to the one column that matches tipo and the other three get 0: tipo 30
    // with 12 stores MovSal 12. A tipo other than 10, 20, 30 or 40 leaves all four at 0. MovSdo,
    // MovCos and MovVal are stored as zero whatever the quantity.
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", ++movimientos_},
                  {"MvsId", tipo},
                  {"SelId", selId},
                  {"FinId", fuente},
                  {"PrgId", programa},
                  {"EntId", 0},
                  {"PosId", 0},
                  {"SalId", 0},
                  {"NegId", 0},
                  {"MovEnt", tipo == 10 ? cantidad : 0},
                  {"MovPos", tipo == 20 ? cantidad : 0},
                  {"MovSal", tipo == 30 ? cantidad : 0},
                  {"MovNeg", tipo == 40 ? cantidad : 0},
                  {"MovSdo", 0},
                  {"MovCos", "0"},
                  {"MovVal", "0"},
                  {"LotId", lotId},
                  {"MovRec", 0},
                  {"MovFch", fecha},
                  {"UsuId", 0}});
    transaccion.Confirmar();
}

void LibroAlmacen::Programa(int prgId, int activo)
{
    Transaccion transaccion(bd());
    // Name and initials come from the number, so program 4 is PROGRAMA 4 with initials P4.
    InsertarFila(bd(), "TblProgramas",
                 {{"PrgId", prgId},
                  {"PrgNom", QStringLiteral("PROGRAMA %1").arg(prgId)},
                  {"PrgSgs", QStringLiteral("P%1").arg(prgId)},
                  {"PrgTip", 1},
                  {"PrgAct", activo}});
    transaccion.Confirmar();
}

void LibroAlmacen::Informe(int immaId, int gesId, int mes)
{
    Transaccion transaccion(bd());
    // The month text is a fixed word; only the number tells one month from another.
    InsertarFila(bd(), "TblIMMAs", {{"IMMAId", immaId}, {"IMMANro", mes}, {"IMMAMes", "mes"}, {"GesId", gesId}});
    transaccion.Confirmar();
}

void LibroAlmacen::LineaInforme(int immaId, int selId, int inicialS, int inicialP, int inicialV)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMA",
                 {{"IMMAId", immaId},
                  {"SelId", selId},
                  {"IMMASMS", inicialS},
                  {"IMMASMP", inicialP},
                  {"IMMASMV", inicialV},
                  {"IMMARMS", 0},
                  {"IMMARMP", 0},
                  {"IMMARMV", 0},
                  {"IMMACMS", 0},
                  {"IMMACMP", 0},
                  {"IMMACMV", 0},
                  {"IMMAAPS", 0},
                  {"IMMAAPP", 0},
                  {"IMMAAPV", 0},
                  {"IMMAANS", 0},
                  {"IMMAANP", 0},
                  {"IMMAANV", 0}});
    transaccion.Confirmar();
}

void LibroAlmacen::InformePrograma(int immapId, int gesId, int mes, int programa)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAPs",
                 {{"IMMAPId", immapId}, {"PrgId", programa}, {"IMMAPNro", mes}, {"IMMAPMes", "mes"}, {"GesId", gesId}});
    transaccion.Confirmar();
}

void LibroAlmacen::LineaPrograma(int immapId, int selId, int inicial, int recibido)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAP",
                 {{"IMMAPId", immapId},
                  {"SelId", selId},
                  {"IMMAPSM", inicial},
                  {"IMMAPRM", recibido},
                  {"IMMAPCM", 0},
                  {"IMMAPAP", 0},
                  {"IMMAPAN", 0}});
    transaccion.Confirmar();
}

int LibroAlmacen::Entero(const QString& sql, const QVariantList& valores)
{
    // toInt turns a value that is not a number into 0, so a result of 0 does not by itself prove
    // that a row was found.
    return bd().Valor(sql.toStdString(), valores).toInt();
}

QStringList LibroAlmacen::Fila(const InformeAlmacen& informe, int selId)
{
    for (const QStringList& fila : informe.imm)
        if (fila.value(ColImm::SelId) == QString::number(selId)) return fila;
    return {};
}
