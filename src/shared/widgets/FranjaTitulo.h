#pragma once

#include <QString>

class QLabel;
class QWidget;

// La franja del título de una ventana de área. La ventana hija ocupa toda la ventana
// principal sin marco, así que su título no se vería: la franja lo muestra como texto, y
// sigue a la ventana cuando cambia su título. La imagen del título, si está entre los
// archivos del programa, queda de fondo; si falta, la franja se pinta sola.
void MostrarTituloVentana(QLabel* franja, QWidget* ventana, const QString& rutaImagen = QString());
