#pragma once

#include <QString>
#include <QtGlobal>

// Los costos, los meses de existencia y los niveles de existencia se guardan como texto
// con "." decimal, sea cual sea la configuración regional del escritorio.

// El número con que empieza el texto: blancos iniciales saltados, un signo opcional,
// dígitos y un solo "."; la lectura para en el primer otro carácter. 0 si el texto no
// empieza con un número ("12abc" es 12; "", "-" y "abc" son 0).
double ValorTexto(const QString& texto);

// Redondea a esa cantidad de decimales, las mitades lejos del cero. Redondea sobre la
// escritura decimal del número, no sobre su binario: 2.675 da 2.68 y 13/10*100-100 da 30.
double RedondearDecimales(double valor, int decimales);

// El número con esa cantidad de decimales (patrón "0.00" para 2): mitades lejos del
// cero, "." decimal, sin separador de miles, "-" delante si es negativo.
QString FormatoDecimal(double valor, int decimales = 2);
