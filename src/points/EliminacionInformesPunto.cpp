/*
 * Deletes one IMM, RAA or CPT of a point, provided it is the latest and nothing built on it
 * remains. EsUltimoInformePunto and RevisarEliminacionInformePunto answer those two questions
 * without writing, so they can also be asked beforehand. EliminarInformePunto asks both again
 * inside its transaction, then removes the lines and headers of the report. An Ifv has no deletion
 * here and is turned away at each step.
 */
#include "points/EliminacionInformesPunto.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ReportesOrden.h"
#include "shared/ValoresIngreso.h"

#include <array>

namespace {

// Indexed by quarter minus one, so quarter 1 reads position 0.
constexpr std::array<const char*, 4> kTrimestresEliminacionPunto = {"primer", "segundo", "tercer", "cuarto"};

// Lines and header share IMMId, but the TblReportados rows carry no report id: they are found by
// point code, month and current year. Must run inside the caller's transaction, or a failure
// midway would leave a partial deletion.
void BorrarImmPunto(BaseDatos& bd, const InformePuntoElegido& informe)
{
    bd.Ejecutar("DELETE FROM TblIMM WHERE IMMId = ?", {informe.id});
    bd.Ejecutar("DELETE FROM TblIMMs WHERE IMMId = ?", {informe.id});
    bd.Ejecutar("DELETE FROM TblReportados WHERE InsCod = ? AND RdoNro = ? AND RdoGes = ?",
                {informe.codigoPunto, informe.periodo, GestionActual});
}

// The program lines have their own CPTPId, so the subquery finds them through their headers. They
// must go before TblCPTPs is emptied of those headers, or the subquery would match nothing and the
// lines would be orphaned.
void BorrarCptPunto(BaseDatos& bd, const InformePuntoElegido& informe)
{
    bd.Ejecutar("DELETE FROM TblCPT WHERE CPTId = ?", {informe.id});
    bd.Ejecutar("DELETE FROM TblCPTs WHERE CPTId = ?", {informe.id});
    // Las líneas por programa del punto en el trimestre, con sus encabezados.
    bd.Ejecutar(
        "DELETE FROM TblCPTP WHERE CPTPId IN (SELECT b.CPTPId FROM TblCPTPs AS b "
        "WHERE b.CPTPNro = ? AND b.PunId = ? AND b.CPTPGes = ?)",
        {informe.periodo, informe.punto, GestionActual});
    bd.Ejecutar("DELETE FROM TblCPTPs WHERE CPTPNro = ? AND PunId = ? AND CPTPGes = ?",
                {informe.periodo, informe.punto, GestionActual});
}

}  // namespace

QString SiglaInformePunto(ClaseListaPunto clase)
{
    switch (clase) {
    case ClaseListaPunto::Raa: return QStringLiteral("RAA");
    case ClaseListaPunto::Cpt: return QStringLiteral("CPT");
    case ClaseListaPunto::Imm:
    case ClaseListaPunto::Ifv: break;
    }
    return QStringLiteral("IMM");
}

// A RAA is the latest only within its own source and program, so a point can have several that
// qualify. An Ifv yields false.
bool EsUltimoInformePunto(const InformePuntoElegido& informe)
{
    switch (informe.clase) {
    case ClaseListaPunto::Imm: return EsUltimoIMMPunto(informe.punto, informe.periodo);
    case ClaseListaPunto::Raa:
        return EsUltimoRAAPunto(informe.punto, informe.periodo, informe.fuente, informe.programa);
    case ClaseListaPunto::Cpt: return EsUltimoCPTPunto(informe.punto, informe.periodo);
    case ClaseListaPunto::Ifv: break;
    }
    return false;
}

QString RevisarEliminacionInformePunto(const InformePuntoElegido& informe)
{
    const QString& p = informe.periodoTexto;
    switch (informe.clase) {
    case ClaseListaPunto::Imm: {
        const QString antes = QStringLiteral("Antes de eliminar el (IMM) de ") + p;
        // The IMMC is checked first, so when both an IMMC and a CPT stand in the way only the IMMC
        // is reported.
        if (ExisteIMMC(informe.periodo)) return antes + QStringLiteral(" debe eliminar el (IMMC) de ") + p + '.';
        // El IMM que cierra un trimestre sostiene el CPT del punto de ese trimestre.
        if (informe.periodo % 3 != 0 || informe.periodo < 3 || informe.periodo > 12) return QString();
        // Only months 3, 6, 9 and 12 get this far. Month 6 gives quarter 2, which reads "segundo"
        // at position 1; the range check above keeps the index within 0 to 3.
        const int trimestre = informe.periodo / 3;
        if (!ExisteCPT(informe.punto, trimestre)) return QString();
        return antes +
               QStringLiteral(" debe eliminar el (CPT) del %1 trimestre del ")
                   .arg(QLatin1String(kTrimestresEliminacionPunto[size_t(trimestre - 1)])) +
               informe.etiqueta + '.';
    }
    case ClaseListaPunto::Raa:
        if (!ExisteRAAC(informe.periodo)) return QString();
        return QStringLiteral("Antes de eliminar el (RAA) de ") + p + QStringLiteral(" debe eliminar el (RAAC) de ") +
               p + '.';
    case ClaseListaPunto::Cpt:
        if (!ExisteCPTC(informe.periodo)) return QString();
        return QStringLiteral("Antes de eliminar el (CPT) del ") + p + QStringLiteral(" debe eliminar el (CPTC) del ") +
               p + '.';
    case ClaseListaPunto::Ifv: break;
    }
    return QString();
}

bool EliminarInformePunto(const InformePuntoElegido& informe)
{
    // Turned away before a transaction is opened.
    if (informe.clase == ClaseListaPunto::Ifv) return false;
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Both checks come after the transaction starts and before the first DELETE, so a refusal
    // returns with nothing written or confirmed.
    if (!EsUltimoInformePunto(informe) || !RevisarEliminacionInformePunto(informe).isEmpty()) return false;
    switch (informe.clase) {
    case ClaseListaPunto::Imm: BorrarImmPunto(bd, informe); break;
    case ClaseListaPunto::Raa:
        bd.Ejecutar("DELETE FROM TblRAA WHERE RAAId = ?", {informe.id});
        bd.Ejecutar("DELETE FROM TblRAAs WHERE RAAId = ?", {informe.id});
        break;
    case ClaseListaPunto::Cpt: BorrarCptPunto(bd, informe); break;
    case ClaseListaPunto::Ifv: break;
    }
    transaccion.Confirmar();
    return true;
}
