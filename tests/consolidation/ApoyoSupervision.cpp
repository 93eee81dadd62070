/*
 * Puts supervision data into the test database by hand: questions, lots, ledger movements,
 * monitoring entries, warehouse and consolidated lines, and people with their accounts. Each
 * helper opens its own Transaccion on the shared bd() connection and ends with Confirmar. The
 * helpers don't check or create the rows their arguments refer to, so a test must insert the
 * supplies and lots it needs.
 */
#include "ApoyoSupervision.h"

#include "database/Filas.h"

void PruebaSupervision::Pregunta(const QString& codigo, const QString& texto, int unidad, int tipoRespuesta, int orden)
{
    Transaccion transaccion(bd());
    // max over an empty table gives NULL, so ifnull makes the first id 1; with ids up to 4 stored,
    // the next is 5.
    const int id = bd().Valor("SELECT ifnull(max(PtaId), 0) + 1 FROM TblPreguntas").toInt();
    InsertarFila(bd(), "TblPreguntas",
                 {{"PtaId", id},
                  {"PtaCod", codigo},
                  {"PtaTip", 1},
                  {"PtaOrd", orden},
                  {"PtaNom", texto},
                  {"InsId", unidad},
                  {"RtaTip", tipoRespuesta},
                  {"PtaCla", 0}});
    transaccion.Confirmar();
}

void PruebaSupervision::Lote(int lotId, const QString& numero, const QDate& vence, int activo, int generico,
                             int nacional, const QString& costo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblLotes",
                 {{"LotId", lotId},
                  {"LotNro", numero},
                  {"LotVto", vence},
                  {"LotCos", costo},
                  {"LotAct", activo},
                  {"LotGen", generico},
                  {"LotNac", nacional}});
    transaccion.Confirmar();
}

void PruebaSupervision::Mov(int movId, int selId, const QDate& fecha, Documento documento, int docId, int cantidad,
                            int lotId)
{
    // The document kind chooses which one of the four id and quantity pairs is filled; the other
    // three pairs stay at 0. Mov with Distribucion, docId 7 and cantidad 20 writes SalId 7 and
    // MovSal 20. The quantity is stored as given, because the direction lies in the column and not
    // in a sign.
    const auto es = [&](Documento d) { return documento == d; };
    Transaccion transaccion(bd());
    // MovSdo is written as 0 whatever the quantity, so a test can't read a running balance from
    // these rows.
    InsertarFila(bd(), "TblMovimiento",
                 {{"MovId", movId},
                  {"MvsId", 10},
                  {"SelId", selId},
                  {"FinId", 1},
                  {"PrgId", 0},
                  {"EntId", es(Documento::Entrada) ? docId : 0},
                  {"PosId", es(Documento::Positivo) ? docId : 0},
                  {"SalId", es(Documento::Distribucion) ? docId : 0},
                  {"NegId", es(Documento::Negativo) ? docId : 0},
                  {"MovEnt", es(Documento::Entrada) ? cantidad : 0},
                  {"MovPos", es(Documento::Positivo) ? cantidad : 0},
                  {"MovSal", es(Documento::Distribucion) ? cantidad : 0},
                  {"MovNeg", es(Documento::Negativo) ? cantidad : 0},
                  {"MovSdo", 0},
                  {"LotId", lotId},
                  {"MovFch", fecha},
                  {"UsuId", 0}});
    transaccion.Confirmar();
}

void PruebaSupervision::Monitoreo(int lista, const QString& codigo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblMonitoreo", {{"MonId", lista}, {"MonCod", codigo}});
    transaccion.Confirmar();
}

void PruebaSupervision::ConsumoImma(int immaId, int selId, int consumo)
{
    Transaccion transaccion(bd());
    LineaImma(immaId, selId, 0, 0, 0);
    // The line has to exist first, since an UPDATE that matches no row changes nothing. Both keys
    // are in the filter, so other supplies of the same IMMA keep their consumption.
    EscribirBase(bd(), "UPDATE TblIMMA SET IMMACMS = ? WHERE IMMAId = ? AND SelId = ?", {consumo, immaId, selId});
    transaccion.Confirmar();
}

void PruebaSupervision::LineaImmc(int immcId, int selId)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMC", {{"IMMCId", immcId}, {"SelId", selId}});
    transaccion.Confirmar();
}

void PruebaSupervision::Persona(int dsrId, const QString& identidad, const QString& departamento, int profesion,
                                int cargo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblDispensadores",
                 {{"DsrId", dsrId},
                  {"DsrNom", "Ana"},
                  {"DsrApe", "Rojas"},
                  {"DsrApm", "Paz"},
                  {"DsrIde", identidad},
                  {"DepCod", departamento},
                  {"PrfId", profesion},
                  {"CarId", cargo},
                  {"DsrCel", "70000000"},
                  {"DsrCor", "ana@salud.bo"},
                  {"DsrSts", 1},
                  {"DsrAct", 1}});
    // The account reuses dsrId as its own key and in its name, so person 3 gets the user ana3.
    // Name and contact data are the same for everyone; tests must tell people apart by the
    // arguments.
    InsertarFila(bd(), "TblUsuarios",
                 {{"UsuId", dsrId},
                  {"UsuNom", QString("ana%1").arg(dsrId)},
                  {"UsuPsw", "x"},
                  {"UsuBus", 1},
                  {"DsrId", dsrId},
                  {"UsuAct", 1}});
    transaccion.Confirmar();
}
