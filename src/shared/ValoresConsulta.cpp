#include "shared/ValoresConsulta.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int IdConsultado;
int TotalRegistros;

void ReiniciarValoresConsulta()
{
    IdConsultado = 0;
    TotalRegistros = 0;
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresConsultaIniciados = (ReiniciarValoresConsulta(), true);
}  // namespace
