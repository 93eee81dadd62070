#pragma once

#include "reference/DatosActualizacion.h"
#include "reference/TiposActualizacion.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// "Administración > Actualizaciones": reemplaza una clase de catálogo de referencia con
// el contenido de un archivo de actualización (*.act). La clase sale del código de opción
// con que se abrió (VentanaActual) y no cambia mientras la ventana vive.
// "&Nuevo" prepara, "..." elige y examina el archivo, "&Aceptar" lo aplica y
// "&Cancelar" vuelve al estado inicial o cierra la ventana.
class FrmAdmAct : public QWidget {
    Q_OBJECT

public:
    explicit FrmAdmAct(const QString& codigo);

    const TipoActualizacion& Tipo() const { return tipo_; }

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdExaminar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    void mousePressEvent(QMouseEvent* evento) override;

private:
    void Nuevo();
    void Examinar();
    void Aceptar();
    void LimpiarDatosArchivo();
    void ColorearDatosArchivo(quint32 color);
    void EstadoInicialVentana();

    const TipoActualizacion& tipo_;
    ExamenActualizacion examen_;
    bool estadoInicial_ = true;
    QDate fechaRequerida_;
    int programa_ = 0;  // PrgId de las prestaciones de un programa
    QString siglaPrograma_;

    QLabel* picTit_;
    QPushButton* cmdExaminar_;
    QLineEdit* txtExa_;
    QLineEdit* txtNro_;
    QLineEdit* txtNom_;
    QLineEdit* txtFch_;
    QLabel* lblTex_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
};
