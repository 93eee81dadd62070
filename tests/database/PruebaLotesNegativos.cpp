/*
 * Tests the correction of lots whose balance for a supply has fallen below zero. The tests write
 * lots and ledger rows by hand, load the negative pairs with CargarLotesNegativos and, unless only
 * the list matters, pass that list to CorregirLotesNegativos. The correction adds ledger rows and
 * also updates the list it receives, so both are checked. Ledger rows are numbered from 1 in order
 * of insertion, which is how the added rows are told apart from the handmade ones. Small books
 * cover single rules, and a table of cases covers mixes of supplies and lots.
 */
#include "database/RepararLotesNegativos.h"
#include "shared/Conexion.h"
#include "shared/Saldos.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <tuple>
#include <vector>

namespace {

// Los ejemplos de la corrección de lotes negativos sobre un libro armado a mano. Todos
// los movimientos son del suministro 1 salvo que se diga otro; el último es del
// 20/11/2026, la fecha que llevan los documentos generados.
class LotesNegativosPrueba : public PruebaQuma {
protected:
    // Differs from the user 1 that Movimiento writes, so a 3 in UsuId shows that the row carries
    // the user passed to the correction.
    static constexpr int kUsuario = 3;

    LotesNegativosPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        Insertar(Bd(), "TblSeleccion",
                 {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "M001"}, {"SelCos", "2.00"}, {"SelAct", 1}});
    }

    BaseDatos& Bd() { return ConexionActual(); }

    // The lot starts active, so a later LotAct of 0 comes from the correction. Calling this twice
    // with one id adds a second catalogue row, which the list test relies on.
    void Lote(int id, const QDate& vence, const char* costo)
    {
        Insertar(Bd(), "TblLotes",
                 {{"LotId", id},
                  {"LotNro", QString("L%1").arg(id)},
                  {"LotVto", vence},
                  {"LotCos", costo},
                  {"LotAct", 1},
                  {"LotGen", 0},
                  {"LotNac", 0}});
    }

    // Una fila del libro: cantidad positiva entra, negativa sale (distribución).
    void Movimiento(int lote, int cantidad, const QDate& fecha, int suministro = 1, int fuente = 1, int programa = 0)
    {
        // The highest number plus 1, or 1 in an empty ledger: after n calls the first row added by
        // the correction is n + 1.
        const int id = Bd().Valor("SELECT ifnull(max(MovId), 0) + 1 FROM TblMovimiento").toInt();
        // A quantity of -15 gives MvsId 30, SalId equal to the row number, MovEnt 0 and MovSal 15.
        // MovSdo stays at 0, so the balances expected in the added rows follow from the quantities
        // and not from this column.
        Insertar(Bd(), "TblMovimiento", {{"MovId", id},         {"MvsId", cantidad > 0 ? 10 : 30},
                                         {"SelId", suministro}, {"FinId", fuente},
                                         {"PrgId", programa},   {"EntId", cantidad > 0 ? id : 0},
                                         {"PosId", 0},          {"SalId", cantidad > 0 ? 0 : id},
                                         {"NegId", 0},          {"MovEnt", std::max(cantidad, 0)},
                                         {"MovPos", 0},         {"MovSal", std::max(-cantidad, 0)},
                                         {"MovNeg", 0},         {"MovSdo", 0},
                                         {"MovCos", "1"},       {"MovVal", "1"},
                                         {"LotId", lote},       {"MovRec", 0},
                                         {"MovFch", fecha},     {"UsuId", 1}});
    }

    void Corregir()
    {
        auto lotes = CargarLotesNegativos(Bd());
        CorregirLotesNegativos(Bd(), lotes, kUsuario);
    }

    // Las filas que la corrección agregó al libro, desde la fila dada.
    QStringList MovimientosDesde(int movId)
    {
        // The expected texts follow this column order. The five columns after UsuId are 0 in the
        // added rows, because an adjustment writes its quantity in MovPos or MovNeg and not as an
        // entry or an exit.
        return LeerFilas(Bd(),
                         "SELECT MovId, MvsId, SelId, FinId, PrgId, PosId, NegId, MovPos, MovNeg, MovSdo, MovCos, "
                         "MovVal, LotId, MovFch, UsuId, EntId, SalId, MovEnt, MovSal, MovRec "
                         "FROM TblMovimiento WHERE MovId >= ? ORDER BY MovId",
                         {movId});
    }

    QStringList Cabeceras(const char* sql) { return LeerFilas(Bd(), sql); }

    int Activo(int lote) { return Bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt(); }

    const QDate fecha{2026, 11, 20};
};

