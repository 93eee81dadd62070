#include "shared/disco/OrdenDiario.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace OrdenDiario {

namespace {

// Los diarios anotados, por la base que guardan.
struct DiarioAnotado {
    std::string base;
    Diario* diario;
};
std::mutex candadoDiarios;
std::vector<DiarioAnotado> diarios;
std::atomic<int> diariosAbiertos = 0;

constexpr std::string_view kFinDiario = "-journal";

}  // namespace

bool Anotar(Diario* diario, const char* nombre)
{
    const std::string_view ruta = nombre ? nombre : "";
    if (!ruta.ends_with(kFinDiario)) return false;
    const std::string base(ruta.substr(0, ruta.size() - kFinDiario.size()));
    const std::lock_guard guarda(candadoDiarios);
    for (const DiarioAnotado& anotado : diarios)
        if (anotado.base == base) return false;
    diarios.push_back({base, diario});
    ++diariosAbiertos;
    return true;
}

void Olvidar(Diario* diario)
{
    const std::lock_guard guarda(candadoDiarios);
    const auto anotado =
        std::find_if(diarios.begin(), diarios.end(), [diario](const auto& d) { return d.diario == diario; });
    if (anotado == diarios.end()) return;
    diarios.erase(anotado);
    --diariosAbiertos;
}

int AntesDeCambiarBase(const char* base, bool* juntar)
{
    if (juntar) *juntar = false;
    if (diariosAbiertos == 0 || !base) return SQLITE_OK;
    const std::lock_guard guarda(candadoDiarios);
    for (const DiarioAnotado& anotado : diarios) {
        if (anotado.base != base) continue;
        if (!anotado.diario->llevado) return anotado.diario->pasar(anotado.diario->archivo);
        if (juntar) *juntar = true;
        return SQLITE_OK;
    }
    return SQLITE_OK;
}

}  // namespace OrdenDiario
