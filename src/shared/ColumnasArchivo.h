#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QtGlobal>

#include <initializer_list>

// Los tipos de las columnas que se leen de un archivo ajeno o de una base que llega de
// fuera (un Back Up): la misma revisión vale para la celda que se lee y para la tabla entera
// que el motor suma o compara. Tipos: E entero de 32 bits, N entero de cero o más
// (cantidades, cuentas), M marca 0 o 1, O entero opcional (vacío vale 0), C costo de cero o
// más (número escrito como texto), F fecha aaaa-mm-dd (con hora o sin ella), D fecha
// guardada tal cual, "aaaa-mm-dd" o "aaaa-mm-dd hh:mm:ss", T texto, V valor fijo de la consulta.

// Un valor que no es de su tipo; fila es el rowid de la primera fila que lo tiene, si se sabe.
struct ValorArchivoIlegible {
    qint64 fila = 0;
};

// La celda de la fila actual, revisada según su tipo y escrita como texto.
QString CeldaArchivo(const Consulta& consulta, int columna, char tipo);

// Si la celda guarda lo que el escritor del programa pondría en una columna de ese tipo: un
// entero guardado como entero (el texto "6" no es el entero 6, aunque CeldaArchivo lo lea así),
// un texto como texto; un nulo, siempre. Así las claves se comparan igual en el motor y aquí.
bool CeldaExacta(const Consulta& consulta, int columna, char tipo);

// Si un nulo es un vacío o un valor ilegible (en las columnas que toda fila necesita).
enum class NulosArchivo { Vacios, Ilegibles };

// Revisa las columnas en la tabla entera, con la fila de menor rowid que falla en la
// excepción. El motor descarta los nulos (si son vacíos) y los valores que ya son del tipo,
// casi todas las filas; las que quedan pasan celda por celda por la misma revisión que la
// lectura.
void ComprobarColumnasArchivo(BaseDatos& bd, const char* tabla, const char* tipos,
                              std::initializer_list<const char*> columnas, NulosArchivo nulos = NulosArchivo::Vacios);

// Cómo se lee la fecha del libro: como fecha, o además comparada como el texto que se guarda.
enum class FechasLibro { Legibles, Guardadas };

// Las columnas del libro (TblMovimiento) con que se suma un saldo: suministro, lote y fecha
// en toda fila; cantidades de cero o más; fuente y programa enteros (vacíos, los de siempre).
void ComprobarLibroArchivo(BaseDatos& bd, FechasLibro fechas = FechasLibro::Legibles);

// El MovId con que se nombra la fila del libro de ese rowid (su rowid si no tiene uno legible).
QString NombreMovimientoArchivo(BaseDatos& bd, qint64 fila);
