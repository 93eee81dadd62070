#pragma once

#include "shared/ReceptorRepresentante.h"
#include "shared/ReceptorResponsable.h"

#include <QWidget>

class Grilla;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SelectorFecha;

// Administración > Herramientas > Control de Saldos (Almacén/GAM): el conteo físico del
// almacén, suministro por suministro, frente al saldo del libro. El responsable llega del
// selector de responsables y el representante del de representantes; el control guardado
// se ve con F5 en su reporte ("AdmRe1Sal").
class FrmAdmHerSal : public QWidget, public ReceptorResponsable, public ReceptorRepresentante {
    Q_OBJECT

public:
    FrmAdmHerSal();

    void CargarResponsable(int id, const QString& texto, int estado) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();
    void on_CmdResponsable_clicked();
    void on_CmdRepresentante_clicked();

private:
    void CrearControles();
    void ConectarEventos();
    void Nuevo();
    void ElegirTipo();
    bool RechazarTipo(const QString& mensaje);
    void IniciarGrillaSaldos();
    void EditarSaldoFisico();
    void RegistrarSaldoFisico();
    void OcultarEditor();
    int CalcularTotales();
    bool ComprobarControl();
    void Guardar();
    void Reiniciar();
    void AbrirReporte();
    void LimpiarTextos();
    void ColorearTextos(quint32 color);
    void ColorearDatosControl(quint32 color);
    void HabilitarDatosControl(bool habilitado);
    int TipoElegido() const;
    void MenuDeGrilla(const QPoint& posicion);

    InscripcionReceptor<ReceptorResponsable> receptorResponsable_;
    InscripcionReceptor<ReceptorRepresentante> receptorRepresentante_;
    QLabel* picTit_;
    QComboBox* cboTip_;
    QLineEdit* txtNro_;
    SelectorFecha* dtpFch_;
    QLineEdit* txtDsr_;
    QPushButton* cmdResponsable_;
    QLineEdit* txtRep_;
    QPushButton* cmdRepresentante_;
    QLabel* lblTex_;
    Grilla* vfxSal_;
    QLineEdit* txtRes_;
    QLineEdit* txtSal_;
    QLineEdit* txtPos_;
    QLineEdit* txtNeg_;
    QLineEdit* txtTot_;
    QLineEdit* txtObs_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int numero_ = 0;
    int responsable_ = 0;
    int representante_ = 0;
    bool inicial_ = true;  // recién abierta o reiniciada: "&Cancelar" cierra
    bool guardado_ = false;
};
