#pragma once

#include "consolidation/Supervision.h"

#include <QWidget>

class ComboRespuesta;
class Grilla;
class QLabel;
class QLineEdit;
class QPushButton;
class ReceptorSupervision;

// Supervisión Automática: el responsable de la consolidación y del almacén responde las
// preguntas del trimestre antes de que se guarde el CPTC. La abre la ventana del CPTC
// (sin menú propio), lee su trimestre y sus filas y, al guardar, le devuelve el guardado.
class FrmQumSup : public QWidget {
    Q_OBJECT

public:
    explicit FrmQumSup(const QString& codigo);
    ~FrmQumSup() override;

    // Las opciones de respuesta de ese tipo en CboRes, sin ninguna elegida.
    void CargarComboRespuesta(int tipo);
    // El cuestionario; lo corre la ventana de contraseña confirmada.
    void CargarSupervision();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

private:
    bool Nuevo();
    bool ConfirmarResponsable();
    bool ConfirmarCancelar();
    void Aceptar();
    void EditarRespuesta();
    void RegistrarRespuestaNumero();
    void RegistrarRespuestaOpcion();
    void TerminarRespuesta();
    void OcultarEditores();
    int ContarRespuestas() const;
    void IniciarGrillaSupervision();
    void IniciarGrillaIndicadores();
    void IniciarGrillaMonitoreo();
    void ColorearCajasSupervision(quint32 color);
    void MenuDeGrilla(const QPoint& posicion);
    void Cerrar();
    ReceptorSupervision* Cpt() const;

    QLabel* lblTex_;
    QLineEdit* txtPer_;
    QLineEdit* txtNro_;
    Grilla* vfxSup_;
    QLineEdit* txtRes_;
    ComboRespuesta* cboRes_;
    Grilla* vfxAut_;
    Grilla* vfxMon_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;

    int trimestre_ = 0;             // el del CPTC, leído por "&Nuevo"
    DatosResponsable responsable_;  // la persona que responde
    bool cerrando_ = false;         // guardada o cancelada: se cierra sin preguntar
    bool colocada_ = false;
};
