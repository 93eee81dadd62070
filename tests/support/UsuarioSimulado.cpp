/*
 * Simulates a user who works with popup menus and types text. Tests queue the steps before opening
 * a menu, because a menu's own event loop blocks the code that opened it. An application-wide
 * event filter sees the menu appear, takes the next step from the queue and walks it with key
 * presses once that loop is running. MenusSinAbrir tells afterwards how many steps found no menu.
 */
#include "support/UsuarioSimulado.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>

namespace {

// An empty ruta means that the menu is inspected and then dismissed with Escape.
struct Paso {
    QStringList ruta;
    std::function<void(QMenu*)> revisar;
};

// Closes the popups from the innermost outwards, so that a failed step does not leave the test
// blocked inside a menu.
void CerrarMenus()
{
    while (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
}

// The text must match exactly, including any & mnemonic mark; hidden actions are passed over.
QAction* BuscarOpcion(const QMenu* menu, const QString& titulo)
{
    for (QAction* accion : menu->actions())
        if (accion->isVisible() && accion->text() == titulo) return accion;
    return nullptr;
}

// Lo que el usuario hace con un menú abierto.
void Recorrer(QMenu* menu, const Paso& paso)
{
    if (paso.revisar) paso.revisar(menu);
    if (paso.ruta.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return;
    }
    // With the path {A, B}, A is highlighted and opened with Right, the loop moves into its
    // submenu, and B is triggered with Return.
    for (qsizetype i = 0; i < paso.ruta.size(); ++i) {
        QAction* opcion = BuscarOpcion(menu, paso.ruta[i]);
        if (!opcion) {
            ADD_FAILURE() << "el menú no tiene la opción " << paso.ruta[i].toStdString();
            CerrarMenus();
            return;
        }
        menu->setActiveAction(opcion);
        if (i + 1 == paso.ruta.size()) {
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        QTest::keyClick(menu, Qt::Key_Right);
        menu = opcion->menu();
        // The action may have no submenu, or Right may not have opened it; going on would send
        // keys to the wrong menu.
        if (!menu || QApplication::activePopupWidget() != menu) {
            ADD_FAILURE() << "no se abrió el submenú " << paso.ruta[i].toStdString();
            CerrarMenus();
            return;
        }
    }
}

// Atiende cada menú emergente que se muestra (no los submenús que abre él mismo).
class GuionMenus : public QObject {
public:
    std::deque<Paso> pasos;

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* menu = qobject_cast<QMenu*>(objeto);
        // Steps are consumed by top-level menus as they are shown. While a step is being walked,
        // recorriendo_ keeps the submenus it opens from taking the steps meant for later menus.
        if (evento->type() != QEvent::Show || !menu || !menu->isWindow() || recorriendo_ || pasos.empty()) return false;
        Paso paso = pasos.front();
        pasos.pop_front();
        // Corre ya dentro del ciclo de eventos del menú.
        QTimer::singleShot(0, this, [this, menu = QPointer<QMenu>(menu), paso] {
            // The menu may have been closed or destroyed before the timer fired; QPointer is null
            // in the latter case. The step has already left the queue, so it is not counted as
            // pending.
            if (!menu || !menu->isVisible()) return;
            recorriendo_ = true;
            Recorrer(menu, paso);
            recorriendo_ = false;
        });
        // The event is not consumed, so the menu still processes its own Show.
        return false;
    }

private:
    bool recorriendo_ = false;
};

GuionMenus& Guion()
{
    // Created and installed on first use, so a QApplication must already exist; it is never
    // deleted and serves all later tests in the process.
    static GuionMenus* guion = [] {
        auto* nuevo = new GuionMenus;
        qApp->installEventFilter(nuevo);
        return nuevo;
    }();
    return *guion;
}

}  // namespace

void AlAbrirMenu(const QStringList& ruta, std::function<void(QMenu*)> revisar)
{
    Guion().pasos.push_back({ruta, std::move(revisar)});
}

void AlAbrirMenuOpcion(const QString& opcion, std::function<void(QMenu*)> revisar)
{
    AlAbrirMenu(opcion.isEmpty() ? QStringList() : QStringList{opcion}, std::move(revisar));
}

int MenusSinAbrir()
{
    // Clearing the queue keeps leftover steps from being applied to the menus of the next test.
    const int pendientes = int(Guion().pasos.size());
    Guion().pasos.clear();
    return pendientes;
}

void Teclear(QWidget* control, const QString& texto)
{
    for (const QChar caracter : texto) {
        // Qt key codes for ASCII letters are those of the capitals: 'a' becomes 65, Key_A. Other
        // characters, such as 'ñ' (241), go as an unknown key, and the text of the event carries
        // them.
        const int tecla = caracter.unicode() < 128 ? int(caracter.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent pulsada(QEvent::KeyPress, tecla, Qt::NoModifier, QString(caracter));
        QCoreApplication::sendEvent(control, &pulsada);
        QKeyEvent soltada(QEvent::KeyRelease, tecla, Qt::NoModifier, QString(caracter));
        QCoreApplication::sendEvent(control, &soltada);
    }
}

QStringList TitulosVisibles(const QMenu* menu)
{
    QStringList titulos;
    for (const QAction* accion : menu->actions())
        if (accion->isVisible()) titulos << (accion->isSeparator() ? QStringLiteral("-") : accion->text());
    // Separators appear as "-", so a test can compare the grouping along with the titles.
    return titulos;
}
