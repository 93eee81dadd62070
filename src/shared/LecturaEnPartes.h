#pragma once

#include "shared/BaseDatos.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

// Una lectura de millones de filas repartida entre varias conexiones de sólo lectura al
// mismo archivo, una por hilo. Descifrar las páginas es lo que más cuesta en esas lecturas,
// y cada conexión descifra las suyas en paralelo.
//
// La lectura se parte siempre en el mismo número de partes, las haya leído una conexión o
// varias, para que los resultados (sumas de decimales incluidas) no dependan del equipo.
// Las conexiones de apoyo sólo ven lo confirmado: dentro de una transacción, o en una base
// en memoria, todas las partes se leen en la conexión propia.
class LecturaEnPartes {
public:
    // Abre hasta `conexiones` en total (según los núcleos del equipo). Si una no abre, la
    // lectura sigue con las que abrieron.
    LecturaEnPartes(BaseDatos& bd, int conexiones);
    ~LecturaEnPartes();
    LecturaEnPartes(const LecturaEnPartes&) = delete;
    LecturaEnPartes& operator=(const LecturaEnPartes&) = delete;

    int Conexiones() const { return static_cast<int>(conexiones_.size()); }

    // Corre leer(conexion, parte, partes) para cada parte de 0 a partes - 1, repartidas
    // entre las conexiones (un hilo por conexión), y devuelve los resultados en el orden de
    // las partes. Un error de cualquier parte se relanza aquí, cuando terminaron todas.
    template <class Lector>
    auto Leer(int partes, Lector&& leer) -> std::vector<std::invoke_result_t<Lector&, BaseDatos&, int, int>>
    {
        using Parcial = std::invoke_result_t<Lector&, BaseDatos&, int, int>;
        std::vector<Parcial> parciales(partes);
        const int hilos = std::min(Conexiones(), partes);
        std::vector<std::exception_ptr> errores(hilos);
        const auto leerPartes = [&](int hilo) {
            try {
                for (int parte = hilo; parte < partes; parte += hilos)
                    parciales[parte] = leer(*conexiones_[hilo], parte, partes);
            } catch (...) {
                errores[hilo] = std::current_exception();
            }
        };
        std::vector<std::thread> apoyo;
        for (int hilo = 1; hilo < hilos; ++hilo) apoyo.emplace_back(leerPartes, hilo);
        leerPartes(0);
        for (std::thread& hilo : apoyo) hilo.join();
        for (const std::exception_ptr& error : errores)
            if (error) std::rethrow_exception(error);
        return parciales;
    }

private:
    std::vector<std::unique_ptr<BaseDatos>> propias_;
    std::vector<BaseDatos*> conexiones_;
};
