/*
 * Saves distributions by calling GuardarDistribucion directly on a test database and reads the
 * tables back to see what was written. The fixture lays down an entry and a negative adjustment as
 * the starting ledger, and Documento gives a valid document that the tests alter to probe one rule
 * at a time. Conteo captures the tables before and after, so that a refused or broken save can be
 * shown to leave no trace. The stage, the user and the clock are global state set in the
 * constructor, and several tests set the stage again.
 */
#include "ApoyoAvanceEtapa.h"
#include "ApoyoFrmDisRep.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresObservacion.h"
#include "support/Rechazos.h"
#include "warehouse/Distribuciones.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Una distribución guardada por su función de dominio, hoy 10 de marzo de 2026. La entrada
// 1 del 5 de marzo deja el suministro 1 en 100 (60 en el lote 1 y 40 en el lote 2) y el
// suministro 2 en 10 en el lote 4; el ajuste negativo 1 deja el lote 3 del suministro 3 en
// 0 y todavía activo.
class GuardadoDistribucion : public DistribucionesPrueba {
protected:
    GuardadoDistribucion()
    {
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        // From stage 8 a save moves nothing, so tests that expect an advance, or its absence after
        // a failure, start from 7.
        EtapaActual = 8;
        UsuarioActual = 0;
        Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 60}, {1, 2, 40}, {2, 4, 10}, {3, 3, 5}}});
        Negativo({.id = 1, .tipo = 41, .lineas = {{3, 3, 5}}});
    }
    ~GuardadoDistribucion() override { FijarAhora({}); }

    // Lines are given as supply, lot, quantity and unit cost as text, for example {1, 2, 20,
    // "3.00"}. The document is returned by value, so a test can change its fields freely before
    // saving.
    static DistribucionNueva Documento(std::vector<LineaDistribucionNueva> lineas)
    {
        return {.numero = 1,
                .punto = 2,
                .representante = 1,
                .fuente = 2,
                .programa = 4,
                .fecha = QDate(2026, 3, 10),
                .observacion = "ENTREGADO EN MANO",
                .lineas = std::move(lineas)};
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    static int LoteActivo(int lote)
    {
        return bd().Valor("SELECT LotAct FROM TblLotes WHERE LotId = ?", {lote}).toInt();
    }
    // Lo que un guardado puede dejar escrito.
    struct Conteo {
        int salidas, movimientos, lotesActivos, observaciones, etapas;
        QString ultimoUso;
        // The defaulted comparison covers every member, so a field added to Conteo enters the
        // checks by itself once Contar fills it.
        bool operator==(const Conteo&) const = default;
    };
    static Conteo Contar()
    {
        // In SQL, NULL joined to a text gives NULL, hence the ifnull on both parts of the last
        // use: without it a date with no time would look the same as nothing recorded.
        return {Contar("TblSalidas"),
                Contar("TblMovimiento"),
                bd().Valor("SELECT count(*) FROM TblLotes WHERE LotAct = 1").toInt(),
                Contar("TblObservaciones"),
                Contar("TblRestriccion"),
                bd().Valor("SELECT ifnull(AdmUlt, '') || ifnull(AdmHra, '') FROM TblAdministrativos").toString()};
    }
};

