#pragma once

#include "export/LectorGrilla.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

// Los diseños de cabecera de cada clave de reporte (qué valor va a qué celda, en el orden
// en que se escriben) y los recorridos de las grillas (qué columna de la grilla llena cada
// columna de la hoja). Son datos: cada ventana de reportes agrega aquí sus claves.

struct ParametrosReporte;

struct ContextoCabecera {
    const LectorGrilla* grilla = nullptr;           // la grilla que se exporta, si la hay
    const ParametrosReporte* parametros = nullptr;  // los de la exportación en curso
};

// Un valor de cabecera: un texto, o una fecha (QDate) donde el diseño lo pide así.
// Un QVariant inválido no escribe la celda (deja lo que tiene la plantilla).
using ValorCabecera = std::function<QVariant(const ContextoCabecera&)>;

struct EscrituraCelda {
    int fila = 0;  // desde 0; si relativaDatos, filas respecto de la primera fila de datos
    int columna = 0;
    bool relativaDatos = false;
    ValorCabecera valor;
};
using DisenoCabecera = std::vector<EscrituraCelda>;

struct ColumnaRecorrido {
    int columnaHoja;    // desde 0 (A = 0)
    int columnaGrilla;  // desde 0
};
using Recorrido = std::vector<ColumnaRecorrido>;

struct DisenoGrilla {
    DisenoCabecera cabecera;
    Recorrido recorrido;
    // La exportación genérica de cualquier grilla: pregunta si seguir a las 100, 300...
    // filas y sólo da formato a las columnas que tiene la grilla.
    bool generica = false;
    // Las columnas del final de la grilla sin título ni datos no se imprimen (la hoja se
    // recorta tras la última que tiene algo), así una matriz de pocas columnas no deja
    // columnas vacías con formato.
    bool recortarVacias = false;
};

// Las tablas, con la clave comparada tal cual (mayúsculas y minúsculas distintas).
// nullptr: la clave no tiene diseño y no escribe nada.
const DisenoCabecera* BuscarDisenoReporte(const QString& clave);
const DisenoGrilla* BuscarDisenoGrilla(const QString& clave);
const Recorrido* BuscarRecorridoGrafica(const QString& clave);

// Para escribir los diseños como se leen: Escribir("D3", Parametro(0)).
EscrituraCelda Escribir(const char* celda, ValorCabecera valor);
// Una celda de la fila que está 'desplazamiento' filas arriba (negativo) de la primera de datos.
EscrituraCelda EscribirSobreDatos(int desplazamiento, int columna, ValorCabecera valor);
ValorCabecera Parametro(int indice);           // el valor de ese índice de los parámetros del reporte
ValorCabecera Valor(const QString& variable);  // un valor compartido de texto, leído al escribir
ValorCabecera ComoFecha(const QDate& variable);
ValorCabecera ComoTexto(const int& variable);  // un valor compartido entero, escrito como texto
ValorCabecera Institucion();                   // ClaseInstitucion, un espacio y NombreInstitucion
ValorCabecera TituloGrilla(int columna);       // la fila 0 de la grilla en esa columna
ValorCabecera TituloExportacion();             // el título de los parámetros del reporte
// "B:M" <- columnas de la grilla desde la primera dada, en orden.
Recorrido Tramo(const char* columnasHoja, int primeraColumnaGrilla);
Recorrido Tramos(std::initializer_list<Recorrido> tramos);
// El bloque de la institución que repiten muchas cabeceras: departamento, red, municipio,
// institución y responsable, en esas celdas.
DisenoCabecera BloqueInstitucion(const char* departamento, const char* red, const char* municipio,
                                 const char* institucion, const char* responsable);
// Las partes de una cabecera, una detrás de otra.
DisenoCabecera Juntar(std::initializer_list<DisenoCabecera> partes);

// El tipo de solicitud que imprimen las solicitudes de cotización y de compra: el tipo y,
// salvo que la fila "Suministros Solicitados:" diga "0", ", " y lo que dice.
QString TipoSolicitudReporte(const QString& tipo, const QString& suministros);
