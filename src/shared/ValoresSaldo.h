#pragma once

#include <QString>

#include <array>

// Saldos y coloreo de cajas (Saldos.h, Consumos.h, Costos.h).
extern int UltimoSaldo;  // MovSdo de la última fila del suministro leída por UltimoSaldoMovimiento
// Los números que los coloreos dejan para la ayuda del color de cada caja: 0 saldo en la
// fuente, 1 a 3 porcentajes de costo ("Valorizado", "Unitario", "Promedio"), 4 costo
// referencial, 5 consumo promedio mensual, 6 porcentaje de meses de existencia,
// 7 porcentaje del saldo de un lote que vencerá.
extern std::array<QString, 8> ValoresAyudaColor;

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresSaldo();
