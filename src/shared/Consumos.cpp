/*
 * Turns the CPTC rows and the movements of a supply into an average monthly consumption, a balance
 * for the current year and the colours of the boxes that show them. The single and the bulk reader
 * both pour up to four rows of three months into the same twelve places and share one averaging
 * step, so they agree for the same supply. The colour functions build on those results and return
 * their decision without painting. Queries run on the BaseDatos received, and the balance also
 * depends on the global GestionActual.
 */
#include "shared/Consumos.h"

#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"

#include <array>
#include <string>

namespace {

// Each column needs its own ifnull, because one null operand would make the whole sum null. The
// highest CPTCId counts as the newest, and four rows of three months give the twelve.
const char* const kConsumosCPTC =
    "SELECT ifnull(a.CPTCCS1, 0) + ifnull(a.CPTCCP1, 0) + ifnull(a.CPTCCV1, 0) AS CT1, "
    "ifnull(a.CPTCCS2, 0) + ifnull(a.CPTCCP2, 0) + ifnull(a.CPTCCV2, 0) AS CT2, "
    "ifnull(a.CPTCCS3, 0) + ifnull(a.CPTCCP3, 0) + ifnull(a.CPTCCV3, 0) AS CT3 "
    "FROM TblCPTC AS a WHERE a.SelId = ? ORDER BY a.CPTCId DESC LIMIT 4";

// Las mismas sumas de todos los suministros, cada uno de su línea más nueva a la más vieja.
const char* const kConsumosCPTCTodos =
    "SELECT a.SelId AS SelId, ifnull(a.CPTCCS1, 0) + ifnull(a.CPTCCP1, 0) + ifnull(a.CPTCCV1, 0) AS CT1, "
    "ifnull(a.CPTCCS2, 0) + ifnull(a.CPTCCP2, 0) + ifnull(a.CPTCCV2, 0) AS CT2, "
    "ifnull(a.CPTCCS3, 0) + ifnull(a.CPTCCP3, 0) + ifnull(a.CPTCCV3, 0) AS CT3 "
    "FROM TblCPTC AS a ORDER BY a.SelId, a.CPTCId DESC";

// Los doce meses de las cuatro líneas más nuevas, del más nuevo al más viejo; los que
// faltan quedan en 0.
using MesesConsumo = std::array<qint64, 12>;

void AnotarLineaCPTC(MesesConsumo& meses, size_t linea, const Consulta& consulta)
{
    meses[linea * 3 + 0] = consulta.Largo("CT3");
    meses[linea * 3 + 1] = consulta.Largo("CT2");
    meses[linea * 3 + 2] = consulta.Largo("CT1");
}

// Los meses sin consumo no bajan el promedio.
int PromedioMesesConsumo(const MesesConsumo& meses)
{
    // Only months above zero enter the divisor: with 10, 20 and ten zeros the result is 30 / 2 =
    // 15, not 30 / 12.
    qint64 suma = 0;
    qint64 conConsumo = 0;
    for (const qint64 mes : meses) {
        suma += mes;
        if (mes > 0) ++conConsumo;
    }
    // The count is tested as well as the sum, because negative months could leave a nonzero sum
    // with no month counted, and the division needs a divisor.
    if (suma == 0 || conConsumo == 0) return 0;
    return int(RedondearDecimales(double(suma) / double(conConsumo), 0));
}

// The date range is half open, from 1 January up to but not including the next 1 January, so a
// movement on 31 December counts even if its date carries a time.
const std::string kSaldoGestion = std::string("SELECT ") + kSumaSaldo +
                                  " AS Sdo FROM TblMovimiento AS a WHERE a.SelId = ? AND a.FinId = ? AND a.PrgId = ? "
                                  "AND a.MovFch >= ? AND a.MovFch < ?";

constexpr const char* kNivelMaximoPorDefecto = "4.5";
constexpr const char* kNivelMinimoPorDefecto = "1.5";

}  // namespace

int ConsumoPromedioCPTC(BaseDatos& bd, int selId)
{
    // Starts at zero, so a supply with fewer than four rows leaves empty months that the average
    // ignores.
    MesesConsumo meses{};
    Consulta consulta(bd, kConsumosCPTC, {selId});
    for (size_t fila = 0; fila < 4 && consulta.Siguiente(); ++fila) AnotarLineaCPTC(meses, fila, consulta);
    return PromedioMesesConsumo(meses);
}