TEST_F(GuardadoDistribucion, EscribeCabeceraYFilasConSaldoCorridoValoradoAlCostoDeCadaLinea)
{
    // The last cost comes with a decimal comma: it must be stored as 1.10 and give 6 × 1.10 = 6.6.
    ASSERT_TRUE(GuardarDistribucion(Documento({{1, 1, 30, "2.50"}, {1, 2, 20, "3.00"}, {2, 4, 4, "1,10"}})));

    Consulta cabecera(bd(),
                      "SELECT a.PunId, a.RepId, b.ObsTxt FROM TblSalidas AS a "
                      "JOIN TblObservaciones AS b ON b.ObsId = a.ObsId WHERE a.SalId = 1");
    ASSERT_TRUE(cabecera.Siguiente());
    EXPECT_EQ(cabecera.Entero(0), 2);
    EXPECT_EQ(cabecera.Entero(1), 1);
    EXPECT_EQ(cabecera.Texto(2), "ENTREGADO EN MANO");
    EXPECT_EQ(IdObservacion, bd().Valor("SELECT ObsId FROM TblSalidas WHERE SalId = 1").toInt());

    // The three other document ids and the three other quantities are read as sums, which must be
    // 0: a distribution fills just SalId and MovSal.
    Consulta filas(bd(),
                   "SELECT MovId, MvsId, SelId, FinId, PrgId, SalId, EntId + PosId + NegId, MovSal, "
                   "MovEnt + MovPos + MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId "
                   "FROM TblMovimiento WHERE SalId = 1 ORDER BY MovId");
    // valor is the running balance times the cost of the line, not the quantity times the cost: 70
    // × 2.50 = 175, while 30 × 2.50 would be 75.
    struct Esperada {
        int movId, selId, lotId;
        qint64 cantidad, saldo;
        const char *costo, *valor;
    };
    // Los cinco movimientos anteriores acaban en el 5. 100 − 30 = 70 a 2.50 y 70 − 20 = 50 a
    // 3.00: la segunda fila ya cuenta la primera. El suministro 2 va por su lado.
    const Esperada esperadas[] = {
        {.movId = 6, .selId = 1, .lotId = 1, .cantidad = 30, .saldo = 70, .costo = "2.50", .valor = "175"},
        {.movId = 7, .selId = 1, .lotId = 2, .cantidad = 20, .saldo = 50, .costo = "3.00", .valor = "150"},
        {.movId = 8, .selId = 2, .lotId = 4, .cantidad = 4, .saldo = 6, .costo = "1.10", .valor = "6.6"},
    };
    for (const Esperada& esperada : esperadas) {
        ASSERT_TRUE(filas.Siguiente());
        EXPECT_EQ(filas.Entero(0), esperada.movId);
        EXPECT_EQ(filas.Entero(1), 30);
        EXPECT_EQ(filas.Entero(2), esperada.selId);
        EXPECT_EQ(filas.Entero(3), 2);
        EXPECT_EQ(filas.Entero(4), 4);
        EXPECT_EQ(filas.Entero(5), 1);
        EXPECT_EQ(filas.Entero(6), 0);
        EXPECT_EQ(filas.Largo(7), esperada.cantidad);
        EXPECT_EQ(filas.Entero(8), 0);
        EXPECT_EQ(filas.Largo(9), esperada.saldo) << esperada.movId;
        EXPECT_EQ(filas.Texto(10), esperada.costo);
        EXPECT_EQ(filas.Texto(11), esperada.valor) << esperada.movId;
        EXPECT_EQ(filas.Entero(12), esperada.lotId);
        EXPECT_EQ(filas.Entero(13), 0);
        EXPECT_EQ(filas.Fecha(14), QDate(2026, 3, 10));
        EXPECT_EQ(filas.Entero(15), 0);
    }
    EXPECT_FALSE(filas.Siguiente());
    EXPECT_EQ(FechaDeIso(bd().Valor("SELECT AdmUlt FROM TblAdministrativos").toString()), QDate(2026, 3, 10));
    EXPECT_EQ(bd().Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "09:30:00");
}

TEST_F(GuardadoDistribucion, SinObservacionNiProgramaEscribeCeros)
{
    // Counted before saving, so whatever the test database already holds does not matter.
    const int observaciones = Contar("TblObservaciones");
    DistribucionNueva documento = Documento({{1, 1, 5, "2.50"}});
    documento.observacion.clear();
    documento.fuente = 1;
    documento.programa = 0;
    ASSERT_TRUE(GuardarDistribucion(documento));
    EXPECT_EQ(bd().Valor("SELECT ObsId FROM TblSalidas WHERE SalId = 1").toInt(), 0);
    EXPECT_EQ(bd().Valor("SELECT PrgId FROM TblMovimiento WHERE SalId = 1").toInt(), 0);
    EXPECT_EQ(IdObservacion, 0);
    EXPECT_EQ(Contar("TblObservaciones"), observaciones);
}

