#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Un hilo que hace por otro, una a la vez, las llamadas que sólo esperan al disco, mientras el
// que las pide sigue despierto y late (quien lleva una barra mira su reloj). Es uno solo para
// todas: arrancar un hilo por cada espera (miles en una apertura con la memoria del sistema
// fría) costaba más que muchas de ellas.
//
// Contrato:
// - Correr lo llama un solo hilo, el dueño: pasa la llamada al hilo de ayuda, llama a latir
//   cada latido mientras espera, y vuelve con lo que dio la llamada cuando terminó. La llamada
//   no lanza, ni latir.
// - Si el sistema no da el hilo, cada llamada corre en el que la pide, sin latir.
// - Destruirlo termina el hilo: ninguna llamada queda corriendo en él.
class HiloAyuda {
public:
    HiloAyuda(std::chrono::milliseconds latido, void (*latir)());
    ~HiloAyuda();
    HiloAyuda(const HiloAyuda&) = delete;
    HiloAyuda& operator=(const HiloAyuda&) = delete;

    int Correr(const std::function<int()>& llamada);

private:
    void Atender();

    const std::chrono::milliseconds latido_;
    void (*const latir_)();
    std::mutex candado_;
    std::condition_variable cambio_;
    const std::function<int()>* pedida_ = nullptr;  // la que corre o está por correr
    int codigo_ = 0;
    bool terminar_ = false;
    std::thread hilo_;  // el último: arranca con lo demás listo
};
