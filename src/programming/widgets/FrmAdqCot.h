#pragma once

#include "programming/Cotizaciones.h"
#include "programming/widgets/VentanaNecesidades.h"

#include <QString>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Adquisición > Solicitud de Cotización": una solicitud a la vez. "&Nuevo" le da su
// número y llena los filtros; "&Generar" lista los suministros que se pueden solicitar;
// cada uno se analiza (costos, saldos, consumo promedio y cantidad a solicitar) antes de
// registrar su cantidad, y "&Aceptar" guarda la solicitud numerada. F5 sobre la guardada
// la abre en su reporte.
class FrmAdqCot : public VentanaNecesidades {
    Q_OBJECT

public:
    explicit FrmAdqCot(const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdGenerar_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();

private:
    void CrearControles();
    QLayout* CrearAnalisis();
    void ConectarGrillas();

    // Generación.
    bool ComprobarFiltros();
    void Generar();

    // Análisis y cantidades.
    bool ConDatos() const override;
    void IniciarGrillaCotizacion();
    void IniciarGrillaAnalisis();
    void Analizar();
    void MostrarAnalisis(const AnalisisCotizacion& analisis);
    void TerminarAnalisis();
    void CancelarAnalisisSuministro();
    void EliminarSuministroSolicitud();
    int ContarSuministrosSolicitados() const;
    void RefrescarTotales();
    void MenuDeGrilla(Grilla* grilla, const QPoint& posicion);
    void AbrirGrafica();

    // Guardado y estados.
    bool ComprobarGuardado();
    DatosCotizacion DatosGuardado() const;
    void Nuevo();
    void Reiniciar() override;
    void AbrirReporte();
    void LimpiarAnalisis();
    void ColorearAnalisis(quint32 color);
    void HabilitarCantidad(bool habilitada);

    QComboBox* cboTip_;
    QComboBox* cboSum_;
    Grilla* vfxDat_;
    QLineEdit* txtRef_;
    QLineEdit* txtPro_;
    QLineEdit* txtMax_;
    QLineEdit* txtSge_;
    QLineEdit* txtSfu_;
    QLineEdit* txtCan_;
    QLineEdit* txtUni_;
    QLineEdit* txtTtl_;
    QPushButton* cmdAgregar_;
    Grilla* vfxCot_;
    QLineEdit* txtSol_;

    int numeroCotizacion_ = 0;
    FiltrosCotizacion filtros_;  // fuente y programa fijados al generar
    int suministroAnalizado_ = 0;
    // El costo unitario del suministro analizado con sus decimales: TxtUni sólo lo muestra.
    QString costoUnitario_;
};
