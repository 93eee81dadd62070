#include "shared/Lotes.h"

#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Moneda.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"

#include <optional>
#include <string>

namespace {

// El estado no se busca por su índice: con él cada búsqueda recorre todos los lotes activos,
// y por el número llega a los pocos lotes que lo llevan.
const char* const kBuscarLote =
    "SELECT a.LotId AS Lot FROM TblLotes AS a WHERE a.LotNro = ? AND date(a.LotVto) = ? "
    "AND a.LotCos = ? AND +a.LotAct = 1 "
    "AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.LotId = a.LotId AND b.SelId = ?) LIMIT 1";
const char* const kSiguienteLote = "SELECT ifnull(max(a.LotId), 0) + 1 AS Id FROM TblLotes AS a";
const char* const kAgregarLote =
    "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) VALUES (?, ?, ?, ?, 1, ?, ?)";
const char* const kCostoLote = "SELECT a.LotCos AS Cos FROM TblLotes AS a WHERE a.LotId = ?";
const char* const kInactivarLote = "UPDATE TblLotes SET LotAct = 0 WHERE LotId = ?";

// El saldo de un lote sin filas es nulo: ni es 0 ni es distinto de 0, y el lote no se toca.
// Sólo se escribe el lote cuyo estado cambia (casi ninguno), y el saldo de cada lote se suma
// una vez entre las dos sentencias: la de los que no están activos y la de los que no están
// inactivos. Sólo el lote que la primera activa se vuelve a sumar en la segunda; por eso va
// primero la que activa: lo que suele cambiar es un lote que se quedó sin saldo.
const std::string kSaldoLoteEstado =
    std::string("(SELECT ") + kSumaSaldo + " FROM TblMovimiento AS a WHERE a.LotId = TblLotes.LotId)";
const std::string kInactivarLotesSinSaldo =
    "UPDATE TblLotes SET LotAct = 0 WHERE LotAct IS NOT 0 AND " + kSaldoLoteEstado + " = 0";
const std::string kActivarLotesConSaldo =
    "UPDATE TblLotes SET LotAct = 1 WHERE LotAct IS NOT 1 AND " + kSaldoLoteEstado + " <> 0";
// Las mismas dos sentencias para un solo lote.
const std::string kInactivarLoteSinSaldo = kInactivarLotesSinSaldo + " AND LotId = ?";
const std::string kActivarLoteConSaldo = kActivarLotesConSaldo + " AND LotId = ?";
const std::string kEstadoLotesSuministro =
    std::string("UPDATE TblLotes SET LotAct = CASE WHEN (SELECT ") + kSumaSaldo +
    " FROM TblMovimiento AS a WHERE a.LotId = TblLotes.LotId AND a.SelId = ?) = 0 THEN 0 ELSE 1 END "
    "WHERE LotId IN (SELECT LotId FROM TblMovimiento WHERE SelId = ?)";
const std::string kEstadoLoteSuministro =
    std::string("UPDATE TblLotes SET LotAct = CASE WHEN (SELECT ") + kSumaSaldo +
    " FROM TblMovimiento AS a WHERE a.LotId = ?1 AND a.SelId = ?2) = 0 THEN 0 ELSE 1 END "
    "WHERE LotId = ?1 AND EXISTS (SELECT 1 FROM TblMovimiento AS b WHERE b.LotId = ?1 AND b.SelId = ?2)";

// date() entiende el vencimiento guardado con o sin hora; lo que no es fecha no se toca.
const char* const kAjustarVencimientos =
    "UPDATE TblLotes SET LotVto = date(LotVto, 'start of month', '+1 month', '-1 day') "
    "WHERE date(LotVto) IS NOT NULL";

const std::string kLoteNegativo = std::string(
                                      "SELECT 1 FROM TblMovimiento AS a WHERE a.SelId > 0 "
                                      "AND a.LotId IN (SELECT b.LotId FROM TblLotes AS b) "
                                      "GROUP BY a.SelId, a.LotId HAVING ") +
                                  kSumaSaldo + " < 0 LIMIT 1";

const char* const kContarLotes = "SELECT count(a.LotNro) AS Nro FROM TblLotes AS a WHERE a.LotAct = 1";
const char* const kContarVencidos =
    "SELECT count(a.LotNro) AS Nro FROM TblLotes AS a WHERE a.LotAct = 1 AND a.LotVto < ?";
const char* const kContarBanda =
    "SELECT count(a.LotNro) AS Nro FROM TblLotes AS a WHERE a.LotAct = 1 AND a.LotVto >= ? AND a.LotVto < ?";

}  // namespace