TEST_F(LotesNegativosPrueba, SinLotesNegativosNoHayNadaQueCorregir)
{
    Lote(1, QDate(2024, 6, 30), "2.00");
    // 10 in and 10 out leave exactly 0, the limit: a pair enters the list only below zero.
    Movimiento(1, 10, fecha);
    Movimiento(1, -10, fecha);
    EXPECT_TRUE(CargarLotesNegativos(Bd()).empty());
}

// La lista es la de sumar el libro unido a TblLotes: un lote repetido en el catálogo cuenta una
// vez por fila, el que no está en él no aparece, y el orden es suministro, vencimiento, lote.
TEST_F(LotesNegativosPrueba, LaListaEsLaDelLibroUnidoALosLotes)
{
    Insertar(Bd(), "TblSeleccion", {{"SelId", 2}, {"SelTip", 1}, {"SelCod", "M002"}, {"SelAct", 1}});
    Lote(1, QDate(2027, 1, 31), "2.00");
    Lote(2, QDate(2026, 12, 31), "3.00");
    Lote(3, QDate(2028, 1, 31), "1.00");
    Lote(3, QDate(2025, 1, 31), "1.50");  // la misma clave con otro vencimiento
    Lote(4, QDate(2027, 6, 30), "4.00");
    Lote(4, QDate(2027, 6, 30), "4.00");  // repetido entero: su par suma dos veces
    // A pair counts by its total: lot 1 of supply 1 adds -3 + 4 - 2 = -1, and lot 2 of supply 2
    // adds 5 - 1 - 5 = -1. Supply 0 is left out although its lot 1 is in the catalogue and stands
    // at -7.
    const struct {
        int lote, cantidad, suministro;
    } filas[] = {{1, -3, 1}, {2, -1, 1}, {2, 5, 2},  {3, -2, 2}, {4, -4, 1}, {5, -6, 1},
                 {1, -7, 0}, {2, -1, 2}, {2, -5, 2}, {1, 4, 1},  {1, -2, 1}};
    for (const auto& f : filas) Movimiento(f.lote, f.cantidad, fecha, f.suministro);

    QStringList leidas;
    for (const LoteNegativo& l : CargarLotesNegativos(Bd()))
        leidas << QString("%1 %2 %3 %4").arg(l.suministro).arg(l.lote).arg(l.ajuste).arg(l.costo);
    // The two equal rows of lot 4 merge into one line of 2 x -4 = -8, while the two different rows
    // of lot 3 give two lines of -2, each with its own cost. They fall on both sides of lot 2
    // because they expire in 2025 and 2028, and lot 2 in 2026.
    EXPECT_EQ(leidas,
              (QStringList{"1 2 -1 3.00", "1 1 -1 2.00", "1 4 -8 4.00", "2 3 -2 1.50", "2 2 -1 3.00", "2 3 -2 1.00"}));
}

