#include "shared/ValoresCompartidos.h"

bool GestionCerradaAbierta = false;
QString BaseDatosGestion;
