/*
 * Paints, totals, numbers and searches the data rows of a grid, taking the values from the cell
 * texts. The row-colouring functions hand a rule to ColorearFilas, which passes the colour it
 * returns on to ColorFondoFila; the conditional totals hand a condition to SumarSi in the same
 * way. Painting also moves the current cell, through Terminar or DejarActual, so the last call of
 * a sequence decides which row is left current. Colours and texts live in the grid itself, so a
 * later pass works on what earlier ones left there.
 */
#include "shared/widgets/GrillaColores.h"

#include "platform/widgets/Grilla.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/ValoresIngreso.h"
#include "shared/Vencimientos.h"

#include <QScrollBar>

#include <functional>
#include <optional>

namespace {

// Row 0 holds the titles, so a grid with one row counts as having no data, the same as a grid with
// none.
bool TieneDatos(const Grilla* grilla) { return grilla->Filas() > 1; }

// Una celda que muestra dinero lleva "," de miles: se lee como se muestra.
double Valor(const Grilla* grilla, int fila, int columna) { return ValorMostrado(grilla->Texto(fila, columna)); }

bool IgualNumero(const Grilla* grilla, int fila, int columna, int numero)
{
    // The whole text has to be a number, unlike Valor, which accepts a leading one: "12 kg" does
    // not equal 12 here. A cell that is not a number gives an empty optional and so matches no
    // key, not even 0.
    const std::optional<double> valor = NumeroEstricto(grilla->Texto(fila, columna));
    return valor && *valor == numero;
}

// La celda actual queda sobre lo último pintado, como al pintar celda por celda.
void DejarActual(Grilla* grilla, int fila, int columna)
{
    // Fixed rows and rows outside the grid leave the current cell where it was; ColorTextoColumna
    // relies on this when it passes -1 for "nothing painted".
    if (fila < grilla->FilasFijas() || fila >= grilla->Filas()) return;
    grilla->FijarFila(fila);
    grilla->FijarColumna(columna);
}

// Después de pintar: con "reiniciar" la fila 1 pasa a ser la actual; si no, la última pintada.
void Terminar(Grilla* grilla, bool reiniciar, int fila, int columna)
{
    // Restarting changes the current row but not the current column; without it both move to the
    // painted cell.
    if (!reiniciar) DejarActual(grilla, fila, columna);
    else if (TieneDatos(grilla)) grilla->FijarFila(1);
}

// Colorea fila por fila con el color que da la regla (nada: la fila queda como estaba).
void ColorearFilas(Grilla* grilla, const std::function<std::optional<quint32>(int fila)>& regla)
{
    // An empty optional skips the row, while a colour of 0 would still be painted and remove the
    // row's own colour. Each painted row ends with row 1 current; if the rule paints nothing, the
    // current row does not move.
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (const std::optional<quint32> color = regla(fila)) ColorFondoFila(grilla, fila, *color, true);
}

// Meses de existencia: cada regla pinta sobre la anterior.
std::optional<quint32> ColorMeses(const QString& texto, double maximo, double minimo, bool conGuion)
{
    // The later tests win, so their order matters. With a maximum of 6 and a minimum of 2, "8" is
    // light yellow and "1.5" orange; "0" is first orange and then red, and "00" goes from orange
    // to light yellow. With conGuion, "-" ends as 0, which clears the cell's colour instead of
    // leaving it alone.
    std::optional<quint32> color;
    const double valor = ValorTexto(texto);
    if (valor > maximo) color = kColorAmarilloClaro;
    if (valor < minimo) color = kColorNaranja;
    if (texto == QLatin1String("0")) color = kColorRojo;
    if (texto == QLatin1String("00")) color = kColorAmarilloClaro;
    if (conGuion && texto == QLatin1String("-")) color = 0;
    return color;
}

void ColorearMeses(Grilla* grilla, int columna, double maximo, double minimo)
{
    ColorearFilas(grilla, [&](int fila) { return ColorMeses(grilla->Texto(fila, columna), maximo, minimo, false); });
}

QString Sumar(Grilla* grilla, int columna)
{
    // The running total goes back to text after each row, so the next addition starts from the
    // digits TextoNumero wrote and not from the raw double.
    QString total = QStringLiteral("0");
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        total = TextoNumero(ValorTexto(total) + Valor(grilla, fila, columna));
    return total;
}

int SumarSi(Grilla* grilla, int columnaSuma, const std::function<bool(int fila)>& condicion)
{
    // Rounding happens after each matching row, not once at the end, so the result can differ from
    // the rounded sum: two rows of 0.5 go 0.5 to 0 and again 0.5 to 0, giving 0, while two rows of
    // 1.5 go 1.5 to 2 and then 3.5 to 4.
    qint64 suma = 0;
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (condicion(fila)) suma = RedondearPar(double(suma) + Valor(grilla, fila, columnaSuma));
    return int(suma);
}

}  // namespace

