#pragma once

#include "consolidation/ReceptorSupervision.h"
#include "consolidation/widgets/VentanaConsolidacion.h"
#include "shared/Receptores.h"

#include <QPointer>

class Grilla;

// QUMA > Consolidado de Pedido Trimestral Consolidado (CPTC): suma los pedidos trimestrales
// de los puntos de información elegidos y calcula lo que hay que pedir. Desde 2014 el
// guardado pasa por la supervisión automática del trimestre.
class FrmQumCpt : public VentanaConsolidacion, public ReceptorSupervision {
    Q_OBJECT

public:
    explicit FrmQumCpt(const QString& codigo);

    // La corre la elección de puntos después de marcar los elegidos.
    void GenerarCPTC();

    // Para la supervisión automática.
    int TrimestreSupervisado() const override;
    QString TextoTrimestreSupervisado() const override;
    std::vector<QStringList> FilasCPTC() const override;
    void GuardarReportesCPTC() override;

protected:
    void CargarPeriodos(QComboBox* combo) override;
    void IniciarGrillas() override;
    void VaciarGrillas() override;
    void ContarPeriodo(int periodo) override;
    void Generar() override;
    void Aceptar() override;
    void AbrirGuardado() override;
    void CompletarNuevo() override;
    void LeyendaGrilla() override;
    QString AyudaGrilla(int fila, int columna) const override;

private:
    bool ComprobarGenerar();
    bool ComprobarAceptar();
    void PuertaSupervision();
    void AbrirSupervision();

    Grilla* vfxCpp_;
    QLineEdit* txtMax_;
    QLineEdit* txtMin_;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    int cptcId_ = 0;
    bool generado_ = false;  // hay un CPTC generado sin guardar
    QPointer<QWidget> supervision_;
    InscripcionReceptor<ReceptorSupervision> inscripcion_;
};
