/*
 * Builds, row by row, the monthly reports that a consolidation test adds up. The constructor
 * prepares a database with one active year and sets the global state; each helper then opens a
 * transaction, inserts a row and confirms it, so the code under test reads committed data. Reports
 * come in pairs: one helper writes the header and another its lines, tied together by the id the
 * test passes to both. No helper generates ids, so the test has to pick them and keep them
 * consistent.
 */
#include "ApoyoConsolidacionMensual.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

// Sets the globals before any row is written and leaves CargarEtapa for last, when both those
// globals and the 2024 row are in place. Derived fixtures get all this done before their own
// constructor body starts.
PruebaConsolidacionMensual::PruebaConsolidacionMensual()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    GestionActual = 2024;
    NivelConsolidacion = 1;
    TipoManejoInformacion = 2;
    OpcionesConfiguracion.fill(0);
    UsuarioActual = 1;
    Transaccion transaccion(bd());
    // Whatever these three tables hold after creation goes away, so the ids a test picks for
    // points and supplies are free and sums only see its own rows.
    bd().EjecutarGuion("DELETE FROM TblGestion; DELETE FROM TblPuntos; DELETE FROM TblSeleccion;");
    // The year has two identities: GesId 7 is the key and 2024 the number. Imma, ImmaPrograma and
    // Immc store the 7, while Imm, ImmPrograma and Ifv store 2024 directly, so changing either
    // value here means changing those helpers too.
    InsertarFila(bd(), "TblGestion", {{"GesId", 7}, {"GesNro", 2024}, {"GesDir", "0"}, {"GesAct", 1}});
    transaccion.Confirmar();
    CargarEtapa();
}

// These globals outlive the fixture, so they go back to 0 to keep the next test from inheriting
// this year, level and stage.
PruebaConsolidacionMensual::~PruebaConsolidacionMensual()
{
    GestionActual = 0;
    NivelConsolidacion = 0;
    TipoManejoInformacion = 0;
    EtapaActual = 0;
}

BaseDatos& PruebaConsolidacionMensual::bd() { return ConexionActual(); }

// Code and name derive from the id: Punto(3, true, false) stores "P3", "Punto 3", PunAct 1 and
// PunSts 0. Active and chosen are separate flags, so a test can combine them freely.
void PruebaConsolidacionMensual::Punto(int punId, bool activo, bool elegido)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblPuntos",
                 {{"PunId", punId},
                  {"PunCod", QString("P%1").arg(punId)},
                  {"PunCla", "C.S."},
                  {"PunNom", QString("Punto %1").arg(punId)},
                  {"PunSts", elegido ? 1 : 0},
                  {"PunAct", activo ? 1 : 0}});
    transaccion.Confirmar();
}

// The code derives from the id, so selId 5 becomes "S5". Form, concentration, cost and SelCla are
// the same for every supply; tests can only tell supplies apart by id, class, name and active
// flag.
void PruebaConsolidacionMensual::Suministro(int selId, int clase, const QString& nombre, int activo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSeleccion",
                 {{"SelId", selId},
                  {"SelTip", clase},
                  {"SelCod", QString("S%1").arg(selId)},
                  {"SelNom", nombre},
                  {"SelFof", "TAB"},
                  {"SelCon", "1 mg"},
                  {"SelCos", "0"},
                  {"SelCla", 0},
                  {"SelAct", activo}});
    transaccion.Confirmar();
}

// IMMNro alone tells months apart, because IMMMes gets the literal "mes" whatever the month. The
// counts go to IMMReg, IMMRep and IMMCon in that order.
void PruebaConsolidacionMensual::Imm(int immId, int punId, int mes, std::array<int, 3> conteos)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMs",
                 {{"IMMId", immId},
                  {"PunId", punId},
                  {"IMMNro", mes},
                  {"IMMMes", "mes"},
                  {"IMMGes", 2024},
                  {"IMMReg", conteos[0]},
                  {"IMMRep", conteos[1]},
                  {"IMMCon", conteos[2]}});
    transaccion.Confirmar();
}

// The position in the array decides the column, so kCampos must keep the same order as the
// callers' lists. For example c[4] lands in IMMRMP and c[9] in IMMAPS. A shorter initializer
// leaves the rest at 0: {10, 0, 0, 5} sets IMMSMS to 10, IMMRMS to 5 and nothing else.
void PruebaConsolidacionMensual::LineaImm(int immId, int selId, std::array<int, 15> c)
{
    Transaccion transaccion(bd());
    static const char* const kCampos[] = {"IMMSMS", "IMMSMP", "IMMSMV", "IMMRMS", "IMMRMP",
                                          "IMMRMV", "IMMCMS", "IMMCMP", "IMMCMV", "IMMAPS",
                                          "IMMAPP", "IMMAPV", "IMMANS", "IMMANP", "IMMANV"};
    ValoresFila valores{{"IMMId", immId}, {"SelId", selId}};
    for (int i = 0; i < 15; ++i) valores.push_back({kCampos[i], c[i]});
    InsertarFila(bd(), "TblIMM", valores);
    transaccion.Confirmar();
}

