#include "shared/disco/HiloAyuda.h"

#include <system_error>

HiloAyuda::HiloAyuda(std::chrono::milliseconds latido, void (*latir)()) : latido_(latido), latir_(latir)
{
    try {
        hilo_ = std::thread(&HiloAyuda::Atender, this);
    } catch (const std::system_error&) {}
}

HiloAyuda::~HiloAyuda()
{
    if (!hilo_.joinable()) return;
    {
        const std::lock_guard guarda(candado_);
        terminar_ = true;
    }
    cambio_.notify_all();
    hilo_.join();
}

int HiloAyuda::Correr(const std::function<int()>& llamada)
{
    if (!hilo_.joinable()) return llamada();
    std::unique_lock guarda(candado_);
    pedida_ = &llamada;
    cambio_.notify_all();
    while (!cambio_.wait_for(guarda, latido_, [this] { return !pedida_; })) {
        // Sin el candado: lo que hace latir no demora al hilo que termina la llamada.
        guarda.unlock();
        latir_();
        guarda.lock();
    }
    return codigo_;
}

void HiloAyuda::Atender()
{
    std::unique_lock guarda(candado_);
    for (;;) {
        cambio_.wait(guarda, [this] { return pedida_ || terminar_; });
        if (!pedida_) return;
        const std::function<int()>& llamada = *pedida_;
        guarda.unlock();
        const int codigo = llamada();
        guarda.lock();
        codigo_ = codigo;
        pedida_ = nullptr;
        cambio_.notify_all();
    }
}
