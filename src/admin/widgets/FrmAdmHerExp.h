#pragma once

#include <QWidget>

class Grilla;
class QComboBox;
class QLineEdit;
class QPushButton;

// Administración > Herramientas > Exportar Archivo de Consolidación (AC): muestra lo que
// llevará el archivo del mes elegido y lo escribe cuando el IMMC del mes (y en fin de
// trimestre el CPTC) existe.
class FrmAdmHerExp : public QWidget {
    Q_OBJECT

public:
    FrmAdmHerExp();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_CboMes_activated(int indice);

private:
    void CrearControles();
    void IniciarGrillaIndicadores();
    void CargarFilasIndicadores();
    void ColorearFilaNoEsenciales(int fila);
    void ColorCajas(quint32 color);
    void VaciarDatos();
    void Exportar();
    void MenuDeIndicadores(const QPoint& posicion);
    QString MesElegido() const;

    QComboBox* cboMes_;
    QLineEdit* txtGes_;
    QLineEdit* txtCod_;
    QLineEdit* txtImm_;
    QLineEdit* txtRep_;
    QLineEdit* txtCpt_;
    Grilla* vfxInd_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
    bool ventanaInicial_ = true;
};
