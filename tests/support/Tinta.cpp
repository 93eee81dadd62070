/*
 * Measures what a widget draws by grabbing it as an image and visiting the pixels that differ
 * clearly from its background; one function counts those pixels, the other the distinct columns
 * they fall in.
 */
#include "support/Tinta.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include <cstdlib>
#include <functional>

namespace {

// Recorre los puntos de tinta del control.
void RecorrerTinta(QWidget* control, const std::function<void(int x, int y)>& punto)
{
    const QImage imagen = control->grab().toImage();
    const QColor fondo = imagen.pixelColor(1, imagen.height() / 2);
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor color = imagen.pixelColor(x, y);
            // Sums the differences of the three channels: 20 + 20 + 20 = 60 still counts as
            // background, 61 as ink.
            if (std::abs(color.red() - fondo.red()) + std::abs(color.green() - fondo.green()) +
                    std::abs(color.blue() - fondo.blue()) >
                60)
                punto(x, y);
        }
}

}  // namespace

int Tinta(QWidget* control)
{
    int tinta = 0;
    RecorrerTinta(control, [&tinta](int, int) { ++tinta; });
    return tinta;
}

int ColumnasConTinta(QWidget* control)
{
    QList<int> columnas;
    RecorrerTinta(control, [&columnas](int x, int) {
        // Pixels arrive row by row, so the same column comes up repeatedly and must be counted
        // once.
        if (!columnas.contains(x)) columnas << x;
    });
    return int(columnas.size());
}
