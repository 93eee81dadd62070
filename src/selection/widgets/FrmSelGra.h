#pragma once

#include <QString>
#include <QWidget>

class Grilla;
class QLabel;
class QPushButton;

// "Selección > Gráficas": los suministros elegidos contados por clase en una tabla de
// cuatro filas, que se imprime en Excel como datos o como gráfica. Los conteos se toman
// con "&Nuevo" y no siguen los cambios de la selección hasta "&Cancelar" y "&Nuevo".
// No escribe nada en la base.
class FrmSelGra : public QWidget {
    Q_OBJECT

public:
    FrmSelGra();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void CargarGraficaSuministros();
    void MarcarBoton(QPushButton* boton);
    void TeclaGrilla(int tecla);
    void MenuDeGrilla(const QPoint& posicion);

    QLabel* picTit_;
    Grilla* grilla_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdCancelar_;

    bool estadoInicial_ = true;
    QString grafica_ = QStringLiteral("0");  // la palabra elegida en "Opciones": "Uno"
};
