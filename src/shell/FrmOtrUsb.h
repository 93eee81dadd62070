#pragma once

#include "platform/UnidadesExtraibles.h"

#include <QWidget>

class QComboBox;
class QPushButton;

// La herramienta "Archivos Ocultos USB": lista las unidades extraíbles montadas y, en la
// elegida, quita los atributos oculto, de sistema y de sólo lectura de sus archivos y
// carpetas. Dice lo que de verdad pasó: nunca da por hecho lo que no se pudo hacer.
class FrmOtrUsb : public QWidget {
    Q_OBJECT

public:
    FrmOtrUsb();
    ~FrmOtrUsb() override;

    // La herramienta, no modal y centrada en la pantalla.
    static FrmOtrUsb* Mostrar();

private slots:
    void on_CmdBuscar_clicked();
    void on_CmdAceptar_clicked();
    void on_CmdCancelar_clicked();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    bool BuscarUnidadesUsb();
    void MostrarResultado(const UnidadesExtraibles::Unidad& unidad, const UnidadesExtraibles::Resultado& resultado);

    QPushButton* cmdBuscar_;
    QComboBox* cboUni_;
    QPushButton* cmdAceptar_;
    QPushButton* cmdCancelar_;
    QList<UnidadesExtraibles::Unidad> unidades_;
    bool centrada_ = false;
};
