#include "shared/ValoresEtapa.h"

#include "shared/ValoresConexion.h"

// Sin valor inicial aquí: los valores de arranque están una sola vez, en el reinicio.
int EtapaActual;
int IdRestriccion;
bool EtapaCargada;

bool ModoSoloLectura() { return GestionCerradaAbierta || EtapaActual == 16; }

void ReiniciarValoresEtapa()
{
    EtapaActual = 0;
    IdRestriccion = 0;
    EtapaCargada = false;
}

namespace {
// Corre al cargar el programa, después de las definiciones de arriba.
[[maybe_unused]] const bool kValoresEtapaIniciados = (ReiniciarValoresEtapa(), true);
}  // namespace
