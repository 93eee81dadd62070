/*
 * Generates a point's quarterly order from its monthly reports and saves it. Generation loads the
 * supplies, spreads three months of balances and consumption over rows of text cells, and then
 * computes averages, months of stock, maximum quantities and quantities to order. A parallel set
 * of rows does the same per programme when asked. RevisarTrimestreCPT tells whether a quarter may
 * be generated, and GuardarPedidoTrimestral writes the generated order in one transaction. Cells
 * stay as text throughout, and several steps depend on zero being written exactly as "0". Queries
 * filter by the global GestionActual.
 */
#include "points/PedidoTrimestral.h"

#include "shared/BaseDatos.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/ValoresIngreso.h"

#include <QHash>

#include <array>
#include <cmath>

namespace {

QString Texto(qint64 numero) { return QString::number(numero); }
// The cast drops any fraction, so cells added through here count as whole units.
qint64 Entero(const QString& texto) { return qint64(ValorTexto(texto)); }

// Takes the quarter of the row with the highest CPTId, which need not be the highest quarter
// number.
const char* const kUltimoNumero =
    "SELECT a.CPTNro AS Nro FROM TblCPTs AS a WHERE a.PunId = ? AND a.CPTGes = ? ORDER BY a.CPTId DESC LIMIT 1";
const char* const kExisteImm =
    "SELECT 1 AS Hay FROM TblIMMs AS a WHERE a.PunId = ? AND a.IMMGes = ? AND a.IMMNro = ? LIMIT 1";
const char* const kExisteCpt =
    "SELECT 1 AS Hay FROM TblCPTs AS a WHERE a.PunId = ? AND a.CPTNro = ? AND a.CPTGes = ? LIMIT 1";

// Los suministros de todos los IMM del punto, de cualquier mes y gestión.
const char* const kSuministros =
    "SELECT s.SelId AS SelId, s.SelCod AS Cod, s.SelNom AS Nom, s.SelFof AS Fof, s.SelCon AS Con "
    "FROM TblSeleccion AS s WHERE s.SelId IN ("
    "SELECT l.SelId FROM TblPuntos AS p INNER JOIN TblIMMs AS h ON h.PunId = p.PunId "
    "INNER JOIN TblIMM AS l ON l.IMMId = h.IMMId WHERE p.PunId = ?) "
    "ORDER BY s.SelTip, s.SelNom, s.SelFof, s.SelCon, s.SelId";

// Las líneas de los IMM del punto en los tres meses del trimestre, de una sola vez.
#define CAMPO(c) "ifnull(l." #c ", 0)"
// Closing balance = opening + received - consumed + positive adjustment - negative adjustment.
// With 10, 5, 3, 1 and 2 it is 11. CAMPO turns a NULL quantity into 0; otherwise a single NULL
// would void the whole sum.
#define SALDO(f) CAMPO(IMMSM##f) " + " CAMPO(IMMRM##f) " - " CAMPO(IMMCM##f) " + " CAMPO(IMMAP##f) " - " CAMPO(IMMAN##f)
// The final ORDER BY matters: generation keeps the first line it meets for each month and supply,
// so the lowest IMMId and then the lowest rowid win.
const char* const kLineasTrimestre =
    "SELECT h.IMMNro AS Mes, l.SelId AS SelId, " SALDO(S) " AS SfS, " SALDO(P) " AS SfP, " SALDO(V) " AS SfV, "
    CAMPO(IMMCMS) " AS CmS, " CAMPO(IMMCMP) " AS CmP, " CAMPO(IMMCMV) " AS CmV "
    "FROM TblIMMs AS h INNER JOIN TblIMM AS l ON l.IMMId = h.IMMId "
    "WHERE h.PunId = ? AND h.IMMGes = ? AND h.IMMNro IN (?, ?, ?) ORDER BY h.IMMId, l.rowid";
#undef SALDO

// Takes in programmes from any year in which the point had a programme report, not just the
// current one.
const char* const kProgramas =
    "SELECT DISTINCT p.PrgId AS PrgId FROM TblProgramas AS p INNER JOIN TblIMMPs AS h ON h.PrgId = p.PrgId "
    "WHERE h.PunId = ? ORDER BY p.PrgId";
// The ifnull makes an empty table count as 0, so numbering starts at 1.
const char* const kUltimoCptp = "SELECT ifnull(max(a.CPTPId), 0) AS Id FROM TblCPTPs AS a";

// Same balance formula as kLineasTrimestre, but with a single quantity per programme instead of
// one for each source.
const char* const kLineasProgramas =
    "SELECT h.PrgId AS PrgId, h.IMMPNro AS Mes, l.SelId AS SelId, "
    CAMPO(IMMPSM) " + " CAMPO(IMMPRM) " - " CAMPO(IMMPCM) " + " CAMPO(IMMPAP) " - " CAMPO(IMMPAN) " AS Sf, "
    CAMPO(IMMPCM) " AS Cm FROM TblIMMPs AS h INNER JOIN TblIMMP AS l ON l.IMMPId = h.IMMPId "
    "WHERE h.PunId = ? AND h.IMMPGes = ? AND h.IMMPNro IN (?, ?, ?) ORDER BY h.IMMPId, l.rowid";
#undef CAMPO

// If the month has several reports, the one with the lowest IMMId supplies the header data.
const char* const kCabecera =
    "SELECT a.IMMGes AS Ges, a.IMMReg AS Reg, a.IMMRep AS Rep, a.IMMCon AS Con FROM TblIMMs AS a "
    "WHERE a.PunId = ? AND a.IMMGes = ? AND a.IMMNro = ? ORDER BY a.IMMId LIMIT 1";

// Lo que un mes dice de un suministro: saldo final y consumo por fuente.
struct LineaMes {
    // Positions 0, 1 and 2 are S, P and V, matching the order of kFuentes.
    std::array<qint64, 3> saldo{};
    std::array<qint64, 3> consumo{};
};
// Lo que un mes dice de un programa y suministro.
struct LineaPrograma {
    qint64 saldo = 0;
    qint64 consumo = 0;
};

// Clave de un programa y suministro.
quint64 Clave(int programa, int suministro) { return (quint64(quint32(programa)) << 32) | quint32(suministro); }

// The callback is optional, and calling an empty std::function would throw.
void Avanzar(const std::function<void()>& avanzar)
{
    if (avanzar) avanzar();
}

// Las columnas de consumo de cada fuente (meses 1 a 3) y su CPM, CM y CS.
struct ColumnasFuente {
    int saldo;
    std::array<int, 3> consumo;
    int cpm;
    int cm;
    int cs;
};
// The order S, P, V is a contract: GenerarPedidoTrimestral uses one index for this table and for
// the arrays of LineaMes.
constexpr ColumnasFuente kFuentes[] = {
    {ColCpt::SfpS, {ColCpt::Cs1, ColCpt::Cs2, ColCpt::Cs3}, ColCpt::CpmS, ColCpt::CmS, ColCpt::CsS},
    {ColCpt::SfpP, {ColCpt::Cp1, ColCpt::Cp2, ColCpt::Cp3}, ColCpt::CpmP, ColCpt::CmP, ColCpt::CsP},
    {ColCpt::SfpV, {ColCpt::Cv1, ColCpt::Cv2, ColCpt::Cv3}, ColCpt::CpmV, ColCpt::CmV, ColCpt::CsV},
};

QString SumaTres(const QStringList& fila, int a, int b, int c)
{
    return Texto(Entero(fila[a]) + Entero(fila[b]) + Entero(fila[c]));
}

}  // namespace

