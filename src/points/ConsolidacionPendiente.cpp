/*
 * Detects, reads back and empties the pending import kept in the consolidation tables. The first
 * row of TblConsolidacionPun stands for the whole import: it decides whether one exists, supplies
 * the header data and names the representative. CargarTablasPendientes rebuilds the working grids
 * through Cargar, which turns each query row into a list of texts. The code that saves the grids
 * finds its data by cell position, so the column order of these queries is a contract with it.
 */
#include "points/ConsolidacionPendiente.h"

#include "shared/Fechas.h"

namespace {

// El orden de siempre de las tablas de consolidación; la de cuentas, al final.
constexpr const char* kTablasConsolidacion[] = {"TblConsolidacionPun", "TblConsolidacionImm", "TblConsolidacionImp",
                                                "TblConsolidacionRaa", "TblConsolidacionInv", "TblConsolidacionRdo",
                                                "TblConsolidacionSus", "TblConsolidacionSup", "TblConsolidacionMon"};

// Columnas de fecha de una consulta se vuelven "dd/mm/yyyy", como las deja la lectura.
void Cargar(BaseDatos& bd, std::string_view sql, int columnas, std::initializer_list<int> fechas, TablaTrabajo& tabla)
{
    // columnas must equal the number of columns selected, and each index in fechas must be below
    // it. Nulls become empty texts, so a grid cell cannot tell a null from an empty value.
    Consulta consulta(bd, sql);
    while (consulta.Siguiente()) {
        QStringList fila;
        fila.reserve(columnas);
        for (int i = 0; i < columnas; ++i) fila << (consulta.EsNulo(i) ? QString() : consulta.Texto(i));
        // EscritorTabla expects date cells in text form and converts them to ISO itself, so a date
        // left as stored would not match what it parses.
        for (int i : fechas) fila[i] = FechaTexto(FechaDeIso(fila[i]));
        tabla.push_back(std::move(fila));
    }
}

}  // namespace

// The test looks at the value of PunId, so rows in the other pending tables count for nothing
// without a header.
bool ExisteConsolidacionPendiente(BaseDatos& bd)
{
    return !bd.Valor("SELECT a.PunId AS Pun FROM TblConsolidacionPun AS a LIMIT 1").isNull();
}

void VaciarTablasConsolidacion(BaseDatos& bd)
{
    // Una tabla ya vacía no se toca: vaciarla igual reescribe su página y la base cambia
    // aunque no se haya guardado nada.
    const auto vaciar = [&](const std::string& tabla) {
        if (bd.Valor("SELECT 1 FROM " + tabla + " LIMIT 1").isValid()) bd.Ejecutar("DELETE FROM " + tabla);
    };
    // No transaction is opened here. GuardarImportacion calls this inside its own, so the pending
    // rows go only if the import is saved.
    for (const char* tabla : kTablasConsolidacion) vaciar(tabla);
    // This table may be absent from a database, and a DELETE on a missing table would fail.
    if (bd.ExisteTabla(QStringLiteral("TblConsolidacionCnt"))) vaciar("TblConsolidacionCnt");
}

std::optional<EncabezadoPendiente> LeerEncabezadoPendiente(BaseDatos& bd, bool& puntoExiste)
{
    // Stays false both when there is no header and when its point is gone;
    // ExisteConsolidacionPendiente tells the two cases apart.
    puntoExiste = false;
    Consulta consulta(bd,
                      "SELECT a.PunId AS Pun, a.PunNro AS Nro, a.PunCod AS Cod, b.PunTno AS Tno, "
                      "b.PunCla || ' ' || b.PunNom AS Nom, a.PunGes AS Ges, a.PunMes AS Mes, a.PunReg AS Reg, "
                      "a.PunRep AS Rep, a.PunCon AS Con, a.RepId AS Rte "
                      "FROM TblConsolidacionPun AS a LEFT JOIN TblPuntos AS b ON a.PunId = b.PunId "
                      "ORDER BY a.rowid LIMIT 1");
    if (!consulta.Siguiente()) return std::nullopt;
    // The LEFT JOIN keeps the header row when its point was deleted, and PunTno then comes back
    // null. An inner join would make that case look like no pending import.
    puntoExiste = !consulta.EsNulo("Tno");
    if (!puntoExiste) return std::nullopt;
    EncabezadoPendiente e;
    e.datos.puntoId = consulta.Entero("Pun");
    e.datos.mes = consulta.Entero("Nro");
    e.datos.codigoPunto = consulta.Texto("Cod");
    e.datos.gestion = consulta.Entero("Ges");
    e.datos.mesTexto = consulta.Texto("Mes");
    e.datos.registrados = consulta.Texto("Reg");
    e.datos.reportados = consulta.Texto("Rep");
    e.datos.consolidados = consulta.Texto("Con");
    e.tipoPunto = consulta.Texto("Tno");
    e.nombrePunto = consulta.Texto("Nom");
    return e;
}

