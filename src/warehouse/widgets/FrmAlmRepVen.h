#pragma once

#include "shared/SentenciaLista.h"

#include <QString>
#include <QWidget>

class Grilla;
class QComboBox;
class QLabel;
class QPushButton;
struct MesesVencimiento;

// "Almacenamiento > Reportes > Fechas de Vencimiento": los lotes que vencen entre dos meses
// contados desde el mes de hoy, o los vencidos, con su saldo; opcionalmente sólo los de una
// clasificación. Estados: inicial (al abrir y tras "&Cancelar": combos grises y vacíos,
// sólo "&Nuevo") y preparado (tras "&Nuevo"). Sólo escribe las marcas de la clasificación.
class FrmAlmRepVen : public QWidget {
    Q_OBJECT

public:
    FrmAlmRepVen();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private slots:
    void on_CmdGenerar_clicked();
    void on_CmdImprimir_clicked();
    void on_CmdNuevo_clicked();
    void on_CmdCancelar_clicked();
    void on_CboCla_activated(int indice);

private:
    QComboBox* CrearCombo(const char* nombre);
    void IniciarGrillaVencimientos();
    void LimpiarCombosVencimiento();
    void ColorearCombosVencimiento(quint32 color);
    void HabilitarCombosVencimiento(bool habilitados);
    MesesVencimiento MesesElegidos() const;
    void CargarVencimientos(const MesesVencimiento& meses);
    void MenuDeGrilla(const QPoint& posicion);

    bool ventanaInicial_ = true;
    SentenciaLista consultaVencimiento_;  // la del último "&Generar": la impresión la vuelve a correr
    // Lo que la impresión dice del último "&Generar": el rango de meses y la clasificación.
    QString rangoGenerado_;
    QString clasificacionGenerada_;

    QLabel* picTit_;
    QComboBox* cboMe1_;
    QComboBox* cboMe2_;
    QComboBox* cboCla_;
    Grilla* vfxVen_;
    QPushButton* cmdGenerar_;
    QPushButton* cmdImprimir_;
    QPushButton* cmdNuevo_;
    QPushButton* cmdCancelar_;
};
