/*
 * Checks the balances worked out from the movement ledger: by supply, by lot, up to a day, by
 * source and programme, and the alert counts built on them. Most tests start from the loaded
 * sample ledger, add or change a few rows and compare with totals traced by hand. Source balances
 * start from the last report and add later movements, so they also depend on GestionActual. The
 * alert tests go further: they write through several routes and connections, because the count
 * reuses earlier sums and must still notice every one of those changes.
 */
#include "LibroPrueba.h"

#include "database/Filas.h"
#include "shared/BackUp.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresSaldo.h"
#include "support/FilasPrueba.h"

#include <functional>
#include <utility>

namespace {

class Saldos : public LibroPrueba {
protected:
    void SetUp() override { CargarLibro(); }
};

TEST_F(Saldos, SaldoDeSuministroYDeLoteSumanTodoElLibro)
{
    struct Caso {
        int sel;
        int lote;  // 0: el saldo del suministro
        int esperado;
    };
    // The lots of supply 1 add up to its total: 50 + 52 + 37 = 139. Negative balances are returned
    // as they are, not cut to 0, as lot 4 shows with 10 − 13 = -3.
    const Caso casos[] = {
        {1, 0, 139},  // 100 + 50 − 30 − 20 − 5 + 40 − 15 + 12 + 7, toda fuente, programa y fecha
        {2, 0, 1},    // 10 − 13 + 4
        {4, 0, 0},    // nunca se movió
        {99, 0, 0},   // no existe
        {1, 1, 50},   // 100 − 30 − 20
        {1, 2, 52},   // 50 − 5 + 7
        {1, 3, 37},   // 40 − 15 + 12
        {2, 4, -3},   // el lote negativo
        {2, 1, 0},    // un lote que este suministro no movió
    };
    for (const Caso& c : casos) {
        const int saldo = c.lote ? SaldoLote(bd(), c.sel, c.lote) : SaldoSuministro(bd(), c.sel);
        EXPECT_EQ(saldo, c.esperado) << "suministro " << c.sel << " lote " << c.lote;
    }
}

TEST_F(Saldos, SaldoHastaUnDiaCuentaEseDiaEntero)
{
    EXPECT_EQ(SaldoSuministroHasta(bd(), 1, {2021, 1, 30}), 150);
    // The 30 units that left on 31 January are already discounted on that date, taking 150 to 120.
    // A limit that stopped at the start of the day would still give 150.
    EXPECT_EQ(SaldoSuministroHasta(bd(), 1, {2021, 1, 31}), 120);
    EXPECT_EQ(SaldoSuministroHasta(bd(), 1, {2021, 2, 1}), 100);
    EXPECT_EQ(SaldoSuministroHasta(bd(), 1, {2020, 12, 1}), 0);
    EXPECT_EQ(SaldoLoteHasta(bd(), 2, 4, {2021, 3, 19}), 10);
    EXPECT_EQ(SaldoLoteHasta(bd(), 2, 4, {2021, 3, 20}), -3);
}

TEST_F(Saldos, SaldoActualFuenteParteDelUltimoInformeMasLoPosterior)
{
    struct Caso {
        int sel;
        int fuente;
        int programa;
        int esperado;
        const char* porque;
    };
    // The starting figure and the date from which movements are added must come from the same
    // report. In the first case the 120 already includes the 30 that left on 31/01; adding that
    // day again would give 65 instead of 95. Programme 0 takes the whole source, while a specific
    // programme starts from its own IMMAP and counts just its own movements.
    const Caso casos[] = {
        {1, 1, 0, 95, "IMMA de enero 120, más lo posterior al 31/01 (−20 − 5); el 31/01 no se suma"},
        {1, 3, 0, 12, "IMMA de enero V 5, más 7 de mayo"},
        {1, 2, 0, 37, "IMMA de enero P 0, más toda la fuente 2 de todo programa: 40 − 15 + 12"},
        {1, 2, 4, 31, "IMMAP de febrero del programa 4 (46), más lo del programa 4 después del 28/02: −15"},
        {1, 2, 5, 12, "sin IMMAP del programa 5: lo del programa 5 desde el 1 de enero"},
        {2, 1, 0, -3, "sin informe: desde el 1 de enero de 2021, sin la entrada del 31/12/2020"},
        {5, 1, 0, 5, "último informe de la gestión anterior (diciembre, 8), más −3 de enero"},
        {4, 1, 0, 0, "sin informe ni movimientos"},
    };
    for (const Caso& c : casos) EXPECT_EQ(SaldoActualFuente(bd(), c.sel, c.fuente, c.programa), c.esperado) << c.porque;
}

// Los saldos de todos los suministros en una pasada son los de uno en uno, en cada fuente y
// programa y en dos gestiones (con y sin informes antes de ellas).
TEST_F(Saldos, LosSaldosActualesDeVariosSuministrosSonLosDeUnoEnUno)
{
    const QList<int> suministros{1, 2, 4, 5, 99};
    const std::pair<int, int> fuentes[] = {{1, 0}, {2, 0}, {3, 0}, {2, 4}, {2, 5}, {4, 0}};
    for (int gestion : {2021, 2020}) {
        GestionActual = gestion;
        for (const auto& [fuente, programa] : fuentes) {
            const QHash<int, int> saldos = SaldosActualesFuente(bd(), suministros, fuente, programa);
            // Supplies without movements, and even the nonexistent 99, need an entry in the result
            // too.
            EXPECT_EQ(saldos.size(), suministros.size());
            // The default -999 makes a missing key fail; a plain lookup would return 0 and pass as
            // a real empty balance.
            for (int sel : suministros)
                EXPECT_EQ(saldos.value(sel, -999), SaldoActualFuente(bd(), sel, fuente, programa))
                    << gestion << " fuente " << fuente << " programa " << programa << " suministro " << sel;
        }
    }
}

TEST_F(Saldos, SaldoActualFuenteSinInformeEnOtraGestion)
{
    // Starting in 2020 brings in the entry of 31/12/2020: 4 + 10 − 13 = 1, against the -3 obtained
    // for 2021.
    GestionActual = 2020;
    // Sin informe que tenga al suministro 2: lo suyo desde el 1 de enero de 2020, todo.
    EXPECT_EQ(SaldoActualFuente(bd(), 2, 1, 0), 1);
}

TEST_F(Saldos, SaldoDeDiciembreDeLaGestionAnterior)
{
    // The December consulted is that of the year before GestionActual, here 2020.
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 1, 1), 100);
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 1, 3), 5);
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 1, 2), 0);  // la fuente 2 va por programa
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 5, 1), 8);
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 2, 1), 0);  // sin línea
    EXPECT_EQ(SaldoDiciembreIMMAP(bd(), 1, 4), 6);
    EXPECT_EQ(SaldoDiciembreIMMAP(bd(), 1, 5), 0);
    // A year without a December report gives 0; it does not fall back to the older December of
    // 2020.
    GestionActual = 2022;  // el diciembre de 2021 no existe
    EXPECT_EQ(SaldoDiciembreIMMA(bd(), 1, 1), 0);
    EXPECT_EQ(SaldoDiciembreIMMAP(bd(), 1, 4), 0);
}

