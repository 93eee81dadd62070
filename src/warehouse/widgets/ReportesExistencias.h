#pragma once

#include <QList>

class Grilla;
class QComboBox;
class QGridLayout;
class QPushButton;
class QString;
class QWidget;

// Lo que comparten las ventanas de análisis de existencias que eligen fuente, punto y
// clasificación (meses de existencia, movimiento de suministros).

// Las filas de elecciones: fuente y punto arriba; el combo propio de la ventana (con su
// rótulo) y la clasificación abajo, con el botón de generar a su lado. Los combos crecen
// con su texto más largo: los puntos y las clasificaciones se leen enteros.
QGridLayout* CrearEleccionesExistencias(QComboBox* fuente, QComboBox* punto, QComboBox* propio,
                                        const QString& rotuloPropio, QComboBox* clasificacion, QPushButton* generar);

// Las fuentes con "TODAS", los puntos activos con "TODOS" y las clasificaciones de
// suministros con su elemento vacío, sobre la conexión abierta. Ninguno queda elegido.
void LlenarCombosExistencias(QComboBox* fuente, QComboBox* punto, QComboBox* clasificacion);

// Elegir una clasificación o un grupo de monitoreo marca sus suministros (SelCla); el
// separador y el elemento vacío no cambian ninguna marca.
void MarcarClasificacionExistencias(QComboBox* clasificacion, int posicion);

// Enter en cada control pasa al primero habilitado de los que le siguen.
void EnterPasaAlHabilitado(QWidget* desde, const QList<QWidget*>& hacia);

// La ayuda de la grilla: los textos de esas columnas de la fila de datos bajo el ratón unidos
// por ", "; vacía sobre los títulos. Sin filas de datos la ayuda queda como estaba.
void AyudaFilaExistencias(Grilla* grilla, int fila, int desde, int hasta);
