#pragma once

#include <QString>

// Lo que ofrece el visor de un documento del almacén (FrmOtrMov, código "OtrMov") a quien
// baja a él desde una fila: carga el documento de esa clase de visor ("OtrMovEnt",
// "OtrMovDis", "OtrMovPos", "OtrMovNeg") y esa clave; quien llama lo muestra después.
class ReceptorMovimiento {
public:
    virtual ~ReceptorMovimiento() = default;
    virtual void CargarVentana(const QString& codigo, int id) = 0;
};
