/*
 * Keeps popup menus as children of a window and finds them again by objectName. CrearLineas turns
 * a flat table into a two-level menu through the other Crear methods, and the two Mostrar methods
 * look a menu up by its name and wait in exec until it closes. An unknown name shows nothing.
 */
#include "shell/VentanaMenus.h"

#include "shell/AparienciaVentanas.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

VentanaMenus::VentanaMenus()
{
    setWindowTitle(QStringLiteral("Menu"));
    // Los mismos colores y letra que los menús de la ventana principal.
    QFont letra(QStringLiteral("Tahoma"));
    letra.setPointSizeF(8.25);
    setFont(letra);
    setStyleSheet(EstiloMenusDesplegables());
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
    // The size is only right once the style sheet and font are applied. The menu starts its own
    // height above the button: one 120 pixels high opens at y = -120 in button coordinates.
    elegido->ensurePolished();
    elegido->exec(boton->mapToGlobal(QPoint(0, -elegido->sizeHint().height())));
}

QMenu* VentanaMenus::CrearMenu(const QString& nombre, const QString& titulo, QMenu* padre)
{
    QMenu* menu = padre ? padre->addMenu(titulo) : new QMenu(titulo, this);
    menu->setObjectName(nombre);
    // The action that represents the menu takes the same name, so Opcion also finds a submenu's
    // entry.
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
    // Until a submenu appears, level 2 lines hang from the root.
    QMenu* submenu = raiz;
    for (const LineaMenu& linea : lineas) {
        QMenu* padre = linea.nivel > 1 ? submenu : raiz;
        const QString nombre = QString::fromLatin1(linea.nombre);
        if (linea.submenu) submenu = CrearMenu(nombre, QString::fromUtf8(linea.titulo), padre);
        else if (linea.titulo) CrearOpcion(padre, nombre, QString::fromUtf8(linea.titulo));
        else CrearSeparador(padre, nombre);
    }
}
