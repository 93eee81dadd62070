/*
 * Builds a fresh database for the quarterly order tests and writes the monthly and quarterly
 * reports they start from. The constructor creates and opens the base, sets the global year and
 * level, and fills the catalogues in one transaction. Tests then add a header first (Imm,
 * ImmPrograma, Cpt, CptPrograma) and attach lines to the monthly ones by repeating the header's
 * key. GestionActual and NivelConsolidacion are shared process state, which the destructor puts
 * back to zero.
 */
#include "PruebaPedidoDatos.h"

#include "database/Filas.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresIngreso.h"

PruebaPedido::PruebaPedido()
{
    // The base has to exist before it can be opened, and both must come before the transaction,
    // which needs a connection.
    CrearBasePrincipal();
    AbrirBaseDatos();
    Transaccion transaccion(bd());
    GestionActual = 2026;
    NivelConsolidacion = 1;
    InsertarFila(bd(), "TblGestion", {{"GesId", 1}, {"GesNro", 2025}, {"GesDir", "0"}, {"GesAct", 0}});
    // Year 2026 has GesId 2 and is the active one. Keeping 2025 beside it lets cases check that
    // reports from another year are left out.
    InsertarFila(bd(), "TblGestion", {{"GesId", 2}, {"GesNro", 2026}, {"GesDir", "0"}, {"GesAct", 1}});
    CargarNombresFuentes();
    struct Punto {
        int id;
        const char* codigo;
        const char* nombre;
        const char* maximo;
        const char* minimo;
    };
    // The two points differ in both limits, so a calculation that took the other point's maximum
    // gives another number. With a CPM of 4, a maximum of 3 gives 12 and 4.5 gives 18.
    for (const Punto& p : {Punto{1, "7", "NORTE", "3", "1.5"}, Punto{2, "8", "SUR", "4.5", "2"}})
        EscribirBase(bd(),
                     "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, "
                     "PunEnv, PunSts, PunAct) VALUES (?, 0, ?, ?, ?, ?, 'C.S.', 'PRIMER NIVEL', 'CENTRO DE SALUD', "
                     "'Registro Manual', 0, 1)",
                     {p.id, p.codigo, p.nombre, p.maximo, p.minimo});
    struct Suministro {
        int id;
        int clase;
        const char* codigo;
        const char* nombre;
    };
    for (const Suministro& s : {Suministro{1, 1, "M-1", "AMOXICILINA"}, Suministro{2, 1, "M-2", "PARACETAMOL"},
                                Suministro{3, 2, "I-1", "JERINGA"}})
        InsertarFila(bd(), "TblSeleccion",
                     {{"SelId", s.id},
                      {"SelTip", s.clase},
                      {"SelCod", s.codigo},
                      {"SelNom", s.nombre},
                      {"SelFof", "TAB"},
                      {"SelCon", "500 mg"},
                      {"SelCos", "0"},
                      {"SelPor", 10},
                      {"SelSal", 0},
                      {"SelDis", 0},
                      {"SelCla", 0},
                      {"SelAct", 1}});
    for (int programa : {4, 5})
        InsertarFila(bd(), "TblProgramas",
                     {{"PrgId", programa},
                      {"PrgNom", QStringLiteral("PROGRAMA %1").arg(programa)},
                      {"PrgSgs", QStringLiteral("P%1").arg(programa)},
                      {"PrgTip", 1},
                      {"PrgAct", 1}});
    EscribirBase(bd(), "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('ZZ', 'LA PAZ', 'LP')");
    EscribirBase(bd(),
                 "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, "
                 "CarId, RepSts, RepAct) VALUES (1, 'ANA', 'PEREZ', 'ROJAS', '123', 'ZZ', '7', 'a@b.bo', 1, 1, 1, 1)");
    transaccion.Confirmar();
}

PruebaPedido::~PruebaPedido()
{
    // These globals outlive the fixture object, so without the reset a later test in the same
    // process would start with this one's year and level.
    GestionActual = 0;
    NivelConsolidacion = 0;
}

BaseDatos& PruebaPedido::bd()
{
    // Opening is requested on each call, so the helpers can be used without first checking the
    // connection.
    AbrirBaseDatos();
    return ConexionActual();
}

