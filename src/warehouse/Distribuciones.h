#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"
#include "warehouse/DocumentosAlmacen.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

struct ParametrosReporte;

// Las distribuciones guardadas (TblSalidas con sus filas del libro, tipo 30): las
// sentencias de sus líneas, para la ventana que muestra, busca e imprime una, y la de la
// lista de las últimas guardadas, para su lista de elección. Todo valor va enlazado; el
// texto buscado es literal y se compara como prefijo.

constexpr int kFilaInicialDistribucion = 12;

// --- Las líneas: código, suministro, forma, concentración, lote, vencimiento, cantidad,
// costo unitario del libro, costo total (cantidad por costo) y, ocultos,
// genérico, nacional y clase del suministro; en el orden de clase, nombre, forma y
// concentración. La búsqueda es la de las líneas de los documentos del almacén.
constexpr int kColumnasLineasDistribucion = 12;
constexpr int kColumnaTotalDistribucion = 8;
QStringList TitulosLineasDistribucion();
QList<int> AnchosLineasDistribucion();
// Sin búsqueda (barra.buscar false) todas las líneas; con ella, las de la columna elegida.
// El costo y el total, como se muestra el dinero.
SentenciaLista SentenciaLineasDistribucion(int salida, const BarraBusqueda& barra);
// Todas las líneas, con el costo del libro tal como se guardó: lo que lleva el archivo.
SentenciaLista SentenciaLineasArchivoDistribucion(int salida);
// Las nueve columnas del visor de un documento, con el costo del lote.
SentenciaLista SentenciaLineasDistribucionLote(int salida);
// Los parámetros de su impresión (el número va en el lugar del documento).
ParametrosReporte ParametrosDistribucion(const ImpresionDocumento& valores);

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

// --- El guardado de una distribución: la cabecera (TblSalidas), una fila del libro por
// línea (tipo 30, saldo corrido y valor del saldo al costo de la línea), los lotes que
// quedan en 0 cerrados, la etapa y la marca del último uso. Corre sobre ConexionActual().

// Una línea de la grilla de la distribución.
struct LineaDistribucionNueva {
    int suministro = 0;
    int lote = 0;
    qint64 cantidad = 0;
    QString costo;  // costo unitario del lote, con "."
};

struct DistribucionNueva {
    int numero = 0;  // SalId propuesto al empezar el documento
    int punto = 0;
    int representante = 0;
    int fuente = 0;
    int programa = 0;  // 0 sin programa
    QDate fecha;
    QString observacion;  // vacía: sin observación
    std::vector<LineaDistribucionNueva> lineas;
};

// El número que "&Nuevo" propone: el SalId más alto más uno (1 sin distribuciones).
int NumeroSalidaSiguiente();

// Niega con el error "¡El registro Nº ... ya fue guardado!" (OperacionRechazada) si ese
// número ya está en TblSalidas (otra copia del programa lo guardó después de proponerse).
void ExigirNumeroSalidaLibre(int numero);

// Guarda la distribución en una sola transacción y devuelve true. Dentro de ella, antes de
// escribir, vuelve a pasar los controles de fecha, mira que el número siga libre y que cada
// lote tenga todavía lo que las líneas le sacan (sumadas las de un mismo suministro y
// lote); el que niega sube como OperacionRechazada y un error de la base como
// ErrorBaseDatos: nada queda escrito (y la etapa en memoria vuelve a la de antes). Escritas
// las filas, cierra los lotes del documento cuyo saldo en el libro quedó en 0. Guardada,
// deja en IdObservacion la clave de su observación (0 sin observación).
bool GuardarDistribucion(const DistribucionNueva& distribucion);
