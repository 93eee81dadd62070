#pragma once

#include <QString>

// Conexión con la base de datos: los escribe la ventana de gestiones al abrir una
// gestión cerrada y el ingreso al sistema los limpia.
extern bool GestionCerradaAbierta;
extern QString BaseDatosGestion;  // "\bdQuma_<año>.mdb;" relativo a la carpeta del programa

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresConexion();
