#pragma once

#include <QString>

class QWidget;

// Las cajas de texto coloreadas por saldo, meses de existencia y costo: el cálculo está en
// Consumos.h y Costos.h; aquí se pinta la caja, se bloquea (habilitada para que muestre su
// ayuda, de sólo lectura y con la flecha de siempre) y se guardan los valores de la ayuda
// del color. Un coloreo que no decide color deja la caja como estaba.
// conexionPropia: true abre la base principal antes de leer (Consultas.h).

// La caja del código, por el saldo del suministro en la fuente (y programa de la fuente 2).
void ColorearSaldoTexto(QWidget* caja, int suministro, int fuente, int programa, bool conexionPropia);
// Una caja con un saldo en unidades, por los meses de existencia que cubre.
void ColorearConsumoTexto(QWidget* caja, int suministro, bool conexionPropia);
// Una caja de costo ("Valorizado", "Unitario" o "Promedio"), por cuánto supera al referencial.
void ColorearCostoTexto(QWidget* caja, int suministro, const QString& tipo, bool conexionPropia);
