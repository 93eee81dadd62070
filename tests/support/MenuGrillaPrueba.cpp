/*
 * Opens a grid's context menu or tool-tip with synthetic events and returns the text shown. The
 * menu may hold the program until it closes, so a timer set beforehand reads it, triggers the
 * chosen option and closes it.
 */
#include "support/MenuGrillaPrueba.h"

#include "platform/widgets/Grilla.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>

QStringList OpcionesMenuGrilla(Grilla* grilla, const QString& elegir, int fila)
{
    QStringList lineas;
    bool abierto = false;
    const auto revisar = [&lineas, &abierto, elegir] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Without a popup there is nothing to read, and abierto keeps a menu from being read
        // twice.
        if (!menu || abierto) return;
        abierto = true;
        QAction* elegida = nullptr;
        for (QAction* accion : menu->actions()) {
            if (!accion->isVisible() || accion->isSeparator()) continue;
            lineas << accion->text();
            if (accion->text() == elegir) elegida = accion;
        }
        if (elegida) elegida->trigger();
        menu->close();
    };
    // Unas grillas abren su menú al pulsar el botón derecho y otras con el pedido de menú
    // que la plataforma manda después.
    // Las filas fijas son la cabecera de la vista, fuera del modelo.
    const QRect celda = grilla->visualRect(grilla->model()->index(fila - grilla->FilasFijas(), 0));
    const QPoint punto = celda.isValid() ? celda.center() : QPoint(5, 5);
    QTimer::singleShot(0, grilla, revisar);
    QTest::mouseClick(grilla->viewport(), Qt::RightButton, {}, punto);
    // Only if the click opened nothing, so the options are not listed twice.
    if (!abierto) {
        QTimer::singleShot(0, grilla, revisar);
        QContextMenuEvent pedido(QContextMenuEvent::Mouse, punto, grilla->viewport()->mapToGlobal(punto));
        QApplication::sendEvent(grilla->viewport(), &pedido);
    }
    QCoreApplication::processEvents();
    return lineas;
}

QString AyudaVistaGrilla(Grilla* grilla)
{
    QToolTip::hideText();
    const QPoint punto(5, 5);
    // Sent directly, without waiting for the mouse to rest.
    QHelpEvent ayuda(QEvent::ToolTip, punto, grilla->viewport()->mapToGlobal(punto));
    QApplication::sendEvent(grilla->viewport(), &ayuda);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}
