#pragma once

#include <QDate>
#include <QString>

class Grilla;
class QComboBox;
class QWidget;

// Los controles de las líneas con lote de los documentos del almacén.

// true (rechazo) si la grilla ya tiene una línea del suministro con el lote elegido en el
// combo (por la clave del lote) o escrito en la caja (texto exacto): avisa "El Nº de lote
// (...) ya fue registrado.", pone el campo amarillo y le da el foco. Sólo mira mientras la
// selección de la grilla es blanca (se agrega una línea nueva; una fila tomada para
// modificar se encontraría a sí misma).
bool ValidarLoteComboRepetido(Grilla* grilla, QComboBox* lote, int columnaLote, int suministro, int columnaSuministro);
bool ValidarLoteTextoRepetido(Grilla* grilla, QWidget* lote, int columnaLote, int suministro, int columnaSuministro);

// Colorea la caja del vencimiento ("dd/mm/yyyy") por lo que falta desde la fecha de
// referencia, la bloquea y devuelve el color como texto decimal ("16777215" blanco).
QString ColorearVencimientoTexto(QWidget* caja, const QDate& referencia);
// Colorea la caja del saldo del lote por la parte que vencerá antes de consumirse (con
// el consumo promedio del elemento 5 de ValoresAyudaColor), deja ese porcentaje en el
// elemento 7 y la bloquea. Si el porcentaje redondea a 0.00 la caja queda como estaba.
void ColorearRiesgoVencimiento(QWidget* caja, const QString& vencimiento, const QDate& referencia);
// Advierte si la caja muestra un saldo negativo.
void AvisoLoteNegativo(QWidget* caja);
