#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Las fechas se guardan como texto ISO ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss") para que
// comparar y ordenar funcione; las ventanas muestran y reciben "dd/mm/yyyy".
QString FechaIso(const QDate& fecha);
QString FechaHoraIso(const QDateTime& momento);
QDate FechaDeIso(const QString& texto);          // acepta también "yyyy-mm-dd hh:mm:ss"
QDateTime FechaHoraDeIso(const QString& texto);  // acepta también "yyyy-mm-dd"

QString FechaTexto(const QDate& fecha);    // "dd/mm/yyyy"
QDate FechaDeTexto(const QString& texto);  // nula si no es "dd/mm/yyyy" válida
QString HoraTexto(const QTime& hora);      // "hh:mm:ss"

// Las cifras de texto[desde, desde + cuantas) como número, o -1 si alguna no lo es. Las
// listas y los libros grandes tienen una fecha por fila: se leen cifra a cifra, no con el
// lector de formatos de Qt, que es lento. El tramo debe estar dentro del texto.
int LeerCifras(QStringView texto, qsizetype desde, qsizetype cuantas);

// --- Meses, fin de mes y tiempos. Febrero tiene 29 días en los años bisiestos y los
// nombres de los meses son los castellanos de siempre, sin depender del escritorio.
bool EsBisiesto(int anio);
int DiasDelMes(int mes, int anio);
QString NombreMes(int mes);       // "enero" ... "diciembre"; vacío fuera de 1 a 12
QStringList AbreviaturasMeses();  // "Ene" ... "Dic", los títulos de las columnas de los meses

// Fecha que un selector de fecha muestra cuando no tiene fecha: 01/01/1900.
QDate FechaVacia();

// Último día del mes de una fecha (para los valores enlazados y los vencimientos de lotes).
QDate UltimoDiaMes(const QDate& fecha);

// Conversiones de textos "dd/mm/yyyy" (diez caracteres; otra forma da un resultado sin
// sentido). Devuelven el orden mes/día/año; aplicar ConvertirFechaSql al resultado de
// cualquiera de las tres devuelve un texto "dd/mm/yyyy".
QString ConvertirFechaSql(const QString& fecha);  // intercambia día y mes
QString PrimerDiaMesSql(const QString& fecha);    // "mm/01/yyyy"
QString UltimoDiaMesSql(const QString& fecha);    // "mm/<último día>/yyyy"

// Suma años, meses y días y normaliza: el mes 13 es enero del año siguiente, el día 31
// de un mes de 30 pasa al mes siguiente (31/01 + 1 mes da 02/03 o 03/03) y el día 0 es
// el último del mes anterior.
QDate SumarFecha(const QDate& fecha, int anios, int meses, int dias);

// Tiempo de inicio a fin en años, meses y días enteros ("0a. 11m. 26d."); al pedir un mes
// prestado usa el largo del mes de inicio.
QString CalcularTiempoTranscurrido(const QDate& inicio, const QDate& fin);
