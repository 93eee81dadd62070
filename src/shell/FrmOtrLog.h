#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// La confirmación de contraseña antes de una operación delicada. Muestra el usuario cuya
// contraseña se pide (el de la sesión; en el registro de usuarios, el que se va a
// inactivar: IdSeleccionado), la comprueba con VerificarClave y, si es correcta, se oculta,
// corre la operación registrada bajo VentanaActual (OperacionesClave.h) y se cierra.
// "&Cancelar" o Escape la cierran sin correr nada, y también el tercer intento fallido.
class FrmOtrLog : public QDialog {
    Q_OBJECT

public:
    // Intentos fallidos seguidos que se permiten antes de cancelar la operación.
    static constexpr int kIntentosPermitidos = 3;

    explicit FrmOtrLog(QWidget* duena = nullptr);
    ~FrmOtrLog() override;

    // La muestra modal sobre la ventana que pide la operación y vuelve cuando la
    // operación terminó o no corrió.
    static void Confirmar(QWidget* duena);

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    bool Cargar();

    QLineEdit* txtUsu_;
    QLineEdit* txtCon_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    int usuario_ = 0;  // UsuId cuya contraseña se pide
    int fallidos_ = 0;
    bool cargada_ = false;
};
