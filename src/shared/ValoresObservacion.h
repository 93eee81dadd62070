#pragma once

// Observaciones y registro de modificaciones (Modificaciones.h).
extern int IdObservacion;  // ObsId de la última observación guardada; 0 sin observación

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresObservacion();
