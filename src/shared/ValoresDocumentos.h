#pragma once

#include <QString>

// Lista de documentos de un informe (doble clic en una celda de movimiento) y F5 de un
// documento guardado hacia su reporte.
extern int MesSeleccionado;      // 1 a 12
extern int FuenteSeleccionada;   // 0 todas, 1 a 3
extern QString ListaDocumentos;  // la clase de lista que se muestra
// El suministro de la fila de donde se bajó, que la lista muestra arriba; vacíos si no
// se bajó desde un suministro.
extern QString CodigoSuministroLista;
extern QString DescripcionSuministroLista;  // "nombre, forma, concentración"
extern bool ImpresionDirecta;               // el reporte se abrió con F5 desde un documento guardado

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresDocumentos();
