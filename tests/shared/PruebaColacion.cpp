/*
 * Checks the Spanish collation three ways: CompararES called directly, the ES collation and the
 * upper, lower and LIKE functions reached through SQL, and a comparison of those SQL results with
 * expected values computed from QString. ColacionBase gives its tests a small table of names whose
 * text column carries the collation, and Nombres turns a query into a list that can be compared in
 * one step. The last tests cross tables of patterns and texts, so a change in the fast ASCII
 * handling shows up as a mismatch with the slower reading, with the offending bytes printed in
 * hex.
 */
#include "shared/BaseDatos.h"
#include "shared/Colacion.h"
#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"

#include <functional>

namespace {

TEST(Colacion, IgnoraMayusculasRespetaAcentosYOrdenaLaEnie)
{
    // Case is ignored even for ñ and accented vowels, so zero here means "same letters", not "same
    // bytes". An accent alone is enough to make two words different, as in papa and papá.
    EXPECT_EQ(CompararES("ñandú", "ÑANDÚ"), 0);
    EXPECT_EQ(CompararES("Paracetamol", "PARACETAMOL"), 0);
    EXPECT_NE(CompararES("papa", "papá"), 0);
    EXPECT_LT(CompararES("N", "Ñ"), 0);
    EXPECT_LT(CompararES("ñ", "O"), 0);
    // The ñ is a letter of its own after n, not an n with a mark. If it were folded to n, the
    // second letters would decide and "ña" would come before "nz".
    EXPECT_LT(CompararES("nz", "ña"), 0);
    // An accent only breaks ties. arbol goes before árbol because their letters are equal, but
    // árbol goes before arce because b against c decides before the accent counts.
    EXPECT_LT(CompararES("arbol", "árbol"), 0);
    EXPECT_LT(CompararES("árbol", "arce"), 0);
    EXPECT_LT(CompararES("ab", "abc"), 0);
}

class ColacionBase : public PruebaQuma {
protected:
    void SetUp() override
    {
        bd = BaseDatos::Crear(Ruta("colacion.mdb"), Configuracion::ClaveBaseDatos());
        // The collation belongs to the column, so the queries below get it in =, < and ORDER BY
        // without naming it.
        bd->EjecutarGuion("CREATE TABLE T (Nom TEXT COLLATE ES)");
        for (const char* nombre : {"oso", "Ñandú", "nube", "árbol", "Zapato", "arbol", "50% desc", "a_b"})
            bd->Ejecutar("INSERT INTO T (Nom) VALUES (?)", {QString::fromUtf8(nombre)});
    }
    // The query must return a column called Nom, with an alias if needed. Rows keep the order the
    // database gives them, so a query that expects several names needs an ORDER BY.
    QStringList Nombres(const char* sql, const QVariantList& valores = {})
    {
        QStringList nombres;
        Consulta c(*bd, sql, valores);
        while (c.Siguiente()) nombres << c.Texto("Nom");
        return nombres;
    }
    std::unique_ptr<BaseDatos> bd;
};

TEST_F(ColacionBase, LasColumnasDeTextoComparanYOrdenanConLaColacion)
{
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom = ?", {"ÑANDÚ"}), QStringList{"Ñandú"});
    // The unaccented word finds arbol but not árbol, since equality ignores case and keeps
    // accents.
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom = ?", {"ARBOL"}), QStringList{"arbol"});
    // With byte order Ñandú would fall outside this range, because its first byte is above 'p'.
    // The collation puts it between nube and oso.
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom > 'n' AND Nom < 'p' ORDER BY Nom"),
              (QStringList{"nube", "Ñandú", "oso"}));
}

TEST_F(ColacionBase, LikeUpperYLowerEntiendenUnicodeYElTextoBuscadoEsLiteral)
{
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ?", {"ñan%"}), QStringList{"Ñandú"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE upper(Nom) = ?", {"ÁRBOL"}), QStringList{"árbol"});
    EXPECT_EQ(bd->Valor("SELECT lower('ÑANDÚ')").toString(), "ñandú");
    // Only the searched text is escaped. The % added afterwards stays a wildcard, so the pattern
    // means "starts with a literal 50%".
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE '\\'", {EscaparLike("50%") + "%"}),
              QStringList{"50% desc"});
    // Without the escape, _ would stand for any character and all eight names would match instead
    // of just a_b.
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE '\\' ORDER BY Nom", {"%" + EscaparLike("_") + "%"}),
              QStringList{"a_b"});
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ORDER BY Nom", {"%b%"}),
              (QStringList{"a_b", "arbol", "árbol", "nube"}));
}

