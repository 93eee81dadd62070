/*
 * Drives popup menus from tests. A caller queues the user's actions first and then opens the menu;
 * since QMenu::exec blocks, a zero-length timer does the work inside the menu's own event loop.
 * Each failure path closes the open menus, as otherwise exec would not return and the test would
 * hang.
 */
#include "ApoyoOtros.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QMenu* MenuAbierto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Closes whichever popup is on top until none is left, so open submenus go together with their
// parent.
void CerrarMenus()
{
    while (QMenu* menu = MenuAbierto()) menu->close();
}

// Hidden options count as missing, and the title must match exactly, including any & for a
// shortcut key.
QAction* BuscarOpcion(const QMenu* menu, const QString& titulo)
{
    for (QAction* accion : menu->actions())
        if (accion->isVisible() && accion->text() == titulo) return accion;
    return nullptr;
}

}  // namespace

void AlAbrirMenu(const QStringList& ruta, std::function<void(QMenu*)> revisar)
{
    // Corre apenas el menú entra en su propio ciclo de eventos.
    QTimer::singleShot(0, [ruta, revisar] {
        QMenu* menu = MenuAbierto();
        if (!menu) {
            ADD_FAILURE() << "no se abrió ningún menú emergente";
            return;
        }
        if (revisar) revisar(menu);
        if (ruta.isEmpty()) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return;
        }
        for (qsizetype i = 0; i < ruta.size(); ++i) {
            QAction* opcion = BuscarOpcion(menu, ruta[i]);
            if (!opcion) {
                ADD_FAILURE() << "el menú no tiene la opción " << ruta[i].toStdString();
                CerrarMenus();
                return;
            }
            // The key presses act on the active option, so it has to be set first.
            menu->setActiveAction(opcion);
            if (i + 1 < ruta.size()) {
                QTest::keyClick(menu, Qt::Key_Right);
                menu = opcion->menu();
                if (!menu || MenuAbierto() != menu) {
                    ADD_FAILURE() << "no se abrió el submenú " << ruta[i].toStdString();
                    CerrarMenus();
                    return;
                }
            } else {
                QTest::keyClick(menu, Qt::Key_Return);
            }
        }
    });
}

QStringList TitulosVisibles(const QMenu* menu)
{
    QStringList titulos;
    for (const QAction* accion : menu->actions())
        if (accion->isVisible()) titulos << (accion->isSeparator() ? QStringLiteral("-") : accion->text());
    return titulos;
}
