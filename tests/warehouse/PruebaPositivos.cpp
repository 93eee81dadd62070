/*
 * Checks the numbering and saving of positive adjustments, both when they succeed and when they
 * must leave no trace. Linea and Ajuste build the document, GuardarPositivo saves it, and the
 * tests read the rows back or compare two Estado snapshots taken around the call. The fixture's
 * single entry line gives supply 1 its starting balance and takes movement key 1, and the expected
 * keys and balances continue from there.
 */
#include "ApoyoVentanaDocumento.h"

#include "shared/BaseDatos.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/Rechazos.h"
#include "warehouse/Positivos.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Un ajuste positivo guardado por su función de dominio, con el suministro 1 en 10 unidades
// (la entrada 1 del 5 de marzo) y hoy 10 de marzo de 2026.
class GuardadoPositivo : public DocumentosAlmacenPrueba {
protected:
    GuardadoPositivo()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        EtapaActual = 8;
        UsuarioActual = 0;
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 10}}});
    }
    // Releases the fixed time, which would otherwise outlive this test.
    ~GuardadoPositivo() override { FijarAhora({}); }

    // The two costs differ on purpose when the line is not marked: costo is 4 and costoValor is
    // 2.5, so a test can tell which one reached each column. A marked line uses 4 for both.
    static LineaEntrada Linea(int suministro, qint64 cantidad, const QString& lote, bool valorizar = false)
    {
        return {.suministro = suministro,
                .lote = lote,
                .generico = "SI",
                .nacional = "NO",
                .vencimiento = QDate(2027, 5, 3),
                .cantidad = cantidad,
                .costo = "4",
                .valorizar = valorizar,
                .costoValor = valorizar ? QString("4") : QString("2.5")};
    }
    // Number 2 is the default because it is the first one given when no adjustment exists.
    static DatosPositivo Ajuste(std::vector<LineaEntrada> lineas, int numero = 2)
    {
        DatosPositivo ajuste;
        ajuste.numero = numero;
        ajuste.tipo = 21;
        ajuste.proveedor = 0;
        ajuste.representante = 2;
        // The leading zeros and a length beyond any 64-bit integer show that the document is kept
        // as text: passing through a number would change it.
        ajuste.documento = "000123456789012345678901234567890123456789012";
        ajuste.fuente = 1;
        ajuste.fecha = QDate(2026, 3, 10);
        ajuste.observacion = "SOBRANTE DEL CONTEO";
        ajuste.lineas = std::move(lineas);
        return ajuste;
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    // Lo que un guardado toca, para ver que un rechazo o un fallo no dejó nada.
    static QStringList Estado()
    {
        QStringList estado;
        for (const char* tabla : {"TblPositivos", "TblMovimiento", "TblLotes", "TblObservaciones", "TblRestriccion"})
            estado << QString::number(Contar(tabla));
        // Row counts do not reveal an UPDATE, so the two values that a save may change in place
        // are added to the snapshot.
        estado << bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 3").toString()
               << bd().Valor("SELECT ifnull(AdmUlt, '') FROM TblAdministrativos").toString();
        return estado;
    }
};

// The next number is the highest saved plus one, and never below 2. Gaps are not filled: with 1, 2
// and 7 saved the answer is 8, not 3.
TEST_F(GuardadoPositivo, ElNumeroEmpiezaEnDosConOSinElDelInventarioInicial)
{
    const struct {
        const char* caso;
        std::vector<int> guardados;
        int siguiente;
    } casos[] = {
        {.caso = "ninguno", .guardados = {}, .siguiente = 2},
        {.caso = "sólo el inventario", .guardados = {1}, .siguiente = 2},
        {.caso = "hasta el 7", .guardados = {1, 2, 7}, .siguiente = 8},
        {.caso = "sin el inventario", .guardados = {4}, .siguiente = 5},
    };
    for (const auto& caso : casos) {
        // The cases share one database, so each starts by emptying the table; otherwise the 7 of
        // the third case would still count in the fourth.
        EscribirBase(bd(), "DELETE FROM TblPositivos");
        for (int numero : caso.guardados) Positivo({.id = numero, .numero = "P", .tipo = 21});
        EXPECT_EQ(NumeroPositivoSiguiente(), caso.siguiente) << caso.caso;
    }
}

