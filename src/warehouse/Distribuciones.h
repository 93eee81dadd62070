#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

// Las distribuciones guardadas (TblSalidas con sus filas del libro, tipo 30): las
// sentencias de sus líneas, para la ventana que muestra, busca e imprime una, y la de la
// lista de las últimas guardadas, para su lista de elección. Todo valor va enlazado; el
// texto buscado es literal y se compara como prefijo.

constexpr int kFilaInicialDistribucion = 12;

// --- Las líneas: código, suministro, forma, concentración, lote, vencimiento, cantidad,
// costo unitario del libro, costo total (cantidad por costo, dos decimales) y, ocultos,
// genérico, nacional y clase del suministro; en el orden de clase, nombre, forma y
// concentración. La búsqueda es la de las líneas de los documentos del almacén.
constexpr int kColumnasLineasDistribucion = 12;
constexpr int kColumnaTotalDistribucion = 8;
QStringList TitulosLineasDistribucion();
QList<int> AnchosLineasDistribucion();
// Sin búsqueda (barra.buscar false) todas las líneas; con ella, las de la columna elegida.
SentenciaLista SentenciaLineasDistribucion(int salida, const BarraBusqueda& barra);

// --- La lista: las 50 distribuciones de número más alto (con las que empatan con la
// última) que cumplen la búsqueda, la más alta primero. Sólo sale una distribución con
// alguna fila del libro y con su punto, su representante, su fuente y su programa.
constexpr int kColumnasListaDistribuciones = 8;
QStringList TitulosListaDistribuciones();
QList<int> AnchosListaDistribuciones();
// Las siete de CboCol; la segunda, "Nº Documento", es la que se elige al abrir.
QStringList ColumnasBusquedaListaDistribuciones();
constexpr int kColumnaInicialListaDistribuciones = 1;
SentenciaLista SentenciaListaDistribuciones(const BarraBusqueda& barra);
