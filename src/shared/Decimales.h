#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct sqlite3;

// Los costos, los meses de existencia y los niveles de existencia se guardan como texto
// con "." decimal, sea cual sea la configuración regional del escritorio.

// El número con que empieza el texto: blancos iniciales saltados, un signo opcional,
// dígitos y un solo "."; la lectura para en el primer otro carácter. 0 si el texto no
// empieza con un número ("12abc" es 12; "", "-" y "abc" son 0).
double ValorTexto(const QString& texto);

// El texto entero es un número (blancos alrededor permitidos, "." decimal); nada si no.
std::optional<double> NumeroEstricto(const QString& texto);

// Redondea a esa cantidad de decimales, las mitades lejos del cero. Redondea sobre la
// escritura decimal del número, no sobre su binario: 2.675 da 2.68 y 13/10*100-100 da 30.
double RedondearDecimales(double valor, int decimales);
// Al entero más cercano, las mitades al par (2.5 da 2, 3.5 da 4).
qint64 RedondearPar(double valor);
// Al entero siguiente (un entero queda igual), tomando el número por su escritura de 15
// cifras significativas: 10 × 1.1, que en binario pasa apenas de 11, da 11 y no 12.
qint64 TechoQuinceCifras(double valor);

// El número con esa cantidad de decimales (patrón "0.00" para 2): mitades lejos del
// cero, "." decimal, sin separador de miles, "-" delante si es negativo.
QString FormatoDecimal(double valor, int decimales = 2);
// Registra en una conexión dosdecimales(valor): el número, o el texto con "." que empieza
// con uno, escrito como FormatoDecimal con dos decimales; Null sigue siendo Null. Así las
// sentencias muestran costos y valores con la misma escritura que las ventanas.
void RegistrarFuncionDecimales(sqlite3* db);
// Escritura simple de un número: "." decimal, sin agrupar ni ceros sobrantes
// ("3.5", "3", "-1500").
QString TextoNumero(double valor);

// Producto de los valores de dos textos con el patrón "0.00" ("2.5" por "3" da "7.50").
QString MultiplicarTexto(const QString& a, const QString& b);

// La forma de un costo escrito: vacío si está bien formado (o vacío); si no, el motivo
// que se muestra bajo "El costo registrado es incorrecto.".
QString MotivoCostoIncorrecto(const QString& costo);
