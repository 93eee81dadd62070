#pragma once

#include "shared/Receptores.h"

#include <QString>

// Lo que recibe la ventana de una distribución guardada ("DisRepDis") de su lista de
// reportes (FrmOtrLisDis) o de F5 en la ventana de distribución que acaba de guardarla:
// la distribución con los textos de su cabecera, que muestra tal como llegan.
class ReceptorDistribucion {
public:
    virtual ~ReceptorDistribucion() = default;
    virtual void CargarDistribucion(int numero, const QString& documento, const QString& fuente,
                                    const QString& programa, const QString& punto, const QString& representante,
                                    const QString& fecha, int observacion) = 0;
};
