#include "shared/ValoresObservacion.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int IdObservacion;

void ReiniciarValoresObservacion() { IdObservacion = 0; }

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresObservacionIniciados = (ReiniciarValoresObservacion(), true);
}  // namespace