TEST_F(GuardadoDistribucion, CierraJustoLosLotesDelDocumentoQueElLibroDejaEnCero)
{
    // A lot closes when the ledger leaves it at 0 after the whole document: 60 − 60 closes lot 1,
    // 60 − 59 leaves it open, and 15 + 25 = 40 closes lot 2 across two lines. In the last case 40
    // + 5 − 40 leaves 5, so it stays active.
    const struct {
        const char* caso;
        std::vector<LineaDistribucionNueva> lineas;
        const char* antes;  // lo que otro documento escribió entretanto
        int lote1, lote2;
    } casos[] = {
        {.caso = "todo el lote", .lineas = {{1, 1, 60, "2"}}, .antes = "", .lote1 = 0, .lote2 = 1},
        {.caso = "queda uno", .lineas = {{1, 1, 59, "2"}}, .antes = "", .lote1 = 1, .lote2 = 1},
        {.caso = "dos líneas del lote",
         .lineas = {{1, 2, 15, "2"}, {1, 2, 25, "2"}},
         .antes = "",
         .lote1 = 1,
         .lote2 = 0},
        // La grilla creyó vaciar el lote con 40, pero entretanto entraron 5 más.
        {.caso = "el lote creció",
         .lineas = {{1, 2, 40, "2"}},
         .antes = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, "
                  "MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
                  "(100, 21, 1, 1, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0, '0', '0', 2, 0, '2026-03-10', 0)",
         .lote1 = 1,
         .lote2 = 1},
    };
    int numero = 1;
    for (const auto& caso : casos) {
        EscribirBase(bd(), "UPDATE TblLotes SET LotAct = 1 WHERE LotId IN (1, 2)");
        if (*caso.antes) EscribirBase(bd(), caso.antes);
        DistribucionNueva documento = Documento(caso.lineas);
        // The end of a case deletes the movements but leaves the rows in TblSalidas, so repeating
        // a number would be refused as already saved.
        documento.numero = numero++;
        ASSERT_TRUE(GuardarDistribucion(documento)) << caso.caso;
        EXPECT_EQ(LoteActivo(1), caso.lote1) << caso.caso;
        EXPECT_EQ(LoteActivo(2), caso.lote2) << caso.caso;
        // El lote 3 también está en 0, pero no es de este documento.
        EXPECT_EQ(LoteActivo(3), 1) << caso.caso;
        // Devuelve lo sacado, para que cada caso empiece de los mismos saldos.
        EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE SalId > 0 OR MovId = 100");
    }
}

TEST_F(GuardadoDistribucion, LaEtapaPasaAOchoSoloDesdeSiete)
{
    // Each save is a new document of one unit under the number it is given, and four units fit
    // well within the 60 of lot 1. Stages beyond 8 are not pulled back: 10 stays 10.
    ComprobarAvanceEtapa(bd(),
                         {
                             {.antes = 7, .despues = 8, .fila = true},
                             {.antes = 6, .despues = 6, .fila = false},
                             {.antes = 8, .despues = 8, .fila = false},
                             {.antes = 10, .despues = 10, .fila = false},
                         },
                         1, [](int numero) {
                             DistribucionNueva documento = Documento({{1, 1, 1, "2.50"}});
                             documento.numero = numero;
                             return GuardarDistribucion(documento);
                         });
}

