#include "shared/LecturaEnPartes.h"

#include <QFileInfo>

#include <algorithm>

LecturaEnPartes::LecturaEnPartes(BaseDatos& bd, int conexiones)
{
    conexiones_.push_back(&bd);
    const int nucleos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    conexiones = std::min(conexiones, nucleos);
    if (conexiones <= 1 || bd.EnTransaccion() || !QFileInfo(bd.Ruta()).isFile()) return;
    for (int i = 1; i < conexiones; ++i) {
        try {
            propias_.push_back(BaseDatos::Abrir(bd.Ruta(), bd.Clave(), BaseDatos::Modo::SoloLectura));
            // Una pasada que lee cada página una vez no gana nada con una caché grande.
            propias_.back()->EjecutarGuion("PRAGMA cache_size = -2000");
            conexiones_.push_back(propias_.back().get());
        } catch (const ErrorBaseDatos&) {
            break;  // otro programa la tiene ocupada, o no hay más manejadores: con las que hay
        }
    }
}

LecturaEnPartes::~LecturaEnPartes() = default;
