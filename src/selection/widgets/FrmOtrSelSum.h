#pragma once

#include "selection/widgets/FrmSelSum.h"

class QWidget;

// La selección de suministros abierta desde el selector de suministros: la misma ventana
// que FrmSelSum para la clase elegida en el menú "Suministros", modal, que abre ya cargada
// y nunca escribe la etapa. No devuelve nada: quien la abrió vuelve a leer su lista.
class FrmOtrSelSum : public FrmSelSum {
    Q_OBJECT

public:
    explicit FrmOtrSelSum(int clase);

    // La clase del menú "Suministros" encima del botón (NumeroOpcionMenu); 0 sin elegir.
    static int ElegirClase(const QWidget* boton);
    // Muestra la ventana de la clase de NumeroOpcionMenu y vuelve al cerrarse.
    static void Seleccionar();
};
