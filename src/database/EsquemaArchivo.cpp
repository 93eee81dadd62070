#include "database/EsquemaArchivo.h"

#include "database/SentenciaGuardada.h"
#include "shared/Configuracion.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// Los campos que toda versión tiene y sin los cuales no se ingresa ni se lee la versión.
constexpr std::pair<const char*, const char*> kCamposEsenciales[] = {{"TblAdministrativos", "AdmVer"},
                                                                     {"TblPuntos", "PunId"},
                                                                     {"TblUsuarios", "UsuId"},
                                                                     {"TblUsuarios", "UsuNom"},
                                                                     {"TblUsuarios", "UsuPsw"},
                                                                     {"TblGestion", "GesNro"}};

bool EsTablaPropiaAlUsarse(const char* tabla) { return QLatin1String(tabla) == QLatin1String("TblConsolidacionCnt"); }

// Una fila de sqlite_master: lo único que se lee para comparar el esquema.
struct ObjetoGuardado {
    QString tipo;
    QString nombre;
    QString tabla;
    QString sql;
};

std::vector<ObjetoGuardado> ObjetosGuardados(BaseDatos& bd)
{
    std::vector<ObjetoGuardado> objetos;
    Consulta consulta(bd,
                      "SELECT a.type AS Tipo, a.name AS Nombre, a.tbl_name AS Tabla, a.sql AS Sql "
                      "FROM sqlite_master AS a ORDER BY a.rowid");
    while (consulta.Siguiente())
        objetos.push_back(
            {consulta.Texto("Tipo"), consulta.Texto("Nombre"), consulta.Texto("Tabla"), consulta.Texto("Sql")});
    return objetos;
}

bool EsTipoGuardado(const ObjetoGuardado& objeto, QLatin1StringView tipo) { return objeto.tipo == tipo; }

bool TablaComoEsquema(const Esquema& esquema, const ObjetoGuardado& tabla)
{
    return esquema.TieneTabla(tabla.nombre) && MismoNombreSql(tabla.tabla, tabla.nombre) &&
           MismaSentencia(tabla.sql, QString::fromStdString(esquema.SqlCrearTabla(tabla.nombre)));
}

bool IndiceComoEsquema(const Esquema& esquema, const ObjetoGuardado& indice)
{
    const auto indices = esquema.Indices(indice.tabla);
    return std::any_of(indices.begin(), indices.end(), [&](const DefinicionIndice& definicion) {
        return MismoNombreSql(indice.nombre, QString::fromStdString(NombreIndice(definicion))) &&
               MismaSentencia(indice.sql, QString::fromStdString(SqlCrearIndice(definicion)));
    });
}

// Los campos que la definición pone en esa versión, con el tipo y la obligatoriedad que tienen.
bool CamposConSuTipo(const TablaGuardada& tabla, int version)
{
    return std::all_of(tabla.columnas.begin(), tabla.columnas.end(), [&](const ColumnaGuardada& columna) {
        const DefinicionCampo* campo = EsquemaVersion12().Campo(tabla.nombre, columna.nombre);
        return !campo || !campo->EnVersion(version) ||
               (campo->tipo == columna.tipo && campo->requerido == columna.requerido);
    });
}

}  // namespace

QStringList DiferenciasEsquema(BaseDatos& bd, const Esquema& esquema)
{
    QStringList diferencias;
    QSet<QString> nombres;
    QSet<QString> tablas;
    for (const ObjetoGuardado& objeto : ObjetosGuardados(bd)) {
        nombres.insert(MinusculasSql(objeto.nombre));
        bool igual = false;
        if (EsTipoGuardado(objeto, QLatin1StringView("table"))) {
            tablas.insert(MinusculasSql(objeto.nombre));
            igual = TablaComoEsquema(esquema, objeto);
        } else if (EsTipoGuardado(objeto, QLatin1StringView("index"))) {
            igual = IndiceComoEsquema(esquema, objeto);
        }
        if (!igual) diferencias << objeto.nombre;
    }
    for (const char* tabla : esquema.Tablas()) {
        const QString nombre = QString::fromLatin1(tabla);
        if (!tablas.contains(MinusculasSql(nombre))) {
            // Una tabla propia que se crea al usarse falta con razón en una base anterior a
            // ella; un objeto de otra clase con su nombre ya se nombró.
            if (!EsTablaPropiaAlUsarse(tabla) && !nombres.contains(MinusculasSql(nombre))) diferencias << nombre;
            continue;
        }
        for (const DefinicionIndice& indice : esquema.Indices(nombre)) {
            const QString nombreIndice = QString::fromStdString(NombreIndice(indice));
            if (!nombres.contains(MinusculasSql(nombreIndice))) diferencias << nombreIndice;
        }
    }
    return diferencias;
}

