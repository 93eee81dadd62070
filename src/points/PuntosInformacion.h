#pragma once

#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// La lista de puntos de información de la que una ventana toma un punto: qué puntos ve
// cada ventana que la abre (por su código de opción, comparado tal cual), la búsqueda,
// la forma de la grilla y lo que se entrega de la fila elegida.

// Las entradas del buscador; la segunda se elige al abrir.
inline const QString kBuscarCodigo = QStringLiteral("Código");
inline const QString kBuscarPunto = QString::fromUtf8("Punto de Información");

// Los avisos de una lista vacía: la primera carga y una búsqueda.
inline const QString kSinPuntosActivos = QString::fromUtf8("No hay puntos de información (PI) activos.");
inline const QString kSinPuntosBusqueda = QString::fromUtf8("No hay puntos de información (PI) con esa búsqueda.");

// La lista muestra a lo sumo estos puntos: a uno más allá se llega buscando.
constexpr int kMaximoPuntosLista = 50;

// Columnas de la grilla, en el orden de los campos de la sentencia.
enum ColumnaPunto {
    kPunId,
    kPunCodigo,
    kPunClaseNombre,
    kPunTipo,
    kPunNivel,
    kPunEnvio,
    kPunMaximo,
    kPunMinimo,
    kPunActivo,
    kColumnasListaPuntos
};

// Lo que la barra de búsqueda escribió. Con buscar en false no se busca (primera carga).
struct BusquedaPuntos {
    bool buscar = false;
    QString columna;               // el texto de CboCol
    QString codigo;                // TxtBus, con "Código"
    std::array<QString, 3> punto;  // nombre, tipo y envío (TxtBu1 a TxtBu3)
};

// true sólo para la modificación de puntos: la columna "A" se ve con sus marcas y el
// nombre es más angosto.
bool ListaConActivos(const QString& codigoVentana);

const QStringList& TitulosListaPuntos();
// Anchos en twips de las nueve columnas para la ventana que abre la lista.
QList<int> AnchosListaPuntos(const QString& codigoVentana);

// La sentencia de la lista: los puntos (nunca el punto 0) que la ventana puede usar, con
// las condiciones de la búsqueda además de ese filtro, por clase y nombre, a lo sumo
// kMaximoPuntosLista. Los textos buscados son el comienzo literal de su campo.
SentenciaLista SentenciaListaPuntos(const QString& codigoVentana, const BusquedaPuntos& busqueda);

// El punto de una fila de la grilla tal como se entrega a la ventana que abrió la lista.
struct PuntoElegido {
    int id = 0;
    QString codigo;
    QString claseNombre;
    QString tipo;
    QString nivel;
    QString maximo;
    QString minimo;

    // Clase y nombre, " (", el código y ")".
    QString Texto() const;
};
// Las celdas de una fila, en el orden de las columnas.
PuntoElegido LeerPuntoElegido(const QStringList& celdas);

// Entrega el punto a la ventana que abrió la lista con ese código (la inscrita en
// ReceptoresPunto), con los argumentos de esa ventana. Un código que no es de ninguna de
// ellas, o sin ventana inscrita, no entrega nada; true si entregó.
bool EntregarPunto(const QString& codigoVentana, const PuntoElegido& punto);
