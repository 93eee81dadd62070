#pragma once

#include "lists/widgets/VentanaGrafica.h"

// "Almacenamiento > Gráficas": cuatro análisis de los datos propios del almacén (el uso de
// los suministros elegidos, la tendencia mensual de uso por clase, los lotes genéricos y los
// lotes nacionales), cada uno como tabla, que se imprime en Excel como datos o como gráfica.
class FrmAlmGra : public VentanaGrafica {
    Q_OBJECT

public:
    FrmAlmGra();

private:
    void CargarGrafica(int indice) override;
    void ImprimirGrafica(int indice, const QString& forma) override;
};
