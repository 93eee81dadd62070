#pragma once

#include <QList>
#include <QStringList>

class Grilla;
class QCheckBox;

// Forma y aspecto de las grillas. Una lista se arma en este orden: VaciarGrilla,
// IniciarGrilla, AnchoColumnas, un cargador (GrillaCargas.h), el aspecto y el coloreo.

// Con marco: 2 filas y 2 columnas con una fija de cada una (una sola celda de datos) y
// sin tocar los textos que quedan. Sin marco: nada (una grilla sin filas queda igual).
void VaciarGrilla(Grilla* grilla, bool marco);
// Una lista de "columnas" columnas con su fila de títulos (cada título con un blanco
// delante) y ninguna fila de datos; selección por filas enteras.
void IniciarGrilla(Grilla* grilla, int columnas, const QStringList& titulos);
void IniciarGrilla(Grilla* grilla, const QStringList& titulos);
// Ancho en twips de cada una de las primeras "columnas" columnas (a lo sumo 35; los
// anchos que faltan valen 0 y ocultan la columna).
void AnchoColumnas(Grilla* grilla, int columnas, const QList<int>& anchos);
void AnchoColumnas(Grilla* grilla, const QList<int>& anchos);
// Rótulo y valor: 1 fila, columna 0 fija (rótulo a la derecha) y columna 1 (valor a la izquierda).
void IniciarGrillaDosColumnas(Grilla* grilla, int ancho0, int ancho1);
// Una lista de una columna, una fila vacía y nada fijo (la forma de CargarPrimeraColumna).
void IniciarGrillaUnaColumna(Grilla* grilla, int ancho);

// Los aspectos: bloqueada, habilitada y guardada. Las formas completas pintan todas las
// superficies de un color (las listas de una columna); las simples, el resto de grillas.
void GrillaBloqueada(Grilla* grilla);
void GrillaHabilitada(Grilla* grilla);
void GrillaGuardada(Grilla* grilla);
void GrillaBloqueadaSimple(Grilla* grilla);
void GrillaHabilitadaSimple(Grilla* grilla);
void GrillaGuardadaSimple(Grilla* grilla);

// Los colores de selección, que son el estado de la grilla: gris claro fila elegida (y
// con la grilla sin fila actual, la fila 1 pasa a ser la actual), amarillo fila tomada
// para modificar, rojo fila por eliminar. Sin filas de datos ResaltarFila no cambia nada.
void ResaltarFila(Grilla* grilla);
void ResaltarFilaAmarillo(Grilla* grilla);
void ResaltarFilaRojo(Grilla* grilla);

// Marcada, la columna toma el ancho dado; sin marcar o a medias, se oculta.
void MostrarOcultarColumna(QCheckBox* casilla, Grilla* grilla, int columna, int ancho);
