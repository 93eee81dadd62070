#include "consolidation/VisorConsolidado.h"

namespace {

CargadorImm& Cargador()
{
    static CargadorImm cargador;
    return cargador;
}

}  // namespace

void RegistrarCargadorImm(CargadorImm cargador) { Cargador() = std::move(cargador); }

bool CargarImmGuardado(const ImmGuardado& documento)
{
    if (!Cargador()) return false;
    Cargador()(documento);
    return true;
}

namespace {

CargadorCpt& CargadorTrimestral()
{
    static CargadorCpt cargador;
    return cargador;
}

}  // namespace

void RegistrarCargadorCpt(CargadorCpt cargador) { CargadorTrimestral() = std::move(cargador); }

bool CargarCptGuardado(const CptGuardado& documento)
{
    if (!CargadorTrimestral()) return false;
    CargadorTrimestral()(documento);
    return true;
}
