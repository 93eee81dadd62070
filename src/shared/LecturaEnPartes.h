#pragma once

#include "shared/BaseDatos.h"

#include <algorithm>
#include <atomic>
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
    // Hasta `conexiones` en total (según los núcleos del equipo). Las de apoyo se abren en
    // la primera lectura, cada una en su hilo: derivar la clave cuesta tanto como leer una
    // parte, y mientras tanto la conexión propia ya lee. Si una no abre, la lectura sigue
    // con las que abrieron.
    LecturaEnPartes(BaseDatos& bd, int conexiones);
    ~LecturaEnPartes();
    LecturaEnPartes(const LecturaEnPartes&) = delete;
    LecturaEnPartes& operator=(const LecturaEnPartes&) = delete;

    // Corre leer(conexion, parte, partes) para cada parte de 0 a partes - 1 y devuelve los
    // resultados en el orden de las partes. Cada conexión toma la parte que sigue apenas
    // termina la anterior. Un error de cualquier parte se relanza aquí, cuando terminaron
    // todas.
    template <class Lector>
    auto Leer(int partes, Lector&& leer) -> std::vector<std::invoke_result_t<Lector&, BaseDatos&, int, int>>
    {
        using Parcial = std::invoke_result_t<Lector&, BaseDatos&, int, int>;
        std::vector<Parcial> parciales(partes);
        const int hilos = std::max(1, std::min(1 + static_cast<int>(apoyos_.size()), partes));
        std::vector<std::exception_ptr> errores(hilos);
        std::atomic<int> siguiente{0};
        const auto leerPartes = [&](int hilo) {
            try {
                BaseDatos* conexion = hilo == 0 ? &bd_ : Apoyo(hilo - 1);
                if (!conexion) return;
                for (int parte = siguiente++; parte < partes; parte = siguiente++)
                    parciales[parte] = leer(*conexion, parte, partes);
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
    // La conexión de apoyo i, abierta la primera vez que se pide; nula si no abrió.
    BaseDatos* Apoyo(int i);

    struct ConexionApoyo {
        bool intentada = false;
        std::unique_ptr<BaseDatos> bd;
    };

    BaseDatos& bd_;
    std::vector<ConexionApoyo> apoyos_;
};
