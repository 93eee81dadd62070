#pragma once

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QWidget;

// Lo que hace un usuario con los menús emergentes y el teclado, para las pruebas de ventanas.

// Prepara lo que hará el usuario con el próximo menú emergente que se abra (QMenu::exec
// no vuelve hasta que se cierra): elige la opción que dice la ruta de títulos, abriendo
// los submenús con el teclado, o lo cierra con Escape si la ruta está vacía. Antes de
// elegir, revisar recibe el menú abierto. Varias llamadas seguidas atienden los menús
// que se abran después, en orden. Una opción que no existe cierra el menú y la prueba falla.
void AlAbrirMenu(const QStringList& ruta, std::function<void(QMenu*)> revisar = {});
// Lo mismo con una sola opción; vacía, cierra el menú con Escape.
void AlAbrirMenuOpcion(const QString& opcion, std::function<void(QMenu*)> revisar = {});
// Cuántos menús preparados no llegaron a abrirse (y los olvida).
int MenusSinAbrir();

// Escribe el texto tecla por tecla, también caracteres que no son ASCII (QTest::keyClicks
// sólo conoce ASCII).
void Teclear(QWidget* control, const QString& texto);

// Las ventanas propias abiertas de esa clase (visibles o no) y su descarga.
template <typename T>
QList<T*> VentanasDeClase()
{
    QList<T*> ventanas;
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (auto* buscada = qobject_cast<T*>(ventana)) ventanas << buscada;
    return ventanas;
}

template <typename T>
void DescargarVentanas()
{
    QList<QPointer<T>> ventanas;
    for (T* ventana : VentanasDeClase<T>()) ventanas << ventana;
    for (const QPointer<T>& ventana : ventanas) delete ventana.data();
}

// Los títulos visibles de un menú, en orden; los separadores visibles como "-".
QStringList TitulosVisibles(const QMenu* menu);
