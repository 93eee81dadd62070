#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

// El color de una fecha de vencimiento frente a una fecha de referencia (la del
// documento o la del reporte): blanco desde 12 meses después, verde desde 6, amarillo
// claro desde 3, naranja desde la referencia misma y rojo si ya venció.
quint32 ColorVencimiento(const QDate& vencimiento, const QDate& referencia);

// El riesgo de que el saldo de un lote venza antes de consumirse, con el consumo
// promedio mensual: los meses desde la referencia hasta el vencimiento (a lo sumo 25)
// por el consumo es lo que se usará; lo que pasa de eso, en porcentaje del saldo.
struct RiesgoVencimiento {
    // Nada: el porcentaje redondea a 0.00 y la caja queda como estaba.
    std::optional<quint32> color;
    // El porcentaje con el patrón "0.00" cuando el saldo supera lo que se usará.
    std::optional<QString> porcentaje;
};
RiesgoVencimiento CalcularRiesgoVencimiento(const QDate& vencimiento, const QDate& referencia, double saldo,
                                            double consumoPromedio);