void ColorearPorcentajeGrilla(Grilla* grilla, int columna)
{
    ColorearFilas(grilla, [&](int fila) -> std::optional<quint32> {
        const QString texto = grilla->Texto(fila, columna);
        // "0.00", "0" and "00" are compared as text because they are the same number but get
        // different treatment: the first keeps the row's colour, the other two turn it red. This
        // has to come before the numeric limits, where a zero would end up light yellow.
        if (texto == QLatin1String("0.00")) return std::nullopt;
        if (texto == QLatin1String("0") || texto == QLatin1String("00")) return kColorRojo;
        const double valor = ValorTexto(texto);
        // The limits are strict: 50 is still orange and 20 still light yellow, with the same
        // cut-offs for negative values.
        if (valor > 50 || valor < -50) return kColorRojo;
        if (valor > 20 || valor < -20) return kColorNaranja;
        return kColorAmarilloClaro;
    });
}

void ColorearMayorGrilla(Grilla* grilla, int columna, int columnaComparar)
{
    ColorearFilas(grilla, [&](int fila) -> std::optional<quint32> {
        const double valor = Valor(grilla, fila, columna);
        // Zero is tested before the comparison, so a row with 0 against 8 is red and not orange; 5
        // against 8 is orange, and 8 against 5 keeps its colour.
        if (valor == 0) return kColorRojo;
        if (Valor(grilla, fila, columnaComparar) > valor) return kColorNaranja;
        return std::nullopt;
    });
}

void ColorearSignoGrilla(Grilla* grilla, int columna)
{
    ColorearFilas(grilla, [&](int fila) -> std::optional<quint32> {
        const double valor = Valor(grilla, fila, columna);
        if (valor > 0) return kColorAmarilloClaro;
        if (valor < 0) return kColorNaranja;
        return std::nullopt;
    });
}

void ColorearMesesCelda(Grilla* grilla, int columna)
{
    const double maximo = ValorTexto(NivelMaximo);
    const double minimo = ValorTexto(NivelMinimo);
    // Paints single cells without restarting, so the current cell ends on the last one painted.
    // This is the variant that treats "-" specially.
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (const auto color = ColorMeses(grilla->Texto(fila, columna), maximo, minimo, true))
            ColorFondoCelda(grilla, columna, fila, *color, false);
}

void ColorearMesesGrilla(Grilla* grilla, int columna)
{
    ColorearMeses(grilla, columna, ValorTexto(NivelMaximo), ValorTexto(NivelMinimo));
}

void ColorearMesesLimites(Grilla* grilla, int columna, const QString& maximo, const QString& minimo)
{
    ColorearMeses(grilla, columna, ValorTexto(maximo), ValorTexto(minimo));
}

void ColorearVencimientoGrilla(Grilla* grilla, int columna, const QDate& referencia)
{
    ColorearFilas(grilla, [&](int fila) -> std::optional<quint32> {
        const QDate vence = FechaDeTexto(grilla->Texto(fila, columna));
        // Rows without a readable date are skipped, and white is turned into "no colour", so both
        // keep any background an earlier pass gave them.
        if (!vence.isValid()) return std::nullopt;
        const quint32 color = ColorVencimiento(vence, referencia);
        if (color == kColorBlanco) return std::nullopt;
        return color;
    });
}

void ColorearCeroGrilla(Grilla* grilla, int columna)
{
    ColorearFilas(grilla, [&](int fila) -> std::optional<quint32> {
        if (IgualNumero(grilla, fila, columna, 0)) return kColorRosado;
        return std::nullopt;
    });
}

QString TotalColumnaTexto(Grilla* grilla, int columna) { return TextoMoneda(ValorTexto(Sumar(grilla, columna))); }

QString TotalColumna(Grilla* grilla, int columna) { return Sumar(grilla, columna); }

int TotalColumnaSi(Grilla* grilla, int columnaSuma, int clave, int columnaClave)
{
    return SumarSi(grilla, columnaSuma, [&](int fila) { return IgualNumero(grilla, fila, columnaClave, clave); });
}

int TotalColumnaSiDos(Grilla* grilla, int columnaSuma, int clave1, int columnaClave1, int clave2, int columnaClave2)
{
    return SumarSi(grilla, columnaSuma, [&](int fila) {
        return IgualNumero(grilla, fila, columnaClave1, clave1) && IgualNumero(grilla, fila, columnaClave2, clave2);
    });
}

int TotalColumnaSiDistinto(Grilla* grilla, int columnaSuma, int clave1, int columnaClave1, int clave2,
                           int columnaClave2)
{
    return SumarSi(grilla, columnaSuma, [&](int fila) {
        // A second key cell that is not a number counts as different, so its row is added as long
        // as the first key matches.
        return IgualNumero(grilla, fila, columnaClave1, clave1) && !IgualNumero(grilla, fila, columnaClave2, clave2);
    });
}

