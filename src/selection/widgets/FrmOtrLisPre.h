#pragma once

#include "lists/widgets/VentanaEleccion.h"

class QPushButton;

// El selector de prestaciones: las prestaciones elegidas de la fuente y el programa que el
// reporte de atenciones agrupadas dejó en FuenteSeleccionada y ProgramaSeleccionado (leídos
// al construirse), que entrega la fila elegida al receptor de VentanaActual
// (shared/ReceptorPrestacion.h; sólo "QumPunRegRaa" y "AdmModRaa" reciben). Desde él se
// quita una prestación de la selección (Supr) o se abre la selección modal de prestaciones
// ("&Seleccionar"). No tiene código de opción propio.
//
//     FrmOtrLisPre::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisPre : public VentanaEleccion {
    Q_OBJECT

public:
    FrmOtrLisPre();

    // Abre el selector y vuelve cuando se cerró.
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
    QString codigo_;  // VentanaActual al abrirse
    int fuente_;
    int programa_;
    QPushButton* cmdSeleccionar_;
};
