#include "shared/AdelantoProgreso.h"

#include <algorithm>
#include <utility>

namespace {

// La espera deja, antes del segundo, lugar para lo que el trabajo tarda entre dos avisos
// (hasta dos décimas en una sola instrucción del motor que vacía una tabla que está en la
// cache); más corta gasta lo que se puede adelantar cuando lo contado sólo va un poco atrás,
// y no queda para cuando se atrasa más.
constexpr std::chrono::milliseconds kEsperaAdelantoProgreso{700};
constexpr int kPasosVisiblesAdelanto = 4;
// Lo adelantado se devuelve de a poco: la barra no se queda quieta al final de su parte
// esperando a lo contado.
constexpr int kFraccionRestanteAdelanto = 3;

AdelantoProgreso::Reloj relojFijadoProgreso;

AdelantoProgreso::Momento AhoraProgreso()
{
    return relojFijadoProgreso ? relojFijadoProgreso() : std::chrono::steady_clock::now();
}

}  // namespace

AdelantoProgreso::AdelantoProgreso(int pasoVisible) : pasoVisible_(pasoVisible), ultimoVisible_(AhoraProgreso()) {}

int AdelantoProgreso::Hasta(int hecho, int contado, int fin) const
{
    const int avance = std::max(hecho, contado);
    if (AhoraProgreso() - ultimoVisible_ < kEsperaAdelantoProgreso) return avance;
    const int siguiente = (hecho / pasoVisible_ + 1) * pasoVisible_;
    const int adelanto = std::min(kPasosVisiblesAdelanto * pasoVisible_, (fin - contado) / kFraccionRestanteAdelanto);
    return siguiente - contado > adelanto ? avance : std::max(siguiente, avance);
}

void AdelantoProgreso::Llegar(int hecho)
{
    if (hecho % pasoVisible_ == 0) ultimoVisible_ = AhoraProgreso();
}

void AdelantoProgreso::FijarReloj(Reloj reloj) { relojFijadoProgreso = std::move(reloj); }
