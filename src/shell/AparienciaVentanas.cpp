#include "shell/AparienciaVentanas.h"

#include "shared/widgets/Teclas.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace {

// Antes de tener marco, el de un gestor de ventanas común (título arriba, bordes finos).
constexpr int kBordeLateralSupuesto = 4;
constexpr int kBordeTituloSupuesto = 28;

class PasoConEnter : public QObject {
public:
    PasoConEnter(QWidget* desde, QWidget* hacia) : QObject(desde), hacia_(hacia) { desde->installEventFilter(this); }

    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !hacia_) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (!EsEnter(tecla)) return false;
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

QMargins BordeVentana(const QWidget* ventana, const QWidget* modelo)
{
    const auto borde = [](const QWidget* v) -> std::optional<QMargins> {
        if (!v || !v->isWindow() || !v->isVisible()) return std::nullopt;
        const QRect marco = v->frameGeometry();
        const QRect cuerpo = v->geometry();
        if (marco == cuerpo) return std::nullopt;
        return QMargins(cuerpo.left() - marco.left(), cuerpo.top() - marco.top(), marco.right() - cuerpo.right(),
                        marco.bottom() - cuerpo.bottom());
    };
    // El gestor de ventanas pone el marco después de mostrarse la ventana: hasta entonces
    // vale el de otra ventana suya ya puesta.
    if (const auto propio = borde(ventana)) return *propio;
    if (const auto ajeno = borde(modelo ? modelo->window() : nullptr)) return *ajeno;
    for (const QWidget* otra : QApplication::topLevelWidgets())
        if (otra != ventana && otra->windowType() == Qt::Window)
            if (const auto ajeno = borde(otra)) return *ajeno;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    return QMargins(kBordeLateralSupuesto, kBordeTituloSupuesto, kBordeLateralSupuesto, kBordeLateralSupuesto);
}

QRect MarcoVentana(const QWidget* ventana, const QWidget* modelo)
{
    return ventana->geometry() + BordeVentana(ventana, modelo);
}

void MoverMarco(QWidget* ventana, const QPoint& esquina, const QWidget* modelo)
{
    if (ventana->frameGeometry() != ventana->geometry()) {
        // Con el marco puesto, Qt coloca el marco.
        ventana->move(esquina);
        return;
    }
    // Sin marco todavía se coloca el cuerpo y el gestor pone el marco alrededor.
    const QMargins borde = BordeVentana(ventana, modelo);
    ventana->setGeometry(QRect(esquina + QPoint(borde.left(), borde.top()), ventana->size()));
}

void MantenerMarcoEnPantalla(QWidget* ventana)
{
    const QScreen* pantalla = ventana->screen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QRect marco = ventana->frameGeometry();
    const QPoint esquina(std::clamp(marco.x(), area.left(), std::max(area.left(), area.right() + 1 - marco.width())),
                         std::clamp(marco.y(), area.top(), std::max(area.top(), area.bottom() + 1 - marco.height())));
    if (esquina != marco.topLeft()) MoverMarco(ventana, esquina);
}

void CentrarVentana(QWidget* ventana, const QWidget* sobre)
{
    // La geometría de un control que no es ventana (un hijo del MDI) es relativa a su padre:
    // se centra sobre la ventana que lo contiene.
    const QWidget* base = sobre ? sobre->window() : nullptr;
    const QScreen* pantalla = base ? base->screen() : ventana->screen();
    if (!pantalla) return;
    const QRect area = pantalla->availableGeometry();
    const QRect marco = MarcoVentana(ventana, base);
    const QPoint centro = base ? MarcoVentana(base).center() : area.center();
    const QPoint esquina = centro - QPoint(marco.width() / 2, marco.height() / 2);
    // Dentro de la pantalla; una ventana más grande que ella queda arriba a la izquierda.
    MoverMarco(ventana,
               QPoint(std::clamp(esquina.x(), area.left(), std::max(area.left(), area.right() + 1 - marco.width())),
                      std::clamp(esquina.y(), area.top(), std::max(area.top(), area.bottom() + 1 - marco.height()))),
               base);
}

void ColocarAlLado(QWidget* ventana, const QWidget* junto)
{
    const QScreen* pantalla = junto ? junto->screen() : ventana->screen();
    if (!junto || !pantalla) {
        CentrarVentana(ventana);
        return;
    }
    // Todo por los marcos: el título de la ventana queda dentro de la pantalla, donde el
    // ratón la alcanza.
    const QRect area = pantalla->availableGeometry();
    const QRect otra = MarcoVentana(junto);
    const QRect marco = MarcoVentana(ventana, junto);
    const int libreDerecha = area.right() - otra.right();
    const int libreIzquierda = otra.left() - area.left();
    int x = 0;
    if (libreDerecha >= marco.width()) x = otra.right() + 1;
    else if (libreIzquierda >= marco.width()) x = otra.left() - marco.width();
    else if (libreDerecha >= libreIzquierda) x = area.right() + 1 - marco.width();
    else x = area.left();
    x = std::max(x, area.left());
    const int y = std::clamp(otra.top(), area.top(), std::max(area.top(), area.bottom() + 1 - marco.height()));
    MoverMarco(ventana, QPoint(x, y), junto);
}

void AtenderRepintados()
{
    QGuiApplication::sync();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void EnterPasaA(QWidget* desde, QWidget* hacia) { new PasoConEnter(desde, hacia); }
