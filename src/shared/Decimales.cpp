#include "shared/Decimales.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// |valor| × 10^decimales redondeado a entero, mitades hacia arriba, tomando el número
// por sus 15 cifras significativas: así 2.675 (que en binario es 2.67499...) cuenta como
// la mitad que es.
qint64 EscaladoRedondeado(double valor, int decimales)
{
    const double absoluto = std::fabs(valor);
    if (absoluto == 0.0 || !std::isfinite(absoluto)) return 0;
    char texto[40];
    std::snprintf(texto, sizeof texto, "%.14e", absoluto);  // "d.dddddddddddddde±xx"
    std::string cifras;
    const char* p = texto;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') cifras += *p;
    const int exponente = *p == 'e' ? std::atoi(p + 1) : 0;
    // Cuántas cifras quedan antes de la posición que se redondea.
    const int conservar = exponente + 1 + decimales;
    if (conservar < 0) return 0;
    if (conservar > 18) return qint64(std::round(absoluto * std::pow(10.0, decimales)));  // fuera de uso
    qint64 entero = 0;
    for (int i = 0; i < conservar; ++i)
        entero = entero * 10 + (i < int(cifras.size()) ? cifras[size_t(i)] - '0' : 0);
    if (conservar < int(cifras.size()) && cifras[size_t(conservar)] >= '5') ++entero;
    return entero;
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
    bool hayCifra = false;
    bool hayPunto = false;
    for (const QChar c : texto) {
        if ((c == ' ' || c == '\t') && numero.empty()) continue;
        if ((c == '-' || c == '+') && numero.empty()) {
            numero += char(c.unicode());
        } else if (c >= '0' && c <= '9') {
            numero += char(c.unicode());
            hayCifra = true;
        } else if (c == '.' && !hayPunto) {
            numero += '.';
            hayPunto = true;
        } else {
            break;
        }
    }
    if (!hayCifra) return 0.0;
    return std::strtod(numero.c_str(), nullptr);
}

double RedondearDecimales(double valor, int decimales)
{
    const double absoluto = double(EscaladoRedondeado(valor, decimales)) / double(Potencia10(decimales));
    return valor < 0 ? -absoluto : absoluto;
}

QString FormatoDecimal(double valor, int decimales)
{
    const qint64 escalado = EscaladoRedondeado(valor, decimales);
    const qint64 potencia = Potencia10(decimales);
    QString texto = QString::number(escalado / potencia);
    if (decimales > 0)
        texto += '.' + QString::number(escalado % potencia).rightJustified(decimales, '0');
    // Un negativo que redondea a cero se escribe sin signo.
    return valor < 0 && escalado != 0 ? '-' + texto : texto;
}