TEST_F(LotesNegativosPrueba, UnLoteNegativoSeCompensaConLosQueVencenPrimero)
{
    // A -5 (vence 2024), B 8 (2025), C 4 (2023): el suministro tiene 7.
    Lote(1, QDate(2024, 6, 30), "2.00");
    Lote(2, QDate(2025, 6, 30), "3.50");
    Lote(3, QDate(2023, 6, 30), "1.25");
    // This first row of A carries source 2 and programme 5, and its last row carries 1 and 0, so
    // the test notices if the adjustments copy the wrong one.
    Movimiento(1, 10, QDate(2026, 10, 1), 1, 2, 5);
    Movimiento(2, 8, QDate(2026, 10, 2));
    Movimiento(3, 4, QDate(2026, 10, 3));
    Movimiento(1, -15, fecha);

    auto lotes = CargarLotesNegativos(Bd());
    ASSERT_EQ(lotes.size(), 1u);
    EXPECT_EQ(lotes[0].suministro, 1);
    EXPECT_EQ(lotes[0].lote, 1);
    EXPECT_EQ(lotes[0].ajuste, -5);
    EXPECT_EQ(lotes[0].costo, "2.00");
    EXPECT_EQ(lotes[0].estado, "N");
    // Each added row stores the running balance of the supply and that balance valued at the cost
    // of the row's own lot: 7 + 5 = 12 and 12 x 2.00 = 24, then 12 - 4 = 8 and 8 x 1.25 = 10, then
    // 8 - 1 = 7 and 7 x 3.50 = 24.5.
    CorregirLotesNegativos(Bd(), lotes, kUsuario);

    // Ajuste positivo 2 lleva A a 0 (el suministro sube a 12); el negativo 1 saca 4 de C
    // y 1 de B, con la fuente y el programa de la primera fila de A.
    EXPECT_EQ(MovimientosDesde(5), QStringList({"5 28 1 2 5 2 0 5 0 12 2.00 24 1 2026-11-20 3 0 0 0 0 0",
                                                "6 44 1 2 5 0 1 0 4 8 1.25 10 3 2026-11-20 3 0 0 0 0 0",
                                                "7 44 1 2 5 0 1 0 1 7 3.50 24.5 2 2026-11-20 3 0 0 0 0 0"}));
    // The first positive document takes number 2 even though this base has no number 1, and PosDoc
    // repeats it. Negatives start at 1.
    EXPECT_EQ(Cabeceras("SELECT PosId, ProId, RepId, PosDoc, ObsId FROM TblPositivos WHERE PosId > 0"),
              QStringList({"2 0 0 2 0"}));
    EXPECT_EQ(Cabeceras("SELECT NegId, RecId, RepId, ObsId FROM TblNegativos WHERE NegId > 0"),
              QStringList({"1 0 0 0"}));
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 7);
    EXPECT_EQ(SaldoLote(Bd(), 1, 1), 0);
    EXPECT_EQ(SaldoLote(Bd(), 1, 2), 7);
    EXPECT_EQ(SaldoLote(Bd(), 1, 3), 0);
    EXPECT_EQ(Activo(1), 0);
    EXPECT_EQ(Activo(2), 1);
    EXPECT_EQ(Activo(3), 0);
    EXPECT_EQ(lotes[0].estado, "OK");
    EXPECT_TRUE(CargarLotesNegativos(Bd()).empty());
    EXPECT_FALSE(servicios.ProgresoAbierto());
    ASSERT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_EQ(servicios.Progresos()[0].first, "Corrigiendo...");
}

TEST_F(LotesNegativosPrueba, DosLotesNegativosDejanElSuministroEnSuSaldoAnterior)
{
    // A -5 y D -3 con B 20: el suministro tiene 12. El positivo 1 es el inventario inicial.
    Insertar(Bd(), "TblPositivos", {{"PosId", 1}, {"ProId", 0}, {"RepId", 0}, {"PosDoc", "1"}, {"ObsId", 0}});
    Lote(1, QDate(2024, 1, 31), "2");
    Lote(4, QDate(2024, 6, 30), "4");
    Lote(2, QDate(2025, 6, 30), "1.5");
    Movimiento(1, 1, QDate(2026, 10, 1));
    Movimiento(4, 1, QDate(2026, 10, 1));
    Movimiento(2, 20, QDate(2026, 10, 1));
    Movimiento(1, -6, QDate(2026, 11, 1));
    Movimiento(4, -4, fecha);
    Corregir();

    // The positives of all the lines are written before the first negative, so the balance goes
    // 12, 17, 20 and back through 15 to 12. Each line has its own positive and negative number,
    // even though both draw on lot 2.
    EXPECT_EQ(MovimientosDesde(6), QStringList({"6 28 1 1 0 2 0 5 0 17 2 34 1 2026-11-20 3 0 0 0 0 0",
                                                "7 28 1 1 0 3 0 3 0 20 4 80 4 2026-11-20 3 0 0 0 0 0",
                                                "8 44 1 1 0 0 1 0 5 15 1.5 22.5 2 2026-11-20 3 0 0 0 0 0",
                                                "9 44 1 1 0 0 2 0 3 12 1.5 18 2 2026-11-20 3 0 0 0 0 0"}));
    EXPECT_EQ(Cabeceras("SELECT PosId FROM TblPositivos WHERE PosId > 1 ORDER BY PosId"), QStringList({"2", "3"}));
    EXPECT_EQ(Cabeceras("SELECT NegId FROM TblNegativos WHERE NegId > 0 ORDER BY NegId"), QStringList({"1", "2"}));
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 12);
}

