#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Los indicadores de existencia de los reportes de vida útil y disponibilidad: con las
// filas tal como las cargó la grilla (textos) y el consumo promedio de cada suministro,
// las columnas calculadas de cada fila y su color. Los números se leen de los textos con
// "." decimal (vacío o no numérico es 0) y cada cálculo lee el texto ya redondeado de la
// columna anterior, como la grilla lo muestra; las mitades van lejos del cero.

// Lo que el cálculo deja en una fila: los textos de las columnas calculadas, en orden, y
// el color de fondo de la fila (0 sin color).
struct IndicadorFila {
    QStringList textos;
    quint32 color = 0;
};

// Vida útil. Cada fila: SelId, código, nombre, forma, concentración, lote, vencimiento
// (dd/mm/yyyy) y saldo a hoy. Da "Co./Pro.", "MED", "Vida Utl." y "(%) Per.": los meses de
// existencia con consumo, los meses hasta el vencimiento (cambios de mes desde hoy) y la
// pérdida cuando el lote vence antes de consumirse (amarillo hasta 20 %, naranja hasta
// 50 %, rojo más), juzgada sobre su texto de dos decimales.
QList<IndicadorFila> CalcularVidaUtil(const QList<QStringList>& filas, const QHash<int, int>& consumos,
                                      const QDate& hoy);

// Disponibilidad. Cada fila: SelId, código, nombre, forma, concentración y saldo. Da
// "Co./Pro.", "Ca./Mín.", "Ca./Máx." y "(%) Abas.": el saldo frente a la banda del consumo
// por los niveles mínimo y máximo (meses, texto con "."; vacíos valen "1.5" y "4.5").
// Sobreabastecido amarillo, desabastecido naranja, sin saldo o sin consumo rojo.
QList<IndicadorFila> CalcularDisponibilidad(const QList<QStringList>& filas, const QHash<int, int>& consumos,
                                            const QString& nivelMinimo, const QString& nivelMaximo);

// Los cambios de mes entre dos fechas (20/03 a 05/04 es 1; 20/03 a 31/03 es 0).
int MesesEntre(const QDate& desde, const QDate& hasta);
