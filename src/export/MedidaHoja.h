#pragma once

#include <QString>

// Cuántas líneas ocupa en la hoja un texto que se ajusta a su celda. Se parte en sus espacios
// (una palabra más ancha que la columna, donde llega al borde) como lo parte la hoja de
// cálculo con la letra del libro, Calibri, y como lo parte LibreOffice donde no la tiene, con
// DejaVu Sans: vale el mayor de los dos, así la fila muestra el texto entero en los dos sin
// dejar un renglón vacío de más. anchoColumna en caracteres de la hoja (el ancho de un "0" de
// 11 puntos); tamano, la letra de la celda en puntos.
int LineasTextoHoja(const QString& texto, double anchoColumna, double tamano, bool negrita);
