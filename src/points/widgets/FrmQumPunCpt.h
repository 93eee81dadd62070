#pragma once

#include "points/PedidoTrimestral.h"
#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"

#include <QList>
#include <QWidget>

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// QUMA > Puntos de Información > Consolidado de Pedido Trimestral (CPT): el pedido de un
// punto de información, generado de sus IMM del trimestre que le toca y guardado por
// suministro y por programa de salud. Estados: Inicial (al abrir y tras Cancelar),
// Nuevo, Generado y Guardado; la grilla muestra cuál por su color.
class FrmQumPunCpt : public QWidget, public ReceptorPunto, public ReceptorRepresentante {
    Q_OBJECT

public:
    explicit FrmQumPunCpt(const QString& codigo);

    using ReceptorPunto::CargarPunto;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarPuntoCpt(int id, const QString& texto, const QString& maximo, const QString& minimo) override;
    void CargarRepresentante(int id, const QString& texto, int estado) override;

    // Las grillas de trabajo de los programas (VfxPrg, VfxCpp) no se muestran: viven aquí.
    const PedidoTrimestral& Pedido() const { return pedido_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdPunto_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdGenerar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void IniciarGrillaCPT();
    void LimpiarCabeceraCPT();
    void ColorearCabeceraCPT(quint32 color);
    void HabilitarControles(bool habilitar);
    void Reiniciar();
    void Generar();
    void Guardar();
    void RechazarTrimestre(const QString& mensaje);
    void DetenerEn(QPushButton* boton);
    void QuedarSinSuministros();
    QString AyudaGrilla(int fila, int columna) const;
    void MenuDeGrilla(const QPoint& posicion);
    void AbrirReporteCpt();

    QString codigo_;
    QLineEdit* txtPun_;
    QLineEdit* txtRet_;
    QLineEdit* txtMax_;
    QLineEdit* txtMin_;
    QLineEdit* txtReg_;
    QLineEdit* txtRep_;
    QLineEdit* txtCon_;
    QComboBox* cboTri_;
    QPushButton* cmdPunto_;
    QPushButton* cmdRepresentante_;
    QPushButton* cmdGenerar_;
    Grilla* vfxCpt_;
    QList<QCheckBox*> casillas_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    InscripcionReceptor<ReceptorPunto> inscripcionPunto_;
    InscripcionReceptor<ReceptorRepresentante> inscripcionRepresentante_;
    int idPunto_ = 0;
    int idRepresentante_ = 0;
    int idCpt_ = 0;
    bool ventanaReiniciada_ = true;
    PedidoTrimestral pedido_;
};
