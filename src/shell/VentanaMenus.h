#pragma once

#include <QWidget>

#include <span>

class QAction;
class QMenu;
class QPoint;

// Lo común de las dos ventanas de menús emergentes (FrmOtrMnuVar, FrmOtrMnuFij): una
// ventana que nunca se muestra y sólo es dueña de sus menús, con los colores de los menús
// del sistema. Cada menú y cada opción lleva su nombre de siempre como objectName.
//
// Una vida por menú mostrado: el llamador construye la ventana (que llena sus menús),
// puede cambiar títulos u ocultar opciones, muestra un menú y la destruye; destruirla es
// el CerrarMenu de siempre: lo cambiado no sobrevive al siguiente uso.
// Una línea de un menú descrito como datos: nivel 1 bajo el menú raíz, nivel 2 bajo el
// último submenú de nivel 1. Sin título es un separador.
struct LineaMenu {
    int nivel;
    const char* nombre;
    const char* titulo;
    bool submenu = false;
};

class VentanaMenus : public QWidget {
    Q_OBJECT

public:
    QMenu* Menu(const QString& nombre) const;
    QAction* Opcion(const QString& nombre) const;

    // Muestra el menú en ese punto de la pantalla y vuelve cuando se cerró; la acción
    // de la opción elegida ya corrió.
    void Mostrar(const QString& menu, const QPoint& posicionGlobal);
    // Encima del botón, alineado con su borde izquierdo.
    void MostrarSobreBoton(const QString& menu, const QWidget* boton);

protected:
    VentanaMenus();

    QMenu* CrearMenu(const QString& nombre, const QString& titulo, QMenu* padre = nullptr);
    QAction* CrearOpcion(QMenu* menu, const QString& nombre, const QString& titulo);
    QAction* CrearSeparador(QMenu* menu, const QString& nombre);
    void CrearLineas(QMenu* raiz, std::span<const LineaMenu> lineas);
};
