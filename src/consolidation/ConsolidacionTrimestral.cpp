/*
 * Adds up a quarter's lines of the chosen points by supply and by program, completes the rows with
 * derived values and stores them. The rows travel as texts with fixed column positions, which the
 * sums, the warehouse balance, the derived values and the save all share. The order counts: sums
 * first, then the warehouse balance where it applies, and the derived values last, because they
 * are computed from the resulting texts. The rest decides which quarter may be consolidated and
 * finds or deletes the quarter's supervision. The save also depends on the shared EtapaActual,
 * GestionActual and NivelConsolidacion.
 */
#include "consolidation/ConsolidacionTrimestral.h"

#include "consolidation/LecturaConsolidado.h"
#include "points/PedidoTrimestral.h"
#include "shared/Consultas.h"
#include "shared/DatosIngreso.h"
#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/LecturaEnPartes.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

namespace {

// Las líneas del trimestre de los puntos elegidos, sin agrupar: se suman en una pasada
// aquí, como las del IMMC (desde los puntos hacia sus encabezados y sus líneas). Los dos
// primeros valores eligen una parte de los puntos (LecturaEnPartes).
const char* const kLineasCPT =
    "SELECT b.SelId, b.CPTSFPS, b.CPTSFPP, b.CPTSFPV, b.CPTCS1, b.CPTCS2, b.CPTCS3, b.CPTCP1, b.CPTCP2, b.CPTCP3, "
    "b.CPTCV1, b.CPTCV2, b.CPTCV3 "
    "FROM TblPuntos AS d CROSS JOIN TblCPTs AS c CROSS JOIN TblCPT AS b "
    "WHERE d.PunSts = 1 AND abs(d.PunId) % ? = ? AND c.PunId = d.PunId AND c.CPTGes = ? AND c.CPTNro = ? "
    "AND b.CPTId = c.CPTId";

// Takes its placeholders in the same order as kLineasCPT: number of parts, part, gestión and
// quarter. abs() keeps the remainder from being negative: with 4 parts, point -3 falls in part 3,
// whereas a remainder of -3 would match no part and its lines would be lost.
const char* const kLineasCPTP =
    "SELECT b.SelId, c.PrgId, b.CPTPSFP, b.CPTPCP1, b.CPTPCP2, b.CPTPCP3 "
    "FROM TblPuntos AS d CROSS JOIN TblCPTPs AS c CROSS JOIN TblCPTP AS b "
    "WHERE d.PunSts = 1 AND abs(d.PunId) % ? = ? AND c.PunId = d.PunId AND c.CPTPGes = ? AND c.CPTPNro = ? "
    "AND b.CPTPId = c.CPTPId";

// Must equal the number of columns after SelId in kLineasCPT. Positions 0 to 2 are the stock by
// source and 3 to 11 the consumption, found as 3 + source * 3 + month: source 2, month 1 gives 10,
// which is CPTCV2.
constexpr int kValoresCPT = 12;  // SFP S P V, CS 1 2 3, CP 1 2 3, CV 1 2 3

QString EnteroTrimestral(qint64 valor) { return QString::number(valor); }

// Las 31 columnas de la grilla de suministros con las sumas; las derivadas se calculan
// después, sobre los textos.
std::vector<QStringList> SumarCPT(BaseDatos& bd, LecturaEnPartes& lectura, int trimestre)
{
    const auto sumas = SumarPorSuministro<kValoresCPT>(lectura, kLineasCPT, GestionActual, trimestre);
    // Columns 0 to 4 identify the supply, 5 to 7 hold the stock by source and 8 its total.
    return FilasEnOrdenSeleccion(bd, sumas, [](const Consulta& c, qint64 selId, const auto& v) {
        QStringList f{EnteroTrimestral(selId), c.Texto(1), c.Texto(2), c.Texto(3), c.Texto(4)};
        f.reserve(31);
        f << EnteroTrimestral(v[0]) << EnteroTrimestral(v[1]) << EnteroTrimestral(v[2])
          << EnteroTrimestral(v[0] + v[1] + v[2]);
        // Each source takes four columns, three months and an empty one for its average: 9 to 12,
        // 13 to 16 and 17 to 20. Columns 21 to 30 are then padded, so the row has its full width
        // before CalcularDerivados works on it.
        for (int fuente = 0; fuente < 3; ++fuente) {
            for (int mes = 0; mes < 3; ++mes) f << EnteroTrimestral(v[3 + fuente * 3 + mes]);
            f << QString();  // CPM de la fuente
        }
        for (int i = f.size(); i < 31; ++i) f << QString();
        return f;
    });
}

std::vector<QStringList> SumarCPTP(BaseDatos& bd, LecturaEnPartes& lectura, int trimestre)
{
    // Sólo cuentan los suministros que están en la selección.
    auto [sumas, orden] = SumarPorPrograma<4>(bd, lectura, kLineasCPTP, GestionActual, trimestre);
    std::vector<QStringList> filas;
    filas.reserve(orden.size());
    // orden sets the sequence of the rows, which the save relies on to group them under program
    // headers. The key is (program, supply) but the row starts with the supply, hence second
    // before first. The last three cells stay empty for CalcularDerivados.
    for (const ClavePrograma& clave : orden) {
        const auto& v = sumas[clave];
        filas.push_back({EnteroTrimestral(clave.second), EnteroTrimestral(clave.first), EnteroTrimestral(v[0]),
                         EnteroTrimestral(v[1]), EnteroTrimestral(v[2]), EnteroTrimestral(v[3]), QString(), QString(),
                         QString()});
    }
    return filas;
}

// El saldo de cierre del almacén al final del trimestre cuenta como existencia de la red;
// los consumos siguen siendo los de los puntos.
void SumarSaldoAlmacen(BaseDatos& bd, int mes, ConsolidadoTrimestral& c)
{
    // Must run before CalcularDerivados, which reads the stock from these same cells. It changes
    // existing rows and adds none, so a supply held by the warehouse alone does not appear.
    const SaldosAlmacen saldos = SaldosAlmacenMes(bd, mes);
    for (QStringList& f : c.suministros) {
        const auto saldo = saldos.find(EnteroCelda(f[0]));
        if (saldo == saldos.end()) continue;
        qint64 total = 0;
        // The total is rebuilt along with its parts: stocks 10, 0 and 5 with balances 100, 20 and
        // 0 become 110, 20 and 5, and column 8 becomes 135.
        for (int i = 0; i < 3; ++i) {
            const qint64 nuevo = EnteroCelda(f[5 + i]) + saldo->second[size_t(i)];
            f[5 + i] = EnteroTrimestral(nuevo);
            total += nuevo;
        }
        f[8] = EnteroTrimestral(total);
    }
    const SaldosAlmacenProgramas programas = SaldosAlmacenProgramasMes(bd, mes);
    for (QStringList& f : c.programas) {
        // The map key is (PrgId, SelId), the reverse of the row's first two columns.
        const auto saldo = programas.find({EnteroCelda(f[1]), EnteroCelda(f[0])});
        if (saldo != programas.end()) f[2] = EnteroTrimestral(EnteroCelda(f[2]) + saldo->second);
    }
}

// CPM, MED, CM y CS de cada fila, sobre los textos, como en el pedido de un punto.
void CalcularDerivados(ConsolidadoTrimestral& c, const QString& maximo)
{
    // The rows are moved into the container the calculation takes and moved back afterwards,
    // without copying their texts. Until assign() runs, c.suministros holds moved-from rows that
    // must not be read; the same goes for c.programas below.
    FilasTexto suministros(std::make_move_iterator(c.suministros.begin()),
                           std::make_move_iterator(c.suministros.end()));
    CalcularFilasCpt(suministros, maximo);
    c.suministros.assign(std::make_move_iterator(suministros.begin()), std::make_move_iterator(suministros.end()));
    FilasTexto programas(std::make_move_iterator(c.programas.begin()), std::make_move_iterator(c.programas.end()));
    CalcularFilasCpp(programas, maximo);
    c.programas.assign(std::make_move_iterator(programas.begin()), std::make_move_iterator(programas.end()));
}

}  // namespace