// Same shape as Imm plus the program, so one point can have several of these in a month, each with
// its own immpId.
void PruebaConsolidacionMensual::ImmPrograma(int immpId, int punId, int programa, int mes, std::array<int, 3> conteos)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMPs",
                 {{"IMMPId", immpId},
                  {"PunId", punId},
                  {"PrgId", programa},
                  {"IMMPNro", mes},
                  {"IMMPMes", "mes"},
                  {"IMMPGes", 2024},
                  {"IMMPReg", conteos[0]},
                  {"IMMPRep", conteos[1]},
                  {"IMMPCon", conteos[2]}});
    transaccion.Confirmar();
}

// Five quantities instead of fifteen, since a program line is not split by source: {10, 5, 3, 0,
// 0} means IMMPSM 10, IMMPRM 5 and IMMPCM 3.
void PruebaConsolidacionMensual::LineaImmPrograma(int immpId, int selId, std::array<int, 5> c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMP",
                 {{"IMMPId", immpId},
                  {"SelId", selId},
                  {"IMMPSM", c[0]},
                  {"IMMPRM", c[1]},
                  {"IMMPCM", c[2]},
                  {"IMMPAP", c[3]},
                  {"IMMPAN", c[4]}});
    transaccion.Confirmar();
}

void PruebaConsolidacionMensual::Ifv(int ifvId, int punId, int mes, std::array<int, 3> conteos)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIFVs",
                 {{"IfvId", ifvId},
                  {"PunId", punId},
                  {"IfvNro", mes},
                  {"IfvMes", "mes"},
                  {"IfvGes", 2024},
                  {"IfvReg", conteos[0]},
                  {"IfvRep", conteos[1]},
                  {"IfvCon", conteos[2]}});
    transaccion.Confirmar();
}

// One call per lot: a supply with two lots takes two calls with the same ifvId and selId and
// different lot numbers. The cost travels as text, so no floating-point rounding happens here.
void PruebaConsolidacionMensual::LineaIfv(int ifvId, int selId, const QString& lote, int generico, int nacional,
                                          const QDate& vence, const QString& costo, int saldo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIFV",
                 {{"IfvId", ifvId},
                  {"SelId", selId},
                  {"LotNro", lote},
                  {"LotGen", generico},
                  {"LotNac", nacional},
                  {"LotVto", vence},
                  {"LotCos", costo},
                  {"LotSdo", saldo}});
    transaccion.Confirmar();
}

void PruebaConsolidacionMensual::Imma(int immaId, int mes)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAs", {{"IMMAId", immaId}, {"IMMANro", mes}, {"IMMAMes", "mes"}, {"GesId", 7}});
    transaccion.Confirmar();
}

// Only the opening balances vary. With the other twelve quantities at 0 nothing moves during the
// month, so an opening of 40, 0, 5 is also the closing balance.
void PruebaConsolidacionMensual::LineaImma(int immaId, int selId, int s, int p, int v)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMA",
                 {{"IMMAId", immaId},
                  {"SelId", selId},
                  {"IMMASMS", s},
                  {"IMMASMP", p},
                  {"IMMASMV", v},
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

void PruebaConsolidacionMensual::ImmaPrograma(int immapId, int programa, int mes)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAPs",
                 {{"IMMAPId", immapId}, {"IMMAPNro", mes}, {"IMMAPMes", "mes"}, {"PrgId", programa}, {"GesId", 7}});
    transaccion.Confirmar();
}

// As in LineaImma, the zeros in the other four columns make the opening balance equal to the
// closing one.
void PruebaConsolidacionMensual::LineaImmaPrograma(int immapId, int selId, int saldo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMAP",
                 {{"IMMAPId", immapId},
                  {"SelId", selId},
                  {"IMMAPSM", saldo},
                  {"IMMAPRM", 0},
                  {"IMMAPCM", 0},
                  {"IMMAPAP", 0},
                  {"IMMAPAN", 0}});
    transaccion.Confirmar();
}

// Writes just the header of an already saved consolidated report, with no lines, under the 2024
// key.
void PruebaConsolidacionMensual::Immc(int immcId, int mes)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMCs", {{"IMMCId", immcId}, {"IMMCNro", mes}, {"IMMCMes", "mes"}, {"GesId", 7}});
    transaccion.Confirmar();
}

// A fixed entry of 5 units with a balance of 5 and no exits; the id, the supply and the date are
// what a test can vary.
void PruebaConsolidacionMensual::Movimiento(int movId, int selId, const QDate& fecha)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", movId},
                  {"MvsId", 10},
                  {"SelId", selId},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", 1},
                  {"MovEnt", 5},
                  {"MovPos", 0},
                  {"MovSal", 0},
                  {"MovNeg", 0},
                  {"MovSdo", 5},
                  {"LotId", 1},
                  {"MovFch", fecha},
                  {"UsuId", 0}});
    transaccion.Confirmar();
}

// Expects a query that yields a single number, such as "SELECT count(*) FROM TblIMMCs".
int PruebaConsolidacionMensual::Contar(const char* sql) { return bd().Valor(sql).toInt(); }
