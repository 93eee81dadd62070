#pragma once

#include "lists/widgets/VentanaEleccion.h"

// "Lista de Responsables": las personas con cuenta de usuario, de las que el control de
// saldos ("AdmHerSal") toma al responsable del almacén. La persona elegida llega por su
// receptor (shared/ReceptorResponsable.h).
//
//     FrmOtrLisDsr::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisDsr : public VentanaEleccion {
    Q_OBJECT

public:
    FrmOtrLisDsr();

    // Abre el selector y vuelve cuando se cerró.
    static void Elegir();

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    bool MenuExporta() const override { return true; }

private:
    QString codigo_;  // VentanaActual al abrirse
};
