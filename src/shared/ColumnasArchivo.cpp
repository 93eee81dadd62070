#include "shared/ColumnasArchivo.h"

#include "shared/Decimales.h"
#include "shared/Fechas.h"

#include <QDate>
#include <QTime>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

// Un entero exacto de 32 bits (las tablas locales no guardan más); con sinSigno, además,
// de cero o más: una cantidad, una cuenta o un consumo nunca es negativo.
QString CeldaEnteraArchivo(const QVariant& valor, bool sinSigno)
{
    const std::optional<int> numero = EnteroExacto(valor);
    if (!numero || (sinSigno && *numero < 0)) throw ValorArchivoIlegible{};
    return QString::number(*numero);
}

// Un costo o un monto: un número (escrito como texto o no) de cero o más.
QString CeldaCostoArchivo(const QVariant& valor)
{
    const bool esNumero = valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Double;
    const std::optional<double> numero =
        esNumero ? std::optional<double>(valor.toDouble()) : NumeroEstricto(valor.toString());
    if (!numero || !std::isfinite(*numero) || *numero < 0) throw ValorArchivoIlegible{};
    return esNumero ? TextoNumero(*numero) : valor.toString().trimmed();
}

// Los enteros que una columna de tipo E, N o M admite sin más revisión.
std::pair<qint64, qint64> RangoEnteroArchivo(char tipo)
{
    constexpr qint64 kMaximoEntero = std::numeric_limits<int>::max();
    switch (tipo) {
    case 'E': return {std::numeric_limits<int>::min(), kMaximoEntero};
    case 'N': return {0, kMaximoEntero};
    case 'M': return {0, 1};
    default: return {0, std::numeric_limits<qint64>::max()};
    }
}

// Lo que el motor deja pasar sin revisar en una columna de ese tipo.
std::string ValidaEnMotor(const std::string& c, char tipo)
{
    // La fecha tal como se guarda y se compara como texto: el día solo o el día y la hora. El
    // motor no revisa los días del mes ("2026-02-30" queda igual), pero su día juliano sí los
    // cuenta. IS: un nulo dentro del NOT dejaría fuera la fila.
    if (tipo == 'D')
        return "(typeof(" + c + ") = 'text' AND date(julianday(substr(" + c + ", 1, 10))) IS substr(" + c +
               ", 1, 10) AND (length(" + c + ") = 10 OR (length(" + c + ") = 19 AND substr(" + c +
               ", 11, 1) = ' ' AND time(substr(" + c + ", 12)) IS substr(" + c + ", 12))))";
    return "(typeof(" + c + ") = 'integer' AND " + c + " BETWEEN ? AND ?)";
}

// Si un nulo es un vacío o un valor ilegible (en las columnas que toda fila necesita).
enum class NulosArchivo { Vacios, Ilegibles };

// La primera fila (por rowid) de las columnas que fallan, si alguna falla. El motor descarta
// los nulos (si son vacíos) y los valores que ya son del tipo, casi todas las filas; las que
// quedan pasan celda por celda por la misma revisión que la lectura.
std::optional<qint64> PrimeraFilaIlegible(BaseDatos& bd, const char* tabla, const char* tipos,
                                          std::initializer_list<const char*> columnas, NulosArchivo nulos)
{
    std::string sql = "SELECT rowid";
    std::string dudosas;
    QVariantList rangos;
    int i = 0;
    for (const char* columna : columnas) {
        sql.append(", ").append(columna);
        const std::string c = columna;
        dudosas += dudosas.empty() ? " WHERE NOT (" : " AND ";
        dudosas += "(";
        if (nulos == NulosArchivo::Vacios) dudosas += c + " IS NULL OR ";
        dudosas += ValidaEnMotor(c, tipos[i]) + ")";
        if (tipos[i] != 'D') {
            const auto [minimo, maximo] = RangoEnteroArchivo(tipos[i]);
            rangos << minimo << maximo;
        }
        ++i;
    }
    sql.append(" FROM ").append(tabla).append(dudosas).append(")");
    std::optional<qint64> primera;
    Consulta filas(bd, sql, rangos);
    while (filas.Siguiente()) {
        const qint64 fila = filas.Largo(0);
        if (primera && *primera <= fila) continue;
        try {
            for (int c = 0; c < int(columnas.size()); ++c)
                if (nulos == NulosArchivo::Ilegibles || !filas.EsNulo(c + 1)) CeldaArchivo(filas, c + 1, tipos[c]);
        } catch (const ValorArchivoIlegible&) {
            primera = fila;
        }
    }
    return primera;
}

