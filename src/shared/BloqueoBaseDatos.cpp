#include "shared/BloqueoBaseDatos.h"

#include "shared/Conexion.h"

#include <QLockFile>

#include <memory>

namespace {

struct BloqueoTomado {
    QString ruta;
    std::unique_ptr<QLockFile> archivo;
};

BloqueoTomado& Bloqueo()
{
    static BloqueoTomado bloqueo;
    return bloqueo;
}

}  // namespace

QString RutaBloqueoBaseDatos() { return RutaBaseDatos() + QStringLiteral(".lck"); }

bool TomarBloqueoBaseDatos()
{
    const QString ruta = RutaBloqueoBaseDatos();
    BloqueoTomado& bloqueo = Bloqueo();
    if (bloqueo.archivo && bloqueo.ruta == ruta) return true;
    SoltarBloqueoBaseDatos();
    auto archivo = std::make_unique<QLockFile>(ruta);
    // Sin vencimiento por antigüedad: el bloqueo dura lo que dure el programa. El de un
    // proceso que ya no existe se reconoce y se quita.
    archivo->setStaleLockTime(0);
    if (!archivo->tryLock(0)) return false;
    bloqueo.ruta = ruta;
    bloqueo.archivo = std::move(archivo);
    return true;
}

void SoltarBloqueoBaseDatos()
{
    BloqueoTomado& bloqueo = Bloqueo();
    bloqueo.archivo.reset();
    bloqueo.ruta.clear();
}
