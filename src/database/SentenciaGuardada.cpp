#include "database/SentenciaGuardada.h"

#include <QSet>

#include <algorithm>
#include <span>

namespace {

// Como las lee el motor: una palabra clave es una palabra sin comillas de su lista; entre
// comillas, la misma palabra es un nombre (de tipo, de colación...), nunca una palabra clave.
enum class ClasePieza { Nombre, PalabraClave, Literal, Simbolo };

struct PiezaSql {
    ClasePieza clase;
    QString texto;
};

// Las letras de un nombre sin comillas, como las toma el motor (todo carácter no ASCII
// también).
bool EsLetraNombreSql(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$' ||
           u >= 0x80;
}

// Los blancos del motor: sólo los ASCII. Otro blanco es parte de un nombre.
bool EsBlancoSql(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= 0x09 && u <= 0x0d);
}

// Las palabras clave del motor, las de esta versión y las que agregaron las siguientes.
bool EsPalabraClaveSql(QStringView palabra)
{
    static const QSet<QString> claves = [] {
        const QStringList lista =
            QStringLiteral(
                "abort action add after all alter always analyze and as asc attach autoincrement before begin "
                "between by cascade case cast check collate column commit conflict constraint create cross current "
                "current_date current_time current_timestamp database default deferrable deferred delete desc detach "
                "distinct do drop each else end escape except exclude exclusive exists explain fail filter first "
                "following for foreign from full generated glob group groups having if ignore immediate in index "
                "indexed initially inner insert instead intersect into is isnull join key last left like limit match "
                "materialized natural no not nothing notnull null nulls of offset on or order others outer over "
                "partition plan pragma preceding primary query raise range recursive references regexp reindex "
                "release rename replace restrict returning right rollback row rows savepoint select set table temp "
                "temporary then ties to transaction trigger unbounded union unique update using vacuum values view "
                "virtual when where window with without")
                .split(u' ');
        return QSet<QString>(lista.begin(), lista.end());
    }();
    return claves.contains(MinusculasSql(palabra));
}

// Lo que sigue a una comilla de apertura hasta su cierre; las comillas dobladas son una.
QString EntreComillasSql(QStringView sql, qsizetype& i)
{
    const QChar apertura = sql[i++];
    const QChar cierre = apertura == u'[' ? QChar(u']') : apertura;
    QString texto;
    while (i < sql.size()) {
        if (sql[i] != cierre) {
            texto += sql[i++];
        } else if (cierre != u']' && i + 1 < sql.size() && sql[i + 1] == cierre) {
            texto += cierre;
            i += 2;
        } else {
            break;
        }
    }
    ++i;
    return texto;
}

// Las piezas de una sentencia, sin blancos ni comentarios; los nombres sin sus comillas.
// Una palabra sin comillas que no es clave es un nombre, como para el motor.
std::vector<PiezaSql> PiezasSentencia(QStringView sql)
{
    std::vector<PiezaSql> piezas;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        const QChar siguiente = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (EsBlancoSql(c)) {
            ++i;
        } else if (c == u'-' && siguiente == u'-') {
            while (i < sql.size() && sql[i] != u'\n') ++i;
        } else if (c == u'/' && siguiente == u'*') {
            const qsizetype fin = sql.indexOf(u"*/", i + 2);
            i = fin < 0 ? sql.size() : fin + 2;
        } else if (c == u'\'') {
            piezas.push_back({ClasePieza::Literal, EntreComillasSql(sql, i)});
        } else if (c == u'"' || c == u'`' || c == u'[') {
            piezas.push_back({ClasePieza::Nombre, EntreComillasSql(sql, i)});
        } else if (EsLetraNombreSql(c)) {
            const qsizetype inicio = i;
            while (i < sql.size() && EsLetraNombreSql(sql[i])) ++i;
            const QStringView palabra = sql.mid(inicio, i - inicio);
            piezas.push_back(
                {EsPalabraClaveSql(palabra) ? ClasePieza::PalabraClave : ClasePieza::Nombre, palabra.toString()});
        } else {
            piezas.push_back({ClasePieza::Simbolo, QString(c)});
            ++i;
        }
    }
    return piezas;
}

bool MismaPiezaSql(const PiezaSql& uno, const PiezaSql& otro)
{
    if (uno.clase != otro.clase) return false;
    const bool palabra = uno.clase == ClasePieza::Nombre || uno.clase == ClasePieza::PalabraClave;
    return palabra ? MismoNombreSql(uno.texto, otro.texto) : uno.texto == otro.texto;
}

bool MismasPiezasSql(std::span<const PiezaSql> unas, std::span<const PiezaSql> otras)
{
    return std::equal(unas.begin(), unas.end(), otras.begin(), otras.end(), MismaPiezaSql);
}

bool EsPalabraSql(const PiezaSql& pieza, QStringView palabra)
{
    return pieza.clase == ClasePieza::PalabraClave && MismoNombreSql(pieza.texto, palabra);
}

