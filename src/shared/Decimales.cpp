#include "shared/Decimales.h"

#include <sqlcipher/sqlite3.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// |valor| × 10^decimales redondeado a entero, mitades hacia arriba, tomando el número
// por sus 15 cifras significativas: así 2.675 (que en binario es 2.67499...) cuenta como
// la mitad que es.
qint64 EscaladoRedondeado(double valor, int decimales)
{
    const double absoluto = std::fabs(valor);
    if (absoluto == 0.0 || !std::isfinite(absoluto)) return 0;
    // Sin printf: su punto decimal es el de la configuración regional.
    char texto[40];
    const char* fin = std::to_chars(texto, texto + sizeof texto, absoluto, std::chars_format::scientific, 14).ptr;
    const std::string_view escrito(texto, size_t(fin - texto));  // "d.dddddddddddddde±xx"
    const size_t e = escrito.find('e');
    std::string cifras;
    for (const char c : escrito.substr(0, e))
        if (c >= '0' && c <= '9') cifras += c;
    std::string_view exponenteEscrito = escrito.substr(e + 1);
    if (exponenteEscrito.front() == '+') exponenteEscrito.remove_prefix(1);
    int exponente = 0;
    std::from_chars(exponenteEscrito.data(), exponenteEscrito.data() + exponenteEscrito.size(), exponente);
    // Cuántas cifras quedan antes de la posición que se redondea.
    const int conservar = exponente + 1 + decimales;
    if (conservar < 0) return 0;
    if (conservar > 18) return qint64(std::round(absoluto * std::pow(10.0, decimales)));  // fuera de uso
    qint64 entero = 0;
    for (int i = 0; i < conservar; ++i) entero = entero * 10 + (i < int(cifras.size()) ? cifras[size_t(i)] - '0' : 0);
    if (conservar < int(cifras.size()) && cifras[size_t(conservar)] >= '5') ++entero;
    return entero;
}

// Quita el ruido binario (267.49999999999997 vuelve a 267.5), como quien redondea el
// número escrito.
double Limpiar(double valor)
{
    if (!std::isfinite(valor)) return valor;
    return QString::number(valor, 'g', 15).toDouble();
}

// Largo del número (signo, cifras y un punto) que empieza en "inicio"; 0 sin cifras.
qsizetype LargoNumero(const QString& texto, qsizetype inicio)
{
    qsizetype i = inicio;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+'))) ++i;
    bool cifras = false;
    bool punto = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) cifras = true;
        else if (c == QLatin1Char('.') && !punto) punto = true;
        else break;
    }
    return cifras ? i - inicio : 0;
}

qint64 Potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

double ValorTexto(const QString& texto)
{
    // Blancos al comienzo, signo, cifras, un punto y más cifras; lo demás corta el número.
    std::string numero;
    bool empezado = false;
    bool negativo = false;
    bool hayCifra = false;
    bool hayPunto = false;
    for (const QChar c : texto) {
        if ((c == ' ' || c == '\t') && !empezado) continue;
        if ((c == '-' || c == '+') && !empezado) {
            negativo = c == '-';
        } else if (c >= '0' && c <= '9') {
            numero += char(c.unicode());
            hayCifra = true;
        } else if (c == '.' && !hayPunto) {
            numero += '.';
            hayPunto = true;
        } else {
            break;
        }
        empezado = true;
    }
    if (!hayCifra) return 0.0;
    // from_chars y no strtod: strtod espera la coma decimal de es_BO y leía 0.75 como 0.
    double valor = 0.0;
    if (std::from_chars(numero.data(), numero.data() + numero.size(), valor).ec == std::errc::result_out_of_range)
        // Como strtod: demasiado grande es infinito, demasiado chico es cero.
        valor = numero.find_first_of("123456789") < numero.find('.') ? HUGE_VAL : 0.0;
    return negativo ? -valor : valor;
}

