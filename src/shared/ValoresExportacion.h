#pragma once

#include <QString>

#include <array>

// Exportación a Excel (export/Exportar.h): las ventanas de reportes llenan los valores
// de la cabecera justo antes de exportar; F5 en una grilla los llena con sus títulos.
extern std::array<QString, 30> ParametrosReporte;  // valores de la cabecera, por índice
extern QString TituloExportacion;                  // título de la exportación genérica de una grilla

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresExportacion();
