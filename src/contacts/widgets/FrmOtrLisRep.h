#pragma once

#include "contacts/widgets/SelectorContactos.h"

// El selector de representantes: la lista que el código de opción de la ventana que lo
// abre (VentanaActual, leído al construirse) acota, y que entrega la fila elegida al
// receptor de ese código (shared/ReceptorRepresentante.h). Desde él se inactiva un
// representante (Supr) y se registra uno nuevo o se modifica el elegido ("&Registrar",
// FrmOtrRegRep); bajo "AdmModRep" muestra la columna de activos y no registra. No tiene
// código de opción propio.
//
//     FrmOtrLisRep::Elegir();  // modal; lo elegido ya llegó al receptor al volver
class FrmOtrLisRep : public SelectorContactos {
    Q_OBJECT

public:
    FrmOtrLisRep();

    // Abre el selector para VentanaActual y vuelve cuando se cerró.
    static void Elegir();

protected:
    void Cargar(bool buscar) override;
    void Entregar(int fila) override;
    void CargarGuardado(int id) override;
    TextosInactivacion Textos(int fila) const override;
    QString Inactivado() const override;
    void Inactivar(int id) override;
    std::optional<int> AbrirRegistro(bool nuevo, int id) override;

private:
    void IniciarGrillaRepresentantes();
    bool Modificaciones() const;
};
