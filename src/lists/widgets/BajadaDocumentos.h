#pragma once

#include <QString>

class Grilla;

// Las bajadas de una celda de informe a lo que hay detrás de ella. Las dos ventanas se abren
// por su código del registro ("OtrLisDoc", "OtrMov"): mientras no estén registradas, nada se abre.

// La lista de documentos de una celda: fija la lista, la fuente, el programa y el suministro de
// la fila (código y descripción; vacíos en la lista de un contacto) y muestra modal la lista de
// documentos. IdSeleccionado, MesSeleccionado y ParametroSeleccion los fija antes quien llama.
struct SuministroBajada {
    QString codigo;
    QString descripcion;  // "nombre, forma, concentración"
};
void MostrarListaDocumentos(const QString& lista, int fuente, int programa, const SuministroBajada& suministro = {});
// El suministro de una fila de informe: el código en esa columna y, en las tres siguientes,
// el nombre, la forma y la concentración.
SuministroBajada SuministroDeFila(const Grilla& grilla, int fila, int columnaCodigo);

// El documento de esa clase de visor ("OtrMovEnt", "OtrMovDis", "OtrMovPos", "OtrMovNeg") y
// esa clave, modal y de sólo lectura.
void MostrarDocumentoMovimiento(const QString& codigo, int id);
