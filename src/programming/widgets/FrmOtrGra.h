#pragma once

#include "programming/GraficaConsumo.h"

#include <QDialog>

class QPushButton;
class QWidget;

// La gráfica del consumo histórico de un suministro: los doce meses de sus cuatro pedidos
// trimestrales más nuevos, como una línea sobre la escala de valores y los meses. Quien la
// abre la llena con CargarGrafica y la muestra modal; no escribe nada.
class FrmOtrGra : public QDialog {
    Q_OBJECT

public:
    explicit FrmOtrGra(QWidget* padre = nullptr);

    // supply: SelId; fuente 0 (las tres), 1, 2 o 3; programa PrgId o 0; punto PunId o 0.
    void CargarGrafica(int suministro, int fuente, int programa, int punto);
    const GraficaConsumo& Grafica() const { return grafica_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private slots:
    void on_CmdCancelar_clicked();

private:
    void DibujarGrafica();

    QWidget* picGra_;
    QPushButton* cmdCancelar_;
    GraficaConsumo grafica_;
};
