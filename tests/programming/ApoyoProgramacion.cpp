/*
 * Builds the database that the programming tests run against and offers helpers that add lots,
 * consumption and balance rows to it. The constructor creates and opens the base, sets the global
 * year and user, and seeds the catalogue rows whose ids the helpers later take as arguments. CPT
 * and CPTC data goes in by two calls, header and then lines, joined by an id the caller picks,
 * while Lote, Imm and ImmPrograma need just one call. Every inserting helper confirms its own
 * Transaccion before it returns.
 */
#include "ApoyoProgramacion.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <QDate>

PruebaProgramacion::PruebaProgramacion()
{
    CrearBasePrincipal();
    // The base has to exist and be open before the first bd() call, which comes with the
    // transaction below.
    AbrirBaseDatos();
    GestionActual = 2024;
    UsuarioActual = 0;
    Transaccion transaccion(bd());
    // Emptying these tables keeps the fixed ids below from clashing with rows of the created base.
    // TblFinanciamiento and TblProgramas are not emptied, so ids 1 to 3 and 4 to 5 must be free
    // there.
    bd().EjecutarGuion("DELETE FROM TblGestion; DELETE FROM TblPuntos; DELETE FROM TblSeleccion;");
    InsertarFila(bd(), "TblGestion", {{"GesId", 6}, {"GesNro", 2023}, {"GesDir", "0"}, {"GesAct", 0}});
    InsertarFila(bd(), "TblGestion", {{"GesId", 7}, {"GesNro", 2024}, {"GesDir", "0"}, {"GesAct", 1}});
    const char* fuentes[] = {"SUS", "SUMI", "VENTA"};
    // Ids follow the array order from 1. The abbreviation is the first letter, so SUS and SUMI
    // both get "S" and FinSgs does not tell them apart.
    for (int i = 0; i < 3; ++i)
        InsertarFila(bd(), "TblFinanciamiento",
                     {{"FinId", i + 1}, {"FinNom", fuentes[i]}, {"FinSgs", QString(fuentes[i]).left(1)}});
    InsertarFila(bd(), "TblProgramas",
                 {{"PrgId", 4}, {"PrgNom", "PROGRAMA ITS"}, {"PrgSgs", "ITS"}, {"PrgTip", 1}, {"PrgAct", 1}});
    InsertarFila(bd(), "TblProgramas",
                 {{"PrgId", 5}, {"PrgNom", "PROGRAMA TB"}, {"PrgSgs", "TB"}, {"PrgTip", 1}, {"PrgAct", 1}});
    for (int punto : {1, 2})
        InsertarFila(bd(), "TblPuntos",
                     {{"PunId", punto},
                      {"PunCod", QString("P%1").arg(punto)},
                      {"PunCla", "C.S."},
                      {"PunNom", QString("Punto %1").arg(punto)},
                      {"PunSts", 1},
                      {"PunAct", 1}});
    // Suministro opens its own Transaccion while this one is still open, so the constructor relies
    // on Transaccion accepting nesting.
    Suministro(10, "Amoxicilina");
    Suministro(11, "Gasa");
    Suministro(12, "Zinc");
    transaccion.Confirmar();
}

PruebaProgramacion::~PruebaProgramacion()
{
    // These globals outlive the fixture, so without the reset the next test in the same process
    // would start with this year and with whatever stage the test had set.
    GestionActual = 0;
    EtapaActual = 0;
}

BaseDatos& PruebaProgramacion::bd() { return ConexionActual(); }

// Reads a single value, so the query should be a COUNT or another one-cell SELECT. A value that
// does not convert to a number comes back as 0.
int PruebaProgramacion::Contar(const char* sql) { return bd().Valor(sql).toInt(); }

