#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QtGlobal>
#include <sqlcipher/sqlite3.h>

#include <string_view>

// Los tipos de las columnas que se leen de un archivo ajeno o de una base que llega de
// fuera (un Back Up): la misma revisión vale para la celda que se lee y para la tabla entera
// que el motor suma o compara. Tipos: E entero de 32 bits, N entero de cero o más
// (cantidades, cuentas), M marca 0 o 1, O entero opcional (vacío vale 0), C costo de cero o
// más (número escrito como texto), F fecha "aaaa-mm-dd", D fecha "aaaa-mm-dd" o
// "aaaa-mm-dd hh:mm:ss", T texto, V valor fijo de la consulta. Una fecha es exactamente el texto
// que escribe el programa, sin nada antes ni después.

// Un valor que no es de su tipo; fila es el rowid de la primera fila que lo tiene, si se sabe.
struct ValorArchivoIlegible {
    qint64 fila = 0;
};

// La celda de la fila actual, revisada según su tipo y escrita como texto.
QString CeldaArchivo(const Consulta& consulta, int columna, char tipo);

// Si cada celda de la fila actual desde `desde`, una por tipo, guarda lo que el escritor del
// programa pondría en una columna de ese tipo: un entero guardado como entero (el texto "6" no es
// el entero 6, aunque CeldaArchivo lo lea así), un texto como texto; un nulo, siempre. Así las
// claves se comparan igual en el motor y aquí. Cada celda se pide al motor una sola vez
// (sqlite3_column_value) y su valor queda en `celdas`, para leerlo sin pedirlo otra vez: una
// pasada por millones de filas lo nota. La conexión es de un solo hilo, así el valor sin
// protección se lee sin riesgo. Un costo lleva a lo sumo los cinco decimales que el programa
// escribe.
bool CeldasExactas(const Consulta& consulta, int desde, std::string_view tipos, sqlite3_value** celdas);

// Si dos celdas del tipo que no son nulas se leen (CeldaArchivo) como el mismo valor sólo cuando
// guardan lo mismo. No un costo ("2.5", " 2.5" y el número 2.5 se leen igual) ni una fecha que
// puede llevar su hora (la lectura la deja): sus claves se comparan por lo que se lee.
bool LeidaComoGuardada(char tipo);

// Las fechas del libro se comparan como el texto que se guarda: el día solo o con su hora.
enum class FechasLibro { Guardadas };

// Las columnas del libro (TblMovimiento) con que se suma un saldo: suministro, lote y fecha
// en toda fila; cantidades de cero o más; fuente y programa enteros (vacíos, los de siempre).
void ComprobarLibroArchivo(BaseDatos& bd, FechasLibro fechas = FechasLibro::Guardadas);

// El MovId con que se nombra la fila del libro de ese rowid (su rowid si no tiene uno legible).
QString NombreMovimientoArchivo(BaseDatos& bd, qint64 fila);
