/*
 * Checks the totals, the saving, the deletion and the list query of a warehouse's opening
 * inventory. The totals tests work on rows held in memory and touch no tables. The save and delete
 * tests start from a fixture that pins the clock, clears the supply costs and sets the stage, then
 * call the operation and read the ledger, lots, header, cost and stage back with plain SQL. The
 * list tests stack sixty inventory rows on that same fixture and count what each search returns.
 * Expected keys, balances and dates depend on that starting state, so a change to a fixture moves
 * the figures in the tests built on it.
 */
#include "ApoyoFrmAlmRep.h"

#include "database/Filas.h"
#include "selection/ListaSuministros.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "support/Rechazos.h"
#include "warehouse/InventarioInicial.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>

namespace {

// --- Totales ---------------------------------------------------------------------------------

// Ocho filas con las dadas al principio; las demás apagadas y vacías.
FilasTotalInventario Filas(std::initializer_list<FilaTotalInventario> dadas)
{
    FilasTotalInventario filas;
    size_t k = 0;
    // The position in the list becomes the row index, which the tests rely on when they read
    // porFila by number. Nothing checks the index here, so a caller may give eight rows at most.
    for (const FilaTotalInventario& fila : dadas) filas[k++] = fila;
    return filas;
}

TEST(TotalesInventario, SinCantidadesNiCostosTodoEsCero)
{
    const FilasTotalInventario filas = Filas({});
    const SubtotalesInventario subtotales = SumarFuentesInventario(filas);
    EXPECT_EQ(subtotales.total, 0);
    EXPECT_EQ(subtotales.seguro + subtotales.programa + subtotales.venta, 0);
    const CostoValorizadoInventario valorizado = CalcularCostoValorizadoInventario(filas);
    // With no cost typed the result is still a usable number text, "0", so it can go straight into
    // ValorInventario. Empty texts count as zero in the row total as well.
    EXPECT_EQ(valorizado.costo, "0");
    EXPECT_EQ(ValorInventario(0, valorizado.costo), "0.00");
    EXPECT_EQ(TotalFilaInventario("", ""), "0.00");
}

TEST(TotalesInventario, SubtotalesPorFuenteYValorAlCostoMasAlto)
{
    // 10 de la primera fuente a 2.5, 5 de la segunda a 4 y 3 todavía sin fuente a 3.
    const FilasTotalInventario filas = Filas({{.marcada = true, .cantidad = "10", .fuente = 0, .costo = "2.5"},
                                              {.marcada = true, .cantidad = "5", .fuente = 1, .costo = "4"},
                                              {.marcada = true, .cantidad = "3", .fuente = -1, .costo = "3"}});
    // The source index picks the subtotal: 0 adds to seguro, 1 to programa and 2 to venta. The
    // third row has -1, so its 3 units reach only the total: 10 + 5 + 3 = 18, while the subtotals
    // add up to 15.
    const SubtotalesInventario subtotales = SumarFuentesInventario(filas);
    EXPECT_EQ(subtotales.total, 18);
    EXPECT_EQ(subtotales.seguro, 10);
    EXPECT_EQ(subtotales.programa, 5);
    EXPECT_EQ(subtotales.venta, 0);

    EXPECT_EQ(TotalFilaInventario("10", "2.5"), "25.00");
    EXPECT_EQ(TotalFilaInventario("5", "4"), "20.00");
    // Row totals are padded to two decimals: 3 x 1.1 gives "3.30", not "3.3".
    EXPECT_EQ(TotalFilaInventario("3", "1.1"), "3.30");

    const CostoValorizadoInventario valorizado = CalcularCostoValorizadoInventario(filas);
    EXPECT_EQ(valorizado.costo, "4");
    // porFila holds the highest cost seen up to and including each row, not the row's own cost.
    // The costs 2.5, 4 and 3 give 2.5, 4 and 4, and the empty rows after them carry the 4 on to
    // the last one.
    EXPECT_EQ(valorizado.porFila[0], "2.5");
    EXPECT_EQ(valorizado.porFila[1], "4");
    EXPECT_EQ(valorizado.porFila[2], "4");
    EXPECT_EQ(valorizado.porFila[7], "4");
    // El total al costo valorizado, no la suma de los totales de las filas (54).
    EXPECT_EQ(ValorInventario(subtotales.total, valorizado.costo), "72.00");
}

TEST(TotalesInventario, ElCostoValorizadoEsElTextoDeLaPrimeraFilaQueLoAlcanza)
{
    // Costs are compared as numbers but returned as the text that was typed. A later row replaces
    // the current one only when it is strictly greater, so "5.00" after "5" changes nothing, while
    // "12.50" after "3" is kept with its final zero. An empty cost in the middle neither wins nor
    // stops the scan.
    const struct {
        const char* caso;
        QStringList costos;
        const char* valorizado;
    } casos[] = {
        {.caso = "empate", .costos = {"5", "5.00"}, .valorizado = "5"},
        {.caso = "tal como se escribió", .costos = {"3", "12.50"}, .valorizado = "12.50"},
        {.caso = "uno mayor después", .costos = {"5.00", "5", "5.01"}, .valorizado = "5.01"},
        {.caso = "ceros", .costos = {"0", "0.0"}, .valorizado = "0"},
        {.caso = "fila del medio vacía", .costos = {"2", "", "1.5"}, .valorizado = "2"},
    };
    for (const auto& caso : casos) {
        // Built anew for each case, so that a row from a longer case cannot stay behind and win in
        // a shorter one.
        FilasTotalInventario filas;
        for (int k = 0; k < caso.costos.size(); ++k)
            filas[size_t(k)] = {.marcada = true, .cantidad = "1", .costo = caso.costos[k]};
        EXPECT_EQ(CalcularCostoValorizadoInventario(filas).costo, caso.valorizado) << caso.caso;
    }
}

TEST(TotalesInventario, UnaFilaSinFuenteCuentaEnElTotalYEnNingunSubtotal)
{
    FilasTotalInventario filas = Filas({{.marcada = true, .cantidad = "7", .fuente = -1}});
    SubtotalesInventario subtotales = SumarFuentesInventario(filas);
    EXPECT_EQ(subtotales.total, 7);
    EXPECT_EQ(subtotales.seguro + subtotales.programa + subtotales.venta, 0);
    // Giving the same row a source moves its 7 units into a subtotal without touching the
    // quantity.
    filas[0].fuente = 2;
    subtotales = SumarFuentesInventario(filas);
    EXPECT_EQ(subtotales.venta, 7);
    // Ocho cantidades de siete cifras no desbordan.
    for (FilaTotalInventario& fila : filas) fila = {.marcada = true, .cantidad = "9999999", .fuente = 0};
    // 8 x 9,999,999 = 79,999,992. Multiplied by 99,999.99 this is far beyond 32 bits and must
    // still be exact to the cent, which is why the last digits, .08, are part of the expected
    // text.
    EXPECT_EQ(SumarFuentesInventario(filas).total, 79999992);
    EXPECT_EQ(ValorInventario(79999992, "99999.99"), "7,999,998,400,000.08");
}

// --- Guardado y eliminación ------------------------------------------------------------------

// Hoy 10 de marzo de 2026, gestión 2026, sin movimientos en el libro; los suministros 1 a 4
// todavía sin costo valorizado.
class InventarioInicial : public DocumentosAlmacenPrueba {
protected:
    InventarioInicial()
    {
        // The clock has to be fixed before any test calls Hoy(), since the ledger dates, the
        // closed-month check and the later-movement check are all compared with 10 March 2026.
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId > 0");
        EscribirBase(bd(), "INSERT INTO TblGestion (GesId, GesNro) VALUES (99, 2026)");
        // The stage lives outside the database and a successful save moves it to 7. Googletest
        // builds a new fixture object for each test, so setting it here gives every test the same
        // start whatever ran before.
        EtapaActual = 6;
    }
    // Hands back an empty date-time so that the pinned moment does not carry over into tests that
    // use another fixture.
    ~InventarioInicial() override { FijarAhora({}); }

