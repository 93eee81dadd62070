#include "shared/Colacion.h"

#include <sqlcipher/sqlite3.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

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

inline unsigned char MinusculaAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }
inline unsigned char MayusculaAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

inline bool EsContinuacion(unsigned char c) { return (c & 0xC0) == 0x80; }

// Lee en texto[i] un carácter UTF-8 bien formado de 1 a 3 bytes (una sola unidad UTF-16,
// que no es un no-carácter) y avanza i. Cualquier otra cosa (4 bytes, bytes inválidos)
// devuelve -1: la resuelve el camino de QString.
inline int LeerUnidad(const unsigned char* texto, int n, int& i)
{
    const unsigned c = texto[i];
    if (c < 0x80) {
        ++i;
        return int(c);
    }
    if (c >= 0xC2 && c <= 0xDF) {
        if (i + 1 >= n || !EsContinuacion(texto[i + 1])) return -1;
        const int u = int((c & 0x1F) << 6 | (texto[i + 1] & 0x3F));
        i += 2;
        return u;
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (i + 2 >= n || !EsContinuacion(texto[i + 1]) || !EsContinuacion(texto[i + 2])) return -1;
        const int u = int((c & 0x0F) << 12 | (texto[i + 1] & 0x3F) << 6 | (texto[i + 2] & 0x3F));
        if (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFDD0 && u <= 0xFDEF) || u >= 0xFFFE) return -1;
        i += 3;
        return u;
    }
    return -1;
}

// Una marca de orden al principio: QString::fromUtf8 la descarta.
inline bool EmpiezaConMarca(const unsigned char* texto, int n)
{
    return n >= 3 && texto[0] == 0xEF && texto[1] == 0xBB && texto[2] == 0xBF;
}

const std::array<char16_t, kLatinos>& TablaPlegado()
{
    static const std::array<char16_t, kLatinos> tabla = [] {
        std::array<char16_t, kLatinos> t{};
        for (int c = 0; c < kLatinos; ++c) t[c] = char16_t(QChar::toCaseFolded(char32_t(c)));
        return t;
    }();
    return tabla;
}

// El texto plegado como QString::toCaseFolded(QString::fromUtf8(texto)), en el destino y
// sin QString intermedio; false si hay algo que sólo el camino de QString sabe leer.
bool PlegarRapido(const unsigned char* texto, int n, QString& destino)
{
    if (EmpiezaConMarca(texto, n)) return false;
    const auto& plegado = TablaPlegado();
    destino.resize(n);
    char16_t* salida = reinterpret_cast<char16_t*>(destino.data());
    int k = 0;
    for (int i = 0; i < n;) {
        const int u = LeerUnidad(texto, n, i);
        if (u < 0) return false;
        salida[k++] = u < kLatinos ? plegado[size_t(u)] : char16_t(QChar::toCaseFolded(char32_t(u)));
    }
    destino.resize(k);
    return true;
}

