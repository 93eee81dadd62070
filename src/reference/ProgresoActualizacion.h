#pragma once

#include "shared/Servicios.h"

#include <QString>

// La ventana de progreso mientras se examina o se aplica una actualización: avanza un
// paso por tabla o por fase y se cierra al salir, también ante un error.
class ProgresoActualizacion {
public:
    ProgresoActualizacion(const QString& titulo, int pasos) { Servicios::Progreso().Iniciar(titulo, pasos); }
    ~ProgresoActualizacion() { Servicios::Progreso().Terminar(); }
    ProgresoActualizacion(const ProgresoActualizacion&) = delete;
    ProgresoActualizacion& operator=(const ProgresoActualizacion&) = delete;
    void Avanzar() { Servicios::Progreso().Avanzar(++hechos_); }

private:
    int hechos_ = 0;
};
