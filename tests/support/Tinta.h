#pragma once

class QWidget;

// Los puntos de lo que el control dibuja que no son del color de su fondo (el de su borde
// izquierdo a media altura): cero si no se lee nada.
int Tinta(QWidget* control);
// Las columnas de puntos en que hay algo de esa tinta: un texto ocupa muchas, el cursor de
// una caja con el foco una o dos.
int ColumnasConTinta(QWidget* control);
