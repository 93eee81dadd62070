/*
 * Adds grouped care records to the monthly fixture: sources, programs, services and the RAA
 * reports that use them. A test registers programs and services first and then refers to their ids
 * from Raa and LineaRaa, which write a report's header and lines under a shared raaId. Points come
 * from the inherited helpers, and the year is the one the base constructor inserted.
 */
#include "ApoyoConsolidacionRAA.h"

#include "database/Filas.h"
#include "shared/Fechas.h"

// The base constructor has already opened the database, so these two sources can be inserted
// straight away. Raac depends on id 1 being one of them.
PruebaConsolidacionRAA::PruebaConsolidacionRAA()
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblFinanciamiento", {{"FinId", 1}, {"FinNom", "Seguro"}, {"FinSgs", "SUS"}});
    InsertarFila(bd(), "TblFinanciamiento", {{"FinId", 2}, {"FinNom", "Programas"}, {"FinSgs", "PRG"}});
    transaccion.Confirmar();
}

// The name is made from the abbreviation: "TB" gives "Programa TB". Programs are inserted as
// active.
void PruebaConsolidacionRAA::Programa(int prgId, const QString& sigla, int tipo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblProgramas",
                 {{"PrgId", prgId},
                  {"PrgNom", "Programa " + sigla},
                  {"PrgSgs", sigla},
                  {"PrgTip", tipo},
                  {"PrgAct", 1}});
    transaccion.Confirmar();
}

// Writes two rows in one transaction. PreId exists only in TblPrestacion and the cost only in
// TblPrestaciones, so code, source and program must match in both for the cost to be found from
// the service.
void PruebaConsolidacionRAA::Prestacion(int preId, const QString& codigo, const QString& nombre, int fuente,
                                        int programa, const QString& costo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblPrestacion",
                 {{"PreId", preId},
                  {"PreCod", codigo},
                  {"PreNom", nombre},
                  {"FinId", fuente},
                  {"PrgId", programa},
                  {"PreCla", 0},
                  {"PreAct", 1}});
    InsertarFila(bd(), "TblPrestaciones",
                 {{"PreCod", codigo}, {"FinId", fuente}, {"PrgId", programa}, {"PreNom", nombre}, {"PreCos", costo}});
    transaccion.Confirmar();
}

// The month's name is derived from its number, so mes has to be a real month. RAAGes takes the
// year itself, not a GesId; passing 2023 places the report outside the fixture's year.
void PruebaConsolidacionRAA::Raa(int raaId, int punId, int fuente, int programa, int mes, std::array<int, 3> conteos,
                                 int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblRAAs",
                 {{"RAAId", raaId},
                  {"PunId", punId},
                  {"FinId", fuente},
                  {"PrgId", programa},
                  {"RAANro", mes},
                  {"RAAMes", NombreMes(mes)},
                  {"RAAGes", gestion},
                  {"RAAReg", conteos[0]},
                  {"RAARep", conteos[1]},
                  {"RAACon", conteos[2]},
                  {"RAATip", "Registro Manual"}});
    transaccion.Confirmar();
}

// Mind the argument order: the supplies' cost comes before the service cost, and swapping them
// still compiles because both are strings. RAANro holds the line's quantity here, whereas in
// TblRAAs the column of that name holds the month.
void PruebaConsolidacionRAA::LineaRaa(int raaId, int preId, int numero, const QString& costoSuministros,
                                      const QString& costo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblRAA",
                 {{"RAAId", raaId},
                  {"PreId", preId},
                  {"RAANro", numero},
                  {"RAACos", costo},
                  {"RAASum", costoSuministros}});
    transaccion.Confirmar();
}

// A saved consolidated header for source 1 without a program, with its counts at 0 and no lines.
// The default 7 is the key of the 2024 row; a test for another year passes that year's GesId.
void PruebaConsolidacionRAA::Raac(int raacId, int mes, int gesId)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblRAACs",
                 {{"RAACId", raacId},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"RAACNro", mes},
                  {"RAACMes", NombreMes(mes)},
                  {"RAACReg", 0},
                  {"RAACRep", 0},
                  {"RAACCon", 0},
                  {"GesId", gesId}});
    transaccion.Confirmar();
}