// Quarters count from 1 and the list from 0; value() returns an empty text for a number out of
// range.
QString NombreTrimestre(int trimestre) { return TrimestresCpt().value(trimestre - 1); }

int UltimoNumeroCPTC(BaseDatos& bd, const QString& clase)
{
    return NumeroPeriodoConsolidado(bd, clase, QStringLiteral("CPTC"), QStringLiteral("CPT"));
}

// An empty result means the quarter may be generated. With quarter 2 consolidated last, 3 passes,
// 2 is answered as already reported, and 1 or 4 get the text that names quarter 3.
ReglaTrimestre ComprobarTrimestreCPTC(BaseDatos& bd, int trimestre)
{
    using R = ReglaTrimestre::Resultado;
    const auto corresponde = [](int n) -> ReglaTrimestre {
        return {R::Negado, QStringLiteral("El (CPTC) que corresponde generar es el (CPTC) del ") + NombreTrimestre(n) +
                               QStringLiteral(".")};
    };
    const int ultimo = UltimoNumeroCPTC(bd, QStringLiteral("CPTC"));
    if (ultimo == 0) {
        // With nothing consolidated in the gestión, the first quarter with a report opens the
        // sequence, even if it is not quarter 1.
        const int primero = UltimoNumeroCPTC(bd, QStringLiteral("CPT"));
        if (primero == 0) return {R::Negado, QStringLiteral("No hay puntos de información (PI) reportados.")};
        if (primero == trimestre) return {};
        return corresponde(primero);
    }
    // Goes before the comparisons below: after quarter 4, asking for 4 again gives Completo
    // instead of "already reported", and no message ever names a quarter 5.
    if (ultimo >= 4)
        return {R::Completo,
                QStringLiteral("Ya fueron consolidados todos los (CPTC) de la gestión %1.").arg(GestionActual)};
    if (ultimo == trimestre) return {R::Negado, QStringLiteral("Este trimestre ya fue reportado.")};
    if (ultimo + 1 == trimestre) return {};
    return corresponde(ultimo + 1);
}

