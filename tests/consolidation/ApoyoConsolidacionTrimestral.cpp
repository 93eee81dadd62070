/*
 * Prepares quarterly orders, their program parts, saved consolidated headers and supervisions on
 * top of the monthly fixture. It has no constructor of its own, so the database, the 2024 row and
 * the globals come from the base. Headers and lines are separate calls joined by the id the test
 * repeats in both. Quarter names come from NombreTrimestre, the consolidation module's own
 * function, so the stored text agrees with what that code produces.
 */
#include "ApoyoConsolidacionTrimestral.h"

#include "consolidation/ConsolidacionTrimestral.h"
#include "database/Filas.h"

// Number and name of the quarter come from the same argument and cannot disagree. The year is
// stored as a number, not as a GesId.
void PruebaConsolidacionTrimestral::Cpt(int cptId, int punId, int trimestre, std::array<int, 3> conteos, int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTs",
                 {{"CPTId", cptId},
                  {"PunId", punId},
                  {"CPTNro", trimestre},
                  {"CPTTri", NombreTrimestre(trimestre)},
                  {"CPTGes", gestion},
                  {"CPTReg", conteos[0]},
                  {"CPTRep", conteos[1]},
                  {"CPTCon", conteos[2]}});
    transaccion.Confirmar();
}

// Consumption is grouped by source first and by month second. With {1, 2, 3, 4, 5, 6, 7, 8, 9},
// CPTCS1 gets 1, CPTCP1 gets 4, CPTCP2 gets 5 and CPTCV3 gets 9. Ordering the list by month
// instead would mix the sources without any error.
void PruebaConsolidacionTrimestral::LineaCpt(int cptId, int selId, std::array<int, 3> saldo, std::array<int, 9> c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPT",
                 {{"CPTId", cptId},
                  {"SelId", selId},
                  {"CPTSFPS", saldo[0]},
                  {"CPTSFPP", saldo[1]},
                  {"CPTSFPV", saldo[2]},
                  {"CPTCS1", c[0]},
                  {"CPTCS2", c[1]},
                  {"CPTCS3", c[2]},
                  {"CPTCP1", c[3]},
                  {"CPTCP2", c[4]},
                  {"CPTCP3", c[5]},
                  {"CPTCV1", c[6]},
                  {"CPTCV2", c[7]},
                  {"CPTCV3", c[8]}});
    transaccion.Confirmar();
}

// Year, counts and the 4.5 and 1.5 limits are fixed, so program orders belong to 2024 and share
// the same maximum and minimum.
void PruebaConsolidacionTrimestral::CptPrograma(int cptpId, int punId, int programa, int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTPs",
                 {{"CPTPId", cptpId},
                  {"PunId", punId},
                  {"PrgId", programa},
                  {"CPTPNro", trimestre},
                  {"CPTPTri", NombreTrimestre(trimestre)},
                  {"CPTPGes", 2024},
                  {"CPTPMax", "4.5"},
                  {"CPTPMin", "1.5"},
                  {"CPTPReg", 1},
                  {"CPTPRep", 1},
                  {"CPTPCon", 1}});
    transaccion.Confirmar();
}

// CPTPMED is stored as "0" and not worked out from the three months: consumption of 3, 6 and 9
// still leaves it at "0".
void PruebaConsolidacionTrimestral::LineaCptPrograma(int cptpId, int selId, int saldo, std::array<int, 3> c)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTP",
                 {{"CPTPId", cptpId},
                  {"SelId", selId},
                  {"CPTPSFP", saldo},
                  {"CPTPCP1", c[0]},
                  {"CPTPCP2", c[1]},
                  {"CPTPCP3", c[2]},
                  {"CPTPMED", "0"}});
    transaccion.Confirmar();
}

// Only the header is written. It refers to the year by key, so 7 means 2024, unlike Cpt, which
// takes the year number.
void PruebaConsolidacionTrimestral::Cptc(int cptcId, int trimestre, int gesId)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCs",
                 {{"CPTCId", cptcId},
                  {"CPTCNro", trimestre},
                  {"CPTCTri", NombreTrimestre(trimestre)},
                  {"GesId", gesId}});
    transaccion.Confirmar();
}

// Fills three tables in a single transaction, all tied by supId, so the supervision appears
// complete, with one answer and one monitored supply. The default punId is 0, which belongs to no
// particular point unless the test creates one with that id.
void PruebaConsolidacionTrimestral::Supervision(int supId, int trimestre, int punId, int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSupervisiones",
                 {{"SupId", supId},
                  {"PunId", punId},
                  {"InsId", 1},
                  {"InsCod", "INS"},
                  {"SupNro", trimestre},
                  {"SupTri", NombreTrimestre(trimestre)},
                  {"SupGes", gestion},
                  {"RepId", 0}});
    InsertarFila(bd(), "TblSupervision", {{"SupId", supId}, {"PtaCod", "I060"}, {"RtaId", 1001}, {"RtaSup", "3"}});
    // "S1" is the code that Suministro gives to selId 1, so a test that creates that supply has a
    // match for this row.
    InsertarFila(bd(), "TblMonitorear",
                 {{"SupId", supId},
                  {"SumCod", "S1"},
                  {"LotNro", "L1"},
                  {"LotVto", QDate(2025, 1, 1)},
                  {"LotCos", "1.00"},
                  {"LotSdo", 4},
                  {"ConPro", 1},
                  {"ConMes", 1}});
    transaccion.Confirmar();
}
