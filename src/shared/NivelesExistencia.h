#pragma once

#include <QString>

// Los niveles de existencia (meses de abastecimiento máximo y mínimo) se escriben como
// texto con "." decimal y otras partes del sistema los leen como número; sólo se guarda
// un texto que se lee sin ambigüedad.

// Dígitos con a lo sumo un "." entre ellos ("4", "4.5"); vacío, "4.", ".5" o "1..5" no.
bool NivelExistenciaCorrecto(const QString& nivel);
// El máximo es mayor que el mínimo, comparados como números (iguales no lo son). Los dos
// deben estar bien escritos.
bool NivelMaximoMayor(const QString& maximo, const QString& minimo);
