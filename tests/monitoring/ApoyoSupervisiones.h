#pragma once

#include "ApoyoVentanaMonitoreo.h"

// Las respuestas de las supervisiones sobre la geografía de MonitoreoPrueba: preguntas de
// error (E1), de logística tecleada (L2) y elegida (L1), de indicador (I1) y de datos
// técnicos (T1); el MUU 0101 responde lo mismo en el primer trimestre de dos años (3 y 6);
// la CRR 010 (7) comparte el código de la CRU 010 (4); la persona 1 no tiene cargo.
void SembrarSupervisiones();

class SupervisionesPrueba : public VentanaMonitoreoPrueba {
protected:
    SupervisionesPrueba() { SembrarSupervisiones(); }
};