TEST_F(GuardadoDistribucion, LosControlesDentroDeLaTransaccionNieganSinEscribir)
{
    // The rows written by preparar stay for the cases that follow. Number 4 can serve three times
    // because a refusal leaves it unused. In lot 2, 30 and 11 fit alone in its 40 but add up to
    // 41, with a line of another lot between them; in lot 1, 60 − 50 leaves 10 for a line of 20.
    const struct {
        const char* caso;
        const char* preparar;
        int numero;
        QDate fecha;
        std::vector<LineaDistribucionNueva> lineas;
        const char* mensaje;
    } casos[] = {
        {.caso = "número ya guardado",
         .preparar = "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (3, 1, 1, 0)",
         .numero = 3,
         .fecha = {2026, 3, 10},
         .lineas = {{1, 1, 5, "2"}},
         .mensaje = "¡El registro Nº 3 ya fue guardado!"},
        {.caso = "antes del último movimiento",
         .preparar = "",
         .numero = 4,
         .fecha = {2026, 3, 4},
         .lineas = {{1, 1, 5, "2"}},
         .mensaje = "La fecha no puede ser menor a (05/03/2026)."},
        {.caso = "dos líneas del lote suman más que su saldo",
         .preparar = "",
         .numero = 4,
         .fecha = {2026, 3, 10},
         .lineas = {{1, 2, 30, "2"}, {1, 1, 1, "2"}, {1, 2, 11, "2"}},
         .mensaje = "¡Alguno de los lotes ya no tiene saldo suficiente!"},
        // Otra copia del programa sacó 50 del lote 1 después de agregarse la línea.
        {.caso = "otra distribución se llevó el lote",
         .preparar = "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                     "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) VALUES "
                     "(100, 30, 1, 1, 0, 0, 0, 3, 0, 0, 0, 50, 0, 50, '2', '100', 1, 0, '2026-03-10', 0)",
         .numero = 4,
         .fecha = {2026, 3, 10},
         .lineas = {{1, 1, 20, "2"}},
         .mensaje = "¡Alguno de los lotes ya no tiene saldo suficiente!"},
    };
    for (const auto& caso : casos) {
        if (*caso.preparar) EscribirBase(bd(), caso.preparar);
        servicios.Limpiar();
        // At 7 a completed save would move on to 8, so an advance made before the controls would
        // show.
        EtapaActual = 7;
        // Taken after preparar, so its row is part of both counts.
        const Conteo antes = Contar();
        DistribucionNueva documento = Documento(caso.lineas);
        documento.numero = caso.numero;
        documento.fecha = caso.fecha;
        // Comparing the start is enough, because the message may go on after it.
        const QString rechazo = MensajeRechazo([&] { GuardarDistribucion(documento); });
        EXPECT_TRUE(rechazo.startsWith(QString::fromUtf8(caso.mensaje))) << caso.caso << ": " << rechazo.toStdString();
        EXPECT_EQ(Contar(), antes) << caso.caso;
        EXPECT_EQ(EtapaActual, 7) << caso.caso;
        EXPECT_FALSE(bd().EnTransaccion()) << caso.caso;
    }
}

TEST_F(GuardadoDistribucion, UnFalloEnCualquierPasoNoDejaNadaEscrito)
{
    // Un disparador temporal hace fallar la escritura de un paso.
    const char* pasos[] = {"INSERT ON TblObservaciones", "INSERT ON TblSalidas",     "INSERT ON TblMovimiento",
                           "UPDATE ON TblLotes",         "INSERT ON TblRestriccion", "UPDATE ON TblAdministrativos"};
    // La segunda línea vacía el lote 2: el guardado escribe en cada tabla.
    const DistribucionNueva documento = Documento({{1, 1, 10, "2.50"}, {1, 2, 40, "3"}});
    for (const char* paso : pasos) {
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open with the
        // earlier writes in it, so an unchanged count shows that the save itself rolls back. The
        // trigger must be dropped before the next step creates another with the same name.
        bd().Ejecutar(std::string("CREATE TEMP TRIGGER Falla BEFORE ") + paso +
                      " BEGIN SELECT RAISE(ABORT, 'falla'); END");
        const Conteo antes = Contar();
        // From 7 the save also writes to TblRestriccion; from another stage the trigger on that
        // table would not fire.
        EtapaActual = 7;
        EXPECT_THROW(GuardarDistribucion(documento), ErrorBaseDatos) << paso;
        EXPECT_EQ(Contar(), antes) << paso;
        EXPECT_EQ(EtapaActual, 7) << paso;
        EXPECT_FALSE(bd().EnTransaccion()) << paso;
        bd().Ejecutar("DROP TRIGGER temp.Falla");
    }
    // Sin el fallo la misma distribución se guarda.
    EXPECT_TRUE(GuardarDistribucion(documento));
    // The 40 units of the second line empty lot 2, and the stage changes now that the writes
    // stand.
    EXPECT_EQ(LoteActivo(2), 0);
    EXPECT_EQ(EtapaActual, 8);
}

TEST_F(GuardadoDistribucion, ElNumeroSiguienteEsElMayorMasUno)
{
    EXPECT_EQ(NumeroSalidaSiguiente(), 1);
    Distribucion({.id = 7, .lineas = {{1, 1, 1, "2"}}});
    // A lower number saved later does not count: the next one comes from the highest, 7 + 1, not
    // from the last, 3 + 1.
    Distribucion({.id = 3, .lineas = {{1, 1, 1, "2"}}});
    EXPECT_EQ(NumeroSalidaSiguiente(), 8);
}

}  // namespace
