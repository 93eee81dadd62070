/*
 * Builds a small, known stock ledger for tests: the constructor creates and opens the database,
 * one helper per table inserts a row, and CargarLibro combines them into a full scenario. The
 * helpers write the values they are given and calculate nothing, so balances and report lines
 * agree only because the caller passes figures that match. Entero and Texto read single values
 * back through the same connection.
 */
#include "LibroPrueba.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "support/FilasPrueba.h"

// The database has to exist before it is opened, and bd() relies on the connection opened here.
// The current year is 2021, so the 2020 rows of CargarLibro belong to the previous one.
LibroPrueba::LibroPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    GestionActual = 2021;
}

BaseDatos& LibroPrueba::bd() { return ConexionActual(); }

// The cost travels as text and reaches the insert without conversion. The name is derived from the
// code, so M001 becomes "Suministro M001".
void LibroPrueba::Suministro(int selId, int clase, const QString& codigo, int saldoMinimo, int nivelDistribucion,
                             int activo, const QString& costo)
{
    InsertarFilaBase(bd(), "TblSeleccion",
                     {{"SelId", selId},
                      {"SelTip", clase},
                      {"SelCod", codigo},
                      {"SelNom", "Suministro " + codigo},
                      {"SelFof", "TAB"},
                      {"SelCon", "1 mg"},
                      {"SelCos", costo},
                      {"SelPor", 10},
                      {"SelSal", saldoMinimo},
                      {"SelDis", nivelDistribucion},
                      {"SelCla", 0},
                      {"SelAct", activo}});
}

void LibroPrueba::Lote(int lotId, const QString& numero, const QDate& vencimiento, const QString& costo, int activo)
{
    InsertarFilaBase(bd(), "TblLotes",
                     {{"LotId", lotId},
                      {"LotNro", numero},
                      {"LotVto", vencimiento},
                      {"LotCos", costo},
                      {"LotAct", activo},
                      {"LotGen", 1},
                      {"LotNac", 0}});
}

// The type decides which column receives the quantity: 10 goes to MovEnt, 20 and 21 to MovPos, 30
// to MovSal and 40 to MovNeg. Another type leaves all four at 0. Pass the quantity as positive,
// since the column gives the direction. The balance is stored as given, so the caller works it
// out.
void LibroPrueba::Movimiento(int movId, int tipo, int selId, int fuente, int programa, int cantidad, int lotId,
                             const QDate& fecha, int saldo)
{
    const bool entrada = tipo == 10;
    const bool positivo = tipo == 20 || tipo == 21;
    const bool salida = tipo == 30;
    const bool negativo = tipo == 40;
    InsertarFilaBase(bd(), "TblMovimiento",
                     {{"MovId", movId},
                      {"MvsId", tipo},
                      {"SelId", selId},
                      {"FinId", fuente},
                      {"PrgId", programa},
                      {"EntId", entrada ? 1 : 0},
                      {"PosId", positivo ? 1 : 0},
                      {"SalId", salida ? 1 : 0},
                      {"NegId", negativo ? 1 : 0},
                      {"MovEnt", entrada ? cantidad : 0},
                      {"MovPos", positivo ? cantidad : 0},
                      {"MovSal", salida ? cantidad : 0},
                      {"MovNeg", negativo ? cantidad : 0},
                      {"MovSdo", saldo},
                      {"MovCos", "0"},
                      {"MovVal", "0"},
                      {"LotId", lotId},
                      {"MovRec", 0},
                      {"MovFch", fecha},
                      {"UsuId", 0}});
}

void LibroPrueba::Gestion(int gesId, int anio)
{
    InsertarFilaBase(bd(), "TblGestion", {{"GesId", gesId}, {"GesNro", anio}, {"GesDir", "0"}, {"GesAct", 1}});
}

void LibroPrueba::Informe(int immaId, int gesId, int mes)
{
    InsertarFilaBase(bd(), "TblIMMAs", {{"IMMAId", immaId}, {"IMMANro", mes}, {"IMMAMes", "mes"}, {"GesId", gesId}});
}

// The arguments do not follow the column order: received and distributed S come before the P and V
// openings. They are all integers, so a swapped pair compiles without notice.
void LibroPrueba::LineaInforme(int immaId, int selId, int inicialS, int recibidoS, int distribuidoS, int inicialP,
                               int inicialV)
{
    InsertarFilaBase(bd(), "TblIMMA",
                     {{"IMMAId", immaId},
                      {"SelId", selId},
                      {"IMMASMS", inicialS},
                      {"IMMASMP", inicialP},
                      {"IMMASMV", inicialV},
                      {"IMMARMS", recibidoS},
                      {"IMMARMP", 0},
                      {"IMMARMV", 0},
                      {"IMMACMS", distribuidoS},
                      {"IMMACMP", 0},
                      {"IMMACMV", 0},
                      {"IMMAAPS", 0},
                      {"IMMAAPP", 0},
                      {"IMMAAPV", 0},
                      {"IMMAANS", 0},
                      {"IMMAANP", 0},
                      {"IMMAANV", 0}});
}

void LibroPrueba::InformePrograma(int immapId, int gesId, int mes, int programa)
{
    InsertarFilaBase(bd(), "TblIMMAPs",
                     {{"IMMAPId", immapId},
                      {"PrgId", programa},
                      {"IMMAPNro", mes},
                      {"IMMAPMes", "mes"},
                      {"GesId", gesId}});
}

