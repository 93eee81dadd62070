/*
 * Drives the valued Kárdex window through its own controls and checks what the grid, the text
 * boxes and the printed workbook show. The fixture writes a small fixed ledger before each test;
 * the test then opens the window from the menu, picks an item with Nuevo and reads the result
 * back. The expected ids, balances and cell addresses all derive from that ledger, so a change to
 * its rows or their order reaches nearly every test. A grid row is one more than its index in the
 * lists returned by Filas, because those lists leave out the header row.
 */
#include "ApoyoAnalisisExistencias.h"

#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Colores.h"
#include "shell/FrmMdi.h"
#include "support/AlMostrarse.h"
#include "support/LocaleCambiado.h"
#include "warehouse/Kardex.h"
#include "warehouse/widgets/FrmOtrMov.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// El libro del suministro 5: el arrastre del 31 de diciembre, enero, marzo y mayo, con
// una fila de mayo registrada después de otra de fecha más nueva. Otro suministro (B-2) sólo
// se movió en 2025 y otro (C-3) sólo en 2024.
class KardexValorado : public AnalisisExistencias {
protected:
    KardexValorado()
    {
        // Fila opens a Transaccion of its own while this one is still open, so the two nest; the
        // whole ledger is confirmed at the end.
        Transaccion transaccion(bd());
        Suministro(5, 1, "A-1");
        Suministro(6, 1, "B-2");
        Suministro(7, 1, "C-3");
        Lote(1, "L-1", QDate(2027, 6, 30));
        Punto(7, "P07", "CS", "NORTE");
        InsertarFila(bd(), "TblEntradas", {{"EntId", 1}, {"ProId", 0}, {"RepId", 0}, {"EntDoc", "F-9"}, {"ObsId", 0}});
        InsertarFila(bd(), "TblPositivos", {{"PosId", 2}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "P-2"}, {"ObsId", 0}});
        InsertarFila(bd(), "TblSalidas", {{"SalId", 3}, {"PunId", 7}, {"RepId", 0}, {"ObsId", 0}});
        InsertarFila(bd(), "TblNegativos", {{"NegId", 4}, {"RecId", 0}, {"RepId", 0}, {"ObsId", 0}});
        // The order of these calls fixes the MovId values, 1 to 8, that the tests expect. Balances
        // are passed by hand and must follow registration order, not date: 100, 150, 120, 115,
        // 135, 125 for item 5. A row inserted in the middle would shift the later ids.
        Fila(5, 20, 2, QDate(2025, 12, 31), 100, 100);
        Fila(5, 10, 1, QDate(2026, 1, 10), 50, 150);
        Fila(5, 30, 3, QDate(2026, 3, 5), 30, 120);
        Fila(5, 44, 4, QDate(2026, 5, 2), 5, 115);
        Fila(5, 10, 1, QDate(2026, 5, 20), 20, 135);
        Fila(5, 30, 3, QDate(2026, 5, 1), 10, 125);
        Fila(6, 20, 2, QDate(2025, 12, 31), 7, 7);
        Fila(7, 10, 1, QDate(2024, 6, 1), 3, 3);
        transaccion.Confirmar();
        CopiarPlantilla("QumRepKar.zok");
    }

    // Una fila del libro con la clave de su documento en la columna de su clase.
    void Fila(int selId, int tipo, int documento, const QDate& fecha, int cantidad, int saldo)
    {
        // Integer division keeps the tens digit as the class: 10 gives 1 (entry), 20 gives 2
        // (positive), 30 gives 3 (output) and 44 gives 4 (negative). The same class selects both
        // the document key column and the quantity column; the others stay at 0.
        const int clase = tipo / 10;
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblMovimiento",
                     {{"MovId", ++movimientos_},
                      {"MvsId", tipo},
                      {"SelId", selId},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"EntId", clase == 1 ? documento : 0},
                      {"PosId", clase == 2 ? documento : 0},
                      {"SalId", clase == 3 ? documento : 0},
                      {"NegId", clase == 4 ? documento : 0},
                      {"MovEnt", clase == 1 ? cantidad : 0},
                      {"MovPos", clase == 2 ? cantidad : 0},
                      {"MovSal", clase == 3 ? cantidad : 0},
                      {"MovNeg", clase == 4 ? cantidad : 0},
                      {"MovSdo", saldo},
                      {"MovCos", "1.50"},
                      {"MovVal", QString::number(saldo * 1.5, 'f', 2)},
                      {"LotId", 1},
                      {"MovRec", 0},
                      {"MovFch", fecha},
                      {"UsuId", 0}});
        transaccion.Confirmar();
    }

    // "&Nuevo" y, en el selector, flecha abajo desde la búsqueda hasta el suministro y Enter.
    void Nuevo(const QString& codigo)
    {
        // The handler has to be in place before CmdNuevo is clicked, since it acts on the selector
        // when that appears. A failed ASSERT_NE leaves only the lambda, not the test; Atendido,
        // checked after the click, tells whether the selector was handled.
        AlMostrarse<FrmOtrLisSel> selector([&](FrmOtrLisSel* lista) {
            auto* filas = lista->findChild<Grilla*>("VfxLis");
            auto* busqueda = lista->findChild<QLineEdit*>("TxtBus");
            ASSERT_NE(busqueda, nullptr);
            busqueda->setFocus();
            QTest::keyClick(busqueda, Qt::Key_Down);
            // The row count bounds the search, so a code that is not listed cannot loop forever.
            // In that case Enter falls on whichever row was reached, and the test's later checks
            // on the item fail.
            for (int f = 1; f < filas->Filas() && filas->Texto(filas->Fila(), 1) != codigo; ++f)
                QTest::keyClick(filas, Qt::Key_Down);
            QTest::keyClick(filas, Qt::Key_Return);
        });
        Clic("CmdNuevo");
        EXPECT_TRUE(selector.Atendido());
    }
    Grilla* Kardex() const { return Control<Grilla>("VfxKar"); }
    QString Caja(const char* nombre) const { return Control<QLineEdit>(nombre)->text(); }
    QStringList Ids() const
    {
        QStringList ids = Filas(Kardex(), {ColKar::Id});
        // Needs a grid with at least the totals row. After "No hay movimientos registrados." only
        // the header is left, and removing from an empty list is not valid.
        ids.removeLast();  // la fila de totales
        return ids;
    }
    // Doble clic en una celda: el título y el número del documento que se abrió, o vacío.
    QStringList DobleClic(int fila, int columna)
    {
        QStringList visto;
        // The handler fills visto by reference, so two entries mean a document opened and an empty
        // list means none did.
        AlMostrarse<FrmOtrMov> visor([&](FrmOtrMov* documento) {
            visto << documento->windowTitle() << documento->findChild<QLineEdit*>("TxtNro")->text();
        });
        // Emitting the signal by hand skips what a real click does to the current row, so the row
        // is set first.
        Kardex()->FijarFila(fila);
        emit Kardex()->cellDoubleClicked(fila, columna);
        ProcesarAnalisis();
        return visto;
    }

