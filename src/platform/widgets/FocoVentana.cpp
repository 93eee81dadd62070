/*
 * Puts keyboard focus back inside a window by trying up to three starting points in turn and
 * walking the tab chain from each.
 */
#include "platform/widgets/FocoVentana.h"

#include <QApplication>
#include <QWidget>

namespace {

bool PuedeTomarFoco(const QWidget* ventana, const QWidget* control)
{
    // A control that takes focus only by click does not qualify.
    return control && (control == ventana || ventana->isAncestorOf(control)) && control->isVisible() &&
           control->isEnabled() && (control->focusPolicy() & Qt::TabFocus);
}

}  // namespace

void DevolverFoco(QWidget* ventana, QWidget* foco)
{
    if (!ventana || !ventana->isVisible()) return;
    if (const QWidget* actual = QApplication::focusWidget(); actual && ventana->isAncestorOf(actual)) return;
    for (QWidget* desde : {foco, ventana->focusWidget(), ventana}) {
        if (!desde || (desde != ventana && !ventana->isAncestorOf(desde))) continue;
        QWidget* control = desde;
        // The chain is a ring, so the walk ends on returning to its start; the test below tells
        // that case from a find.
        while (!PuedeTomarFoco(ventana, control)) {
            control = control->nextInFocusChain();
            if (control == desde) break;
        }
        if (PuedeTomarFoco(ventana, control)) {
            control->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    ventana->setFocus(Qt::ActiveWindowFocusReason);
}
