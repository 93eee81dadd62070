/*
 * Tests the Grilla widget together with the helper functions that fill, colour, total and search
 * it. The fixture owns one grid, and its Lista rebuilds it from scratch, so a test can load
 * several data sets in a row. Grid coordinates count the title row as row 0 and data from 1, while
 * the Qt model counts data rows only, from 0; many checks cross between the two. Colours are
 * numbers with red in the lowest byte, and a cell without a background of its own reports 0.
 */
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaColores.h"
#include "support/EntornoPrueba.h"
#include "support/GrillaALaVista.h"

#include <QCheckBox>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Una lista como la arman las ventanas: títulos, anchos y filas de datos.
class GrillaPrueba : public PruebaQuma {
protected:
    // The order matters: emptying first removes the rows, columns and fixed parts of the previous
    // list, then the titles create the columns, and only after that can widths and rows be
    // applied. Enabling comes last, so each list starts in the normal editable look.
    void Lista(const QList<QStringList>& filas, int columnas = 3)
    {
        VaciarGrilla(&grilla, false);
        IniciarGrilla(&grilla, columnas, {"Código", "Nombre", "Cantidad"});
        AnchoColumnas(&grilla, {900, 3000, 1200});
        for (const QStringList& fila : filas) grilla.AgregarFila(fila);
        GrillaHabilitadaSimple(&grilla);
    }
    // Una columna de valores en la columna 1.
    void Columna(const QStringList& valores)
    {
        // Columns 0 and 2 stay empty, so a colour found there must come from a helper that paints
        // the whole row.
        QList<QStringList> filas;
        for (const QString& valor : valores) filas.append({"", valor, ""});
        Lista(filas);
    }
    // Takes a row in grid coordinates, hence the − 1 for the model. The sample lies 6 pixels in
    // from the right edge, at mid height, to hit background and not letters: in a cell 200 wide
    // that is 94 to the right of the centre. The cell must lie inside the viewport, so tests give
    // the grid a size first.
    QColor Pixel(int fila, int columna)
    {
        const QImage imagen = grilla.viewport()->grab().toImage();
        const QRect celda = grilla.visualRect(grilla.model()->index(fila - 1, columna));
        return imagen.pixelColor(celda.center() + QPoint(celda.width() / 2 - 6, 0));
    }

    Grilla grilla;
};

TEST_F(GrillaPrueba, LaListaTieneSuFilaDeTitulosYFilasDeDatos)
{
    // The first row is one cell short and the second one too long: missing cells read as empty and
    // the surplus text is dropped.
    Lista({{"1", "Uno"}, {"2", "Dos", "x", "sobra"}});
    EXPECT_EQ(grilla.Filas(), 3);
    EXPECT_EQ(grilla.FilasFijas(), 1);
    // Titles are stored with a leading blank, so code that compares title texts has to include it.
    EXPECT_EQ(grilla.Texto(0, 0), " Código");
    EXPECT_EQ(grilla.Texto(0, 2), " Cantidad");
    EXPECT_EQ(grilla.Texto(1, 1), "Uno");
    EXPECT_EQ(grilla.Texto(1, 2), "");
    EXPECT_EQ(grilla.Texto(2, 2), "x");
    // Reading outside the grid gives an empty text instead of failing.
    EXPECT_EQ(grilla.Texto(9, 9), "");
    EXPECT_EQ(grilla.model()->rowCount(), 2);
    EXPECT_EQ(grilla.model()->headerData(1, Qt::Horizontal).toString(), " Nombre");
    EXPECT_EQ(grilla.AnchoColumna(1), 3000);
    EXPECT_EQ(grilla.columnWidth(1), grilla.PixelesAncho(3000));  // 15 twips por píxel, escalados por la letra

    grilla.QuitarFila(1);
    EXPECT_EQ(grilla.Texto(1, 1), "Dos");
    // Row 0 as the current row means that no data row is chosen.
    EXPECT_EQ(grilla.Fila(), 0);
    grilla.FijarFila(1);
    EXPECT_EQ(grilla.Fila(), 1);
    // The second argument is the grid position for the new row; "Dos" moves down to 2.
    grilla.AgregarFila({"0", "Primera"}, 1);
    EXPECT_EQ(grilla.Texto(1, 1), "Primera");
    // The count includes the titles. The grid had 3 rows, so setting 5 adds two empty ones, and
    // row 4 is the last.
    grilla.FijarFilas(5);
    EXPECT_EQ(grilla.Texto(4, 1), "");
}

