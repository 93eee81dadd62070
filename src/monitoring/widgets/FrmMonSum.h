#pragma once

#include "monitoring/Trazadores.h"
#include "monitoring/widgets/VentanaMonitoreo.h"

// "Monitorear > Suministros": los lotes de los suministros trazadores de las supervisiones
// recibidas, en siete vistas.
class FrmMonSum : public VentanaMonitoreo {
    Q_OBJECT

public:
    FrmMonSum();

protected:
    void CompletarNuevo() override;
    bool ComprobarGenerar() override;
    QString Generar(ProgresoEnCurso& progreso) override;
    void Imprimir() override;

private:
    ConsultaTrazadores consultaMonitoreo_;
};