QStringList TitulosCpt()
{
    return {"Id",       "Código",     "Suministro", "Forma F./Pres.", " Con./Unid.", "SFP  S",     "  SFP  P",
            "  SFP  V", "    SFP  T", "    CS-1",   "   CS-2",        "   CS-3",     "  CPM-S",    "   CP-1",
            "   CP-2",  "   CP-3",    "  CPM-P",    "   CV-1",        "   CV-2",     "   CV-3",    "  CPM-V",
            "  CPM-T",  "  MED",      "  CM  S",    "  CM  P",        "  CM  V",     "     CM  T", "   CS  S",
            "   CS  P", "   CS  V",   "     CS  T"};
}

QStringList TitulosPrgCpt() { return {"CppId", "PrgId"}; }

QStringList TitulosCpp()
{
    return {"CppId", "SelId", "CppSFP", "CppCP1", "CppCP2", "CppCP3", "CppCPM", "CppMED", "CppCMP"};
}

// These texts appear in messages and are also stored in CPTTri and CPTPTri, so rewording them
// makes new rows differ from saved ones.
QStringList TrimestresCpt()
{
    return {"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre"};
}

// With no saved order the value converts to 0, which callers read as "none this year".
int UltimoNumeroCPT(BaseDatos& bd, int punto) { return bd.Valor(kUltimoNumero, {punto, GestionActual}).toInt(); }

