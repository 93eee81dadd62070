/*
 * Checks and registers the institution's own health programs, the rows with PrgTip 1.
 * RevisarPrograma gives the first reason to refuse a name and initials; RegistrarPrograma does not
 * repeat that check, so the caller runs it first.
 */
#include "setup/ProgramasSalud.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"

namespace {

struct Revision {
    const char* sql;
    bool porNombre;
    RechazoPrograma rechazo;
};
// The order decides the answer: an own program also matches the checks without PrgTip, so those
// come later or NombrePropio and SiglasPropias would not be returned.
const Revision kRevisiones[] = {
    {"SELECT 1 FROM TblProgramas AS a WHERE a.PrgNom = ? AND a.PrgTip = 1 LIMIT 1", true,
     RechazoPrograma::NombrePropio},
    {"SELECT 1 FROM TblProgramas AS a WHERE a.PrgSgs = ? AND a.PrgTip = 1 LIMIT 1", false,
     RechazoPrograma::SiglasPropias},
    {"SELECT 1 FROM TblProgramas AS a WHERE a.PrgNom = ? LIMIT 1", true, RechazoPrograma::NombreRegistrado},
    {"SELECT 1 FROM TblProgramas AS a WHERE a.PrgSgs = ? LIMIT 1", false, RechazoPrograma::SiglasRegistradas},
};

const char* const kMayorPropio =
    "SELECT a.PrgId AS Id FROM TblProgramas AS a WHERE a.PrgTip = 1 ORDER BY 1 DESC LIMIT 1";
const char* const kClaveOcupada = "SELECT 1 FROM TblProgramas AS a WHERE a.PrgId = ? LIMIT 1";
const char* const kAgregarPrograma =
    "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, 1, 1)";

}  // namespace

// The extern in the header gives this constant external linkage; const alone would keep it local.
const char* const kListaProgramasPropios =
    "SELECT a.PrgId, a.PrgNom, a.PrgSgs, a.PrgAct FROM TblProgramas AS a WHERE a.PrgId > 0 AND a.PrgTip = 1 "
    "ORDER BY a.PrgSgs";

RechazoPrograma RevisarPrograma(const QString& nombre, const QString& siglas)
{
    for (const Revision& revision : kRevisiones)
        if (ExisteRegistro(revision.sql, {revision.porNombre ? nombre : siglas}, true)) return revision.rechazo;
    // With 24 own programs one more is accepted; with 25 it is refused.
    if (ContarProgramas(QStringLiteral("Mod"), true) >= kMaximoProgramasPropios) return RechazoPrograma::Limite;
    return RechazoPrograma::Ninguno;
}

// If the highest own PrgId is 12 and other types hold 13 and 14, the loop stops at 15.
int RegistrarPrograma(const QString& nombre, const QString& siglas)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // La tabla no tiene claves: un número repetido mezclaría dos programas en cada unión
    // por PrgId, así que se salta el que ya lleva un programa de otro tipo.
    int prgId = ConsultarId(kMayorPropio) + 1;
    while (bd.Valor(kClaveOcupada, {prgId}).isValid()) ++prgId;
    bd.Ejecutar(kAgregarPrograma, {prgId, nombre, siglas});
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    return prgId;
}
