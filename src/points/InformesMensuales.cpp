/*
 * Reads, decides and writes the monthly IMM of a point: for each supply, opening balance,
 * receipts, consumption and adjustments, split into the three sources S, P and V. DecidirPuntoImm
 * picks the month and the report to start from; SaldosImmAnterior or FilasImm fills the grid from
 * that report, and LineaImmDeFila takes the typed quantities back out of it. GuardarIMM and
 * ModificarIMM write header, lines and the entry in TblReportados in one transaction, and only
 * GuardarIMM moves the stage forward. The closing balance is not stored but derived, by one
 * formula kept both in SQL and in SaldosFinalesImm.
 */
#include "points/InformesMensuales.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ReportesOrden.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <sqlcipher/sqlite3.h>

namespace {

// Indexed by quarter minus one, so the quarter must be between 1 and 4.
const char* const kTrimestres[] = {"primer", "segundo", "tercer", "cuarto"};

// Integer division groups the months in threes: 1 to 3 give 1, month 4 gives (4 + 2) / 3 = 2, and
// 12 gives 4.
int Trimestre(int mes) { return (mes + 2) / 3; }

// Los saldos finales por fuente salen de la misma fórmula en todas las lecturas.
#define SALDO_FINAL(f) "b.IMMSM" f " + b.IMMRM" f " - b.IMMCM" f " + b.IMMAP" f " - b.IMMAN" f

// SALDO_FINAL pastes the source letter onto the column names and expects TblIMM under the alias b.
// SaldosImmAnterior reads this result by position: five descriptive columns, then the balances of
// S, P and V.
constexpr const char* kSaldosAnteriores =
    "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, " SALDO_FINAL("S") " AS SMS, " SALDO_FINAL(
        "P") " AS SMP, " SALDO_FINAL("V") " AS SMV "
    "FROM TblIMM AS b INNER JOIN TblSeleccion AS a ON a.SelId = b.SelId "
    "WHERE b.IMMId = ? "
    "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon";

// The column order is a contract with FilasImm, which computes positions: five descriptive
// columns, then five groups of three, each in the order S, P, V.
constexpr const char* kFilasInforme =
    "SELECT a.SelId, a.SelCod, a.SelNom, a.SelFof, a.SelCon, b.IMMSMS, b.IMMSMP, b.IMMSMV, b.IMMRMS, b.IMMRMP, "
    "b.IMMRMV, b.IMMCMS, b.IMMCMP, b.IMMCMV, b.IMMAPS, b.IMMAPP, b.IMMAPV, b.IMMANS, b.IMMANP, b.IMMANV "
    "FROM TblIMM AS b INNER JOIN TblSeleccion AS a ON a.SelId = b.SelId "
    "WHERE b.IMMId = ? "
    "ORDER BY a.SelTip, a.SelNom, a.SelFof, a.SelCon";

// After the report and supply keys come fifteen quantities, in the order in which LineaImmDeFila
// fills cantidades.
constexpr const char* kInsertarLineaMensual =
    "INSERT INTO TblIMM (IMMId, SelId, IMMSMS, IMMSMP, IMMSMV, IMMRMS, IMMRMP, IMMRMV, IMMCMS, IMMCMP, IMMCMV, "
    "IMMAPS, IMMAPP, IMMAPV, IMMANS, IMMANP, IMMANV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

constexpr const char* kInsertarReportado =
    "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, RdoFch) "
    "VALUES (?, 1, ?, 0, ?, ?, ?, ?, ?)";

// Plain digits without grouping, because LineaImmDeFila reads these cells back with toLongLong,
// which gives 0 for a text it cannot parse.
QString NumeroMensual(qint64 valor) { return QString::number(valor); }

// Needs a transaction opened by the caller. The values are appended in array order, so a
// reordering of cantidades would silently store them in the wrong columns.
void EscribirLineas(BaseDatos& bd, int idImm, const std::vector<LineaImm>& lineas)
{
    Consulta linea(bd, kInsertarLineaMensual);
    for (const LineaImm& l : lineas) {
        QVariantList valores{idImm, l.suministro};
        for (qint64 cantidad : l.cantidades) valores << cantidad;
        linea.Enlazar(valores);
        linea.Ejecutar();
    }
}

// Shared by a new report and by a correction whose entry was not found. The date is that of the
// day of saving, not of the reported month.
void EscribirReportado(BaseDatos& bd, const InformeManual& informe)
{
    bd.Ejecutar(kInsertarReportado, {informe.punto, informe.codigoPunto, informe.mes, informe.mesTexto, GestionActual,
                                     informe.representante, Hoy()});
}

}  // namespace