bool ExisteIMMMes(BaseDatos& bd, int punto, int mes)
{
    return !bd.Valor(kExisteImm, {punto, GestionActual, mes}).isNull();
}

// Looks only at the months that close a quarter, in calendar order. With reports in June and
// September it gives 6; with none of the four it gives 0.
int PrimerMesTrimestreIMM(BaseDatos& bd, int punto)
{
    for (int mes : {3, 6, 9, 12})
        if (ExisteIMMMes(bd, punto, mes)) return mes;
    return 0;
}

// Returns nothing when the quarter may be generated, otherwise the reason for refusing. With
// quarter 2 as the last one saved, 2 is refused as already reported, 4 is answered with the third
// quarter, and 3 goes on to the check of the September report.
std::optional<QString> RevisarTrimestreCPT(BaseDatos& bd, int punto, int trimestre)
{
    const auto corresponde = [](int debido) {
        return QStringLiteral("El (CPT) que corresponde generar es el (CPT) del ") + TrimestresCpt().value(debido - 1) +
               QStringLiteral(".");
    };
    const QString sinImm = QStringLiteral("Este trimestre no tiene los (IMM) correpondientes.");
    const int ultimo = UltimoNumeroCPT(bd, punto);
    if (ultimo != 0) {
        if (trimestre == ultimo) return QStringLiteral("Este (CPT) ya fue reportado.");
        // After the fourth quarter there is no next one to name, so the refusal carries an empty
        // text. The optional still holds a value, so callers must test for presence, not for
        // emptiness.
        if (trimestre != ultimo + 1) return ultimo >= 4 ? QString() : corresponde(ultimo + 1);
    } else {
        const int mes = PrimerMesTrimestreIMM(bd, punto);
        if (mes == 0) return sinImm;
        // The division is exact because mes is 3, 6, 9 or 12, giving quarters 1 to 4. The first
        // order of a year therefore starts at the first quarter whose closing month has a report.
        if (trimestre != mes / 3) return corresponde(mes / 3);
    }
    if (!ExisteIMMMes(bd, punto, 3 * trimestre)) return sinImm;
    return std::nullopt;
}

qint64 RedondearArriba(double valor) { return TechoQuinceCifras(valor); }

// Averages over the months with consumption, not over three. For 10, 0 and 5 the sum 15 is divided
// by 2, giving 7.5 before RedondearArriba. With no such month it returns early, which also avoids
// dividing by zero.
QString CalcularCPM(const QString& mes1, const QString& mes2, const QString& mes3)
{
    double suma = 0;
    int meses = 0;
    for (const QString* mes : {&mes1, &mes2, &mes3}) {
        const double valor = ValorTexto(*mes);
        suma += valor;
        if (valor > 0) ++meses;
    }
    if (meses == 0) return QStringLiteral("0");
    return Texto(RedondearArriba(suma / meses));
}

