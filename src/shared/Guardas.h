#pragma once

#include "shared/BaseDatos.h"

#include <QDate>
#include <QString>

#include <vector>

// Controles que un documento del almacén pasa antes de escribir en el libro. Cada uno
// niega el guardado con su propio mensaje como OperacionRechazada (Errores.h): dentro de la
// transacción del guardado ésta se deshace al subir, sin haber escrito nada, y quien atrapa
// el rechazo lo muestra después. Varias copias del programa pueden trabajar sobre la misma
// base: el documento los corre dentro de su transacción de guardado, justo antes de
// escribir, para que lo leído no cambie hasta que termine; la ventana puede correrlos antes
// para avisar sin esperar al guardado.

// Niega si la última fila escrita del libro (MovId mayor) tiene fecha posterior a la del
// documento.
void ExigirFechaMovimiento(BaseDatos& bd, const QDate& fecha);

// Niega si el mes de la fecha está cerrado para movimientos en GestionActual: su IMMA ya
// está guardado, o (habiendo movimientos antes de ese mes) falta el IMMA del mes anterior.
void ExigirMesAbierto(BaseDatos& bd, const QDate& fecha);

// Niega, con el mismo mensaje de mes cerrado, si el IMMA del mes de la fecha (de su año)
// ya está guardado: quitar filas de ese mes lo dejaría sin cuadrar con el libro.
void ExigirMesSinIMMA(BaseDatos& bd, const QDate& fecha);

// Una línea de un documento de salida: cuánto saca de un lote de un suministro.
struct LineaSalidaLote {
    int selId = 0;
    int lotId = 0;
    qint64 cantidad = 0;
};
// Niega si algún lote ya no tiene saldo para lo que el documento le saca. Las líneas del
// mismo suministro y lote se suman: juntas no pueden sacar más que el saldo.
void ExigirSaldosLotes(BaseDatos& bd, const std::vector<LineaSalidaLote>& lineas);

// true si el suministro tiene nivel máximo de distribución (SelDis distinto de 0) y la
// cantidad escrita lo supera. No muestra nada.
bool SuperaNivelDistribucion(BaseDatos& bd, int selId, const QString& cantidad);