// Memoria propia de cada función registrada en una conexión: los textos que no son ASCII
// se decodifican aquí, sin pedir memoria nueva en cada fila. Una conexión corre una
// sentencia a la vez, así que nadie más la usa mientras tanto.
struct Memoria {
    QString a;
    QString b;
    QByteArray salida;
    // Como QString::fromUtf8: los bytes inválidos quedan como U+FFFD y una marca de orden
    // al principio se descarta.
    QStringDecoder decodificador{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    QStringEncoder codificador{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};

    void Decodificar(const char* texto, int n, QString& destino)
    {
        destino.resize(decodificador.requiredSpace(n));
        const QChar* fin = decodificador.appendToBuffer(destino.data(), QByteArrayView(texto, n));
        destino.resize(fin - destino.constData());
    }
};

void LiberarMemoria(void* memoria) { delete static_cast<Memoria*>(memoria); }

int ColacionES(void* memoria, int na, const void* a, int nb, const void* b)
{
    const auto* ua = static_cast<const unsigned char*>(a);
    const auto* ub = static_cast<const unsigned char*>(b);
    // Los bytes iguales del principio son los mismos caracteres: no deciden nada. Se
    // retrocede al comienzo del carácter donde difieren.
    const int n = na < nb ? na : nb;
    int k = 0;
    while (k < n && ua[k] == ub[k]) ++k;
    while (k > 0 && ((k < na && EsContinuacion(ua[k])) || (k < nb && EsContinuacion(ub[k])))) --k;
    // Desde ahí, carácter por carácter con la tabla de pesos, sin decodificar a QString.
    if (k > 0 || (!EmpiezaConMarca(ua, na) && !EmpiezaConMarca(ub, nb))) {
        const auto& pesos = TablaPesos();
        int primerSecundario = 0;
        int i = k;
        int j = k;
        bool rapido = true;
        while (i < na && j < nb) {
            const int ca = LeerUnidad(ua, na, i);
            const int cb = LeerUnidad(ub, nb, j);
            if (ca < 0 || cb < 0) {
                rapido = false;
                break;
            }
            if (ca == cb) continue;
            const Peso pa = ca < kLatinos ? pesos[size_t(ca)] : CalcularPeso(char16_t(ca));
            const Peso pb = cb < kLatinos ? pesos[size_t(cb)] : CalcularPeso(char16_t(cb));
            if (pa.primario != pb.primario) return pa.primario < pb.primario ? -1 : 1;
            if (primerSecundario == 0 && pa.secundario != pb.secundario)
                primerSecundario = pa.secundario < pb.secundario ? -1 : 1;
        }
        // Lo que sobra de uno (al menos un carácter) lo hace más largo.
        if (rapido) return i < na ? 1 : (j < nb ? -1 : primerSecundario);
    }
    auto& m = *static_cast<Memoria*>(memoria);
    m.Decodificar(static_cast<const char*>(a), na, m.a);
    m.Decodificar(static_cast<const char*>(b), nb, m.b);
    return CompararES(m.a, m.b);
}

// Plegado de un texto ya decodificado, en su lugar: el de QString::toCaseFolded, carácter
// por carácter (los pares sustitutos juntos).
void PlegarEnSuLugar(QString& texto)
{
    char16_t* u = reinterpret_cast<char16_t*>(texto.data());
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
            const char32_t plegado = QChar::toCaseFolded(QChar::surrogateToUcs4(u[i], u[i + 1]));
            u[i] = QChar::highSurrogate(plegado);
            u[i + 1] = QChar::lowSurrogate(plegado);
            ++i;
        } else {
            u[i] = char16_t(QChar::toCaseFolded(char32_t(u[i])));
        }
    }
}

// Un patrón ASCII partido por sus % en tramos de bytes en minúscula; en un tramo, -1 es el
// _ que toma cualquier carácter. Sobre un texto también ASCII un carácter es un byte y
// plegar es pasar A-Z a minúscula: se compara byte a byte sin decodificar nada.
struct PatronAscii {
    std::vector<std::vector<int>> tramos;
    bool abreConPorcentaje = false;
    bool cierraConPorcentaje = false;
    bool conGuion = false;  // algún _ sin escapar
    bool conKS = false;     // alguna k o s, a las que se pliegan K (U+212A) y ſ (U+017F)
};

// Lee el patrón plegado como lo lee Coincide: el escape vale sólo si le sigue un carácter.
// Vacío si el patrón tiene algo fuera de ASCII.
std::optional<PatronAscii> CompilarAscii(const QString& patron, QChar escape)
{
    PatronAscii compilado;
    const char16_t* p16 = reinterpret_cast<const char16_t*>(patron.utf16());
    const int largo = int(patron.size());
    const bool hayEscape = !escape.isNull();
    const char16_t e = escape.unicode();
    std::vector<int> tramo;
    bool porcentajeAntes = false;
    for (int p = 0; p < largo; ++p) {
        const char16_t c = p16[p];
        if (c >= 0x80) return std::nullopt;
        if (hayEscape && c == e && p + 1 < largo) {
            if (p16[p + 1] >= 0x80) return std::nullopt;
            tramo.push_back(p16[++p]);
        } else if (c == u'%') {
            if (p == 0) compilado.abreConPorcentaje = true;
            if (!porcentajeAntes && p > 0) compilado.tramos.push_back(std::move(tramo));
            tramo.clear();
            porcentajeAntes = true;
            continue;
        } else {
            tramo.push_back(c == u'_' ? -1 : int(c));
        }
        if (tramo.back() < 0) compilado.conGuion = true;
        if (tramo.back() == 'k' || tramo.back() == 's') compilado.conKS = true;
        porcentajeAntes = false;
    }
    compilado.cierraConPorcentaje = porcentajeAntes;
    if (!porcentajeAntes) compilado.tramos.push_back(std::move(tramo));
    return compilado;
}

inline bool TramoEn(const std::vector<int>& tramo, const unsigned char* texto)
{
    for (size_t k = 0; k < tramo.size(); ++k)
        if (tramo[k] >= 0 && MinusculaAscii(texto[k]) != tramo[k]) return false;
    return true;
}