// The three zero cases have different texts: "0" for neither balance nor consumption, "0.0" for
// consumption without balance, and "00" for balance without consumption. The test compares text,
// so both arguments must write zero as "0". Otherwise it is the balance divided by the monthly
// average with one decimal: 30 over 12 gives 2.5 months.
QString CalcularMED(const QString& saldo, const QString& cpm)
{
    const bool sinSaldo = saldo == QLatin1String("0");
    const bool sinConsumo = cpm == QLatin1String("0");
    if (sinSaldo && sinConsumo) return QStringLiteral("0");
    if (sinSaldo) return QStringLiteral("0.0");
    if (sinConsumo) return QStringLiteral("00");
    return FormatoDecimal(ValorTexto(saldo) / ValorTexto(cpm), 1);
}

QString CalcularCM(const QString& cpm, const QString& maximo)
{
    return Texto(RedondearArriba(ValorTexto(cpm) * ValorTexto(maximo)));
}

// The result may be negative and is kept so: a maximum of 24 with a balance of 30 gives -6,
// meaning stock above the maximum.
QString CalcularCS(const QString& cm, const QString& saldo) { return Texto(Entero(cm) - Entero(saldo)); }

// The order of the steps matters, since each reads cells written by the one before: averages,
// their total, months of stock, maximum quantities, quantities to order. SfpT must already be
// filled in, as it is not computed here.
void CalcularFilasCpt(FilasTexto& cpt, const QString& maximo)
{
    for (QStringList& fila : cpt) {
        for (const ColumnasFuente& f : kFuentes)
            fila[f.cpm] = CalcularCPM(fila[f.consumo[0]], fila[f.consumo[1]], fila[f.consumo[2]]);
        // Adds the three averages already rounded, so it can exceed the average of the joint
        // consumption.
        fila[ColCpt::CpmT] = SumaTres(fila, ColCpt::CpmS, ColCpt::CpmP, ColCpt::CpmV);
        fila[ColCpt::Med] = CalcularMED(fila[ColCpt::SfpT], fila[ColCpt::CpmT]);
        for (const ColumnasFuente& f : kFuentes) fila[f.cm] = CalcularCM(fila[f.cpm], maximo);
        fila[ColCpt::CmT] = SumaTres(fila, ColCpt::CmS, ColCpt::CmP, ColCpt::CmV);
        for (const ColumnasFuente& f : kFuentes) fila[f.cs] = CalcularCS(fila[f.cm], fila[f.saldo]);
        fila[ColCpt::CsT] = SumaTres(fila, ColCpt::CsS, ColCpt::CsP, ColCpt::CsV);
    }
}

void CalcularFilasCpp(FilasTexto& cpp, const QString& maximo)
{
    for (QStringList& fila : cpp) {
        fila[ColCpp::Cpm] = CalcularCPM(fila[ColCpp::Cp1], fila[ColCpp::Cp2], fila[ColCpp::Cp3]);
        fila[ColCpp::Med] = CalcularMED(fila[ColCpp::Sfp], fila[ColCpp::Cpm]);
        fila[ColCpp::Cmp] = CalcularCM(fila[ColCpp::Cpm], maximo);
    }
}

// Needs the numeric columns to be contiguous from SfpS to CsT. Comparison is by exact text, so a
// "0.0" or "00" in the MED column makes the row count as non-zero.
bool FilaCeroCpt(const QStringList& fila)
{
    for (int columna = ColCpt::SfpS; columna <= ColCpt::CsT; ++columna)
        if (fila.value(columna) != QLatin1String("0")) return false;
    return true;
}