    // The two costs play different parts: costo is the lot's own cost and ends up in MovCos and
    // LotCos, while costoValor is the one multiplied by the running balance to give MovVal. The
    // "SI" and "NO" texts are stored as 1 and 0 in LotGen and LotNac.
    static LoteInventario Lote(qint64 cantidad, const char* costo, const char* valor, const char* lote = "L-9")
    {
        return {.cantidad = cantidad,
                .fuente = 1,
                .programa = 0,
                .lote = QString::fromLatin1(lote),
                .generico = "SI",
                .nacional = "NO",
                .vencimiento = {2027, 5, 31},
                .costo = QString::fromLatin1(costo),
                .costoValor = QString::fromLatin1(valor)};
    }
    // The valued cost is what a save writes to the supply's SelCos. It is not worked out from the
    // lots here, so a test whose lots cost more than 2.5 has to pass the higher figure itself.
    static DatosInventario Inventario(int suministro, std::vector<LoteInventario> lotes, const char* costo = "2.5")
    {
        return {.suministro = suministro, .fecha = Hoy(), .costoValorizado = costo, .lotes = std::move(lotes)};
    }
    // Each ledger row comes back as one text with its columns joined by "|", in the order of the
    // SELECT. The index list must be kept in step with those twelve columns. The condition is
    // pasted into the SQL, so it has to be a fixed piece of text, and the order by MovId makes two
    // readings comparable.
    static QStringList Libro(const char* donde = "1 = 1")
    {
        return Correr({QStringLiteral(
                           "SELECT MovId, MvsId, SelId, FinId, PrgId, PosId, MovPos, MovSdo, MovCos, MovVal, "
                           "LotId, MovFch FROM TblMovimiento WHERE %1 ORDER BY MovId")
                           .arg(QLatin1String(donde)),
                       {}},
                      {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    }
    // Read as text because the cost is stored as typed: "0" stands for a supply with no valued
    // cost yet.
    static QString Costo(int suministro)
    {
        return bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = ?", {suministro}).toString();
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
};

TEST_F(InventarioInicial, GuardaUnaFilaPorLoteConSaldoAcumuladoYValorAlCostoDeSuFila)
{
    // Otra entrada ya escrita: las claves siguen a la última del libro.
    Entrada({.id = 1, .numero = "F-1", .fecha = {2026, 3, 2}, .lineas = {{2, 1, 4}}});
    LoteInventario segundo = Lote(5, "2", "2.5", "L-7");
    // The second lot differs in source, programme, cost and number, so each of those columns shows
    // whether it was taken from its own lot or repeated from the first.
    segundo.fuente = 2;
    segundo.programa = 4;
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5"), segundo})));
    // The balance accumulates over the lots, 10 and then 10 + 5 = 15, and the value is that
    // balance times costoValor: 10 x 2.5 = 25 and 15 x 2.5 = 37.5, although the second lot's own
    // cost is 2. Keys start at 2 because the earlier entry holds 1, and the new lots take 5 and 6.
    EXPECT_EQ(Libro("MvsId = 20"),
              (QStringList{"2|20|1|1|0|1|10|10|2.5|25|5|2026-03-10", "3|20|1|2|4|1|5|15|2|37.5|6|2026-03-10"}));
    EXPECT_EQ(Correr({"SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos WHERE PosId > 0", {}},
                     {0, 1, 2, 3, 4}),
              QStringList{"1|0|0|1|0"});
    EXPECT_EQ(Correr({"SELECT LotNro, LotVto, LotCos, LotAct, LotGen, LotNac FROM TblLotes WHERE LotId > 4", {}},
                     {0, 1, 2, 3, 4, 5}),
              (QStringList{"L-9|2027-05-31|2.5|1|1|0", "L-7|2027-05-31|2|1|1|0"}));
    EXPECT_EQ(Costo(1), "2.5");
    EXPECT_EQ(EtapaActual, 7);
    // The stage is written in two places, the variable in memory and a new row in TblRestriccion,
    // and both must say 7.
    EXPECT_EQ(bd().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
}

TEST_F(InventarioInicial, ElMismoLoteVencimientoYCostoComparteLoteYOtroCostoHaceOtro)
{
    // The first two lots agree in number, expiry and cost, so both movements point to lot 5. The
    // third differs only in cost and gets lot 6. Sharing a lot does not merge the movements: there
    // are still three rows, with balances 10, 10 + 4 = 14 and 14 + 1 = 15.
    ASSERT_TRUE(GuardarInventarioInicial(
        Inventario(1, {Lote(10, "2.5", "2.5"), Lote(4, "2.5", "2.5"), Lote(1, "3", "3")}, "3")));
    EXPECT_EQ(Correr({"SELECT LotId, MovSdo FROM TblMovimiento ORDER BY MovId", {}}, {0, 1}),
              (QStringList{"5|10", "5|14", "6|15"}));
    EXPECT_EQ(Contar("TblLotes"), 7);  // los cinco de la base y los dos nuevos
}

TEST_F(InventarioInicial, LaCabeceraSeCreaUnaVezYLaEtapaSoloPasaDeSeisASiete)
{
    const int etapas = Contar("TblRestriccion");
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5")})));
    EXPECT_EQ(Contar("TblRestriccion"), etapas + 1);
    // By now the header with PosId 1 exists and the stage is already 7, so this save must reuse
    // the one and leave the other alone. A second stage row would show up in the count.
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(2, {Lote(3, "1", "1")}, "1")));
    EXPECT_EQ(Contar("TblRestriccion"), etapas + 1);
    EXPECT_EQ(EtapaActual, 7);
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblPositivos WHERE PosId = 1").toInt(), 1);
    // Cada suministro empieza su saldo en cero.
    EXPECT_EQ(Correr({"SELECT SelId, MovSdo FROM TblMovimiento ORDER BY MovId", {}}, {0, 1}),
              (QStringList{"1|10", "2|3"}));
}

TEST_F(InventarioInicial, ConLaBaseTomadaVuelveAMirarSuministroYFechas)
{
    // The closing row starts in February so that it does not block March in the first two cases,
    // and the third case has a row to update.
    EscribirBase(bd(), "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 2, 'febrero', 99)");
    // The cases build on one another and must run in this order. The first adds a movement for
    // supply 1. The second hands that same row to supply 2 and dates it one day after today, so
    // the supply check passes and only the date can fail. The third deletes the row and moves the
    // closing to March, leaving the month as the sole obstacle.
    const struct {
        const char* caso;
        const char* preparar;
        const char* mensaje;
    } casos[] = {
        {.caso = "otra copia movió el suministro",
         .preparar = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, MovFch) VALUES (90, 10, 1, '2026-03-01')",
         .mensaje = "Este suministro ya tiene movimientos registrados."},
        {.caso = "un movimiento posterior",
         .preparar = "UPDATE TblMovimiento SET SelId = 2, MovFch = '2026-03-11'",
         .mensaje = "La fecha no puede ser menor a (11/03/2026)."},
        {.caso = "mes cerrado",
         .preparar = "UPDATE TblIMMAs SET IMMANro = 3; DELETE FROM TblMovimiento",
         .mensaje = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo."},
    };
    for (const auto& caso : casos) {
        EscribirGuionBase(bd(), caso.preparar);
        servicios.Limpiar();
        // Taken after the preparation, because the case's own change to the ledger must not count
        // as something written by the rejected save.
        const QStringList antes = Libro();
        EXPECT_EQ(MensajeRechazo([] { GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5")})); }),
                  QString::fromUtf8(caso.mensaje))
            << caso.caso;
        EXPECT_EQ(Libro(), antes) << caso.caso;
        EXPECT_EQ(Costo(1), "0") << caso.caso;
        EXPECT_EQ(EtapaActual, 6) << caso.caso;
    }
}

TEST_F(InventarioInicial, UnFalloEnCualquierPasoNoDejaNadaEscrito)
{
    // One entry for each table the save writes to, so that a failure is forced at every stage of
    // the work, from the header to the last update.
    const char* pasos[] = {"INSERT ON TblPositivos", "INSERT ON TblLotes",       "INSERT ON TblMovimiento",
                           "UPDATE ON TblSeleccion", "INSERT ON TblRestriccion", "UPDATE ON TblAdministrativos"};
    for (const char* paso : pasos) {
        // In SQLite, RAISE(ABORT) undoes only the statement that fired the trigger and leaves the
        // transaction open with its earlier writes. The empty tables checked below therefore prove
        // that the save itself rolled everything back.
        bd().Ejecutar(std::string("CREATE TEMP TRIGGER Falla BEFORE ") + paso +
                      " BEGIN SELECT RAISE(ABORT, 'falla'); END");
        EXPECT_THROW(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5"), Lote(2, "3", "3", "L-8")}, "3")),
                     ErrorBaseDatos)
            << paso;
        EXPECT_EQ(Contar("TblMovimiento"), 0) << paso;
        EXPECT_EQ(Contar("TblPositivos"), 1) << paso;  // sólo la 0
        EXPECT_EQ(Contar("TblLotes"), 5) << paso;
        EXPECT_EQ(Costo(1), "0") << paso;
        // The stage in memory must not run ahead of the database: it stays at 6 even when the
        // failure comes after the movements were inserted.
        EXPECT_EQ(EtapaActual, 6) << paso;
        EXPECT_FALSE(bd().EnTransaccion()) << paso;
        // The trigger name is reused on each pass, and a trigger left in place would make the next
        // pass fail at the wrong table.
        bd().Ejecutar("DROP TRIGGER temp.Falla");
    }
    // The same connection accepts a normal save afterwards, so the failed attempts left no lock,
    // row or open transaction in its way.
    EXPECT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5")})));
}

TEST_F(InventarioInicial, EliminarQuitaTodoElInventarioDelSuministroYLoDevuelveAlSelector)
{
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5"), Lote(5, "2", "2.5", "L-7")})));
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(2, {Lote(3, "1", "1", "L-5")}, "1")));
    // A lambda rather than a stored list, since the query has to run again after the deletion.
    // M-002 is the code of supply 1: it is missing while the supply has its inventory and returns
    // once that is gone.
    const auto ofrecidos = [] { return Correr(SentenciaListaSuministros(bd(), "AlmIni", {}), {1}); };
    EXPECT_FALSE(ofrecidos().contains("M-002"));
    const int lotes = Contar("TblLotes");

    EXPECT_TRUE(EliminarInventarioInicial(1));
    // Both lots of supply 1 go in one call, while the movement and the cost of supply 2 stay as
    // they were.
    EXPECT_EQ(Correr({"SELECT SelId FROM TblMovimiento", {}}, {0}), QStringList{"2"});
    EXPECT_EQ(Costo(1), "0");
    EXPECT_EQ(Costo(2), "1");
    EXPECT_TRUE(ofrecidos().contains("M-002"));
    // Los lotes, la cabecera y la etapa quedan.
    EXPECT_EQ(Contar("TblLotes"), lotes);
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblPositivos WHERE PosId = 1").toInt(), 1);
    EXPECT_EQ(EtapaActual, 7);
}

TEST_F(InventarioInicial, EliminarSeNiegaConOtrosMovimientosOConElMesCerrado)
{
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5")})));
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(2, {Lote(3, "1", "1", "L-5")}, "1")));
    // Una entrada y un ajuste que la deshace: el saldo no cambia, pero son otros movimientos.
    Entrada({.id = 1, .numero = "F-1", .fecha = {2026, 3, 10}, .lineas = {{1, 5, 4}}});
    Negativo({.id = 1, .tipo = 41, .fecha = {2026, 3, 10}, .lineas = {{1, 5, 4}}});
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovId = MovId + 10 WHERE MvsId <> 20");
    // In the first case no month is closed yet, so the refusal can come only from the extra
    // movements. The second uses supply 2, which has nothing but its inventory, so the closing of
    // March is the only reason left.
    const struct {
        const char* caso;
        int suministro;
        const char* preparar;
        const char* mensaje;
    } casos[] = {
        {.caso = "otros movimientos",
         .suministro = 1,
         .preparar = "",
         .mensaje = "No se puede eliminar este suministro por que ya tiene registrados otros movimientos."},
        {.caso = "IMMA del mes del inventario",
         .suministro = 2,
         .preparar = "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 3, 'marzo', 99)",
         .mensaje = "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo."},
    };
    for (const auto& caso : casos) {
        // An empty preparation is skipped, so no blank statement is sent to the database.
        if (*caso.preparar) EscribirBase(bd(), caso.preparar);
        servicios.Limpiar();
        const QStringList antes = Libro();
        EXPECT_EQ(MensajeRechazo([&] { EliminarInventarioInicial(caso.suministro); }), QString::fromUtf8(caso.mensaje))
            << caso.caso;
        EXPECT_EQ(Libro(), antes) << caso.caso;
        // The cost is checked too, because a deletion that reset SelCos before refusing would
        // leave the supply with stock and no valued cost.
        EXPECT_NE(Costo(caso.suministro), "0") << caso.caso;
    }
    // El IMMA de otro mes no lo impide.
    EscribirBase(bd(), "UPDATE TblIMMAs SET IMMANro = 2");
    EXPECT_TRUE(EliminarInventarioInicial(2));
}

TEST_F(InventarioInicial, UnFalloAlEliminarNoCambiaNada)
{
    ASSERT_TRUE(GuardarInventarioInicial(Inventario(1, {Lote(10, "2.5", "2.5"), Lote(5, "2", "2.5", "L-7")})));
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE DELETE ON TblMovimiento BEGIN SELECT RAISE(ABORT, 'falla'); END");
    // Both the rows and the cost must survive, whichever of the two the deletion changes first.
    EXPECT_THROW(EliminarInventarioInicial(1), ErrorBaseDatos);
    EXPECT_EQ(Contar("TblMovimiento"), 2);
    EXPECT_EQ(Costo(1), "2.5");
    bd().Ejecutar("DROP TRIGGER temp.Falla");
}

// --- Lista -----------------------------------------------------------------------------------

// 60 filas de inventario: el suministro 1 (esencial) con costos "1.5" y "1.50" alternados
// y el 4 (no esencial); vencimientos en enero, octubre, noviembre, diciembre y marzo.
class ListaInventario : public InventarioInicial {
protected:
    // The base constructor has already run, so the clock and the costs are set before these rows
    // go in. They are written directly, not through GuardarInventarioInicial, to control each
    // column and its exact count.
    ListaInventario()
    {
        const QDate vencimientos[] = {{2027, 1, 31}, {2027, 10, 31}, {2027, 11, 30}, {2027, 12, 31}, {2027, 3, 31}};
        Transaccion transaccion(bd());
        for (int i = 0; i < 5; ++i)
            InsertarFila(bd(), "TblLotes",
                         {{"LotId", 10 + i},
                          {"LotNro", QStringLiteral("V-%1").arg(i)},
                          {"LotVto", vencimientos[i]},
                          {"LotCos", "1.5"},
                          {"LotAct", 1},
                          {"LotGen", 1},
                          {"LotNac", 1}});
        // The remainders fix the counts that the searches expect. Supply 1 gets rows 1 to 40 and
        // supply 4 the other 20; i % 3 gives 20 rows to each source, with the programme only where
        // the remainder is 1; i % 5 gives 12 rows to each lot; and odd and even rows split the two
        // cost texts 30 and 30.
        for (int i = 1; i <= 60; ++i) {
            const bool esencial = i <= 40;
            InsertarFila(bd(), "TblMovimiento",
                         {{"MovId", i},
                          {"MvsId", 20},
                          {"SelId", esencial ? 1 : 4},
                          {"FinId", i % 3 + 1},
                          {"PrgId", i % 3 == 1 ? 4 : 0},
                          {"EntId", 0},
                          {"PosId", 1},
                          {"SalId", 0},
                          {"NegId", 0},
                          {"MovEnt", 0},
                          {"MovPos", 100 + i},
                          {"MovSal", 0},
                          {"MovNeg", 0},
                          {"MovSdo", i},
                          {"MovCos", i % 2 ? "1.5" : "1.50"},
                          {"MovVal", "0"},
                          {"LotId", 10 + i % 5},
                          {"MovRec", 0},
                          {"MovFch", QDate(2026, 3, 10)},
                          {"UsuId", 0}});
        }
        // Otra clase de movimiento nunca sale en la lista.
        InsertarFila(bd(), "TblMovimiento",
                     {{"MovId", 61},
                      {"MvsId", 10},
                      {"SelId", 1},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"EntId", 1},
                      {"PosId", 0},
                      {"SalId", 0},
                      {"NegId", 0},
                      {"MovEnt", 5},
                      {"MovPos", 0},
                      {"MovSal", 0},
                      {"MovNeg", 0},
                      {"MovSdo", 5},
                      {"MovCos", "1.5"},
                      {"MovVal", "0"},
                      {"LotId", 10},
                      {"MovRec", 0},
                      {"MovFch", QDate(2026, 3, 10)},
                      {"UsuId", 0}});
        transaccion.Confirmar();
    }
    // Returns only the first column, the movement key, which is enough to check both how many rows
    // match and which ones.
    static QStringList Claves(const BarraBusqueda& barra) { return Correr(SentenciaInventariosIniciales(barra), {0}); }
};

