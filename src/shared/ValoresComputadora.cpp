#include "shared/ValoresComputadora.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
QString TipoSistemaOperativo;
bool WindowsPosteriorXP;
QString NombreSistemaOperativo;
QString NombreProcesador;

void ReiniciarValoresComputadora()
{
    TipoSistemaOperativo.clear();
    WindowsPosteriorXP = false;
    NombreSistemaOperativo.clear();
    NombreProcesador.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresComputadoraIniciados = (ReiniciarValoresComputadora(), true);
}  // namespace
