#pragma once

#include <QByteArray>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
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

// La memoria residente del proceso (VmRSS) o su pico (VmHWM), en KiB; 0 si el sistema no la da.
inline double MemoriaKiB(const char* campo)
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith(campo))
            return linea.mid(qsizetype(std::strlen(campo))).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Vuelve el pico de memoria del proceso (VmHWM) a la memoria actual (Linux: clear_refs 5).
inline void ReiniciarPicoMemoria()
{
    QFile limpiar(QStringLiteral("/proc/self/clear_refs"));
    if (limpiar.open(QIODevice::WriteOnly)) limpiar.write("5");
}

// El pico de memoria de lo que se mide, aparte del armado del banco. "pico_MiB" es el del
// proceso entero; "crece_MiB", lo que la medida agregó a lo que el proceso ya tenía.
class PicoMemoria {
public:
    PicoMemoria()
    {
        ReiniciarPicoMemoria();
        inicial_ = MemoriaKiB("VmRSS:");
    }
    double PicoMiB() const { return MemoriaKiB("VmHWM:") / 1024; }
    void Contar(benchmark::State& estado) const
    {
        const double pico = MemoriaKiB("VmHWM:");
        estado.counters["pico_MiB"] = pico / 1024;
        estado.counters["crece_MiB"] = (pico - inicial_) / 1024;
    }

private:
    double inicial_ = 0;
};
