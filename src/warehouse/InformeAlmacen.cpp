/*
 * Builds the warehouse's monthly stock report in memory, checks it and stores it so that the next
 * month can open from it. GenerarInformeAlmacen fills text tables of supplies (imm), programs
 * (prg), program lines (imp) and lots (inv), tied together by SelId and a provisional ImpId.
 * Closing balances are not stored: the next month works them out again from the stored openings,
 * entries, issues and adjustments. ConciliarSaldoKardex changes openings, so
 * CalcularSaldoFinalIMMA has to run again after it. GuardarInformeAlmacen writes every table in
 * one transaction.
 */
#include "warehouse/InformeAlmacen.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/ArchivosEnEspera.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

QString Texto(qint64 numero) { return QString::number(numero); }

// El primer día del mes siguiente: el fin de mes es "antes de" esa fecha, diciembre incluido.
QDate FinDeMes(int mes) { return QDate(GestionActual, mes, 1).addMonths(1); }
QDate InicioDeMes(int mes) { return QDate(GestionActual, mes, 1); }

// A column beyond the end of the row counts as 0, because value() returns an empty text there.
qint64 Celda(const QStringList& fila, int columna) { return NumeroCelda(fila.value(columna)); }

QStringList FilaVacia(int columnas) { return QStringList(columnas, QString()); }

// EXISTS keeps one row per supply however many movements it has. The movement may be of any date,
// so a supply idle this month still appears. This order becomes the order of imm and, through it,
// of the program lines built from movements.
const char* const kSuministros =
    "SELECT s.SelId AS SelId, s.SelCod AS Cod, s.SelNom AS Nom, s.SelFof AS Fof, s.SelCon AS Con "
    "FROM TblSeleccion AS s WHERE s.SelId > 0 "
    "AND EXISTS (SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = s.SelId) "
    "ORDER BY s.SelTip, s.SelNom, s.SelFof, s.SelCon, s.SelId";

// Saldo final de cada fuente en el IMMA del mes y la gestión dados.
const char* const kSaldosIMMA =
    "SELECT l.SelId AS SelId, "
    "sum(ifnull(l.IMMASMS, 0) + ifnull(l.IMMARMS, 0) + ifnull(l.IMMAAPS, 0) - ifnull(l.IMMACMS, 0) - ifnull(l.IMMAANS, "
    "0)) AS S, "
    "sum(ifnull(l.IMMASMP, 0) + ifnull(l.IMMARMP, 0) + ifnull(l.IMMAAPP, 0) - ifnull(l.IMMACMP, 0) - ifnull(l.IMMAANP, "
    "0)) AS P, "
    "sum(ifnull(l.IMMASMV, 0) + ifnull(l.IMMARMV, 0) + ifnull(l.IMMAAPV, 0) - ifnull(l.IMMACMV, 0) - ifnull(l.IMMAANV, "
    "0)) AS V "
    "FROM TblIMMA AS l INNER JOIN TblIMMAs AS h ON h.IMMAId = l.IMMAId "
    "INNER JOIN TblGestion AS g ON g.GesId = h.GesId WHERE h.IMMANro = ? AND g.GesNro = ? GROUP BY l.SelId";

// Sumas del mes por fuente en una sola pasada.
#define SUMA_FUENTE(campo, fuente) "sum(CASE WHEN a.FinId = " #fuente " THEN ifnull(a." #campo ", 0) ELSE 0 END)"
// One block of four sums per source, with the source number as suffix: SUMAS_FUENTE(2) yields Rm2,
// Dm2, Ap2 and An2. SumarMovimientosFuentes reads the columns by these names, so a renamed alias
// must change there too.
#define SUMAS_FUENTE(f)                                                             \
    SUMA_FUENTE(MovEnt, f)                                                          \
    " AS Rm" #f ", " SUMA_FUENTE(MovSal, f) " AS Dm" #f                             \
                                            ", " SUMA_FUENTE(MovPos, f) " AS Ap" #f \
                                                                        ", " SUMA_FUENTE(MovNeg, f) " AS An" #f
// The range is half open, from the first day of the month up to but not including the first of the
// next. In SQLite the unary plus keeps the SelId condition from being served by an index, leaving
// the date range to guide the search.
const char* const kSumasFuentes = "SELECT a.SelId AS SelId, " SUMAS_FUENTE(1) ", " SUMAS_FUENTE(2) ", " SUMAS_FUENTE(
    3) " FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? AND +a.SelId > 0 GROUP BY a.SelId";
#undef SUMAS_FUENTE
#undef SUMA_FUENTE

// The expression has no outer parentheses; it is correct only because each use wraps it in sum( ).
// The ifnull calls matter since a single NULL operand would make the whole net of that row NULL
// and drop it from the sum.
#define NETO "ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - ifnull(a.MovNeg, 0)"
// Los saldos por lote y suministro se leen del índice que empieza por el lote, sin tocar la
// tabla: todo el libro menos lo posterior al fin de mes (casi nada al generar el mes que
// toca). Agrupar por fecha obligaría a ordenar el libro entero.
const char* const kSaldosLotes = "SELECT a.LotId AS LotId, a.SelId AS SelId, sum(" NETO
                                 ") AS Sdo, count(*) AS Filas FROM TblMovimiento AS a "
                                 "WHERE +a.SelId > 0 GROUP BY a.LotId, a.SelId";
// Adding 0 turns the grouping keys into expressions, so SQLite cannot group by walking the index
// that starts with the lot and the date condition is left to select the few rows needed.
const char* const kSaldosLotesPosteriores = "SELECT a.LotId AS LotId, a.SelId AS SelId, sum(" NETO
                                            ") AS Sdo, count(*) AS Filas FROM TblMovimiento AS a "
                                            "WHERE a.MovFch >= ? AND +a.SelId > 0 GROUP BY a.LotId + 0, a.SelId + 0";
