#include "shared/widgets/VentanaOcupada.h"

#include "platform/widgets/FocoVentana.h"

#include <QApplication>
#include <QMdiSubWindow>

namespace {

// El foco quedó sin dueño: en nadie, o en la ventana principal fuera de toda hija (su fondo,
// que Qt enfoca cuando ninguna lo tiene). Otra hija u otra ventana lo tomaron a propósito.
bool FocoSinDuenoOcupada(const QWidget* ventana)
{
    const QWidget* foco = QApplication::focusWidget();
    if (!foco) return true;
    if (foco->window() != ventana->window()) return false;
    for (const QWidget* w = foco; w; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(w) && !w->isAncestorOf(ventana)) return false;
    return true;
}

}  // namespace

VentanaOcupada::VentanaOcupada(QWidget* ventana) : ventana_(ventana)
{
    // El foco de la ventana, aunque la principal no esté activa (una caja que se acaba de
    // cerrar): es el que tendrá cuando vuelva a estarlo.
    QWidget* foco = ventana_->window()->focusWidget();
    teniaFoco_ = foco && (foco == ventana_ || ventana_->isAncestorOf(foco));
    if (teniaFoco_) foco_ = foco;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ventana_->setEnabled(false);
}

VentanaOcupada::~VentanaOcupada()
{
    if (ventana_) {
        ventana_->setEnabled(true);
        if (teniaFoco_ && FocoSinDuenoOcupada(ventana_)) DevolverFoco(ventana_, foco_);
    }
    QApplication::restoreOverrideCursor();
}
