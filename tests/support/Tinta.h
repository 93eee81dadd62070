#pragma once

class QWidget;

// Los puntos de lo que el control dibuja que no son del color de su fondo (el de su borde
// izquierdo a media altura): cero si no se lee nada.
int Tinta(QWidget* control);
