#pragma once

#include "shared/Receptores.h"

// Lo que recibe de la lista de lotes (FrmOtrLisLot) la ventana que la abrió: el LotId de la
// fila elegida ("AdmModLot"). La lista ya se ocultó al llamar y se descarga al volver.
class ReceptorLote {
public:
    virtual ~ReceptorLote() = default;

    virtual void CargarLote(int id) = 0;
};

using ReceptoresLote = ReceptoresRegistrados<ReceptorLote>;
