#pragma once

#include "monitoring/Supervisiones.h"
#include "monitoring/widgets/VentanaMonitoreo.h"

// "Monitorear > Supervisión Automática": las respuestas de las supervisiones automáticas
// recibidas, en cuatro vistas, por clase de unidad o de una unidad con su supervisor.
class FrmMonSup : public VentanaMonitoreo {
    Q_OBJECT

public:
    FrmMonSup();

protected:
    void CompletarNuevo() override;
    bool ComprobarGenerar() override;
    QString Generar(ProgresoEnCurso& progreso) override;
    void Imprimir() override;
    void LeyendaGrilla() override;

private:
    QComboBox* ComboUnidad(int institucion) const;

    AlcanceSupervision alcance_ = AlcanceSupervision::ES;
    SentenciaMonitoreo consultaMonitoreo_;
};
