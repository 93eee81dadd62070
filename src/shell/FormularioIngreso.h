#pragma once

#include <QString>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Lo que comparten las dos ventanas que piden usuario y contraseña (el ingreso al sistema
// y el registro de contraseña): el título, las cajas TxtUsu y TxtCon con sus etiquetas y
// los botones CmdAceptar y CmdCancelar, dispuestos de arriba abajo. Cada ventana le pone
// después su letra, sus ayudas y sus márgenes.
struct FormularioIngreso {
    QLabel* titulo;
    QLabel* lblUsu;
    QLabel* lblCon;
    QLineEdit* txtUsu;
    QLineEdit* txtCon;
    QPushButton* cmdAceptar;
    QPushButton* cmdCancelar;
    QGridLayout* campos;       // las etiquetas y las cajas
    QHBoxLayout* botones;      // un espacio y los dos botones
    QVBoxLayout* disposicion;  // título, campos y botones
};

FormularioIngreso CrearFormularioIngreso(QWidget* ventana, const QString& titulo);