const char* const kLotes =
    "SELECT l.LotId AS LotId, l.LotNro AS LotNro, l.LotGen AS Gen, l.LotNac AS Nac, l.LotVto AS LotVto "
    "FROM TblLotes AS l WHERE l.LotId > 0";
// An inactive supply still has its row in imm, but its lots are left out of inv because this query
// gives it no cost.
const char* const kSuministrosActivos =
    "SELECT s.SelId AS SelId, s.SelCos AS SelCos FROM TblSeleccion AS s WHERE s.SelId > 0 AND s.SelAct = 1";

const char* const kSumasProgramas =
    "SELECT a.PrgId AS PrgId, a.SelId AS SelId, sum(ifnull(a.MovEnt, 0)) AS Rm, sum(ifnull(a.MovSal, 0)) AS Cm, "
    "sum(ifnull(a.MovPos, 0)) AS Ap, sum(ifnull(a.MovNeg, 0)) AS An FROM TblMovimiento AS a "
    "WHERE a.MovFch >= ? AND a.MovFch < ? AND a.PrgId > 0 GROUP BY a.PrgId, a.SelId";
#undef NETO

// CASE without ELSE gives NULL for the other types, and count(DISTINCT) skips NULL, so one pass
// over the active supplies gives the three counts.
const char* const kMovidos =
    "SELECT count(DISTINCT CASE WHEN s.SelTip IN (1, 4) THEN s.SelId END) AS Med, "
    "count(DISTINCT CASE WHEN s.SelTip IN (2, 5) THEN s.SelId END) AS Ins, "
    "count(DISTINCT CASE WHEN s.SelTip IN (3, 6) THEN s.SelId END) AS Rea "
    "FROM TblSeleccion AS s WHERE s.SelAct = 1 "
    "AND EXISTS (SELECT 1 FROM TblMovimiento AS a WHERE a.SelId = s.SelId)";

// Sólo programas de verdad: el programa 0 juntaría las filas de las fuentes 1 y 3.
const char* const kProgramasActivos =
    "SELECT DISTINCT a.PrgId AS PrgId FROM TblProgramas AS a WHERE a.PrgAct = 1 AND a.PrgId > 0 ORDER BY a.PrgId";

// Ordering by rowid follows the order in which the lines were stored, so lines carried over to the
// new month are appended in that same order.
const char* const kSaldosIMMAP =
    "SELECT h.PrgId AS PrgId, l.SelId AS SelId, "
    "ifnull(l.IMMAPSM, 0) + ifnull(l.IMMAPRM, 0) + ifnull(l.IMMAPAP, 0) - ifnull(l.IMMAPCM, 0) - ifnull(l.IMMAPAN, 0) "
    "AS Sfm "
    "FROM TblIMMAP AS l INNER JOIN TblIMMAPs AS h ON h.IMMAPId = l.IMMAPId "
    "INNER JOIN TblGestion AS g ON g.GesId = h.GesId WHERE h.IMMAPNro = ? AND g.GesNro = ? "
    "ORDER BY h.PrgId, l.rowid";

// Takes the report with the highest IMMAId, that is the last one saved, and returns 0 when the
// year has none, since an empty result converts to 0.
int UltimoMesIMMA(BaseDatos& bd, int gestion)
{
    return bd
        .Valor(
            "SELECT h.IMMANro FROM TblIMMAs AS h INNER JOIN TblGestion AS g ON g.GesId = h.GesId "
            "WHERE g.GesNro = ? ORDER BY h.IMMAId DESC LIMIT 1",
            {gestion})
        .toInt();
}

int PrimerMesMovimientos(BaseDatos& bd)
{
    const QVariant primera =
        bd.Valor("SELECT min(a.MovFch) FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ?",
                 {QDate(GestionActual, 1, 1), QDate(GestionActual + 1, 1, 1)});
    // min() over no rows is NULL, which becomes month 0 to mean that the year has no movements
    // yet.
    return primera.isNull() ? 0 : FechaDeIso(primera.toString()).month();
}

// The closing balance of the given month becomes the opening of the new one. A supply without a
// stored line keeps the "0" its row was created with, and a stored supply that is not in the
// report is passed over.
void CargarSaldoInicialIMMA(BaseDatos& bd, FilasTexto& imm, const QHash<int, int>& filaDe, int mes, int gestion)
{
    Consulta saldos(bd, kSaldosIMMA, {mes, gestion});
    while (saldos.Siguiente()) {
        const int fila = filaDe.value(saldos.Entero("SelId"), -1);
        if (fila < 0) continue;
        imm[fila][ColImm::SimS] = Texto(saldos.Largo("S"));
        imm[fila][ColImm::SimP] = Texto(saldos.Largo("P"));
        imm[fila][ColImm::SimV] = Texto(saldos.Largo("V"));
    }
}

void SumarMovimientosFuentes(BaseDatos& bd, FilasTexto& imm, const QHash<int, int>& filaDe, int mes)
{
    Consulta sumas(bd, kSumasFuentes, {InicioDeMes(mes), FinDeMes(mes)});
    // Both tables share one layout, a row per source and a column per concept (entries, issues,
    // positive and negative adjustments), so the same indexes pair each alias with its cell.
    // Changing the order in one requires the same change in the other.
    static const char* const kAlias[3][4] = {{"Rm1", "Dm1", "Ap1", "An1"},
                                             {"Rm2", "Dm2", "Ap2", "An2"},
                                             {"Rm3", "Dm3", "Ap3", "An3"}};
    const int columnas[3][4] = {{ColImm::RmS, ColImm::DmS, ColImm::ApS, ColImm::AnS},
                                {ColImm::RmP, ColImm::DmP, ColImm::ApP, ColImm::AnP},
                                {ColImm::RmV, ColImm::DmV, ColImm::ApV, ColImm::AnV}};
    while (sumas.Siguiente()) {
        const int fila = filaDe.value(sumas.Entero("SelId"), -1);
        if (fila < 0) continue;
        for (int f = 0; f < 3; ++f)
            for (int k = 0; k < 4; ++k) imm[fila][columnas[f][k]] = Texto(sumas.Largo(kAlias[f][k]));
    }
}

