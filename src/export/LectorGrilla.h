#pragma once

#include <QString>

// Lo que la exportación lee de una grilla: filas y columnas desde 0, con la fila 0 de
// títulos dentro de la matriz, y el texto de cada celda tal como se ve.
class LectorGrilla {
public:
    virtual ~LectorGrilla() = default;
    virtual int Filas() const = 0;  // con la fila de títulos
    virtual int Columnas() const = 0;
    virtual QString Texto(int fila, int columna) const = 0;
};
