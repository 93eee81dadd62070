#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Administración > Registros > Nivel de Consolidación: cuál de los seis niveles de la red
// de salud consolida esta instalación. El primer registro en la etapa 1 la lleva a la 2.
class FrmAdmRegNiv : public QWidget {
    Q_OBJECT

public:
    FrmAdmRegNiv();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    // Elige la fila del nivel (1 a 6), como un clic en su opción.
    void ElegirNivel(int nivel);
    // Nivel elegido, 0 ninguno.
    int NivelElegido() const;
    void VolverReposo();
    void PintarCajas(quint32 color);
    // Opciones y Aceptar habilitados al elegir; Nuevo fuera de la elección.
    void HabilitarEleccion(bool eleccion);

    std::array<QRadioButton*, 6> opciones_{};
    std::array<QLineEdit*, 6> cajas_{};
    std::array<QLabel*, 6> descripciones_{};
    QPushButton* cmdNuevo_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    bool reposo_ = true;
};
