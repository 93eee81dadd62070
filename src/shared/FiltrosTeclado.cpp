/*
 * Decides which typed characters are accepted, working on Windows-1252 codes. A filter receives
 * the code by reference and either leaves it alone or sets it to 0, usually through Conservar and
 * its inclusive ranges. PasaFiltro ties this together: it converts the character with CodigoAnsi,
 * runs the filter and accepts whatever is not 0. VocalSinMarca works apart from the filters.
 */
#include "shared/FiltrosTeclado.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace {

using Rangos = std::initializer_list<std::pair<int, int>>;

void Conservar(int& codigo, Rangos rangos)
{
    for (const auto& [desde, hasta] : rangos)
        if (codigo >= desde && codigo <= hasta) return;
    codigo = 0;
}

}  // namespace

void FiltrarTeclaUsuario(int& codigo)
{
    Conservar(codigo, {{97, 122}, {48, 57}, {8, 8}, {95, 95}, {64, 64}, {45, 46}});
}

void FiltrarTeclaDigitoEspacio(int& codigo) { Conservar(codigo, {{48, 57}, {32, 32}, {8, 8}}); }

// Lowercase letters fall outside the ranges: "a" (97) becomes 0, so text must be in capitals
// before it gets here.
void FiltrarTeclaLetras(int& codigo) { Conservar(codigo, {{65, 90}, {209, 209}, {32, 32}, {8, 8}}); }

void FiltrarTeclaLetrasDigitos(int& codigo) { Conservar(codigo, {{65, 90}, {209, 209}, {48, 57}, {8, 8}}); }

void FiltrarTeclaDigitos(int& codigo) { Conservar(codigo, {{48, 57}, {8, 8}}); }

void FiltrarTeclaCodigo(int& codigo)
{
    Conservar(codigo, {{65, 90}, {209, 209}, {47, 57}, {45, 45}, {32, 32}, {7, 8}});
}

void FiltrarTeclaDecimal(int& codigo) { Conservar(codigo, {{48, 57}, {46, 46}, {8, 8}}); }

void FiltrarTeclaComillas(int& codigo)
{
    // Works the other way round from Conservar: only these codes are dropped.
    if (codigo == 39 || codigo == 34 || codigo == 96 || codigo == 180) codigo = 0;
}

void FiltrarTeclaTexto(int& codigo)
{
    Conservar(codigo, {{65, 90}, {209, 209}, {40, 58}, {32, 32}, {35, 35}, {37, 37}, {8, 8}});
}

void FiltrarTeclaTextoSinComa(int& codigo)
{
    // The range 40 to 58 is split around 44, the comma.
    Conservar(codigo, {{65, 90}, {209, 209}, {40, 43}, {45, 58}, {32, 32}, {35, 35}, {37, 37}, {8, 8}});
}

int CodigoAnsi(QChar caracter)
{
    const char16_t u = caracter.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    // Lo que Windows-1252 pone entre 0x80 y 0x9F.
    static constexpr char16_t kAltos[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (kAltos[i] != 0 && kAltos[i] == u) return 0x80 + i;
    return 63;
}

bool PasaFiltro(FiltroTecla filtro, QChar caracter)
{
    if (!filtro) return true;
    int codigo = CodigoAnsi(caracter);
    // Lo que la página no tiene llega como "?": sólo el filtro de comillas lo deja,
    // y entonces pasa el carácter tal cual.
    filtro(codigo);
    return codigo != 0;
}

QChar VocalSinMarca(QChar caracter)
{
    if (caracter.decompositionTag() != QChar::Canonical) return caracter;
    const QString partes = caracter.decomposition();
    // "Á" splits into "A" and its accent and returns "A"; "Ñ" is kept whole because its base "N"
    // is not a vowel.
    if (partes.size() != 2 || !QStringLiteral("AEIOUaeiou").contains(partes[0])) return caracter;
    return partes[0];
}