const QStringList& TitulosRegistroImm()
{
    static const QStringList titulos = {"Id",      "Código",  "Suministro", "Forma F./Pres.", "Con./Unid.", "SIM-S",
                                        "SIM-P",   "SIM-V",   "SIM-T",      "RM-S",           "RM-P",       "RM-V",
                                        "RM-T",    "CM-S",    "CM-P",       "CM-V",           "CM-T",       "AP(+)-S",
                                        "AP(+)-P", "AP(+)-V", "AN(-)-S",    "AN(-)-P",        "AN(-)-V",    "SFM-S",
                                        "SFM-P",   "SFM-V",   "SFM-T"};
    return titulos;
}

// Only the first five widths are written out; the rest are filled with 800 up to ColRegImm::Total,
// so new columns at the end get a width without a change here. The list is built once, on the
// first call.
const QList<int>& AnchosRegistroImm()
{
    static const QList<int> anchos = [] {
        QList<int> a = {0, 900, 1800, 1700, 1700};
        while (a.size() < ColRegImm::Total) a << 800;
        return a;
    }();
    return anchos;
}

// Returns zeros when the point has no report in that year. The newest is the one with the highest
// key, whatever its month.
UltimoImm BuscarUltimoImm(int punto, int gestion)
{
    Consulta ultimo(ConexionActual(),
                    "SELECT a.IMMNro AS Mes, a.IMMId AS Id FROM TblIMMs AS a WHERE a.PunId = ? AND a.IMMGes = ? "
                    "ORDER BY a.IMMId DESC LIMIT 1",
                    {punto, gestion});
    if (!ultimo.Siguiente()) return {};
    return {ultimo.Entero("Mes"), ultimo.Entero("Id")};
}

