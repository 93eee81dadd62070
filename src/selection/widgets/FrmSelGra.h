#pragma once

#include "lists/widgets/VentanaGrafica.h"

// "Selección > Gráficas": los suministros elegidos contados por clase en una tabla de
// cuatro filas, que se imprime en Excel como datos o como gráfica.
class FrmSelGra : public VentanaGrafica {
    Q_OBJECT

public:
    FrmSelGra();

private:
    void CargarGrafica(int indice) override;
    void ImprimirGrafica(int indice, const QString& forma) override;
};