TEST_F(GrillaPrueba, IniciarYVaciarCambianLaForma)
{
    QList<QStringList> muchas;
    for (int i = 0; i < 500; ++i) muchas.append({QString::number(i)});
    Lista(muchas);
    // Starting the grid again drops all 500 data rows and leaves only the titles.
    IniciarGrilla(&grilla, 3, {"Código", "Nombre", ""});
    EXPECT_EQ(grilla.Filas(), 1);
    EXPECT_EQ(grilla.Texto(0, 0), " Código");
    EXPECT_EQ(grilla.Texto(0, 2), " ");

    grilla.FijarAnchoColumna(2, 1500);
    // The count of 2 limits the change to the first two columns, so column 2 keeps its 1500. A
    // width of 0 hides the column.
    AnchoColumnas(&grilla, 2, {600, 0});
    EXPECT_EQ(grilla.AnchoColumna(0), 600);
    EXPECT_TRUE(grilla.isColumnHidden(1));
    EXPECT_EQ(grilla.AnchoColumna(2), 1500);

    // With true the grid is left at 2 by 2 with one fixed row and one fixed column; with false it
    // goes down to nothing at all.
    VaciarGrilla(&grilla, true);
    EXPECT_EQ(grilla.Filas(), 2);
    EXPECT_EQ(grilla.Columnas(), 2);
    EXPECT_EQ(grilla.FilasFijas(), 1);
    EXPECT_EQ(grilla.ColumnasFijas(), 1);
    VaciarGrilla(&grilla, false);
    EXPECT_EQ(grilla.Filas(), 0);
    EXPECT_EQ(grilla.Columnas(), 0);
    EXPECT_EQ(grilla.FilasFijas(), 0);
    // Emptying a grid that is already empty must work too, because windows may do it before their
    // first load.
    VaciarGrilla(&grilla, false);
    EXPECT_EQ(grilla.Filas(), 0);

    // This form has no title row: column 0 is fixed and right-aligned, and its single row is a
    // normal one.
    IniciarGrillaDosColumnas(&grilla, 3000, 11750);
    EXPECT_EQ(grilla.Filas(), 1);
    EXPECT_EQ(grilla.ColumnasFijas(), 1);
    EXPECT_EQ(grilla.FilasFijas(), 0);
    EXPECT_EQ(grilla.AlineacionColumna(0), Qt::AlignRight | Qt::AlignVCenter);

    IniciarGrillaUnaColumna(&grilla, 9000);
    EXPECT_EQ(grilla.Filas(), 1);
    EXPECT_EQ(grilla.Columnas(), 1);
    EXPECT_EQ(grilla.ColumnasFijas(), 0);
    EXPECT_EQ(grilla.Texto(0, 0), "");

    QCheckBox casilla;
    Lista({{"1", "Uno", "2"}});
    // Only a fully checked box shows the column. The half-checked state hides it just as an
    // unchecked box would, and the width argument has no effect until the column is shown.
    casilla.setTristate(true);
    casilla.setCheckState(Qt::PartiallyChecked);
    MostrarOcultarColumna(&casilla, &grilla, 1, 3000);
    EXPECT_TRUE(grilla.isColumnHidden(1));
    casilla.setCheckState(Qt::Checked);
    MostrarOcultarColumna(&casilla, &grilla, 1, 2500);
    EXPECT_FALSE(grilla.isColumnHidden(1));
    EXPECT_EQ(grilla.AnchoColumna(1), 2500);
}

TEST_F(GrillaPrueba, ElColorDeSeleccionEsElEstadoYSeVeEnLaFila)
{
    Lista({{"1", "Uno"}, {"2", "Dos"}});
    // The selection colour also serves as the grid's state, so the tests compare the stored number
    // before looking at any pixel.
    GrillaGuardadaSimple(&grilla);
    EXPECT_EQ(grilla.ColorSeleccion(), 0xFFFF00u);
    EXPECT_EQ(grilla.Fila(), 0);
    // With no current row, highlighting moves to the first data row, which is why Fila goes from 0
    // to 1.
    ResaltarFila(&grilla);
    EXPECT_EQ(grilla.ColorSeleccion(), 0xCCCCCCu);
    EXPECT_EQ(grilla.Fila(), 1);
    ResaltarFilaAmarillo(&grilla);
    EXPECT_EQ(grilla.ColorSeleccion(), 0x00FFFFu);
    ResaltarFilaRojo(&grilla);
    // 0x0000FF is red here, not blue, since the low byte is red. A colour in Qt's own order would
    // come out with red and blue swapped.
    EXPECT_EQ(grilla.ColorSeleccion(), 0x0000FFu);
    EXPECT_EQ(grilla.ColorTextoSeleccion(), kColorNegro);
    GrillaBloqueadaSimple(&grilla);
    EXPECT_EQ(grilla.ColorSeleccion(), kColorSombraBoton);
    GrillaBloqueada(&grilla);
    EXPECT_EQ(grilla.ColorTextoSeleccion(), kColorSombraBoton);
    EXPECT_EQ(grilla.ColorFondoVacio(), kColorSombraBoton);

    // El azul-verde-rojo se ve como rojo-verde-azul en la pantalla.
    grilla.resize(600, 200);
    ResaltarFilaRojo(&grilla);
    EXPECT_EQ(Pixel(1, 1), QColor(255, 0, 0));
    GrillaHabilitadaSimple(&grilla);
    // The helper takes the column first and then the row, the reverse of the grid's own methods:
    // this paints row 2, column 1.
    ColorFondoCelda(&grilla, 1, 2, kColorNaranja, false);
    // Painting a cell also makes it the current one, so row 1 has to be chosen again before it is
    // highlighted.
    grilla.FijarFila(1);
    ResaltarFila(&grilla);
    EXPECT_EQ(Pixel(1, 1), QColor(204, 204, 204));
    EXPECT_EQ(Pixel(2, 1), QColor(255, 192, 0));
    EXPECT_EQ(Pixel(2, 0), QColor(255, 255, 255));
    // The grid was never shown and has no focus, so in this mode the highlight vanishes and the
    // plain white background returns.
    grilla.FijarModoResaltado(Grilla::Resaltado::ConFoco);
    EXPECT_EQ(Pixel(1, 1), QColor(255, 255, 255));
}