TEST_F(Saldos, TieneSaldoProgramaCuandoAlgunSuministroNoEstaEnCero)
{
    EXPECT_TRUE(TieneSaldoPrograma(bd(), 4));   // 40 − 15
    EXPECT_FALSE(TieneSaldoPrograma(bd(), 9));  // sin filas
    Movimiento(20, 10, 1, 2, 7, 5, 3, {2021, 6, 1});
    Movimiento(21, 40, 1, 2, 7, 5, 3, {2021, 6, 2});
    EXPECT_FALSE(TieneSaldoPrograma(bd(), 7));  // +5 y −5 del mismo suministro
    // The balance has to be checked supply by supply: a single sum over programme 8 would be 5 − 5
    // = 0 and would hide both.
    Movimiento(22, 10, 1, 2, 8, 5, 3, {2021, 6, 1});
    Movimiento(23, 40, 2, 2, 8, 5, 4, {2021, 6, 1});
    EXPECT_TRUE(TieneSaldoPrograma(bd(), 8));  // +5 en uno y −5 en otro no se anulan
}

TEST_F(Saldos, UltimoSaldoEsElDeLaFilaMasNueva)
{
    // A leftover value, so that the 139 below can only come from the call.
    UltimoSaldo = 77;
    EXPECT_TRUE(UltimoSaldoMovimiento(bd(), 1));
    EXPECT_EQ(UltimoSaldo, 139);
    EXPECT_TRUE(UltimoSaldoMovimiento(bd(), 2));
    EXPECT_EQ(UltimoSaldo, 1);  // la fila 12 es la última escrita aunque su fecha sea anterior
    // With no row the function returns false and also sets the global to 0, instead of leaving the
    // 1 from the previous supply.
    EXPECT_FALSE(UltimoSaldoMovimiento(bd(), 4));
    EXPECT_EQ(UltimoSaldo, 0);
}