double RedondearDecimales(double valor, int decimales)
{
    // Más allá de 15 cifras el binario ya no guarda esos decimales: el número queda como está,
    // en vez de desbordar el entero escalado (un saldo de 80 millones a 99999.99).
    if (!std::isfinite(valor) || std::abs(valor) * double(Potencia10(decimales)) >= 1e15) return valor;
    const double absoluto = double(EscaladoRedondeado(valor, decimales)) / double(Potencia10(decimales));
    return valor < 0 ? -absoluto : absoluto;
}

QString FormatoDecimal(double valor, int decimales)
{
    const qint64 escalado = EscaladoRedondeado(valor, decimales);
    const qint64 potencia = Potencia10(decimales);
    QString texto = QString::number(escalado / potencia);
    if (decimales > 0) texto += '.' + QString::number(escalado % potencia).rightJustified(decimales, '0');
    // Un negativo que redondea a cero se escribe sin signo.
    return valor < 0 && escalado != 0 ? '-' + texto : texto;
}

namespace {

void FuncionDosDecimales(sqlite3_context* contexto, int, sqlite3_value** argv)
{
    double valor = 0;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return sqlite3_result_null(contexto);
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: valor = sqlite3_value_double(argv[0]); break;
    default:
        valor = ValorTexto(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])),
                                             sqlite3_value_bytes(argv[0])));
    }
    const QByteArray texto = FormatoDecimal(valor, 2).toLatin1();
    sqlite3_result_text(contexto, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

}  // namespace

void RegistrarFuncionDecimales(sqlite3* db)
{
    sqlite3_create_function_v2(db, "dosdecimales", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FuncionDosDecimales,
                               nullptr, nullptr, nullptr);
}

std::optional<double> NumeroEstricto(const QString& texto)
{
    const QString limpio = texto.trimmed();
    const qsizetype largo = LargoNumero(limpio, 0);
    if (largo == 0 || largo != limpio.size()) return std::nullopt;
    return limpio.toDouble();
}

qint64 TechoQuinceCifras(double valor) { return static_cast<qint64>(std::ceil(Limpiar(valor))); }

qint64 RedondearPar(double valor)
{
    const double limpio = Limpiar(valor);
    const double abajo = std::floor(limpio);
    qint64 entero = qint64(abajo);
    const double resto = limpio - abajo;
    if (resto > 0.5 || (resto == 0.5 && entero % 2 != 0)) ++entero;
    return entero;
}

QString TextoNumero(double valor)
{
    if (valor == 0.0) return QStringLiteral("0");
    QString texto = QString::number(valor, 'g', 15);
    if (texto.contains(QLatin1Char('e'))) texto = texto.toUpper();
    return texto;
}

QString MultiplicarTexto(const QString& a, const QString& b)
{
    return FormatoDecimal(ValorTexto(a) * ValorTexto(b), 2);
}

QString MotivoCostoIncorrecto(const QString& costo)
{
    if (costo.isEmpty()) return QString();
    if (costo[0] == QLatin1Char('0') && (costo.size() < 2 || costo[1] != QLatin1Char('.')))
        return QStringLiteral(
            "(No puede registrar el (0) al comienzo del número sin registrar el punto "
            "decimal despues de este).\n\nNOTA:\nSi desea registrar costo (0), por favor "
            "registre (0.0).");
    if (costo[0] == QLatin1Char('.'))
        return QStringLiteral("(No puede registrar el punto decimal al comienzo del número).");
    if (costo.count(QLatin1Char('.')) > 1) return QStringLiteral("(No puede registrar más de un punto decimal).");
    if (costo.endsWith(QLatin1Char('.')))
        return QStringLiteral("(No puede registrar el punto decimal al final del número).");
    const qsizetype punto = costo.indexOf(QLatin1Char('.'));
    if (punto >= 0 && costo.size() - punto - 1 > 5)
        return QStringLiteral("(No puede registrar más de 5 dígitos decimales).");
    return QString();
}