TEST_F(GuardadoPositivo, EscribeLaCabeceraYUnaFilaPorLineaConElTipoYElSaldoCorrido)
{
    // Starting supply 3 at cost 0 makes the 4 written by the marked line visible at the end.
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 3");
    ASSERT_TRUE(GuardarPositivo(Ajuste({Linea(1, 5, "A"), Linea(1, 3, "B"), Linea(3, 2, "C", true)})));

    EXPECT_EQ(CabeceraIngreso("Pos", 2), "0|2|000123456789012345678901234567890123456789012|SOBRANTE DEL CONTEO");

    // EntId, SalId and NegId are added so that one check covers the three links to other kinds of
    // document; the same is done with their quantities. The order by MovId matches the order of
    // the lines.
    Consulta filas(bd(),
                   "SELECT MovId, MvsId, SelId, EntId + SalId + NegId, MovPos, MovEnt + MovSal + MovNeg, "
                   "MovSdo, MovCos, MovVal, FinId, PrgId FROM TblMovimiento WHERE PosId = 2 ORDER BY MovId");
    struct Esperada {
        int movId, selId;
        qint64 cantidad, saldo;
        const char* valor;
    };
    // 10 + 5 = 15 a 2.5 es 37.5; la segunda línea del mismo suministro sigue desde 15; la
    // marcada valora su saldo a su propio costo.
    const Esperada esperadas[] = {
        {.movId = 2, .selId = 1, .cantidad = 5, .saldo = 15, .valor = "37.5"},
        {.movId = 3, .selId = 1, .cantidad = 3, .saldo = 18, .valor = "45"},
        {.movId = 4, .selId = 3, .cantidad = 2, .saldo = 2, .valor = "8"},
    };
    for (const Esperada& esperada : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        EXPECT_EQ(filas.Entero(0), esperada.movId);
        EXPECT_EQ(filas.Entero(1), 21) << esperada.movId;
        EXPECT_EQ(filas.Entero(2), esperada.selId);
        EXPECT_EQ(filas.Entero(3), 0);
        EXPECT_EQ(filas.Largo(4), esperada.cantidad);
        EXPECT_EQ(filas.Entero(5), 0);
        EXPECT_EQ(filas.Largo(6), esperada.saldo) << esperada.movId;
        // Every row stores the line's own cost, 4, while the value comes from costoValor: 18 x 2.5
        // = 45 for the second line and 2 x 4 = 8 for the marked one.
        EXPECT_EQ(filas.Texto(7), "4");
        EXPECT_EQ(filas.Texto(8), esperada.valor) << esperada.movId;
        EXPECT_EQ(filas.Entero(9), 1);
        EXPECT_EQ(filas.Entero(10), 0);
    }
    EXPECT_FALSE(filas.Siguiente());
    // Sólo la línea marcada da costo; el suministro 1 conserva el suyo.
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 3").toString(), "4");
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "1.00");
}

TEST_F(GuardadoPositivo, UnNumeroYaGuardadoSeNiegaSinEscribir)
{
    // Takes the number that Ajuste uses by default. The snapshot comes after this row, so it must
    // be found unchanged once the save is refused.
    Positivo({.id = 2, .numero = "OTRA COPIA", .tipo = 21});
    const QStringList antes = Estado();
    EXPECT_TRUE(MensajeRechazo([this] {
                    GuardarPositivo(Ajuste({Linea(3, 2, "C", true)}));
                }).startsWith("¡El registro Nº 2 ya fue guardado!"));
    EXPECT_EQ(Estado(), antes);
}

TEST_F(GuardadoPositivo, UnFalloEnCualquierPasoNoDejaNadaEscrito)
{
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId = 3");
    const char* pasos[] = {"INSERT ON TblObservaciones",  "INSERT ON TblPositivos", "INSERT ON TblLotes",
                           "INSERT ON TblMovimiento",     "UPDATE ON TblSeleccion", "INSERT ON TblRestriccion",
                           "UPDATE ON TblAdministrativos"};
    // The lines are chosen to reach every step in the list: the marked one causes the update of
    // TblSeleccion, and the lots named C and D are new, so TblLotes gets an insert.
    const auto ajuste = Ajuste({Linea(3, 2, "C", true), Linea(1, 2, "D")});
    for (const char* paso : pasos) {
        // The trigger makes one chosen statement fail. In SQLite, ABORT undoes only that statement
        // and leaves the transaction open, so the earlier steps disappear only if the save itself
        // rolls back.
        bd().Ejecutar(std::string("CREATE TEMP TRIGGER Falla BEFORE ") + paso +
                      " BEGIN SELECT RAISE(ABORT, 'falla'); END");
        const QStringList antes = Estado();
        // A successful save moves the stage from 9 to 10, as the end of the test shows; after a
        // failure the value in memory must still be 9, in step with the database.
        EtapaActual = 9;
        EXPECT_THROW(GuardarPositivo(ajuste), ErrorBaseDatos) << paso;
        EXPECT_EQ(Estado(), antes) << paso;
        EXPECT_EQ(EtapaActual, 9) << paso;
        EXPECT_FALSE(bd().EnTransaccion()) << paso;
        // The trigger lives as long as the connection. Dropping it frees its name for the next
        // step and lets the final save through.
        bd().Ejecutar("DROP TRIGGER temp.Falla");
    }
    // The same document now saves, which shows that the triggers caused the failures and that none
    // of the attempts used up its number.
    EXPECT_TRUE(GuardarPositivo(ajuste));
    EXPECT_EQ(EtapaActual, 10);
}

}  // namespace
