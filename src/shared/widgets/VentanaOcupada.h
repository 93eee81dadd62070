#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

// La ventana deshabilitada y el reloj de arena mientras dura un trabajo; todo vuelve a
// su estado al salir, también ante un error.
class VentanaOcupada {
public:
    explicit VentanaOcupada(QWidget* ventana) : ventana_(ventana)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ventana_->setEnabled(false);
    }
    ~VentanaOcupada()
    {
        if (ventana_) ventana_->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    VentanaOcupada(const VentanaOcupada&) = delete;
    VentanaOcupada& operator=(const VentanaOcupada&) = delete;

private:
    QPointer<QWidget> ventana_;
};