// Order of precedence when painting a chosen row: the yellow of a row being edited covers
// everything, then comes the cell's own colour, and the grey highlight fills only cells without
// one.
TEST_F(GrillaPrueba, LaFilaElegidaConservaElColorDeEstadoDeSusCeldas)
{
    Lista({{"1", "Uno", "0"}, {"2", "Dos", "5"}});
    grilla.resize(600, 200);
    grilla.FijarColorFondoCelda(1, 2, kColorRojo);  // el saldo en cero
    grilla.FijarFila(1);
    ResaltarFila(&grilla);
    EXPECT_EQ(Pixel(1, 1), QColor(204, 204, 204));
    EXPECT_EQ(Pixel(1, 2), QColor(255, 0, 0));
    // Tomada para modificar, la fila entera se ve amarilla.
    ResaltarFilaAmarillo(&grilla);
    EXPECT_EQ(Pixel(1, 2), QColor(255, 255, 0));
}

TEST_F(GrillaPrueba, ResaltarUnaGrillaSinDatosNoCambiaSuEstado)
{
    // Only the title row exists, so there is nothing to highlight: the colour stays white and the
    // current row stays 0. Otherwise the state colour would claim a choice that no row backs.
    Lista({});
    GrillaHabilitadaSimple(&grilla);
    ResaltarFila(&grilla);
    EXPECT_EQ(grilla.ColorSeleccion(), kColorBlanco);
    EXPECT_EQ(grilla.Fila(), 0);
}

TEST_F(GrillaPrueba, Totales)
{
    // An empty column still gives a number as text, so callers can show or parse the total without
    // a special case.
    Columna({});
    EXPECT_EQ(TotalColumnaTexto(&grilla, 1), "0.00");
    EXPECT_EQ(TotalColumna(&grilla, 1), "0");
    struct Caso {
        QStringList celdas;
        QString texto;
        QString simple;
    };
    // The first total is for display, with thousands separators and two decimals; the second is
    // plain, without trailing zeros. Each cell counts by its leading number: "3 cajas" is 3, while
    // "" and "-" are 0, so the sum is 3.25. The case 0.1 + 0.2 guards against binary fractions
    // leaking into the plain text.
    const Caso casos[] = {
        {.celdas = {"999", "0.5"}, .texto = "999.50", .simple = "999.5"},
        {.celdas = {"1000", "234.5"}, .texto = "1,234.50", .simple = "1234.5"},
        {.celdas = {"-1000", "-500"}, .texto = "-1,500.00", .simple = "-1500"},
        {.celdas = {"1.5", "2"}, .texto = "3.50", .simple = "3.5"},
        {.celdas = {"3 cajas", "", "-", "0.25"}, .texto = "3.25", .simple = "3.25"},
        {.celdas = {"0.1", "0.2"}, .texto = "0.30", .simple = "0.3"},
    };
    for (const Caso& caso : casos) {
        Columna(caso.celdas);
        EXPECT_EQ(TotalColumnaTexto(&grilla, 1), caso.texto) << caso.celdas.join(' ').toStdString();
        EXPECT_EQ(TotalColumna(&grilla, 1), caso.simple);
    }
}