// The code derives from the id, so supply 10 gets "S10". Type, form, concentration and cost are
// the same for every supply; a test that needs another type has to update the row afterwards.
void PruebaProgramacion::Suministro(int selId, const QString& nombre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblSeleccion",
                 {{"SelId", selId},
                  {"SelTip", 1},
                  {"SelCod", QString("S%1").arg(selId)},
                  {"SelNom", nombre},
                  {"SelFof", "TAB"},
                  {"SelCon", "1 mg"},
                  {"SelCos", "0"},
                  {"SelCla", 0},
                  {"SelAct", 1}});
    transaccion.Confirmar();
}

void PruebaProgramacion::Lote(int punId, int selId, const QString& costo)
{
    // Counted for consolidated lots too, so the numbers may skip: Lote(0, ...) followed by Lote(1,
    // ...) gives the second one IfvId 102, not 101.
    ++lotes_;
    Transaccion transaccion(bd());
    // Consolidated lots all hang from IfvId 1 and get no header row here.
    if (punId == 0) {
        InsertarFila(bd(), "TblIFVC",
                     {{"IfvId", 1},
                      {"SelId", selId},
                      {"LotNro", "L"},
                      {"LotVto", QDate(2027, 1, 31)},
                      {"LotCos", costo}});
        transaccion.Confirmar();
        return;
    }
    // Each point lot gets a report of its own, with a header and one line sharing the id 100 +
    // lotes_. The first is 101 and the next 102, even for the same point.
    InsertarFila(bd(), "TblIFVs",
                 {{"IfvId", 100 + lotes_}, {"PunId", punId}, {"IfvNro", 1}, {"IfvMes", "enero"}, {"IfvGes", 2024}});
    InsertarFila(bd(), "TblIFV",
                 {{"IfvId", 100 + lotes_},
                  {"SelId", selId},
                  {"LotNro", "L"},
                  {"LotVto", QDate(2027, 1, 31)},
                  {"LotCos", costo}});
    transaccion.Confirmar();
}

// The year is stored as given, for example 2024, unlike Cptc, which takes the GesId.
void PruebaProgramacion::Cpt(int cptId, int punId, int gestion, int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTs", {{"CPTId", cptId}, {"PunId", punId}, {"CPTNro", trimestre}, {"CPTGes", gestion}});
    transaccion.Confirmar();
}

// Each array fills three monthly columns in order: s = {5, 6, 7} stores 5 in CPTCS1, 6 in CPTCS2
// and 7 in CPTCS3. Omitted p and v are stored as zeros. The header with the same cptId comes from
// Cpt.
void PruebaProgramacion::LineaCpt(int cptId, int selId, std::array<int, 3> s, std::array<int, 3> p,
                                  std::array<int, 3> v)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPT",
                 {{"CPTId", cptId},
                  {"SelId", selId},
                  {"CPTCS1", s[0]},
                  {"CPTCS2", s[1]},
                  {"CPTCS3", s[2]},
                  {"CPTCP1", p[0]},
                  {"CPTCP2", p[1]},
                  {"CPTCP3", p[2]},
                  {"CPTCV1", v[0]},
                  {"CPTCV2", v[1]},
                  {"CPTCV3", v[2]}});
    transaccion.Confirmar();
}

void PruebaProgramacion::CptPrograma(int cptpId, int punId, int programa, int gestion, int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTPs",
                 {{"CPTPId", cptpId},
                  {"PunId", punId},
                  {"PrgId", programa},
                  {"CPTPNro", trimestre},
                  {"CPTPTri", "trimestre"},
                  {"CPTPMax", "4"},
                  {"CPTPMin", "2"},
                  {"CPTPGes", gestion}});
    transaccion.Confirmar();
}

// Programme lines hold one consumption per month, with no S, P and V split. CPTPMED is stored as
// "0" and not worked out from consumos, so a test cannot expect the average there.
void PruebaProgramacion::LineaCptPrograma(int cptpId, int selId, std::array<int, 3> consumos)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTP",
                 {{"CPTPId", cptpId},
                  {"SelId", selId},
                  {"CPTPCP1", consumos[0]},
                  {"CPTPCP2", consumos[1]},
                  {"CPTPCP3", consumos[2]},
                  {"CPTPMED", "0"}});
    transaccion.Confirmar();
}

