#include "shared/Configuracion.h"

#include "shared/Programa.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace Configuracion {

QString Leer(const QString& clave, const QString& porDefecto)
{
    const QString archivo = RutaPrograma("quma.ini");
    if (!QFileInfo::exists(archivo)) return porDefecto;
    QSettings ajustes(archivo, QSettings::IniFormat);
    return ajustes.value(clave, porDefecto).toString();
}

QString ClaveBaseDatos() { return Leer("BaseDatos/Clave", "wombatquillzen"); }

QString UsuarioInicial() { return Leer("Ingreso/UsuarioInicial", "QUMA"); }

QString ClaveInicial() { return Leer("Ingreso/ClaveInicial", "KEBU"); }

QString ClaveProteccionHoja() { return Leer("Reportes/ClaveHoja", "tovu"); }

QString UsuarioReportes() { return Leer("Ingreso/UsuarioReportes", "KWOTE"); }

QString ClaveReportes() { return Leer("Ingreso/ClaveReportes", "KWOTE"); }

int EsperaBloqueoMs()
{
    bool ok = false;
    // Un minuto a lo sumo: más sería un programa que parece colgado.
    constexpr int kMaximoMs = 60000;
    const int ms = Leer("BaseDatos/EsperaBloqueoMs", "5000").toInt(&ok);
    return ok && ms >= 0 ? std::min(ms, kMaximoMs) : 5000;
}

}  // namespace Configuracion
