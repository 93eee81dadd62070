#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// Administración > Registros > Administrativos: quién es la instalación (la institución,
// su computadora, su código de punto de información y su responsable). El primer
// registro en la etapa 2 la lleva a la 3. Mientras se edita, elegir otro tipo de manejo
// ofrece quitar los registros del almacén (sólo consolidación) o habilitar el inventario
// físico inicial (almacén y consolidación).
class FrmAdmRegAdm : public QWidget {
    Q_OBJECT

public:
    FrmAdmRegAdm();

    // Quita los registros del almacén. La corre la ventana de contraseña (FrmOtrLog) bajo
    // "AdmRegAdm" cuando la del usuario es correcta; antes exige que la gestión no tenga
    // IMMA y un Back Up guardado, y una última confirmación.
    void EliminarAlmacen();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_TxtCod_textChanged(const QString& texto);
    void on_CboTip_activated(int posicion);

private:
    // Vacía los campos y deja la lista de códigos de una columna vacía.
    void Limpiar();
    void Llenar();
    void LlenarGuardado();
    void CargarCodigosSimilares();
    void CargarComputadora();
    // Las comprobaciones en el orden de los campos; false en la primera que rechaza.
    bool Comprobar();
    void Guardar();
    // Campos habilitados o no, con el color de ese estado.
    void FijarCampos(bool habilitados, quint32 color);
    void OfrecerEliminarAlmacen();
    void OfrecerInventarioInicial();
    void EliminarAlmacenConfirmado();
    // El Back Up obligatorio; true si hay uno guardado desde esta ventana para seguir.
    bool GuardarBackUpAntesEliminar();
    // El tipo de manejo amarillo y con el foco.
    void SenalarTipo();

    QComboBox* cboDep_;
    QLineEdit* txtCoo_;
    QLineEdit* txtMun_;
    QComboBox* cboCla_;
    QLineEdit* txtIns_;
    QLineEdit* txtDir_;
    QLineEdit* txtTel_;
    QLineEdit* txtMax_;
    QLineEdit* txtMin_;
    QComboBox* cboTip_;
    QLineEdit* txtCpu_;
    QLineEdit* txtRam_;
    QLineEdit* txtWin_;
    QLineEdit* txtCod_;
    QLineEdit* txtNom_;
    QLineEdit* txtApe_;
    QLineEdit* txtApm_;
    QLineEdit* txtIde_;
    QComboBox* cboExp_;
    QComboBox* cboPro_;
    QComboBox* cboCar_;
    QLineEdit* txtCel_;
    QLineEdit* txtCor_;
    Grilla* vfxSim_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    std::vector<QWidget*> campos_;
    bool bloqueado_ = true;
    int nivel_ = 0;  // nivel de consolidación con que se llenó la ventana
    // Un Back Up antes de eliminar ya guardado desde esta ventana: vale mientras viva.
    bool respaldoGuardado_ = false;
};