// Entry and correction follow separate paths from the same last report. Where a consolidated
// report blocks the month, only aviso is added and caso keeps its initial value, so the caller
// must look at caso before using mes.
DecisionPuntoImm DecidirPuntoImm(bool modificacion, int punto, const QString& textoPunto)
{
    DecisionPuntoImm d;
    const UltimoImm ultimo = BuscarUltimoImm(punto, GestionActual);
    d.ultimoMes = ultimo.mes;
    d.idImm = ultimo.id;
    const QString gestion = QString::number(GestionActual);

    if (!modificacion) {
        // Filled from inside the function given to MesQueCorresponde, which itself only reports
        // whether a report exists. The key is kept here to avoid a second query, and stays 0 if
        // there is none or the lookup is not run.
        int idAnterior = 0;
        const MesPorRegistrar regla = MesQueCorresponde(ultimo.mes, [&] {
            idAnterior = BuscarUltimoImm(punto, GestionActual - 1).id;
            return idAnterior > 0;
        });
        if (regla.caso == MesPorRegistrar::Caso::GestionCompleta) {
            d.caso = DecisionPuntoImm::Caso::GestionCompleta;
            d.aviso =
                QStringLiteral("Este punto de información ya registro todos los (IMM) correspondientes a la gestión ") +
                gestion + QStringLiteral(".");
            return d;
        }
        if (regla.caso == MesPorRegistrar::Caso::MesSiguiente) {
            const int mes = regla.mes;
            const QString nombre = NombreMes(mes);
            if (ExisteIMMC(mes)) {
                d.aviso = QStringLiteral("Antes de registrar el (IMM) de ") + nombre + QStringLiteral(" del ") +
                          textoPunto + QStringLiteral(" debe eliminar el (IMMC) de ") + nombre + QStringLiteral(".");
                return d;
            }
            const int trimestre = Trimestre(mes);
            // The consolidation of the quarter also blocks the month: May belongs to quarter 2, so
            // an existing CPTC for it stops the entry, and the notice says "segundo".
            if (ExisteCPTC(trimestre)) {
                d.aviso = QStringLiteral("Antes de registrar el (IMM) de ") + nombre +
                          QStringLiteral(" debe eliminar el (CPTC) del ") +
                          QString::fromLatin1(kTrimestres[trimestre - 1]) + QStringLiteral(" trimestre.");
                return d;
            }
            d.caso = DecisionPuntoImm::Caso::MesSiguiente;
            d.mes = mes;
            return d;
        }
        // Sin informe en la gestión: enero si tiene uno en la anterior, si no el mes libre.
        d.caso = DecisionPuntoImm::Caso::PrimerInforme;
        // Replaces the key of the current year with that of the last report of the previous one,
        // or 0 if there is none.
        d.idImm = idAnterior;
        d.mes = regla.mes;
        return d;
    }

    if (ultimo.mes == 0) {
        d.caso = DecisionPuntoImm::Caso::SinInformes;
        d.aviso = QStringLiteral("Este punto de información no tiene (IMM) registrados.");
        return d;
    }
    const int mes = ultimo.mes;
    const QString nombre = NombreMes(mes);
    if (ExisteIMMC(mes)) {
        d.aviso = QStringLiteral("Antes de modificar el (IMM) de ") + nombre + QStringLiteral(" del ") + textoPunto +
                  QStringLiteral(" debe eliminar el (IMMC) de ") + nombre + QStringLiteral(".");
        return d;
    }
    // Only a month that closes a quarter is tested: for June, 6 % 3 is 0 and quarter 2 is looked
    // up, while May skips the test. Here it is the CPT of this point, not the CPTC asked for on
    // entry.
    if (mes % 3 == 0 && ExisteCPT(punto, mes / 3)) {
        d.aviso = QStringLiteral("Antes de modificar el (IMM) de ") + nombre +
                  QStringLiteral(" debe eliminar el (CPT) del ") + QString::fromLatin1(kTrimestres[mes / 3 - 1]) +
                  QStringLiteral(" trimestre del ") + textoPunto + QStringLiteral(".");
        return d;
    }
    d.caso = DecisionPuntoImm::Caso::Modificar;
    d.mes = mes;
    return d;
}

// Builds the rows for a new month: the closing balances of the given report go into the opening
// balance columns (SIM).
std::vector<QStringList> SaldosImmAnterior(int idImm)
{
    std::vector<QStringList> filas;
    Consulta consulta(ConexionActual(), kSaldosAnteriores, {idImm});
    while (consulta.Siguiente()) {
        QStringList fila;
        fila.reserve(ColRegImm::Total);
        for (int c = 0; c < 5; ++c) fila << consulta.Texto(c);
        // Positions 5 to 7 are the three computed balances. Their sum goes in as SIM-T, and the
        // remaining columns stay as empty texts so that each row has its full width.
        const qint64 s = consulta.Largo(5), p = consulta.Largo(6), v = consulta.Largo(7);
        fila << NumeroMensual(s) << NumeroMensual(p) << NumeroMensual(v) << NumeroMensual(s + p + v);
        while (fila.size() < ColRegImm::Total) fila << QString();
        filas.push_back(std::move(fila));
    }
    return filas;
}

