#pragma once

#include "shared/ReceptorReceptor.h"
#include "shared/ReceptorRepresentante.h"
#include "warehouse/widgets/VentanaSalidaLotes.h"

class QComboBox;
class QLabel;
class SelectorFecha;
struct DatosNegativo;

// Almacenamiento > Ajustes Negativos ("AlmNeg"): las existencias que salen del almacén por
// otra vía que una distribución (vencimiento, pérdida, ...), lote por lote, con su tipo de
// ajuste, su receptor y su representante.
//
// Estados: bloqueada (al abrir y tras "&Cancelar" de un documento), en preparación (tras
// "&Nuevo") y guardada (celeste; F5 la muestra lista para imprimir).
class FrmAlmNeg : public VentanaSalidaLotes, public ReceptorReceptor, public ReceptorRepresentante {
    Q_OBJECT

public:
    explicit FrmAlmNeg(const QString& codigo);

    // Lo que devuelven los selectores (el del suministro está en la base).
    using ReceptorReceptor::CargarReceptor;
    void CargarReceptor(int id, const QString& nombre, int estado) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;

private slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdReceptor_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdSuministro_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    int ProgramaDocumento() const override;
    void BloquearCabecera() override;
    void MostrarGuardado() override;

private:
    void CrearControles();
    bool RevisarNegativo();
    DatosNegativo Datos() const;
    void Guardar();

    QString codigo_;
    InscripcionReceptor<ReceptorSuministro> receptorSuministro_;
    InscripcionReceptor<ReceptorReceptor> receptorReceptor_;
    InscripcionReceptor<ReceptorRepresentante> receptorRepresentante_;

    QLabel* picTit_;
    QLineEdit* txtNro_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QComboBox* cboAju_;
    QPushButton* cmdReceptor_;
    QLineEdit* txtRec_;
    QPushButton* cmdRepresentante_;
    QLineEdit* txtRep_;
    QLineEdit* txtObs_;

    int receptor_ = 0;
    int representante_ = 0;
    int numero_ = 0;
    int observacion_ = 0;  // la observación del documento guardado
};