TEST_F(Saldos, FechasDelLibro)
{
    EXPECT_EQ(UltimaFechaMovimiento(bd()), QDate(2021, 5, 5));
    EXPECT_EQ(FechaInventarioInicial(bd()), QDate(2020, 12, 15));
}

TEST_F(Saldos, LaUltimaFechaEsLaMasAltaDeCualquierSuministro)
{
    // La fecha más alta puede estar en cualquier suministro, escrita antes o después, y
    // también en una fila sin suministro.
    InsertarFilaBase(bd(), "TblMovimiento", {{"MovId", 40}, {"SelId", 9}, {"MovFch", "2021-06-30"}});
    // Written later but with an earlier date, so it must not displace 30 June: the date decides
    // here, not the order of writing.
    InsertarFilaBase(bd(), "TblMovimiento", {{"MovId", 41}, {"SelId", 3}, {"MovFch", "2021-05-01"}});
    EXPECT_EQ(UltimaFechaMovimiento(bd()), QDate(2021, 6, 30));
    // A search that went supply by supply would skip this null SelId and stay at 30 June.
    InsertarFilaBase(bd(), "TblMovimiento", {{"MovId", 42}, {"SelId", QVariant()}, {"MovFch", "2021-07-02"}});
    EXPECT_EQ(UltimaFechaMovimiento(bd()), QDate(2021, 7, 2));
}

TEST_F(Saldos, ContarSuministrosEnAlerta)
{
    Suministro(6, 1, "M006", 10);
    // One entry and one exit of 5 leave a balance of 0 with movements behind it, which is what
    // separates supply 6 from supply 4.
    Movimiento(30, 10, 6, 1, 0, 5, 1, {2021, 6, 1});
    Movimiento(31, 30, 6, 1, 0, 5, 1, {2021, 6, 2});
    Suministro(7, 1, "M007", 0, 0, 0);  // inactivo con saldo 0
    Movimiento(32, 10, 7, 1, 0, 5, 1, {2021, 6, 1});
    Movimiento(33, 30, 7, 1, 0, 5, 1, {2021, 6, 2});
    // "Cer": sólo el 6 (el 4 nunca se movió, el 7 está inactivo).
    EXPECT_EQ(ContarSuministrosSaldo(bd(), "Cer"), 1);
    // "Min": el 6 (0 < 10) y el 2 (1 < 5); no el 1 (139) ni el 5 (inactivo).
    EXPECT_EQ(ContarSuministrosSaldo(bd(), "Min"), 2);
    // An unknown kind counts nothing, rather than falling into one of the other two.
    EXPECT_EQ(ContarSuministrosSaldo(bd(), "Otro"), 0);
}

// El menú de estado repite la cuenta mientras nada cambie; lo escrito por esta conexión o
// por otra, y lo que se deshace, se vuelve a contar.
TEST_F(Saldos, LasAlertasSiguenCadaCambioDelLibroYDeLaSeleccion)
{
    const auto cuentas = [this] {
        const AlertasSaldo alertas = ContarAlertasSaldo(bd());
        return std::pair(alertas.cero, alertas.minimo);
    };
    EXPECT_EQ(cuentas(), std::pair(0, 1));  // el 2: 1 < 5
    EXPECT_EQ(cuentas(), std::pair(0, 1));
    // Supply 2 goes from 1 to 0 and now counts twice, as a zero balance and as one below its
    // minimum of 5.
    Movimiento(30, 30, 2, 1, 0, 1, 5, {2021, 6, 1});
    EXPECT_EQ(cuentas(), std::pair(1, 1));
    {
        // Inside the transaction supply 2 rises to 8 and leaves both counts. The block ends
        // without Confirmar, so the entry is undone and the next count must return to (1, 1), not
        // keep what was seen inside.
        Transaccion transaccion(bd());
        Movimiento(31, 10, 2, 1, 0, 8, 5, {2021, 6, 2});
        EXPECT_EQ(cuentas(), std::pair(0, 0));
    }
    EXPECT_EQ(cuentas(), std::pair(1, 1));
    // Written through a second connection: the minimum of supply 1 becomes 200, above its 139, and
    // the count on the first connection has to notice.
    BaseDatos::Abrir(bd().Ruta(), bd().Clave())->Ejecutar("UPDATE TblSeleccion SET SelSal = 200 WHERE SelId = 1");
    EXPECT_EQ(cuentas(), std::pair(1, 2));
    // An inactive supply leaves both counts, although its balance is still 0.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 2");
    EXPECT_EQ(cuentas(), std::pair(0, 1));
}

