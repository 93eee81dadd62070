#pragma once

#include "lists/widgets/VentanaEleccion.h"

class ReceptorControlSaldos;

// "Lista de Reportes (Control de Saldos (Almacén/GAM))": los controles de saldos guardados,
// el más nuevo primero. "&Aceptar" entrega el elegido al reporte que la abrió; Supr borra
// un control de tipo 3 (los de tipo 1 y 2 no se borran) tras dos preguntas.
class FrmOtrLisAdm : public VentanaEleccion {
    Q_OBJECT

public:
    explicit FrmOtrLisAdm(ReceptorControlSaldos* receptor);

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool QuitaFilas() const override { return true; }
    bool PuedeQuitar(int fila) override;
    bool Quitar(int fila) override;
    void AlQuitar() override;
    bool MenuExporta() const override { return true; }

private:
    ReceptorControlSaldos* receptor_;
    QString codigo_;  // VentanaActual al abrirse
};
