#include "shared/Moneda.h"

#include "shared/Decimales.h"

#include <sqlcipher/sqlite3.h>

namespace {

// Los decimales de más de un costo: los que la regla del costo admite.
constexpr int kDecimalesCosto = 5;

// Agrupa de a tres las cifras enteras de un número ya escrito con "." decimal.
QString AgruparMiles(QString texto)
{
    const qsizetype inicio = texto.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype punto = texto.indexOf(QLatin1Char('.'));
    if (punto < 0) punto = texto.size();
    for (qsizetype i = punto - 3; i > inicio; i -= 3) texto.insert(i, QLatin1Char(','));
    return texto;
}

bool Cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Un número con "," de miles bien puesta: signo, de una a tres cifras, grupos de tres y,
// si los hay, "." y decimales.
bool ConMiles(const QString& texto)
{
    qsizetype i = 0;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) ++i;
    qsizetype cifras = 0;
    for (; i < texto.size() && Cifra(texto[i]); ++i) ++cifras;
    if (cifras < 1 || cifras > 3 || i >= texto.size() || texto[i] != QLatin1Char(',')) return false;
    while (i < texto.size() && texto[i] == QLatin1Char(',')) {
        ++i;
        for (cifras = 0; i < texto.size() && Cifra(texto[i]); ++i) ++cifras;
        if (cifras != 3) return false;
    }
    if (i < texto.size() && texto[i] == QLatin1Char('.'))
        for (++i; i < texto.size() && Cifra(texto[i]); ++i) {}
    return i == texto.size();
}

double ValorSql(sqlite3_value* valor)
{
    switch (sqlite3_value_type(valor)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(valor);
    default:
        return ValorTexto(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(valor)), sqlite3_value_bytes(valor)));
    }
}

template <QString (*Formato)(double)>
void FuncionMoneda(sqlite3_context* contexto, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(contexto);
    // Un costo que el catálogo deja vacío se muestra vacío, no como 0.00.
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_bytes(argv[0]) == 0)
        return sqlite3_result_text(contexto, "", 0, SQLITE_STATIC);
    const QByteArray texto = Formato(ValorSql(argv[0])).toLatin1();
    sqlite3_result_text(contexto, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

}  // namespace

QString TextoMoneda(double valor) { return AgruparMiles(FormatoDecimal(valor, 2)); }

QString TextoImporte(const QString& costo, const QString& cantidad)
{
    return TextoMoneda(ValorMostrado(costo) * ValorMostrado(cantidad));
}

QString CostoExacto(double valor)
{
    QString texto = FormatoDecimal(valor, kDecimalesCosto);
    // Los ceros sobrantes se van, pero siempre quedan dos decimales.
    const qsizetype minimo = texto.indexOf(QLatin1Char('.')) + 3;
    qsizetype fin = texto.size();
    while (fin > minimo && texto[fin - 1] == QLatin1Char('0')) --fin;
    texto.truncate(fin);
    return texto;
}

QString TextoCosto(double valor) { return AgruparMiles(CostoExacto(valor)); }

QString TextoCosto(const QString& costo) { return costo.isEmpty() ? costo : TextoCosto(ValorMostrado(costo)); }

double ValorMostrado(const QString& texto)
{
    const QString limpio = texto.trimmed();
    return ValorTexto(ConMiles(limpio) ? QString(limpio).remove(QLatin1Char(',')) : texto);
}

std::optional<double> NumeroMostrado(const QString& texto)
{
    const QString limpio = texto.trimmed();
    if (ConMiles(limpio)) return ValorTexto(QString(limpio).remove(QLatin1Char(',')));
    return NumeroEstricto(limpio);
}

void RegistrarFuncionesMoneda(sqlite3* db)
{
    constexpr int banderas = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "moneda", 1, banderas, nullptr, FuncionMoneda<TextoMoneda>, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(db, "costounitario", 1, banderas, nullptr, FuncionMoneda<TextoCosto>, nullptr, nullptr,
                               nullptr);
}
