/*
 * Keeps one loader callback per document type and hands a just-saved document to it. Registering
 * swaps the stored callback and returns the previous one; loading with none stored returns false.
 */
#include "consolidation/VisorConsolidado.h"

#include <utility>

namespace {

// Un cargador por clase de documento.
template <typename Documento>
std::function<void(const Documento&)>& Cargador()
{
    // Built on first call, so a registration made during static initialisation still finds it
    // ready.
    static std::function<void(const Documento&)> cargador;
    return cargador;
}

template <typename Documento>
bool Cargar(const Documento& documento)
{
    if (!Cargador<Documento>()) return false;
    Cargador<Documento>()(documento);
    return true;
}

}  // namespace

CargadorImm RegistrarCargadorImm(CargadorImm cargador)
{
    return std::exchange(Cargador<ImmGuardado>(), std::move(cargador));
}

bool CargarImmGuardado(const ImmGuardado& documento) { return Cargar(documento); }

CargadorCpt RegistrarCargadorCpt(CargadorCpt cargador)
{
    return std::exchange(Cargador<CptGuardado>(), std::move(cargador));
}

bool CargarCptGuardado(const CptGuardado& documento) { return Cargar(documento); }
