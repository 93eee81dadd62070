#include "shared/ValoresKardex.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
QString CodigoSuministro;
QString NombreSuministro;
QString CostoSuministro;
QString FormaSuministro;

void ReiniciarValoresKardex()
{
    CodigoSuministro.clear();
    NombreSuministro.clear();
    CostoSuministro.clear();
    FormaSuministro.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresKardexIniciados = (ReiniciarValoresKardex(), true);
}  // namespace
