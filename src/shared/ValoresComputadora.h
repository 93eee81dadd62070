#pragma once

#include <QString>

// Información de la computadora (Computadora.h).
extern QString TipoSistemaOperativo;    // "NT", "9x" o el número de versión sin clasificar
extern bool WindowsPosteriorXP;         // sistema más nuevo que Windows XP
extern QString NombreSistemaOperativo;  // nombre del producto del sistema operativo
extern QString NombreProcesador;

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresComputadora();
