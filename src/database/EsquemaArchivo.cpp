#include "database/EsquemaArchivo.h"

#include "shared/Configuracion.h"

#include <QSet>

#include <string>

namespace {

// Los campos que toda versión tiene y sin los cuales no se ingresa ni se lee la versión.
constexpr std::pair<const char*, const char*> kCamposEsenciales[] = {{"TblAdministrativos", "AdmVer"},
                                                                     {"TblPuntos", "PunId"},
                                                                     {"TblUsuarios", "UsuId"},
                                                                     {"TblUsuarios", "UsuNom"},
                                                                     {"TblUsuarios", "UsuPsw"},
                                                                     {"TblGestion", "GesNro"}};

// Los campos de cada tabla de la base, en minúsculas: "tabla.campo", y "tabla" por tabla.
QSet<QString> NombresGuardados(BaseDatos& bd)
{
    QSet<QString> nombres;
    QStringList tablas;
    {
        Consulta consulta(bd, "SELECT name AS Nombre FROM sqlite_master WHERE type = 'table'");
        while (consulta.Siguiente()) tablas << consulta.Texto("Nombre");
    }
    for (const QString& tabla : tablas) {
        nombres.insert(tabla.toLower());
        QString escapada = tabla;
        escapada.replace(QLatin1Char('"'), QLatin1String("\"\""));
        Consulta campos(bd, "PRAGMA table_info(\"" + escapada.toStdString() + "\")");
        while (campos.Siguiente()) nombres.insert(tabla.toLower() + '.' + campos.Texto("name").toLower());
    }
    return nombres;
}

bool EsTablaPropiaAlUsarse(const char* tabla) { return QLatin1String(tabla) == QLatin1String("TblConsolidacionCnt"); }

void Buscar(const QSet<QString>& guardados, const char* tabla, const char* campo, QStringList& faltantes)
{
    const QString nombreTabla = QString::fromLatin1(tabla);
    if (!guardados.contains(nombreTabla.toLower())) {
        if (!faltantes.contains(nombreTabla)) faltantes << nombreTabla;
        return;
    }
    const QString nombre = nombreTabla + '.' + QString::fromLatin1(campo);
    if (!guardados.contains(nombre.toLower())) faltantes << nombre;
}

}  // namespace

QStringList FaltantesEsquema(BaseDatos& bd, const Esquema& esquema)
{
    const QSet<QString> guardados = NombresGuardados(bd);
    QStringList faltantes;
    for (const DefinicionCampo& campo : esquema.Definiciones()) {
        // Una tabla propia que se crea al usarse falta con razón en una base anterior a ella.
        if (EsTablaPropiaAlUsarse(campo.tabla) && !guardados.contains(QString::fromLatin1(campo.tabla).toLower()))
            continue;
        Buscar(guardados, campo.tabla, campo.campo, faltantes);
    }
    return faltantes;
}

QStringList FaltantesVersionAnterior(BaseDatos& bd)
{
    const QSet<QString> guardados = NombresGuardados(bd);
    const Esquema& esquema = EsquemaVersion12();
    QStringList faltantes;
    // Las que tenían las dos versiones: cualquiera de las dos actualizaciones crea las demás.
    for (const char* tabla : esquema.Tablas()) {
        const QLatin1StringView nombre(tabla);
        if (esquema.TablaEnVersion(nombre, 10) && esquema.TablaEnVersion(nombre, 11) &&
            !guardados.contains(QString(nombre).toLower()))
            faltantes << QString(nombre);
    }
    for (const auto& [tabla, campo] : kCamposEsenciales) Buscar(guardados, tabla, campo, faltantes);
    return faltantes;
}

bool TieneEsquemaDeSuVersion(const QString& ruta)
{
    try {
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        if (!bd->TieneColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVer"))) return false;
        const std::optional<int> version =
            EnteroExacto(bd->Valor("SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1"));
        if (version == kVersionEsquema) return FaltantesEsquema(*bd, EsquemaVersion12()).isEmpty();
        if (version == 10 || version == 11) return FaltantesVersionAnterior(*bd).isEmpty();
        return false;
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}