// Una fecha aaaa-mm-dd que existe, en los primeros diez bytes.
bool DiaIso(const unsigned char* t, int n)
{
    const auto cifras = [&](int desde, int cuantas) {
        int valor = 0;
        for (int i = desde; i < desde + cuantas; ++i) {
            if (t[i] < '0' || t[i] > '9') return -1;
            valor = valor * 10 + (t[i] - '0');
        }
        return valor;
    };
    if (n < 10 || t[4] != '-' || t[7] != '-') return false;
    const int anio = cifras(0, 4), mes = cifras(5, 2), dia = cifras(8, 2);
    return anio >= 1000 && QDate::isValid(anio, mes, dia);
}

// Una hora hh:mm:ss que existe, en los ocho bytes desde t.
bool HoraIso(const unsigned char* t)
{
    for (int i : {0, 1, 3, 4, 6, 7})
        if (t[i] < '0' || t[i] > '9') return false;
    return t[2] == ':' && t[5] == ':' && (t[0] - '0') * 10 + (t[1] - '0') < 24 && t[3] < '6' && t[6] < '6';
}

// Un costo lleva a lo sumo los decimales que el programa escribe (la regla del costo); uno
// con exponente no es como lo escribe.
constexpr int kDecimalesCostoArchivo = 5;

bool DecimalesDeCosto(const QString& costo)
{
    if (costo.contains(QLatin1Char('e'), Qt::CaseInsensitive)) return false;
    const qsizetype punto = costo.indexOf(QLatin1Char('.'));
    return punto < 0 || costo.size() - punto - 1 <= kDecimalesCostoArchivo;
}

// Lo que casi todas las celdas de costo y de fecha son, visto sin convertir nada: sí es del
// tipo. Una fecha es sólo eso; un costo que no lo es todavía puede serlo de otra forma.
bool CeldaComun(sqlite3_value* valor, int clase, char tipo)
{
    if (tipo == 'C' && clase == SQLITE_INTEGER) return sqlite3_value_int64(valor) >= 0;
    if (clase != SQLITE_TEXT) return false;
    const auto* t = sqlite3_value_text(valor);
    const int n = sqlite3_value_bytes(valor);
    if (tipo == 'F') return n == 10 && DiaIso(t, n);
    if (tipo == 'D') return DiaIso(t, n) && (n == 10 || (n == 19 && t[10] == ' ' && HoraIso(t + 11)));
    if (tipo != 'C' || n == 0 || n > 300 || t[0] < '0' || t[0] > '9') return false;
    int puntos = 0, decimales = 0;
    for (int i = 1; i < n; ++i) {
        if (t[i] == '.') ++puntos;
        else if (t[i] < '0' || t[i] > '9') return false;
        else if (puntos > 0) ++decimales;
    }
    return puntos <= 1 && decimales <= kDecimalesCostoArchivo;
}

bool EsTipoEntero(char tipo) { return tipo == 'E' || tipo == 'N' || tipo == 'M' || tipo == 'O'; }

// Si una celda de la clase que dice el motor es de su tipo (ver CeldasExactas), salvo un entero
// de una columna entera, que CeldasExactas resuelve sin llamar aquí.
bool CeldaExacta(const Consulta& consulta, int columna, sqlite3_value* valor, int clase, char tipo)
{
    if (clase == SQLITE_NULL || tipo == 'V') return true;
    if (tipo == 'T') return clase == SQLITE_TEXT;
    if (EsTipoEntero(tipo)) return false;
    if (CeldaComun(valor, clase, tipo)) return true;
    // Un costo también puede ser un número del motor o su texto con blancos o signo, que la
    // lectura toma como número.
    if (tipo != 'C') return false;
    try {
        return DecimalesDeCosto(CeldaArchivo(consulta, columna, tipo));
    } catch (const ValorArchivoIlegible&) {
        return false;
    }
}

}  // namespace

