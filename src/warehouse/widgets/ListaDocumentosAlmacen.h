#pragma once

#include <QString>

// La bajada de una celda de movimiento de los informes del almacén a los documentos del
// mes: fija la lista, la fuente y el programa (IdSeleccionado, MesSeleccionado y
// ParametrosReporte 0 y 1 los fija antes quien llama) y muestra modal la lista de
// documentos. Mientras esa lista no está registrada no abre nada.
void MostrarListaDocumentos(const QString& lista, int fuente, int programa);
