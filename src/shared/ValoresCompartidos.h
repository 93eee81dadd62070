#pragma once

// Los valores compartidos del sistema están en una cabecera por grupo (shared/Valores*.h),
// según la parte del sistema que los escribe: un cambio en un grupo recompila sólo a los que
// lo usan. No hay otro estado global.

// Vuelve todos los valores a los de arranque del programa (las pruebas empiezan así).
void ReiniciarValoresCompartidos();