TEST_F(GrillaPrueba, SumasPorSuministroYLoteRedondeanAlParEnCadaPaso)
{
    // Suministro, lote, cantidad.
    Lista({{"7", "1", "2.5"}, {"7", "1", "1"}, {"7", "2", "4"}, {"8", "1", "10"}, {"x", "1", "100"}});
    // Rounding at each step differs from rounding once: the raw sum is 7.5, which to the nearest
    // even number would be 8, not 7.
    EXPECT_EQ(TotalColumnaSi(&grilla, 2, 7, 0), 7);  // 2.5 da 2, +1 = 3, +4 = 7
    // Both conditions have to hold: supply 7 and lot 1 leave 2.5 and 1, which give 2 and then 3.
    // The next function takes the same supply but the other lots, which leaves 4.
    EXPECT_EQ(TotalColumnaSiDos(&grilla, 2, 7, 0, 1, 1), 3);
    EXPECT_EQ(TotalColumnaSiDistinto(&grilla, 2, 7, 0, 1, 1), 4);
    // No matching row gives 0, the same result as rows that add up to 0.
    EXPECT_EQ(TotalColumnaSi(&grilla, 2, 9, 0), 0);
}

TEST_F(GrillaPrueba, NumeracionYBusquedas)
{
    Lista({{"", "Paracetamol", "10"}, {"", "Ibuprofeno", "0012"}});
    NumerarGrilla(&grilla, 0);
    EXPECT_EQ(grilla.Texto(1, 0), "1");
    EXPECT_EQ(grilla.Texto(2, 0), "2");
    // Text is matched whole and with its case.
    EXPECT_TRUE(ExisteTextoGrilla(&grilla, 1, "Ibuprofeno"));
    EXPECT_FALSE(ExisteTextoGrilla(&grilla, 1, "IBUPROFENO"));
    EXPECT_FALSE(ExisteTextoGrilla(&grilla, 1, " Nombre"));  // los títulos no cuentan
    // Numbers are compared by value, so "0012" is 12. The 1 below is not found, although "10" and
    // "0012" both contain that digit.
    EXPECT_TRUE(ExisteNumeroGrilla(&grilla, 2, 12));
    EXPECT_FALSE(ExisteNumeroGrilla(&grilla, 2, 1));

    // True means that the grid is empty, and only then is the message shown; a grid with data
    // returns false without a word.
    EXPECT_FALSE(ValidarGrillaVacia(&grilla));
    EXPECT_TRUE(servicios.Mensajes().empty());
    Lista({});
    EXPECT_TRUE(ValidarGrillaVacia(&grilla));
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    // With no data rows even an empty text is not found, because the title row is left out.
    EXPECT_FALSE(ExisteTextoGrilla(&grilla, 1, ""));
}

TEST_F(GrillaPrueba, ColoreoPorPorcentaje)
{
    // Outside the zero cases the sign is ignored and the limits belong to the milder colour: up to
    // 20 light yellow, up to 50 orange, above that red. So 20 is light yellow, 20.5 orange and
    // 50.01 red. Zeros go by their text and not just their value: "0.00" has no colour, "0" and
    // "00" are red, and "0.0" is treated as a small percentage.
    const std::pair<QString, quint32> casos[] = {
        {"0.00", 0},
        {"0", kColorRojo},
        {"00", kColorRojo},
        {"50", kColorNaranja},
        {"50.01", kColorRojo},
        {"20", kColorAmarilloClaro},
        {"20.5", kColorNaranja},
        {"-20", kColorAmarilloClaro},
        {"-20.5", kColorNaranja},
        {"-51", kColorRojo},
        {"0.0", kColorAmarilloClaro},
        {"-50", kColorNaranja},
    };
    QStringList valores;
    for (const auto& caso : casos) valores << caso.first;
    Columna(valores);
    ColorearPorcentajeGrilla(&grilla, 1);
    // Data starts at grid row 1, so case i sits in row i + 1.
    for (int i = 0; i < int(std::size(casos)); ++i) {
        EXPECT_EQ(grilla.ColorFondoCelda(i + 1, 1), casos[i].second) << casos[i].first.toStdString();
        EXPECT_EQ(grilla.ColorFondoCelda(i + 1, 2), casos[i].second) << "toda la fila";
    }
    // The colouring moves the current cell about as it paints, but it must finish on the first
    // data row.
    EXPECT_EQ(grilla.Fila(), 1);
}

