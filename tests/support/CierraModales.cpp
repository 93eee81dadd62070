/*
 * Filters the events of the whole application, notes each modal dialog or menu as it is shown, and
 * queues its closing.
 */
#include "support/CierraModales.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>

CierraModales::CierraModales() { qApp->installEventFilter(this); }

CierraModales::~CierraModales() { qApp->removeEventFilter(this); }

bool CierraModales::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::Show) return false;
    QWidget* modal = nullptr;
    if (auto* dialogo = qobject_cast<QDialog*>(objeto); dialogo && dialogo->isModal()) modal = dialogo;
    else if (auto* menu = qobject_cast<QMenu*>(objeto)) modal = menu;
    if (!modal) return false;
    vistos << QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(' ') + modal->objectName();
    // Closing waits for the event loop, so the modal finishes showing first. The QPointer becomes
    // null if it is destroyed before then.
    QMetaObject::invokeMethod(
        modal,
        [modal = QPointer<QWidget>(modal)] {
            if (!modal) return;
            if (auto* dialogo = qobject_cast<QDialog*>(modal.data())) dialogo->reject();
            else modal->close();
        },
        Qt::QueuedConnection);
    // The event is only observed, so the modal still receives it.
    return false;
}
