#include "warehouse/SalidasLotes.h"

#include "shared/Saldos.h"

#include <set>
#include <string>

namespace {

// El saldo del lote en todo el libro (todo suministro que lo movió).
const std::string kCerrarLoteAgotado = std::string("UPDATE TblLotes SET LotAct = 0 WHERE LotId = ? AND (SELECT ") +
                                       kSumaSaldo + " FROM TblMovimiento AS a WHERE a.LotId = ?) = 0";

}  // namespace

void CerrarLotesAgotados(BaseDatos& bd, const std::vector<LineaSalidaLote>& lineas)
{
    std::set<int> lotes;
    for (const LineaSalidaLote& linea : lineas) lotes.insert(linea.lotId);
    for (const int lote : lotes) bd.Ejecutar(kCerrarLoteAgotado, {lote, lote});
}
