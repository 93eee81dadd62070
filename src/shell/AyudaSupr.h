#pragma once

#include <QString>

class QWidget;

// Una lista que elimina con la tecla Supr lo dice en su ayuda (tool-tip): "ayuda" va
// debajo de la que la lista ya muestre (el texto de la celda, por ejemplo). Su menú de
// grilla lo ofrece con MostrarMenuGrilla y su "eliminar".
void MostrarAyudaSupr(QWidget* lista, const QString& ayuda);
// La ayuda que la lista muestra ahora, con la de Supr.
QString AyudaConSupr(const QWidget* lista);
