#include "support/Tinta.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdlib>

int Tinta(QWidget* control)
{
    const QImage imagen = control->grab().toImage();
    const QColor fondo = imagen.pixelColor(1, imagen.height() / 2);
    int tinta = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor punto = imagen.pixelColor(x, y);
            if (std::abs(punto.red() - fondo.red()) + std::abs(punto.green() - fondo.green()) +
                    std::abs(punto.blue() - fondo.blue()) >
                60)
                ++tinta;
        }
    return tinta;
}
