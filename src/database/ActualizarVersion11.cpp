/*
 * Converts an open version 11 database to version 12 in ten phases, using several of the
 * conversion functions that the version 10 path also uses. The year of the base decides whether
 * TblPrestaciones is kept and widened or dropped and created again, a choice split between Fase1
 * and Fase2. The phases run in a fixed order inside one lambda given to EjecutarActualizacion,
 * because later ones drop tables that earlier ones copy from or write the final version marks.
 */
#include "database/ActualizarVersion11.h"

#include "database/ActualizarDatos10.h"
#include "database/ActualizarEsquema.h"
#include "database/Esquema.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"

namespace {

// Must match the avanzar calls in ActualizarVersion11. FaseRelacion takes the sixth and seventh
// places, which is why there is no Fase6 or Fase7.
constexpr int kFases = 10;
// Last year whose catalogue is kept: 2013 gains NivCod on its existing table, while 2014 loses the
// table in Fase1 and gets an empty one in Fase2.
constexpr int kUltimoAnioPrestacionesViejas = 2013;

// Las relaciones de la versión 11 no existen en este motor: quitarlas no tiene nada que
// hacer, y no se nombran en los pasos.

void Fase1(BaseDatos& bd, int gestion)
{
    if (gestion <= kUltimoAnioPrestacionesViejas) AgregarCampos(bd, "TblPrestaciones", {"NivCod"});
    else EliminarTabla(bd, "TblPrestaciones");

    for (const char* tabla : {"TblCorrecciones", "TblAdjudicacion", "TblAdjudicaciones", "TblComparativo",
                              "TblComparativos", "TblCotizacion", "TblCotizaciones", "TblConsolidacionPre"})
        EliminarTabla(bd, tabla);

    EliminarCampos(bd, "TblIMMAs", {"UsuId"});
    EliminarCampos(bd, "TblIMMAPs", {"UsuId"});
}

void Fase2(BaseDatos& bd, int gestion)
{
    // Las tablas que la versión 11 no tenía, vacías.
    for (const char* tabla : EsquemaVersion12().TablasNuevasDesde(11))
        CrearTablaVersion12(bd, QString::fromLatin1(tabla));
    // Counterpart of the else branch in Fase1. Both tests must stay exact opposites, or the table
    // would be missing or be created while it still exists.
    if (gestion > kUltimoAnioPrestacionesViejas) CrearTablaVersion12(bd, "TblPrestaciones");

    // Las mismas filas iniciales y copias que en la versión 10.
    MigrarNiveles10(bd);
    MigrarRAAC10(bd);
    MigrarRAACs10(bd);
}

void Fase3(BaseDatos& bd)
{
    MigrarRAA10(bd);
    // En la 11 la forma de registro ya es el texto, y cada cabecera tiene su representante.
    CopiarRAAs(bd, "FOPOTip", "RepId");
    // The old tables go only after the copies here and those at the end of Fase2.
    for (const char* tabla : {"TblFOPO", "TblFOPOs", "TblFOPOC", "TblFOPOCs"}) EliminarTabla(bd, tabla);
}

void Fase4(BaseDatos& bd)
{
    AgregarCampos(bd, "TblClasificacion", {"EstCod"});
    // A column just added is empty in the existing rows, so the UPDATE gives them a definite
    // value. The same applies to EstCla and to UsuId below.
    bd.Ejecutar("UPDATE TblClasificacion SET EstCod = '0'");
    AgregarCampos(bd, "TblEstablecimientos", {"EstCla"});
    bd.Ejecutar("UPDATE TblEstablecimientos SET EstCla = 0");
    for (const char* tabla : {"TblMedicamentos", "TblInsumos", "TblReactivos"}) {
        AgregarCampos(bd, tabla, {"NivCod"});
        MigrarNivelCatalogo10(bd, tabla);
    }
    AgregarCampos(bd, "TblIMMCs", {"UsuId"});
    bd.Ejecutar("UPDATE TblIMMCs SET UsuId = 0");
}

void Fase5(BaseDatos& bd)
{
    // Todos los usuarios con sus cuatro alertas encendidas.
    AgregarCampos(bd, "TblUsuarios", {"UsuVto", "UsuDis", "UsuSdo", "UsuCos"});
    bd.Ejecutar("UPDATE TblUsuarios SET UsuVto = 1, UsuDis = 1, UsuSdo = 1, UsuCos = 1");

    AgregarCampos(bd, "TblProgramaciones", {"PgsTip", "FinId", "PrgId", "PgsPun", "PgsPer", "PgsCla"});
    MigrarProgramaciones10(bd);
    // Removed last so that MigrarProgramaciones10 still has the old columns at hand.
    EliminarCampos(bd, "TblProgramaciones", {"PgsFin", "PgsAno", "PgsInt"});

    AgregarCampos(bd, "TblAdministrativos",
                  {"AdmCpu", "AdmRam", "AdmWin", "AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"});
    bd.Ejecutar(
        "UPDATE TblAdministrativos SET AdmCpu = '0', AdmRam = '0', AdmWin = '0', "
        "AdmCt1 = 1, AdmCt2 = 1, AdmCt3 = 1, AdmCt4 = 1, AdmCt5 = 1");
}

// Adds the financing and programme columns before converting the rows that need them. Serves
// TblRelPreMed and TblRelPreIns as phases of their own, and TblPrestacion from within Fase9.
void FaseRelacion(BaseDatos& bd, const char* tabla)
{
    AgregarCampos(bd, tabla, {"FinId", "PrgId"});
    MigrarRelacionPrestacion10(bd, tabla);
}

void Fase8(BaseDatos& bd)
{
    AgregarCampos(bd, "TblSeleccion", {"SelSal", "SelDis"});
    bd.Ejecutar("UPDATE TblSeleccion SET SelSal = 0, SelDis = 0");
    AgregarCampos(bd, "TblProveedores", {"ProTip"});
    bd.Ejecutar("UPDATE TblProveedores SET ProTip = 1");
}

void Fase9(BaseDatos& bd)
{
    FaseRelacion(bd, "TblPrestacion");
    // La actualización de prestaciones queda pendiente: el catálogo cambió de forma.
    bd.Ejecutar("UPDATE TblActualizaciones SET ActFch = ? WHERE ActId = 4", {QDate(2000, 1, 1)});
}

void Fase10(BaseDatos& bd)
{
    // The version marks come after the table and password work. The program version is taken from
    // VersionPrograma(), not from VersionSistema as in the version 10 path.
    AjustarTablasVersion12(bd);
    CifrarClavesUsuarios(bd);
    GuardarVersionBaseDatos(kVersionEsquema);
    GuardarVersionSistema(VersionPrograma());
}

}  // namespace

bool ActualizarVersion11(int gestion)
{
    // gestion is captured by value and reaches only Fase1 and Fase2.
    return EjecutarActualizacion(11, kFases, [gestion](BaseDatos& bd, const AvanceActualizacion& avanzar) {
        Fase1(bd, gestion);
        avanzar();
        Fase2(bd, gestion);
        avanzar();
        Fase3(bd);
        avanzar();
        Fase4(bd);
        avanzar();
        Fase5(bd);
        avanzar();
        FaseRelacion(bd, "TblRelPreMed");
        avanzar();
        FaseRelacion(bd, "TblRelPreIns");
        avanzar();
        Fase8(bd);
        avanzar();
        Fase9(bd);
        avanzar();
        Fase10(bd);
        avanzar();
    });
}
