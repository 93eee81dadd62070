#pragma once

#include "warehouse/Entradas.h"

// El guardado de un ajuste positivo: existencias que ingresan al almacén por otra vía que
// una entrada (una donación, un sobrante...), con el tipo de ajuste elegido para todo el
// documento. La cabecera va a TblPositivos y cada línea al libro con el tipo en MvsId, la
// cantidad en MovPos y el número en PosId; lotes, costos, etapa y marca del último uso como
// en la entrada. Corre sobre ConexionActual().
//
// El número 1 es del inventario inicial, que registra con él las existencias de apertura:
// ningún ajuste lo recibe.

// Un ajuste: los datos de un documento de ingreso más su tipo.
struct DatosPositivo : DatosEntrada {
    int tipo = 0;  // MvsId: un tipo de la clase 2 mayor que 20
};

// El número que "&Nuevo" propone: el PosId más alto más uno; 2 si no hay ninguno o sólo el 1.
int NumeroPositivoSiguiente();

// Niega con el error "¡El registro Nº ... ya fue guardado!" (OperacionRechazada) si ese
// número ya está en TblPositivos (otra copia del programa lo guardó después de proponerse).
void ExigirNumeroPositivoLibre(int numero);

// Guarda el ajuste en una sola transacción y devuelve true. Dentro de ella, antes de
// escribir, vuelve a pasar los controles de fecha y mira que el número no se haya guardado
// entretanto; el que niega sube como OperacionRechazada y un error de la base como
// ErrorBaseDatos: nada queda escrito (y la etapa en memoria vuelve a la de antes). Guardado,
// deja en IdObservacion la clave de su observación (0 sin observación).
bool GuardarPositivo(const DatosPositivo& ajuste);