void NumerarGrilla(Grilla* grilla, int columna)
{
    for (int fila = 1; fila < grilla->Filas(); ++fila) grilla->FijarTexto(fila, columna, QString::number(fila));
}

bool ExisteTextoGrilla(Grilla* grilla, int columna, const QString& texto)
{
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (grilla->Texto(fila, columna) == texto) return true;
    return false;
}

bool ExisteNumeroGrilla(Grilla* grilla, int columna, int numero)
{
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (IgualNumero(grilla, fila, columna, numero)) return true;
    return false;
}

bool ValidarGrillaVacia(Grilla* grilla)
{
    if (TieneDatos(grilla)) return false;
    MostrarAdvertencia(QStringLiteral("No hay registros para imprimir."));
    return true;
}

void MarcarColumnaGrilla(Grilla* grilla, int columna)
{
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        // The value has to be read before the mark replaces the cell's text.
        const bool marcada = IgualNumero(grilla, fila, columna, 1);
        grilla->FijarTamanoFuenteCelda(fila, columna, kTamanoMarca);
        grilla->FijarAlineacionCelda(fila, columna, Qt::AlignCenter);
        grilla->FijarTexto(fila, columna, QString(marcada ? kMarcaLlena : kMarcaVacia));
    }
    if (TieneDatos(grilla)) DejarActual(grilla, 1, 0);
}

void ColorTextoFila(Grilla* grilla, int fila, quint32 color)
{
    if (!TieneDatos(grilla)) return;
    for (int columna = 0; columna < grilla->Columnas(); ++columna) {
        grilla->FijarColorTextoCelda(fila, columna, color);
        grilla->FijarNegritaCelda(fila, columna, true);
    }
    DejarActual(grilla, fila, grilla->Columnas() - 1);
}

void ColorTextoColumna(Grilla* grilla, int columna, quint32 color, bool reiniciar)
{
    // A grid with fewer than two columns is not painted, but Terminar still runs, so restarting
    // can move the current row to 1.
    if (grilla->Columnas() >= 2) {
        for (int fila = 0; fila < grilla->Filas(); ++fila) {
            grilla->FijarColorTextoCelda(fila, columna, color);
            grilla->FijarNegritaCelda(fila, columna, true);
        }
        Terminar(grilla, reiniciar, grilla->Filas() - 1, columna);
    } else {
        Terminar(grilla, reiniciar, -1, columna);
    }
}

void ColorFondoFila(Grilla* grilla, int fila, quint32 color, bool reiniciar)
{
    if (!TieneDatos(grilla)) return;
    for (int columna = 0; columna < grilla->Columnas(); ++columna) grilla->FijarColorFondoCelda(fila, columna, color);
    Terminar(grilla, reiniciar, fila, grilla->Columnas() - 1);
}

void ColorFondoColumna(Grilla* grilla, int columna, quint32 color, bool reiniciar)
{
    if (!TieneDatos(grilla)) return;
    for (int fila = 1; fila < grilla->Filas(); ++fila) grilla->FijarColorFondoCelda(fila, columna, color);
    Terminar(grilla, reiniciar, grilla->Filas() - 1, columna);
}

void ColorFondoCelda(Grilla* grilla, int columna, int fila, quint32 color, bool reiniciar)
{
    if (!TieneDatos(grilla)) return;
    grilla->FijarColorFondoCelda(fila, columna, color);
    Terminar(grilla, reiniciar, fila, columna);
}

void LimpiarColoresGrilla(Grilla* grilla)
{
    if (!TieneDatos(grilla)) return;
    // Quitar colores no mueve la vista: la celda actual cambia, lo que se ve no.
    const int horizontal = grilla->horizontalScrollBar()->value();
    const int vertical = grilla->verticalScrollBar()->value();
    // Column 1 stands for the whole row, since ColorFondoFila paints it along with the rest; a row
    // coloured only in some other cell is not cleared.
    grilla->FijarColumna(1);
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        if (grilla->ColorFondoCelda(fila, 1) != 0) ColorFondoFila(grilla, fila, 0, false);
    // Restored after the loop, because each cleared row moves the current cell to its last column.
    grilla->horizontalScrollBar()->setValue(horizontal);
    grilla->verticalScrollBar()->setValue(vertical);
}

// Compute the total before calling this: the new row is a data row like the others, so with rows
// 10 and 20 and a total of 30, a later TotalColumna would give 60.
void AgregarFilaTotales(Grilla* grilla, int columna, const QString& total)
{
    grilla->AgregarFila();
    const int fila = grilla->Filas() - 1;
    grilla->FijarTexto(fila, columna, total);
    ColorTextoFila(grilla, fila, kColorBlanco);
    // The background goes last because ColorTextoFila leaves the totals row current, and
    // restarting here returns to row 1.
    ColorFondoFila(grilla, fila, kColorAzulTotales, true);
}
