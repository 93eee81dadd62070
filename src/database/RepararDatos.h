#pragma once

#include "shared/BaseDatos.h"

#include <QString>

// Las reparaciones silenciosas de los datos guardados que hace "&Nuevo" de la ventana
// Acerca del Sistema QUMA: no preguntan ni avisan. Corren sobre la conexión abierta,
// dentro de la transacción del llamador.

// El costo de cada suministro activo pasa a ser el costo unitario más alto de los lotes
// que movió; un suministro sin lotes conserva el suyo, y uno que ya vale lo mismo
// (aunque escrito de otra forma) no se reescribe.
void CorregirCostosSeleccion(BaseDatos& bd);

// Borra las filas cuyo campo guarda exactamente dieciséis "#" (lo que dejaban guardados
// rotos). Sólo para TblLotes (LotNro, LotCos) y TblMovimiento (MovCos, MovVal).
void EliminarRegistrosNumeral(BaseDatos& bd, const QString& tabla, const QString& campo);

// Agrega la fila 0 de TblSeleccion si falta (sus textos los pone VerificarRegistrosCero).
void VerificarSeleccionCero(BaseDatos& bd);

// Devuelve a las filas de clave 0 (el dispensador, representante, suministro, prestación,
// proveedor y receptor "sin definir") sus textos y su estado; la que falta se agrega.
void VerificarRegistrosCero(BaseDatos& bd);

// Todas las anteriores en su orden, con el ajuste de vencimientos y estados de lotes.
// conAlmacen: la instalación tiene almacén (sólo entonces se corrigen los costos).
void RepararDatosGuardados(BaseDatos& bd, bool conAlmacen);