// Los textos ASCII van por un camino sin memoria nueva y los demás por otro: ambos deben
// dar lo mismo que las funciones de QString sobre el texto entero, también con bytes
// inválidos, marcas de orden, pares sustitutos y letras que se pliegan a ASCII.
TEST_F(ColacionBase, ElCaminoRapidoDaLoMismoQueQStringEnTextosMezclados)
{
    // Several literals are split after a hex escape on purpose. C++ takes as many hex digits as
    // follow, so "\x9f" joined to "e" would be read as the single escape \x9fe.
    const QByteArray textos[] = {
        "",
        "abc",
        "ABD",
        "abc ",
        "Ñandú",
        "ñandu",
        "NANDU",
        "DIAGNÓSTICO 0001",
        "diagnóstico 0002",
        "DIAGNOSTICO 0001",
        "caf\xc3\xa9",
        "Stra\xc3\x9f"
        "e",
        "STRASSE",
        "\xef\xbb\xbf"
        "abc",
        "a\xef\xbb\xbf"
        "b",
        "\xc5\xbf"
        "a",
        "SA",
        "\xe2\x84\xaa"
        "g",
        "kg",
        "\xce\xa3\xce\xbf\xcf\x82",
        "\xf0\x9f\x98\x80"
        "x",
        "a\xff"
        "b",
        "a\xc3",
        "\xe2\x82",
        "DIAGNÓSTICO NÚMERO 0001",
        "diagnóstico número 0001",
        "a\xc3\xa9",
        "a\xe2\x82\xac",
        "a\xe2\x82"
        "x",
        "\xef\xbf\xbe",
        "añb",
        "anb",
        "a\xc3\xb1"
        "c",
    };
    for (const QByteArray& a : textos) {
        const QString qa = QString::fromUtf8(a);
        // The cast makes the raw bytes arrive as text, even when they are not valid UTF-8. The
        // expected value goes through QString, where invalid bytes become the replacement
        // character, and the SQL function must produce the same bytes.
        EXPECT_EQ(bd->Valor("SELECT upper(CAST(? AS TEXT))", {a}).toByteArray(), qa.toUpper().toUtf8())
            << a.toHex().constData();
        EXPECT_EQ(bd->Valor("SELECT lower(CAST(? AS TEXT))", {a}).toByteArray(), qa.toLower().toUtf8())
            << a.toHex().constData();
        for (const QByteArray& b : textos) {
            const int esperado = CompararES(qa, QString::fromUtf8(b));
            // CompararES only promises a sign, so its result is reduced to -1, 0 or 1. The SQL
            // below builds the same number as (a > b) - (a < b), using numbered parameters so that
            // each value is passed once and used twice.
            const int signo = (esperado > 0) - (esperado < 0);
            EXPECT_EQ(bd->Valor("SELECT (CAST(?1 AS TEXT) COLLATE ES > CAST(?2 AS TEXT)) - "
                                "(CAST(?1 AS TEXT) COLLATE ES < CAST(?2 AS TEXT))",
                                {a, b})
                          .toInt(),
                      signo)
                << a.toHex().constData() << " " << b.toHex().constData();
            // El texto como patrón literal de sí mismo: coincide con lo que se pliega igual.
            const bool iguales = qa.toCaseFolded() == QString::fromUtf8(b).toCaseFolded();
            // Here b is the text and a, escaped, is the pattern. Equality is measured with case
            // folding and not with CompararES, because LIKE does not use the collation.
            EXPECT_EQ(bd->Valor("SELECT CAST(? AS TEXT) LIKE ? ESCAPE '\\'", {b, EscaparLike(qa)}).toInt(),
                      iguales ? 1 : 0)
                << a.toHex().constData() << " " << b.toHex().constData();
        }
    }
}

TEST_F(ColacionBase, ElPatronDeLikeSirveParaCadaFilaYPuedeCambiarEnCadaUna)
{
    // Pat has no collation, so it sorts by bytes. That is why, for árbol, %b% comes before %ÁRBOL
    // in the expected list: b is 0x62 and Á starts with 0xC3.
    bd->EjecutarGuion("CREATE TABLE P (Pat TEXT)");
    for (const char* patron : {"%b%", "Ñ%", "%ÁRBOL", "o_o"})
        bd->Ejecutar("INSERT INTO P (Pat) VALUES (?)", {QString::fromUtf8(patron)});
    EXPECT_EQ(Nombres("SELECT T.Nom || '=' || P.Pat AS Nom FROM T, P WHERE T.Nom LIKE P.Pat ORDER BY T.Nom, P.Pat"),
              (QStringList{"a_b=%b%", "arbol=%b%", "árbol=%b%", "árbol=%ÁRBOL", "nube=%b%", "Ñandú=Ñ%", "oso=o_o"}));
    // Á is the escape, so the pattern means "anything, then a literal %" and only a text ending in
    // % would match. "50% desc" does not end there, so the list is empty.
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE ? ORDER BY Nom", {"%Á%", "Á"}), QStringList{});
    // The escape is also compared without case: á works as the escape Á, and áá becomes one
    // literal á.
    EXPECT_EQ(Nombres("SELECT Nom FROM T WHERE Nom LIKE ? ESCAPE ? ORDER BY Nom", {"%áá%", "Á"}), QStringList{"árbol"});
}

