/*
 * Deletes one saved report of the current year, with its dependent rows, and moves the stage back
 * when the deleted report is the December that closed the year. Each report class has a fixed list
 * of SQL statements tagged with the values they bind; one loop runs the list, so what is deleted
 * is decided by data rather than by code per class. EliminarReporte ties it together: it repeats
 * the IMMA check, deletes the rows and adjusts the stage under one transaction and one stage
 * guard, both confirmed at the end. GestionActual, EtapaActual and TipoManejoInformacion are
 * shared state read along the way.
 */
#include "consolidation/EliminacionReportes.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/ReportesOrden.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <vector>

namespace {

// Cada sentencia con lo que enlaza, en el orden en que corren.
enum class ValoresBorrado { Id, PeriodoAnio, Trimestre, Reportados };

// The tag must agree with the placeholders in the text, in number and order: the period goes
// before the year, and Reportados puts the institution code before both.
struct SentenciaBorrado {
    const char* sql;
    ValoresBorrado valores;
};

// Order matters: lines go before their headers, because the subqueries find the lines through
// header rows. With TblIMMAPs emptied first, the TblIMMAP statement would match nothing and leave
// its lines orphaned.
const std::vector<SentenciaBorrado> kBorradoImma = {
    {"DELETE FROM TblIMMA WHERE IMMAId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblIMMAs WHERE IMMAId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblIMMAP WHERE IMMAPId IN (SELECT b.IMMAPId FROM TblIMMAPs AS b INNER JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE b.IMMAPNro = ? AND c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIMMAPs WHERE IMMAPNro = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c WHERE c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIFV WHERE IfvId IN (SELECT b.IfvId FROM TblIFVs AS b WHERE b.PunId = 0 AND b.IfvNro = ? "
     "AND b.IfvGes = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIFVs WHERE PunId = 0 AND IfvNro = ? AND IfvGes = ?", ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIMMs WHERE IMMNro = ? AND PunId = 0 AND IMMGes = ?", ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblCPTs WHERE CPTNro = ? AND PunId = 0 AND CPTGes = ?", ValoresBorrado::Trimestre},
    {"DELETE FROM TblReportados WHERE InsCod = ? AND RdoNro = ? AND RdoGes = ?", ValoresBorrado::Reportados},
};

// The first two statements use the report's own key; the program and IFV tables have other keys,
// so their rows are found by month number and year.
const std::vector<SentenciaBorrado> kBorradoImmc = {
    {"DELETE FROM TblIMMC WHERE IMMCId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblIMMCs WHERE IMMCId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblIMMCP WHERE IMMCPId IN (SELECT b.IMMCPId FROM TblIMMCPs AS b INNER JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE b.IMMCPNro = ? AND c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIMMCPs WHERE IMMCPNro = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c WHERE c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIFVC WHERE IfvId IN (SELECT b.IfvId FROM TblIFVCs AS b INNER JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE b.IfvNro = ? AND c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblIFVCs WHERE IfvNro = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c WHERE c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
};

// No statement here binds the id, so the chosen row's key plays no part: month and year decide
// what goes.
const std::vector<SentenciaBorrado> kBorradoRaac = {
    {"DELETE FROM TblRAAC WHERE RAACId IN (SELECT b.RAACId FROM TblRAACs AS b INNER JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE b.RAACNro = ? AND c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblRAACs WHERE RAACNro = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c WHERE c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
};

// For this class the period bound to CPTCPNro is the quarter, 1 to 4, not a month.
const std::vector<SentenciaBorrado> kBorradoCptc = {
    {"DELETE FROM TblCPTC WHERE CPTCId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblCPTCs WHERE CPTCId = ?", ValoresBorrado::Id},
    {"DELETE FROM TblCPTCP WHERE CPTCPId IN (SELECT b.CPTCPId FROM TblCPTCPs AS b INNER JOIN TblGestion AS c "
     "ON b.GesId = c.GesId WHERE b.CPTCPNro = ? AND c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
    {"DELETE FROM TblCPTCPs WHERE CPTCPNro = ? AND GesId IN (SELECT c.GesId FROM TblGestion AS c WHERE c.GesNro = ?)",
     ValoresBorrado::PeriodoAnio},
};

// Indexed by quarter minus one: September gives 9 / 3 = 3, hence position 2, "tercer".
const char* const kTrimestresEliminacion[] = {"primer", "segundo", "tercer", "cuarto"};

// El trimestre que cierra ese mes (3, 6, 9, 12); 0 en los demás meses.
int TrimestreQueCierra(int mes) { return mes >= 3 && mes <= 12 && mes % 3 == 0 ? mes / 3 : 0; }

const std::vector<SentenciaBorrado>& SentenciasBorrado(ReporteEliminable clase)
{
    switch (clase) {
    case ReporteEliminable::Imma: return kBorradoImma;
    case ReporteEliminable::Immc: return kBorradoImmc;
    case ReporteEliminable::Raac: return kBorradoRaac;
    case ReporteEliminable::Cptc: return kBorradoCptc;
    }
    // Reached only with a value outside the enumeration, since the switch returns for its four
    // classes.
    return kBorradoCptc;
}

void BorrarFilasReporte(BaseDatos& bd, const ReporteElegido& r)
{
    for (const SentenciaBorrado& s : SentenciasBorrado(r.clase)) {
        switch (s.valores) {
        case ValoresBorrado::Id: bd.Ejecutar(s.sql, {r.id}); break;
        case ValoresBorrado::PeriodoAnio: bd.Ejecutar(s.sql, {r.periodo, GestionActual}); break;
        case ValoresBorrado::Trimestre:
            // El CPT del almacén sólo existe en los meses que cierran un trimestre.
            if (const int trimestre = TrimestreQueCierra(r.periodo)) bd.Ejecutar(s.sql, {trimestre, GestionActual});
            break;
        case ValoresBorrado::Reportados: bd.Ejecutar(s.sql, {CodigoInstitucion, r.periodo, GestionActual}); break;
        }
    }
}

// Borrar el diciembre que cerró la gestión devuelve la etapa: la de antes del cierre si la
// lista no tenía los doce meses, o la 15 si los tenía.
void DevolverEtapaCierre(const ReporteElegido& r)
{
    // A CPTC never gets past this line, because its period is a quarter and cannot be 12.
    if (r.periodo != 12 || EtapaActual != 12) return;
    // The count was taken before deleting: 12 listed gives stage 15, 11 listed gives stage 11.
    if (r.clase == ReporteEliminable::Imma) RegistrarEtapa(r.listados < 12 ? 11 : 15);
    else if (r.clase == ReporteEliminable::Immc && TipoManejoInformacion == 2)
        RegistrarEtapa(r.listados < 12 ? 10 : 15);
}

}  // namespace

std::optional<ReporteEliminable> ReporteEliminableDe(const QString& codigo)
{
    if (codigo == QLatin1String("QumAlmRepImm")) return ReporteEliminable::Imma;
    if (codigo == QLatin1String("QumRepImm")) return ReporteEliminable::Immc;
    if (codigo == QLatin1String("QumRepRaa")) return ReporteEliminable::Raac;
    if (codigo == QLatin1String("QumRepCpt")) return ReporteEliminable::Cptc;
    return std::nullopt;
}

TextosEliminacion TextosEliminacionReporte(ReporteEliminable clase)
{
    // Indexed by the enum's numeric value, so the order must follow ReporteEliminable.
    static const char* const kSiglas[] = {"IMMA", "IMMC", "RAAC", "CPTC"};
    const QString sigla = QString::fromLatin1(kSiglas[int(clase)]);
    // El trimestre se nombra "del primer trimestre"; el mes, "de enero".
    const QString de = clase == ReporteEliminable::Cptc ? QStringLiteral("del") : QStringLiteral("de");
    // The questions end in a space because the period label is appended: "(CPTC) del " plus
    // "primer trimestre".
    return {.pregunta = QStringLiteral("¿Desea eliminar el (%1) %2 ").arg(sigla, de),
            .confirmacion = QStringLiteral("¿Esta totalmente seguro que desea eliminar el (%1) %2 ").arg(sigla, de),
            .exito = QStringLiteral("El (%1) se eliminó correctamente.").arg(sigla)};
}

QString RevisarEliminacionImma(int mes, const QString& etiqueta)
{
    const QString antes = QStringLiteral("Antes de eliminar el (IMMA) de ") + etiqueta;
    if (ExisteIMMC(mes)) return antes + QStringLiteral(" debe eliminar el (IMMC) de ") + etiqueta + QLatin1Char('.');
    // A month that closes no quarter, such as May, yields 0 and skips the CPTC lookup.
    if (const int trimestre = TrimestreQueCierra(mes); trimestre && ExisteCPTC(trimestre))
        return antes + QStringLiteral(" debe eliminar el (CPTC) del %1 trimestre.")
                           .arg(QString::fromLatin1(kTrimestresEliminacion[trimestre - 1]));
    return QString();
}

bool EliminarReporte(const ReporteElegido& reporte)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Otra ventana pudo guardar el IMMC o el CPTC desde que se preguntó.
    if (reporte.clase == ReporteEliminable::Imma) {
        const QString aviso = RevisarEliminacionImma(reporte.periodo, reporte.etiqueta);
        // Rechazar leaves by exception, so nothing has been deleted when the check refuses.
        if (!aviso.isEmpty()) Rechazar(IconoMensaje::Exclamacion, aviso);
    }
    BorrarFilasReporte(bd, reporte);
    DevolverEtapaCierre(reporte);
    transaccion.Confirmar();
    // Confirmed after the database: if the commit throws, the guard is still unconfirmed and
    // restores the stage in memory to match the undone rows.
    etapa.Confirmar();
    return true;
}
