/*
 * Checks how text becomes numbers and numbers become text: lenient and strict reading, rounding,
 * money and cost formats, colour literals and key filters. The first tests call free functions
 * directly, mostly over tables of input and expected result. The DecimalesSql tests create a
 * database and ask the engine for its own two-decimal text, which has to match what the C++
 * functions write. The last test runs both sides again under several process locales.
 */
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Configuracion.h"
#include "shared/Decimales.h"
#include "shared/FiltrosTeclado.h"
#include "shared/Moneda.h"
#include "shared/widgets/Campos.h"
#include "support/EntornoPrueba.h"
#include "support/LocaleCambiado.h"

#include <gtest/gtest.h>

namespace {

// Reading stops at the first character that cannot continue the number, so "1.2.3" gives 1.2 and
// "1,5" gives 1. Text without a leading number gives 0, which a caller cannot tell apart from a
// real "0.00".
TEST(Decimales, ElValorDeUnTextoEsElNumeroConQueEmpieza)
{
    const std::pair<QString, double> casos[] = {
        {"12abc", 12}, {"abc", 0},  {"", 0},        {"-", 0},  {"  -1.5", -1.5}, {"3.06", 3.06},
        {"1,5", 1},    {".5", 0.5}, {"1.2.3", 1.2}, {"+7", 7}, {"0.00", 0},      {"1500 Bs", 1500},
    };
    for (const auto& [texto, valor] : casos) EXPECT_DOUBLE_EQ(ValorTexto(texto), valor) << texto.toStdString();
}

// Surrounding spaces and a sign are accepted, but one leftover character rejects the whole text,
// and the result then tests false instead of being 0.
TEST(Decimales, ElNumeroEstrictoExigeTodoElTexto)
{
    EXPECT_EQ(NumeroEstricto(" 12 "), 12.0);
    EXPECT_EQ(NumeroEstricto("-0.5"), -0.5);
    EXPECT_FALSE(NumeroEstricto("12abc"));
    EXPECT_FALSE(NumeroEstricto(""));
    EXPECT_FALSE(NumeroEstricto("-"));
    // A grouped number is refused rather than cut at the comma, where ValorTexto would return 1.
    EXPECT_FALSE(NumeroEstricto("1,000"));
}

TEST(Decimales, RedondeosYFormatos)
{
    // The double nearest 2.675 lies slightly below it, so rounding the binary value would give
    // 2.67.
    EXPECT_EQ(FormatoDecimal(2.675), "2.68");  // sobre la escritura decimal, no el binario
    // The value is -0.025, a tie at two decimals, and ties move away from zero.
    EXPECT_EQ(FormatoDecimal(-2.5 / 100), "-0.03");
    // A negative that rounds to zero loses its sign, so "-0.00" is not written.
    EXPECT_EQ(FormatoDecimal(-0.001), "0.00");
    EXPECT_EQ(FormatoDecimal(7.5), "7.50");
    // Ties go to the even neighbour here, unlike FormatoDecimal: 2.5 falls to 2 while 3.5 rises to
    // 4. Past the half, as with 2.51, the nearest integer wins.
    EXPECT_EQ(RedondearPar(2.5), 2);
    EXPECT_EQ(RedondearPar(3.5), 4);
    EXPECT_EQ(RedondearPar(-2.5), -2);
    EXPECT_EQ(RedondearPar(2.51), 3);
    EXPECT_EQ(TextoMoneda(1234.5), "1,234.50");
    EXPECT_EQ(TextoMoneda(1234567), "1,234,567.00");
    EXPECT_EQ(TextoNumero(3.5), "3.5");
    EXPECT_EQ(TextoNumero(3), "3");
    // The double sum is 0.30000000000000004; the text must hide that binary residue.
    EXPECT_EQ(TextoNumero(0.1 + 0.2), "0.3");
    EXPECT_EQ(MultiplicarTexto("2.5", "3"), "7.50");
    EXPECT_EQ(MultiplicarTexto("", "3"), "0.00");
    EXPECT_EQ(MultiplicarTexto("1.005", "1"), "1.01");
    EXPECT_EQ(PosicionMenuBoton(8800, 2), 8120);
}

// An empty reason means the cost is acceptable, and empty text counts as acceptable. A leading
// zero needs the point right after it, so zero is entered as "0.0" and plain "0" is refused. Five
// decimals pass and six do not.
TEST(Decimales, FormaDeUnCosto)
{
    for (const char* bueno : {"0.0", "0.5", "12", "12.5", "12.12345", ""})
        EXPECT_EQ(MotivoCostoIncorrecto(bueno), "") << bueno;
    const std::pair<const char*, const char*> malos[] = {
        {"0", "(No puede registrar el (0) al comienzo"},
        {"05", "(No puede registrar el (0) al comienzo"},
        {".5", "(No puede registrar el punto decimal al comienzo del número)."},
        {"1.2.3", "(No puede registrar más de un punto decimal)."},
        {"12.", "(No puede registrar el punto decimal al final del número)."},
        {"1.123456", "(No puede registrar más de 5 dígitos decimales)."},
    };
    // Compared by prefix because the expected texts for "0" and "05" stop before the end of the
    // message.
    for (const auto& [costo, motivo] : malos)
        EXPECT_TRUE(MotivoCostoIncorrecto(costo).startsWith(QString::fromUtf8(motivo))) << costo;
    EXPECT_TRUE(
        MotivoCostoIncorrecto("0").endsWith("\n\nNOTA:\nSi desea registrar costo (0), por favor registre (0.0)."));
}

TEST(Colores, SeLeenEnDecimalYEnHexadecimal)
{
    // Red sits in the low byte: 255 is 0x0000FF.
    EXPECT_EQ(LeerColorTexto("255"), kColorRojo);
    EXPECT_EQ(LeerColorTexto("&HCCCCCC"), kColorGrisClaro);
    EXPECT_EQ(LeerColorTexto("&H80000010&"), kColorSombraBoton);
    // The same 32 bits as &H80000010 read as a signed number: 4294967296 - 2147483632 =
    // 2147483664, which is 0x80000010.
    EXPECT_EQ(LeerColorTexto("-2147483632"), kColorSombraBoton);
    EXPECT_EQ(LeerColorTexto("0"), 0u);
    // Unreadable text gives the same 0 as a literal "0".
    EXPECT_EQ(LeerColorTexto("rojo"), 0u);
}

// Los códigos que cada filtro deja pasar, uno por uno, incluidos los de control.
TEST(FiltrosTeclado, CadaFiltroConservaExactamenteSusCodigos)
{
    struct Caso {
        const char* nombre;
        FiltroTecla filtro;
        std::vector<int> conserva;
        std::vector<int> cancela;
    };
    // Codes are Windows-1252 values: 209 is Ñ, 241 is ñ, 8 is backspace, 13 is Enter, and 3, 22
    // and 24 are Ctrl+C, Ctrl+V and Ctrl+X. Filters that keep only capitals cancel lowercase
    // letters instead of converting them.
    const Caso casos[] = {
        {.nombre = "Usuario",
         .filtro = FiltrarTeclaUsuario,
         .conserva = {97, 122, 48, 57, 8, 95, 64, 45, 46},
         .cancela = {65, 90, 13, 22, 32, 47, 241}},
        {.nombre = "DigitoEspacio",
         .filtro = FiltrarTeclaDigitoEspacio,
         .conserva = {48, 57, 32, 8},
         .cancela = {45, 46, 13, 22, 65}},
        {.nombre = "Letras",
         .filtro = FiltrarTeclaLetras,
         .conserva = {65, 90, 209, 32, 8},
         .cancela = {241, 193, 97, 48, 13, 3}},
        {.nombre = "LetrasDigitos",
         .filtro = FiltrarTeclaLetrasDigitos,
         .conserva = {65, 90, 209, 48, 57, 8},
         .cancela = {32, 241, 13, 24}},
        {.nombre = "Digitos", .filtro = FiltrarTeclaDigitos, .conserva = {48, 57, 8}, .cancela = {46, 45, 32, 13, 22}},
        {.nombre = "Codigo",
         .filtro = FiltrarTeclaCodigo,
         .conserva = {65, 90, 209, 47, 48, 57, 45, 32, 7, 8},
         .cancela = {46, 97, 13, 22}},
        {.nombre = "Decimal", .filtro = FiltrarTeclaDecimal, .conserva = {48, 57, 46, 8}, .cancela = {44, 45, 13, 22}},
        {.nombre = "Comillas",
         .filtro = FiltrarTeclaComillas,
         .conserva = {13, 22, 3, 24, 241, 193, 145, 148, 59},
         .cancela = {39, 34, 96, 180}},
        {.nombre = "Texto",
         .filtro = FiltrarTeclaTexto,
         .conserva = {65, 90, 209, 40, 44, 58, 32, 35, 37, 8},
         .cancela = {59, 39, 34, 13, 22, 241}},
        {.nombre = "TextoSinComa",
         .filtro = FiltrarTeclaTextoSinComa,
         .conserva = {65, 209, 40, 43, 45, 58, 32, 35, 37, 8},
         .cancela = {44, 59, 13}},
    };
    for (const Caso& caso : casos) {
        for (int codigo : caso.conserva) {
            // The filter works on its argument in place and cancels by setting it to 0, so it gets
            // a copy and the original code stays available for the comparison.
            int tecla = codigo;
            caso.filtro(tecla);
            EXPECT_EQ(tecla, codigo) << caso.nombre << " debe conservar " << codigo;
        }
        for (int codigo : caso.cancela) {
            int tecla = codigo;
            caso.filtro(tecla);
            EXPECT_EQ(tecla, 0) << caso.nombre << " debe cancelar " << codigo;
        }
    }
    EXPECT_EQ(CodigoAnsi(QChar(0x00D1)), 209);  // Ñ
    EXPECT_EQ(CodigoAnsi(QChar(0x2019)), 146);  // comilla tipográfica de Windows-1252
    EXPECT_EQ(CodigoAnsi(QChar(0x4E2D)), 63);   // fuera de la página: "?"
}

class DecimalesSql : public PruebaQuma {};

// Las sentencias escriben costos y valores como las ventanas: la mitad se redondea sobre la
// escritura decimal (el printf del motor daba 0.04 para 0.045), un texto vale el número con
// que empieza y Null sigue siendo Null.
TEST_F(DecimalesSql, DosDecimalesEscribeComoLasVentanas)
{
    // dosdecimales is not an SQLite built-in, so the query has to run on a connection opened
    // through BaseDatos.
    const auto bd = BaseDatos::Crear(Ruta("decimales.mdb"), Configuracion::ClaveBaseDatos());
    // Reals, integers and text are all bound, since the function must give the same two decimals
    // whichever type a column holds.
    const std::pair<QVariant, const char*> casos[] = {
        {0.045, "0.05"},
        {QStringLiteral("0.045"), "0.05"},
        {QStringLiteral("357.5"), "357.50"},
        {1650, "1650.00"},
        {2.675, "2.68"},
        {-0.005, "-0.01"},
        {0.0, "0.00"},
        {QStringLiteral("abc"), "0.00"},
        {QStringLiteral("12.5 Bs."), "12.50"},
    };
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(bd->Valor("SELECT dosdecimales(?)", {valor}).toString(), texto) << valor.toString().toStdString();
    EXPECT_TRUE(bd->Valor("SELECT dosdecimales(NULL)").isNull());
    // Un promedio de dos lotes de 0.04 y 0.05 (0.045), como lo calcula el motor.
    EXPECT_EQ(bd->Valor("SELECT dosdecimales(avg(x)) FROM (SELECT '0.045' AS x)").toString(), "0.05");
}

// Un tema del escritorio o un diálogo puede volver a poner, después del arranque, todo el
// locale del usuario (setlocale): con la coma decimal de es_BO los números se leen y se
// escriben igual, en el programa y en el motor (su printf y su lectura son suyos).
TEST_F(DecimalesSql, LosNumerosNoDependenDelLocaleDelProceso)
{
    const auto bd = BaseDatos::Crear(Ruta("decimales.mdb"), Configuracion::ClaveBaseDatos());
    for (const char* locale : kLocalesPrueba) {
        SCOPED_TRACE(locale);
        // It needs a name to live until the end of the iteration; an unnamed temporary would be
        // destroyed before the checks ran.
        const LocaleCambiado cambiado(locale);
        const std::pair<const char*, double> leidos[] = {{"0.75", 0.75},
                                                         {"0.045", 0.045},
                                                         {"2.34567", 2.34567},
                                                         {"1234.5 Bs.", 1234.5},
                                                         {" -0.5", -0.5}};
        // Exact equality, not a tolerance: the text must yield the very double the literal does.
        for (const auto& [texto, valor] : leidos) EXPECT_EQ(ValorTexto(texto), valor) << texto;
        EXPECT_EQ(FormatoDecimal(2.34567, 5), "2.34567");
        EXPECT_EQ(MultiplicarTexto("1234.5", "10"), "12345.00");
        EXPECT_EQ(TextoMoneda(ValorTexto("1234.5") * 10), "12,345.00");
        // One query covers three paths: the custom function, the engine's printf (0.045 * 10 gives
        // 0.45) and its text-to-real reading. A decimal comma in any of them would change the
        // joined text.
        EXPECT_EQ(bd->Valor("SELECT dosdecimales('0.75') || ' ' || printf('%.2f', 0.045 * 10) || ' ' || CAST('2.34567' "
                            "AS REAL)")
                      .toString(),
                  "0.75 0.45 2.34567");
    }
}

}  // namespace