bool LeidaComoGuardada(char tipo) { return tipo != 'C' && tipo != 'D'; }

bool CeldasExactas(const Consulta& consulta, int desde, std::string_view tipos, sqlite3_value** celdas)
{
    for (int i = 0; i < int(tipos.size()); ++i) {
        sqlite3_value* valor = sqlite3_column_value(consulta.Sentencia(), desde + i);
        celdas[i] = valor;
        const char tipo = tipos[size_t(i)];
        const int clase = sqlite3_value_type(valor);
        // Casi todas las celdas son enteros de una columna entera: se resuelven sin más llamadas.
        if (clase == SQLITE_INTEGER && EsTipoEntero(tipo)) {
            const auto [minimo, maximo] = RangoEnteroArchivo(tipo == 'O' ? 'E' : tipo);
            const qint64 numero = sqlite3_value_int64(valor);
            if (numero < minimo || numero > maximo) return false;
        } else if (!CeldaExacta(consulta, desde + i, valor, clase, tipo)) {
            return false;
        }
    }
    return true;
}

QString CeldaArchivo(const Consulta& consulta, int columna, char tipo)
{
    const QVariant valor = consulta.Valor(columna);
    if (tipo == 'V') return valor.toString();
    if (valor.isNull() || !valor.isValid()) {
        if (tipo == 'T') return QString();
        if (tipo == 'O') return QStringLiteral("0");
        throw ValorArchivoIlegible{};
    }
    if (valor.typeId() == QMetaType::QByteArray) throw ValorArchivoIlegible{};
    switch (tipo) {
    case 'E':
    case 'O': return CeldaEnteraArchivo(valor, false);
    case 'N': return CeldaEnteraArchivo(valor, true);
    case 'M': {
        const QString marca = CeldaEnteraArchivo(valor, true);
        if (marca != QLatin1String("0") && marca != QLatin1String("1")) throw ValorArchivoIlegible{};
        return marca;
    }
    case 'C': return CeldaCostoArchivo(valor);
    case 'F':
    case 'D': {
        // Sin recortar: un espacio delante cambia cómo se compara el texto guardado.
        const QString texto = valor.toString();
        const QDate fecha = FechaDeIso(texto);
        bool forma = valor.typeId() == QMetaType::QString && fecha.isValid() && FechaIso(fecha) == texto.left(10);
        if (tipo == 'D' && texto.size() == 19) {
            const QString hora = texto.mid(11);
            forma =
                forma && texto.at(10) == u' ' && HoraTexto(QTime::fromString(hora, QStringLiteral("HH:mm:ss"))) == hora;
        } else {
            forma = forma && texto.size() == 10;
        }
        if (!forma) throw ValorArchivoIlegible{};
        return FechaTexto(fecha);
    }
    default: return valor.toString();
    }
}

void ComprobarLibroArchivo(BaseDatos& bd, FechasLibro)
{
    const std::optional<qint64> claves =
        PrimeraFilaIlegible(bd, "TblMovimiento", "EED", {"SelId", "LotId", "MovFch"}, NulosArchivo::Ilegibles);
    const std::optional<qint64> cantidades =
        PrimeraFilaIlegible(bd, "TblMovimiento", "NNNNEE", {"MovEnt", "MovPos", "MovSal", "MovNeg", "FinId", "PrgId"},
                            NulosArchivo::Vacios);
    if (claves || cantidades)
        throw ValorArchivoIlegible{std::min(claves.value_or(std::numeric_limits<qint64>::max()),
                                            cantidades.value_or(std::numeric_limits<qint64>::max()))};
}

QString NombreMovimientoArchivo(BaseDatos& bd, qint64 fila)
{
    const std::optional<int> movimiento =
        EnteroExacto(bd.Valor("SELECT a.MovId AS Id FROM TblMovimiento AS a WHERE a.rowid = ?", {fila}));
    return QString::number(movimiento ? qint64(*movimiento) : fila);
}
