/*
 * Completes a matrix of points whose data rows are already in the grid: one function appends the
 * points that are not there yet, the other a coloured totals row. Columns 0 to 2 describe the
 * point and the values start at column 3. Totals must come last, because the first function takes
 * every row after the titles for a point.
 */
#include "points/widgets/MatrizPuntos.h"

#include "platform/widgets/Grilla.h"
#include "points/ResumenPuntos.h"
#include "shared/Casillas.h"
#include "shared/Conexion.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"

#include <QSet>

namespace {

constexpr quint32 kColorTotalesMatriz = 0xC07000;
constexpr quint32 kColorTextoTotalesMatriz = 0xFFFFFF;

}  // namespace

void AgregarPuntosSinReporte(Grilla* grilla, int ultimaColumna)
{
    // Counted before anything is appended: with 6 rows, the codes come from rows 1 to 5.
    const int conDatos = grilla->Filas() - 1;
    QSet<QString> codigos;
    for (int fila = 1; fila <= conDatos; ++fila) codigos.insert(grilla->Texto(fila, 0));
    Consulta puntos(ConexionActual(), kSqlPuntosSinReporteResumen);
    while (puntos.Siguiente()) {
        // A null code becomes "0", so it is skipped if the grid already has a "0" row.
        const QString codigo = puntos.EsNulo(0) ? QStringLiteral("0") : puntos.Texto(0);
        if (codigos.contains(codigo)) continue;
        QStringList fila{codigo, puntos.Texto(1), puntos.Texto(2)};
        for (int columna = 3; columna <= ultimaColumna; ++columna) fila << QString(kMarcaVacia);
        grilla->AgregarFila(fila);
        const int nueva = grilla->Filas() - 1;
        for (int columna = 3; columna <= ultimaColumna; ++columna) {
            grilla->FijarTamanoFuenteCelda(nueva, columna, kTamanoMarca);
            grilla->FijarAlineacionCelda(nueva, columna, Qt::AlignCenter);
        }
    }
}

void AgregarTotalesMatriz(Grilla* grilla, int ultimaColumna)
{
    grilla->AgregarFila();
    const int fila = grilla->Filas() - 1;
    for (int columna = 3; columna <= ultimaColumna; ++columna)
        grilla->FijarTexto(fila, columna, TotalColumna(grilla, columna));
    ColorTextoFila(grilla, fila, kColorTextoTotalesMatriz);
    ColorFondoFila(grilla, fila, kColorTotalesMatriz, true);
}
