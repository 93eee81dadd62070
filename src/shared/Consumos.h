#pragma once

#include "shared/AyudaColor.h"
#include "shared/BaseDatos.h"

#include <QHash>
#include <QList>
#include <QString>

// Consumo promedio, meses de existencia y el color de las cajas de saldo. Corren sobre
// la conexión que el llamador tiene abierta. Los coloreos devuelven lo que deciden; la
// caja la pintan y la bloquean ColorearSaldoTexto y ColorearConsumoTexto
// (shared/widgets/ColoreoCajas.h), que además guardan las ayudas en ValoresAyudaColor.

// Consumo promedio mensual del suministro según sus líneas en las cuatro CPTC más nuevas:
// la suma de sus doce meses entre los meses con consumo, redondeada a entero con las
// mitades lejos del cero (21 ÷ 2 da 11); 0 sin consumo.
int ConsumoPromedioCPTC(BaseDatos& bd, int selId);
// Los mismos promedios para varios suministros en una sola lectura de las CPTC.
QHash<int, int> ConsumosPromedioCPTC(BaseDatos& bd, const QList<int>& selIds);

// Saldo del suministro en la fuente (y programa, fuente 2) en la gestión actual: el saldo
// de diciembre de la gestión anterior más los movimientos del año GestionActual.
int SaldoGestionFuente(BaseDatos& bd, int selId, int fuente, int programa);

// Color de la caja de código por ese saldo: negativo rojo, 0 a 9 naranja, 10 o más
// blanco; deja el saldo en la ayuda 0.
ColoreoCaja ColorSaldoFuente(BaseDatos& bd, int selId, int fuente, int programa);

// Color de una caja que tiene un saldo en unidades por los meses de existencia que cubre
// frente a los niveles máximo y mínimo (textos con "." decimal, NivelMaximo y
// NivelMinimo); deja el consumo promedio en la ayuda 5 y el porcentaje en la 6. Un nivel
// vacío o que no es un número positivo hace valer los dos niveles por defecto, "4.5" y
// "1.5", como el resto del sistema; así nunca se divide entre cero.
ColoreoCaja ColorConsumo(BaseDatos& bd, int selId, const QString& saldo, const QString& nivelMaximo,
                         const QString& nivelMinimo);
// Lo mismo con un consumo promedio ya leído.
ColoreoCaja ColorConsumoPromedio(int promedio, const QString& saldo, const QString& nivelMaximo,
                                 const QString& nivelMinimo);
