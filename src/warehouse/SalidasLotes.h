#pragma once

#include "shared/BaseDatos.h"
#include "shared/Guardas.h"

#include <vector>

// Lo que comparten al guardar los documentos que sacan existencias lote por lote (el
// ajuste negativo y la distribución). Corren sobre la conexión que el llamador tiene
// abierta, dentro de la transacción de su guardado.

// Cierra (LotAct 0) los lotes de las líneas cuyo saldo en el libro, con las filas que el
// documento acaba de escribir, quedó en 0. Se decide por el saldo de ahora y no por lo que
// la línea vio al agregarse: un lote que otro movimiento cambió entretanto no se cierra
// con saldo ni se deja abierto vacío. Los lotes que no nombra ninguna línea no se tocan.
void CerrarLotesAgotados(BaseDatos& bd, const std::vector<LineaSalidaLote>& lineas);
