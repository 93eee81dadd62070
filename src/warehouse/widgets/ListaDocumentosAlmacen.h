#pragma once

#include <QString>

// La bajada de una celda de movimiento de los informes del almacén a los documentos del
// mes: fija la lista, la fuente y el programa (IdSeleccionado, MesSeleccionado y
// ParametrosReporte 0 y 1 los fija antes quien llama) y muestra modal la lista de
// documentos. Mientras esa lista no está registrada no abre nada.
void MostrarListaDocumentos(const QString& lista, int fuente, int programa);

// El menú de la grilla del IMMA (MenuGrilla 11 a 16): las cuatro familias de columnas que
// bajan a los documentos con doble clic.
void DescribirBajadaImm();
