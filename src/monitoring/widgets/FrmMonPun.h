#pragma once

#include "monitoring/Reportados.h"
#include "monitoring/widgets/VentanaMonitoreo.h"

// "Monitorear > Puntos de Información (PI)": qué unidades reportaron cada mes y cómo, con
// una fila de cuenta al pie.
class FrmMonPun : public VentanaMonitoreo {
    Q_OBJECT

public:
    FrmMonPun();

protected:
    void CompletarNuevo() override;
    void AlElegirInstitucion(int clase) override;
    int ClaseColumnas() const override;
    bool ComprobarGenerar() override;
    QString Generar(ProgresoEnCurso& progreso) override;
    bool FilasParaImprimir() const override;
    void Imprimir() override;

private:
    void TotalizarReportados();

    AlcanceReportados alcance_{};
    SentenciaMonitoreo consultaMonitoreo_;
};