ConsolidadoTrimestral GenerarConsolidadoTrimestral(BaseDatos& bd, int trimestre, int tipoManejo, const QString& maximo)
{
    ConsolidadoTrimestral resultado;
    {
        // Both sums share one reading in parts, and the block ends it before the later queries on
        // bd.
        LecturaEnPartes lectura(bd, kPartesConsolidado);
        resultado.suministros = SumarCPT(bd, lectura, trimestre);
        resultado.programas = SumarCPTP(bd, lectura, trimestre);
    }
    // Without supply rows there is nothing to add the warehouse balance to, so neither it nor the
    // derived values are computed.
    if (resultado.suministros.empty()) return resultado;
    // The closing balance is that of the quarter's last month: quarter 2 reads month 6.
    if (AlmacenElegido(bd) && tipoManejo == 0) SumarSaldoAlmacen(bd, 3 * trimestre, resultado);
    CalcularDerivados(resultado, maximo);
    return resultado;
}

int ExisteSupervisionTrimestre(BaseDatos& bd, int trimestre)
{
    // If there were several supervisions for the quarter, the one with the lowest rowid is taken.
    // 0 stands for none, so callers must test for it before using the result as a key.
    const QVariant id = bd.Valor(
        "SELECT a.SupId FROM TblSupervisiones AS a "
        "WHERE a.PunId = 0 AND a.SupNro = ? AND a.SupGes = ? ORDER BY a.rowid LIMIT 1",
        {trimestre, GestionActual});
    return id.isNull() ? 0 : id.toInt();
}

bool SupervisionNecesaria(int gestion, int tipoManejo, int nivel)
{
    // All three conditions must hold: level 5 in 2014 with tipoManejo 0 needs it, while level 6,
    // the year 2013 or tipoManejo 1 does not.
    return gestion >= 2014 && tipoManejo != 1 && nivel <= 5;
}

void EliminarSupervision(BaseDatos& bd, int supId)
{
    // The detail tables go first and the header last, in one transaction, so no detail is left
    // behind pointing to a deleted supervision. A supId that does not exist deletes nothing.
    Transaccion transaccion(bd);
    bd.Ejecutar("DELETE FROM TblMonitorear WHERE SupId = ?", {supId});
    bd.Ejecutar("DELETE FROM TblSupervision WHERE SupId = ?", {supId});
    bd.Ejecutar("DELETE FROM TblSupervisiones WHERE SupId = ?", {supId});
    transaccion.Confirmar();
}