// Las operaciones por programa trabajan sólo sobre las filas (ninguna lee la base).
void CargarSaldoInicialPrimerPrograma(InformeAlmacen& informe)
{
    // Used only for January when no program report has ever been stored. There is then no split by
    // program to start from, so the whole opening of source 2 goes to the first line of each
    // supply and its other lines stay at "0".
    QHash<int, int> primera;
    for (int i = 0; i < informe.imp.size(); ++i) {
        const int sel = int(Celda(informe.imp[i], ColImp::SelId));
        if (!primera.contains(sel)) primera.insert(sel, i);
    }
    for (const QStringList& fila : informe.imm) {
        const int i = primera.value(int(Celda(fila, ColImm::SelId)), -1);
        if (i >= 0) informe.imp[i][ColImp::ImpSM] = fila[ColImm::SimP];
    }
}

// Gives each program line the closing balance its program had in the stored month. A program may
// hold a balance of a supply that did not move this month; that pair gets a new line with zero
// movements, or its balance would vanish from the chain of reports. Balances of programs that are
// not in prg are not carried over.
void CargarSaldoInicialIMMAP(BaseDatos& bd, InformeAlmacen& informe, int mes, int gestion)
{
    // Primera línea de cada programa y suministro.
    QHash<QPair<QString, int>, int> linea;
    for (int i = 0; i < informe.imp.size(); ++i) {
        const QPair<QString, int> llave(informe.imp[i][ColImp::ImpId], int(Celda(informe.imp[i], ColImp::SelId)));
        if (!linea.contains(llave)) linea.insert(llave, i);
    }
    // All balances are read in one query and grouped by program, instead of asking the database
    // again for each program.
    QHash<int, QList<QPair<int, qint64>>> saldos;
    Consulta consulta(bd, kSaldosIMMAP, {mes, gestion});
    while (consulta.Siguiente())
        saldos[consulta.Entero("PrgId")].append({consulta.Entero("SelId"), consulta.Largo("Sfm")});
    for (const QStringList& programa : informe.prg) {
        const QString impId = programa[ColPrg::ImpId];
        for (const auto& [sel, sfm] : saldos.value(int(Celda(programa, ColPrg::PrgId)))) {
            const int i = linea.value({impId, sel}, -1);
            if (i >= 0) {
                informe.imp[i][ColImp::ImpSM] = Texto(sfm);
                continue;
            }
            QStringList nueva = FilaVacia(ColImp::Total);
            nueva[ColImp::ImpId] = impId;
            nueva[ColImp::SelId] = Texto(sel);
            nueva[ColImp::ImpSM] = Texto(sfm);
            for (int c : {ColImp::ImpRM, ColImp::ImpCM, ColImp::ImpAP, ColImp::ImpAN}) nueva[c] = QStringLiteral("0");
            // The new line is indexed at once, so a second stored balance for the same program and
            // supply replaces its opening instead of adding a duplicate line.
            linea.insert({impId, sel}, int(informe.imp.size()));
            informe.imp.append(nueva);
        }
    }
}

// Opening plus entries minus issues plus positive minus negative adjustments: 100 + 20 - 30 + 5 -
// 1 gives 94. It needs the openings already loaded, because it reads ImpSM.
void CalcularSaldoFinalIMMAP(FilasTexto& imp)
{
    for (QStringList& l : imp)
        l[ColImp::ImpSdo] = Texto(Celda(l, ColImp::ImpSM) + Celda(l, ColImp::ImpRM) - Celda(l, ColImp::ImpCM) +
                                  Celda(l, ColImp::ImpAP) - Celda(l, ColImp::ImpAN));
}

// La primera línea de cada suministro lleva la suma de sus saldos; las demás "X" y "0".
void SumarSaldoFinalProgramas(FilasTexto& imp)
{
    // Lines of 10, 5 and 2 for one supply leave 17 on the first and "X" on the other two. The "X"
    // marks them as already counted, and their "0" in Dif means they receive no adjustment.
    QHash<int, int> primera;
    for (int i = 0; i < imp.size(); ++i) {
        const int sel = int(Celda(imp[i], ColImp::SelId));
        const auto encontrada = primera.constFind(sel);
        if (encontrada == primera.cend()) {
            primera.insert(sel, i);
            imp[i][ColImp::SumSdo] = imp[i][ColImp::ImpSdo];
            continue;
        }
        QStringList& suma = imp[*encontrada];
        suma[ColImp::SumSdo] = Texto(Celda(suma, ColImp::SumSdo) + Celda(imp[i], ColImp::ImpSdo));
        imp[i][ColImp::SumSdo] = QStringLiteral("X");
        imp[i][ColImp::Dif] = QStringLiteral("0");
    }
}