TEST_F(LotesNegativosPrueba, UnSuministroEnNegativoQuedaEnCero)
{
    // A -5 y B 2: el suministro tiene -3.
    Lote(1, QDate(2024, 1, 31), "2");
    Lote(2, QDate(2025, 1, 31), "3");
    Movimiento(1, 1, QDate(2026, 10, 1));
    Movimiento(2, 2, QDate(2026, 10, 1));
    Movimiento(1, -6, fecha);
    Corregir();

    // The balance rises to -3 + 5 = 2, so only 2 of the 5 units can be taken back from B. The
    // supply ends at 0 and does not return to -3.
    EXPECT_EQ(MovimientosDesde(4), QStringList({"4 28 1 1 0 2 0 5 0 2 2 4 1 2026-11-20 3 0 0 0 0 0",
                                                "5 44 1 1 0 0 1 0 2 0 3 0 2 2026-11-20 3 0 0 0 0 0"}));
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 0);
    EXPECT_EQ(Activo(2), 0);
}

TEST_F(LotesNegativosPrueba, SinSaldoDespuesDelPositivoNoHayAjusteNegativo)
{
    Lote(1, QDate(2024, 1, 31), "2");
    Movimiento(1, 1, QDate(2026, 10, 1));
    Movimiento(1, -6, fecha);
    Corregir();

    // -5 + 5 = 0 leaves nothing to take back, and the positive is valued at 0 x 2 = 0.
    EXPECT_EQ(MovimientosDesde(3), QStringList({"3 28 1 1 0 2 0 5 0 0 2 0 1 2026-11-20 3 0 0 0 0 0"}));
    // El número negativo reservado queda sin usar.
    EXPECT_EQ(Cabeceras("SELECT NegId FROM TblNegativos WHERE NegId > 0"), QStringList());
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 0);
}

TEST_F(LotesNegativosPrueba, UnLoteSinSaldoEnElLibroSeEncuentraAlRecalcularElSuministro)
{
    // El lote E tiene 6 del suministro 1 y -6 del suministro 0 (que no se corrige): en
    // todo el libro está en 0 y queda inactivo, pero el suministro 1 todavía lo tiene.
    Lote(1, QDate(2024, 1, 31), "2");
    Lote(5, QDate(2025, 1, 31), "3");
    Movimiento(1, 1, QDate(2026, 10, 1));
    Movimiento(5, 6, QDate(2026, 10, 1));
    Movimiento(5, -6, QDate(2026, 10, 2), 0);
    Movimiento(1, -6, fecha);
    Corregir();

    // The balance goes 1 + 5 = 6, then 5 of the 6 units of lot 5 leave and 1 remains. Choosing
    // lots by their balance in the whole ledger would see 0 in lot 5 and take nothing.
    EXPECT_EQ(MovimientosDesde(5), QStringList({"5 28 1 1 0 2 0 5 0 6 2 12 1 2026-11-20 3 0 0 0 0 0",
                                                "6 44 1 1 0 0 1 0 5 1 3 3 5 2026-11-20 3 0 0 0 0 0"}));
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 1);
    EXPECT_EQ(SaldoLote(Bd(), 1, 5), 1);
}

// Libros con varios suministros que comparten lotes, lotes sin fila en TblLotes, lotes sin
// vencimiento y suministros que no alcanzan: las filas agregadas, el estado final de cada
// lote y de cada fila de la lista de trabajo.
struct CasoLotesNegativos {
    // Also becomes part of the gtest name, so it should hold only letters and digits and must be
    // unique in the table.
    const char* nombre;
    std::vector<std::tuple<int, const char*, const char*>> lotes;  // clave, vencimiento, costo
    // The position sets the row number and the date, so reordering these changes the expected
    // rows.
    std::vector<std::tuple<int, int, int>> movimientos;            // lote, cantidad, suministro
    QStringList agregados;
    QStringList activos;  // LotId LotAct
    // The adjustment ends as the quantity still pending when the search for stock stops. In
    // LotesCompartidos lot 1 of supply 2 needs 3, takes 1 from lot 4 and the other 2 from lot 3,
    // and shows 2; lot 2 finds no stock and shows its whole 5.
    QStringList estados;  // suministro lote estado ajuste saldo final
};

class LotesNegativosCasos : public LotesNegativosPrueba, public ::testing::WithParamInterface<CasoLotesNegativos> {};

// gtest finds this overload through the namespace of the struct, so both must stay together;
// without it a failing case is printed as raw bytes.
void PrintTo(const CasoLotesNegativos& caso, std::ostream* salida) { *salida << caso.nombre; }