TEST_F(GrillaPrueba, ColoreoPorMesesDeExistencia)
{
    // The limits are global texts that ColorearMesesGrilla reads when it runs, so they have to be
    // set before it is called.
    NivelMaximo = "4.5";
    NivelMinimo = "1.5";
    // Values from 1.5 to 4.5, both ends included, stay without colour; 4.6 is above the range and
    // 1.4 below it. Red goes to the exact text "0", as "00" shows by getting another colour.
    const std::pair<QString, quint32> casos[] = {
        {"4.5", 0},
        {"1.5", 0},
        {"4.6", kColorAmarilloClaro},
        {"1.4", kColorNaranja},
        {"0", kColorRojo},
        {"00", kColorAmarilloClaro},
        {"-", kColorNaranja},
    };
    QStringList valores;
    for (const auto& caso : casos) valores << caso.first;
    Columna(valores);
    ColorearMesesGrilla(&grilla, 1);
    for (int i = 0; i < int(std::size(casos)); ++i)
        EXPECT_EQ(grilla.ColorFondoCelda(i + 1, 1), casos[i].second) << casos[i].first.toStdString();

    // Por celda, "-" queda sin color aunque antes tuviera uno, y el resto de la fila no se toca.
    Columna(valores);
    // Row 7 holds "-". Giving it a colour beforehand shows that the cell version actively clears
    // it and does not merely skip it.
    ColorFondoCelda(&grilla, 1, 7, kColorVerde, false);
    ColorearMesesCelda(&grilla, 1);
    EXPECT_EQ(grilla.ColorFondoCelda(7, 1), 0u);
    EXPECT_EQ(grilla.ColorFondoCelda(5, 1), kColorRojo);
    EXPECT_EQ(grilla.ColorFondoCelda(5, 2), 0u);

    Columna({"3", "0.5"});
    // Same rule with the limits passed in, maximum first: 3 is above 2 and gives light yellow, 0.5
    // is below 1 and gives orange. The globals still hold 4.5 and 1.5, under which 3 would have no
    // colour.
    ColorearMesesLimites(&grilla, 1, "2", "1");
    EXPECT_EQ(grilla.ColorFondoCelda(1, 1), kColorAmarilloClaro);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 1), kColorNaranja);
}

TEST_F(GrillaPrueba, ColoreoPorVencimientoSignoSaldoYCero)
{
    // The dates are measured from 15/03/2024. Twelve months or more ahead has no colour, from six
    // months green, from three months light yellow, from the day itself orange, and earlier dates
    // are red. A limit day belongs to the milder band: 15/09/2024 is still green, one day earlier
    // is light yellow.
    const std::pair<QString, quint32> vencimientos[] = {
        {"15/03/2025", 0},
        {"14/03/2025", kColorVerde},
        {"15/09/2024", kColorVerde},
        {"14/09/2024", kColorAmarilloClaro},
        {"15/06/2024", kColorAmarilloClaro},
        {"14/06/2024", kColorNaranja},
        {"15/03/2024", kColorNaranja},
        {"14/03/2024", kColorRojo},
    };
    QStringList valores;
    for (const auto& caso : vencimientos) valores << caso.first;
    Columna(valores);
    ColorearVencimientoGrilla(&grilla, 1, QDate(2024, 3, 15));
    for (int i = 0; i < int(std::size(vencimientos)); ++i)
        EXPECT_EQ(grilla.ColorFondoCelda(i + 1, 1), vencimientos[i].second) << vencimientos[i].first.toStdString();

    Columna({"5", "-2", "0"});
    // Positive is light yellow, negative orange, and zero stays plain.
    ColorearSignoGrilla(&grilla, 1);
    EXPECT_EQ(grilla.ColorFondoCelda(1, 1), kColorAmarilloClaro);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 1), kColorNaranja);
    EXPECT_EQ(grilla.ColorFondoCelda(3, 1), 0u);

    // Saldo en la columna 1, mínimo en la 2.
    Lista({{"", "0", "0"}, {"", "5", "10"}, {"", "15", "10"}});
    // A balance of 0 is red even when the minimum is also 0, so the zero check comes before the
    // comparison. After that 5 is below 10 and turns orange, while 15 is above it and stays plain.
    // Column 0 is read to show that the colour reaches beyond the two compared columns.
    ColorearMayorGrilla(&grilla, 1, 2);
    EXPECT_EQ(grilla.ColorFondoCelda(1, 0), kColorRojo);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 0), kColorNaranja);
    EXPECT_EQ(grilla.ColorFondoCelda(3, 0), 0u);

    Columna({"0", "1"});
    ColorearCeroGrilla(&grilla, 1);
    EXPECT_EQ(grilla.ColorFondoCelda(1, 1), kColorRosado);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 1), 0u);
}

