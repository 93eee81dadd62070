#pragma once

#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

// Lotes: número, vencimiento y costo unitario, con sus marcas genérico y nacional y su
// estado activo. Un lote no tiene suministro propio: es de los suministros de las filas
// del libro que lo nombran. Su vencimiento es siempre el último día de su mes. Todas
// corren sobre la conexión que el llamador tiene abierta (dentro de su transacción si
// escriben).

// El lote activo del suministro con ese número, vencimiento y costo (comparados como
// texto, y el vencimiento como fecha), o uno nuevo con la clave mayor más uno. Genérico
// y nacional valen 1 sólo con el texto exacto "SI". El vencimiento se lleva al último
// día de su mes. El llamador escribe enseguida la fila del libro del lote devuelto.
int BuscarOAgregarLote(BaseDatos& bd, int selId, const QString& numero, const QString& generico,
                       const QString& nacional, const QDate& vencimiento, const QString& costo);

// La clave que sigue a la mayor de los lotes guardados.
int SiguienteLote(BaseDatos& bd);
// Guarda un lote activo nuevo con su clave; el vencimiento ya llevado al fin de su mes.
void AgregarLote(BaseDatos& bd, int lotId, const QString& numero, const QDate& fin, const QString& costo, bool generico,
                 bool nacional);

// El costo del lote con todos sus decimales (CostoExacto: "3.50", "0.045"), para llevarlo a
// la línea que saca de él; "0.00" si el lote no existe.
QString CostoLote(BaseDatos& bd, int lotId);

// Inactiva el lote (una salida se llevó todo su saldo).
void InactivarLote(BaseDatos& bd, int lotId);

// Recalcula el estado de los lotes con filas en el libro: inactivo con saldo 0, activo con
// cualquier otro (negativos incluidos). Los lotes sin filas conservan su estado.
void ActualizarEstadoLotes(BaseDatos& bd);
// Lo mismo sólo para ese lote, con todas sus filas: lo que cambia al agregar filas que lo nombran.
void ActualizarEstadoLote(BaseDatos& bd, int lotId);
// Lo mismo con el saldo de las filas de ese suministro, para sus lotes.
void ActualizarEstadoLotesSuministro(BaseDatos& bd, int selId);
// Lo mismo sólo para ese lote del suministro: lo que cambia al quitar filas que lo nombran.
void ActualizarEstadoLotesSuministro(BaseDatos& bd, int selId, int lotId);

// Lleva el vencimiento de todo lote al último día de su mes.
void AjustarVencimientosLotes(BaseDatos& bd);

// true si algún par suministro-lote (lote existente, suministro mayor que 0) tiene saldo negativo.
bool ExistenLotesSaldoNegativo(BaseDatos& bd);

// Lotes activos por vencimiento, respecto del mes de Hoy(): "Ven" vencidos antes de este
// mes; "1a3" de este mes al segundo siguiente; "4a6" del tercero al quinto; "7a1" del
// sexto al undécimo; otro código, todos los activos.
int ContarLotesVencimiento(BaseDatos& bd, const QString& codigo);
