#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;

// Apoyo de las pruebas de los menús emergentes, la ayuda y las herramientas.

// Prepara lo que hará el usuario con el próximo menú emergente que se abra (QMenu::exec
// no vuelve hasta que se cierra): elige la opción que dice la ruta de títulos, abriendo
// los submenús con el teclado, o lo cierra con Escape si la ruta está vacía. Antes de
// elegir, revisar recibe el menú abierto. Varias llamadas seguidas atienden los menús
// que se abran después, en orden. Una opción que no existe cierra el menú y la prueba falla.
void AlAbrirMenu(const QStringList& ruta, std::function<void(QMenu*)> revisar = {});
// Cuántos menús preparados no llegaron a abrirse (y los olvida).
int MenusSinAbrir();

// Los títulos visibles de un menú, en orden; los separadores visibles como "-".
QStringList TitulosVisibles(const QMenu* menu);
