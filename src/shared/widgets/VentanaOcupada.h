#pragma once

#include <QPointer>
#include <QWidget>

// La ventana deshabilitada y el reloj de arena mientras dura un trabajo; todo vuelve a
// su estado al salir, también ante un error, el foco incluido: deshabilitada, la ventana lo
// suelta y Qt no se lo devuelve al habilitarla.
class VentanaOcupada {
public:
    explicit VentanaOcupada(QWidget* ventana);
    ~VentanaOcupada();
    VentanaOcupada(const VentanaOcupada&) = delete;
    VentanaOcupada& operator=(const VentanaOcupada&) = delete;

private:
    QPointer<QWidget> ventana_;
    // El control de la ventana que tenía el foco al empezar, si ella lo tenía.
    QPointer<QWidget> foco_;
    bool teniaFoco_ = false;
};
