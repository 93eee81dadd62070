#pragma once

#include <QString>

// Los valores compartidos del sistema, con sus nombres de siempre, agrupados por la
// parte del sistema que los escribe. No hay otro estado global.

// --- Conexión con la base de datos: los escribe la ventana de gestiones al abrir una
// gestión cerrada y el ingreso al sistema los limpia.
extern bool GestionCerradaAbierta;
extern QString BaseDatosGestion;  // "\bdQuma_<año>.mdb;" relativo a la carpeta del programa
