#pragma once

#include <QWidget>

class FrmMdi;
class QLineEdit;
class QPushButton;
struct CuentaUsuario;
struct SesionIngreso;

// La ventana de ingreso: la única ventana hasta que alguien ingresa; cerrarla sin
// ingresar termina el programa.
class FrmLog : public QWidget {
    Q_OBJECT

public:
    FrmLog();

private slots:
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void Aceptar();
    void MarcarError(QLineEdit* caja);
    void IngresarModoReportes();
    void IngresarSistema();
    void OfrecerActualizacion();
    void IngresarNormal(const SesionIngreso& sesion);
    void IngresarPrimeraCuenta(const SesionIngreso& sesion);
    void PreguntarOtraVersion();
    bool IniciarPrimeraGestion(int ultimaGestion);
    // Descarga la ventana de ingreso y muestra la ventana principal.
    FrmMdi* Descargar();
    void EnfocarPrincipal(FrmMdi* principal);
    void MostrarAyuda();

    QLineEdit* txtUsu_;
    QLineEdit* txtCon_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    bool ventanaLimpia_ = true;
    int ultimaGestionLeida_ = 0;
    bool ingresado_ = false;
};