namespace {

void GuardarLineasCPTC(BaseDatos& bd, int cptcId, const std::vector<QStringList>& filas)
{
    const char* const insertar =
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCSFPS, CPTCSFPP, CPTCSFPV, CPTCCS1, CPTCCS2, CPTCCS3, CPTCCPMS, "
        "CPTCCP1, CPTCCP2, CPTCCP3, CPTCCPMP, CPTCCV1, CPTCCV2, CPTCCV3, CPTCCPMV, CPTCMED, CPTCCMS, CPTCCMP, CPTCCMV) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // The positions follow the column list of the INSERT after CPTCId, so both must change
    // together. Column 8 is skipped because it is the sum of 5 to 7, and 22 is added separately
    // because it is stored as text. The key, these 16, column 22 and columns 23 to 25 make up the
    // 21 placeholders.
    static constexpr int kColumnas[] = {0, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (const QStringList& fila : filas) {
        // A supply whose figures are all zero gets no line.
        if (TodoCeros(fila, 5, 30)) continue;
        QVariantList valores{cptcId};
        for (int columna : kColumnas) valores << EnteroCelda(Celda(fila, columna));
        valores << Celda(fila, 22);
        for (int columna : {23, 24, 25}) valores << EnteroCelda(Celda(fila, columna));
        Consulta(bd, insertar, valores).Ejecutar();
    }
}

void GuardarProgramasCPTC(BaseDatos& bd, const PedidoGuardadoCPTC& p, const ConteosPuntos& conteos, int gesId)
{
    int clave = bd.Valor("SELECT ifnull(max(a.CPTCPId), 0) FROM TblCPTCPs AS a").toInt();
    // 0 can mean "no program yet" because rows with a program of 0 or less are skipped before the
    // comparison.
    qint64 anterior = 0;
    for (const QStringList& fila : p.filas.programas) {
        // Una fila sin programa no se escribe bajo el encabezado de otro programa.
        const auto programa = NumeroEstricto(Celda(fila, 1));
        if (!programa || *programa <= 0) continue;
        const qint64 prgId = qint64(*programa);
        // Programs 4, 4, 7 after a highest key of 30 give headers 31 and 32. The comparison looks
        // only at the previous written program, so the rows of a program must be adjacent or it
        // would get a second header.
        if (prgId != anterior) {
            ++clave;
            bd.Ejecutar(
                "INSERT INTO TblCPTCPs (CPTCPId, PrgId, CPTCPNro, CPTCPTri, CPTCPMax, CPTCPMin, CPTCPReg, "
                "CPTCPRep, CPTCPCon, GesId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {clave, prgId, p.trimestre, p.nombreTrimestre, p.maximo, p.minimo, conteos.registrados,
                 conteos.reportados, conteos.consolidados, gesId});
            anterior = prgId;
        }
        // El programa guarda su encabezado aunque todas sus líneas sean ceros.
        if (TodoCeros(fila, 2, 5)) continue;
        // Column 7 is stored as the text it carries; the other figures are converted to integers.
        Consulta(bd,
                 "INSERT INTO TblCPTCP (CPTCPId, SelId, CPTCPSFP, CPTCPCP1, CPTCPCP2, CPTCPCP3, CPTCPCPM, CPTCPMED, "
                 "CPTCPCMP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {clave, EnteroCelda(Celda(fila, 0)), EnteroCelda(Celda(fila, 2)), EnteroCelda(Celda(fila, 3)),
                  EnteroCelda(Celda(fila, 4)), EnteroCelda(Celda(fila, 5)), EnteroCelda(Celda(fila, 6)), Celda(fila, 7),
                  EnteroCelda(Celda(fila, 8))})
            .Ejecutar();
    }
}

}  // namespace

int GuardarConsolidadoTrimestral(BaseDatos& bd, const PedidoGuardadoCPTC& pedido)
{
    // The check for an existing quarter, the new keys and all the inserts belong to this
    // transaction, so a rejection or an error midway leaves no header without its lines.
    Transaccion transaccion(bd);
    GuardaEtapa etapa;
    // Otra copia del programa pudo guardar el trimestre mientras esta ventana esperaba.
    if (ConsolidadoGuardado(bd, QStringLiteral("CPTC"), pedido.trimestre))
        Rechazar(IconoMensaje::Exclamacion, QStringLiteral("Este trimestre ya fue reportado."));
    const int gesId = UltimaGestion();
    // Computed once and reused, so the supply header and the program headers carry the same
    // counts.
    const ConteosPuntos conteos = ConteosEncabezado(NivelConsolidacion, pedido.ventana,
                                                    SumarConteosReportes(bd, QStringLiteral("CPT"), pedido.trimestre));
    const int cptcId = bd.Valor("SELECT ifnull(max(a.CPTCId), 0) FROM TblCPTCs AS a").toInt() + 1;
    // Written whatever the rows contain, so a quarter without any line still has its header.
    bd.Ejecutar(
        "INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, CPTCMax, CPTCMin, CPTCReg, CPTCRep, CPTCCon, GesId) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {cptcId, pedido.trimestre, pedido.nombreTrimestre, pedido.maximo, pedido.minimo, conteos.registrados,
         conteos.reportados, conteos.consolidados, gesId});
    GuardarLineasCPTC(bd, cptcId, pedido.filas.suministros);
    GuardarProgramasCPTC(bd, pedido, conteos, gesId);
    // The stage moves forward only from 10; saving in any other stage leaves it unchanged.
    if (EtapaActual == 10) RegistrarEtapa(11);
    GuardarUltimoIngreso();
    transaccion.Confirmar();
    // Comes after the database commit on purpose: if the commit fails, the stage change has not
    // been confirmed either.
    etapa.Confirmar();
    return cptcId;
}