std::vector<QStringList> FilasImm(int idImm)
{
    std::vector<QStringList> filas;
    Consulta consulta(ConexionActual(), kFilasInforme, {idImm});
    while (consulta.Siguiente()) {
        QStringList fila;
        fila.reserve(ColRegImm::Total);
        for (int c = 0; c < 5; ++c) fila << consulta.Texto(c);
        // Kept as numbers, by quantity and then by source, because the totals and closing balances
        // below need them again. With cantidad 2 and fuente 1 the position is 5 + 6 + 1 = 12,
        // which is IMMCMP.
        std::array<std::array<qint64, 3>, 5> q{};
        for (int cantidad = 0; cantidad < 5; ++cantidad)
            for (int fuente = 0; fuente < 3; ++fuente) q[cantidad][fuente] = consulta.Largo(5 + cantidad * 3 + fuente);
        for (int cantidad = 0; cantidad < 5; ++cantidad) {
            for (int fuente = 0; fuente < 3; ++fuente) fila << NumeroMensual(q[cantidad][fuente]);
            // SIM, RM y CM llevan su total; los ajustes no.
            if (cantidad < 3) fila << NumeroMensual(q[cantidad][0] + q[cantidad][1] + q[cantidad][2]);
        }
        // Adds the last four cells: the closing balance of each source and their sum. That
        // completes 5 + 12 + 6 + 4 = 27 cells, as many as there are titles.
        for (qint64 saldo : SaldosFinalesImm(q)) fila << NumeroMensual(saldo);
        filas.push_back(std::move(fila));
    }
    return filas;
}

// If the report does not exist, the missing value becomes 0 and that is the key looked up.
RepresentanteImm LeerRepresentanteImm(int idImm)
{
    return LeerRepresentanteInforme(
        ConexionActual().Valor("SELECT a.RepId FROM TblIMMs AS a WHERE a.IMMId = ? LIMIT 1", {idImm}).toInt());
}

// Joining the header makes the report count only if it belongs to the given point. An empty result
// means that the supply has no line there, which is different from a line whose balance is zero.
std::optional<std::array<qint64, 3>> SaldoFinalSuministroImm(int idImm, int punto, qint64 suministro)
{
    Consulta consulta(ConexionActual(),
                      "SELECT " SALDO_FINAL("S") " AS SMS, " SALDO_FINAL("P") " AS SMP, " SALDO_FINAL("V") " AS SMV "
                      "FROM TblIMMs AS a, TblIMM AS b "
                      "WHERE a.IMMId = b.IMMId AND a.IMMId = ? AND a.PunId = ? AND b.SelId = ? LIMIT 1",
                      {idImm, punto, suministro});
    if (!consulta.Siguiente()) return std::nullopt;
    return std::array<qint64, 3>{consulta.Largo("SMS"), consulta.Largo("SMP"), consulta.Largo("SMV")};
}

#undef SALDO_FINAL

// The rows of q are opening balance, receipts, consumption, positive and negative adjustments;
// with 100, 50, 30, 5 and 2 the balance is 123. The fourth result is the sum of the three sources.
// Nothing stops a balance from going below zero. It must stay in step with SALDO_FINAL, or a month
// would open with a different balance from the one shown at the previous close.
std::array<qint64, 4> SaldosFinalesImm(const std::array<std::array<qint64, 3>, 5>& q)
{
    std::array<qint64, 4> saldos{};
    for (int f = 0; f < 3; ++f) {
        saldos[f] = q[0][f] + q[1][f] - q[2][f] + q[3][f] - q[4][f];
        saldos[3] += saldos[f];
    }
    return saldos;
}