// Después de cada manera de escribir el libro, la cuenta que parte de los saldos ya sumados
// es la misma que una cuenta entera hecha de nuevo.
TEST_F(Saldos, LasAlertasSumanDeNuevoSoloLoCambiadoYSiempreIgualanLaCuentaEntera)
{
    const auto cuentas = [this] {
        const AlertasSaldo alertas = ContarAlertasSaldo(bd());
        return std::pair(alertas.cero, alertas.minimo);
    };
    // Dentro de una transacción se cuenta todo el libro, sin lo guardado.
    const auto enteras = [&] {
        Transaccion transaccion(bd());
        return cuentas();
    };
    const auto otraConexion = [this](const char* sql) { BaseDatos::Abrir(bd().Ruta(), bd().Clave())->Ejecutar(sql); };
    struct Paso {
        const char* caso;
        std::function<void()> escribir;
        std::pair<int, int> esperado;
    };
    // The steps run in order on the same ledger and each expected pair builds on the earlier ones,
    // so moving or removing a step changes those after it. For example, row 30 is first an exit
    // that leaves supply 2 at 0, then an entry of 7 that takes it to 8, and then passes to supply
    // 4, which returns supply 2 to 1, below its minimum.
    const Paso pasos[] = {
        {"una distribución deja el 2 en 0",
         [&] {
             Movimiento(30, 30, 2, 1, 0, 1, 5, {2021, 6, 1});
         },
         {1, 1}},
        {"la fila cambia de cantidad",
         [&] { EscribirBase(bd(), "UPDATE TblMovimiento SET MovSal = 0, MovEnt = 7 WHERE MovId = 30"); },
         {0, 0}},
        {"la fila pasa a otro suministro",
         [&] { EscribirBase(bd(), "UPDATE TblMovimiento SET SelId = 4 WHERE MovId = 30"); },
         {0, 1}},
        {"se borra un documento entero",
         [&] { EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE SelId = 2"); },
         {0, 0}},
        {"lo deshecho no cuenta",
         [&] {
             // Counting before the undo is deliberate: the 0 that supply 4 shows inside the
             // transaction must not survive as a remembered balance.
             Transaccion transaccion(bd());
             Movimiento(31, 30, 4, 1, 0, 7, 5, {2021, 6, 2});
             cuentas();
         },
         {0, 0}},
        {"lo confirmado en una transacción",
         [&] {
             // The same exit, now confirmed: supply 4 has 7 − 7 = 0 and enters the zero count.
             Transaccion transaccion(bd());
             Movimiento(31, 30, 4, 1, 0, 7, 5, {2021, 6, 2});
             transaccion.Confirmar();
         },
         {1, 0}},
        {"otra conexión borra la fila", [&] { otraConexion("DELETE FROM TblMovimiento WHERE MovId = 31"); }, {0, 0}},
        {"cambia el saldo mínimo",
         [&] { EscribirBase(bd(), "UPDATE TblSeleccion SET SelSal = 200 WHERE SelId = 1"); },
         {0, 1}},
        {"el libro se rehace como en las actualizaciones",
         [&] {
             // CREATE TABLE AS copies rows but not triggers or indexes, and SQLite drops those
             // together with their table, so nothing attached to the old ledger survives. The two
             // scripts swap the tables in opposite orders, with a count in between so that the
             // second one also starts from remembered sums.
             EscribirGuionBase(bd(),
                               "ALTER TABLE TblMovimiento RENAME TO TblMovimientoVieja; "
                               "CREATE TABLE TblMovimiento AS SELECT * FROM TblMovimientoVieja; "
                               "DROP TABLE TblMovimientoVieja;");
             cuentas();
             EscribirGuionBase(bd(),
                               "CREATE TABLE TblMovimientoNueva AS SELECT * FROM TblMovimiento; "
                               "DROP TABLE TblMovimiento; ALTER TABLE TblMovimientoNueva RENAME TO TblMovimiento;");
         },
         {0, 1}},
        {"y se sigue escribiendo",
         [&] {
             Movimiento(32, 30, 4, 1, 0, 7, 5, {2021, 6, 3});
         },
         {1, 1}},
        {"se quita la última fila y otra toma su rowid",
         [&] {
             // Without AUTOINCREMENT, SQLite gives a new row the highest rowid plus one, so this
             // one reuses the number just freed. The row count and the highest rowid end up as
             // before, although supply 4 is back at 7 and supply 1 has risen to 639.
             EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MovId = 32");
             Movimiento(33, 10, 1, 1, 0, 500, 5, {2021, 6, 4});
         },
         {0, 0}},
        {"se olvidan los saldos sumados antes de borrar",
         [&] {
             // With the sums forgotten, the next count has to start over and still see the
             // deletion: supply 1 returns to 139, below the 200 set earlier.
             OlvidarSaldosRecordados(bd());
             EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MovId = 33");
         },
         {0, 1}},
        {"se vacía el libro", [&] { EscribirBase(bd(), "DELETE FROM TblMovimiento"); }, {0, 0}},
    };
    // This first count comes before any step so that the first write already finds sums to update.
    EXPECT_EQ(cuentas(), std::pair(0, 1));
    for (const Paso& paso : pasos) {
        SCOPED_TRACE(paso.caso);
        paso.escribir();
        EXPECT_EQ(cuentas(), paso.esperado);
        // Comparing the full count with the same pair tells an error in the remembered sums from a
        // wrong expectation.
        EXPECT_EQ(enteras(), paso.esperado);
    }
}

// Los saldos sumados viven sólo en la conexión: ni la base ni su copia los llevan.
TEST_F(Saldos, LosSaldosSumadosNoQuedanEnNingunArchivo)
{
    // Temporary objects are not listed in sqlite_master, so a name that shows up here was written
    // to the database itself.
    const auto objetos = [](BaseDatos& base) {
        QStringList nombres;
        Consulta consulta(base, "SELECT type || ' ' || name AS Nombre FROM sqlite_master ORDER BY 1");
        while (consulta.Siguiente()) nombres << consulta.Texto("Nombre");
        return nombres;
    };
    const QStringList antes = objetos(bd());
    auto conexion = BaseDatos::Abrir(bd().Ruta(), bd().Clave(), BaseDatos::Modo::CopiaAdjunta);
    EXPECT_EQ(ContarAlertasSaldo(*conexion).minimo, 1);
    // Row 12 was an entry of 4, so supply 2 goes from 1 to 5. The minimum is 5 and the comparison
    // is strict, so the alert disappears.
    conexion->Ejecutar("UPDATE TblMovimiento SET MovEnt = 8 WHERE MovId = 12");
    // La escritura quedó anotada para la cuenta siguiente.
    EXPECT_EQ(conexion->Valor("SELECT count(*) FROM temp.qSaldosCambiados").toInt(), 1);
    // Exported while the change is still noted and not yet counted, the moment when a temporary
    // table could most easily slip into the copy.
    ExportarBaseDatos(*conexion, Ruta("copia.mdb"));
    EXPECT_EQ(ContarAlertasSaldo(*conexion).minimo, 0);
    conexion.reset();

    EXPECT_EQ(objetos(bd()), antes);
    auto copia = BaseDatos::Abrir(Ruta("copia.mdb"), bd().Clave());
    EXPECT_EQ(objetos(*copia), antes);
    // The copy carries the changed movement, and its count is worked out from the rows alone.
    EXPECT_EQ(ContarAlertasSaldo(*copia).minimo, 0);
}

// Does not call CargarLibro, so its tests start without the sample movements.
class LibroVacio : public LibroPrueba {};

TEST_F(LibroVacio, SinFilasNoHaySaldosNiFechas)
{
    EXPECT_EQ(SaldoSuministro(bd(), 1), 0);
    EXPECT_EQ(SaldoLote(bd(), 1, 1), 0);
    EXPECT_EQ(SaldoActualFuente(bd(), 1, 1, 0), 0);
    // With no rows the dates come back invalid, so a caller has to check isValid before using
    // them.
    EXPECT_FALSE(UltimaFechaMovimiento(bd()).isValid());
    EXPECT_FALSE(FechaInventarioInicial(bd()).isValid());
    EXPECT_FALSE(ExistenMovimientosAntes(bd(), 12));
    EXPECT_EQ(ContarSuministrosSaldo(bd(), "Cer"), 0);
}

TEST_F(LibroVacio, MovimientosHastaElFinDelMesConFebreroBisiesto)
{
    GestionActual = 2020;
    // The 29th falls after a fixed limit of 28 February, so month 2 finds it only if its end
    // follows the leap year of GestionActual.
    Movimiento(1, 10, 1, 1, 0, 5, 1, {2020, 2, 29});
    EXPECT_FALSE(ExistenMovimientosAntes(bd(), 1));
    EXPECT_TRUE(ExistenMovimientosAntes(bd(), 2));
    EXPECT_TRUE(ExistenMovimientosAntes(bd(), 12));
}

}  // namespace
