#pragma once

#include <QString>
#include <QVariant>

#include <string_view>

class Grilla;
struct SentenciaLista;

// Los cargadores de consultas a grillas. Corren la consulta (con sus valores enlazados)
// sobre ConexionActual(), que el llamador ya abrió, y agregan al final de la grilla una
// fila por fila del resultado, con el texto de cada campo en la columna del mismo número:
// números con "." decimal y sin agrupar, fechas "dd/mm/yyyy" (con la hora si la tienen),
// textos tal cual y Null como celda vacía. No vacían la grilla ni le dan formato. Una carga
// larga entrega y pinta su primera pantalla de filas antes de leer el resto.
//
// Con resultado vacío muestran "mensajeVacio" como información (nada si es vacío) y
// dejan TotalRegistros como estaba; si no, TotalRegistros queda con las filas agregadas.

// Hasta 35 campos. Con "preguntar", al llegar a 2,000, 5,000, 10,000 y 20,000 filas, si
// quedan más, pregunta si sigue; con No termina ahí, con las filas ya agregadas.
void CargarGrilla(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                  const QString& mensajeVacio, bool preguntar);
// Igual, con la sentencia de una lista: con Primeros, casi siempre en una sola lectura.
void CargarGrilla(Grilla* grilla, const SentenciaLista& sentencia, int columnas, const QString& mensajeVacio,
                  bool preguntar);
// Igual, hasta 34 campos (consultas cuyos campos pueden ser Null).
void CargarGrillaNulos(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                       const QString& mensajeVacio, bool preguntar);
// Hasta 17 campos, sin preguntas. Columna 0: Null da "0". Columnas 1 a 16: Null da la
// casilla vacía y un número (o un texto que es número) la casilla marcada; otro valor se
// escribe como texto.
void CargarGrillaMarcas(Grilla* grilla, std::string_view sql, const QVariantList& valores, int columnas,
                        const QString& mensajeVacio);
// El campo 0 de cada fila en una lista de una columna (IniciarGrillaUnaColumna): n filas
// del resultado dejan n filas; sin resultado la grilla queda con su fila vacía.
// TotalRegistros no cambia.
void CargarPrimeraColumna(Grilla* grilla, std::string_view sql, const QVariantList& valores);
// Cuenta las filas de la consulta en TotalRegistros (0 sin filas).
void ContarRegistros(std::string_view sql, const QVariantList& valores);

// El aviso de una grilla que se generó sin filas con los filtros elegidos en su ventana: una
// grilla vacía no dice por sí sola que se generó.
QString TextoSinRegistrosFiltros();
// Sin filas de datos en la grilla, muestra ese aviso como información y devuelve true.
bool AvisarSinRegistrosFiltros(const Grilla* grilla);
