#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <Qt>

class QFont;
class QWidget;

// Lo común de las ventanas pequeñas del sistema (contraseña, herramientas, ayuda).

// La letra de sus botones y cajas: "MS Sans Serif" 8.25 en negrita.
QFont LetraNegrita();
// Ventana propia de borde fijo: sin minimizar ni maximizar.
constexpr Qt::WindowFlags kMarcoFijo = Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                       Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// Los colores de los menús desplegables, los de la ventana principal y los emergentes por
// igual: fondo rosado claro, la opción bajo el ratón en amarillo con letra negra, también
// cuando está deshabilitada.
QString EstiloMenusDesplegables();
// La franja negra de un píxel a lo ancho de arriba de la ventana (PicSho).
QWidget* CrearFranjaSuperior(QWidget* ventana);
// El marco que el gestor de ventanas pone (o pondrá) alrededor de la ventana: el suyo si ya
// lo tiene, si no el de "modelo" u otra ventana ya puesta, o uno común.
QMargins BordeVentana(const QWidget* ventana, const QWidget* modelo = nullptr);
// La ventana con su marco, en la pantalla.
QRect MarcoVentana(const QWidget* ventana, const QWidget* modelo = nullptr);
// Pone la esquina del marco de la ventana en ese punto de la pantalla, tenga o no su marco.
void MoverMarco(QWidget* ventana, const QPoint& esquina, const QWidget* modelo = nullptr);
// Si el marco de la ventana sale de la pantalla disponible, la mete dentro (contra el borde
// más cercano): el título queda donde el ratón lo alcanza.
void MantenerMarcoEnPantalla(QWidget* ventana);
// Centra la ventana sobre la ventana que contiene a "sobre" (él mismo si es ventana), o en
// la pantalla si no se da; siempre dentro de la pantalla.
void CentrarVentana(QWidget* ventana, const QWidget* sobre = nullptr);
// Pone la ventana al lado de "junto" (a su derecha o, si no cabe, a su izquierda) para no
// taparla; sin lugar a ningún lado, contra el borde de la pantalla del lado más libre.
// Sin "junto", la centra en la pantalla.
void ColocarAlLado(QWidget* ventana, const QWidget* junto);
// Pinta ya lo que espera pintarse (lo que destapó un diálogo que se cerró, una ventana que
// se abre) antes de un trabajo largo que no vuelve al bucle de eventos; el teclado y el
// ratón quedan para después.
void AtenderRepintados();
// Enter en el control no llega a él: pasa el foco al siguiente. Se instala después del
// comportamiento común de los campos (Campos.h) para que la tecla llegue aquí primero.
void EnterPasaA(QWidget* desde, QWidget* hacia);
