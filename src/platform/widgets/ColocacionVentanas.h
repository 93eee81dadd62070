#pragma once

#include <QRect>

class QObject;

// Toda ventana propia y todo diálogo se abre dentro del área libre de la pantalla y no
// más ancho ni más alto que ella, venga de donde venga su posición.

// El marco (ventana con su borde) llevado dentro del área: achicado a ella si no cabe y
// corrido lo justo para que no salga por ningún lado.
QRect MarcoDentroDe(const QRect& marco, const QRect& area);
// Instala, para todo el programa, el ajuste de cada ventana al mostrarse; borrar lo que
// devuelve lo quita.
QObject* InstalarColocacionVentanas();