// Compares what the programs add up to with the closing of source 2 in the supply's row, and
// leaves the gap in the line that carries the sum: 20 in SfmP against 17 in SumSdo gives 3. Dif
// stays empty on a carrying line whose supply has no row in imm, and the next step relies on that.
void CalcularDiferenciaIMMAP(InformeAlmacen& informe)
{
    QHash<int, int> primera;
    for (int i = 0; i < informe.imp.size(); ++i)
        if (informe.imp[i][ColImp::SumSdo] != QLatin1String("X"))
            primera.insert(int(Celda(informe.imp[i], ColImp::SelId)), i);
    for (const QStringList& fila : informe.imm) {
        const int i = primera.value(int(Celda(fila, ColImm::SelId)), -1);
        if (i < 0) continue;
        QStringList& l = informe.imp[i];
        l[ColImp::Dif] = l[ColImp::SumSdo] == fila[ColImm::SfmP]
                             ? QStringLiteral("0")
                             : Texto(Celda(fila, ColImm::SfmP) - Celda(l, ColImp::SumSdo));
    }
}

// Moves the gap into the opening of the carrying line, so the stored figures of the programs add
// up to the closing of source 2. ImpSdo and SumSdo keep their earlier values; neither is stored.
void AjustarSaldoInicialIMMAP(FilasTexto& imp)
{
    for (QStringList& l : imp) {
        if (l[ColImp::Dif].isEmpty())
            l[ColImp::Dif] = QStringLiteral("X");  // su suministro no está en el informe: no se guarda
        else l[ColImp::ImpSM] = Texto(Celda(l, ColImp::ImpSM) + Celda(l, ColImp::Dif));
    }
}

// El saldo de la fuente 2 sin ninguna línea de programa pasa a S (si S tiene algo) o a V.
void ReasignarSaldoSinPrograma(InformeAlmacen& informe)
{
    // Collected after the openings are loaded, because CargarSaldoInicialIMMAP may have added
    // lines for supplies without movements.
    QSet<int> conLineas;
    for (const QStringList& l : informe.imp) conLineas.insert(int(Celda(l, ColImp::SelId)));
    for (QStringList& fila : informe.imm) {
        if (fila[ColImm::SimP] == QLatin1String("0") || conLineas.contains(int(Celda(fila, ColImm::SelId)))) continue;
        const bool haySeguro = fila[ColImm::SimS] != QLatin1String("0") || fila[ColImm::RmS] != QLatin1String("0") ||
                               fila[ColImm::DmS] != QLatin1String("0");
        const int sim = haySeguro ? ColImm::SimS : ColImm::SimV;
        const int sfm = haySeguro ? ColImm::SfmS : ColImm::SfmV;
        // Opening and closing move together, so SimT and SfmT stay right without recalculating: an
        // opening of 30 in P with nothing in S passes to V, and the totals still include the same
        // 30.
        fila[sim] = Texto(Celda(fila, sim) + Celda(fila, ColImm::SimP));
        fila[ColImm::SimP] = QStringLiteral("0");
        fila[sfm] = Texto(Celda(fila, sfm) + Celda(fila, ColImm::SfmP));
        fila[ColImm::SfmP] = QStringLiteral("0");
    }
}

// --- Guardado.

int SiguienteId(BaseDatos& bd, const char* sql) { return bd.Valor(sql).toInt() + 1; }

// Returns the RepId that signs the report, or 0 when the user has no linked person or that
// person's identity text does not begin with a number other than zero. An existing representative
// with the same identity is reused, the oldest row if there are several; otherwise one is created
// from the person's data.
int GuardarRepresentanteUsuario(BaseDatos& bd)
{
    Consulta persona(bd,
                     "SELECT d.DsrNom AS Nom, d.DsrApe AS Ape, d.DsrApm AS Apm, d.DsrIde AS Ide, d.DepCod AS Dep, "
                     "d.DsrCel AS Cel, d.DsrCor AS Cor, d.PrfId AS Prf, d.CarId AS Car "
                     "FROM TblDispensadores AS d INNER JOIN TblUsuarios AS u ON u.DsrId = d.DsrId WHERE u.UsuId = ?",
                     {UsuarioActual});
    if (!persona.Siguiente()) return 0;
    const QString identidad = persona.Texto("Ide");
    if (NumeroCelda(identidad) == 0) return 0;
    const QVariant existente =
        bd.Valor("SELECT r.RepId FROM TblRepresentantes AS r WHERE r.RepIde = ? ORDER BY r.rowid LIMIT 1", {identidad});
    if (!existente.isNull()) return existente.toInt();
    const int id = SiguienteId(bd, "SELECT max(RepId) FROM TblRepresentantes");
    bd.Ejecutar(
        "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, "
        "CarId, RepSts, RepAct) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 1)",
        {id, persona.Valor("Nom"), persona.Valor("Ape"), persona.Valor("Apm"), identidad, persona.Valor("Dep"),
         persona.Valor("Cel"), persona.Valor("Cor"), persona.Valor("Prf"), persona.Valor("Car")});
    return id;
}

// Indexed with mes / 3 - 1, so it is valid only for months 3, 6, 9 and 12.
const char* const kTrimestres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre"};

}  // namespace