// The year goes in as a key of TblGestion: 6 for 2023 and 7 for 2024. Passing 2024 itself would
// match none of the seeded rows.
void PruebaProgramacion::Cptc(int cptcId, int gesId, int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCs", {{"CPTCId", cptcId}, {"GesId", gesId}, {"CPTCNro", trimestre}});
    transaccion.Confirmar();
}

void PruebaProgramacion::LineaCptc(int cptcId, int selId, std::array<int, 3> s, std::array<int, 3> p,
                                   std::array<int, 3> v)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTC",
                 {{"CPTCId", cptcId},
                  {"SelId", selId},
                  {"CPTCCS1", s[0]},
                  {"CPTCCS2", s[1]},
                  {"CPTCCS3", s[2]},
                  {"CPTCCP1", p[0]},
                  {"CPTCCP2", p[1]},
                  {"CPTCCP3", p[2]},
                  {"CPTCCV1", v[0]},
                  {"CPTCCV2", v[1]},
                  {"CPTCCV3", v[2]}});
    transaccion.Confirmar();
}

void PruebaProgramacion::CptcPrograma(int cptcpId, int gesId, int programa, int trimestre)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCPs",
                 {{"CPTCPId", cptcpId},
                  {"GesId", gesId},
                  {"PrgId", programa},
                  {"CPTCPNro", trimestre},
                  {"CPTCPTri", "trimestre"},
                  {"CPTCPMax", "4"},
                  {"CPTCPMin", "2"}});
    transaccion.Confirmar();
}

// As in LineaCptPrograma, the stored CPTCPMED stays "0" whatever the consumptions are.
void PruebaProgramacion::LineaCptcPrograma(int cptcpId, int selId, std::array<int, 3> consumos)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTCP",
                 {{"CPTCPId", cptcpId},
                  {"SelId", selId},
                  {"CPTCPCP1", consumos[0]},
                  {"CPTCPCP2", consumos[1]},
                  {"CPTCPCP3", consumos[2]},
                  {"CPTCPMED", "0"}});
    transaccion.Confirmar();
}

// The key doubles as the report number, so Imm(3, 1, 10, 20) stores IMMId 3, IMMNro 3 and an S
// balance of 20. Every call inserts the header again, so a report made here has one line and each
// call needs a new immId.
void PruebaProgramacion::Imm(int immId, int punId, int selId, int s, int p, int v)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMs", {{"IMMId", immId}, {"PunId", punId}, {"IMMNro", immId}, {"IMMGes", 2024}});
    ValoresFila linea = {{"IMMId", immId}, {"SelId", selId}, {"IMMSMS", s}, {"IMMSMP", p}, {"IMMSMV", v}};
    // The other twelve quantities are written as explicit zeros, which leaves the opening balance
    // as the only one that counts.
    for (const char* columna : {"IMMRMS", "IMMRMP", "IMMRMV", "IMMCMS", "IMMCMP", "IMMCMV", "IMMAPS", "IMMAPP",
                                "IMMAPV", "IMMANS", "IMMANP", "IMMANV"})
        linea.push_back({columna, 0});
    InsertarFila(bd(), "TblIMM", linea);
    transaccion.Confirmar();
}

// Unlike Imm, the month is always "enero" of 2024 whatever the key, so two calls for the same
// point and programme describe the same month.
void PruebaProgramacion::ImmPrograma(int immpId, int punId, int programa, int selId, int saldo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMPs",
                 {{"IMMPId", immpId}, {"PunId", punId}, {"PrgId", programa}, {"IMMPMes", "enero"}, {"IMMPGes", 2024}});
    InsertarFila(bd(), "TblIMMP",
                 {{"IMMPId", immpId},
                  {"SelId", selId},
                  {"IMMPSM", saldo},
                  {"IMMPRM", 0},
                  {"IMMPCM", 0},
                  {"IMMPAP", 0},
                  {"IMMPAN", 0}});
    transaccion.Confirmar();
}
