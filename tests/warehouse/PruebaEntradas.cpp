/*
 * Saves warehouse entries through GuardarEntrada and checks the outcome directly in the tables.
 * The fixture pins the clock, the stage and the user and stores entry 1, so the new document takes
 * number 2 and supply 1 starts with 10 units. Documento and Linea build the input, and the tests
 * alter the part they are about. Successful saves are read back row by row, while denied or
 * failing ones compare a Conteo taken before with one taken after. The last test exercises
 * ValorSaldo on its own, without a database.
 */
#include "ApoyoAvanceEtapa.h"
#include "ApoyoFrmAlmRep.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "support/Rechazos.h"
#include "warehouse/Entradas.h"
#include "warehouse/Libro.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Una entrada guardada por su función de dominio sobre la base de los documentos, con el
// suministro 1 en 10 unidades (la entrada 1 del 5 de marzo) y hoy 10 de marzo de 2026.
class GuardadoEntrada : public DocumentosAlmacenPrueba {
protected:
    GuardadoEntrada()
    {
        // The test of the last use expects exactly this day and 09:30:00.
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        // A save moves the stage on only from 6 and 9, so 8 keeps the remaining tests free of a
        // stage change.
        EtapaActual = 8;
        UsuarioActual = 0;
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 10}}});
    }
    // The fixed time outlives the test object, so it is cleared here to keep later tests in the
    // same process from inheriting it.
    ~GuardadoEntrada() override { FijarAhora({}); }

    // costo is the line's own cost, stored in the lot and the ledger row, while costoValor is the
    // one that values the balance. A marked line uses its own cost for both; an unmarked one is
    // valued at 2.5 whatever it cost.
    static LineaEntrada Linea(int suministro, qint64 cantidad, const QString& costo, bool valorizar = false,
                              const QString& lote = "L-900")
    {
        // SI and NO end up as 1 and 0 in the lot, and the expiry day is moved to the end of its
        // month.
        return {.suministro = suministro,
                .lote = lote,
                .generico = "SI",
                .nacional = "NO",
                .vencimiento = QDate(2028, 2, 10),
                .cantidad = cantidad,
                .costo = costo,
                .valorizar = valorizar,
                .costoValor = valorizar ? costo : QString("2.5")};
    }
    // Number 2 is the first free one after the fixture's entry. The lines are taken by value so
    // that they can be moved into the document.
    static DatosEntrada Documento(std::vector<LineaEntrada> lineas)
    {
        return {.numero = 2,
                .proveedor = 1,
                .representante = 2,
                .documento = "4455",
                .fuente = 2,
                .programa = 4,
                .fecha = QDate(2026, 3, 10),
                .observacion = "LLEGO COMPLETO",
                .lineas = std::move(lineas)};
    }
    // The name is pasted into the statement because SQL does not allow a table name as a bound
    // parameter, so pass only fixed literals.
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    // Filas del libro, de la tabla de costos y demás que deja un guardado.
    struct Conteo {
        // The cost is that of supply 2, which the denied and failing saves send as a marked line.
        // A cost updated by mistake would change no row count, so it has to be compared as well.
        int entradas, movimientos, lotes, observaciones, etapas;
        QString costo;
        bool operator==(const Conteo&) const = default;
    };
    static Conteo Contar()
    {
        return {Contar("TblEntradas"),    Contar("TblMovimiento"),
                Contar("TblLotes"),       Contar("TblObservaciones"),
                Contar("TblRestriccion"), bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2").toString()};
    }
};