TEST_F(GrillaPrueba, PinturaDeFilasColumnasYCeldas)
{
    Lista({{"1", "a", "b"}, {"2", "c", "d"}, {"3", "e", "f"}});
    // Colouring a row's text also makes it bold, without asking for it; the column version below
    // has an argument for that.
    ColorTextoFila(&grilla, 3, kColorRojo);
    EXPECT_EQ(grilla.ColorTextoCelda(3, 2), kColorRojo);
    EXPECT_TRUE(grilla.NegritaCelda(3, 0));
    EXPECT_EQ(grilla.Fila(), 3);  // pintar lleva la celda actual a lo pintado

    ColorTextoColumna(&grilla, 1, kColorVerde, true);
    EXPECT_EQ(grilla.ColorTextoCelda(0, 1), kColorVerde);  // también el título
    EXPECT_TRUE(grilla.NegritaCelda(0, 1));
    // The header is drawn from the model's header data, so the bold title has to be visible there
    // as well as in the cell.
    EXPECT_EQ(grilla.model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
    EXPECT_EQ(grilla.Fila(), 1);

    // Unlike the text colour, a column's background leaves the title row alone. The current row
    // ends at 3, the last one painted.
    ColorFondoColumna(&grilla, 2, kColorNaranja, false);
    EXPECT_EQ(grilla.ColorFondoCelda(0, 2), 0u);
    EXPECT_EQ(grilla.ColorFondoCelda(3, 2), kColorNaranja);
    EXPECT_EQ(grilla.Fila(), 3);

    ColorFondoFila(&grilla, 2, kColorVerde, true);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 0), kColorVerde);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 2), kColorVerde);

    // Limpiar sólo mira la columna 1: la fila 3 (naranja en la 2) queda como estaba.
    LimpiarColoresGrilla(&grilla);
    EXPECT_EQ(grilla.ColorFondoCelda(2, 0), 0u);
    EXPECT_EQ(grilla.ColorFondoCelda(3, 2), kColorNaranja);

    // The grid now has only titles; painting row 1 must neither fail nor create that row.
    Lista({});
    ColorFondoFila(&grilla, 1, kColorRojo, true);
    EXPECT_EQ(grilla.Filas(), 1);
}

