#pragma once

#include "shared/ReceptorProveedor.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ReceptorSuministro.h"
#include "warehouse/widgets/VentanaDocumento.h"

class QComboBox;
class QLabel;
class QLineEdit;
class SelectorFecha;
struct DatosEntrada;

// Almacenamiento > Entradas ("AlmEnt"): los suministros que llegan de un proveedor,
// escritos línea por línea con su lote, revisados, valorados y guardados en el libro.
//
// Estados: bloqueada (al abrir y tras "&Cancelar" de un documento), en preparación (tras
// "&Nuevo" > "Registro Manual") y guardada (celeste; F5 la muestra lista para imprimir).
class FrmAlmEnt : public VentanaDocumento,
                  public ReceptorSuministro,
                  public ReceptorProveedor,
                  public ReceptorRepresentante {
    Q_OBJECT

public:
    explicit FrmAlmEnt(const QString& codigo);

    // Lo que devuelven los selectores.
    using ReceptorProveedor::CargarProveedor;
    void CargarProveedor(int id, const QString& nombre, int estado) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;
    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id, const QString& codigo, const QString& descripcion,
                          const QString& costo) override;

private slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdProveedor_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdSuministro_clicked();
    void on_CmdAgregar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    void LimpiarDetalle() override;
    void ColorearDetalle(quint32 color) override;
    void HabilitarDetalle(bool habilitado) override;
    void TomarLinea(int fila) override;
    void CalcularTotal() override;
    QWidget* PrimerCampoDetalle() const override;
    void BloquearCabecera() override;
    void MostrarGuardado() override;
    QStringList LeyendaGrilla() const override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CrearControles();
    void LimpiarCabecera();
    void LimpiarDatosDocumento();
    void ColorearCabecera(quint32 color);
    void ColorearDatosDocumento(quint32 color);
    void HabilitarContactos(bool habilitado);
    void HabilitarDatosDocumento(bool habilitado);
    void LlenarSiNo();
    void IniciarGrillaEntrada();
    bool NuevaEntradaManual();
    // "&Nuevo" > "Archivo de Distribución": la entrada que trae el archivo de quien distribuye.
    void AbrirArchivoDistribucion();
    // true, tras el aviso del campo que falla, si la línea del editor no pasa sus comprobaciones.
    bool DetalleInvalido();
    // true si alguna línea de la grilla no pasa las comprobaciones del editor: la primera se
    // toma en el editor, que avisa su falla.
    bool LineasInvalidas();
    // Las alertas de saldo y de costo del suministro del editor (y la de disponibilidad).
    void ColorearAlertas(bool disponibilidad);
    bool RevisarEntrada();
    DatosEntrada Datos() const;
    void Guardar();

    QString codigo_;
    InscripcionReceptor<ReceptorSuministro> receptorSuministro_;
    InscripcionReceptor<ReceptorProveedor> receptorProveedor_;
    InscripcionReceptor<ReceptorRepresentante> receptorRepresentante_;

    QLabel* picTit_;
    QLineEdit* txtNro_;
    QLineEdit* txtDoc_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QPushButton* cmdProveedor_;
    QLineEdit* txtPro_;
    QPushButton* cmdRepresentante_;
    QLineEdit* txtRep_;
    QLineEdit* txtObs_;
    QLineEdit* txtTot_;
    QLineEdit* txtCod_;
    QLineEdit* txtSel_;
    QLineEdit* txtCos_;
    QLineEdit* txtSal_;
    QLineEdit* txtLot_;
    QComboBox* cboGen_;
    QComboBox* cboNac_;
    SelectorFecha* dtpVto_;
    QLineEdit* txtCan_;
    QLineEdit* txtUni_;
    QLineEdit* txtTtl_;
    Grilla* vfxEnt_;

    int proveedor_ = 0;
    int representante_ = 0;
    int suministro_ = 0;
    int numero_ = 0;
    int observacion_ = 0;  // la observación del documento guardado
};