// La primera posición desde "desde" donde el tramo cabe antes de "hasta", o -1.
int BuscarTramo(const std::vector<int>& tramo, const unsigned char* texto, int desde, int hasta)
{
    const int n = int(tramo.size());
    const int ultimo = hasta - n;
    if (n == 0) return desde <= hasta ? desde : -1;
    const int primero = tramo[0];
    if (primero < 0 || (primero >= 'a' && primero <= 'z')) {
        for (int i = desde; i <= ultimo; ++i)
            if (TramoEn(tramo, texto + i)) return i;
        return -1;
    }
    // Un primer byte sin mayúscula se busca con memchr.
    for (int i = desde; i <= ultimo;) {
        const void* hallado = std::memchr(texto + i, primero, size_t(ultimo - i + 1));
        if (!hallado) return -1;
        i = int(static_cast<const unsigned char*>(hallado) - texto);
        if (TramoEn(tramo, texto + i)) return i;
        ++i;
    }
    return -1;
}

// Un texto que no es ASCII sirve también byte a byte si el patrón no tiene _ (que cuenta
// caracteres, no bytes): ningún byte de un carácter de varios bytes ni de una secuencia
// inválida es ASCII, y ningún carácter fuera de ASCII se pliega a ASCII salvo K y ſ. La
// marca de orden del principio, que la decodificación descarta, lo deja al camino largo.
bool SirveBytePorByte(const PatronAscii& patron, const unsigned char* texto, int n)
{
    if (patron.conGuion || EmpiezaConMarca(texto, n)) return false;
    if (!patron.conKS) return true;
    const std::string_view t(reinterpret_cast<const char*>(texto), size_t(n));
    return t.find("\xE2\x84\xAA") == std::string_view::npos && t.find("\xC5\xBF") == std::string_view::npos;
}

// Los tramos entre % se toman lo más a la izquierda posible: con sólo % y _ eso no pierde
// ninguna coincidencia.
bool CoincideAscii(const PatronAscii& patron, const unsigned char* texto, int largo)
{
    const auto& tramos = patron.tramos;
    if (!patron.abreConPorcentaje && !patron.cierraConPorcentaje && tramos.size() == 1)
        return int(tramos[0].size()) == largo && TramoEn(tramos[0], texto);
    size_t primero = 0;
    size_t fin = tramos.size();
    int desde = 0;
    int hasta = largo;
    if (!patron.abreConPorcentaje) {
        const auto& inicio = tramos[primero++];
        if (int(inicio.size()) > hasta || !TramoEn(inicio, texto)) return false;
        desde = int(inicio.size());
    }
    if (!patron.cierraConPorcentaje) {
        const auto& cola = tramos[--fin];
        if (int(cola.size()) > hasta - desde || !TramoEn(cola, texto + largo - cola.size())) return false;
        hasta = largo - int(cola.size());
    }
    for (size_t k = primero; k < fin; ++k) {
        const int en = BuscarTramo(tramos[k], texto, desde, hasta);
        if (en < 0) return false;
        desde = en + int(tramos[k].size());
    }
    return true;
}

// El patrón de like() plegado una vez por sentencia: el motor lo guarda junto al
// argumento mientras éste no cambie. Con él, su forma ASCII para el escape con que se leyó.
struct PatronPlegado {
    QString patron;
    QChar escape{};
    bool compilado = false;
    std::optional<PatronAscii> ascii{};
};

void LiberarPatron(void* patron) { delete static_cast<PatronPlegado*>(patron); }