// Una grilla a la vista se vuelve a pintar después de cada cambio de sus celdas, también
// cuando la misma celda cambia otra vez tras la pintura anterior, y muestra el último.
TEST_F(GrillaPrueba, CadaCambioDeCeldaSeVeEnLaGrillaALaVista)
{
    Lista({{"1", "a", "b"}, {"2", "c", "d"}});
    grilla.resize(400, 200);
    grilla.show();
    // Paint events arrive only once the window is really exposed, so without this wait the counts
    // would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla));
    // Counts the paint events and returns false, so they still reach the grid and it is really
    // drawn.
    struct Pinturas : QObject {
        int cuenta = 0;
        bool eventFilter(QObject*, QEvent* evento) override
        {
            if (evento->type() == QEvent::Paint) ++cuenta;
            return false;
        }
    } pinturas;
    // A Qt scroll area draws its contents on the viewport, so a filter on the grid itself would
    // miss these events.
    grilla.viewport()->installEventFilter(&pinturas);
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
    };
    // The cases run in order on the same grid. The second one repaints the cell of the first, to
    // catch a grid that reports only the first change to a cell.
    const Caso casos[] = {
        {"fondo", [&] { grilla.FijarColorFondoCelda(2, 1, kColorRojo); }},
        {"otro fondo en la misma celda", [&] { grilla.FijarColorFondoCelda(2, 1, kColorVerde); }},
        {"texto", [&] { grilla.FijarTexto(1, 2, "z"); }},
        {"color de letra", [&] { grilla.FijarColorTextoCelda(1, 1, kColorRojo); }},
        {"fila entera", [&] { ColorFondoFila(&grilla, 1, kColorNaranja, false); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Lo pendiente de antes se pinta ya, sin esperar: la cuenta es sólo de este cambio.
        grilla.viewport()->repaint();
        pinturas.cuenta = 0;
        caso.cambio();
        // Qt joins updates and delivers them from the event loop, so the test waits up to 2
        // seconds for at least one paint and does not count an exact number.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pinturas.cuenta > 0; }, 2000));
    }
    grilla.viewport()->removeEventFilter(&pinturas);
    EXPECT_EQ(grilla.Texto(1, 2), "z");
    // Row 2 still shows the green of the second case, because the last one painted only row 1.
    EXPECT_EQ(Pixel(2, 1), ColorQt(kColorVerde));
}

TEST_F(GrillaPrueba, MarcarUnaColumnaDeBanderas)
{
    Lista({{"5", "1"}, {"6", "0"}, {"7", "2"}});
    // Only "1" counts as marked; "0" and any other value, such as the "2" here, become the empty
    // mark. The flags are overwritten by the mark characters, so the original values can no longer
    // be read from the grid.
    MarcarColumnaGrilla(&grilla, 1);
    EXPECT_EQ(grilla.Texto(1, 1), QString(kMarcaLlena));
    EXPECT_EQ(grilla.Texto(2, 1), QString(kMarcaVacia));
    EXPECT_EQ(grilla.Texto(3, 1), QString(kMarcaVacia));
    EXPECT_EQ(grilla.AlineacionCelda(1, 1), Qt::AlignCenter);
    EXPECT_EQ(grilla.TamanoFuenteCelda(1, 1), kTamanoMarca);
    EXPECT_EQ(grilla.Fila(), 1);
    EXPECT_EQ(grilla.Columna(), 0);
}

TEST_F(GrillaPrueba, ClicsTeclasYExportacionConF5)
{
    QWidget ventana;
    ventana.setWindowTitle("Registro de proveedores");
    // The export title comes from the window that holds the grid, so the grid has to be a child of
    // one.
    grilla.setParent(&ventana);
    Lista({{"1", "Uno"}, {"2", "Dos"}, {"3", "Tres"}});
    ventana.resize(600, 300);
    grilla.resize(600, 300);
    ventana.show();
    ventana.activateWindow();
    // Without an active window the key presses below might not be handled as they are for a user.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));

    QSignalSpy clics(&grilla, &Grilla::cellClicked);
    // Model row 1 is grid row 2, which is the number that the signal and Fila() report.
    const QRect celda = grilla.visualRect(grilla.model()->index(1, 1));
    QTest::mouseClick(grilla.viewport(), Qt::LeftButton, {}, celda.center());
    ASSERT_EQ(clics.size(), 1);
    EXPECT_EQ(clics[0][0].toInt(), 2);
    EXPECT_EQ(clics[0][1].toInt(), 1);
    EXPECT_EQ(grilla.Fila(), 2);
    QTest::keyClick(&grilla, Qt::Key_Down);
    EXPECT_EQ(grilla.Fila(), 3);

    QStringList exportadas;
    // The export function is registered for the whole class, not for this grid, and it captures a
    // local list by reference. It must be removed before the test ends, or a later F5 would write
    // to a list that is gone.
    Grilla::RegistrarExportacion([&](Grilla& exportada, const QString& titulo) {
        exportadas << titulo + ":" + QString::number(exportada.Filas());
    });
    QSignalSpy teclas(&grilla, &Grilla::keyDown);
    QTest::keyClick(&grilla, Qt::Key_F5);
    EXPECT_TRUE(exportadas.isEmpty());  // sólo las grillas exportables
    grilla.FijarExportable(true);
    QTest::keyClick(&grilla, Qt::Key_F5);
    // The 4 rows are the three data rows plus the titles.
    EXPECT_EQ(exportadas, QStringList{"Registro de proveedores:4"});
    // Both F5 presses reach keyDown, the exporting one too. The Down key is not counted because
    // the spy was created after it.
    ASSERT_EQ(teclas.size(), 2);
    EXPECT_EQ(teclas[1][0].toInt(), int(Qt::Key_F5));
    Grilla::RegistrarExportacion(nullptr);
    // The window is destroyed at the end of this test and deletes its children. The grid is a
    // member of the fixture, so it has to be detached first or it would be destroyed twice.
    grilla.setParent(nullptr);
}

TEST_F(GrillaPrueba, CeldasCombinadasSePintanSinRomperse)
{
    Lista({{"A01", "Servicio", "1"}, {"A01", "Servicio", "2"}, {"B02", "Otro", "3"}});
    grilla.FijarCombinarCeldas(true);
    for (int columna : {0, 1, 2}) grilla.FijarCombinarColumna(columna, true);
    grilla.resize(600, 200);
    // grab() runs the painting code without showing the window, which is enough to go through the
    // drawing of merged cells.
    const QImage imagen = grilla.viewport()->grab().toImage();
    EXPECT_FALSE(imagen.isNull());
    EXPECT_TRUE(grilla.CombinarColumna(1));
    // Column 3 does not exist in this list of three, and asking about it gives false.
    EXPECT_FALSE(grilla.CombinarColumna(3));
}

}  // namespace