LineaImm LineaImmDeFila(const QStringList& fila)
{
    // Leaves out the total and closing balance columns, which are derived and have no place in
    // TblIMM. The order must match the columns of kInsertarLineaMensual.
    static constexpr int kColumnas[15] = {ColRegImm::SimS, ColRegImm::SimP, ColRegImm::SimV, ColRegImm::RmS,
                                          ColRegImm::RmP,  ColRegImm::RmV,  ColRegImm::CmS,  ColRegImm::CmP,
                                          ColRegImm::CmV,  ColRegImm::ApS,  ColRegImm::ApP,  ColRegImm::ApV,
                                          ColRegImm::AnS,  ColRegImm::AnP,  ColRegImm::AnV};
    LineaImm linea;
    linea.suministro = fila.value(ColRegImm::SelId).toLongLong();
    // An empty cell is stored as 0, since toLongLong gives 0 for a text that is not a whole
    // number.
    for (int i = 0; i < 15; ++i) linea.cantidades[i] = fila.value(kColumnas[i]).toLongLong();
    return linea;
}

int GuardarIMM(const InformeManual& informe)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    // Accompanies the stage changes made below and is confirmed separately, after the transaction.
    GuardaEtapa etapa;
    // An empty table gives NULL, read as 0, so the first key is 1. Reading the maximum inside the
    // transaction ties the key to the insert that uses it.
    const int idImm = bd.Valor("SELECT max(IMMId) FROM TblIMMs").toInt() + 1;
    bd.Ejecutar(
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
        "VALUES (?, ?, ?, ?, ?, 1, 1, 1, 'Registro Manual', ?)",
        {idImm, informe.punto, informe.mes, informe.mesTexto, GestionActual, informe.representante});
    EscribirLineas(bd, idImm, informe.lineas);
    EscribirReportado(bd, informe);
    // A lo sumo un paso: cada prueba lee la etapa que dejó la anterior.
    if (EtapaActual >= 5 && EtapaActual <= 8) RegistrarEtapa(9);
    // From stage 7 the test above leaves 9, which matches neither this one nor the next; from 10
    // this one leaves 11, and the last does not apply.
    if (EtapaActual == 10) RegistrarEtapa(11);
    if (EtapaActual == 13) RegistrarEtapa(14);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    // Comes after the commit on purpose: if the commit throws, the stage change has not been
    // confirmed either.
    etapa.Confirmar();
    return idImm;
}

// Unlike ModificarRAA, it also rewrites the month number and text in the header. It does not touch
// the stage, because a correction adds no new report.
void ModificarIMM(const InformeManual& informe)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    if (bd.Ejecutar("UPDATE TblIMMs SET IMMNro = ?, IMMMes = ?, RepId = ? WHERE IMMId = ?",
                    {informe.mes, informe.mesTexto, informe.representante, informe.idImm}) == 0)
        // Otro usuario lo borró mientras estaba en pantalla: sus líneas quedarían sueltas.
        throw ErrorBaseDatos(SQLITE_NOTFOUND, QStringLiteral("El IMM %1 ya no existe.").arg(informe.idImm));
    // Runs only once the UPDATE has shown that the header exists. The old lines must go before the
    // new ones are written, since EscribirLineas only inserts.
    bd.Ejecutar("DELETE FROM TblIMM WHERE IMMId = ?", {informe.idImm});
    EscribirLineas(bd, informe.idImm, informe.lineas);
    // La fila de lo reportado se encuentra por código, mes y gestión; si el código del punto
    // cambió desde el registro no está, y el informe modificado no debe quedar sin ella.
    const int cambiadas = bd.Ejecutar(
        "UPDATE TblReportados SET RepId = ?, RdoFch = ? WHERE rowid = (SELECT a.rowid FROM TblReportados AS a "
        "WHERE a.InsCod = ? AND a.RdoNro = ? AND a.RdoGes = ? ORDER BY a.rowid LIMIT 1)",
        {informe.representante, Hoy(), informe.codigoPunto, informe.mes, GestionActual});
    // The subquery picks a single row, the one with the lowest rowid, so 0 means that no entry
    // matched and a new one is written with the current code of the point.
    if (cambiadas == 0) EscribirReportado(bd, informe);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
}
