#pragma once

#include <QMainWindow>

class QMdiArea;
class QPushButton;

// Una ventana principal como la del programa, para mirar el foco: su área de hijas y un fondo
// que toma el foco cuando ninguna hija lo tiene, con una hija de una caja, "&Aceptar" y
// "&Cancelar" que cuenta sus Cancelar.
class PrincipalConHija : public QMainWindow {
public:
    PrincipalConHija();
    // La muestra activa, con el foco en Aceptar; false si no lo logra.
    bool MostrarConFocoEnAceptar();

    QMdiArea* area;
    QWidget* hija;
    QPushButton* aceptar;
    QPushButton* cancelar;
    int cancelados = 0;
};
