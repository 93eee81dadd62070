#pragma once

#include <QString>

// Las bajadas de una celda de informe a lo que hay detrás de ella. Las dos ventanas se abren
// por su código del registro ("OtrLisDoc", "OtrMov"): mientras no estén registradas, nada se abre.

// La lista de documentos de una celda: fija la lista, la fuente y el programa (IdSeleccionado,
// MesSeleccionado, ParametroSeleccion y ParametrosReporte 0 y 1 los fija antes quien llama) y
// muestra modal la lista de documentos.
void MostrarListaDocumentos(const QString& lista, int fuente, int programa);

// El documento de esa clase de visor ("OtrMovEnt", "OtrMovDis", "OtrMovPos", "OtrMovNeg") y
// esa clave, modal y de sólo lectura.
void MostrarDocumentoMovimiento(const QString& codigo, int id);