// The order must match the column positions. S, P, V and T stand side by side in the SIM, RM, DM
// and SFM groups, and the calculations step through them by offset; AP and AN have no total
// column.
QStringList TitulosImm()
{
    return {QStringLiteral("SelId"),          QStringLiteral("Código"),     QStringLiteral("Suministro"),
            QStringLiteral("Forma F./Pres."), QStringLiteral("Con./Unid."), QStringLiteral("SIM-S"),
            QStringLiteral("SIM-P"),          QStringLiteral("SIM-V"),      QStringLiteral("SIM-T"),
            QStringLiteral("RM-S"),           QStringLiteral("RM-P"),       QStringLiteral("RM-V"),
            QStringLiteral("RM-T"),           QStringLiteral("DM-S"),       QStringLiteral("DM-P"),
            QStringLiteral("DM-V"),           QStringLiteral("DM-T"),       QStringLiteral("AP(+)-S"),
            QStringLiteral("AP(+)-P"),        QStringLiteral("AP(+)-V"),    QStringLiteral("AN(-)-S"),
            QStringLiteral("AN(-)-P"),        QStringLiteral("AN(-)-V"),    QStringLiteral("SFM-S"),
            QStringLiteral("SFM-P"),          QStringLiteral("SFM-V"),      QStringLiteral("SFM-T"),
            QStringLiteral("SdoKar")};
}
QStringList TitulosPrg() { return {QStringLiteral("ImpId"), QStringLiteral("PrgId")}; }
QStringList TitulosImp()
{
    return {QStringLiteral("ImpId"),  QStringLiteral("SelId"), QStringLiteral("ImpSM"), QStringLiteral("ImpRM"),
            QStringLiteral("ImpCM"),  QStringLiteral("ImpAP"), QStringLiteral("ImpAN"), QStringLiteral("ImpSdo"),
            QStringLiteral("SumSdo"), QStringLiteral("Dif")};
}
QStringList TitulosInv()
{
    return {QStringLiteral("SelId"), QStringLiteral("LotId"),  QStringLiteral("LotNro"), QStringLiteral("Gen"),
            QStringLiteral("Nac"),   QStringLiteral("LotVto"), QStringLiteral("LotCos"), QStringLiteral("LotSdo")};
}

// Reads the whole number at the start of the text and ignores the rest: "12.7" gives 12, and an
// empty or non-numeric text gives 0. A number too large for 64 bits also gives 0, as toLongLong
// does on failure.
qint64 NumeroCelda(const QString& celda)
{
    static const QRegularExpression kNumero(QStringLiteral("^\\s*([-+]?\\d+)"));
    const QRegularExpressionMatch numero = kNumero.match(celda);
    return numero.hasMatch() ? numero.captured(1).toLongLong() : 0;
}

// Returns an empty text when the month may be generated, or the message that explains why not.
// Once the year has a report, only the next month is accepted: with April stored, May passes and
// July gets a message naming May.
QString RevisarMesIMMA(BaseDatos& bd, int mes)
{
    const int ultimo = UltimoMesIMMA(bd, GestionActual);
    if (ultimo != 0) {
        if (ultimo == mes) return QStringLiteral("Este mes ya fue reportado.");
        // Después de diciembre no queda mes por generar en la gestión.
        if (ultimo == 12)
            return QStringLiteral("Ya fueron generados todos los (IMMA) de la gestión ") +
                   QString::number(GestionActual) + QStringLiteral(".");
        if (ultimo + 1 != mes)
            return QStringLiteral("El (IMMA) que corresponde generar es el (IMMA) del mes de ") +
                   NombreMes(ultimo + 1) + QStringLiteral(".");
        return QString();
    }
    // With no report in the year yet, the series starts at the first month that has movements, so
    // a year whose first movement is in March begins with March.
    const int primero = PrimerMesMovimientos(bd);
    if (primero != 0)
        return primero == mes ? QString()
                              : QStringLiteral("El (IMM) que corresponde generar es el (IMMA) del mes de ") +
                                    NombreMes(primero) + QStringLiteral(".");
    // January may go without movements when the previous year was reported up to December, since
    // there are balances to carry over.
    if (mes == 1 && UltimoMesIMMA(bd, GestionActual - 1) == 12) return QString();
    return QStringLiteral("No hay movimientos registrados.");
}

// Asks for a single row and stops there, so it does not count the month's movements.
bool ExistenMovimientosMes(BaseDatos& bd, int mes)
{
    return !bd.Valor("SELECT 1 FROM TblMovimiento AS a WHERE a.MovFch >= ? AND a.MovFch < ? LIMIT 1",
                     {InicioDeMes(mes), FinDeMes(mes)})
                .isNull();
}

