/*
 * Compares two pictures of the same strip of a grid, one taken unscrolled and one at the far
 * right, pixel by pixel. SiguenALaVista works out the strip from the visible columns, and
 * FranjaGrilla scrolls, lets pending events run and grabs it. The first differing pixel becomes
 * the failure message, as a position and a row.
 */
#include "support/GrillaALaVista.h"

#include "platform/widgets/Grilla.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>

#include <algorithm>
#include <string>

namespace {

QImage FranjaGrilla(Grilla* grilla, const QRect& franja, int desplazamiento)
{
    grilla->horizontalScrollBar()->setValue(desplazamiento);
    QApplication::processEvents();
    return grilla->grab(franja).toImage();
}

}  // namespace

::testing::AssertionResult SiguenALaVista(Grilla* grilla, int columnas)
{
    QScrollBar* barra = grilla->horizontalScrollBar();
    if (barra->maximum() == 0) return ::testing::AssertionFailure() << "la grilla cabe en su ventana";
    const int antes = barra->value();
    barra->setValue(0);
    QApplication::processEvents();
    // La franja de esas columnas tal como se ven sin desplazar, desde los títulos.
    const int primera = grilla->ColumnasFijas() > 0 ? 1 : 0;
    // The right edge is the furthest end of the visible columns. A fixed column is outside the
    // model, so columnas = 3 with fixed columns measures model columns 0 and 1.
    int borde = 0;
    for (int columna = primera; columna < columnas; ++columna)
        if (!grilla->isColumnHidden(columna - primera))
            borde = std::max(borde, grilla->columnViewportPosition(columna - primera) +
                                        grilla->columnWidth(columna - primera));
    const QRect vista = grilla->viewport()->geometry();
    // Grid coordinates, not viewport ones: starting at y = 0 takes in the titles above the
    // viewport.
    const QRect franja(vista.left(), 0, borde, vista.bottom() + 1);
    if (franja.width() <= 0) return ::testing::AssertionFailure() << "esas columnas no se ven";
    const QImage quieta = FranjaGrilla(grilla, franja, 0);
    const QImage desplazada = FranjaGrilla(grilla, franja, barra->maximum());
    barra->setValue(antes);
    QApplication::processEvents();
    for (int y = 0; y < quieta.height(); ++y)
        for (int x = 0; x < quieta.width(); ++x)
            if (quieta.pixel(x, y) != desplazada.pixel(x, y)) {
                // rowAt expects viewport coordinates, hence the subtraction.
                const int fila = grilla->rowAt(y - vista.top());
                return ::testing::AssertionFailure()
                       << "desplazada, la franja cambia en " << x << "," << y << " ("
                       << (y < vista.top() ? std::string("los títulos")
                                           : "la fila " + std::to_string(fila + (grilla->FilasFijas() > 0 ? 1 : 0)))
                       << ")";
            }
    return ::testing::AssertionSuccess();
}