void PruebaPedido::Imm(int immId, int punto, int mes, int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMs",
                 {{"IMMId", immId},
                  {"PunId", punto},
                  {"IMMNro", mes},
                  {"IMMMes", "mes"},
                  {"IMMGes", gestion},
                  {"IMMReg", 5},
                  {"IMMRep", 4},
                  {"IMMCon", 3},
                  {"IMMTip", "Registro Manual"},
                  {"RepId", 1}});
    transaccion.Confirmar();
}

// Both arrays run in the order S, P, V. Entries and adjustments are written as zero, so the
// closing balance is the initial amount minus the consumption: 20 with a consumption of 4 closes
// at 16.
void PruebaPedido::Linea(int immId, int selId, std::array<int, 3> inicial, std::array<int, 3> consumo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMM",
                 {{"IMMId", immId},
                  {"SelId", selId},
                  {"IMMSMS", inicial[0]},
                  {"IMMSMP", inicial[1]},
                  {"IMMSMV", inicial[2]},
                  {"IMMRMS", 0},
                  {"IMMRMP", 0},
                  {"IMMRMV", 0},
                  {"IMMCMS", consumo[0]},
                  {"IMMCMP", consumo[1]},
                  {"IMMCMV", consumo[2]},
                  {"IMMAPS", 0},
                  {"IMMAPP", 0},
                  {"IMMAPV", 0},
                  {"IMMANS", 0},
                  {"IMMANP", 0},
                  {"IMMANV", 0}});
    transaccion.Confirmar();
}

// Program reports live in their own tables with their own keys, so an immpId may equal an immId
// without a clash.
void PruebaPedido::ImmPrograma(int immpId, int programa, int punto, int mes, int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMPs",
                 {{"IMMPId", immpId},
                  {"PrgId", programa},
                  {"PunId", punto},
                  {"IMMPNro", mes},
                  {"IMMPMes", "mes"},
                  {"IMMPGes", gestion},
                  {"IMMPReg", 1},
                  {"IMMPRep", 1},
                  {"IMMPCon", 1},
                  {"RepId", 1}});
    transaccion.Confirmar();
}

// A program line has a single balance and a single consumption instead of one per source. The
// other movements are zero, so 10 with a consumption of 3 leaves 7.
void PruebaPedido::LineaPrograma(int immpId, int selId, int inicial, int consumo)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblIMMP",
                 {{"IMMPId", immpId},
                  {"SelId", selId},
                  {"IMMPSM", inicial},
                  {"IMMPRM", 0},
                  {"IMMPCM", consumo},
                  {"IMMPAP", 0},
                  {"IMMPAN", 0}});
    transaccion.Confirmar();
}

void PruebaPedido::Cpt(int cptId, int punto, int trimestre, int gestion)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTs",
                 {{"CPTId", cptId},
                  {"PunId", punto},
                  {"CPTNro", trimestre},
                  {"CPTTri", "trimestre"},
                  {"CPTGes", gestion},
                  {"CPTMax", "3"},
                  {"CPTMin", "1.5"},
                  {"CPTReg", 1},
                  {"CPTRep", 1},
                  {"CPTCon", 1},
                  {"RepId", 1}});
    transaccion.Confirmar();
}

// Apart from the key, the row is fixed: point 2, program 4, first quarter of 2026. Its main use is
// to occupy a key, because new program keys continue after the highest one. With 40 taken, the
// next proposals are 41 and 42.
void PruebaPedido::CptPrograma(int cptpId)
{
    Transaccion transaccion(bd());
    InsertarFila(bd(), "TblCPTPs",
                 {{"CPTPId", cptpId},
                  {"PunId", 2},
                  {"PrgId", 4},
                  {"CPTPNro", 1},
                  {"CPTPTri", "primer trimestre"},
                  {"CPTPGes", 2026},
                  {"CPTPMax", "4.5"},
                  {"CPTPMin", "2"},
                  {"CPTPReg", 1},
                  {"CPTPRep", 1},
                  {"CPTPCon", 1},
                  {"RepId", 1}});
    transaccion.Confirmar();
}

int PruebaPedido::Entero(const QString& sql, const QVariantList& valores)
{
    // QVariant::toInt gives 0 for a null or for text that is not a number, so an expected 0 does
    // not by itself prove that a zero was stored.
    return bd().Valor(sql.toStdString(), valores).toInt();
}
