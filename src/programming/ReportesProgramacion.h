#pragma once

#include "shared/BusquedaLista.h"
#include "shared/SentenciaLista.h"

#include <QList>
#include <QString>
#include <QStringList>

// Las programaciones y las solicitudes de cotización guardadas: las sentencias de sus
// líneas, para la ventana que muestra e imprime una, las de las listas de las últimas
// guardadas y su eliminación. Todo valor va enlazado; el texto buscado es literal (un % o
// un _ no son comodines) y se compara como prefijo. Corren sobre ConexionActual().

// --- Las líneas de un documento ------------------------------------------------------------

// Las cinco columnas de búsqueda de las líneas; la última es la del costo (exacta, o por
// su comienzo con la búsqueda automática marcada).
QStringList ColumnasBusquedaProgramacion();
QStringList ColumnasBusquedaCotizacion();
// "Suministro", "Suministro Esencial" y "Suministro NO Esencial" toman tres cajas.
bool TresCajasLineasReporte(const QString& columna);

// Una programación: código, suministro, forma, concentración, costo promedio, los doce
// meses, CPM, total, "%/Inc.", lo programado, su costo ("0.00") y la observación, en el
// orden de clase, nombre, forma y concentración del suministro. Lo programado es el total
// más su incremento redondeado al par, como lo calculó la ventana que la guardó.
constexpr int kColumnasProgramacion = 26;  // las tres últimas quedan vacías
constexpr int kCamposProgramacion = 23;
constexpr int kColumnaCostoProgramacion = 21;
QStringList TitulosLineasProgramacion();
QList<int> AnchosLineasProgramacion();
SentenciaLista SentenciaLineasProgramacion(int numero, const BarraBusqueda& barra);

// Una solicitud: código, suministro, forma, concentración, cantidad, costo unitario y costo
// total ("0.00").
constexpr int kColumnasCotizacion = 7;
constexpr int kColumnaTotalCotizacion = 6;
QStringList TitulosLineasCotizacion();
QList<int> AnchosLineasCotizacion();
SentenciaLista SentenciaLineasCotizacion(int numero, const BarraBusqueda& barra);

// --- Las listas de los guardados -------------------------------------------------------------
// Los 50 de número más alto que cumplen la búsqueda, el más alto primero. Una programación
// de todas las fuentes (fuente 0) sale con "TODAS"; un texto que falta sale vacío. No salen
// los documentos cuya fuente o programa ya no existen.

enum class ClaseGuardado { Programacion, Cotizacion };

struct DatosListaGuardados {
    const char* codigo;  // el del reporte que recibe la elección
    const char* titulo;
    const char* imagen;
    const char* sinGuardados;
    const char* sinBusqueda;
    const char* nombre;  // "programación", para las preguntas y avisos de la eliminación
};
const DatosListaGuardados& DatosLista(ClaseGuardado clase);
QStringList TitulosListaGuardados(ClaseGuardado clase);
QList<int> AnchosListaGuardados(ClaseGuardado clase);
// La segunda, "F. / Reposición", es la que se elige al abrir.
QStringList ColumnasBusquedaListaGuardados(ClaseGuardado clase);
constexpr int kColumnaInicialGuardados = 1;
bool TresCajasListaGuardados(const QString& columna);
SentenciaLista SentenciaListaGuardados(ClaseGuardado clase, const BarraBusqueda& barra);

// Borra las líneas y la cabecera del documento en una transacción: todo o nada.
void EliminarGuardado(ClaseGuardado clase, int numero);
