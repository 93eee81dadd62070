#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

// Lo que tarda un trabajo en el reloj de pared y en CPU de todos los hilos del proceso: un
// trabajo que reparte en hilos se compara con su vara de medida en las dos cosas.
struct MedidaProceso {
    double pared = 0;  // ms
    double cpu = 0;    // ms
};

template <typename F>
MedidaProceso MedirProceso(F&& trabajo)
{
    timespec c0{}, c1{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    const auto t0 = std::chrono::steady_clock::now();
    trabajo();
    const auto t1 = std::chrono::steady_clock::now();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            double(c1.tv_sec - c0.tv_sec) * 1e3 + double(c1.tv_nsec - c0.tv_nsec) / 1e6};
}

// La mediana de las vueltas de una medida (la de arriba de las dos del medio si son pares).
inline double Mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    return valores[valores.size() / 2];
}
