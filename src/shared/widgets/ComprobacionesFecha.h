#pragma once

#include <QString>

class SelectorFecha;

// Las comprobaciones de los selectores de fecha. Las que devuelven bool dan true cuando
// rechazan: muestran su advertencia y dan el foco al selector (ValidarPeriodo al de
// inicio); al pasar no hacen nada.

// Lleva el selector al último día del mes que muestra (29 de febrero en año bisiesto).
void FechaFinMes(SelectorFecha* selector);

bool ValidarFechaVacia(SelectorFecha* selector, const QString& mensaje);  // 01/01/1900
bool ValidarVencimiento(SelectorFecha* selector);                         // antes de mañana
bool ValidarFechaGestion(SelectorFecha* selector);                        // fuera de GestionActual
bool ValidarPeriodo(SelectorFecha* inicio, SelectorFecha* fin);

// Un documento lleva siempre la fecha del día: si el selector muestra otra, avisa, vuelve
// a la fecha de hoy y le da el foco. Es el manejador de cambio de las fechas de documento.
void ValidarFechaActual(SelectorFecha* selector);