private:
    // GoogleTest builds a new fixture for each test, so numbering restarts and the first row gets
    // MovId 1.
    int movimientos_ = 0;
};

TEST_F(KardexValorado, AbreEnElUltimoMesConLasFilasEnOrdenDeRegistroYLosTotales)
{
    AbrirMenu("MnuQumRepKar");
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Reportes > Kardex Valorado (KV)");
    EXPECT_FALSE(Combo("CboMe1")->isEnabled());
    Nuevo("A-1");
    EXPECT_EQ(Caja("TxtCod"), "A-1");
    EXPECT_EQ(Caja("TxtNom"), "SUMINISTRO A-1, TAB, 1 mg");
    EXPECT_EQ(Caja("TxtCos"), "1.50");
    // The balance is that of the last registered row, MovId 6, and not the 135 of 20 May, which
    // has the newest date.
    EXPECT_EQ(Caja("TxtSal"), "125");
    EXPECT_EQ(Combo("CboMe1")->currentText(), "mayo");
    EXPECT_EQ(Combo("CboMe2")->currentText(), "mayo");
    // La fila 6 (del 1 de mayo) se registró después de la del 20 de mayo.
    EXPECT_EQ(Ids(), QStringList({"4", "5", "6"}));
    // Columns 9 and 10, cost and value, are left out here and have their own test. The May totals
    // come from MovId 5 (20 in), 6 (10 out) and 4 (5 negative): 115 + 20 - 10 = 125.
    const QStringList filas = Filas(Kardex(), {1, 2, 3, 4, 5, 6, 7, 8, 11, 12});
    EXPECT_EQ(filas[0], "02/05/2026|0|0|0|5|115|COR-4|S |30/06/2027|L-1");
    EXPECT_EQ(filas[2], "01/05/2026|0|10|0|0|125|DIS-3|S  (CS NORTE)|30/06/2027|L-1");
    // Totales: las sumas de las cantidades del periodo y el saldo de todo el libro.
    EXPECT_EQ(filas[3], "|20|10|0|5|125||||");
    // Header plus three movements puts the totals on grid row 4.
    EXPECT_EQ(Kardex()->ColorFondoCelda(4, 1), kColorAzulTotales);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
}