QStringList DiferenciasVersionAnterior(BaseDatos& bd, int version)
{
    QStringList diferencias;
    QSet<QString> nombres;
    QHash<QString, QSet<QString>> columnas;  // de cada tabla simple
    std::vector<IndiceGuardado> indices;
    for (const ObjetoGuardado& objeto : ObjetosGuardados(bd)) {
        nombres.insert(MinusculasSql(objeto.nombre));
        if (EsTipoGuardado(objeto, QLatin1StringView("table"))) {
            const std::optional<TablaGuardada> tabla = LeerTablaGuardada(objeto.sql);
            if (!tabla || !MismoNombreSql(tabla->nombre, objeto.nombre) ||
                !MismoNombreSql(objeto.tabla, objeto.nombre) || !CamposConSuTipo(*tabla, version)) {
                diferencias << objeto.nombre;
                continue;
            }
            QSet<QString>& suyas = columnas[MinusculasSql(objeto.nombre)];
            for (const ColumnaGuardada& columna : tabla->columnas) suyas.insert(MinusculasSql(columna.nombre));
        } else if (EsTipoGuardado(objeto, QLatin1StringView("index"))) {
            std::optional<IndiceGuardado> indice = LeerIndiceGuardado(objeto.sql);
            if (indice && MismoNombreSql(indice->nombre, objeto.nombre) && MismoNombreSql(indice->tabla, objeto.tabla))
                indices.push_back(std::move(*indice));
            else diferencias << objeto.nombre;
        } else {
            diferencias << objeto.nombre;
        }
    }
    for (const IndiceGuardado& indice : indices) {
        const auto tabla = columnas.constFind(MinusculasSql(indice.tabla));
        const bool sobreColumnas = tabla != columnas.constEnd() &&
                                   std::all_of(indice.campos.begin(), indice.campos.end(),
                                               [&](const QString& c) { return tabla->contains(MinusculasSql(c)); });
        if (!sobreColumnas) diferencias << indice.nombre;
    }
    const Esquema& esquema = EsquemaVersion12();
    for (const char* tabla : esquema.Tablas()) {
        const QLatin1StringView nombre(tabla);
        if (esquema.TablaEnVersion(nombre, 10) && esquema.TablaEnVersion(nombre, 11) &&
            !nombres.contains(MinusculasSql(QString(nombre))))
            diferencias << QString(nombre);
    }
    for (const auto& [tabla, campo] : kCamposEsenciales) {
        const auto guardada = columnas.constFind(MinusculasSql(QString::fromLatin1(tabla)));
        if (guardada != columnas.constEnd() && !guardada->contains(MinusculasSql(QString::fromLatin1(campo))))
            diferencias << QString::fromLatin1(tabla) + '.' + QString::fromLatin1(campo);
    }
    return diferencias;
}

QStringList DiferenciasDeSuVersion(BaseDatos& bd, int version)
{
    if (version == kVersionEsquema) return DiferenciasEsquema(bd, EsquemaVersion12());
    if (version == 10 || version == 11) return DiferenciasVersionAnterior(bd, version);
    return {QStringLiteral("TblAdministrativos.AdmVer")};
}

bool TieneEsquemaDeSuVersion(const QString& ruta)
{
    try {
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        if (!bd->TieneColumna(QStringLiteral("TblAdministrativos"), QStringLiteral("AdmVer"))) return false;
        const std::optional<int> version =
            EnteroExacto(bd->Valor("SELECT a.AdmVer AS Ver FROM TblAdministrativos AS a ORDER BY a.rowid LIMIT 1"));
        return version && DiferenciasDeSuVersion(*bd, *version).isEmpty();
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

bool TieneObjetosAjenos(const QString& ruta)
{
    try {
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        const std::vector<ObjetoGuardado> objetos = ObjetosGuardados(*bd);
        const bool ajenos = std::any_of(objetos.begin(), objetos.end(), [](const ObjetoGuardado& objeto) {
            return !EsTipoGuardado(objeto, QLatin1StringView("table")) &&
                   !EsTipoGuardado(objeto, QLatin1StringView("index"));
        });
        return ajenos && bd->ExisteTabla(QStringLiteral("TblPuntos")) &&
               bd->TieneColumna(QStringLiteral("TblPuntos"), QStringLiteral("PunId"));
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}