QHash<int, int> ConsumosPromedioCPTC(BaseDatos& bd, const QList<int>& selIds)
{
    QHash<int, MesesConsumo> meses;
    QHash<int, size_t> lineas;
    meses.reserve(selIds.size());
    // Inserting every requested supply first makes this hash the filter for the rows read below,
    // and gives a supply without CPTC rows its average of 0. Repeated ids collapse into one entry.
    for (const int selId : selIds) meses.insert(selId, MesesConsumo{});
    Consulta consulta(bd, kConsumosCPTCTodos, {});
    while (consulta.Siguiente()) {
        const auto suministro = meses.find(consulta.Entero("SelId"));
        if (suministro == meses.end()) continue;
        // The counter starts at 0 the first time a supply appears. Rows arrive newest first within
        // each supply, so the first four are the ones wanted and later ones are skipped. Changing
        // the ORDER BY of the query would change which months are averaged.
        size_t& linea = lineas[suministro.key()];
        if (linea < 4) AnotarLineaCPTC(*suministro, linea++, consulta);
    }
    QHash<int, int> promedios;
    promedios.reserve(meses.size());
    for (auto suministro = meses.cbegin(); suministro != meses.cend(); ++suministro)
        promedios.insert(suministro.key(), PromedioMesesConsumo(*suministro));
    return promedios;
}

int SaldoGestionFuente(BaseDatos& bd, int selId, int fuente, int programa)
{
    // Sources 1 and 3 take their December balance by source, and source 2 takes it by programme.
    // Another source starts from 0 and has only its movements.
    int inicial = 0;
    if (fuente == 1 || fuente == 3) inicial = SaldoDiciembreIMMA(bd, selId, fuente);
    else if (fuente == 2) inicial = SaldoDiciembreIMMAP(bd, selId, programa);
    const QDate enero(GestionActual, 1, 1);
    // The programme filters the movements for every source, not just for source 2, so the caller
    // must pass the one stored in them. No sum counts as 0.
    return inicial + SumaSaldo(bd, kSaldoGestion, {selId, fuente, programa, enero, enero.addYears(1)}).value_or(0);
}

ColoreoCaja ColorSaldoFuente(BaseDatos& bd, int selId, int fuente, int programa)
{
    const int saldo = SaldoGestionFuente(bd, selId, fuente, programa);
    ColoreoCaja coloreo;
    coloreo.color = saldo < 0 ? kColorRojo : saldo < 10 ? kColorNaranja : kColorBlanco;
    coloreo.ayudas[0] = QString::number(saldo);
    return coloreo;
}

ColoreoCaja ColorConsumo(BaseDatos& bd, int selId, const QString& saldo, const QString& nivelMaximo,
                         const QString& nivelMinimo)
{
    // Reads the CPTC rows on every call. For a list of supplies, ConsumosPromedioCPTC followed by
    // ColorConsumoPromedio does it with one query.
    return ColorConsumoPromedio(ConsumoPromedioCPTC(bd, selId), saldo, nivelMaximo, nivelMinimo);
}

ColoreoCaja ColorConsumoPromedio(int promedio, const QString& saldo, const QString& nivelMaximo,
                                 const QString& nivelMinimo)
{
    double maximo = ValorTexto(nivelMaximo);
    double minimo = ValorTexto(nivelMinimo);
    // Both levels are replaced together: "6" with an empty minimum gives 4.5 and 1.5, not 6 and
    // 1.5.
    if (maximo <= 0 || minimo <= 0) {
        maximo = ValorTexto(kNivelMaximoPorDefecto);
        minimo = ValorTexto(kNivelMinimoPorDefecto);
    }
    const double a = promedio;
    const double v = ValorTexto(saldo);
    ColoreoCaja coloreo;
    // Leaves before the divisions below, whose divisor is the average times a level.
    if (a <= 0) {
        // Sin consumo la ayuda 5 conserva el promedio del coloreo anterior.
        coloreo.color = v > 0 ? kColorBlanco : kColorRojo;
        if (v <= 0) coloreo.ayudas[6] = QStringLiteral("Sin consumo, sin saldo.");
        return coloreo;
    }
    coloreo.ayudas[5] = QString::number(promedio);
    // With an average of 10 and levels 4.5 and 1.5 the limits are 45 and 15. A balance of 54 is
    // light yellow with 54 * 100 / 45 - 100 = 20, one of 12 is orange with -20, and exactly 45 or
    // 15 stays white.
    if (v > a * maximo) {
        coloreo.color = kColorAmarilloClaro;
        coloreo.ayudas[6] = FormatoDecimal(v * 100 / (a * maximo) - 100);
    } else if (v <= 0) {
        // Tested before the minimum, since a balance of zero is also below it and would otherwise
        // come out orange. No percentage is left here.
        coloreo.color = kColorRojo;
    } else if (v < a * minimo) {
        coloreo.color = kColorNaranja;
        coloreo.ayudas[6] = FormatoDecimal(v * 100 / (a * minimo) - 100);
    } else {
        coloreo.color = kColorBlanco;
    }
    return coloreo;
}