// Una grilla más ancha y más larga que su ventana, llevada a la derecha y hacia abajo: sus
// columnas y filas fijas, y las columnas que pide a la vista, siguen dibujadas junto a su fila
// o su columna, fila por fila, y un clic sobre un código da la fila y la columna de ese código.
TEST_F(GrillaPrueba, LoFijoYLoPedidoALaVistaSiguenJuntoASuFilaAlDesplazarse)
{
    // The three cases reach the same goal by different settings. filasFijas includes the title
    // row, so 2 holds one data row in place. aLaVista counts from column 0 even when it is hidden
    // by width 0, so 3 means the code and the name.
    const struct {
        const char* caso;
        int clave;  // ancho de la columna 0, la clave que la ventana oculta o el código
        int columnasFijas;
        int filasFijas;
        int aLaVista;
        int codigo;  // la columna del código
    } casos[] = {
        {"el código y el nombre pedidos a la vista", 0, 0, 1, 3, 1},
        {"dos columnas fijas", 700, 2, 1, 0, 0},
        {"dos filas fijas", 0, 0, 2, 0, 1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QStringList titulos = {"Id", "Código", "Suministro"};
        QList<int> anchos = {caso.clave, 700, 1700};
        // Twenty columns come to at least 16000 twips, about 1067 pixels at 15 each before font
        // scaling. That is twice the 520 pixels of the grid, so there is plenty to scroll
        // sideways.
        while (titulos.size() < 20) {
            titulos << QStringLiteral("Cant. %1").arg(titulos.size());
            anchos << 800;
        }
        VaciarGrilla(&grilla, false);
        IniciarGrilla(&grilla, int(titulos.size()), titulos);
        AnchoColumnas(&grilla, int(anchos.size()), anchos);
        std::vector<QStringList> filas;
        for (int fila = 1; fila <= 60; ++fila) {
            QStringList textos = {QString::number(fila), QStringLiteral("C%1").arg(fila, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("SUMINISTRO %1").arg(fila)};
            while (textos.size() < titulos.size()) textos << QString::number(fila * 100 + textos.size());
            filas.push_back(textos);
        }
        grilla.AgregarFilas(std::move(filas));
        grilla.FijarColumnasFijas(caso.columnasFijas);
        grilla.FijarFilasFijas(caso.filasFijas);
        grilla.FijarColumnasALaVista(caso.aLaVista);
        grilla.resize(520, 300);
        grilla.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grilla));
        QScrollBar* vertical = grilla.verticalScrollBar();
        // Half way down, a held part that was drawn at its unscrolled place would no longer match
        // its row.
        vertical->setValue(vertical->maximum() / 2);
        QApplication::processEvents();

        // Either setting can hold columns in place, so the larger one says how many to check: 3, 2
        // and 0 in the three cases.
        const int columnas = std::max(caso.columnasFijas, caso.aLaVista);
        if (columnas > 1) {
            EXPECT_TRUE(SiguenALaVista(&grilla, columnas));
        }
        if (caso.filasFijas > 1) {
            // La franja de los títulos y las filas fijas, igual arriba que a media lista.
            const QRect vista = grilla.viewport()->geometry();
            // The viewport starts below the titles, so its top plus the height of one row covers
            // the titles and the single held data row.
            const QRect franja(0, 0, vista.right() + 1, vista.top() + grilla.rowHeight(0));
            vertical->setValue(0);
            QApplication::processEvents();
            const QImage arriba = grilla.grab(franja).toImage();
            vertical->setValue(vertical->maximum() / 2);
            QApplication::processEvents();
            EXPECT_TRUE(grilla.grab(franja).toImage() == arriba);
            // The picture alone is not enough: a point in the held strip must also resolve to
            // model row 0 while the list is scrolled, or clicks there would choose a hidden row.
            EXPECT_EQ(grilla.indexAt(QPoint(5, grilla.rowHeight(0) / 2)).row(), 0);
        }

        // Cada código a la vista, con la grilla a la derecha, es el de su fila.
        grilla.horizontalScrollBar()->setValue(grilla.horizontalScrollBar()->maximum());
        QApplication::processEvents();
        // Without columns asked to stay in view there is no code to click after scrolling to the
        // right.
        if (caso.aLaVista == 0) continue;
        const QSignalSpy clics(&grilla, &Grilla::cellClicked);
        // rowAt gives model rows, so only rows now in the viewport are clicked, the first and last
        // possibly cut off.
        for (int fila = grilla.rowAt(0); fila <= grilla.rowAt(grilla.viewport()->height() - 1); ++fila) {
            const QRect celda = grilla.visualRect(grilla.model()->index(fila, caso.codigo));
            // With the grid at its far right, the code's cell is inside the viewport only because
            // it is held there.
            ASSERT_TRUE(grilla.viewport()->rect().contains(celda.center())) << fila;
            QTest::mouseClick(grilla.viewport(), Qt::LeftButton, {}, celda.center());
            ASSERT_FALSE(clics.isEmpty());
            const QList<QVariant> clic = clics.back();
            EXPECT_EQ(clic[1].toInt(), caso.codigo);
            // The signal carries grid rows and the loop model rows, so model row 0 must give
            // "C01". Comparing the text and not just the number shows that the click hit the row
            // drawn under the mouse.
            EXPECT_EQ(grilla.Texto(clic[0].toInt(), caso.codigo),
                      QStringLiteral("C%1").arg(fila + 1, 2, 10, QLatin1Char('0')));
        }
    }
    grilla.FijarColumnasFijas(0);
    grilla.FijarFilasFijas(1);
    grilla.FijarColumnasALaVista(0);
}