TEST_F(GuardadoEntrada, EscribeCabeceraYFilasDelLibroConSaldoCorrido)
{
    // Supply 1 appears twice to check that the second line starts from the balance left by the
    // first. The comma in 1,75 must come back as a point.
    ASSERT_TRUE(GuardarEntrada(Documento({Linea(1, 5, "2.5"), Linea(1, 3, "2.5"), Linea(3, 4, "1,75")})));

    Consulta cabecera(bd(),
                      "SELECT a.ProId, a.RepId, a.EntDoc, b.ObsTxt FROM TblEntradas AS a "
                      "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.EntId = 2");
    ASSERT_TRUE(cabecera.Siguiente());
    EXPECT_EQ(cabecera.Entero(0), 1);
    EXPECT_EQ(cabecera.Entero(1), 2);
    EXPECT_EQ(cabecera.Texto(2), "4455");
    EXPECT_EQ(cabecera.Texto(3), "LLEGO COMPLETO");

    // The keys of the other three document kinds are added into one column and their quantities
    // into another. Both must be 0, since an entry fills only EntId and MovEnt.
    Consulta filas(bd(),
                   "SELECT MovId, MvsId, SelId, FinId, PrgId, EntId, PosId + SalId + NegId, MovEnt, "
                   "MovPos + MovSal + MovNeg, MovSdo, MovCos, MovVal, MovRec, MovFch, UsuId "
                   "FROM TblMovimiento WHERE EntId = 2 ORDER BY MovId");
    struct Esperada {
        int movId, selId;
        qint64 cantidad, saldo;
        // valor is the running balance times the valuation cost, not the quantity times the line's
        // cost: 15 x 2.5 = 37.5 and 18 x 2.5 = 45. Supply 3 gives 4 x 2.5 = 10 despite its cost of
        // 1.75, because its line is unmarked.
        const char *costo, *valor;
    };
    // 10 + 5 = 15 y 15 + 3 = 18 del suministro 1; el 3 empieza en 0.
    const Esperada esperadas[] = {
        {.movId = 2, .selId = 1, .cantidad = 5, .saldo = 15, .costo = "2.5", .valor = "37.5"},
        {.movId = 3, .selId = 1, .cantidad = 3, .saldo = 18, .costo = "2.5", .valor = "45"},
        {.movId = 4, .selId = 3, .cantidad = 4, .saldo = 4, .costo = "1.75", .valor = "10"},
    };
    for (const Esperada& esperada : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        // Numbering continues from the single ledger row of entry 1, so the new rows start at 2.
        EXPECT_EQ(filas.Entero(0), esperada.movId);
        EXPECT_EQ(filas.Entero(1), 10);
        EXPECT_EQ(filas.Entero(2), esperada.selId);
        EXPECT_EQ(filas.Entero(3), 2);
        EXPECT_EQ(filas.Entero(4), 4);
        EXPECT_EQ(filas.Entero(5), 2);
        EXPECT_EQ(filas.Entero(6), 0);
        EXPECT_EQ(filas.Largo(7), esperada.cantidad);
        EXPECT_EQ(filas.Entero(8), 0);
        EXPECT_EQ(filas.Largo(9), esperada.saldo) << esperada.movId;
        EXPECT_EQ(filas.Texto(10), esperada.costo);
        EXPECT_EQ(filas.Texto(11), esperada.valor) << esperada.movId;
        EXPECT_EQ(filas.Entero(12), 0);
        EXPECT_EQ(filas.Fecha(13), QDate(2026, 3, 10));
        EXPECT_EQ(filas.Entero(14), 0);
    }
    // Three lines give exactly three rows.
    EXPECT_FALSE(filas.Siguiente());
    EXPECT_EQ(GestionActual, 2026);
}

TEST_F(GuardadoEntrada, SinObservacionNiProgramaEscribeCeros)
{
    // Counted before saving, because the check is that an empty text adds no observation row, not
    // that the table is empty.
    const int observaciones = Contar("TblObservaciones");
    DatosEntrada entrada = Documento({Linea(1, 5, "2.5")});
    entrada.observacion.clear();
    entrada.programa = 0;
    entrada.fuente = 1;
    ASSERT_TRUE(GuardarEntrada(entrada));
    EXPECT_EQ(bd().Valor("SELECT ObsId FROM TblEntradas WHERE EntId = 2").toInt(), 0);
    EXPECT_EQ(bd().Valor("SELECT PrgId FROM TblMovimiento WHERE EntId = 2").toInt(), 0);
    EXPECT_EQ(IdObservacion, 0);
    EXPECT_EQ(Contar("TblObservaciones"), observaciones);
}

