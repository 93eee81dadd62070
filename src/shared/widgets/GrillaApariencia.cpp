/*
 * Sets the size, headings, widths and colours of the grids. A grid is first emptied or started,
 * then given its widths, and then painted for its state. The selection colour also carries
 * meaning: the repeated-lot checks only search while it is white, so changing these colours
 * changes when they run.
 */
#include "shared/widgets/GrillaApariencia.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"

#include <QCheckBox>

#include <algorithm>

namespace {

// Limits the titles and widths that are set, not the columns created: a grid of 40 columns gets
// all 40, but 35 to 39 keep no title or width from here.
constexpr int kMaximoColumnas = 35;

void Aspecto(Grilla* grilla, quint32 celdas, quint32 fijas, quint32 seleccion, quint32 textoSeleccion)
{
    grilla->FijarColorFondo(celdas);
    grilla->FijarColorFondoFijo(fijas);
    grilla->FijarColorSeleccion(seleccion);
    grilla->FijarColorTextoSeleccion(textoSeleccion);
}

// Las formas completas pintan también lo que rodea a las celdas.
void AspectoCompleto(Grilla* grilla, quint32 color, quint32 textoSeleccion)
{
    Aspecto(grilla, color, color, color, textoSeleccion);
    grilla->FijarColorFondoVacio(color);
    grilla->FijarColorLineas(color);
    grilla->FijarColorLineasFijas(color);
    grilla->FijarColorBorde(color);
}

void Seleccion(Grilla* grilla, quint32 color)
{
    grilla->FijarColorSeleccion(color);
    grilla->FijarColorTextoSeleccion(kColorNegro);
}

}  // namespace

void VaciarGrilla(Grilla* grilla, bool marco)
{
    // With the frame, the grid keeps one heading row, one heading column and a single empty cell.
    if (marco) {
        grilla->FijarFilas(2);
        grilla->FijarColumnas(2);
        grilla->FijarFilasFijas(1);
        grilla->FijarColumnasFijas(1);
        return;
    }
    if (grilla->Filas() == 0) return;
    // The fixed rows and columns are released before the rest is removed, so the grid never has
    // more fixed rows than rows.
    grilla->FijarFilasFijas(0);
    grilla->FijarColumnasFijas(0);
    grilla->FijarFilas(0);
    grilla->FijarColumnas(0);
}

void IniciarGrilla(Grilla* grilla, int columnas, const QStringList& titulos)
{
    // Gives even an emptied grid a row that can be fixed as heading. Cutting the rows to 1 further
    // down drops any lines left from before.
    grilla->AgregarFila();
    grilla->FijarColumnasFijas(0);
    grilla->FijarFilasFijas(1);
    grilla->FijarColumnas(columnas);
    grilla->FijarFilas(1);
    // A missing title gives an empty text, so that column's heading holds only the leading blank.
    for (int columna = 0; columna < std::min(columnas, kMaximoColumnas); ++columna)
        grilla->FijarTexto(0, columna, QLatin1Char(' ') + titulos.value(columna));
}

void IniciarGrilla(Grilla* grilla, const QStringList& titulos) { IniciarGrilla(grilla, int(titulos.size()), titulos); }

void AnchoColumnas(Grilla* grilla, int columnas, const QList<int>& anchos)
{
    // A missing width counts as 0, the same width MostrarOcultarColumna uses to hide a column.
    for (int columna = 0; columna < std::min(columnas, kMaximoColumnas); ++columna)
        grilla->FijarAnchoColumna(columna, anchos.value(columna));
}

void AnchoColumnas(Grilla* grilla, const QList<int>& anchos) { AnchoColumnas(grilla, int(anchos.size()), anchos); }

void IniciarGrillaDosColumnas(Grilla* grilla, int ancho0, int ancho1)
{
    // Primero las columnas: una grilla vaciada no tiene columnas que fijar.
    grilla->FijarColumnas(2);
    grilla->FijarFilas(1);
    grilla->FijarColumnasFijas(1);
    grilla->FijarFilasFijas(0);
    grilla->FijarAnchoColumna(0, ancho0);
    grilla->FijarAnchoColumna(1, ancho1);
    grilla->FijarAlineacionColumna(0, Qt::AlignRight | Qt::AlignVCenter);
    grilla->FijarAlineacionColumna(1, Qt::AlignLeft | Qt::AlignVCenter);
}

void IniciarGrillaUnaColumna(Grilla* grilla, int ancho)
{
    grilla->FijarColumnas(1);
    grilla->FijarFilas(1);
    grilla->FijarColumnasFijas(0);
    grilla->FijarFilasFijas(0);
    grilla->FijarTexto(0, 0, QString());
    grilla->FijarAnchoColumna(0, ancho);
}

// The selected text takes the colour of its background, so the selected row's text cannot be read
// while the grid is blocked.
void GrillaBloqueada(Grilla* grilla) { AspectoCompleto(grilla, kColorSombraBoton, kColorSombraBoton); }
void GrillaHabilitada(Grilla* grilla) { AspectoCompleto(grilla, kColorBlanco, kColorNegro); }
void GrillaGuardada(Grilla* grilla) { AspectoCompleto(grilla, kColorCeleste, kColorNegro); }

void GrillaBloqueadaSimple(Grilla* grilla)
{
    Aspecto(grilla, kColorSombraBoton, kColorCaraBoton, kColorSombraBoton, kColorNegro);
}

void GrillaHabilitadaSimple(Grilla* grilla)
{
    Aspecto(grilla, kColorBlanco, kColorCaraBoton, kColorBlanco, kColorNegro);
}
void GrillaGuardadaSimple(Grilla* grilla) { Aspecto(grilla, kColorCeleste, kColorCeleste, kColorCeleste, kColorNegro); }

void ResaltarFila(Grilla* grilla)
{
    if (grilla->Filas() < 2) return;
    // Row 0 is the heading, so with no line chosen the first line is taken. The check above
    // guarantees that row 1 exists.
    if (grilla->Fila() <= 0) grilla->FijarFila(1);
    Seleccion(grilla, kColorGrisClaro);
}

void ResaltarFilaAmarillo(Grilla* grilla) { Seleccion(grilla, kColorAmarillo); }
void ResaltarFilaRojo(Grilla* grilla) { Seleccion(grilla, kColorRojo); }

void MostrarOcultarColumna(QCheckBox* casilla, Grilla* grilla, int columna, int ancho)
{
    // Only a full check shows the column; a partly checked box hides it too.
    grilla->FijarAnchoColumna(columna, casilla->checkState() == Qt::Checked ? ancho : 0);
}
