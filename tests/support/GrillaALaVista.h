#pragma once

#include <gtest/gtest.h>

class Grilla;

// Lo que la grilla dibuja de sus primeras "columnas" columnas, títulos incluidos, es lo mismo
// con la vista llevada a la derecha que sin desplazar: cada código y cada nombre siguen a la
// vista junto a su fila, fila por fila. La grilla vuelve a donde estaba. Falla si la grilla
// cabe en su ventana (no hay a dónde desplazarla).
::testing::AssertionResult SiguenALaVista(Grilla* grilla, int columnas);
