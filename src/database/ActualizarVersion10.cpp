/*
 * Converts an open version 10 database to version 12 by running fourteen Tramo functions and then
 * Terminar over one BaseDatos. A step usually reshapes a table around a conversion call: the
 * columns to be filled are added first, and the old ones the conversion may still need are dropped
 * after it. The order between steps matters as well, because some old tables and columns stay in
 * place until a later step has finished with them. ActualizarVersion10 hands the whole sequence to
 * EjecutarActualizacion as a lambda and reports progress after each step.
 */
#include "database/ActualizarVersion10.h"

#include "database/ActualizarDatos10.h"
#include "database/ActualizarEsquema.h"
#include "database/Esquema.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Lotes.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

namespace {

// Must match the number of avanzar calls in ActualizarVersion10: 14 from the loop plus 1 after
// Terminar gives 15. Adding or removing a Tramo means changing this too.
constexpr int kTramos = 15;

void EliminarTablas(BaseDatos& bd, const QStringList& tablas)
{
    for (const QString& tabla : tablas) EliminarTabla(bd, tabla);
}

// Las relaciones de la versión 10 no existen en este motor: quitarlas no tiene nada que
// hacer, y no se nombran en los pasos.

void Tramo1(BaseDatos& bd)
{
    // Runs before Tramo2, so these names are free by the time the version 12 tables are created.
    EliminarTablas(bd, {"TblRETO", "TblRETOs", "TblRETOC", "TblRETOCs", "TblClasificacion", "TblAccesos", "TblOtrFOPO",
                        "TblOtrFOPOs", "TblProduccion", "TblProduccionCon", "TblProducciones", "TblProduccionesCon",
                        "TblNivel", "TblAdjudicacion", "TblAdjudicaciones", "TblComparativo", "TblComparativos",
                        "TblCotizacion", "TblCotizaciones"});
}

// Las tablas que la versión 10 no tenía, vacías; las profesiones y las actualizaciones
// se crean con sus filas en el tramo 12.
void Tramo2(BaseDatos& bd)
{
    // qstrcmp gives 0 for equal names, so a table passes only if it is neither of the two. Without
    // this filter Tramo12 would try to create them a second time.
    for (const char* tabla : EsquemaVersion12().TablasNuevasDesde(10))
        if (qstrcmp(tabla, "TblProfesiones") != 0 && qstrcmp(tabla, "TblActualizaciones") != 0)
            CrearTablaVersion12(bd, QString::fromLatin1(tabla));
}

void Tramo3(BaseDatos& bd)
{
    // These copies sit between Tramo2, which creates the new tables, and Tramo4, which drops the
    // TblFOPO family. This is the stretch in which both old and new tables exist, so the step
    // cannot move past either neighbour.
    MigrarNiveles10(bd);
    MigrarRAAC10(bd);
    MigrarRAACs10(bd);
}

void Tramo4(BaseDatos& bd)
{
    MigrarRAA10(bd);
    MigrarRAAs10(bd);
    // Dropped only now because the copies of Tramo3 and the two calls above come first. Rows not
    // carried over by then are gone.
    EliminarTablas(bd, {"TblFOPO", "TblFOPOs", "TblFOPOC", "TblFOPOCs"});

    for (const char* tabla : {"TblMedicamentos", "TblInsumos", "TblReactivos"}) {
        // NivCod has to exist before the conversion of the same table can fill it.
        AgregarCampos(bd, tabla, {"NivCod"});
        MigrarNivelCatalogo10(bd, tabla);
    }

    // ObsId is gone before MigrarProgramacion10 runs, so that conversion works without it.
    EliminarCampos(bd, "TblProgramacion", {"ObsId"});
    AgregarCampos(bd, "TblProgramacion", {"PgmObs"});
    MigrarProgramacion10(bd);

    // GesREs y el GesRes nuevo sólo difieren en mayúsculas: la vieja cuenta de reactivos
    // esenciales se guarda en GesRee antes de quitar la columna, para no perderla.
    AgregarCampos(bd, "TblGestion", {"GesRee"});
    bd.Ejecutar("UPDATE TblGestion SET GesRee = GesREs");
    // SQLite compares column names without regard to case, so GesRes in the next call can only be
    // added once GesREs has left the table.
    EliminarCampos(bd, "TblGestion", {"GesREs"});
    AgregarCampos(bd, "TblGestion",
                  {"GesMee", "GesMen", "GesIne", "GesInn", "GesRen", "GesPre", "GesDia", "GesRes", "GesRep", "GesRev",
                   "GesEnt", "GesPos", "GesNeg", "GesDis", "GesPac", "GesAte", "GesAct"});
    MigrarGestion10(bd);
}

void Tramo5(BaseDatos& bd)
{
    // These columns outlive Tramo4 on purpose: MigrarGestion10 runs at its end with old and new
    // columns side by side. Dropping them any earlier would take them away from that conversion.
    EliminarCampos(bd, "TblGestion",
                   {"GesMEs", "GesMNo", "GesIEs", "GesINo", "GesRNo", "GesPrs", "GesPrp", "GesIMMC", "GesIMMCP",
                    "GesCPTC", "GesCPTCP", "GesFOPOC", "GesRETOC", "GesSts", "UsuId"});

    AgregarCampos(bd, "TblAdministrativos",
                  {"DepCod", "AdmCla", "AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5",
                   "AdmUlt", "AdmHra"});
    // El departamento sale de la sede vieja mientras todavía existe.
    MigrarSedes10(bd, "TblAdministrativos", QString());
    // SedId goes only after MigrarSedes10 has derived DepCod from it. MigrarAdministrativos10 then
    // sees the table without any of these five columns.
    EliminarCampos(bd, "TblAdministrativos", {"SedId", "AdmFMe", "AdmFIn", "AdmFRe", "AdmFPr", "AdmFPa"});
    MigrarAdministrativos10(bd);
}

void Tramo6(BaseDatos& bd)
{
    // Dropping ResIde and adding it again replaces the column, so its old values do not survive.
    // The same is done below with DsrIde, RepIde, RepCel, UsuBus, PunSts and IMMTip; in each case
    // the drop must come before the add.
    EliminarCampos(bd, "TblResponsables", {"ResIde"});
    AgregarCampos(bd, "TblResponsables", {"ResApm", "ResIde", "DepCod", "PrfId", "ResCel", "ResCor"});
    // Needs DepCod already added and SedId still present, which fixes its place between the two
    // calls around it. Tramo7 and Tramo8 follow the same order.
    MigrarSedes10(bd, "TblResponsables", "ResId");
    EliminarCampos(bd, "TblResponsables", {"SedId"});
    MigrarResponsables10(bd);
}

void Tramo7(BaseDatos& bd)
{
    EliminarCampos(bd, "TblDispensadores", {"DsrIde"});
    AgregarCampos(bd, "TblDispensadores",
                  {"DsrApm", "DsrIde", "DepCod", "PrfId", "DsrCel", "DsrCor", "DsrSts", "DsrAct"});
    MigrarSedes10(bd, "TblDispensadores", "DsrId");
    EliminarCampos(bd, "TblDispensadores", {"SedId"});
    MigrarDispensadores10(bd);
}

void Tramo8(BaseDatos& bd)
{
    EliminarCampos(bd, "TblRepresentantes", {"RepIde", "RepCel"});
    AgregarCampos(bd, "TblRepresentantes",
                  {"RepApm", "RepIde", "DepCod", "PrfId", "RepCel", "RepCor", "RepSts", "RepAct"});
    MigrarSedes10(bd, "TblRepresentantes", "RepId");
    // RepTel leaves together with SedId, before MigrarRepresentantes10, so that conversion cannot
    // count on it.
    EliminarCampos(bd, "TblRepresentantes", {"SedId", "RepTel"});
    MigrarRepresentantes10(bd);
}

void Tramo9(BaseDatos& bd)
{
    EliminarCampos(bd, "TblUsuarios", {"UsuBus"});
    AgregarCampos(bd, "TblUsuarios",
                  {"UsuBus", "UsuVe1", "UsuVe2", "UsuVe3", "UsuVe4", "UsuVe5", "UsuVe6", "UsuVto", "UsuDis", "UsuSdo",
                   "UsuCos", "UsuAct"});
    MigrarUsuarios10(bd);

    // Sin conversión: las columnas nuevas quedan vacías en las filas que hay.
    AgregarCampos(bd, "TblPrestaciones", {"FinId", "PrgId", "GruCod", "TipCod", "NivCod"});
    EliminarCampos(bd, "TblPrestaciones", {"PreOtr"});

    AgregarCampos(bd, "TblSeleccion", {"SelSal", "SelDis", "SelCla", "SelAct"});
    MigrarSeleccion10(bd);
    // SelSts stays until MigrarSeleccion10 has run with both it and the new SelAct in the table.
    EliminarCampos(bd, "TblSeleccion", {"SelSts"});
}

void Tramo10(BaseDatos& bd)
{
    // The index goes first because SQLite refuses to drop a column that an index still uses. The
    // same holds for TblProgramas below and TblPuntos in Tramo11.
    EliminarIndice(bd, "TblPrestacionPreTip", "TblPrestacion");
    AgregarCampos(bd, "TblPrestacion", {"PreCla", "PreAct", "FinId", "PrgId"});
    EliminarCampos(bd, "TblPrestacion", {"PreTip", "PreOtr"});
    MigrarPrestacion10(bd);
    EliminarCampos(bd, "TblPrestacion", {"PreSts"});

    EliminarIndice(bd, "TblProgramasPreTip", "TblProgramas");
    EliminarCampos(bd, "TblProgramas", {"PreTip", "PrgCod", "PrgFch"});
    AgregarCampos(bd, "TblProgramas", {"PrgTip", "PrgAct"});
    MigrarProgramas10(bd);
}

void Tramo11(BaseDatos& bd)
{
    EliminarIndice(bd, "TblPuntosNivCod", "TblPuntos");
    EliminarCampos(bd, "TblPuntos", {"NivCod", "PunCon", "PunSts"});
    AgregarCampos(bd, "TblPuntos", {"PunCla", "PunNiv", "PunTno", "PunEnv", "PunSts", "PunAct"});
    MigrarPuntos10(bd);
    // PunInf is kept through MigrarPuntos10, while NivCod, PunCon and the old PunSts are already
    // gone when it starts.
    EliminarCampos(bd, "TblPuntos", {"PunInf"});

    AgregarCampos(bd, "TblLotes", {"LotAct"});
    MigrarLotes10(bd);
    EliminarCampos(bd, "TblLotes", {"LotSts"});
}

void Tramo12(BaseDatos& bd)
{
    AgregarCampos(bd, "TblProveedores", {"ProTip", "ProCor", "ProSts", "ProAct"});
    MigrarProveedores10(bd);
    EliminarCampos(bd, "TblProveedores", {"ProEma"});

    AgregarCampos(bd, "TblReceptores", {"RecCor", "RecSts", "RecAct"});
    MigrarReceptores10(bd);
    EliminarCampos(bd, "TblReceptores", {"RecEma"});

    // Each of these two tables is created and loaded in a pair of calls; the load needs the table
    // to exist.
    CrearTablaVersion12(bd, "TblProfesiones");
    CargarProfesiones10(bd);
    CrearTablaVersion12(bd, "TblActualizaciones");
    CargarActualizaciones10(bd);

    EliminarCampos(bd, "TblProgramaciones", {"UsuId"});
    AgregarCampos(bd, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPun", "PgsPer", "PgsCla"});
    MigrarProgramaciones10(bd);
    // The old PgsFin, PgsAno and PgsInt remain beside the new columns until MigrarProgramaciones10
    // has finished.
    EliminarCampos(bd, "TblProgramaciones", {"PgsFin", "PgsAno", "PgsInt"});

    EliminarCampos(bd, "TblRestriccion", {"UsuId"});
}

void Tramo13(BaseDatos& bd)
{
    EliminarCampos(bd, "TblIMMs", {"IMMTip", "IMMFch", "UsuId"});
    AgregarCampos(bd, "TblIMMs", {"IMMTip", "RepId"});
    MigrarIMMs10(bd);

    // TblIMMCs conserva su UsuId: la versión 12 anota ahí quién generó la consolidación.
    EliminarCampos(bd, "TblIMMCs", {"IMMCFch"});
    EliminarCampos(bd, "TblIMMAs", {"IMMAIni", "IMMAFin", "IMMAFch", "UsuId"});
    EliminarCampos(bd, "TblIMMAPs", {"IMMAPIni", "IMMAPFin", "IMMAPFch", "UsuId"});

    EliminarCampos(bd, "TblIMMPs", {"IMMPTip", "IMMPFch", "UsuId"});
    AgregarCampos(bd, "TblIMMPs", {"RepId"});
    EliminarCampos(bd, "TblIMMCPs", {"IMMCPFch", "UsuId"});

    // This index bears the name of its column, and so do those of TblCPTCPs, TblCPTs and TblCPTCs,
    // so the table argument tells them apart. Each is removed before its column.
    EliminarIndice(bd, "UsuId", "TblCPTPs");
    EliminarCampos(bd, "TblCPTPs", {"CPTPFch", "UsuId"});
    AgregarCampos(bd, "TblCPTPs", {"RepId"});
    EliminarIndice(bd, "UsuId", "TblCPTCPs");
    EliminarCampos(bd, "TblCPTCPs", {"CPTCPFch", "UsuId"});
    EliminarIndice(bd, "UsuId", "TblCPTs");
    EliminarCampos(bd, "TblCPTs", {"CPTFch", "UsuId"});
    AgregarCampos(bd, "TblCPTs", {"RepId"});
    MigrarCPTs10(bd);
    EliminarIndice(bd, "UsuId", "TblCPTCs");
    EliminarCampos(bd, "TblCPTCs", {"CPTCFch", "UsuId"});

    for (const char* tabla : {"TblRelPreMed", "TblRelPreIns"}) {
        EliminarCampos(bd, tabla, {"RelCan", "RelPor"});
        AgregarCampos(bd, tabla, {"FinId", "PrgId"});
        MigrarRelacionPrestacion10(bd, tabla);
    }
}

void Tramo14(BaseDatos& bd)
{
    // TblSedes has to last until here, since MigrarSedes10 is called from Tramo5 to Tramo8.
    EliminarTablas(bd, {"TblRelPreRea", "TblRelSelCla", "TblRelPreEsp", "TblRelPreNiv", "TblEspecialidad",
                        "TblInventario", "TblInventarios", "TblRelCPTCPPun", "TblRelCPTCPun", "TblRelFOPOCPun",
                        "TblRelIMMCPPun", "TblRelIMMCPun", "TblRelPdnPun", "TblSedes"});
}

void Terminar(BaseDatos& bd)
{
    // Runs when all the tables have their new shape. The version numbers are written after the
    // data adjustments, so the base is not marked as version 12 ahead of them.
    AjustarTablasVersion12(bd);
    CifrarClavesUsuarios(bd);
    AjustarVencimientosLotes(bd);
    ActualizarEstadoLotes(bd);
    GuardarVersionBaseDatos(kVersionEsquema);
    // La versión del programa que tenía la base al ingresar (o la del programa, si la
    // actualización viene de un respaldo o de una gestión cerrada).
    GuardarVersionSistema(VersionSistema);
    // Una base que estaba en la etapa 12 sigue en la 11.
    CargarEtapa();
    // EtapaActual is checked only after CargarEtapa has refreshed it. A value of 12 becomes 11;
    // other stages stay as they are.
    if (EtapaActual == 12) RegistrarEtapa(11);
}

}  // namespace

bool ActualizarVersion10()
{
    return EjecutarActualizacion(10, kTramos, [](BaseDatos& bd, const AvanceActualizacion& avanzar) {
        // The braces form a list of function pointers, so every step must keep the signature
        // void(BaseDatos&). The list order is the execution order, and avanzar is called only when
        // a step has returned.
        for (auto tramo : {Tramo1, Tramo2, Tramo3, Tramo4, Tramo5, Tramo6, Tramo7, Tramo8, Tramo9, Tramo10, Tramo11,
                           Tramo12, Tramo13, Tramo14}) {
            tramo(bd);
            avanzar();
        }
        Terminar(bd);
        avanzar();
    });
}