// El libro guarda el valor sin ceros de más (907.5): costo y valor se ven con dos decimales.
TEST_F(KardexValorado, CostoYValorSeVenConDosDecimales)
{
    // MovId 4 is the first May row, which is why the check below reads index 0.
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovCos = '1.5', MovVal = '907.5' WHERE MovId = 4");
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    EXPECT_EQ(Filas(Kardex(), {9, 10})[0], "1.50|907.50");
}

// Un tema del escritorio o un diálogo vuelve a poner todo el locale del usuario después del
// arranque: con la coma decimal de es_BO el Kárdex mostraba C./Unit. 0.00 y su libro se
// escribía con comas.
class KardexValoradoEnLocale : public KardexValorado, public ::testing::WithParamInterface<const char*> {};

TEST_P(KardexValoradoEnLocale, LasColumnasValoradasYSuLibroNoDependenDelLocale)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0.75' WHERE SelId = 5");
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovCos = '0.045', MovVal = '5.18' WHERE MovId = 4");
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovCos = '2.34567', MovVal = '316.67' WHERE MovId = 5");
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovCos = '1234.5', MovVal = '154312.5' WHERE MovId = 6");
    // Stays alive to the end of the test, so the grid and the workbook are both produced under the
    // changed locale.
    const LocaleCambiado cambiado(GetParam());
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    // The header cost comes from SelCos of the item, not from the costs of its movements.
    EXPECT_EQ(Caja("TxtCos"), "0.75");
    // Two decimals are a minimum, not a rounding: 0.045 and 2.34567 keep all their digits, while
    // 1234.5 is padded to 1,234.50. mid drops the totals row.
    EXPECT_EQ(Filas(Kardex(), {ColKar::Costo, ColKar::Valor}).mid(0, 3),
              (QStringList{"0.045|5.18", "2.34567|316.67", "1,234.50|154,312.50"}));
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.NumerosMalEscritos(), QStringList());
    EXPECT_EQ(libro.Texto("M5"), "0.75");
    const std::pair<const char*, double> cifras[] = {{"J10", 0.045},  {"K10", 5.18},   {"J11", 2.34567},
                                                     {"K11", 316.67}, {"J12", 1234.5}, {"K12", 154312.5}};
    for (const auto& [celda, cifra] : cifras) EXPECT_EQ(libro.Numero(celda), cifra) << celda;
    // A fractional width is also written as text inside the sheet, so a decimal comma would spoil
    // it as it would a cell.
    EXPECT_EQ(libro.AnchoColumna("J"), 10.7109375);
}

INSTANTIATE_TEST_SUITE_P(Locales, KardexValoradoEnLocale, ::testing::ValuesIn(kLocalesPrueba));

TEST_F(KardexValorado, EneroLlevaElArrastreYUnPeriodoMasLargoNoElMesAlReves)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    // The start month moves first: January to May is a valid range, whereas ending in January
    // while still starting in May would be reversed.
    Elegir("CboMe1", "enero");
    Elegir("CboMe2", "enero");
    EXPECT_EQ(Ids(), QStringList({"1", "2"}));
    // The carried-over row, MovId 1 of 31 December, shows only when the period is January alone.
    Elegir("CboMe2", "marzo");
    EXPECT_EQ(Ids(), QStringList({"2", "3"}));
    // March closes at 120, yet the totals row keeps 125, the balance of the whole ledger.
    EXPECT_EQ(Filas(Kardex(), {ColKar::Saldo}).last(), "125");

    servicios.Limpiar();
    Elegir("CboMe1", "abril");
    EXPECT_EQ(servicios.UltimoTexto(), "La selección del mes es incorrecto.");
    EXPECT_EQ(ColorFondo(Combo("CboMe1")), kColorRojo);
    // The rejected range leaves the previous rows in the grid.
    EXPECT_EQ(Ids(), QStringList({"2", "3"}));
}

TEST_F(KardexValorado, SinMovimientosEsteAnioAbreEneroYSinNingunoAvisa)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("B-2");
    EXPECT_EQ(Combo("CboMe1")->currentText(), "enero");
    // Its only row is from 31 December 2025, so January opens with nothing but the carry-over.
    EXPECT_EQ(Ids(), QStringList({"7"}));
    Clic("CmdCancelar");

    Nuevo("C-3");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay movimientos registrados.");
    EXPECT_EQ(Combo("CboMe1")->currentIndex(), -1);
    EXPECT_EQ(ColorFondo(Combo("CboMe2")), kColorSombraBoton);
    EXPECT_EQ(Kardex()->Filas(), 1);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    // Sigue en su estado inicial: Cancelar la cierra.
    Clic("CmdCancelar");
    // findChild also finds hidden widgets, so null means the window is no longer under the MDI
    // parent at all.
    EXPECT_EQ(mdi->findChild<QWidget*>("FrmQumRepKar"), nullptr);
}

