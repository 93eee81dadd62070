#include "shared/widgets/BusquedaEnPausa.h"

#include <QTimer>

#include <utility>

namespace {

// Lo bastante para no buscar entre dos teclas seguidas y poco para que la lista siga al texto.
int pausaBusquedaAutomatica = 300;  // ms

}  // namespace

BusquedaEnPausa::BusquedaEnPausa(std::function<void()> buscar, QObject* padre)
    : QObject(padre),
      buscar_(std::move(buscar)),
      pausa_(new QTimer(this))
{
    pausa_->setSingleShot(true);
    connect(pausa_, &QTimer::timeout, this, [this] { buscar_(); });
}

void BusquedaEnPausa::Pedir()
{
    if (pausaBusquedaAutomatica <= 0) {
        pausa_->stop();
        buscar_();
        return;
    }
    pausa_->start(pausaBusquedaAutomatica);
}

void BusquedaEnPausa::Cancelar() { pausa_->stop(); }

bool BusquedaEnPausa::Pendiente() const { return pausa_->isActive(); }

void BusquedaEnPausa::Correr()
{
    if (!pausa_->isActive()) return;
    pausa_->stop();
    buscar_();
}

int PausaBusquedaAutomatica() { return pausaBusquedaAutomatica; }

void FijarPausaBusquedaAutomatica(int milisegundos) { pausaBusquedaAutomatica = milisegundos; }
