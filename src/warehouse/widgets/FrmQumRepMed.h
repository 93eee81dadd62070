#pragma once

#include <QWidget>

class Grilla;
class QComboBox;
class QPushButton;

// QUMA > Reportes > Meses de Existencia Disponible (MED): por suministro, el saldo del último
// informe mensual de la gestión de un punto (o del consolidado de todos), el consumo de los
// meses elegidos, el consumo promedio y los meses que cubre el saldo, coloreados frente a los
// niveles máximo y mínimo, e impresos desde la grilla en "QumRepMed".
class FrmQumRepMed : public QWidget {
    Q_OBJECT

public:
    FrmQumRepMed();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdGenerar_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarGrillaMed(int meses);
    void Generar();
    void VolverInicial();
    void MenuDeGrilla(const QPoint& posicion);

    QComboBox* cboFue_;
    QComboBox* cboPun_;
    QComboBox* cboMes_;
    QComboBox* cboCla_;
    QPushButton* cmdGenerar_;
    Grilla* vfxMed_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;

    bool estadoInicial_ = true;
    int mesReporte_ = 0;  // el mes del último informe de la gestión; 0 sin informe
};
