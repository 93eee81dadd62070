/*
 * Supplies the bold font, the one-pixel black strip and the centring that small windows share,
 * with no state kept between calls.
 */
#include "shell/AspectoVentanas.h"

#include <QFont>
#include <QScreen>
#include <QWidget>

QFont LetraNegrita()
{
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    return letra;
}

QWidget* CrearFranjaSuperior(QWidget* ventana)
{
    auto* franja = new QWidget(ventana);
    franja->setObjectName(QStringLiteral("PicSho"));
    franja->setFixedHeight(1);
    franja->setAutoFillBackground(true);
    QPalette negro = franja->palette();
    negro.setColor(QPalette::Window, Qt::black);
    franja->setPalette(negro);
    return franja;
}

void CentrarVentana(QWidget* ventana, const QWidget* sobre)
{
    QRect area;
    if (sobre) {
        area = sobre->frameGeometry();
    } else if (const QScreen* pantalla = ventana->screen()) {
        area = pantalla->availableGeometry();
    } else {
        return;
    }
    // The frame, title bar included, is what move() places: a frame 200 wide over an area centred
    // at x = 500 goes to x = 400.
    const QRect marco = ventana->frameGeometry();
    ventana->move(area.center() - QPoint(marco.width() / 2, marco.height() / 2));
}