// Loads everything in a fixed order because each stage reads cells filled by earlier ones. The
// avanzar callback may be empty; otherwise it is called seven times in a complete run, once after
// each stage.
InformeAlmacen GenerarInformeAlmacen(BaseDatos& bd, int mes, const std::function<void()>& avanzar)
{
    const auto paso = [&avanzar] {
        if (avanzar) avanzar();
    };
    InformeAlmacen informe;
    QHash<int, int> filaDe;
    {
        Consulta suministros(bd, kSuministros);
        while (suministros.Siguiente()) {
            // Every numeric cell starts as the text "0", not empty. Later steps compare text with
            // "0", and the check for rows with nothing to store depends on it.
            QStringList fila(ColImm::Total, QStringLiteral("0"));
            fila[ColImm::SelId] = suministros.Texto("SelId");
            fila[ColImm::Codigo] = suministros.Texto("Cod");
            fila[ColImm::Suministro] = suministros.Texto("Nom");
            fila[ColImm::Forma] = suministros.Texto("Fof");
            fila[ColImm::Concentracion] = suministros.Texto("Con");
            filaDe.insert(suministros.Entero("SelId"), int(informe.imm.size()));
            informe.imm.append(fila);
        }
    }
    // Las claves IMMAP se reservan aquí; el guardado las vuelve a leer dentro de su transacción.
    {
        int clave = bd.Valor("SELECT max(IMMAPId) FROM TblIMMAPs").toInt();
        Consulta programas(bd, kProgramasActivos);
        while (programas.Siguiente()) informe.prg.append({Texto(++clave), programas.Texto("PrgId")});
    }
    paso();

    // The opening comes from the previous month, which for January is December of the previous
    // year.
    if (mes == 1) CargarSaldoInicialIMMA(bd, informe.imm, filaDe, 12, GestionActual - 1);
    else CargarSaldoInicialIMMA(bd, informe.imm, filaDe, mes - 1, GestionActual);
    paso();
    SumarMovimientosFuentes(bd, informe.imm, filaDe, mes);
    paso();

    {
        Consulta movidos(bd, kMovidos);
        // An aggregate query without GROUP BY always returns one row, so the result of Siguiente
        // needs no check.
        movidos.Siguiente();
        informe.medicamentos = Texto(ContarSeleccionMedicamentos()) + "/" + Texto(movidos.Largo("Med"));
        informe.insumos = Texto(ContarSeleccionInsumos()) + "/" + Texto(movidos.Largo("Ins"));
        informe.reactivos = Texto(ContarSeleccionReactivos()) + "/" + Texto(movidos.Largo("Rea"));
    }
    paso();

    // Líneas de los programas: programa por programa, en el orden del informe.
    {
        // The sums are read once and looked up by program and supply. A pair without movements
        // produces no line here; it may still get one later if it brings a balance from the month
        // before.
        QHash<QPair<int, int>, QStringList> sumas;
        Consulta consulta(bd, kSumasProgramas, {InicioDeMes(mes), FinDeMes(mes)});
        while (consulta.Siguiente())
            sumas.insert({consulta.Entero("PrgId"), consulta.Entero("SelId")},
                         {consulta.Texto("Rm"), consulta.Texto("Cm"), consulta.Texto("Ap"), consulta.Texto("An")});
        for (const QStringList& programa : informe.prg) {
            const int prg = int(Celda(programa, ColPrg::PrgId));
            for (const QStringList& fila : informe.imm) {
                const auto suma = sumas.constFind({prg, int(Celda(fila, ColImm::SelId))});
                if (suma == sumas.cend()) continue;
                QStringList linea = FilaVacia(ColImp::Total);
                linea[ColImp::ImpId] = programa[ColPrg::ImpId];
                linea[ColImp::SelId] = fila[ColImm::SelId];
                linea[ColImp::ImpSM] = QStringLiteral("0");
                // Depends on ImpRM, ImpCM, ImpAP and ImpAN being consecutive columns in the same
                // order as the four texts stored above.
                for (int k = 0; k < 4; ++k) linea[ColImp::ImpRM + k] = (*suma)[k];
                informe.imp.append(linea);
            }
        }
    }
    // Must run before the program steps, which compare their sums with SfmP and may move it to
    // another source.
    CalcularSaldoFinalIMMA(informe.imm);
    // Saldo de cada lote de cada suministro al fin de mes: filas y saldo hasta esa fecha.
    QMap<QPair<int, int>, QPair<qint64, qint64>> lotes;
    {
        Consulta todos(bd, kSaldosLotes);
        while (todos.Siguiente())
            lotes.insert({todos.Entero("SelId"), todos.Entero("LotId")}, {todos.Largo("Sdo"), todos.Largo("Filas")});
        Consulta posteriores(bd, kSaldosLotesPosteriores, {FinDeMes(mes)});
        while (posteriores.Siguiente()) {
            // A lot with 80 units over 12 rows in the whole ledger, and 30 over 4 rows after the
            // month, stood at 50 with 8 rows at month end. Rows are counted as well because a
            // balance of 0 does not tell an emptied lot from one that had not yet arrived.
            auto& saldo = lotes[{posteriores.Entero("SelId"), posteriores.Entero("LotId")}];
            saldo.first -= posteriores.Largo("Sdo");
            saldo.second -= posteriores.Largo("Filas");
        }
        // Adds up every lot of the supply, including those without a lot record that inv leaves
        // out, so SdoKar covers the whole ledger and can be checked against SfmT.
        QHash<int, qint64> kardex;
        for (auto lote = lotes.cbegin(); lote != lotes.cend(); ++lote) kardex[lote.key().first] += lote.value().first;
        for (auto saldo = kardex.cbegin(); saldo != kardex.cend(); ++saldo) {
            const int fila = filaDe.value(saldo.key(), -1);
            if (fila >= 0) informe.imm[fila][ColImm::SdoKar] = Texto(saldo.value());
        }
    }
    // January continues from the previous December as soon as any program report exists, of
    // whatever year; only with none at all does the opening come from source 2.
    if (mes != 1) CargarSaldoInicialIMMAP(bd, informe, mes - 1, GestionActual);
    else if (!bd.Valor("SELECT 1 FROM TblIMMAPs LIMIT 1").isNull())
        CargarSaldoInicialIMMAP(bd, informe, 12, GestionActual - 1);
    else CargarSaldoInicialPrimerPrograma(informe);
    paso();

    // Los lotes registrados de los suministros activos con filas hasta fin de mes, por suministro.
    {
        QHash<int, QStringList> datosLote;
        Consulta registrados(bd, kLotes);
        while (registrados.Siguiente()) {
            const QDate vence = registrados.Fecha("LotVto");
            datosLote.insert(registrados.Entero("LotId"),
                             {registrados.Texto("LotNro"), registrados.Texto("Gen"), registrados.Texto("Nac"),
                              vence.isValid() ? FechaTexto(vence) : QString()});
        }
        QHash<int, QString> costo;
        Consulta activos(bd, kSuministrosActivos);
        while (activos.Siguiente()) costo.insert(activos.Entero("SelId"), activos.Texto("SelCos"));
        for (auto lote = lotes.cbegin(); lote != lotes.cend(); ++lote) {
            const auto [sel, lotId] = lote.key();
            const auto datos = datosLote.constFind(lotId);
            // A lot is listed when it has an id and a record, its supply is active and it had at
            // least one row by month end. One with a balance of 0 is still listed. The QMap key
            // keeps the list sorted by supply and then by lot.
            if (lotId <= 0 || lote.value().second <= 0 || datos == datosLote.cend() || !costo.contains(sel)) continue;
            informe.inv.append({Texto(sel), Texto(lotId), (*datos)[0], (*datos)[1], (*datos)[2], (*datos)[3],
                                costo.value(sel), Texto(lote.value().first)});
        }
    }
    paso();

    // These five steps depend on their order: close each line, add the lines of each supply,
    // compare with source 2, correct the openings with the gap, and last move the balances of
    // source 2 that have no program line.
    CalcularSaldoFinalIMMAP(informe.imp);
    SumarSaldoFinalProgramas(informe.imp);
    CalcularDiferenciaIMMAP(informe);
    AjustarSaldoInicialIMMAP(informe.imp);
    ReasignarSaldoSinPrograma(informe);
    paso();
    return informe;
}