// Expects a quarter from 1 to 4 and saves nothing. A full run calls avanzar eight times, and a
// point without supplies gets a single call, so a progress bar must allow for both.
PedidoTrimestral GenerarPedidoTrimestral(BaseDatos& bd, int punto, int trimestre, const QString& maximo,
                                         bool conProgramas, const std::function<void()>& avanzar)
{
    PedidoTrimestral pedido;
    const int ultimoMes = 3 * trimestre;
    // Bound as they stand to both line queries, so the order must match their placeholders: point,
    // year, three months. Quarter 2 gives 4, 5 and 6.
    const QVariantList meses = {punto, GestionActual, ultimoMes - 2, ultimoMes - 1, ultimoMes};

    {
        Consulta consulta(bd, kSuministros, {punto});
        while (consulta.Siguiente()) {
            // Starting every cell at "0" lets a supply with no lines go through the calculations
            // and be recognised later by FilaCeroCpt.
            QStringList fila(ColCpt::Total, QStringLiteral("0"));
            fila[ColCpt::SelId] = consulta.Texto("SelId");
            fila[ColCpt::Codigo] = consulta.Texto("Cod");
            fila[ColCpt::Suministro] = consulta.Texto("Nom");
            fila[ColCpt::Forma] = consulta.Texto("Fof");
            fila[ColCpt::Concentracion] = consulta.Texto("Con");
            pedido.cpt << fila;
        }
    }
    if (conProgramas) {
        // These keys are provisional: nothing reserves them, and saving assigns new ones.
        int siguiente = bd.Valor(kUltimoCptp).toInt();
        Consulta consulta(bd, kProgramas, {punto});
        while (consulta.Siguiente()) pedido.prg << QStringList{Texto(++siguiente), consulta.Texto("PrgId")};
    }
    Avanzar(avanzar);
    // The result may already hold programmes here, but its header fields keep their initial
    // values.
    if (pedido.cpt.isEmpty()) return pedido;

    // Cada mes del trimestre, la primera línea de cada suministro.
    std::array<QHash<int, LineaMes>, 3> lineas;
    {
        Consulta consulta(bd, kLineasTrimestre, meses);
        while (consulta.Siguiente()) {
            // Turns the month into an index from 0 to 2: in quarter 3, month 8 minus 7 is 1. The
            // IN clause of the query keeps the index in range.
            auto& mes = lineas[consulta.Entero("Mes") - (ultimoMes - 2)];
            const int suministro = consulta.Entero("SelId");
            if (mes.contains(suministro)) continue;
            LineaMes linea;
            linea.saldo = {consulta.Largo("SfS"), consulta.Largo("SfP"), consulta.Largo("SfV")};
            linea.consumo = {consulta.Largo("CmS"), consulta.Largo("CmP"), consulta.Largo("CmV")};
            mes.insert(suministro, linea);
        }
    }
    Avanzar(avanzar);
    for (QStringList& fila : pedido.cpt) {
        const int suministro = fila[ColCpt::SelId].toInt();
        // The balance comes from the last month alone. A supply missing from that month keeps a
        // balance of "0", while its consumption in the earlier months still counts below.
        if (const auto final = lineas[2].constFind(suministro); final != lineas[2].cend()) {
            for (int f = 0; f < 3; ++f) fila[kFuentes[f].saldo] = Texto(final->saldo[f]);
            fila[ColCpt::SfpT] = Texto(final->saldo[0] + final->saldo[1] + final->saldo[2]);
        }
        for (int k = 0; k < 3; ++k)
            if (const auto linea = lineas[k].constFind(suministro); linea != lineas[k].cend())
                for (int f = 0; f < 3; ++f) fila[kFuentes[f].consumo[k]] = Texto(linea->consumo[f]);
    }
    Avanzar(avanzar);

    if (conProgramas && !pedido.prg.isEmpty()) {
        std::array<QHash<quint64, LineaPrograma>, 3> porPrograma;
        Consulta consulta(bd, kLineasProgramas, meses);
        while (consulta.Siguiente()) {
            auto& mes = porPrograma[consulta.Entero("Mes") - (ultimoMes - 2)];
            // The pair is packed into one 64-bit key, with the programme in the high half, so the
            // same supply in two programmes does not collide.
            const quint64 clave = Clave(consulta.Entero("PrgId"), consulta.Entero("SelId"));
            if (!mes.contains(clave)) mes.insert(clave, {consulta.Largo("Sf"), consulta.Largo("Cm")});
        }
        // Por programa en el orden de la lista y, dentro, por suministro en el orden del pedido:
        // sólo los que tienen línea en el último mes.
        for (const QStringList& programa : std::as_const(pedido.prg)) {
            const int prgId = programa[ColPrgCpt::PrgId].toInt();
            for (const QStringList& suministro : std::as_const(pedido.cpt)) {
                const quint64 clave = Clave(prgId, suministro[ColCpt::SelId].toInt());
                const auto final = porPrograma[2].constFind(clave);
                if (final == porPrograma[2].cend()) continue;
                QStringList fila(ColCpp::Total, QStringLiteral("0"));
                // Repeats the provisional key of the programme row; this link is what saving uses
                // to give the line its final key.
                fila[ColCpp::CppId] = programa[ColPrgCpt::CppId];
                fila[ColCpp::SelId] = suministro[ColCpt::SelId];
                fila[ColCpp::Sfp] = Texto(final->saldo);
                // Writing to Cp1 + k requires Cp1, Cp2 and Cp3 to be consecutive columns.
                for (int k = 0; k < 3; ++k)
                    if (const auto linea = porPrograma[k].constFind(clave); linea != porPrograma[k].cend())
                        fila[ColCpp::Cp1 + k] = Texto(linea->consumo);
                // The programme id stays in this column only until CalcularFilasCpp writes the
                // maximum quantity over it.
                fila[ColCpp::Cmp] = programa[ColPrgCpt::PrgId];
                pedido.cpp << fila;
            }
        }
    }
    Avanzar(avanzar);

    {
        // The year and the three counts that will be saved with the order come from the report of
        // the quarter's last month.
        Consulta consulta(bd, kCabecera, {punto, GestionActual, ultimoMes});
        if (consulta.Siguiente()) {
            pedido.gestion = consulta.Entero("Ges");
            pedido.registrados = consulta.Texto("Reg");
            pedido.reportados = consulta.Texto("Rep");
            pedido.consolidados = consulta.Texto("Con");
        }
    }
    Avanzar(avanzar);
    // Runs once balances and consumption are in place, because it derives the remaining columns
    // from them.
    CalcularFilasCpt(pedido.cpt, maximo);
    Avanzar(avanzar);
    CalcularFilasCpp(pedido.cpp, maximo);
    Avanzar(avanzar);
    Avanzar(avanzar);
    return pedido;
}

