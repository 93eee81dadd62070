#pragma once

#include <QString>
#include <QtGlobal>

// Los costos, los meses de existencia y los niveles de existencia se guardan como texto
// con "." decimal, sea cual sea la configuración regional del escritorio.

// El número con que empieza el texto (espacios ignorados, "." decimal); 0 si el texto
// no empieza con un número ("", "-", "abc").
double ValorTexto(const QString& texto);

// Redondea a esa cantidad de decimales, las mitades lejos del cero. Redondea sobre la
// escritura decimal del número, no sobre su binario: 2.675 da 2.68 y 13/10*100-100 da 30.
double RedondearDecimal(double valor, int decimales);

// El número con esa cantidad de decimales (patrón "0.00" para 2): mitades lejos del
// cero, "." decimal, sin separador de miles, "-" delante si es negativo.
QString FormatoDecimal(double valor, int decimales = 2);

// numerador ÷ denominador redondeado a entero, las mitades lejos del cero (21 ÷ 2 da 11).
// El denominador no puede ser 0.
qint64 DividirRedondeado(qint64 numerador, qint64 denominador);