// Recalculates the closing of each source and the totals from the cells of the row, so it can be
// repeated after an opening changes. Each group total takes the three cells just before it.
void CalcularSaldoFinalIMMA(FilasTexto& imm)
{
    for (QStringList& f : imm) {
        qint64 total = 0;
        for (int fuente = 0; fuente < 3; ++fuente) {
            const qint64 saldo = Celda(f, ColImm::SimS + fuente) + Celda(f, ColImm::RmS + fuente) -
                                 Celda(f, ColImm::DmS + fuente) + Celda(f, ColImm::ApS + fuente) -
                                 Celda(f, ColImm::AnS + fuente);
            f[ColImm::SfmS + fuente] = Texto(saldo);
            total += saldo;
        }
        for (int t : {ColImm::SimT, ColImm::RmT, ColImm::DmT})
            f[t] = Texto(Celda(f, t - 3) + Celda(f, t - 2) + Celda(f, t - 1));
        f[ColImm::SfmT] = Texto(total);
    }
}

bool ExisteDiferenciaKardex(const FilasTexto& imm)
{
    // Comparing text is enough because both cells are written from whole numbers in the same form.
    // SfmT must already be calculated.
    for (const QStringList& f : imm)
        if (f[ColImm::SfmT] != f[ColImm::SdoKar]) return true;
    return false;
}

// Adds the gap with the ledger to the opening of the first source with a positive closing balance,
// or to S when none has one. With SfmT at 50, all of it in P, and SdoKar at 47, SimP goes down by
// 3. Closings and totals keep the old figures until CalcularSaldoFinalIMMA runs again, after which
// SfmT equals SdoKar.
void ConciliarSaldoKardex(FilasTexto& imm)
{
    for (QStringList& f : imm) {
        if (f[ColImm::SfmT] == f[ColImm::SdoKar]) continue;
        const qint64 diferencia = Celda(f, ColImm::SdoKar) - Celda(f, ColImm::SfmT);
        int columna = ColImm::SimS;
        for (int fuente = 0; fuente < 3; ++fuente)
            if (Celda(f, ColImm::SfmS + fuente) > 0) {
                columna = ColImm::SimS + fuente;
                break;
            }
        f[columna] = Texto(Celda(f, columna) + diferencia);
    }
}

// Looks only at the total of the supply, so a negative source made up for by another does not
// count.
bool ExisteSaldoFinalNegativo(const FilasTexto& imm)
{
    for (const QStringList& f : imm)
        if (Celda(f, ColImm::SfmT) < 0) return true;
    return false;
}

// December is accepted before it ends; any other month only from the first day of the next one, so
// April counts as finished from 1 May.
bool MesTerminado(int mes) { return mes == 12 || Hoy() >= FinDeMes(mes); }

