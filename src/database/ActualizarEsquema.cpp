#include "database/ActualizarEsquema.h"

#include "database/Esquema.h"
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

// El nombre con que empieza la definición de una columna, sin sus comillas.
QString NombreDefinicion(const QString& definicion)
{
    const QString texto = definicion.trimmed();
    if (texto.isEmpty()) return texto;
    const QChar apertura = texto[0];
    const QChar cierre = apertura == '[' ? QChar(']') : apertura;
    if (apertura == '"' || apertura == '[' || apertura == '`' || apertura == '\'') {
        const int fin = texto.indexOf(cierre, 1);
        return texto.mid(1, fin < 0 ? -1 : fin - 1);
    }
    int fin = 0;
    while (fin < texto.size() && !texto[fin].isSpace()) ++fin;
    return texto.left(fin);
}

// Las definiciones de columna del CREATE TABLE guardado por el motor, separadas por las
// comas que no están entre paréntesis ni comillas.
QStringList DefinicionesColumnas(const QString& crear)
{
    const int inicio = crear.indexOf('(');
    const int fin = crear.lastIndexOf(')');
    if (inicio < 0 || fin <= inicio) throw std::runtime_error("definición de tabla ilegible");
    QStringList partes;
    QString actual;
    int profundidad = 0;
    QChar comilla;
    for (int i = inicio + 1; i < fin; ++i) {
        const QChar c = crear[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == '"' || c == '\'' || c == '`') {
            comilla = c;
        } else if (c == '[') {
            comilla = ']';
        } else if (c == '(') {
            ++profundidad;
        } else if (c == ')') {
            --profundidad;
        } else if (c == ',' && profundidad == 0) {
            partes << actual.trimmed();
            actual.clear();
            continue;
        }
        actual += c;
    }
    if (!actual.trimmed().isEmpty()) partes << actual.trimmed();
    return partes;
}

QString SqlTabla(BaseDatos& bd, const QString& tabla)
{
    return bd.Valor("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {tabla})
        .toString();
}

struct Indice {
    QString nombre;
    QString sql;
    QStringList campos;
};

std::vector<Indice> IndicesTabla(BaseDatos& bd, const QString& tabla)
{
    std::vector<Indice> indices;
    {
        Consulta consulta(bd,
                          "SELECT name AS Nom, sql AS Sql FROM sqlite_master "
                          "WHERE type = 'index' AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL",
                          {tabla});
        while (consulta.Siguiente()) indices.push_back({consulta.Texto("Nom"), consulta.Texto("Sql"), {}});
    }
    for (Indice& indice : indices) {
        Consulta campos(bd, Sql("PRAGMA index_info(" + Nombre(indice.nombre) + ")"));
        while (campos.Siguiente()) indice.campos << campos.Texto("name");
    }
    return indices;
}

// Reemplaza la tabla por una con esas definiciones y copia las filas por nombre de
// columna. La vieja se renombra primero, así la nueva nace con su propio texto.
void Reconstruir(BaseDatos& bd, const QString& tabla, const QString& crear, const QStringList& copiar,
                 const QStringList& expresiones, const std::vector<Indice>& indices)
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
    for (const Indice& indice : indices) bd.EjecutarGuion(Sql(indice.sql));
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
    const QString crear = SqlTabla(bd, tabla);
    if (crear.isEmpty()) return;
    QStringList quedan;
    QStringList copiar;
    bool cambia = false;
    for (const QString& definicion : DefinicionesColumnas(crear)) {
        const QString nombre = NombreDefinicion(definicion);
        if (campos.contains(nombre, Qt::CaseInsensitive)) {
            cambia = true;
            continue;
        }
        quedan << definicion;
        copiar << nombre;
    }
    if (!cambia) return;
    std::vector<Indice> indices;
    for (Indice& indice : IndicesTabla(bd, tabla)) {
        bool cubreQuitado = false;
        for (const QString& campo : indice.campos) cubreQuitado |= campos.contains(campo, Qt::CaseInsensitive);
        if (!cubreQuitado) indices.push_back(std::move(indice));
    }
    QStringList expresiones;
    for (const QString& campo : copiar) expresiones << Nombre(campo);
    Reconstruir(bd, tabla, "CREATE TABLE " + tabla + " (" + quedan.join(", ") + ")", copiar, expresiones, indices);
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
            Reconstruir(bd, tabla, crear, copiar, expresiones, {});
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
        pasos(bd, [&] { progreso.Avanzar(); });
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
