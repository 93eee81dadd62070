#pragma once

#include "contacts/widgets/SelectorContactoDireccion.h"

// El selector de proveedores, abierto por la entrada ("AlmEnt"), el ajuste positivo
// ("AlmPos", con "Sin Proveedor") y la ventana de modificaciones ("AdmModPro": sólo los del
// usuario, con la columna de activos y sin registrar). Entrega la fila elegida al receptor
// del código (shared/ReceptorProveedor.h). Los proveedores de la referencia (tipo 2) van
// primero y, como la fila 0, no se inactivan ni se modifican. No tiene código de opción propio.
//
//     FrmOtrLisPro::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisPro : public SelectorContactoDireccion {
    Q_OBJECT

public:
    FrmOtrLisPro();

    // Abre el selector para VentanaActual y vuelve cuando se cerró.
    static void Elegir();

protected:
    std::optional<int> AbrirRegistro(bool nuevo, int id) override;
    bool Necesario(int fila) const override;
    bool MenuExporta() const override { return true; }
};
