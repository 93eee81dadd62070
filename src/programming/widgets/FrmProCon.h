#pragma once

#include "programming/Programaciones.h"
#include "programming/widgets/VentanaNecesidades.h"

#include <QString>

class ComboRespuesta;
class Grilla;
class ProgresoEnCurso;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

// "Programación > Consumo Historico": la programación de necesidades de un año a partir
// del consumo que registraron los pedidos trimestrales en doce meses. "&Nuevo" le da su
// número y llena los filtros; "&Generar" lista los suministros programables con sus doce
// meses, su CPM y su total; el usuario elige incrementos y observaciones sobre la grilla y
// "&Aceptar" la guarda numerada. F5 sobre la guardada la abre en su reporte.
class FrmProCon : public VentanaNecesidades {
    Q_OBJECT

public:
    explicit FrmProCon(const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdGenerar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdNuevo_clicked();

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
    bool ConDatos() const override;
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
    void Reiniciar() override;
    void AbrirReporte();
    void LimpiarCombos();
    void HabilitarColumnas(bool habilitadas);
    QString TextoPeriodo() const;

    QComboBox* cboAno_;
    QComboBox* cboPer_;
    Grilla* vfxCon_;
    QLineEdit* txtPro_;
    ComboRespuesta* cboInc_;
    QLineEdit* txtObs_;
    QCheckBox* chkSum_;
    QCheckBox* chkFof_;
    QCheckBox* chkCon_;
    QCheckBox* chkCos_;
    QCheckBox* chkMen_;

    int numeroProgramacion_ = 0;
};