// Comodines % y _ sobre textos ya plegados a minúsculas; el texto se lee por Unidad(t).
template <typename Unidad>
bool Coincide(int largo, Unidad unidad, const QString& patron, QChar escape)
{
    const char16_t* p16 = reinterpret_cast<const char16_t*>(patron.utf16());
    const int largoPatron = int(patron.size());
    const char16_t e = escape.unicode();
    const bool hayEscape = !escape.isNull();
    int t = 0, p = 0, marcaT = -1, marcaP = -1;
    while (t < largo) {
        if (p < largoPatron) {
            const char16_t c = p16[p];
            const char16_t u = unidad(t);
            if (hayEscape && c == e && p + 1 < largoPatron) {
                if (p16[p + 1] == u) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == u'%') {
                marcaP = ++p;
                marcaT = t;
                continue;
            } else if (c == u'_' || c == u) {
                ++p;
                ++t;
                continue;
            }
        }
        if (marcaP < 0) return false;
        p = marcaP;
        t = ++marcaT;
    }
    while (p < largoPatron && p16[p] == u'%') ++p;
    return p == largoPatron;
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
        const auto* e = sqlite3_value_text(argv[2]);
        if (sqlite3_value_bytes(argv[2]) == 1 && e[0] < 0x80) {
            escape = QChar(MinusculaAscii(e[0]));
        } else {
            const QString texto = TextoArgumento(argv[2]);
            if (texto.size() != 1)
                return sqlite3_result_error(contexto, "ESCAPE expression must be a single character", -1);
            escape = texto[0].toCaseFolded();
        }
    }
    auto* plegado = static_cast<PatronPlegado*>(sqlite3_get_auxdata(contexto, 0));
    if (!plegado) {
        plegado = new PatronPlegado{TextoArgumento(argv[0]).toCaseFolded()};
        sqlite3_set_auxdata(contexto, 0, plegado, LiberarPatron);
        // El motor pudo soltarlo enseguida (patrón que cambia en cada fila): se pide de nuevo.
        plegado = static_cast<PatronPlegado*>(sqlite3_get_auxdata(contexto, 0));
        if (!plegado) {
            const QString patron = TextoArgumento(argv[0]).toCaseFolded();
            const QString texto = TextoArgumento(argv[1]).toCaseFolded();
            return sqlite3_result_int(contexto, Coincide(
                                                    int(texto.size()),
                                                    [&](int t) { return char16_t(texto[t].unicode()); }, patron, escape)
                                                    ? 1
                                                    : 0);
        }
    }
    const auto* texto = sqlite3_value_text(argv[1]);
    const int bytes = sqlite3_value_bytes(argv[1]);
    if (plegado->escape != escape || !plegado->compilado) {
        plegado->escape = escape;
        plegado->ascii = CompilarAscii(plegado->patron, escape);
        plegado->compilado = true;
    }
    const bool ascii = EsAscii(texto, bytes);
    bool coincide;
    if (plegado->ascii && (ascii || SirveBytePorByte(*plegado->ascii, texto, bytes))) {
        coincide = CoincideAscii(*plegado->ascii, texto, bytes);
    } else if (ascii) {
        coincide = Coincide(
            bytes, [texto](int t) { return char16_t(MinusculaAscii(texto[t])); }, plegado->patron, escape);
    } else {
        auto& m = *static_cast<Memoria*>(sqlite3_user_data(contexto));
        if (!PlegarRapido(texto, bytes, m.a)) {
            m.Decodificar(reinterpret_cast<const char*>(texto), bytes, m.a);
            PlegarEnSuLugar(m.a);
        }
        const char16_t* u = reinterpret_cast<const char16_t*>(m.a.utf16());
        coincide = Coincide(
            int(m.a.size()), [u](int t) { return u[t]; }, plegado->patron, escape);
    }
    sqlite3_result_int(contexto, coincide ? 1 : 0);
}

template <bool Mayusculas>
void FuncionCaso(sqlite3_context* contexto, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(contexto);
    const auto* texto = sqlite3_value_text(argv[0]);
    const int bytes = sqlite3_value_bytes(argv[0]);
    auto& m = *static_cast<Memoria*>(sqlite3_user_data(contexto));
    if (EsAscii(texto, bytes)) {
        m.salida.resize(bytes);
        char* salida = m.salida.data();
        for (int i = 0; i < bytes; ++i)
            salida[i] = char(Mayusculas ? MayusculaAscii(texto[i]) : MinusculaAscii(texto[i]));
        return sqlite3_result_text(contexto, salida, bytes, SQLITE_TRANSIENT);
    }
    m.Decodificar(reinterpret_cast<const char*>(texto), bytes, m.a);
    // Sobre un texto propio y sin compartir, QString cambia el caso en su lugar.
    m.a = Mayusculas ? std::move(m.a).toUpper() : std::move(m.a).toLower();
    m.salida.resize(m.codificador.requiredSpace(m.a.size()));
    const char* fin = m.codificador.appendToBuffer(m.salida.data(), m.a);
    sqlite3_result_text(contexto, m.salida.constData(), int(fin - m.salida.constData()), SQLITE_TRANSIENT);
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
    // Cada registro con su memoria, que el motor libera al cerrar la conexión.
    sqlite3_create_collation_v2(db, "ES", SQLITE_UTF8, new Memoria, ColacionES, LiberarMemoria);
    sqlite3_create_function_v2(db, "like", 2, kFlags, new Memoria, FuncionLike, nullptr, nullptr, LiberarMemoria);
    sqlite3_create_function_v2(db, "like", 3, kFlags, new Memoria, FuncionLike, nullptr, nullptr, LiberarMemoria);
    sqlite3_create_function_v2(db, "upper", 1, kFlags, new Memoria, FuncionCaso<true>, nullptr, nullptr,
                               LiberarMemoria);
    sqlite3_create_function_v2(db, "lower", 1, kFlags, new Memoria, FuncionCaso<false>, nullptr, nullptr,
                               LiberarMemoria);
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
