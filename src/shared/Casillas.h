#pragma once

#include <QChar>

// Las casillas que las grillas muestran en sus columnas de marca (activo, elegido,
// informe presente), como caracteres Unicode que cualquier letra dibuja.
constexpr QChar kMarcaVacia{0x2610};  // ☐
constexpr QChar kMarcaLlena{0x2612};  // ☒
// Tamaño de la letra de las celdas de marca (van centradas).
constexpr double kTamanoMarca = 11.0;
