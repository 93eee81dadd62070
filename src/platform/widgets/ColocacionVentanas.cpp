#include "platform/widgets/ColocacionVentanas.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Antes de mostrarse por primera vez una ventana no conoce su borde: se supone el de un
// gestor de ventanas común (título arriba y bordes finos).
constexpr int kBordeSupuesto = 4;
constexpr int kTituloSupuesto = 28;

class ColocacionVentanas : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        // La ventana que se muestra, y la que su propio código mueve al abrirse (centrada
        // sobre una pantalla más chica que ella); lo que el usuario arrastra después queda.
        const QEvent::Type tipo = evento->type();
        if ((tipo != QEvent::Show && tipo != QEvent::Move) || !objeto->isWidgetType() || colocando_) return false;
        auto* ventana = static_cast<QWidget*>(objeto);
        if (!ventana->isWindow()) return false;
        if (tipo == QEvent::Move && (!ventana->isVisible() || Expuesta(ventana))) return false;
        colocando_ = true;
        Colocar(ventana);
        colocando_ = false;
        return false;
    }

private:
    static bool Expuesta(const QWidget* ventana)
    {
        return ventana->windowHandle() && ventana->windowHandle()->isExposed();
    }

    static void Colocar(QWidget* ventana)
    {
        const Qt::WindowType tipo = ventana->windowType();
        if (tipo != Qt::Window && tipo != Qt::Dialog) return;
        const QScreen* pantalla = ventana->screen();
        if (!pantalla || ventana->isMaximized() || ventana->isFullScreen()) return;
        QMargins borde(kBordeSupuesto, kTituloSupuesto, kBordeSupuesto, kBordeSupuesto);
        const QRect marco = ventana->frameGeometry();
        const QRect cuerpo = ventana->geometry();
        if (marco != cuerpo)
            borde = QMargins(cuerpo.left() - marco.left(), cuerpo.top() - marco.top(), marco.right() - cuerpo.right(),
                             marco.bottom() - cuerpo.bottom());
        const QRect dentro = MarcoDentroDe(cuerpo + borde, pantalla->availableGeometry()) - borde;
        if (dentro.size() != cuerpo.size()) {
            // Una ventana de tamaño fijo se deja achicar: sus controles se ordenan en lo que hay.
            ventana->setMinimumSize(ventana->minimumSize().boundedTo(dentro.size()));
            ventana->setMaximumSize(ventana->maximumSize().boundedTo(dentro.size()));
            ventana->resize(dentro.size());
        }
        // Una ventana que nadie colocó la pone el gestor de ventanas, dentro de la pantalla.
        if (ventana->testAttribute(Qt::WA_Moved) && dentro.topLeft() != cuerpo.topLeft())
            ventana->move(dentro.topLeft() - QPoint(borde.left(), borde.top()));
    }

    bool colocando_ = false;
};

}  // namespace

QRect MarcoDentroDe(const QRect& marco, const QRect& area)
{
    QRect dentro(marco.topLeft(), marco.size().boundedTo(area.size()));
    dentro.moveLeft(std::clamp(dentro.left(), area.left(), area.right() + 1 - dentro.width()));
    dentro.moveTop(std::clamp(dentro.top(), area.top(), area.bottom() + 1 - dentro.height()));
    return dentro;
}

QObject* InstalarColocacionVentanas()
{
    auto* colocacion = new ColocacionVentanas(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(colocacion);
    return colocacion;
}
