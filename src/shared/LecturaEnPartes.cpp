#include "shared/LecturaEnPartes.h"

#include <QFileInfo>

#include <algorithm>

LecturaEnPartes::LecturaEnPartes(BaseDatos& bd, int conexiones) : bd_(bd)
{
    const int nucleos = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    conexiones = std::min(conexiones, nucleos);
    if (conexiones <= 1 || bd.EnTransaccion() || !QFileInfo(bd.Ruta()).isFile()) return;
    apoyos_.resize(static_cast<size_t>(conexiones - 1));
}

LecturaEnPartes::~LecturaEnPartes() = default;

BaseDatos* LecturaEnPartes::Apoyo(int i)
{
    ConexionApoyo& apoyo = apoyos_[static_cast<size_t>(i)];
    if (!apoyo.intentada) {
        apoyo.intentada = true;
        try {
            apoyo.bd = BaseDatos::Abrir(bd_.Ruta(), bd_.Clave(), BaseDatos::Modo::SoloLectura);
            // Una pasada que lee cada página una vez no gana nada con una caché grande.
            apoyo.bd->EjecutarGuion("PRAGMA cache_size = -2000");
        } catch (const ErrorBaseDatos&) {
            apoyo.bd.reset();  // otro programa la tiene ocupada, o no hay más manejadores
        }
    }
    return apoyo.bd.get();
}