// Stores the report with its program, lot and quarter records and returns the new IMMAId. Any
// failure undoes everything and the exception reaches the caller. The respaldo argument may be
// null when there is no backup to put in place.
int GuardarInformeAlmacen(BaseDatos& bd, const InformeAlmacen& informe, int mes, bool cerrarGestion,
                          ArchivosEnEspera* respaldo)
{
    const QString nombreMes = NombreMes(mes);
    int idImma = 0;
    try {
        // Declared inside the try so that it is destroyed before the catch body runs; the stage
        // reloaded there is then the one from before the save.
        Transaccion transaccion(bd);
        // El cierre de la gestión queda registrado con su informe, nunca sin él.
        if (cerrarGestion) RegistrarEtapa(12);
        const int idGestion = UltimaGestion();

        // The new keys are the current maximum plus one, starting at 1 in an empty table, and are
        // read inside the transaction that uses them.
        idImma = SiguienteId(bd, "SELECT max(IMMAId) FROM TblIMMAs");
        bd.Ejecutar("INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (?, ?, ?, ?)",
                    {idImma, mes, nombreMes, idGestion});
        {
            Consulta linea(bd,
                           "INSERT INTO TblIMMA (IMMAId, SelId, IMMASMS, IMMASMP, IMMASMV, IMMARMS, IMMARMP, IMMARMV, "
                           "IMMACMS, IMMACMP, IMMACMV, IMMAAPS, IMMAAPP, IMMAAPV, IMMAANS, IMMAANP, IMMAANV) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (const QStringList& f : informe.imm) {
                // The 22 cells from SimS to SfmT, joined, are 22 zeros when the supply has no
                // balance and no movement; such a row is not stored. A new column in that range
                // needs one more zero here.
                if (f.mid(ColImm::SimS, ColImm::SdoKar - ColImm::SimS).join(QString()) ==
                    QLatin1String("0000000000000000000000"))
                    continue;
                QVariantList valores{idImma, Celda(f, ColImm::SelId)};
                // The order must follow the column list of the INSERT. Totals, closings and SdoKar
                // are not stored.
                for (int c : {ColImm::SimS, ColImm::SimP, ColImm::SimV, ColImm::RmS, ColImm::RmP, ColImm::RmV,
                              ColImm::DmS, ColImm::DmP, ColImm::DmV, ColImm::ApS, ColImm::ApP, ColImm::ApV, ColImm::AnS,
                              ColImm::AnP, ColImm::AnV})
                    valores << Celda(f, c);
                linea.Enlazar(valores);
                linea.Ejecutar();
            }
        }

        // Las claves reservadas al generar pueden haber quedado viejas: se leen de nuevo aquí.
        QHash<QString, int> claveImmap;
        int clave = bd.Valor("SELECT max(IMMAPId) FROM TblIMMAPs").toInt();
        for (const QStringList& p : informe.prg) {
            // Links the provisional ImpId of the lines to the final key: if 41 and 42 were
            // reserved and another save has taken 41 since, the programs are stored as 42 and 43.
            // Each program gets its header even without lines.
            claveImmap.insert(p[ColPrg::ImpId], ++clave);
            bd.Ejecutar("INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, IMMAPMes, GesId) VALUES (?, ?, ?, ?, ?)",
                        {clave, Celda(p, ColPrg::PrgId), mes, nombreMes, idGestion});
        }
        {
            Consulta linea(bd,
                           "INSERT INTO TblIMMAP (IMMAPId, SelId, IMMAPSM, IMMAPRM, IMMAPCM, IMMAPAP, IMMAPAN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
            for (const QStringList& l : informe.imp) {
                // Dif at "X" marks a line whose supply could not be compared with the report, so
                // it is not written.
                if (l[ColImp::Dif] == QLatin1String("X") || !claveImmap.contains(l[ColImp::ImpId])) continue;
                linea.Enlazar({claveImmap.value(l[ColImp::ImpId]), Celda(l, ColImp::SelId), Celda(l, ColImp::ImpSM),
                               Celda(l, ColImp::ImpRM), Celda(l, ColImp::ImpCM), Celda(l, ColImp::ImpAP),
                               Celda(l, ColImp::ImpAN)});
                linea.Ejecutar();
            }
        }

        const int idIfv = SiguienteId(bd, "SELECT max(IfvId) FROM TblIFVs");
        // This record, like the next two, keeps the year itself in its own column, whereas
        // TblIMMAs and TblIMMAPs point to the year's GesId.
        bd.Ejecutar(
            "INSERT INTO TblIFVs (IfvId, PunId, IfvNro, IfvMes, IfvGes, IfvReg, IfvRep, IfvCon, RepId) "
            "VALUES (?, 0, ?, ?, ?, 1, 1, 1, 0)",
            {idIfv, mes, nombreMes, GestionActual});
        {
            Consulta lote(bd,
                          "INSERT INTO TblIFV (IfvId, SelId, LotNro, LotGen, LotNac, LotVto, LotCos, LotSdo) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
            for (const QStringList& l : informe.inv) {
                // The expiry date travels as text and is turned back into a date here; one that is
                // empty or unreadable is stored as NULL. The cost is passed as text because Celda
                // would cut off its decimals.
                const QDate vence = FechaDeTexto(l[ColInv::LotVto]);
                lote.Enlazar({idIfv, Celda(l, ColInv::SelId), l[ColInv::LotNro], Celda(l, ColInv::Gen),
                              Celda(l, ColInv::Nac), vence.isValid() ? QVariant(vence) : QVariant(), l[ColInv::LotCos],
                              Celda(l, ColInv::LotSdo)});
                lote.Ejecutar();
            }
        }

        const int idImm = SiguienteId(bd, "SELECT max(IMMId) FROM TblIMMs");
        bd.Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMMes, IMMGes, IMMReg, IMMRep, IMMCon, IMMTip, RepId) "
            "VALUES (?, 0, ?, ?, ?, 1, 1, 1, ?, 0)",
            {idImm, mes, nombreMes, GestionActual, QStringLiteral("Registro Automático")});
        // Only the last month of a quarter adds this record: month 9 gives 9 / 3 = 3, "tercer
        // trimestre".
        if (mes % 3 == 0) {
            const int idCpt = SiguienteId(bd, "SELECT max(CPTId) FROM TblCPTs");
            bd.Ejecutar(
                "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, "
                "CPTCon, RepId) VALUES (?, 0, ?, ?, ?, 0, 0, 1, 1, 1, 0)",
                {idCpt, mes / 3, QString::fromLatin1(kTrimestres[mes / 3 - 1]), GestionActual});
        }

        // The stage advances only from 8 to 9 or from 13 to 14; at any other stage nothing is
        // registered here.
        if (EtapaActual == 8) RegistrarEtapa(9);
        if (EtapaActual == 13) RegistrarEtapa(14);

        const int idRepresentante = GuardarRepresentanteUsuario(bd);
        bd.Ejecutar(
            "INSERT INTO TblReportados (PunId, InsId, InsCod, RdoTip, RdoNro, RdoMes, RdoGes, RepId, RdoFch) "
            "VALUES (0, ?, ?, 1, ?, ?, ?, ?, ?)",
            {(NivelConsolidacion + 1) * 10, CodigoInstitucion, mes, nombreMes, GestionActual, idRepresentante, Hoy()});
        GuardarUltimoIngreso();
        // Done before confirming, so an exception while placing the backup still undoes the whole
        // report.
        if (respaldo) respaldo->Poner();
        transaccion.Confirmar();
    } catch (...) {
        // Las etapas registradas se deshicieron con todo lo demás, y el Back Up del cierre no
        // queda.
        if (respaldo) respaldo->Descartar();
        // A failure while reloading the stage is swallowed so that the throw below passes on the
        // original error and not this second one.
        try {
            CargarEtapa();
        } catch (...) {}
        throw;
    }
    return idImma;
}
