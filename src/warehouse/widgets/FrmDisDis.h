#pragma once

#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"
#include "warehouse/widgets/VentanaSalidaLotes.h"

class QComboBox;
class QLabel;
class QLineEdit;
class SelectorFecha;
struct DistribucionNueva;

// Distribución > Distribución ("DisDis"): el almacén entrega a un punto de información,
// por lotes, lo que recibe un representante, con cargo a una fuente (y a un programa en
// la segunda). Cada línea sale de un lote activo, el que vence primero arriba; un lote
// vencido a la fecha del documento no sale nunca.
//
// Estados: bloqueada (al abrir y tras "&Cancelar" de un documento), en preparación (tras
// "&Nuevo") y guardada (celeste; F5 abre la distribución en su ventana de reportes).
class FrmDisDis : public VentanaSalidaLotes, public ReceptorPunto, public ReceptorRepresentante {
    Q_OBJECT

public:
    explicit FrmDisDis(const QString& codigo);

    // Lo que devuelven los selectores.
    using ReceptorPunto::CargarPunto;
    void CargarPunto(int id, const QString& texto) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;

private slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdPunto_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdSuministro_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    void BloquearCabecera() override;
    void MostrarGuardado() override;
    int ProgramaDocumento() const override;

private:
    void CrearControles();
    bool RevisarDistribucion();
    DistribucionNueva Datos() const;
    void Guardar();

    QString codigo_;
    InscripcionReceptor<ReceptorSuministro> receptorSuministro_;
    InscripcionReceptor<ReceptorPunto> receptorPunto_;
    InscripcionReceptor<ReceptorRepresentante> receptorRepresentante_;

    QLabel* picTit_;
    QLineEdit* txtNro_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QPushButton* cmdPunto_;
    QLineEdit* txtPun_;
    QPushButton* cmdRepresentante_;
    QLineEdit* txtRep_;
    QLineEdit* txtObs_;

    int punto_ = 0;
    int representante_ = 0;
    int numero_ = 0;
    int observacion_ = 0;  // la observación del documento guardado
};
