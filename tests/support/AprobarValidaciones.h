#pragma once

#include "support/ServiciosGuionados.h"

#include <QTimer>

// Mientras vive, aprueba cada vista de validación de la importación que se muestra, como el
// usuario que acepta lo que el archivo trae, y cuenta las aprobadas.
class AprobarValidaciones {
public:
    explicit AprobarValidaciones(ServiciosGuionados& servicios);
    ~AprobarValidaciones() { reloj_.stop(); }
    AprobarValidaciones(const AprobarValidaciones&) = delete;
    AprobarValidaciones& operator=(const AprobarValidaciones&) = delete;

    int Aprobadas() const { return aprobadas_; }

private:
    QTimer reloj_;
    int aprobadas_ = 0;
};
