#pragma once

class Grilla;

// Lo común de las matrices de los puntos en una grilla (vista de aprobación y resumen).

// Agrega, con la conexión abierta, los puntos activos (salvo el 0) que faltan en la grilla por
// código, ordenados por código, con casillas vacías de la columna 3 a la última.
void AgregarPuntosSinReporte(Grilla* grilla, int ultimaColumna);
// Una fila más con la suma de las columnas 3 a la última, en blanco y negrita sobre azul.
void AgregarTotalesMatriz(Grilla* grilla, int ultimaColumna);
