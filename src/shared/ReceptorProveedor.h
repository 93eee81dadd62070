#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe del selector de proveedores (FrmOtrLisPro) la ventana que lo abrió, según
// el código de opción con que se abrió (VentanaActual). El selector ya se ocultó al llamar
// y se descarga al volver. Los métodos no hacen nada salvo el que la ventana redefine;
// quien redefine uno agrega "using ReceptorProveedor::CargarProveedor;" para no ocultar el otro.
class ReceptorProveedor {
public:
    virtual ~ReceptorProveedor() = default;

    // La entrada ("AlmEnt") y el ajuste positivo ("AlmPos", que acepta el 0, "Sin Proveedor"):
    // id el ProId, nombre el ProNom tal cual y estado el ProSts (0 datos incompletos: la
    // caja va rosada, MarcarEstadoTexto).
    virtual void CargarProveedor(int id, const QString& nombre, int estado)
    {
        Q_UNUSED(id)
        Q_UNUSED(nombre)
        Q_UNUSED(estado)
    }
    // La ventana de modificaciones ("AdmModPro"): sólo el ProId.
    virtual void CargarProveedor(int id) { Q_UNUSED(id) }
};

using ReceptoresProveedor = ReceptoresRegistrados<ReceptorProveedor>;
