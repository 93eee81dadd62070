#include "shell/AparienciaVentanas.h"

#include <QFont>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

class PasoConEnter : public QObject {
public:
    PasoConEnter(QWidget* desde, QWidget* hacia) : QObject(desde), hacia_(hacia) { desde->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !hacia_) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        hacia_->setFocus();
        return true;
    }

private:
    QPointer<QWidget> hacia_;
};

}  // namespace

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
    const QRect marco = ventana->frameGeometry();
    ventana->move(area.center() - QPoint(marco.width() / 2, marco.height() / 2));
}

void EnterPasaA(QWidget* desde, QWidget* hacia) { new PasoConEnter(desde, hacia); }
