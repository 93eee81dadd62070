#pragma once

#include "warehouse/MovimientoSuministros.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

class Grilla;
class QCheckBox;
class QComboBox;
class QPushButton;

// QUMA > Reportes > Movimiento de Suministros: una cantidad de los IMM de la gestión por mes,
// por suministro (un punto o todos sumados) o por punto y suministro ("AGRUPADOS"), con
// columnas que se ocultan, celdas repetidas que se combinan e impresión en Excel.
class FrmQumRepMov : public QWidget {
    Q_OBJECT

public:
    FrmQumRepMov();

private slots:
    void on_CmdNuevo_clicked();
    void on_CmdGenerar_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdCancelar_clicked();

private:
    void Generar();
    void IniciarGrillaMovimiento();
    // Las casillas sobre la forma generada: ancho de las columnas y combinación.
    void AplicarCasillas();
    void VolverInicial();
    void MenuDeGrilla(const QPoint& posicion);

    QComboBox* cboFin_;
    QComboBox* cboPun_;
    QComboBox* cboTip_;
    QComboBox* cboCla_;
    QPushButton* cmdGenerar_;
    QList<QCheckBox*> casillas_;  // Sum, For, Con
    QCheckBox* chkAgr_;
    Grilla* vfxMov_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;

    bool estadoInicial_ = true;
    // Lo del último "&Generar": el pedido, la forma y los textos de la cabecera impresa.
    std::optional<PedidoMovimientoSuministros> pedido_;
    bool porPunto_ = false;
    QStringList cabecera_;
};
