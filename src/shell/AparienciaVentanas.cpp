#include "shell/AparienciaVentanas.h"

#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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

QString EstiloMenusDesplegables()
{
    return QStringLiteral(
        "QMenu { background: white; border: 1px solid palette(dark); padding: 2px; }"
        "QMenu::item { background: rgb(255, 192, 255); color: black; padding: 3px 20px 3px 16px; }"
        "QMenu::item:selected { background: rgb(255, 255, 0); color: black; }"
        "QMenu::item:disabled { color: gray; }"
        "QMenu::item:disabled:selected { background: rgb(255, 255, 0); }"
        "QMenu::separator { height: 1px; background: palette(dark); margin: 2px 0px; }");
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
    // La geometría de un control que no es ventana (un hijo del MDI) es relativa a su padre:
    // se centra sobre la ventana que lo contiene.
    const QWidget* base = sobre ? sobre->window() : nullptr;
    const QScreen* pantalla = base ? base->screen() : ventana->screen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QRect marco = ventana->frameGeometry();
    const QPoint centro = base ? base->frameGeometry().center() : area.center();
    const QPoint esquina = centro - QPoint(marco.width() / 2, marco.height() / 2);
    // Dentro de la pantalla; una ventana más grande que ella queda arriba a la izquierda.
    ventana->move(std::clamp(esquina.x(), area.left(), std::max(area.left(), area.right() + 1 - marco.width())),
                  std::clamp(esquina.y(), area.top(), std::max(area.top(), area.bottom() + 1 - marco.height())));
}

void ColocarAlLado(QWidget* ventana, const QWidget* junto)
{
    const QScreen* pantalla = junto ? junto->screen() : ventana->screen();
    if (!junto || !pantalla) {
        CentrarVentana(ventana);
        return;
    }
    const QRect area = pantalla->availableGeometry();
    const QRect otra = junto->frameGeometry();
    const QRect marco = ventana->frameGeometry();
    const int libreDerecha = area.right() - otra.right();
    const int libreIzquierda = otra.left() - area.left();
    int x = 0;
    if (libreDerecha >= marco.width()) x = otra.right() + 1;
    else if (libreIzquierda >= marco.width()) x = otra.left() - marco.width();
    else if (libreDerecha >= libreIzquierda) x = area.right() + 1 - marco.width();
    else x = area.left();
    const int y = std::clamp(otra.top(), area.top(), std::max(area.top(), area.bottom() + 1 - marco.height()));
    ventana->move(x, y);
}

void AtenderRepintados()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void EnterPasaA(QWidget* desde, QWidget* hacia) { new PasoConEnter(desde, hacia); }
