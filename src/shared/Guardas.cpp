/*
 * Checks stock documents against the ledger and the IMMA reports before they are saved. The Exigir
 * functions query through the BaseDatos they are given and call Rechazar when a rule is broken;
 * the two month checks share ExisteIMMA and the closed-month text. SuperaNivelDistribucion only
 * answers with a bool, so its caller decides what to do.
 */
#include "shared/Guardas.h"

#include "shared/Decimales.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"

#include <map>
#include <optional>
#include <utility>

namespace {

const char* const kUltimaFecha = "SELECT a.MovFch AS Fch FROM TblMovimiento AS a ORDER BY a.MovId DESC LIMIT 1";
const char* const kExisteIMMA =
    "SELECT 1 FROM TblIMMAs AS a JOIN TblGestion AS b ON b.GesId = a.GesId "
    "WHERE a.IMMANro = ? AND b.GesNro = ? LIMIT 1";
const char* const kNivelDistribucion = "SELECT a.SelDis AS Dis FROM TblSeleccion AS a WHERE a.SelId = ?";

const char* const kSinSaldoLotes =
    "¡Alguno de los lotes ya no tiene saldo suficiente!\n\nNo podrá guardar estos movimientos, posiblemente "
    "esta utilizando múltiples sistemas abiertos que podrían generar saldos negativos.\n"
    "Por favor cancele la ventana y vuelva a intentarlo.";

// The query selects the constant 1, so a valid value only means that a matching row exists.
// Callers that leave out the year ask about GestionActual.
bool ExisteIMMA(BaseDatos& bd, int mes, int anio = GestionActual)
{
    return bd.Valor(kExisteIMMA, {mes, anio}).isValid();
}

QString MensajeMesCerrado(int mes)
{
    return "No puede guardar registros el mes de " + NombreMes(mes) + "  sin antes elimiar el (IMMA) de " +
           NombreMes(mes) + ".";
}

}  // namespace

void ExigirFechaMovimiento(BaseDatos& bd, const QDate& fecha)
{
    const QDate ultima = FechaDeIso(bd.Valor(kUltimaFecha).toString());
    // If no valid date is read, any date passes. The comparison is strict: after a last row of 10
    // March, 10 March is accepted and 9 March refused.
    if (ultima.isValid() && ultima > fecha)
        Rechazar(IconoMensaje::Exclamacion, "La fecha no puede ser menor a (" + FechaTexto(ultima) + ").");
}

void ExigirMesAbierto(BaseDatos& bd, const QDate& fecha)
{
    const int mes = fecha.month();
    // January has no earlier month in its year, so it goes straight to the closed-month check.
    if (mes > 1) {
        // Sin nada registrado antes de este mes no hace falta el informe del anterior.
        const bool hayAntes = ExistenMovimientosAntesDe(bd, QDate(fecha.year(), mes, 1));
        if (hayAntes && !ExisteIMMA(bd, mes - 1))
            Rechazar(IconoMensaje::Exclamacion, "No puede guardar registros el mes de " + NombreMes(mes) +
                                                    " sin antes generar el (IMMA) de " + NombreMes(mes - 1) + ".");
    }
    if (ExisteIMMA(bd, mes)) Rechazar(IconoMensaje::Exclamacion, MensajeMesCerrado(mes));
}

void ExigirMesSinIMMA(BaseDatos& bd, const QDate& fecha)
{
    if (ExisteIMMA(bd, fecha.month(), fecha.year()))
        Rechazar(IconoMensaje::Exclamacion, MensajeMesCerrado(fecha.month()));
}

void ExigirSaldosLotes(BaseDatos& bd, const std::vector<LineaSalidaLote>& lineas)
{
    // Lo pedido hasta ahora a cada lote, para que dos líneas del mismo lote no pasen
    // cada una por su lado y dejen el lote en negativo.
    std::map<std::pair<int, int>, qint64> pedido;
    for (const LineaSalidaLote& linea : lineas) {
        // The reference points into the map, where a new key starts at 0, so the sum carries over
        // between lines. With a balance of 10, two lines of 6 give 6 and then 12, and the second
        // is refused.
        qint64& total = pedido[{linea.selId, linea.lotId}];
        total += linea.cantidad;
        const std::optional<int> saldo = SaldoLoteRegistrado(bd, linea.selId, linea.lotId);
        // A lot without a registered balance is refused too. Taking exactly the whole balance is
        // allowed.
        if (!saldo || total > *saldo) Rechazar(IconoMensaje::Critico, QString::fromUtf8(kSinSaldoLotes));
    }
}

bool SuperaNivelDistribucion(BaseDatos& bd, int selId, const QString& cantidad)
{
    const QVariant nivel = bd.Valor(kNivelDistribucion, {selId});
    // A missing supply or a level of 0 means no limit.
    if (!nivel.isValid() || nivel.toLongLong() == 0) return false;
    return ValorTexto(cantidad) > nivel.toDouble();
}
