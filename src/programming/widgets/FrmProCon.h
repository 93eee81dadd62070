#pragma once

#include "programming/Programaciones.h"

#include <QString>
#include <QWidget>

class ComboRespuesta;
class Grilla;
class ProgresoEnCurso;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class SelectorFecha;

// "Programación > Consumo Historico": la programación de necesidades de un año a partir
// del consumo que registraron los pedidos trimestrales en doce meses. "&Nuevo" le da su
// número y llena los filtros; "&Generar" lista los suministros programables con sus doce
// meses, su CPM y su total; el usuario elige incrementos y observaciones sobre la grilla y
// "&Aceptar" la guarda numerada. F5 sobre la guardada la abre en su reporte.
class FrmProCon : public QWidget {
    Q_OBJECT

public:
    explicit FrmProCon(const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CboFin_currentIndexChanged(int posicion);
    void on_CboCla_currentIndexChanged(int posicion);
    void on_DtpFch_dateChanged();
    void on_CmdGenerar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();

private:
    void CrearControles();
    void ConectarGrilla();
    void CrearCasillas(QHBoxLayout* fila);

    // Generación.
    bool ComprobarFiltros();
    FiltrosProgramacion Filtros() const;
    void Generar();
    void CargarSuministrosProgramables(const FiltrosProgramacion& filtros);
    void CargarConsumos(const FiltrosProgramacion& filtros, ProgresoEnCurso& progreso);

    // Grilla.
    void IniciarGrillaConsumo();
    bool ConDatos() const;
    void AbrirIncremento();
    void AbrirObservacion();
    void ColocarEditor(QWidget* editor, int columna);
    void AplicarIncremento(bool conEnter);
    void EscribirObservacion();
    void TerminarEdicion(bool bajar);
    void OcultarEditores();
    void EliminarSinConsumo();
    void RefrescarTotales();
    int ContarSuministrosProgramados() const;
    void MenuDeGrilla(const QPoint& posicion);
    void AbrirGrafica();

    // Guardado y estados.
    void Aceptar();
    DatosProgramacion DatosGuardado(bool soloConsumos) const;
    void Nuevo();
    void CargarAnosGestion();
    void Reiniciar();
    void AbrirReporte();
    void LimpiarTextos();
    void LimpiarCombos();
    void ColorearTextos(quint32 color);
    void ColorearCombos(quint32 color);
    void HabilitarFiltros(bool habilitados);
    void HabilitarColumnas(bool habilitadas);
    void MarcarBoton(QPushButton* boton);
    QString TextoPeriodo() const;

    QString codigo_;
    QLabel* picTit_;
    QLineEdit* txtNro_;
    QComboBox* cboFin_;
    QComboBox* cboPrg_;
    SelectorFecha* dtpFch_;
    QComboBox* cboPun_;
    QComboBox* cboAno_;
    QComboBox* cboPer_;
    QComboBox* cboCla_;
    QPushButton* cmdGenerar_;
    Grilla* vfxCon_;
    QLineEdit* txtPro_;
    QLineEdit* txtTot_;
    ComboRespuesta* cboInc_;
    QLineEdit* txtObs_;
    QCheckBox* chkSum_;
    QCheckBox* chkFof_;
    QCheckBox* chkCon_;
    QCheckBox* chkCos_;
    QCheckBox* chkMen_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int numeroProgramacion_ = 0;
    bool estadoInicial_ = true;
};
