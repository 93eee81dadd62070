#pragma once

class Grilla;

// Lo que el guardado de un documento del almacén lee de su grilla de líneas (fila 0 de
// títulos, una línea por fila desde la 1). Corren sobre ConexionActual(), dentro de la
// transacción del guardado; conexionPropia: true abre la base principal antes (Consultas.h).

// ExigirSaldosLotes (shared/Guardas.h) sobre las líneas de la grilla: las columnas del
// suministro, del lote y de la cantidad. Las salidas pasan 0, 8 y 5.
void ExigirSaldosLotes(Grilla* grilla, int columnaSuministro, int columnaLote, int columnaCantidad,
                       bool conexionPropia);

// Escribe como costo de valoración de su suministro el costo de cada línea cuya marca vale
// 1, en el orden de la grilla (un suministro repetido queda con el último). Las entradas y
// los ajustes positivos pasan las columnas 10, 0 y 8.
void GuardarCostosGrilla(Grilla* grilla, int columnaMarca, int columnaId, int columnaCosto);