void CargarTablasPendientes(BaseDatos& bd, TablasImportacion& t)
{
    // Without this, loading twice would append the same rows again.
    t.Vaciar();
    Cargar(bd,
           "SELECT a.SumTip, a.SumCod, a.SumSms, a.SumSmp, a.SumSmv, a.SumRms, a.SumRmp, a.SumRmv, a.SumCms, "
           "a.SumCmp, a.SumCmv, a.SumAps, a.SumApp, a.SumApv, a.SumAns, a.SumAnp, a.SumAnv, a.SumAgr, a.SelId, "
           "a.SelNom, a.SelFof, a.SelCon FROM TblConsolidacionImm AS a "
           "ORDER BY a.SumTip, a.SelNom, a.SelFof, a.SelCon, a.rowid",
           22, {}, t.imm);
    // Programas opens a new header at each change of PrgId, so sorting by program yields one
    // header per program.
    Cargar(bd,
           "SELECT a.SumCod, a.PrgId, a.SumSmp, a.SumRmp, a.SumCmp, a.SumApp, a.SumAnp, a.SelId "
           "FROM TblConsolidacionImp AS a ORDER BY a.PrgId, a.rowid",
           8, {}, t.imp);
    Cargar(bd,
           "SELECT a.PreCod, a.FinId, a.PrgId, a.PreNro, a.PreCos, a.PreSum, a.PreAgr, a.PreId, a.PreNom "
           "FROM TblConsolidacionRaa AS a ORDER BY a.rowid",
           9, {}, t.raa);
    // The table keeps SelCod but no id, so cell 0 starts as '0'. Lotes writes only rows whose cell
    // 0 is above zero, so a row needs an id there before it can be saved.
    Cargar(bd,
           "SELECT '0', a.SelCod, a.LotNro, a.LotGen, a.LotNac, a.LotVto, a.LotCos, a.LotSdo "
           "FROM TblConsolidacionInv AS a ORDER BY a.rowid",
           8, {5}, t.inv);
    Cargar(bd,
           "SELECT a.InsId, a.InsCod, a.RdoTip, a.RdoNro, a.RdoMes, a.RdoGes, a.RepId, a.RdoFch "
           "FROM TblConsolidacionRdo AS a ORDER BY a.rowid",
           8, {7}, t.rdo);
    Cargar(bd,
           "SELECT a.SupId, a.InsId, a.InsCod, a.SupNro, a.SupTri, a.SupGes, a.RepId "
           "FROM TblConsolidacionSus AS a ORDER BY a.rowid",
           7, {}, t.sus);
    Cargar(bd, "SELECT a.SupId, a.PtaCod, a.RtaId, a.RtaSup FROM TblConsolidacionSup AS a ORDER BY a.rowid", 4, {},
           t.sup);
    Cargar(bd,
           "SELECT a.SupId, a.SumCod, a.LotNro, a.LotVto, a.LotCos, a.LotSdo, a.ConPro, a.ConMes "
           "FROM TblConsolidacionMon AS a ORDER BY a.rowid",
           8, {3}, t.mon);
    t.representante = bd.Valor("SELECT a.RepId FROM TblConsolidacionPun AS a ORDER BY a.rowid LIMIT 1").toInt();
    if (bd.ExisteTabla(QStringLiteral("TblConsolidacionCnt"))) {
        Consulta cuentas(bd,
                         "SELECT a.RaaReg, a.RaaRep, a.RaaCon, a.IfvReg, a.IfvRep, a.IfvCon "
                         "FROM TblConsolidacionCnt AS a LIMIT 1");
        if (cuentas.Siguiente())
            for (int i = 0; i < 3; ++i) {
                // One row carries both triples: columns 0 to 2 go to the RAA counts and 3 to 5 to
                // the IFV counts.
                t.conteosRaa[size_t(i)] = cuentas.Entero(i);
                t.conteosIfv[size_t(i)] = cuentas.Entero(3 + i);
            }
    }
}
