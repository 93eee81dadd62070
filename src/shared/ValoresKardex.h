#pragma once

#include <QString>

// El suministro del Kardex valorado que se imprime (lo fija su selector de suministros).
extern QString CodigoSuministro;
extern QString NombreSuministro;
extern QString CostoSuministro;  // como se muestra (TextoCosto)
extern QString FormaSuministro;

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresKardex();
