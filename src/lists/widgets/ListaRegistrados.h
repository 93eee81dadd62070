#pragma once

#include <QString>

#include <functional>

class Grilla;
class QLabel;
class QWidget;

// Lo común de las ventanas de registros y de informes con una lista de sólo lectura: su lista de
// registrados (sólo lectura) y los rótulos que van sobre el fondo de la ventana.

// La lista: la ayuda muestra el texto de la celda de datos bajo el ratón, el clic derecho
// abre el menú de la grilla con filas, columnas y la exportación, al tomar el foco la
// fila queda gris, F5 la exporta a Excel con el título de la ventana y Enter pasa el foco
// a "alEnter". Supr no hace nada. "describirMenu" agrega lo suyo a MenuGrilla (leyendas, doble clic).
void PrepararListaRegistrados(Grilla* grilla, QWidget* alEnter, std::function<void()> describirMenu = {});
// El clic derecho en el fondo de la ventana abre el menú de estado.
void PrepararMenuFondo(QWidget* ventana);
// El título grande de la ventana y los rótulos de sección (sobre la lista, sobre las cajas).
QLabel* CrearTituloRegistro(const QString& texto);
QLabel* CrearSeccionRegistro(const QString& texto);
