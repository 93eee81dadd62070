#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class Grilla;

// Coloreo, totales y búsquedas sobre las filas de datos de una grilla (1 a Filas() - 1).
// Un número de celda se lee de dos formas: el número con que empieza el texto (0 si no
// empieza con uno) o el texto entero como número; una celda que no lo es no coincide con
// nada. Ninguno lee la base de datos.

// --- Coloreo: pintan la fila entera o sólo la celda; lo que ninguna regla toca queda
// con el color que tenía.
void ColorearPorcentajeGrilla(Grilla* grilla, int columna);
void ColorearMayorGrilla(Grilla* grilla, int columna, int columnaComparar);
void ColorearSignoGrilla(Grilla* grilla, int columna);
void ColorearMesesCelda(Grilla* grilla, int columna);   // con NivelMaximo y NivelMinimo
void ColorearMesesGrilla(Grilla* grilla, int columna);  // con NivelMaximo y NivelMinimo
void ColorearMesesLimites(Grilla* grilla, int columna, const QString& maximo, const QString& minimo);
void ColorearVencimientoGrilla(Grilla* grilla, int columna, const QDate& referencia);
void ColorearCeroGrilla(Grilla* grilla, int columna);

// --- Totales.
// Suma de dinero, como TextoMoneda ("1,234.50"); las celdas se leen con sus miles.
QString TotalColumnaTexto(Grilla* grilla, int columna);
// La misma suma como texto simple ("0" sin filas; "3.5").
QString TotalColumna(Grilla* grilla, int columna);
// Sumas de las filas cuya columna clave es ese número, redondeando al entero en cada paso
// (las mitades al par).
int TotalColumnaSi(Grilla* grilla, int columnaSuma, int clave, int columnaClave);
int TotalColumnaSiDos(Grilla* grilla, int columnaSuma, int clave1, int columnaClave1, int clave2, int columnaClave2);
int TotalColumnaSiDistinto(Grilla* grilla, int columnaSuma, int clave1, int columnaClave1, int clave2,
                           int columnaClave2);

// --- Numeración, búsquedas y comprobaciones.
void NumerarGrilla(Grilla* grilla, int columna);
bool ExisteTextoGrilla(Grilla* grilla, int columna, const QString& texto);  // exacto, con mayúsculas
bool ExisteNumeroGrilla(Grilla* grilla, int columna, int numero);
// true, tras la advertencia "No hay registros para imprimir.", si no hay filas de datos.
bool ValidarGrillaVacia(Grilla* grilla);

// --- Marcas: una columna de 0/1 pasa a casillas (1 marcada, otro valor vacía); después
// la celda (1, 0) es la actual.
void MarcarColumnaGrilla(Grilla* grilla, int columna);

// --- Pintura. Pintar lleva la celda actual a lo pintado; "reiniciar" vuelve a la fila 1.
// Un color 0 quita el color propio.
void ColorTextoFila(Grilla* grilla, int fila, quint32 color);                        // y negrita
void ColorTextoColumna(Grilla* grilla, int columna, quint32 color, bool reiniciar);  // con la fila de títulos
void ColorFondoFila(Grilla* grilla, int fila, quint32 color, bool reiniciar);
void ColorFondoColumna(Grilla* grilla, int columna, quint32 color, bool reiniciar);
void ColorFondoCelda(Grilla* grilla, int columna, int fila, quint32 color, bool reiniciar);
// La fila de totales al final: el total en su columna, texto blanco en negrita sobre azul;
// después la fila 1 es la actual.
void AgregarFilaTotales(Grilla* grilla, int columna, const QString& total);
// Quita el fondo de cada fila cuya celda de la columna 1 tiene color.
void LimpiarColoresGrilla(Grilla* grilla);
