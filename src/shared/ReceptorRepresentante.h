#pragma once

#include "shared/Receptores.h"

#include <QString>
#include <QtGlobal>

// Lo que recibe del selector de representantes (FrmOtrLisRep) la ventana que lo abrió,
// según el código de opción con que se abrió (VentanaActual). El selector ya se ocultó al
// llamar y se descarga al volver, haga lo que haga el método. Los métodos no hacen nada
// salvo el que la ventana redefine; quien redefine uno agrega
// "using ReceptorRepresentante::CargarRepresentante;" para no ocultar el otro.
class ReceptorRepresentante {
public:
    virtual ~ReceptorRepresentante() = default;

    // Las ventanas de documentos, reportes y control de saldos ("AlmEnt", "AlmPos", "AlmNeg",
    // "DisDis", "QumPunRegImm", "QumPunRegRaa", "QumPunCpt", "AdmHerSal", "AdmModImm" y
    // "AdmModRaa"): id el RepId; texto nombres, apellidos, documento y sigla del lugar de
    // expedición ("ANA PEREZ ROJAS, 123 LP"); estado el RepSts (0 datos incompletos: la
    // caja del nombre va rosada, MarcarEstadoTexto).
    virtual void CargarRepresentante(int id, const QString& texto, int estado)
    {
        Q_UNUSED(id)
        Q_UNUSED(texto)
        Q_UNUSED(estado)
    }
    // La ventana de modificaciones ("AdmModRep"): sólo el RepId.
    virtual void CargarRepresentante(int id) { Q_UNUSED(id) }
};

using ReceptoresRepresentante = ReceptoresRegistrados<ReceptorRepresentante>;
