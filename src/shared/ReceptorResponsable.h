#pragma once

#include "shared/Receptores.h"

#include <QString>

// Lo que recibe del selector de responsables (FrmOtrLisDsr) la ventana que lo abrió
// ("AdmHerSal"): id el DsrId; texto nombres y apellidos, documento con su sigla y profesión
// ("ANA PEREZ ROJAS, 123 LP, ENFERMERA"); estado el DsrSts (0 datos incompletos). El
// selector ya se ocultó al llamar y se descarga al volver.
class ReceptorResponsable {
public:
    virtual ~ReceptorResponsable() = default;
    virtual void CargarResponsable(int id, const QString& texto, int estado) = 0;
};

using ReceptoresResponsable = ReceptoresRegistrados<ReceptorResponsable>;
