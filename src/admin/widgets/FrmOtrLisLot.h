#pragma once

#include "lists/widgets/VentanaEleccion.h"

// "Lista de Lotes": los lotes activos de los suministros seleccionados que tienen filas en
// el libro, de los que la ventana de modificaciones ("AdmModLot") toma el que corrige. El
// lote elegido llega por su receptor (shared/ReceptorLote.h); no tiene código de opción propio.
//
//     FrmOtrLisLot::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisLot : public VentanaEleccion {
    Q_OBJECT

public:
    FrmOtrLisLot();

    // Abre el selector y vuelve cuando se cerró.
    static void Elegir();

protected:
    void LlenarColumnas() override;
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;

private:
    QString codigo_;  // VentanaActual al abrirse
};
