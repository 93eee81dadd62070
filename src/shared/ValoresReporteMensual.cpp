#include "shared/ValoresReporteMensual.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
QString MesReportado;
QString FuenteReportada;
QString PuntosRegistrados;
QString PuntosReportados;
QString PuntosConsolidados;
QString ClasificacionReportada;
QString NivelMaximoReportado;
QString NivelMinimoReportado;

void ReiniciarValoresReporteMensual()
{
    MesReportado.clear();
    FuenteReportada.clear();
    PuntosRegistrados.clear();
    PuntosReportados.clear();
    PuntosConsolidados.clear();
    ClasificacionReportada.clear();
    NivelMaximoReportado.clear();
    NivelMinimoReportado.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresReporteMensualIniciados = (ReiniciarValoresReporteMensual(), true);
}  // namespace
