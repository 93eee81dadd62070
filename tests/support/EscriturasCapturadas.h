#pragma once

#include <QByteArray>

#include <map>
#include <mutex>
#include <string>

#include <sys/types.h>

// Lo que la capa de archivos de siempre de SQLite escribe en cada archivo mientras vive, byte
// por byte en su lugar, por el nombre del archivo (los temporales del motor, que la capa borra
// al abrirlos, terminan en " (deleted)"). Cuenta las escrituras de todos los hilos.
class EscriturasCapturadas {
public:
    EscriturasCapturadas();
    ~EscriturasCapturadas();
    EscriturasCapturadas(const EscriturasCapturadas&) = delete;
    EscriturasCapturadas& operator=(const EscriturasCapturadas&) = delete;

    std::map<std::string, QByteArray> Archivos();

private:
    void Anotar(int descriptor, const void* datos, size_t largo, off_t desde);
    static ssize_t Pwrite(int descriptor, const void* datos, size_t largo, off_t desde);
    static ssize_t Pwrite64(int descriptor, const void* datos, size_t largo, off64_t desde);
    static ssize_t Write(int descriptor, const void* datos, size_t largo);

    static inline EscriturasCapturadas* actual_ = nullptr;
    std::mutex mutex_;
    std::map<std::string, QByteArray> archivos_;
    ssize_t (*pwrite_)(int, const void*, size_t, off_t) = nullptr;
    ssize_t (*pwrite64_)(int, const void*, size_t, off64_t) = nullptr;
    ssize_t (*write_)(int, const void*, size_t) = nullptr;
};
