#pragma once

#include "shared/Marcas.h"

#include <QString>
#include <QStringList>

class QComboBox;

// Listas fijas en combos. Cada elemento lleva un dato entero (el primero de una lista
// fija vale 1, el segundo 2, ...) que las ventanas leen para saber qué se eligió.
//
// El evento Click de un combo es su señal currentIndexChanged: corre igual cuando el
// usuario elige y cuando el programa fija el elemento. Llenar un combo no la dispara:
// como siempre, sólo elegir un elemento lo hace.

// Elige esa posición (-1 ninguna); el Click corre sólo si lo elegido cambia.
void ElegirEnCombo(QComboBox* combo, int posicion);
// Agrega un elemento al final sin cambiar lo elegido ni disparar el Click.
void AgregarItemCombo(QComboBox* combo, const QString& texto, int dato);
// Dato del elemento (el elegido si no se da la posición); 0 sin elemento.
int DatoCombo(const QComboBox* combo, int posicion = -1);
// Lo que un elemento guarda además de su dato numérico: el código de texto de su fila (un
// "01" sigue siendo "01") y, en las listas de clasificaciones, qué es el elemento. Del
// elegido si no se da la posición; vacío o Ninguno sin elemento.
QString CodigoCombo(const QComboBox* combo, int posicion = -1);
void FijarCodigoCombo(QComboBox* combo, int posicion, const QString& codigo);
ElementoMarca ElementoCombo(const QComboBox* combo, int posicion = -1);
void FijarElementoCombo(QComboBox* combo, int posicion, ElementoMarca elemento);

// Los doce meses en minúsculas ("enero" ... "diciembre") con los datos 1 a 12; no elige
// ninguno ni vacía la lista.
void CargarComboMeses(QComboBox* combo);
// De "primero" a "ultimo": el número, un blanco y la palabra en singular para 1 y en
// plural para los demás; con "blanco", antes un elemento vacío de dato 0. No elige ninguno.
void CargarComboNumeros(QComboBox* combo, int primero, int ultimo, const QString& singular, const QString& plural,
                        bool blanco);
// Los primeros "cantidad" textos (a lo sumo 16) con los datos 1, 2, ...; después elige
// la posición dada (-1 ninguna), lo que corre su Click.
void CargarComboLista(QComboBox* combo, int cantidad, const QStringList& textos, int posicion);
// Elige el primer elemento con ese texto exacto (o con ese dato); si no hay, ninguno.
void SeleccionarComboTexto(QComboBox* combo, const QString& texto);
void SeleccionarComboDato(QComboBox* combo, int dato);
// Tras llenar las clasificaciones: con elementos agrega uno vacío (dato 0, "sin filtro");
// sin elementos deja el combo gris y deshabilitado.
void PrepararComboClasificacion(QComboBox* combo);
