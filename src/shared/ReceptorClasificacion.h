#pragma once

#include "shared/Receptores.h"

#include <QString>

// Lo que recibe de la lista de clasificaciones (FrmOtrLisCla) la ventana de clasificaciones
// que la abrió: el número, el nombre y las siglas de la elegida, por el cargador de su clase
// ("AdmModClaSum", "AdmModClaPre", "AdmModClaEst"). La lista ya se ocultó al llamar.
class ReceptorClasificacion {
public:
    virtual ~ReceptorClasificacion() = default;

    virtual void CargarSumunistros(int numero, const QString& nombre, const QString& siglas) = 0;
    virtual void CargarPrestaciones(int numero, const QString& nombre, const QString& siglas) = 0;
    virtual void CargarEstablecimientos(int numero, const QString& nombre, const QString& siglas) = 0;
};

using ReceptoresClasificacion = ReceptoresRegistrados<ReceptorClasificacion>;
