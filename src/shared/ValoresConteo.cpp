#include "shared/ValoresConteo.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int TotalProgramas;
QDate FechaInicio;
QDate FechaFin;
QDate FechaReporte;

void ReiniciarValoresConteo()
{
    TotalProgramas = 0;
    FechaInicio = QDate();
    FechaFin = QDate();
    FechaReporte = QDate();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresConteoIniciados = (ReiniciarValoresConteo(), true);
}  // namespace