// In LotesCompartidos supply 2 starts at -5, so its first positive of 3 still leaves -2, valued at
// -4. In PrimerLoteSinSaldoDelSuministro lot 2 expires first, but its 4 units belong to supply 2
// and supply 1 draws on lot 3. In FilasSinLoteYLoteSinVencimiento lot 2, without expiry, is used
// before lot 0, and the 2 units left to supply 1 are those of lot 9. In SuministrosQueNoAlcanzan
// the negative numbers jump from 1 to 3, because 2 was reserved for a line that found no stock.
const CasoLotesNegativos kCasosLotesNegativos[] = {
    {.nombre = "LotesCompartidos",
     .lotes = {{1, "2024-01-31", "2"}, {2, "2024-06-30", "3"}, {3, "2025-01-31", "1.5"}, {4, "2023-12-31", "4"}},
     .movimientos = {{1, 2, 1},
                     {2, 5, 1},
                     {3, 9, 1},
                     {1, -7, 1},
                     {2, 4, 2},
                     {4, 1, 2},
                     {2, -9, 2},
                     {3, 2, 2},
                     {4, 3, 3},
                     {4, -3, 3},
                     {2, 6, 3},
                     {1, 2, 2},
                     {1, -5, 2}},
     .agregados = {"14 28 1 2 1 2 0 5 0 14 2 28 1 2026-10-13 3 0 0 0 0 0",
                   "15 28 2 1 2 3 0 3 0 -2 2 -4 1 2026-10-13 3 0 0 0 0 0",
                   "16 28 2 1 2 4 0 5 0 3 3 9 2 2026-10-13 3 0 0 0 0 0",
                   "17 44 1 2 1 0 1 0 5 9 3 27 2 2026-10-13 3 0 0 0 0 0",
                   "18 44 2 1 2 0 2 0 1 2 4 8 4 2026-10-13 3 0 0 0 0 0",
                   "19 44 2 1 2 0 2 0 2 0 1.5 0 3 2026-10-13 3 0 0 0 0 0"},
     .activos = {"0 0", "1 0", "2 1", "3 1", "4 0"},
     .estados = {"1 1 OK 5 9", "2 1 OK 2 0", "2 2 OK 5 0"}},
    {.nombre = "PrimerLoteSinSaldoDelSuministro",
     .lotes = {{1, "2024-01-31", "2"}, {2, "2023-06-30", "3"}, {3, "2025-01-31", "1"}},
     .movimientos = {{2, 4, 2}, {2, 1, 1}, {2, -1, 1}, {3, 5, 1}, {1, 1, 1}, {1, -4, 1}},
     .agregados = {"7 28 1 2 1 2 0 3 0 5 2 10 1 2026-10-06 3 0 0 0 0 0",
                   "8 44 1 2 1 0 1 0 3 2 1 2 3 2026-10-06 3 0 0 0 0 0"},
     .activos = {"0 0", "1 0", "2 1", "3 1"},
     .estados = {"1 1 OK 3 2"}},
    {.nombre = "FilasSinLoteYLoteSinVencimiento",
     .lotes = {{1, "2024-01-31", "2"}, {2, nullptr, "3"}, {3, "2022-01-31", "1"}},
     .movimientos = {{0, 3, 1}, {9, 2, 1}, {2, 2, 1}, {3, 1, 1}, {1, -4, 1}, {3, -2, 1}, {2, 1, 2}, {1, -1, 2}},
     .agregados =
         {"9 28 1 2 1 2 0 1 0 3 1 3 3 2026-10-08 3 0 0 0 0 0", "10 28 1 2 1 3 0 4 0 7 2 14 1 2026-10-08 3 0 0 0 0 0",
          "11 28 2 1 2 4 0 1 0 1 2 2 1 2026-10-08 3 0 0 0 0 0", "12 44 1 2 1 0 1 0 1 6 3 18 2 2026-10-08 3 0 0 0 0 0",
          "13 44 1 2 1 0 2 0 1 5 3 15 2 2026-10-08 3 0 0 0 0 0", "14 44 1 2 1 0 2 0 3 2 0 0 0 2026-10-08 3 0 0 0 0 0",
          "15 44 2 1 2 0 3 0 1 0 3 0 2 2026-10-08 3 0 0 0 0 0"},
     .activos = {"0 0", "1 0", "2 0", "3 0"},
     .estados = {"1 3 OK 1 6", "1 1 OK 3 2", "2 1 OK 1 0"}},
    {.nombre = "SuministrosQueNoAlcanzan",
     .lotes = {{1, "2024-01-31", "2"}, {2, "2024-02-29", "3"}, {3, "2024-03-31", "1"}},
     .movimientos = {{1, 1, 1}, {1, -9, 1}, {2, 2, 1}, {3, -1, 1}, {2, -3, 2}, {3, 1, 2}, {1, 1, 3}, {1, -2, 3}},
     .agregados =
         {"9 28 1 2 1 2 0 8 0 1 2 2 1 2026-10-08 3 0 0 0 0 0", "10 28 1 2 1 3 0 1 0 2 1 2 3 2026-10-08 3 0 0 0 0 0",
          "11 28 2 1 2 4 0 3 0 1 3 3 2 2026-10-08 3 0 0 0 0 0", "12 28 3 2 3 5 0 1 0 0 2 0 1 2026-10-08 3 0 0 0 0 0",
          "13 44 1 2 1 0 1 0 2 0 3 0 2 2026-10-08 3 0 0 0 0 0", "14 44 2 1 2 0 3 0 1 0 1 0 3 2026-10-08 3 0 0 0 0 0"},
     .activos = {"0 0", "1 0", "2 0", "3 0"},
     .estados = {"1 1 OK 6 0", "1 3 OK 1 0", "2 2 OK 2 0", "3 1 OK 1 0"}},
    // El lote 5 (de otro suministro) figura activo sin saldo: el recálculo de todos los lotes
    // lo deja inactivo aunque la corrección no lo toque.
    {.nombre = "OtroLoteSinSaldoQuedaInactivo",
     .lotes = {{1, "2024-01-31", "2"}, {2, "2024-06-30", "3"}, {5, "2025-01-31", "1"}},
     .movimientos = {{1, 2, 1}, {2, 5, 1}, {1, -4, 1}, {5, 3, 2}, {5, -3, 2}},
     .agregados = {"6 28 1 2 1 2 0 2 0 5 2 10 1 2026-10-05 3 0 0 0 0 0",
                   "7 44 1 2 1 0 1 0 2 3 3 9 2 2026-10-05 3 0 0 0 0 0"},
     .activos = {"0 0", "1 0", "2 1", "5 0"},
     .estados = {"1 1 OK 2 3"}},
};

