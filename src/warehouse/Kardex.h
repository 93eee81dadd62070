#pragma once

#include "shared/SentenciaLista.h"

class BaseDatos;

// El Kárdex valorado de un suministro: las filas del libro de movimientos de un periodo de
// meses de la gestión actual, en el orden en que se registraron, con el saldo y el valor
// guardados con cada fila. La grilla y la impresión corren la misma sentencia.

// Columnas de la grilla del Kárdex (17), en el orden de la consulta.
namespace ColKar {
enum : int {
    Id,
    Fecha,
    Entradas,
    Salidas,
    Positivos,
    Negativos,
    Saldo,
    Documento,
    Origen,
    Costo,
    Valor,
    Vencimiento,
    Lote,
    SalId,
    EntId,
    PosId,
    NegId,
    Total
};
}

// El mes con que se abre un suministro: el de su última fila de la gestión actual, enero
// (1) si sólo se movió en la gestión anterior, 0 si no se movió en ninguna de las dos.
int UltimoMesKardex(BaseDatos& bd, int selId);

// Las filas de los meses "desde" a "hasta" (1 a 12) de la gestión actual, ordenadas por
// MovId. Enero a enero va del 31 de diciembre anterior (los saldos que dejó la apertura de
// la gestión) al 31 de enero; ningún otro periodo muestra esas filas de arrastre.
SentenciaLista SentenciaKardex(int selId, int desde, int hasta);
