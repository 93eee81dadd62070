#pragma once

#include <functional>
#include <string>

#include <sys/types.h>

// Cada escritura que la capa de archivos de siempre de SQLite hace al sistema mientras vive
// pasa antes por `mirar`, desde el hilo que escribe: con el nombre del archivo (los temporales
// del motor, que la capa borra al abrirlos, terminan en " (deleted)"), los bytes y dónde van.
// Si `mirar` devuelve un error de errno (no 0), la escritura falla con él sin hacerse.
class EscriturasSistema {
public:
    using Mirar = std::function<int(const std::string& archivo, const void* datos, size_t largo, off_t desde)>;

    explicit EscriturasSistema(Mirar mirar);
    ~EscriturasSistema();
    EscriturasSistema(const EscriturasSistema&) = delete;
    EscriturasSistema& operator=(const EscriturasSistema&) = delete;

    // El archivo abierto con ese descriptor; vacío si no hay.
    static std::string Archivo(int descriptor);

private:
    static ssize_t Pwrite(int descriptor, const void* datos, size_t largo, off_t desde);
    static ssize_t Pwrite64(int descriptor, const void* datos, size_t largo, off64_t desde);
    static ssize_t Write(int descriptor, const void* datos, size_t largo);
    // Lo que `mirar` dice de la escritura: 0 si sigue.
    int Error(int descriptor, const void* datos, size_t largo, off_t desde);

    static inline EscriturasSistema* actual_ = nullptr;
    Mirar mirar_;
    ssize_t (*pwrite_)(int, const void*, size_t, off_t) = nullptr;
    ssize_t (*pwrite64_)(int, const void*, size_t, off64_t) = nullptr;
    ssize_t (*write_)(int, const void*, size_t) = nullptr;
};
