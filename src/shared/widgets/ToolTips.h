#pragma once

#include <QString>

class QPushButton;
class QWidget;

// Las ayudas de los controles. Cada una pone primero el puntero de flecha con signo de
// pregunta y después la ayuda. Las ventanas las llaman al mover el ratón sobre el control
// (la señal mouseMoved de su comportamiento, Campos.h) o al armar la ventana.

// Botones: un código ("AC1", "NU1", "BUS", ...) da su texto fijo; otro texto es la ayuda misma.
void ToolTipBoton(QWidget* boton, const QString& codigo);
// Un botón con ese nombre de control y título cuya ayuda (ToolTipBoton) se arma al pasar
// el ratón sobre él.
QPushButton* CrearBotonAyuda(const char* nombre, const QString& titulo, const QString& ayuda, QWidget* padre = nullptr);
// La ayuda con el texto tal cual: un texto con marcas de HTML no se muestra como formato.
void ToolTipTextoPlano(QWidget* control, const QString& texto);
// Casillas que muestran u ocultan una columna ("COD", "SUM", ...).
void ToolTipColumna(QWidget* casilla, const QString& codigo);
// Cajas de observación ("OBS").
void ToolTipObservacion(QWidget* caja, const QString& codigo);
// Cajas coloreadas: por el tipo ("Codigo", "Saldo", "CostoUni", ...) y el color de fondo
// de la caja, con los valores que dejó el coloreo en ValoresAyudaColor. Un tipo o un
// color que no están en la tabla dejan la ayuda como estaba.
void ToolTipColorTexto(QWidget* caja, const QString& tipo);
