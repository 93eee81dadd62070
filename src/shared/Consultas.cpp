#include "shared/Consultas.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresConsulta.h"

#include <QRegularExpression>

#include <stdexcept>
#include <string>

namespace {

struct TablaCampo {
    const char* tabla;
    const char* campo;
};

// Las pruebas con que se reconoce la clase de un archivo abierto: base principal,
// respaldo o gestión cerrada, archivo de distribución y cada clase de actualización.
constexpr TablaCampo kPruebasArchivo[] = {
    {"TblPuntos", "PunId"},         {"TblDistribucion", "DisDoc"}, {"TblActualizaciones", "ActId"},
    {"TblMedicamentos", "MedCod"},  {"TblInsumos", "InsCod"},      {"TblReactivos", "ReaCod"},
    {"TblPrestaciones", "PreCod"},  {"TblDiagnosticos", "DiaCod"}, {"TblEstablecimientos", "EstCod"},
    {"TblEquivalencias", "MedCod"}, {"TblPreguntas", "PtaCod"},
};

// Los campos de fecha que se buscan por día.
constexpr TablaCampo kCamposFecha[] = {
    {"TblActualizaciones", "ActFch"},
};

struct CampoEntero {
    const char* tabla;
    const char* clave;
    const char* campo;
};

// Los interruptores enteros que se cambian fila por fila: activo e incluido en la consolidación.
constexpr CampoEntero kCamposEnteros[] = {
    {"TblUsuarios", "UsuId", "UsuAct"},   {"TblRepresentantes", "RepId", "RepAct"},
    {"TblReceptores", "RecId", "RecAct"}, {"TblProveedores", "ProId", "ProAct"},
    {"TblProgramas", "PrgId", "PrgAct"},  {"TblPuntos", "PunId", "PunAct"},
    {"TblPuntos", "PunId", "PunSts"},
};

// Las marcas de clasificación que pueden quedar vacías.
constexpr TablaCampo kMarcasClasificacion[] = {
    {"TblSeleccion", "SelCla"},
    {"TblPrestacion", "PreCla"},
    {"TblEstablecimientos", "EstCla"},
};

bool Igual(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

[[noreturn]] void Rechazar(const QString& tabla, const QString& campo)
{
    throw std::invalid_argument(QStringLiteral("tabla o campo no permitido: %1 %2").arg(tabla, campo).toStdString());
}

// "TblPuntos As a" + "a.PunId" -> la entrada de la lista, o rechazo.
template <size_t N>
const TablaCampo& BuscarTablaCampo(const TablaCampo (&lista)[N], const QString& tabla, const QString& campo)
{
    static const QRegularExpression formaTabla(QStringLiteral(R"(^\s*(\w+)(?:\s+as\s+(\w+))?\s*$)"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression formaCampo(QStringLiteral(R"(^\s*(?:(\w+)\.)?(\w+)\s*$)"));
    const auto t = formaTabla.match(tabla);
    const auto c = formaCampo.match(campo);
    if (t.hasMatch() && c.hasMatch() && (c.captured(1).isEmpty() || c.captured(1) == t.captured(2))) {
        for (const auto& entrada : lista)
            if (Igual(t.captured(1), entrada.tabla) && Igual(c.captured(2), entrada.campo)) return entrada;
    }
    Rechazar(tabla, campo);
}

}  // namespace

void AbrirConexionPropia(bool conexionPropia)
{
    if (conexionPropia) AbrirBaseDatos();
}

int ConsultarId(std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(ConexionActual(), sql, valores);
    IdConsultado = consulta.Siguiente() ? consulta.Entero("Id") : 0;
    return IdConsultado;
}

int ConsultarNro(std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(ConexionActual(), sql, valores);
    TotalRegistros = consulta.Siguiente() ? consulta.Entero("Nro") : 0;
    return TotalRegistros;
}

int UltimoLote()
{
    return ConexionActual().Valor("SELECT a.LotId AS Id FROM TblLotes AS a ORDER BY 1 DESC LIMIT 1").toInt();
}

int UltimoMovimiento() { return ConsultarId("SELECT a.MovId AS Id FROM TblMovimiento AS a ORDER BY 1 DESC LIMIT 1"); }

bool ExisteRegistro(std::string_view sql, const QVariantList& valores, bool conexionPropia)
{
    AbrirConexionPropia(conexionPropia);
    Consulta consulta(ConexionActual(), sql, valores);
    return consulta.Siguiente();
}

bool ProbarConsulta(const QString& tabla, const QString& campo)
{
    const TablaCampo& prueba = BuscarTablaCampo(kPruebasArchivo, tabla, campo);
    BaseDatos& bd = ConexionActual();
    if (!bd.TieneColumna(QLatin1String(prueba.tabla), QLatin1String(prueba.campo))) return false;
    // La tabla debe poder leerse: un archivo dañado falla aquí y llega al llamador.
    Consulta lectura(bd, "SELECT " + std::string(prueba.campo) + " FROM " + prueba.tabla + " LIMIT 1");
    lectura.Siguiente();
    return true;
}

bool ExisteFecha(const QString& tabla, const QString& campo, const QDate& fecha, bool conexionPropia)
{
    const TablaCampo& entrada = BuscarTablaCampo(kCamposFecha, tabla, campo);
    AbrirConexionPropia(conexionPropia);
    // Un día guardado con o sin hora cuenta igual.
    const std::string sql =
        "SELECT 1 FROM " + std::string(entrada.tabla) + " WHERE date(" + entrada.campo + ") = ? LIMIT 1";
    Consulta consulta(ConexionActual(), sql, {fecha});
    return consulta.Siguiente();
}

void GuardarCampoEntero(const QString& tabla, const QString& campo, int clave, int valor)
{
    for (const auto& entrada : kCamposEnteros) {
        if (!Igual(tabla, entrada.tabla) || !Igual(campo, entrada.campo)) continue;
        const std::string t = entrada.tabla;
        const std::string sql = "UPDATE " + t + " SET " + entrada.campo + " = ? WHERE rowid = (SELECT rowid FROM " + t +
                                " WHERE " + entrada.clave + " = ? ORDER BY rowid LIMIT 1)";
        // Como todo guardado: en su transacción, que antes comprueba la etapa.
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(sql, {valor, clave});
        transaccion.Confirmar();
        return;
    }
    Rechazar(tabla, campo);
}

void LimpiarMarcaDat(const QString& tabla, bool conexionPropia)
{
    for (const auto& entrada : kMarcasClasificacion) {
        if (!Igual(tabla, entrada.tabla)) continue;
        AbrirConexionPropia(conexionPropia);
        const std::string campo = entrada.campo;
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar("UPDATE " + std::string(entrada.tabla) + " SET " + campo + " = 0 WHERE " + campo + " IS NULL");
        transaccion.Confirmar();
        return;
    }
    Rechazar(tabla, QString());
}

int EliminarRegistrosSql(std::string_view sql, const QVariantList& valores)
{
    static const QRegularExpression borrar(QStringLiteral(R"(^\s*delete\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (!borrar.match(QString::fromUtf8(sql.data(), qsizetype(sql.size()))).hasMatch())
        throw std::invalid_argument("EliminarRegistrosSql sólo acepta una sentencia DELETE");
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    const int eliminados = bd.Ejecutar(sql, valores);
    transaccion.Confirmar();
    return eliminados;
}