void LibroPrueba::LineaInformePrograma(int immapId, int selId, int inicial, int recibido)
{
    InsertarFilaBase(bd(), "TblIMMAP",
                     {{"IMMAPId", immapId},
                      {"SelId", selId},
                      {"IMMAPSM", inicial},
                      {"IMMAPRM", recibido},
                      {"IMMAPCM", 0},
                      {"IMMAPAP", 0},
                      {"IMMAPAN", 0}});
}

// The months fill the S columns alone, and CPTCMED stays at "0" instead of being worked out from
// them. CargarLibro does not add such rows, so a test that needs them calls this itself.
void LibroPrueba::LineaCPTC(int cptcId, int selId, int mes1, int mes2, int mes3)
{
    InsertarFilaBase(bd(), "TblCPTC",
                     {{"CPTCId", cptcId},
                      {"SelId", selId},
                      {"CPTCCS1", mes1},
                      {"CPTCCS2", mes2},
                      {"CPTCCS3", mes3},
                      {"CPTCCP1", 0},
                      {"CPTCCP2", 0},
                      {"CPTCCP3", 0},
                      {"CPTCCV1", 0},
                      {"CPTCCV2", 0},
                      {"CPTCCV3", 0},
                      {"CPTCMED", "0"}});
}

void LibroPrueba::CargarLibro()
{
    Suministro(1, 1, "M001", 10, 100, 1, "7.5");
    Suministro(2, 2, "I001", 5);
    Suministro(4, 1, "M004");
    Suministro(5, 4, "OM1", 0, 0, 0);

    // Two costs are special cases: "abc" is not a number, and 2.675 lies on a rounding boundary,
    // giving 2.68 by decimal half-up but 2.67 from a binary double, which holds slightly less.
    Lote(1, "A1", {2021, 6, 30}, "2.00");
    Lote(2, "A2", {2022, 2, 28}, "2.00");
    Lote(3, "B1", {2021, 12, 31}, "4.00");
    Lote(4, "N1", {2021, 3, 31}, "3.5");
    Lote(5, "C1", {2022, 1, 31}, "abc");
    Lote(6, "D1", {2021, 9, 30}, "2.675");

    // Movement 1 is of type 20 and so gets PosId 1, which is this row.
    InsertarFilaBase(bd(), "TblPositivos", {{"PosId", 1}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "1"}, {"ObsId", 0}});
    // Balances run in id order, not date order: movement 6 is from February but follows 5, from
    // March, going from 95 to 135. Supply 1 ends at 139, which is 50 in lot 1, 52 in lot 2 and 37
    // in lot 3. Dates such as 31 January and 1 February test the month limits.
    Movimiento(1, 20, 1, 1, 0, 100, 1, {2020, 12, 15}, 100);
    Movimiento(2, 10, 1, 1, 0, 50, 2, {2021, 1, 10}, 150);
    Movimiento(3, 30, 1, 1, 0, 30, 1, {2021, 1, 31}, 120);
    Movimiento(4, 30, 1, 1, 0, 20, 1, {2021, 2, 1}, 100);
    Movimiento(5, 40, 1, 1, 0, 5, 2, {2021, 3, 31}, 95);
    Movimiento(6, 10, 1, 2, 4, 40, 3, {2021, 2, 15}, 135);
    Movimiento(7, 30, 1, 2, 4, 15, 3, {2021, 4, 1}, 120);
    Movimiento(8, 10, 1, 2, 5, 12, 3, {2021, 3, 10}, 132);
    Movimiento(9, 10, 1, 3, 0, 7, 2, {2021, 5, 5}, 139);
    // Supply 2 goes from 10 to -3 and then to 1, the last step with an entry dated before the
    // other two.
    Movimiento(10, 10, 2, 1, 0, 10, 4, {2021, 3, 1}, 10);
    Movimiento(11, 30, 2, 1, 0, 13, 4, {2021, 3, 20}, -3);
    Movimiento(12, 10, 2, 1, 0, 4, 5, {2020, 12, 31}, 1);
    Movimiento(13, 30, 5, 1, 0, 3, 6, {2021, 1, 5}, -3);

    Gestion(1, 2020);
    Gestion(2, 2021);
    Informe(1, 1, 12);
    LineaInforme(1, 1, 0, 100, 0, 0, 5);
    LineaInforme(1, 5, 8, 0, 0, 0, 0);
    Informe(2, 2, 1);
    // Matches the ledger for January: 100 at the start, 50 from movement 2 and 30 out in movement
    // 3 leave 120, the balance stored in movement 3.
    LineaInforme(2, 1, 100, 50, 30, 0, 5);
    InformePrograma(1, 1, 12, 4);
    LineaInformePrograma(1, 1, 6, 0);
    InformePrograma(2, 2, 2, 4);
    // The 40 received is movement 6, the February entry for programme 4.
    LineaInformePrograma(2, 1, 6, 40);
}

// A null or non-numeric value becomes 0, so a result of 0 does not prove that the row exists. Use
// Texto to tell them apart.
int LibroPrueba::Entero(const QString& sql, const QVariantList& valores)
{
    return bd().Valor(sql.toStdString(), valores).toInt();
}

QString LibroPrueba::Texto(const QString& sql, const QVariantList& valores)
{
    return bd().Valor(sql.toStdString(), valores).toString();
}
