#pragma once

#include "contacts/widgets/SelectorContactoDireccion.h"

// El selector de receptores, abierto por el ajuste negativo ("AlmNeg": los activos, con
// "Sin Receptor") y la ventana de modificaciones ("AdmModRec": sin la fila 0, con la
// columna de activos y sin registrar). Entrega la fila elegida al receptor del código
// (shared/ReceptorReceptor.h). La fila 0 no se inactiva ni se modifica. No tiene código
// de opción propio.
//
//     FrmOtrLisRec::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisRec : public SelectorContactoDireccion {
    Q_OBJECT

public:
    FrmOtrLisRec();

    // Abre el selector para VentanaActual y vuelve cuando se cerró.
    static void Elegir();

protected:
    std::optional<int> AbrirRegistro(bool nuevo, int id) override;
};