int BuscarOAgregarLote(BaseDatos& bd, int selId, const QString& numero, const QString& generico,
                       const QString& nacional, const QDate& vencimiento, const QString& costo)
{
    const QDate fin = UltimoDiaMes(vencimiento);
    // Buscar y agregar juntos: otra copia del programa no puede tomar la misma clave entre tanto.
    // Dentro de la transacción de un guardado la base ya está tomada, y un punto de guardado
    // por línea sólo haría copiar al diario cada página del lote que se agrega.
    std::optional<Transaccion> transaccion;
    if (!bd.EnTransaccion()) transaccion.emplace(bd);
    const QVariant encontrado = bd.Valor(kBuscarLote, {numero, fin, costo, selId});
    if (encontrado.isValid()) {
        if (transaccion) transaccion->Confirmar();
        return encontrado.toInt();
    }
    const int lotId = SiguienteLote(bd);
    AgregarLote(bd, lotId, numero, fin, costo, generico == "SI", nacional == "SI");
    if (transaccion) transaccion->Confirmar();
    return lotId;
}

int SiguienteLote(BaseDatos& bd) { return bd.Valor(kSiguienteLote).toInt(); }

void AgregarLote(BaseDatos& bd, int lotId, const QString& numero, const QDate& fin, const QString& costo, bool generico,
                 bool nacional)
{
    bd.Ejecutar(kAgregarLote, {lotId, numero, fin, costo, generico ? 1 : 0, nacional ? 1 : 0});
}

QString CostoLote(BaseDatos& bd, int lotId)
{
    const QVariant costo = bd.Valor(kCostoLote, {lotId});
    return CostoExacto(ValorTexto(costo.toString()));
}

void InactivarLote(BaseDatos& bd, int lotId) { bd.Ejecutar(kInactivarLote, {lotId}); }

void ActualizarEstadoLotes(BaseDatos& bd)
{
    // Las dos van juntas y, como todo guardado, en una transacción que comprueba la etapa:
    // la ventana del inventario y la apertura de la gestión las corren sin una abierta.
    Transaccion transaccion(bd);
    bd.Ejecutar(kActivarLotesConSaldo);
    bd.Ejecutar(kInactivarLotesSinSaldo);
    transaccion.Confirmar();
}

void ActualizarEstadoLote(BaseDatos& bd, int lotId)
{
    bd.Ejecutar(kActivarLoteConSaldo, {lotId});
    bd.Ejecutar(kInactivarLoteSinSaldo, {lotId});
}

void ActualizarEstadoLotesSuministro(BaseDatos& bd, int selId) { bd.Ejecutar(kEstadoLotesSuministro, {selId, selId}); }

void ActualizarEstadoLotesSuministro(BaseDatos& bd, int selId, int lotId)
{
    bd.Ejecutar(kEstadoLoteSuministro, {lotId, selId});
}

void AjustarVencimientosLotes(BaseDatos& bd) { bd.Ejecutar(kAjustarVencimientos); }

bool ExistenLotesSaldoNegativo(BaseDatos& bd) { return bd.Valor(kLoteNegativo).isValid(); }

int ContarLotesVencimiento(BaseDatos& bd, const QString& codigo)
{
    // Las bandas son meses de calendario enteros desde el mes actual, sea cual sea el día.
    const QDate hoy = Hoy();
    const QDate mes(hoy.year(), hoy.month(), 1);
    if (codigo == "Ven") return bd.Valor(kContarVencidos, {mes}).toInt();
    int desde = -1;
    if (codigo == "1a3") desde = 0;
    else if (codigo == "4a6") desde = 3;
    else if (codigo == "7a1") desde = 6;
    if (desde < 0) return bd.Valor(kContarLotes).toInt();
    const int meses = desde == 6 ? 6 : 3;
    return bd.Valor(kContarBanda, {mes.addMonths(desde), mes.addMonths(desde + meses)}).toInt();
}
