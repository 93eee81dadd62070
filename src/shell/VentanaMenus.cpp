#include "shell/VentanaMenus.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

VentanaMenus::VentanaMenus()
{
    setWindowTitle(QStringLiteral("Menu"));
    // Los colores de los menús de siempre: fondo blanco, la opción bajo el ratón en
    // amarillo con letra negra, también cuando está deshabilitada.
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSizeF(8.25);
    setFont(letra);
    setStyleSheet(QStringLiteral(
        "QMenu { background: white; border: 1px solid white; padding: 2px; }"
        "QMenu::item { background: white; color: black; padding: 3px 20px 3px 16px; }"
        "QMenu::item:selected { background: rgb(255, 255, 0); color: black; }"
        "QMenu::item:disabled { color: gray; }"
        "QMenu::item:disabled:selected { background: rgb(255, 255, 0); }"
        "QMenu::separator { height: 1px; background: palette(dark); margin: 2px 0px; }"));
}

QMenu* VentanaMenus::Menu(const QString& nombre) const { return findChild<QMenu*>(nombre); }

QAction* VentanaMenus::Opcion(const QString& nombre) const { return findChild<QAction*>(nombre); }

void VentanaMenus::Mostrar(const QString& menu, const QPoint& posicionGlobal)
{
    if (QMenu* elegido = Menu(menu)) elegido->exec(posicionGlobal);
}

void VentanaMenus::MostrarSobreBoton(const QString& menu, const QWidget* boton)
{
    QMenu* elegido = Menu(menu);
    if (!elegido) return;
    elegido->ensurePolished();
    elegido->exec(boton->mapToGlobal(QPoint(0, -elegido->sizeHint().height())));
}

QMenu* VentanaMenus::CrearMenu(const QString& nombre, const QString& titulo, QMenu* padre)
{
    QMenu* menu = padre ? padre->addMenu(titulo) : new QMenu(titulo, this);
    menu->setObjectName(nombre);
    menu->menuAction()->setObjectName(nombre);
    return menu;
}

QAction* VentanaMenus::CrearOpcion(QMenu* menu, const QString& nombre, const QString& titulo)
{
    QAction* opcion = menu->addAction(titulo);
    opcion->setObjectName(nombre);
    return opcion;
}

QAction* VentanaMenus::CrearSeparador(QMenu* menu, const QString& nombre)
{
    QAction* separador = menu->addSeparator();
    separador->setObjectName(nombre);
    return separador;
}

void VentanaMenus::CrearLineas(QMenu* raiz, std::span<const LineaMenu> lineas)
{
    QMenu* submenu = raiz;
    for (const LineaMenu& linea : lineas) {
        QMenu* padre = linea.nivel > 1 ? submenu : raiz;
        const QString nombre = QString::fromLatin1(linea.nombre);
        if (linea.submenu)
            submenu = CrearMenu(nombre, QString::fromUtf8(linea.titulo), padre);
        else if (linea.titulo)
            CrearOpcion(padre, nombre, QString::fromUtf8(linea.titulo));
        else
            CrearSeparador(padre, nombre);
    }
}
