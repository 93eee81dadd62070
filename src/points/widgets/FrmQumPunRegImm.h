#pragma once

#include "shared/ReceptorPunto.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ReceptorSuministro.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class Grilla;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// El informe mensual de movimiento (IMM) de un punto de información de registro manual:
// "QumPunRegImm" registra el del mes que le toca al punto; "AdmModImm" corrige su último
// informe de la gestión. El punto, el representante y los suministros llegan de sus
// selectores; las cantidades de cada suministro se escriben por fuente en quince cajas y
// "Agregar" las lleva a la grilla, de donde se toman de vuelta para corregirlas o se quitan.
// Estados: reiniciada (al abrir, tras Cancelar, tras un rechazo y tras guardar: Cancelar
// cierra), en registro (tras Nuevo) y guardada (celeste; F5 abre el reporte del informe).
class FrmQumPunRegImm : public QWidget, public ReceptorPunto, public ReceptorRepresentante, public ReceptorSuministro {
    Q_OBJECT

public:
    explicit FrmQumPunRegImm(const QString& codigo);

    using ReceptorPunto::CargarPunto;
    void CargarPunto(int id, const QString& texto, const QString& codigo) override;
    using ReceptorRepresentante::CargarRepresentante;
    void CargarRepresentante(int id, const QString& texto, int estado) override;
    using ReceptorSuministro::CargarSuministro;
    void CargarSuministro(qint64 id, const QString& codigo, const QString& nombre, const QString& forma,
                          const QString& concentracion) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdPunto_clicked();
    void on_CmdRepresentante_clicked();
    void on_CmdSuministro_clicked();
    void on_CmdAgregar_clicked();

private:
    enum Cantidad { Sim, Rm, Cm, Ap, An };

    void CrearCajas();
    void PrepararGrilla();
    void IniciarGrillaIMM();
    void ReiniciarVentanaImm();
    void ElegirPunto(int id, const QString& texto, const QString& codigo);
    void CargarFilas(const std::vector<QStringList>& filas);
    void EnfocarTrasPunto();
    bool FaltaEleccion(const QString& sinPunto, const QString& sinRepresentante, const QString& sinMes,
                       bool pintarMesDeshabilitado);
    void Agregar();
    void Guardar();
    void QuedarGuardado();
    void AbrirReporte();

    // Las cajas de la entrada, por grupos (los nombres de siempre).
    void LimpiarSaldoInicialImm();
    void LimpiarMovimientosImm();
    void ColorearSaldoInicialImm(quint32 color);
    void ColorearMovimientosImm(quint32 color);
    void HabilitarSaldoInicialImm(bool habilitar);
    void HabilitarMovimientosImm(bool habilitar);
    void HabilitarColumnasImm(bool habilitar);
    void CerrarEntrada();
    void CalcularSaldoFinalImm();

    // Las filas de la grilla.
    bool HayFilasDatos() const;
    bool ExisteFilaSinRegistrar() const;
    void CorregirFilaImm();
    void EliminarFilaImm();
    void CancelarFilaImm();
    void TeclaCaja(int cantidad, int fuente, int tecla);
    void TeclaGrilla(int tecla);
    QString AyudaGrilla(int fila, int columna) const;
    void MenuDeGrilla(const QPoint& posicion);

    QString codigo_;
    bool modificacion_;
    bool codigoConocido_;

    QLineEdit* txtPun_;
    QLineEdit* txtRep_;
    QComboBox* cboMes_;
    QPushButton* cmdPunto_;
    QPushButton* cmdRepresentante_;
    QPushButton* cmdSuministro_;
    QLineEdit* txtCod_;
    QLineEdit* txtSel_;
    std::array<std::array<QLineEdit*, 3>, 5> cajas_{};  // [cantidad][fuente]: las quince que se escriben
    QLineEdit* txtSimT_;
    QLineEdit* txtRmT_;
    QLineEdit* txtCmT_;
    std::array<QLineEdit*, 4> txtSfm_{};  // S, P, V y T
    QPushButton* cmdAgregar_;
    Grilla* vfxImm_;
    QList<QCheckBox*> casillas_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    int idPunto_ = 0;
    QString codigoPunto_;
    int idRepresentante_ = 0;
    int ultimoMesImm_ = 0;
    int idImm_ = 0;
    bool ventanaReiniciada_ = true;
    qint64 idSuministro_ = 0;
    QString nombre_;
    QString forma_;
    QString concentracion_;
    QString origenEdicion_;

    InscripcionReceptor<ReceptorPunto> inscripcionPunto_;
    InscripcionReceptor<ReceptorRepresentante> inscripcionRepresentante_;
    InscripcionReceptor<ReceptorSuministro> inscripcionSuministro_;
};
