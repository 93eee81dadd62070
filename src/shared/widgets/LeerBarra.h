#pragma once

#include "shared/BusquedaLista.h"

class BarraLista;

// Lo que piden la columna y las cajas de la barra (false: la carga sin búsqueda).
BarraBusqueda LeerBarra(const BarraLista& barra, bool buscar);
