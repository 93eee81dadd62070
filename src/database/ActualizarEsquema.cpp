#include "database/ActualizarEsquema.h"

#include "database/Esquema.h"
#include "database/EsquemaArchivo.h"
#include "database/SentenciaGuardada.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Mensajes.h"
#include "shared/Servicios.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"

#include <optional>
#include <stdexcept>

namespace {

QString Nombre(const QString& identificador)
{
    QString limpio = identificador;
    limpio.replace('"', QStringLiteral("\"\""));
    return '"' + limpio + '"';
}

std::string Sql(const QString& texto) { return texto.toStdString(); }

QString SqlTabla(BaseDatos& bd, const QString& tabla)
{
    return bd.Valor("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {tabla})
        .toString();
}

struct Indice {
    QString nombre;
    QString sql;
};

// Los índices de la tabla con su texto guardado, sólo para compararlo: nunca se ejecuta.
std::vector<Indice> IndicesTabla(BaseDatos& bd, const QString& tabla)
{
    std::vector<Indice> indices;
    Consulta consulta(bd,
                      "SELECT name AS Nom, sql AS Sql FROM sqlite_master "
                      "WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL",
                      {tabla});
    while (consulta.Siguiente()) indices.push_back({consulta.Texto("Nom"), consulta.Texto("Sql")});
    return indices;
}

// Reemplaza la tabla por una con esa sentencia y copia las filas por nombre de columna.
// La vieja se renombra primero, así la nueva nace con su propio texto; sus índices se van
// con ella y la actualización deja al final los de la versión 12.
void Reconstruir(BaseDatos& bd, const QString& tabla, const QString& crear, const QStringList& copiar,
                 const QStringList& expresiones)
{
    const QString anterior = tabla + QStringLiteral("_Anterior");
    EliminarTabla(bd, anterior);
    bd.EjecutarGuion(Sql("ALTER TABLE " + Nombre(tabla) + " RENAME TO " + Nombre(anterior)));
    bd.EjecutarGuion(Sql(crear));
    if (!copiar.isEmpty()) {
        QStringList destino;
        for (const QString& campo : copiar) destino << Nombre(campo);
        bd.Ejecutar(Sql("INSERT INTO " + Nombre(tabla) + " (" + destino.join(", ") + ") SELECT " +
                        expresiones.join(", ") + " FROM " + Nombre(anterior)));
    }
    bd.EjecutarGuion(Sql("DROP TABLE " + Nombre(anterior)));
}

// Valor que toma un campo obligatorio vacío al pasar a la versión 12.
QString ValorObligatorio(const DefinicionCampo& campo)
{
    switch (campo.tipo) {
    case TipoCampo::Texto: return QStringLiteral("'0'");
    case TipoCampo::FechaHora: return QStringLiteral("'1900-01-01'");
    case TipoCampo::Entero: break;
    }
    return QStringLiteral("0");
}

// El valor de una expresión sobre la fila vieja para un campo de la versión 12.
QString ExpresionCampo(const DefinicionCampo* campo, const QString& expresion)
{
    if (!campo || !campo->requerido) return expresion;
    return "COALESCE(" + expresion + ", " + ValorObligatorio(*campo) + ")";
}

const DefinicionCampo& CampoVersion12(const QString& tabla, const QString& campo)
{
    const DefinicionCampo* definicion = EsquemaVersion12().Campo(tabla, campo);
    if (!definicion) throw std::logic_error(("campo sin definición: " + tabla + "." + campo).toStdString());
    return *definicion;
}

void ExigirEsquema(const QStringList& diferencias, int version)
{
    if (!diferencias.isEmpty())
        throw std::runtime_error(QStringLiteral("El esquema de la base de datos no es el de la versión %1: %2.")
                                     .arg(version)
                                     .arg(diferencias.join(QStringLiteral(", ")))
                                     .toStdString());
}

}  // namespace

void EliminarTabla(BaseDatos& bd, const QString& tabla)
{
    bd.EjecutarGuion(Sql("DROP TABLE IF EXISTS " + Nombre(tabla)));
}

QStringList CamposTabla(BaseDatos& bd, const QString& tabla)
{
    QStringList campos;
    Consulta consulta(bd, Sql("PRAGMA table_info(" + Nombre(tabla) + ")"));
    while (consulta.Siguiente()) campos << consulta.Texto("name");
    return campos;
}

void EliminarCampos(BaseDatos& bd, const QString& tabla, const QStringList& campos)
{
    const QString guardada = SqlTabla(bd, tabla);
    if (guardada.isEmpty()) return;
    // La tabla nueva se escribe con las piezas del programa, nunca con el texto del archivo.
    const std::optional<TablaGuardada> leida = LeerTablaGuardada(guardada);
    if (!leida)
        throw std::runtime_error(
            QStringLiteral("La tabla %1 no tiene la forma de las tablas del Sistema QUMA.").arg(tabla).toStdString());
    QStringList quedan;
    QStringList copiar;
    for (const ColumnaGuardada& columna : leida->columnas) {
        if (campos.contains(columna.nombre, Qt::CaseInsensitive)) continue;
        quedan << Nombre(columna.nombre) + ' ' + QString::fromStdString(SqlTipoCampo(columna.tipo, columna.requerido));
        copiar << columna.nombre;
    }
    if (copiar.size() == qsizetype(leida->columnas.size())) return;
    QStringList expresiones;
    for (const QString& campo : copiar) expresiones << Nombre(campo);
    Reconstruir(bd, tabla, "CREATE TABLE " + Nombre(tabla) + " (" + quedan.join(", ") + ")", copiar, expresiones);
}

void EliminarIndice(BaseDatos& bd, const QString& indice, const QString& tabla)
{
    // En este motor el nombre de un índice es único en toda la base: se quita sólo si es
    // de esa tabla.
    const QVariant existe = bd.Valor(
        "SELECT 1 FROM sqlite_master WHERE type = 'index' "
        "AND name = ? COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE",
        {indice, tabla});
    if (existe.isValid()) bd.EjecutarGuion(Sql("DROP INDEX " + Nombre(indice)));
}

void AgregarCampos(BaseDatos& bd, const QString& tabla, const QStringList& campos)
{
    for (const QString& campo : campos) {
        // Una columna agregada a una tabla con filas no puede ser obligatoria todavía;
        // lo será cuando la tabla tome su forma final.
        DefinicionCampo definicion = CampoVersion12(tabla, campo);
        definicion.requerido = false;
        bd.EjecutarGuion("ALTER TABLE " + Sql(Nombre(tabla)) + " ADD COLUMN " + SqlCampo(definicion));
    }
}

void CrearTablaVersion12(BaseDatos& bd, const QString& tabla) { EsquemaVersion12().CrearTabla(bd, tabla); }

void CopiarFilas(BaseDatos& bd, const QString& origen, const QString& destino, const CamposCopia& campos,
                 const QString& orden, const QVariantList& valores)
{
    QStringList nombres;
    QStringList expresiones;
    for (const auto& [campo, expresion] : campos) {
        nombres << Nombre(campo);
        expresiones << ExpresionCampo(&CampoVersion12(destino, campo), expresion);
    }
    bd.Ejecutar(Sql("INSERT INTO " + Nombre(destino) + " (" + nombres.join(", ") + ") SELECT " +
                    expresiones.join(", ") + " FROM " + Nombre(origen) + " ORDER BY " + orden),
                valores);
}

void AjustarTablasVersion12(BaseDatos& bd)
{
    const Esquema& esquema = EsquemaVersion12();
    for (const char* nombre : esquema.Tablas()) {
        const QString tabla = QString::fromLatin1(nombre);
        const QString crear = QString::fromStdString(esquema.SqlCrearTabla(tabla));
        const QString actual = SqlTabla(bd, tabla);
        if (actual.isEmpty()) {
            esquema.CrearTabla(bd, tabla);
            continue;
        }
        if (actual != crear) {
            QStringList existentes = CamposTabla(bd, tabla);
            QStringList copiar;
            QStringList expresiones;
            for (const DefinicionCampo& campo : esquema.Campos(tabla)) {
                const QString nombreCampo = QString::fromLatin1(campo.campo);
                if (!existentes.contains(nombreCampo, Qt::CaseInsensitive)) continue;
                existentes.removeIf([&](const QString& e) { return e.compare(nombreCampo, Qt::CaseInsensitive) == 0; });
                copiar << nombreCampo;
                expresiones << ExpresionCampo(&campo, Nombre(nombreCampo));
            }
            // Una columna que la versión 12 no tiene y ningún paso quitó se perdería: mejor
            // no actualizar.
            if (!existentes.isEmpty())
                throw std::runtime_error(QStringLiteral("La tabla %1 tiene columnas que la versión %2 no conoce: %3.")
                                             .arg(tabla)
                                             .arg(kVersionEsquema)
                                             .arg(existentes.join(", "))
                                             .toStdString());
            // Los índices se rehacen abajo, en su forma de la versión 12.
            Reconstruir(bd, tabla, crear, copiar, expresiones);
        }
        IgualarIndicesVersion12(bd, tabla);
    }
}

void IgualarIndicesVersion12(BaseDatos& bd, const QString& tabla)
{
    QStringList esperados;
    for (const std::string& indice : EsquemaVersion12().SqlCrearIndices(tabla))
        esperados << QString::fromStdString(indice);
    QStringList presentes;
    for (const Indice& indice : IndicesTabla(bd, tabla)) {
        if (esperados.contains(indice.sql)) presentes << indice.sql;
        else bd.EjecutarGuion(Sql("DROP INDEX " + Nombre(indice.nombre)));
    }
    for (const QString& indice : esperados)
        if (!presentes.contains(indice)) bd.EjecutarGuion(Sql(indice));
}

void CifrarClavesUsuarios(BaseDatos& bd)
{
    std::vector<std::pair<int, QString>> enClaro;
    {
        Consulta consulta(bd, "SELECT UsuId AS Id, UsuPsw AS Psw FROM TblUsuarios WHERE UsuPsw IS NOT NULL");
        while (consulta.Siguiente()) {
            const QString clave = consulta.Texto("Psw");
            if (!EsResumenClave(clave)) enClaro.emplace_back(consulta.Entero("Id"), clave);
        }
    }
    for (const auto& [usuario, clave] : enClaro) GuardarClave(bd, usuario, clave);
}

bool EjecutarActualizacion(int versionAnterior, int tramos,
                           const std::function<void(BaseDatos&, const AvanceActualizacion&)>& pasos)
{
    const int etapaAnterior = EtapaActual;
    const QString versionSistemaAnterior = VersionSistema;
    const bool existiaVersionSistema = ExisteVersionSistema;
    ProgresoEnCurso progreso(QStringLiteral("Actualizando..."), tramos);
    QString motivo;
    std::optional<OperacionRechazada> rechazo;
    try {
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        // Sólo se actualiza el esquema de su versión, y sólo se confirma el de la 12.
        ExigirEsquema(DiferenciasVersionAnterior(bd, versionAnterior), versionAnterior);
        pasos(bd, [&] { progreso.Avanzar(); });
        ExigirEsquema(DiferenciasEsquema(bd, EsquemaVersion12()), kVersionEsquema);
        transaccion.Confirmar();
        return true;
    } catch (const OperacionRechazada& rechazada) {
        // Se muestra abajo, con la transacción ya deshecha.
        rechazo = rechazada;
    } catch (const OperacionCancelada&) {
        // Ya se avisó al usuario por qué no sigue.
    } catch (const std::exception& error) {
        motivo = QString::fromUtf8(error.what());
    }
    progreso.Cerrar();
    // La transacción se deshizo: lo que se cargó en memoria durante ella tampoco vale.
    VersionBaseDatos = versionAnterior;
    EtapaActual = etapaAnterior;
    VersionSistema = versionSistemaAnterior;
    ExisteVersionSistema = existiaVersionSistema;
    if (rechazo) MostrarRechazo(*rechazo);
    if (!motivo.isNull())
        MostrarError(QStringLiteral("No se pudo actualizar la Base de Datos de la versión %1 a la versión %2.\n"
                                    "%3\n\nLa Base de Datos no se modificó: sigue en la versión %1.")
                         .arg(versionAnterior)
                         .arg(kVersionEsquema)
                         .arg(motivo));
    return false;
}
