#pragma once

#include <chrono>
#include <functional>

// Lo que cuenta una barra de progreso es una estimación: donde el trabajo va más lento de lo
// estimado, la barra se quedaría quieta. Tras 700 ms sin moverse se adelanta un paso
// visible, hasta cuatro por delante de lo contado y a lo sumo un tercio de lo que le falta a
// su parte: nunca muestra una parte terminada antes que su trabajo. El tiempo lo da un reloj
// que las pruebas fijan: con el suyo quieto la barra sigue sólo lo contado, por lento que
// corra el equipo.
class AdelantoProgreso {
public:
    using Momento = std::chrono::steady_clock::time_point;
    using Reloj = std::function<Momento()>;

    // pasoVisible: los pasos de la barra que hacen una marca en la ventana.
    explicit AdelantoProgreso(int pasoVisible);

    // Hasta qué paso puede ir la barra, que está en hecho, con lo contado en contado y su
    // parte terminando en fin: lo contado o, si lleva la espera quieta, el próximo paso
    // visible que la regla permite.
    int Hasta(int hecho, int contado, int fin) const;
    // La barra llegó al paso hecho; en uno visible la espera empieza de nuevo.
    void Llegar(int hecho);

    // El reloj de todas las barras; vacío vuelve al del sistema.
    static void FijarReloj(Reloj reloj);

private:
    int pasoVisible_;
    Momento ultimoVisible_;
};
