#pragma once

#include "lists/widgets/VentanaEleccion.h"

class QPushButton;

// El selector de suministros: la lista de la selección que el código de opción de la
// ventana que lo abre (VentanaActual, leído al construirse) acota, y que entrega la fila
// elegida al receptor de ese código (shared/ReceptorSuministro.h). Desde él se quita un
// suministro de la selección (Supr) o se abre la selección modal de una clase
// ("&Seleccionar"). No tiene código de opción propio.
//
//     FrmOtrLisSel::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisSel : public VentanaEleccion {
    Q_OBJECT

public:
    FrmOtrLisSel();

    // Abre el selector para VentanaActual y vuelve cuando se cerró.
    static void Elegir();

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool QuitaFilas() const override { return true; }
    bool Quitar(int fila) override;
    void AlQuitar() override;

private slots:
    void on_CmdSeleccionar_clicked();

private:
    QString codigo_;     // VentanaActual al abrirse
    QString parametro_;  // ParametroSeleccion al abrirse
    QPushButton* cmdSeleccionar_;
};