// Returns the new CPTId, or 0 if the point already has an order for that quarter and year. The
// caller's pedido changes only after the commit.
int GuardarPedidoTrimestral(BaseDatos& bd, PedidoTrimestral& pedido, const CabeceraCpt& cabecera)
{
    const QString trimestre = TrimestresCpt().value(cabecera.trimestre - 1);
    // Renumbering works on copies, so if a statement throws, pedido keeps its provisional keys and
    // saving can be tried again.
    FilasTexto prg = pedido.prg;
    FilasTexto cpp = pedido.cpp;
    Transaccion transaccion(bd);
    // Otra ventana u otro programa pudo guardar el mismo CPT después de la generación.
    if (!bd.Valor(kExisteCpt, {cabecera.punto, cabecera.trimestre, GestionActual}).isNull()) return 0;

    // Read inside the transaction, next to the insert that uses it; an empty table gives 1.
    const int idCpt = bd.Valor("SELECT ifnull(max(a.CPTId), 0) + 1 AS Id FROM TblCPTs AS a").toInt();
    bd.Ejecutar(
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTTri, CPTGes, CPTMax, CPTMin, CPTReg, CPTRep, CPTCon, "
        "RepId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {idCpt, cabecera.punto, cabecera.trimestre, trimestre, pedido.gestion, cabecera.maximo, cabecera.minimo,
         pedido.registrados, pedido.reportados, pedido.consolidados, cabecera.representante});
    {
        Consulta linea(bd,
                       "INSERT INTO TblCPT (CPTId, SelId, CPTSFPS, CPTSFPP, CPTSFPV, CPTCS1, CPTCS2, CPTCS3, CPTCPMS, "
                       "CPTCP1, CPTCP2, CPTCP3, CPTCPMP, CPTCV1, CPTCV2, CPTCV3, CPTCPMV, CPTMED, CPTCMS, CPTCMP, "
                       "CPTCMV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // Must follow the column order of the INSERT after CPTId: 20 cells plus the key fill its
        // 21 placeholders. The totals and the quantities to order are left out of the table.
        static constexpr int kGuardadas[] = {ColCpt::SelId, ColCpt::SfpS, ColCpt::SfpP, ColCpt::SfpV, ColCpt::Cs1,
                                             ColCpt::Cs2,   ColCpt::Cs3,  ColCpt::CpmS, ColCpt::Cp1,  ColCpt::Cp2,
                                             ColCpt::Cp3,   ColCpt::CpmP, ColCpt::Cv1,  ColCpt::Cv2,  ColCpt::Cv3,
                                             ColCpt::CpmV,  ColCpt::Med,  ColCpt::CmS,  ColCpt::CmP,  ColCpt::CmV};
        for (const QStringList& fila : std::as_const(pedido.cpt)) {
            // Supplies with nothing but zeros get no line, although they remain in pedido.
            if (FilaCeroCpt(fila)) continue;
            QVariantList valores{idCpt};
            for (int columna : kGuardadas) valores << fila[columna];
            linea.Enlazar(valores);
            linea.Ejecutar();
        }
    }

    if (cabecera.conProgramas) {
        // Las claves de los programas se leen aquí, no al generar: otro guardado pudo usarlas.
        int siguiente = bd.Valor(kUltimoCptp).toInt();
        // Maps each provisional key to its final one. If generation gave 41 and 42 and another
        // save has since taken 41, the new keys are 42 and 43. Each line is looked up once by its
        // old key, so 41 becomes 42 and does not move on to 43.
        QHash<QString, QString> nuevas;
        for (QStringList& programa : prg) {
            const QString nueva = Texto(++siguiente);
            nuevas.insert(programa[ColPrgCpt::CppId], nueva);
            programa[ColPrgCpt::CppId] = nueva;
        }
        Consulta encabezado(bd,
                            "INSERT INTO TblCPTPs (CPTPId, PunId, PrgId, CPTPNro, CPTPTri, CPTPGes, CPTPMax, CPTPMin, "
                            "CPTPReg, CPTPRep, CPTPCon, RepId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QStringList& programa : std::as_const(prg)) {
            encabezado.Enlazar({programa[ColPrgCpt::CppId], cabecera.punto, programa[ColPrgCpt::PrgId],
                                cabecera.trimestre, trimestre, pedido.gestion, cabecera.maximo, cabecera.minimo,
                                pedido.registrados, pedido.reportados, pedido.consolidados, cabecera.representante});
            encabezado.Ejecutar();
        }
        Consulta linea(bd,
                       "INSERT INTO TblCPTP (CPTPId, SelId, CPTPSFP, CPTPCP1, CPTPCP2, CPTPCP3, CPTPCPM, CPTPMED, "
                       "CPTPCMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (QStringList& fila : cpp) {
            fila[ColCpp::CppId] = nuevas.value(fila[ColCpp::CppId], fila[ColCpp::CppId]);
            QVariantList valores;
            // Sends all the cells in ColCpp order, so that order has to match the columns of the
            // INSERT.
            for (int columna = 0; columna < ColCpp::Total; ++columna) valores << fila[columna];
            linea.Enlazar(valores);
            linea.Ejecutar();
        }
    }
    // Called before Confirmar, so an exception thrown here would prevent the commit.
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    // From here on the caller sees the keys that are really in the database.
    pedido.prg = std::move(prg);
    pedido.cpp = std::move(cpp);
    return idCpt;
}