// Una lectura de LIKE escrita aparte, carácter por carácter y hacia atrás sin atajos:
// % cualquier tramo, _ un carácter, el escape vale sólo si le sigue algo, sin mayúsculas.
bool LikeDeReferencia(const QString& patron, const QString& texto, QChar escape)
{
    const QString p = patron.toCaseFolded();
    const QString t = texto.toCaseFolded();
    const QChar e = escape.toCaseFolded();
    // desde(i, j) says whether the pattern from i matches the text from j. It is a std::function
    // because it calls itself. Positions count UTF-16 units, so a character outside the basic
    // plane takes two _.
    std::function<bool(int, int)> desde = [&](int i, int j) {
        if (i == p.size()) return j == t.size();
        // The escape is tested before the wildcards, so it wins when it is itself % or a letter.
        // With escape "a", the pattern "A%" folds to "a%" and matches only a literal %. An escape
        // in last place has nothing to protect and falls through to the ordinary rules.
        if (!escape.isNull() && p[i] == e && i + 1 < p.size())
            return j < t.size() && t[j] == p[i + 1] && desde(i + 2, j + 1);
        if (p[i] == u'%') {
            // The limit includes t.size() so that % can also take nothing. For "a%" against "a", k
            // starts at 1, which is already the end of the text, and the match succeeds.
            for (int k = j; k <= t.size(); ++k)
                if (desde(i + 1, k)) return true;
            return false;
        }
        return j < t.size() && (p[i] == u'_' || p[i] == t[j]) && desde(i + 1, j + 1);
    };
    return desde(0, 0);
}

// Un patrón ASCII se compara byte a byte con un texto ASCII, y también con uno que no lo es
// cuando el patrón no tiene _: lo mismo que la lectura de referencia, con y sin escape, en
// los bordes, con tramos que se repiten, con letras que se pliegan a ASCII (K, ſ), una
// marca de orden al principio y bytes inválidos.
TEST_F(ColacionBase, LikeAsciiDaLoMismoQueLaLecturaDeReferencia)
{
    const char* patrones[] = {"",       "%",     "%%",    "a",   "A%",      "%b",        "%0012%", "%aab%",
                              "a%b",    "a%b%c", "%a%a%", "_",   "__",      "_b%",       "%_",     "a_c",
                              "%\\%%",  "\\_%",  "a\\",   "\\",  "%x\\_y%", "%DIAG%",    "%ab%ab", "ab%ab%",
                              "%c%c%c", "z%",    "%ñ%",   "%é",  "50\\% %", "%a%b%c%d%", "%k%",    "K%",
                              "%s%",    "_g",    "%Sa",   "abc", "%abc",    "%ico 0012", "s_",     "%g"};
    const QByteArray textos[] = {"",
                                 "a",
                                 "A",
                                 "ab",
                                 "AB",
                                 "abc",
                                 "ba",
                                 "aab",
                                 "aaab",
                                 "aabab",
                                 "x_y",
                                 "xay",
                                 "a\\",
                                 "\\",
                                 "%",
                                 "50% desc",
                                 "DIAGNOSTICO 0012",
                                 "DIAGNÓSTICO NÚMERO 0012",
                                 "diag 00120",
                                 "0012",
                                 "ccc",
                                 "cc",
                                 "abcd",
                                 "abab",
                                 "ababab",
                                 "ñandú",
                                 "café",
                                 "A_B",
                                 "z",
                                 "Z12",
                                 "\xe2\x84\xaa"
                                 "g",
                                 "\xc5\xbf"
                                 "a",
                                 "\xef\xbb\xbf"
                                 "abc",
                                 "a\xef\xbb\xbf"
                                 "bc",
                                 "a\xff"
                                 "b",
                                 "a\xc3",
                                 "\xe2\x82"
                                 "abc",
                                 "\xf0\x9f\x98\x80"
                                 "g"};
    // An empty string stands for "no ESCAPE clause" and selects the two-operand SQL. The % and a
    // cases make the escape collide with a wildcard and with an ordinary letter of the patterns.
    for (const char* escape : {"", "\\", "%", "a"}) {
        const std::string sql =
            *escape ? "SELECT CAST(?1 AS TEXT) LIKE ?2 ESCAPE ?3" : "SELECT CAST(?1 AS TEXT) LIKE ?2";
        for (const char* patron : patrones) {
            for (const QByteArray& texto : textos) {
                const QString p = QString::fromUtf8(patron);
                const QVariantList valores =
                    *escape ? QVariantList{texto, p, QString::fromUtf8(escape)} : QVariantList{texto, p};
                EXPECT_EQ(bd->Valor(sql, valores).toInt(),
                          LikeDeReferencia(p, QString::fromUtf8(texto), *escape ? QChar(QLatin1Char(*escape)) : QChar())
                              ? 1
                              : 0)
                    << texto.toHex().constData() << " LIKE '" << patron << "' ESCAPE '" << escape << "'";
            }
        }
    }
}
}  // namespace