TEST_F(GuardadoEntrada, ElUltimoCostoMarcadoDeUnSuministroQueda)
{
    // Lines A and B are marked and C is not, so B, the last marked one, leaves the supply at 8 and
    // the 50 of C never reaches it.
    ASSERT_TRUE(GuardarEntrada(
        Documento({Linea(2, 1, "10", true, "A"), Linea(2, 1, "8", true, "B"), Linea(2, 1, "50", false, "C")})));
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 2").toString(), "8");
    // Cada fila valora con su propio costo: saldo 1 a 10, saldo 2 a 8, saldo 3 al de la grilla.
    Consulta valores(bd(), "SELECT MovVal FROM TblMovimiento WHERE EntId = 2 ORDER BY MovId");
    for (const char* valor : {"10", "16", "7.5"}) {
        ASSERT_TRUE(valores.Siguiente());
        EXPECT_EQ(valores.Texto(0), valor);
    }
    // Un suministro sin línea marcada conserva su costo.
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "1.00");
}

TEST_F(GuardadoEntrada, UnaLineaIgualReusaElLoteYOtraDistintaCreaElSuyo)
{
    // Lot number and expiry match the other two lines. The cost alone differs, and that is enough
    // to make it another lot.
    LineaEntrada otroCosto = Linea(1, 2, "3");
    ASSERT_TRUE(GuardarEntrada(Documento({Linea(1, 5, "2.5"), Linea(1, 3, "2.5"), otroCosto})));
    Consulta lotes(bd(), "SELECT LotId FROM TblMovimiento WHERE EntId = 2 ORDER BY MovId");
    QList<int> claves;
    while (lotes.Siguiente()) claves << lotes.Entero(0);
    // The second line finds lot 5, created by the first within the same save, and the line costing
    // 3 gets lot 6.
    EXPECT_EQ(claves, (QList<int>{5, 5, 6}));
    Consulta lote(bd(), "SELECT LotNro, LotVto, LotCos, LotAct, LotGen, LotNac FROM TblLotes WHERE LotId = 5");
    ASSERT_TRUE(lote.Siguiente());
    EXPECT_EQ(lote.Texto(0), "L-900");
    // Febrero de un año bisiesto termina el 29.
    EXPECT_EQ(lote.Fecha(1), QDate(2028, 2, 29));
    EXPECT_EQ(lote.Texto(2), "2.5");
    EXPECT_EQ(lote.Entero(3), 1);
    EXPECT_EQ(lote.Entero(4), 1);
    EXPECT_EQ(lote.Entero(5), 0);
}

TEST_F(GuardadoEntrada, LaEtapaAvanzaSoloDesdeSeisYNueve)
{
    ComprobarAvanceEtapa(bd(),
                         {
                             {.antes = 6, .despues = 7, .fila = true},
                             {.antes = 9, .despues = 10, .fila = true},
                             {.antes = 7, .despues = 7, .fila = false},
                             {.antes = 8, .despues = 8, .fila = false},
                         },
                         2, [](int numero) {
                             // A number already stored is denied, so the document takes the one
                             // handed in for each save instead of the fixed 2.
                             DatosEntrada entrada = Documento({Linea(1, 1, "2.5")});
                             entrada.numero = numero;
                             return GuardarEntrada(entrada);
                         });
}

TEST_F(GuardadoEntrada, ElUltimoUsoQuedaMarcado)
{
    ASSERT_TRUE(GuardarEntrada(Documento({Linea(1, 1, "2.5")})));
    EXPECT_EQ(FechaDeIso(bd().Valor("SELECT AdmUlt FROM TblAdministrativos").toString()), QDate(2026, 3, 10));
    EXPECT_EQ(bd().Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "09:30:00");
}