TEST_P(LotesNegativosCasos, DanLasFilasDeSiempre)
{
    const CasoLotesNegativos& caso = GetParam();
    for (const auto& [id, vence, costo] : caso.lotes)
        Insertar(Bd(), "TblLotes",
                 {{"LotId", id},
                  {"LotNro", QString("L%1").arg(id)},
                  {"LotVto", vence ? QVariant(QString::fromLatin1(vence)) : QVariant()},
                  {"LotCos", costo},
                  {"LotAct", 1},
                  {"LotGen", 0},
                  {"LotNac", 0}});
    // One day per row makes the last row the latest: 13 rows end on 2026-10-13, the date of the
    // added ones. Source and programme derive from the supply, 1 and 2 for supply 2, 2 and 3 for
    // supply 3, so values copied from the wrong supply would show.
    int dia = 0;
    for (const auto& [lote, cantidad, suministro] : caso.movimientos)
        Movimiento(lote, cantidad, QDate(2026, 10, 1).addDays(dia++), suministro, 1 + suministro % 2, suministro);
    const int primera = int(caso.movimientos.size()) + 1;
    auto lotes = CargarLotesNegativos(Bd());
    CorregirLotesNegativos(Bd(), lotes, kUsuario);

    QStringList estados;
    // The lines keep the order in which they were loaded, by supply, expiry and lot, so the
    // expected states follow it too.
    for (const LoteNegativo& fila : lotes)
        estados << QString("%1 %2 %3 %4 %5")
                       .arg(fila.suministro)
                       .arg(fila.lote)
                       .arg(fila.estado)
                       .arg(fila.ajuste)
                       .arg(fila.saldoFinal);
    EXPECT_EQ(MovimientosDesde(primera), caso.agregados);
    EXPECT_EQ(LeerFilas(Bd(), "SELECT LotId, LotAct FROM TblLotes ORDER BY LotId"), caso.activos);
    EXPECT_EQ(estados, caso.estados);
}

INSTANTIATE_TEST_SUITE_P(Libros, LotesNegativosCasos, ::testing::ValuesIn(kCasosLotesNegativos),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
