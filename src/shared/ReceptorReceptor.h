#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe del selector de receptores (FrmOtrLisRec) la ventana que lo abrió, según
// el código de opción con que se abrió (VentanaActual). El selector ya se ocultó al llamar
// y se descarga al volver. Los métodos no hacen nada salvo el que la ventana redefine;
// quien redefine uno agrega "using ReceptorReceptor::CargarReceptor;" para no ocultar el otro.
class ReceptorReceptor {
public:
    virtual ~ReceptorReceptor() = default;

    // El ajuste negativo ("AlmNeg"): id el RecId (0 es "Sin Receptor"), nombre el RecNom tal
    // cual y estado el RecSts (0 datos incompletos: la caja va rosada, MarcarEstadoTexto).
    virtual void CargarReceptor(int id, const QString& nombre, int estado)
    {
        Q_UNUSED(id)
        Q_UNUSED(nombre)
        Q_UNUSED(estado)
    }
    // La ventana de modificaciones ("AdmModRec"): sólo el RecId.
    virtual void CargarReceptor(int id) { Q_UNUSED(id) }
};

using ReceptoresReceptor = ReceptoresRegistrados<ReceptorReceptor>;
