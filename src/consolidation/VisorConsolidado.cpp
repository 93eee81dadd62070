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
