#include "shared/ValoresConexion.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
bool GestionCerradaAbierta;
QString BaseDatosGestion;

void ReiniciarValoresConexion()
{
    GestionCerradaAbierta = false;
    BaseDatosGestion.clear();
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresConexionIniciados = (ReiniciarValoresConexion(), true);
}  // namespace
