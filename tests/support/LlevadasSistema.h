#pragma once

#include <functional>
#include <string_view>

// Cada llevada al disco del proceso (fsync y fdatasync: las de la capa de siempre de SQLite,
// las de la capa propia y las del programa; sync_file_range: los tramos de una copia) pasa
// antes por `mirar` de cada LlevadasSistema vivo, desde el hilo que la hace, con cuál es y su
// descriptor. Si uno devuelve un error de errno (no 0), la llevada falla con él sin hacerse.
// El programa de prueba toma esas llamadas para esto.
class LlevadasSistema {
public:
    using Mirar = std::function<int(std::string_view llamada, int descriptor)>;

    explicit LlevadasSistema(Mirar mirar);
    ~LlevadasSistema();
    LlevadasSistema(const LlevadasSistema&) = delete;
    LlevadasSistema& operator=(const LlevadasSistema&) = delete;

    // Lo que dicen los vivos de la llevada de ese descriptor: 0 si sigue.
    static int Error(std::string_view llamada, int descriptor);

private:
    Mirar mirar_;
};