TEST_F(ListaInventario, SinBusquedaLasCincuentaPrimerasYConBusquedaTodas)
{
    // An empty bar means no search and brings the limit of fifty, in key order. Choosing a column
    // lifts the limit even when its texts are blank, which is why the search with three empty
    // texts below returns all 60.
    const QStringList primeras = Claves({});
    ASSERT_EQ(primeras.size(), 50);
    EXPECT_EQ(primeras.first(), "1");
    EXPECT_EQ(primeras.last(), "50");
    EXPECT_EQ(Claves(Busqueda("Código", {"M"})).size(), 40);
    EXPECT_EQ(Claves(Busqueda("Suministro", {"", "", ""})).size(), 60);
    // La fila como la muestra la lista.
    EXPECT_EQ(Correr(SentenciaInventariosIniciales({}), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).first(),
              "1|1|M-002|PARACETAMOL, TABLETA, 500 mg|SUMI|ITS|V-1|2027-10-31|101|1|1.50");
}

TEST_F(ListaInventario, CadaColumnaBuscaPorElComienzoDeSuCampo)
{
    // Columns with several boxes take one text for each part, and a blank part does not filter.
    // Matching ignores case, as "n-0" and "para" show. Quantities are matched as text from the
    // left: "15" finds 150 to 159, which are rows 50 to 59, hence 10.
    const struct {
        const char* columna;
        QStringList textos;
        bool automatica = false;
        int filas;
    } casos[] = {
        {.columna = "Código", .textos = {"n-0"}, .filas = 20},
        {.columna = "Suministro", .textos = {"para", "TAB", ""}, .filas = 40},
        {.columna = "Suministro Esencial", .textos = {"", "", ""}, .filas = 40},
        {.columna = "Suministro NO Esencial", .textos = {"", "", ""}, .filas = 20},
        {.columna = "F. / Reposición", .textos = {"SUM"}, .filas = 20},
        {.columna = "Programa", .textos = {"IT"}, .filas = 20},
        {.columna = "Nº de Lote", .textos = {"V-3"}, .filas = 12},
        // El mes sin ceros a la izquierda: "1" es enero, octubre, noviembre y diciembre.
        {.columna = "Fecha de Vencimiento", .textos = {"", "1", ""}, .filas = 48},
        {.columna = "Fecha de Vencimiento", .textos = {"31", "3", "2027"}, .filas = 12},
        {.columna = "Cantidad", .textos = {"15"}, .filas = 10},
        // El costo exacto sin la búsqueda automática; su comienzo, con ella.
        {.columna = "Costo Unitario", .textos = {"1.5"}, .filas = 30},
        {.columna = "Costo Unitario", .textos = {"1.5"}, .automatica = true, .filas = 60},
        {.columna = "Costo Unitario", .textos = {"1."}, .filas = 0},
        {.columna = "Costo Unitario", .textos = {"1.50"}, .filas = 30},
        // El texto es literal: ni "%" ni "_" son comodines.
        {.columna = "Nº de Lote", .textos = {"%"}, .filas = 0},
        {.columna = "Nº de Lote", .textos = {"V_"}, .filas = 0},
    };
    for (const auto& caso : casos) {
        BarraBusqueda barra = Busqueda(QString::fromUtf8(caso.columna), caso.textos);
        // Set after building the bar because Busqueda takes only the column and its texts. It
        // changes the outcome for the cost: "1.5" finds 30 rows as an exact text and 60 as a
        // beginning, since "1.50" starts with it too.
        barra.automatica = caso.automatica;
        EXPECT_EQ(Claves(barra).size(), caso.filas) << caso.columna << " " << caso.textos.join('|').toStdString();
    }
}

}  // namespace