TEST_F(GuardadoEntrada, LosControlesDentroDeLaTransaccionNieganSinEscribir)
{
    EscribirBase(bd(), "INSERT INTO TblGestion (GesId, GesNro) VALUES (99, 2026)");
    // Stage 6 would become 7 on a successful save, so finding 6 afterwards shows that the denied
    // one did not advance it. The count is taken after a case's preparation, so those rows are not
    // mistaken for something the save wrote. Only the start of the message is compared.
    const auto niega = [this](const DatosEntrada& entrada, const char* mensaje, const char* caso) {
        servicios.Limpiar();
        const Conteo antes = Contar();
        EtapaActual = 6;
        EXPECT_TRUE(MensajeRechazo([&] { GuardarEntrada(entrada); }).startsWith(QString::fromUtf8(mensaje))) << caso;
        EXPECT_EQ(Contar(), antes) << caso;
        EXPECT_EQ(EtapaActual, 6) << caso;
    };
    // Number 1 is the fixture's own entry. The marked cost of 9 would show in the Conteo if the
    // save wrote it before the denial.
    DatosEntrada guardada = Documento({Linea(2, 1, "9", true)});
    guardada.numero = 1;
    niega(guardada, "¡El registro Nº 1 ya fue guardado!", "ya guardada");
    for (const FechaNegada& caso : FechasNegadas()) {
        // An empty preparar means that the case needs no rows of its own. The pointer itself must
        // not be null, since its first character is read.
        if (*caso.preparar) EscribirBase(bd(), caso.preparar);
        GestionActual = caso.gestion;
        DatosEntrada entrada = Documento({Linea(2, 1, "9", true)});
        entrada.fecha = caso.fecha;
        niega(entrada, caso.mensaje, caso.caso);
        // The year and TblIMMAs are reset after each case, so that the next one is denied for its
        // own reason and not for what this one left behind.
        GestionActual = 2026;
        EscribirBase(bd(), "DELETE FROM TblIMMAs");
    }
}

TEST_F(GuardadoEntrada, UnFalloEnCualquierPasoNoDejaNadaEscrito)
{
    // Un disparador temporal hace fallar la escritura de un paso.
    const char* pasos[] = {"INSERT ON TblObservaciones",  "INSERT ON TblEntradas",  "INSERT ON TblLotes",
                           "INSERT ON TblMovimiento",     "UPDATE ON TblSeleccion", "INSERT ON TblRestriccion",
                           "UPDATE ON TblAdministrativos"};
    for (const char* paso : pasos) {
        // A BEFORE trigger with RAISE(ABORT) fails the statement before its row is written. The
        // steps that ran earlier in the save have already written by then, so equal counts prove
        // that they were rolled back.
        bd().Ejecutar(std::string("CREATE TEMP TRIGGER Falla BEFORE ") + paso +
                      " BEGIN SELECT RAISE(ABORT, 'falla'); END");
        const Conteo antes = Contar();
        // The stage must be one that advances, or the save would have no stage row to write and
        // the TblRestriccion trigger would have nothing to stop.
        EtapaActual = 6;
        // The document is chosen to reach the other steps too: it has an observation, new lots and
        // a marked cost.
        EXPECT_THROW(GuardarEntrada(Documento({Linea(2, 3, "9", true), Linea(1, 2, "2.5")})), ErrorBaseDatos) << paso;
        EXPECT_EQ(Contar(), antes) << paso;
        EXPECT_EQ(EtapaActual, 6) << paso;
        EXPECT_FALSE(bd().EnTransaccion()) << paso;
        // The trigger's name is reused in each round, and one left in place would make the next
        // step fail for the wrong reason.
        bd().Ejecutar("DROP TRIGGER temp.Falla");
    }
    // Sin el fallo la misma entrada se guarda.
    EXPECT_TRUE(GuardarEntrada(Documento({Linea(2, 3, "9", true), Linea(1, 2, "2.5")})));
}

TEST(ValorSaldo, EscribeElProductoComoDecimalSimple)
{
    // The result is compared as text, so its form matters as much as the amount. 3 x 1.1 must read
    // 3.3 without a binary rounding tail, and 120000 x 12.345 must read 1481400 without exponent
    // or trailing zeros. A decimal comma is accepted in the cost: 7 x 1,5 gives 10.5.
    const struct {
        qint64 saldo;
        const char *costo, *valor;
    } casos[] = {
        {.saldo = 15, .costo = "2.5", .valor = "37.5"},
        {.saldo = 3, .costo = "1.1", .valor = "3.3"},
        {.saldo = 0, .costo = "4", .valor = "0"},
        {.saldo = 7, .costo = "1,5", .valor = "10.5"},
        {.saldo = 120000, .costo = "12.345", .valor = "1481400"},
    };
    for (const auto& caso : casos) EXPECT_EQ(ValorSaldo(caso.saldo, caso.costo), caso.valor) << caso.costo;
}

}  // namespace