bool EsSimboloSql(const PiezaSql& pieza, char16_t simbolo)
{
    return pieza.clase == ClasePieza::Simbolo && pieza.texto == QChar(simbolo);
}

// Lo que sigue al nombre de una columna, como el esquema lo escribe para cada tipo y
// obligatoriedad (SqlTipoCampo).
struct FormaColumna {
    TipoCampo tipo;
    bool requerido;
    std::vector<PiezaSql> piezas;
};

const std::vector<FormaColumna>& FormasColumna()
{
    static const std::vector<FormaColumna> formas = [] {
        std::vector<FormaColumna> lista;
        for (TipoCampo tipo : {TipoCampo::Entero, TipoCampo::Texto, TipoCampo::FechaHora}) {
            for (bool requerido : {false, true})
                lista.push_back(
                    {tipo, requerido, PiezasSentencia(QString::fromStdString(SqlTipoCampo(tipo, requerido)))});
        }
        return lista;
    }();
    return formas;
}

std::optional<ColumnaGuardada> LeerColumnaGuardada(std::span<const PiezaSql> piezas)
{
    if (piezas.empty() || piezas.front().clase != ClasePieza::Nombre) return std::nullopt;
    for (const FormaColumna& forma : FormasColumna())
        if (MismasPiezasSql(piezas.subspan(1), forma.piezas))
            return ColumnaGuardada{piezas.front().texto, forma.tipo, forma.requerido};
    return std::nullopt;
}

// La lista entre paréntesis que cierra la sentencia, partida en sus comas; nada si hay
// otros paréntesis dentro o algo después del último.
std::optional<std::vector<std::span<const PiezaSql>>> ListaFinalSentencia(std::span<const PiezaSql> piezas)
{
    if (piezas.size() < 2 || !EsSimboloSql(piezas.front(), u'(') || !EsSimboloSql(piezas.back(), u')'))
        return std::nullopt;
    std::vector<std::span<const PiezaSql>> partes;
    size_t inicio = 1;
    for (size_t i = 1; i + 1 < piezas.size(); ++i) {
        if (EsSimboloSql(piezas[i], u'(') || EsSimboloSql(piezas[i], u')')) return std::nullopt;
        if (EsSimboloSql(piezas[i], u',')) {
            partes.push_back(piezas.subspan(inicio, i - inicio));
            inicio = i + 1;
        }
    }
    partes.push_back(piezas.subspan(inicio, piezas.size() - 1 - inicio));
    return partes;
}

}  // namespace

QString MinusculasSql(QStringView nombre)
{
    QString minusculas = nombre.toString();
    for (QChar& c : minusculas)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return minusculas;
}

bool MismoNombreSql(QStringView uno, QStringView otro) { return MinusculasSql(uno) == MinusculasSql(otro); }

bool MismaSentencia(QStringView guardada, QStringView esperada)
{
    return MismasPiezasSql(PiezasSentencia(guardada), PiezasSentencia(esperada));
}

std::optional<TablaGuardada> LeerTablaGuardada(QStringView sql)
{
    const std::vector<PiezaSql> piezas = PiezasSentencia(sql);
    if (piezas.size() < 3 || !EsPalabraSql(piezas[0], u"CREATE") || !EsPalabraSql(piezas[1], u"TABLE") ||
        piezas[2].clase != ClasePieza::Nombre)
        return std::nullopt;
    const auto lista = ListaFinalSentencia(std::span<const PiezaSql>(piezas).subspan(3));
    if (!lista) return std::nullopt;
    TablaGuardada tabla{piezas[2].texto, {}};
    for (std::span<const PiezaSql> definicion : *lista) {
        std::optional<ColumnaGuardada> columna = LeerColumnaGuardada(definicion);
        if (!columna) return std::nullopt;
        tabla.columnas.push_back(std::move(*columna));
    }
    return tabla;
}

std::optional<IndiceGuardado> LeerIndiceGuardado(QStringView sql)
{
    const std::vector<PiezaSql> piezas = PiezasSentencia(sql);
    if (piezas.size() < 5 || !EsPalabraSql(piezas[0], u"CREATE") || !EsPalabraSql(piezas[1], u"INDEX") ||
        piezas[2].clase != ClasePieza::Nombre || !EsPalabraSql(piezas[3], u"ON") ||
        piezas[4].clase != ClasePieza::Nombre)
        return std::nullopt;
    const auto lista = ListaFinalSentencia(std::span<const PiezaSql>(piezas).subspan(5));
    if (!lista) return std::nullopt;
    IndiceGuardado indice{piezas[2].texto, piezas[4].texto, {}};
    for (std::span<const PiezaSql> campo : *lista) {
        if (campo.size() != 1 || campo.front().clase != ClasePieza::Nombre) return std::nullopt;
        indice.campos << campo.front().texto;
    }
    return indice;
}
