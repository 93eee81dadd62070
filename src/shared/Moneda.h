#pragma once

#include <QString>

#include <optional>

struct sqlite3;

// El dinero se muestra de una sola forma en toda pantalla e impresión: miles agrupados con
// "," y "." decimal. Los costos se guardan y viajan como texto con "." y con los decimales
// con que se registraron (la regla del costo admite cinco); sólo lo que se muestra se
// redondea, nunca lo que se guarda o se multiplica.

// Un importe (un valor, un total, un saldo valorizado) con dos decimales: "1,234.50".
QString TextoMoneda(double valor);

// El importe de una cantidad a un costo, ambos como texto (con o sin miles; vacío vale 0),
// como TextoMoneda: "0.045" por "1000" es "45.00".
QString TextoImporte(const QString& costo, const QString& cantidad);

// Un costo unitario como se muestra: como un importe, y con los decimales que pasan de dos
// cuando los tiene, hasta cinco ("9.00", "0.045", "1,234.56789"): la línea de 1000 a 0.045
// muestra 45.00 junto a 0.045, no junto a 0.05.
QString TextoCosto(double valor);
// El de un costo guardado como texto; un texto vacío queda vacío.
QString TextoCosto(const QString& costo);

// Un costo como dato: "." decimal, sin miles, con dos a cinco decimales ("3.50", "0.045").
// Es lo que lee un costo guardado para llevarlo a otra fila sin perder sus decimales.
QString CostoExacto(double valor);

// El número de un texto tal como se muestra: con "," de miles ("1,234.50" es 1234.5) o sin
// ellos; lo demás como ValorTexto ("1,5" es 1: la coma sólo agrupa miles).
double ValorMostrado(const QString& texto);

// El texto entero es un número como se muestra, con o sin "," de miles ("1,234.50", "-3");
// nada si no lo es. Así una celda de dinero se alinea como los demás números.
std::optional<double> NumeroMostrado(const QString& texto);

// Registra en una conexión moneda(valor) y costounitario(valor): el número, o el texto con
// "." que empieza con uno, escrito como TextoMoneda o TextoCosto; Null y el texto vacío
// quedan como están. Así las sentencias que llenan grillas e impresiones muestran el dinero
// como las ventanas.
void RegistrarFuncionesMoneda(sqlite3* db);
