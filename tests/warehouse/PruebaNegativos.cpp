/*
 * Checks how a negative adjustment is saved, by reading back the tables it writes. The fixture
 * enters a known stock under a fixed clock, and Ajuste wraps the lines of each test in a document
 * that is otherwise valid, so a refusal comes from what the test changed. One test follows a good
 * save down to its single movement row, another changes the database or the lines so that the save
 * must refuse, and the last calls CerrarLotesAgotados directly.
 */
#include "ApoyoFrmAlmRep.h"

#include "database/Filas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "support/Rechazos.h"
#include "warehouse/Negativos.h"
#include "warehouse/SalidasLotes.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>

namespace {

// Hoy 10 de marzo de 2026; la entrada 1 del 5 de marzo dejó el suministro 1 en 100: 60 en
// el lote 1 y 40 en el 2; y el suministro 2 en 4, en el lote 3.
class GuardadoNegativo : public DocumentosAlmacenPrueba {
protected:
    // The three lines of this entry take the first three movement keys, which is why the first
    // adjustment row is expected with MovId 4.
    GuardadoNegativo()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 60}, {1, 2, 40}, {2, 3, 4}}});
        EtapaActual = 8;
    }
    // The fixed time is shared by the whole process, so it is released here and does not reach the
    // tests that run later.
    ~GuardadoNegativo() override { FijarAhora({}); }

    // The number is asked for at the moment of the call, so the document takes the next free one;
    // a test that needs a particular number overwrites it afterwards. Type 41 is the value
    // expected later in MvsId.
    static DatosNegativo Ajuste(std::vector<LineaNegativo> lineas)
    {
        return {.numero = NumeroNegativoSiguiente(),
                .receptor = 1,
                .representante = 1,
                .tipo = 41,
                .fuente = 1,
                .programa = 0,
                .fecha = QDate(2026, 3, 10),
                .observacion = {},
                .lineas = std::move(lineas)};
    }
    // The table name is joined to the SQL text because a name cannot be bound as a parameter; pass
    // only literals.
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    static int LoteActivo(int lote)
    {
        return bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt();
    }
};

// The balance belongs to the supply and not to the lot: 100 - 30 = 70, although lot 2 itself drops
// from 40 to 10. The value is that balance at the cost of the line, 70 x 2.50 = 175. Lot 2 still
// holds 10, so it stays active, and no lot is created.
TEST_F(GuardadoNegativo, LaLineaDejaElSaldoDelSuministroValoradoAlCostoDelLote)
{
    EXPECT_EQ(NumeroNegativoSiguiente(), 1);
    const int lotes = Contar("TblLotes");
    ASSERT_TRUE(GuardarNegativo(Ajuste({{.suministro = 1, .lote = 2, .cantidad = 30, .costo = "2.50"}})));
    Consulta fila(bd(),
                  "SELECT MovId, NegId, MvsId, MovNeg, MovSdo, MovCos, MovVal, LotId FROM TblMovimiento "
                  "WHERE NegId > 0");
    ASSERT_TRUE(fila.Siguiente());
    EXPECT_EQ(fila.Entero(0), 4);
    EXPECT_EQ(fila.Entero(1), 1);
    EXPECT_EQ(fila.Entero(2), 41);
    EXPECT_EQ(fila.Entero(3), 30);
    EXPECT_EQ(fila.Entero(4), 70);
    EXPECT_EQ(fila.Texto(5), "2.50");
    EXPECT_EQ(fila.Texto(6), "175");
    EXPECT_EQ(fila.Entero(7), 2);
    EXPECT_FALSE(fila.Siguiente());
    EXPECT_EQ(Contar("TblLotes"), lotes);
    EXPECT_EQ(LoteActivo(2), 1);
    EXPECT_EQ(NumeroNegativoSiguiente(), 2);
}

