#pragma once

#include "support/EscriturasSistema.h"

#include <QByteArray>

#include <map>
#include <mutex>
#include <string>

// Lo que la capa de archivos de siempre de SQLite escribe en cada archivo mientras vive, byte
// por byte en su lugar, por el nombre del archivo (EscriturasSistema), desde cualquier hilo.
class EscriturasCapturadas {
public:
    EscriturasCapturadas();

    std::map<std::string, QByteArray> Archivos();

private:
    std::mutex mutex_;
    std::map<std::string, QByteArray> archivos_;
    EscriturasSistema escrituras_;
};
