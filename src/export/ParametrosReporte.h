#pragma once

#include <QString>

#include <array>
#include <cstddef>

// Los valores que una ventana o una función del dominio da a la cabecera de un reporte: cada
// uno va a la celda que el diseño de su clave lee por índice (Parametro(indice)). Quien
// imprime arma uno nuevo para cada exportación y pasa su dirección en OpcionesExportacion
// (la exportación sólo lo lee durante la llamada): un lugar que no llena queda vacío.
struct ParametrosReporte {
    static constexpr std::size_t kLugares = 30;

    std::array<QString, kLugares> valores;  // por índice, desde 0
    QString titulo;                         // el título de la exportación genérica de una grilla

    QString& operator[](std::size_t indice) { return valores[indice]; }
    const QString& operator[](std::size_t indice) const { return valores[indice]; }
};
