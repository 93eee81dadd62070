#include "shared/ValoresExportacion.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
std::array<QString, 30> ParametrosReporte;
QString TituloExportacion;

void ReiniciarValoresExportacion()
{
    ParametrosReporte.fill(QString());
    TituloExportacion.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresExportacionIniciados = (ReiniciarValoresExportacion(), true);
}  // namespace