TEST_F(GuardadoNegativo, DentroDeLaTransaccionVuelveAMirarNumeroLotesYFecha)
{
    // Each case names the start of the message it expects. Lot 3 holds 4 units: lowering its entry
    // to 3 makes a request for 4 fail, and lines of 3 and 2 add up to 5. In the last case the
    // movements move to 11 March, one day after the adjustment.
    const struct {
        const char* caso;
        const char* preparar;
        std::vector<LineaNegativo> lineas;
        const char* comienzo;
    } casos[] = {
        {.caso = "número tomado",
         .preparar = "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) VALUES (1, 1, 1, 0)",
         .lineas = {{.suministro = 1, .lote = 1, .cantidad = 1, .costo = "1.50"}},
         .comienzo = "¡El registro Nº 1 ya fue guardado!"},
        {.caso = "lote sin saldo",
         .preparar = "UPDATE TblMovimiento SET MovEnt = 3 WHERE LotId = 3",
         .lineas = {{.suministro = 2, .lote = 3, .cantidad = 4, .costo = "1000.00"}},
         .comienzo = "¡Alguno de los lotes ya no tiene saldo suficiente!"},
        // Dos líneas del mismo lote se suman: cada una cabe, juntas no.
        {.caso = "dos líneas de un lote",
         .preparar = "",
         .lineas = {{.suministro = 2, .lote = 3, .cantidad = 3, .costo = "1000.00"},
                    {.suministro = 2, .lote = 3, .cantidad = 2, .costo = "1000.00"}},
         .comienzo = "¡Alguno de los lotes ya no tiene saldo suficiente!"},
        {.caso = "lote de otro suministro",
         .preparar = "",
         .lineas = {{.suministro = 1, .lote = 3, .cantidad = 1, .costo = "1000.00"}},
         .comienzo = "¡Alguno de los lotes ya no tiene saldo suficiente!"},
        {.caso = "movimiento posterior",
         .preparar = "UPDATE TblMovimiento SET MovFch = '2026-03-11'",
         .lineas = {{.suministro = 1, .lote = 1, .cantidad = 1, .costo = "1.50"}},
         .comienzo = "La fecha no puede ser menor a (11/03/2026)."},
    };
    for (const auto& caso : casos) {
        Transaccion transaccion(bd());  // sin confirmar: se deshace al terminar el caso
        if (*caso.preparar) bd().Ejecutar(caso.preparar);
        // The counts are taken after the preparation, so a row inserted by the case itself is not
        // mistaken for something the save wrote.
        const int movimientos = Contar("TblMovimiento");
        const int negativos = Contar("TblNegativos");
        const int observaciones = Contar("TblObservaciones");
        servicios.Limpiar();
        DatosNegativo ajuste = Ajuste(caso.lineas);
        // In the first case number 1 is already taken and Ajuste would have moved on to the next
        // one; forcing it back to 1 produces the clash.
        ajuste.numero = 1;
        ajuste.observacion = QStringLiteral("NO SE GUARDA");
        EXPECT_TRUE(MensajeRechazo([&] { GuardarNegativo(ajuste); }).startsWith(QString::fromUtf8(caso.comienzo)))
            << caso.caso;
        EXPECT_EQ(Contar("TblMovimiento"), movimientos) << caso.caso;
        EXPECT_EQ(Contar("TblNegativos"), negativos) << caso.caso;
        EXPECT_EQ(Contar("TblObservaciones"), observaciones) << caso.caso;
    }
}

TEST_F(GuardadoNegativo, SoloSeCierranLosLotesDelDocumentoQueQuedanEnCero)
{
    // El lote 4 no tiene filas: su saldo es nulo, no 0, y ningún documento lo nombra.
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovEnt = 0 WHERE LotId = 2");
    // Como en cada guardado que lo llama, dentro de su transacción.
    Transaccion transaccion(bd());
    // Lot 1 is listed but keeps 60 units, so being named is not enough to close it. Lot 2 is at
    // zero and listed twice, which must give the same result as once. Lot 3 is not listed and has
    // stock.
    CerrarLotesAgotados(bd(), {{.selId = 1, .lotId = 1, .cantidad = 5},
                               {.selId = 1, .lotId = 2, .cantidad = 0},
                               {.selId = 1, .lotId = 2, .cantidad = 0}});
    transaccion.Confirmar();
    EXPECT_EQ(LoteActivo(1), 1);
    EXPECT_EQ(LoteActivo(2), 0);
    EXPECT_EQ(LoteActivo(3), 1);
    EXPECT_EQ(LoteActivo(4), 1);
}

}  // namespace
