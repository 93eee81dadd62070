#pragma once

#include "shared/ReceptorSuministro.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

// Administración > Herramientas > Configuraciones: pasa los movimientos de un suministro a
// otro sin movimientos, pasa los datos de un programa de salud a otro después de un Back Up
// obligatorio y guarda las opciones de configuración. Queda bloqueada hasta que "&Nuevo"
// confirma la contraseña.
class FrmAdmHerCon : public QWidget, public ReceptorSuministro {
    Q_OBJECT

public:
    FrmAdmHerCon();

    // La ventana de contraseña la llama con la contraseña confirmada.
    void CargarConfiguraciones();
    // El selector de suministros, según ParametroSeleccion.
    void CargarSuministroOriginal(qint64 id, const QString& codigo, const QString& descripcion,
                                  const QString& costo) override;
    void CargarSuministroNuevo(qint64 id, const QString& codigo, const QString& descripcion) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_CmdSumOri_clicked();
    void on_CmdSumNue_clicked();
    void on_CmdTransferir_clicked();
    void on_CmdMover_clicked();
    void on_CmdConfigurar_clicked();

private:
    void CrearControles();
    void ConectarEventos();
    void LimpiarTextos();
    void LimpiarSeleccionListas();
    void LimpiarListas();
    void ColorearListas(quint32 color);
    void ColorearTextos(quint32 color);
    void HabilitarListas(bool habilitar);
    void AspectoBloqueado();
    void AspectoTerminado(bool consolidacion);
    void ElegirSuministro(const QString& parametro);
    bool RechazarSoloLectura(QPushButton* boton);
    void TransferirSuministro();
    bool PreguntarMover(const QString& origen, const QString& destino);
    bool GuardarBackUpAntesMover(const QString& origen, const QString& destino);
    bool ContinuarMover(const QString& origen, const QString& destino);
    void MoverInformacion();
    void Configurar();
    void MarcarBoton(QPushButton* boton);

    QPushButton* cmdNuevo_;
    QPushButton* cmdSumOri_;
    QLineEdit* txtCoo_;
    QLineEdit* txtSuo_;
    QPushButton* cmdSumNue_;
    QLineEdit* txtCon_;
    QLineEdit* txtSun_;
    QPushButton* cmdTransferir_;
    QComboBox* cboPro_;
    QComboBox* cboPrd_;
    QPushButton* cmdMover_;
    QComboBox* cboAle_;
    QComboBox* cboAde_;
    QComboBox* cboCon_;
    QPushButton* cmdConfigurar_;
    QPushButton* cmdCancelar_;

    InscripcionReceptor<ReceptorSuministro> inscripcion_;
    int idSuministroOriginal_ = 0;
    int idSuministroNuevo_ = 0;
    bool ventanaLimpia_ = true;
};