TEST_F(KardexValorado, UnaColumnaOcultaSigueOcultaEnOtroPeriodo)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    Clic("ChkSal");
    EXPECT_EQ(Kardex()->AnchoColumna(ColKar::Salidas), 0);
    Clic("ChkSal");
    EXPECT_EQ(Kardex()->AnchoColumna(ColKar::Salidas), 750);
    // The third click leaves the column hidden before the period changes; an even number would
    // test nothing.
    Clic("ChkSal");
    Elegir("CboMe1", "marzo");
    EXPECT_EQ(Ids(), QStringList({"3", "4", "5", "6"}));
    EXPECT_FALSE(Casilla("ChkSal")->isChecked());
    EXPECT_EQ(Kardex()->AnchoColumna(ColKar::Salidas), 0);
    EXPECT_EQ(Kardex()->AnchoColumna(ColKar::Entradas), 1000);
}

TEST_F(KardexValorado, UnaCantidadBajaASuDocumentoYOtraCeldaNo)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    // Grid row 3 is MovId 6, whose output document is 3; row 1, used below, is MovId 4 with
    // negative document 4.
    const QStringList distribucion = DobleClic(3, ColKar::Salidas);
    ASSERT_EQ(distribucion.size(), 2);
    EXPECT_EQ(distribucion[1], "3");
    const QStringList negativo = DobleClic(1, ColKar::Negativos);
    ASSERT_EQ(negativo.size(), 2);
    EXPECT_EQ(negativo[1], "4");
    EXPECT_TRUE(DobleClic(3, ColKar::Entradas).isEmpty());  // la distribución no tiene entrada
    EXPECT_TRUE(DobleClic(3, ColKar::Saldo).isEmpty());
    EXPECT_TRUE(DobleClic(4, ColKar::Salidas).isEmpty());  // la fila de totales
}

TEST_F(KardexValorado, ImprimeLaCabeceraDelSuministroYLasFilasDelPeriodo)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("C5"), "A-1");
    EXPECT_EQ(libro.Texto("G5"), "SUMINISTRO A-1");
    EXPECT_EQ(libro.Texto("M5"), "1.50");
    EXPECT_EQ(libro.Texto("E7"), "TAB");
    EXPECT_EQ(libro.Texto("J7"), "1 mg");
    // Printed movements start at sheet row 10, so the three of May fill rows 10 to 12.
    EXPECT_EQ(libro.Texto("A10"), "4");
    EXPECT_EQ(libro.Texto("A12"), "6");
    EXPECT_EQ(libro.Texto("G12"), "125");
    EXPECT_FALSE(libro.TieneValor("A13"));                      // la fila de totales no se imprime
    EXPECT_EQ(libro.Texto("D16"), "Sin Dispensador Definido");  // baja con las filas
    EXPECT_TRUE(libro.Protegida());

    // Un periodo sin movimientos imprime la cabecera sin filas.
    servicios.Limpiar();
    Elegir("CboMe1", "febrero");
    Elegir("CboMe2", "febrero");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay movimientos en el periodo seleccionado.");
    // Header and totals remain, unlike an item without any movements, which leaves the header
    // alone.
    EXPECT_EQ(Kardex()->Filas(), 2);
    Clic("CmdImprimir");
    const LectorXlsx vacio = UltimoLibro();
    EXPECT_EQ(vacio.Texto("C5"), "A-1");
    EXPECT_FALSE(vacio.TieneValor("A10"));
    EXPECT_FALSE(vacio.TieneValor("A11"));
    // The text sits four rows below row 12 when three movements are printed, and four below row 11
    // here, so an empty period still takes up two blank rows.
    EXPECT_EQ(vacio.Texto("D15"), "Sin Dispensador Definido");
}

TEST_F(KardexValorado, CancelarVaciaYDespuesCierra)
{
    AbrirMenu("MnuQumRepKar");
    Nuevo("A-1");
    // The first Cancelar only returns the window to its initial state; a second one, from that
    // state, closes it.
    Clic("CmdCancelar");
    EXPECT_EQ(Caja("TxtCod"), "");
    EXPECT_EQ(Combo("CboMe1")->count(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    Clic("CmdCancelar");
    EXPECT_EQ(mdi->findChild<QWidget*>("FrmQumRepKar"), nullptr);
}

}  // namespace
