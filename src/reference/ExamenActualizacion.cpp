#include "reference/ExamenActualizacion.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Consultas.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>
#include <string>

namespace {

// Al archivo le falta una tabla o un campo que se lee, o un valor leído está vacío
// (nulo) o no es de su tipo: aplicarlo borraría filas locales que no puede reponer.
struct ArchivoIncompleto {};

const QDate kSinFilaLista(2010, 1, 1);
constexpr const char* kCopiaExamen = "bdQumaExamen.quma-tmp";

QDate FechaUmbral(int aaaammdd) { return QDate(aaaammdd / 10000, aaaammdd / 100 % 100, aaaammdd % 100); }

// Caracteres de un texto (no unidades UTF-16).
qsizetype Caracteres(const QString& texto)
{
    qsizetype total = 0;
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (!texto[i].isLowSurrogate()) ++total;
    return total;
}

// Cómo se lee una columna: su tipo y, si es un texto, su largo (0: sin límite).
struct LecturaCampo {
    TipoCampo tipo;
    int longitud = 0;
};

// Un valor leído, como texto de su tabla retenida. Un entero que no es exacto o no
// cabe, o un texto más largo que su campo, hacen del archivo uno dañado: nada se
// redondea ni se guarda más allá del largo del campo.
QString ValorRetenido(const Consulta& consulta, int columna, const LecturaCampo& campo)
{
    const QVariant valor = consulta.Valor(columna);
    if (!valor.isValid()) throw ArchivoIncompleto{};
    const int clase = valor.typeId();
    switch (campo.tipo) {
    case TipoCampo::Entero:
        if (const std::optional<int> numero = EnteroExacto(valor)) return QString::number(*numero);
        throw ArchivoIncompleto{};
    case TipoCampo::FechaHora:
        if (clase == QMetaType::QString) {
            const QDate fecha = FechaDeIso(valor.toString().trimmed());
            if (fecha.isValid()) return FechaTexto(fecha);
        }
        throw ArchivoIncompleto{};
    case TipoCampo::Texto: {
        if (clase == QMetaType::QByteArray) throw ArchivoIncompleto{};
        QString texto = valor.toString();
        if (campo.longitud > 0 && Caracteres(texto) > campo.longitud) throw ArchivoIncompleto{};
        return texto;
    }
    }
    throw ArchivoIncompleto{};
}

// Lee una tabla del archivo en su tabla retenida. Los nombres del SQL son los fijos de
// la clase; el único valor (el departamento de los proveedores) va enlazado.
void LeerTabla(const TipoActualizacion& tipo, const TablaActualizacion& lectura, const QDate& fechaArchivo,
               ExamenActualizacion& examen)
{
    const Esquema& esquema = EsquemaActualizacion(QString::fromLatin1(tipo.codigo));
    const bool sinNivel = lectura.umbralNivel != 0 && fechaArchivo <= FechaUmbral(lectura.umbralNivel);
    std::string sql = "SELECT ";
    std::vector<LecturaCampo> tipos;
    for (size_t i = 0; i < lectura.campos.size(); ++i) {
        const std::string campo = lectura.campos[i].nombre;
        if (i > 0) sql += ", ";
        if (campo.empty()) {
            sql += "''";
            tipos.push_back({TipoCampo::Texto});
        } else if (sinNivel && i + 1 == lectura.campos.size()) {
            // Un archivo de esa fecha o anterior no trae el nivel: todas las filas llevan 0.
            sql += "'0'";
            tipos.push_back({TipoCampo::Entero});
        } else {
            const DefinicionCampo* definicion =
                esquema.Campo(QLatin1StringView(lectura.tabla), QLatin1StringView(lectura.campos[i].nombre));
            if (!definicion) throw std::logic_error("campo sin definición: " + campo);
            sql += "a." + campo;
            tipos.push_back({definicion->tipo, definicion->longitud});
        }
    }
    sql += std::string(" FROM ") + lectura.tabla + " AS a";
    QVariantList valores;
    if (lectura.soloDepartamento) {
        // Sin código de institución no hay departamento: no se lee ningún proveedor.
        if (CodigoInstitucion.isEmpty()) return;
        sql += " WHERE a.DepCod = ?";
        valores << CodigoInstitucion.left(1);
    }
    TablaRetenida& tabla = examen.Tabla(lectura.tabla);
    Consulta consulta(ConexionActual(), sql, valores);
    while (consulta.Siguiente()) {
        QStringList fila;
        fila.reserve(qsizetype(tipos.size()));
        for (size_t i = 0; i < tipos.size(); ++i) fila << ValorRetenido(consulta, int(i), tipos[i]);
        tabla.filas.push_back(std::move(fila));
    }
    if (!tabla.filas.empty()) TotalRegistros = int(tabla.filas.size());
}

// Encabezado: la primera fila de TblActualizacion. Sin filas, o si no se puede leer,
// el código queda en 0.
void LeerEncabezado(ExamenActualizacion& examen, bool& nombreNulo)
{
    examen.codigo = 0;
    nombreNulo = true;
    try {
        Consulta encabezado(ConexionActual(),
                            "SELECT a.ActCod AS Cod, a.ActNom AS Nom, a.ActFch AS Fch FROM TblActualizacion AS a "
                            "LIMIT 1");
        if (!encabezado.Siguiente()) return;
        // Un código que no es un entero exacto (1.9, 2^32 + 1) no es el de ninguna clase:
        // el encabezado está dañado.
        const int codigo = EnteroExacto(encabezado.Valor("Cod")).value_or(0);
        const DefinicionCampo* campoNombre =
            EsquemaActualizacion(QStringLiteral("AdmActPar"))
                .Campo(QLatin1StringView("TblActualizacion"), QLatin1StringView("ActNom"));
        // El nombre se guarda con la lista: un binario o un texto más largo que su campo es daño.
        if (encabezado.Valor("Nom").typeId() == QMetaType::QByteArray ||
            (campoNombre && Caracteres(encabezado.Texto("Nom")) > campoNombre->longitud))
            return;
        nombreNulo = encabezado.EsNulo("Nom");
        examen.nombre = encabezado.Texto("Nom");
        const QString fecha = encabezado.Texto("Fch");
        const QDate dia = FechaDeIso(fecha.trimmed());
        examen.fecha = dia.isValid() ? FechaTexto(dia) : fecha;
        examen.codigo = codigo;
    } catch (const ErrorBaseDatos&) {
        examen.codigo = 0;
    }
}

bool AbreConClave()
{
    try {
        ConexionActual().Valor("SELECT count(*) FROM sqlite_master");
        return true;
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

bool TieneTablaDeClase(const TipoActualizacion& tipo)
{
    try {
        return ProbarConsulta(QString::fromLatin1(tipo.tablaPrueba), QString::fromLatin1(tipo.campoPrueba));
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}

// El examen sobre la copia privada, ya abierta en la conexión.
ResultadoExamen ExaminarCopia(const TipoActualizacion& tipo, const QString& copia, int programa,
                              const QDate& fechaRequerida, ExamenActualizacion& examen)
{
    if (!AbreConClave()) return ResultadoExamen::SinInformacion;
    if (!ComprobarArchivoBaseDatos(copia, {})) return ResultadoExamen::Danado;
    if (!TieneTablaDeClase(tipo)) return ResultadoExamen::SinInformacion;

    bool nombreNulo = true;
    LeerEncabezado(examen, nombreNulo);
    if (examen.codigo == 0) return ResultadoExamen::Danado;
    const int codigoRequerido = tipo.programa ? programa : tipo.codigoArchivo;
    if (examen.codigo != codigoRequerido) return ResultadoExamen::Incorrecto;
    // Sólo los parámetros y las prestaciones de un programa no comparan la fecha.
    const QDate fechaArchivo = FechaDeTexto(examen.fecha);
    if (tipo.compararFecha && (!fechaArchivo.isValid() || !fechaRequerida.isValid() || fechaArchivo != fechaRequerida))
        return ResultadoExamen::FechaDistinta;
    // El nombre y la fecha se guardan con la lista: deben poder leerse.
    if (nombreNulo || !fechaArchivo.isValid()) return ResultadoExamen::Danado;

    ProgresoEnCurso progreso(QStringLiteral("Cargando..."), int(tipo.tablas.size()));
    try {
        for (const TablaActualizacion& lectura : tipo.tablas) {
            LeerTabla(tipo, lectura, fechaArchivo, examen);
            progreso.Avanzar();
        }
    } catch (const ArchivoIncompleto&) {
        return ResultadoExamen::Danado;
    } catch (const ErrorBaseDatos&) {
        return ResultadoExamen::Danado;
    }
    return ResultadoExamen::Aceptado;
}

}  // namespace

QDate ConsultarFechaRequerida(int idLista)
{
    Consulta fecha(ConexionActual(),
                   "SELECT a.ActId AS Act, a.ActAct AS Fch FROM TblActualizaciones AS a WHERE a.ActId = ? LIMIT 1",
                   {idLista});
    return fecha.Siguiente() ? fecha.Fecha("Fch") : kSinFilaLista;
}

QString MensajeExamen(const TipoActualizacion& tipo, ResultadoExamen resultado, const QString& ruta)
{
    const QString archivo = QStringLiteral("\n(") + QFileInfo(ruta).fileName() + QStringLiteral(").");
    switch (resultado) {
    case ResultadoExamen::Aceptado: return QString();
    case ResultadoExamen::SinInformacion:
        return QStringLiteral("El archivo seleccionado no contiene información de ") +
               QString::fromUtf8(tipo.faltaInformacion) + archivo;
    case ResultadoExamen::Danado: return QStringLiteral("El archivo seleccionado esta dañado.") + archivo;
    case ResultadoExamen::Incorrecto: return QStringLiteral("El archivo seleccionado es incorrecto.") + archivo;
    case ResultadoExamen::FechaDistinta:
        return QStringLiteral("El archivo de actualizacion no tiene la fecha que necesita el Sistema QUMA.");
    }
    return QString();
}

ResultadoExamen ExaminarArchivoActualizacion(const TipoActualizacion& tipo, const QString& ruta, int programa,
                                             const QDate& fechaRequerida, ExamenActualizacion& examen)
{
    examen.Limpiar(tipo);
    examen.archivo = ruta;
    ResultadoExamen resultado = ResultadoExamen::SinInformacion;
    {
        // El archivo se lee de una copia privada, que desaparece con el examen. Sólo un
        // archivo común se copia (una tubería colgaría el programa).
        ArchivoTemporal privada(RutaPrograma(kCopiaExamen));
        const QString copia = privada.Ruta();
        if (CopiarArchivoAjeno(ruta, copia)) {
            const auto cerrar = qScopeGuard([&] { CerrarBaseDatos(copia); });
            try {
                AbrirBaseDatosArchivo(copia, BaseDatos::Modo::SoloLectura);
                resultado = ExaminarCopia(tipo, copia, programa, fechaRequerida, examen);
            } catch (const ErrorBaseDatos&) {
                resultado = ResultadoExamen::SinInformacion;
            }
        }
    }
    if (resultado != ResultadoExamen::Aceptado) examen.Preparar(tipo);
    AbrirBaseDatos();
    switch (resultado) {
    case ResultadoExamen::Aceptado: break;
    case ResultadoExamen::SinInformacion:
    case ResultadoExamen::Danado: MostrarError(MensajeExamen(tipo, resultado, ruta)); break;
    case ResultadoExamen::Incorrecto:
    case ResultadoExamen::FechaDistinta: MostrarAdvertencia(MensajeExamen(tipo, resultado, ruta)); break;
    }
    return resultado;
}
