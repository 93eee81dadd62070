#pragma once

#include "selection/widgets/FrmSelPre.h"

// La selección de prestaciones abierta desde el selector de prestaciones: la misma ventana
// que FrmSelPre para la fuente de FuenteSeleccionada (1 S, 2 P) y el programa de
// ProgramaSeleccionado, modal, que abre ya cargada. Agregar escribe sólo la fila de la
// prestación (sin relacionados ni etapa); quitar es lo de FrmSelPre. No devuelve nada:
// quien la abrió vuelve a leer su lista. No tiene código de opción propio.
class FrmOtrSelPre : public FrmSelPre {
    Q_OBJECT

public:
    FrmOtrSelPre();

    // Muestra la ventana y vuelve al cerrarse.
    static void Seleccionar();
};
