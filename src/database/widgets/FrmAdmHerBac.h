#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Administración > Herramientas > Back Up (Sistema QUMA): guarda un Back Up de toda la
// base en cualquier momento o reemplaza la base por uno guardado antes. Abrir un Back Up
// pasa antes por la ventana de contraseña, que luego corre AbrirBackUp.
class FrmAdmHerBac : public QWidget {
    Q_OBJECT

public:
    FrmAdmHerBac();

    // Reemplaza la base por un Back Up elegido; la corre la ventana de contraseña.
    void AbrirBackUp();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_OptGua_clicked();
    void on_OptAbr_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void GuardarBackUp();
    // Reposo: opciones vacías y apagadas, textos vacíos y grises, sólo Nuevo.
    void VolverReposo();
    // Guardado o abierto: el texto de la opción, los dos celestes, sólo Nuevo.
    void MostrarHecho(QLineEdit* texto, const QString& resultado);
    void ElegirOpcion(QLineEdit* texto, const QString& leyenda);
    void LimpiarOpciones();
    void VaciarTextos(quint32 color);
    // Opciones y Aceptar habilitados en la elección; Nuevo, fuera de ella.
    void HabilitarEleccion(bool eleccion);
    // El reloj y la ventana deshabilitada mientras se trabaja (hasta TerminarEspera).
    void EmpezarEspera();
    void TerminarEspera();

    QRadioButton* optGua_;
    QRadioButton* optAbr_;
    QLineEdit* txtGua_;
    QLineEdit* txtAbr_;
    QLabel* lblTex1_;
    QLabel* lblTex2_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool estadoReposo_ = true;
    bool esperando_ = false;
};
