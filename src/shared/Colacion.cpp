#include "shared/Colacion.h"

#include <sqlcipher/sqlite3.h>

#include <array>
#include <cstring>

namespace {

// Peso de un carácter: primario (letra base sin mayúsculas ni acento; la ñ es una letra
// propia entre la n y la o) y secundario (el acento, 0 si no tiene).
struct Peso {
    int primario;
    int secundario;
};

constexpr char16_t kTildeCombinante = 0x0303;
constexpr int kLatinos = 0x250;  // Latin-1 y Latin extendido A y B

Peso CalcularPeso(char16_t c)
{
    QChar caracter(c);
    QChar base = caracter;
    int acento = 0;
    const QString descompuesto = caracter.decomposition();
    if (caracter.decompositionTag() == QChar::Canonical && descompuesto.size() == 2) {
        base = descompuesto[0];
        acento = descompuesto[1].unicode();
    }
    const int letra = base.toCaseFolded().unicode();
    if ((letra == u'n') && acento == kTildeCombinante) return {letra * 2 + 1, 0};
    return {letra * 2, acento};
}

const std::array<Peso, kLatinos>& TablaPesos()
{
    static const std::array<Peso, kLatinos> tabla = [] {
        std::array<Peso, kLatinos> t{};
        for (int c = 0; c < kLatinos; ++c) t[c] = CalcularPeso(char16_t(c));
        return t;
    }();
    return tabla;
}

inline Peso PesoDe(char16_t c) { return c < kLatinos ? TablaPesos()[c] : CalcularPeso(c); }

int CompararUtf16(const char16_t* a, int na, const char16_t* b, int nb)
{
    int primerSecundario = 0;
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        const Peso pa = PesoDe(a[i]);
        const Peso pb = PesoDe(b[i]);
        if (pa.primario != pb.primario) return pa.primario < pb.primario ? -1 : 1;
        if (primerSecundario == 0 && pa.secundario != pb.secundario)
            primerSecundario = pa.secundario < pb.secundario ? -1 : 1;
    }
    if (na != nb) return na < nb ? -1 : 1;
    return primerSecundario;
}

bool EsAscii(const unsigned char* texto, int n)
{
    for (int i = 0; i < n; ++i)
        if (texto[i] >= 0x80) return false;
    return true;
}

int CompararAscii(const unsigned char* a, int na, const unsigned char* b, int nb)
{
    const int n = na < nb ? na : nb;
    for (int i = 0; i < n; ++i) {
        const int ca = (a[i] >= 'A' && a[i] <= 'Z') ? a[i] + 32 : a[i];
        const int cb = (b[i] >= 'A' && b[i] <= 'Z') ? b[i] + 32 : b[i];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

int ColacionES(void*, int na, const void* a, int nb, const void* b)
{
    const auto* ua = static_cast<const unsigned char*>(a);
    const auto* ub = static_cast<const unsigned char*>(b);
    if (EsAscii(ua, na) && EsAscii(ub, nb)) return CompararAscii(ua, na, ub, nb);
    return CompararES(QString::fromUtf8(static_cast<const char*>(a), na),
                      QString::fromUtf8(static_cast<const char*>(b), nb));
}

// Comodines % y _ sobre textos ya plegados a minúsculas.
bool Coincide(const QString& texto, const QString& patron, QChar escape)
{
    int t = 0, p = 0, marcaT = -1, marcaP = -1;
    while (t < texto.size()) {
        if (p < patron.size()) {
            QChar c = patron[p];
            if (!escape.isNull() && c == escape && p + 1 < patron.size()) {
                if (patron[p + 1] == texto[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == u'%') {
                marcaP = ++p;
                marcaT = t;
                continue;
            } else if (c == u'_' || c == texto[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (marcaP < 0) return false;
        p = marcaP;
        t = ++marcaT;
    }
    while (p < patron.size() && patron[p] == u'%') ++p;
    return p == patron.size();
}

QString TextoArgumento(sqlite3_value* valor)
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_value_text(valor));
    return texto ? QString::fromUtf8(texto, sqlite3_value_bytes(valor)) : QString();
}

void FuncionLike(sqlite3_context* contexto, int argc, sqlite3_value** argv)
{
    // like(patrón, texto [, escape]); NULL si alguno es NULL.
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(contexto);
    QChar escape;
    if (argc == 3) {
        const QString e = TextoArgumento(argv[2]);
        if (e.size() != 1)
            return sqlite3_result_error(contexto, "ESCAPE expression must be a single character", -1);
        escape = e[0].toCaseFolded();
    }
    const QString patron = TextoArgumento(argv[0]).toCaseFolded();
    const QString texto = TextoArgumento(argv[1]).toCaseFolded();
    sqlite3_result_int(contexto, Coincide(texto, patron, escape) ? 1 : 0);
}

template <bool Mayusculas>
void FuncionCaso(sqlite3_context* contexto, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(contexto);
    const QString texto = TextoArgumento(argv[0]);
    const QByteArray resultado = (Mayusculas ? texto.toUpper() : texto.toLower()).toUtf8();
    sqlite3_result_text(contexto, resultado.constData(), int(resultado.size()), SQLITE_TRANSIENT);
}

}  // namespace

int CompararES(const QString& a, const QString& b)
{
    return CompararUtf16(reinterpret_cast<const char16_t*>(a.utf16()), int(a.size()),
                         reinterpret_cast<const char16_t*>(b.utf16()), int(b.size()));
}

void RegistrarColacionES(sqlite3* db)
{
    constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_collation_v2(db, "ES", SQLITE_UTF8, nullptr, ColacionES, nullptr);
    sqlite3_create_function_v2(db, "like", 2, kFlags, nullptr, FuncionLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, kFlags, nullptr, FuncionLike, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "upper", 1, kFlags, nullptr, FuncionCaso<true>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "lower", 1, kFlags, nullptr, FuncionCaso<false>, nullptr, nullptr, nullptr);
}

QString EscaparLike(const QString& texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'\\') resultado += u'\\';
        resultado += c;
    }
    return resultado;
}
