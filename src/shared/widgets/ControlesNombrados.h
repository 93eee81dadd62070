#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Los controles que las ventanas arman en código, ya con el nombre de la especificación
// como objectName (así las pruebas los encuentran con findChild). padre puede faltar
// cuando el control entra enseguida en un layout.

template <class Control>
Control* CrearControl(const char* nombre, QWidget* padre = nullptr)
{
    auto* control = new Control(padre);
    control->setObjectName(QString::fromLatin1(nombre));
    return control;
}

// Caja de texto; largo 0: sin límite de caracteres.
QLineEdit* CrearCaja(const char* nombre, int largo = 0, QWidget* padre = nullptr);
// Caja que sólo muestra un dato: centrada, de sólo lectura y deshabilitada.
QLineEdit* CrearCajaDato(const char* nombre, QWidget* padre = nullptr);
QComboBox* CrearCombo(const char* nombre, QWidget* padre = nullptr);
QPushButton* CrearBoton(const char* nombre, const QString& texto, QWidget* padre = nullptr);
// Rótulo alineado a la derecha, junto al control que nombra (su compañero para la tecla
// de acceso, si lo hay).
QLabel* CrearRotulo(const QString& texto, QWidget* companero = nullptr);
// El encabezado de una ventana de archivos, en negrita y más grande que el texto.
QLabel* CrearEncabezado(const QString& texto);
