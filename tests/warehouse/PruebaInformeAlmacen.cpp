/*
 * Follows the monthly warehouse report from the choice of month to its saved rows. RevisarMesIMMA
 * says whether a month may be generated; GenerarInformeAlmacen combines the previous month's saved
 * report with the ledger and returns tables of text in memory; CalcularSaldoFinalIMMA and
 * ConciliarSaldoKardex bring the balances into line with the ledger; and GuardarInformeAlmacen
 * writes the result in one transaction. The tests seed the ledger and the earlier reports through
 * the helpers of LibroAlmacen, where period 1 stands for 2025 and period 2 for 2026.
 */
#include "ApoyoInformeAlmacen.h"

#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/InformeAlmacen.h"

#include <gtest/gtest.h>

namespace {

using GeneracionInforme = LibroAlmacen;

QStringList Columnas(const QStringList& fila, std::initializer_list<int> columnas)
{
    QStringList elegidas;
    for (int c : columnas) elegidas << fila.value(c);
    return elegidas;
}

// --- La regla del mes.

TEST_F(GeneracionInforme, ReglaDelMesSegunLoYaReportadoYElLibro)
{
    struct Caso {
        const char* nombre;
        std::function<void(LibroAlmacen&)> preparar;
        int mes;
        const char* mensaje;  // vacío: se puede generar
    };
    Suministro(1, 1, "M1");
    const QDate abril(2026, 4, 10);
    // The cases run in order on one database, and what preparar writes stays for the next. With no
    // report yet, the first movement fixes the month, April; once March is saved, the month due is
    // the one after it, again April, and with December saved none is left.
    const std::vector<Caso> casos = {
        {.nombre = "primer IMMA: sólo el mes del primer movimiento",
         .preparar = [&](LibroAlmacen&) { Movimiento(10, 1, 1, 0, 5, 0, abril); },
         .mes = 4,
         .mensaje = ""},
        {.nombre = "primer IMMA, otro mes",
         .preparar = [](LibroAlmacen&) {},
         .mes = 5,
         .mensaje = "El (IMM) que corresponde generar es el (IMMA) del mes de abril."},
        {.nombre = "marzo ya guardado",
         .preparar = [&](LibroAlmacen&) { Informe(1, 2, 3); },
         .mes = 3,
         .mensaje = "Este mes ya fue reportado."},
        {.nombre = "marzo guardado, mayo elegido",
         .preparar = [](LibroAlmacen&) {},
         .mes = 5,
         .mensaje = "El (IMMA) que corresponde generar es el (IMMA) del mes de abril."},
        {.nombre = "marzo guardado, abril elegido", .preparar = [](LibroAlmacen&) {}, .mes = 4, .mensaje = ""},
        {.nombre = "diciembre guardado: la gestión está completa",
         .preparar = [&](LibroAlmacen&) { Informe(2, 2, 12); },
         .mes = 6,
         .mensaje = "Ya fueron generados todos los (IMMA) de la gestión 2026."},
    };
    for (const Caso& caso : casos) {
        caso.preparar(*this);
        EXPECT_EQ(RevisarMesIMMA(bd(), caso.mes), QString::fromUtf8(caso.mensaje)) << caso.nombre;
    }
}

TEST_F(GeneracionInforme, EneroSinLibroSoloTrasElDiciembreAnterior)
{
    EXPECT_EQ(RevisarMesIMMA(bd(), 1), "No hay movimientos registrados.");
    Informe(1, 1, 11);
    EXPECT_EQ(RevisarMesIMMA(bd(), 1), "No hay movimientos registrados.");
    // December 2025 opens January even with an empty ledger; November did not, and February still
    // needs movements.
    Informe(2, 1, 12);
    EXPECT_EQ(RevisarMesIMMA(bd(), 1), "");
    EXPECT_EQ(RevisarMesIMMA(bd(), 2), "No hay movimientos registrados.");
}

TEST_F(GeneracionInforme, MesesConYSinMovimientos)
{
    Suministro(1, 1, "M1");
    // The last day belongs to the month. The movement of May is from 2025, so a search by month
    // number alone would be caught below.
    Movimiento(10, 1, 1, 0, 5, 0, QDate(2026, 3, 31));
    Movimiento(10, 1, 1, 0, 5, 0, QDate(2025, 5, 2));
    EXPECT_TRUE(ExistenMovimientosMes(bd(), 3));
    EXPECT_FALSE(ExistenMovimientosMes(bd(), 4));
    EXPECT_FALSE(ExistenMovimientosMes(bd(), 5));  // sólo en la gestión anterior
}

// --- La generación.

TEST_F(GeneracionInforme, SumaPorFuenteConSaldosDelMesAnteriorYDelLibro)
{
    Suministro(1, 1, "M1");
    Suministro(2, 2, "I1");
    Suministro(3, 3, "R1", 0);  // inactivo: se lista, no cuenta ni da lotes
    Suministro(4, 1, "M2");     // sólo se mueve después del mes
    Lote(1, "L-1", QDate(2027, 5, 31));
    Lote(2, "L-2", QDate(2027, 6, 30));
    // El libro de antes del mes y el IMMA de febrero que lo resume.
    Movimiento(10, 1, 1, 0, 100, 1, QDate(2026, 2, 1));
    // The arguments are movement type, supply, source, program, quantity, lot and date. Type 10
    // goes to RM, 30 to DM, 20 to AP and 40 to AN; sources 1, 2 and 3 are the S, P and V columns.
    Movimiento(10, 1, 3, 0, 7, 2, QDate(2026, 2, 3));
    Informe(1, 2, 2);
    LineaInforme(1, 1, 100, 0, 7);
    // Marzo: cada fuente y cada tipo, el último día incluido.
    Movimiento(10, 1, 1, 0, 50, 1, QDate(2026, 3, 10));
    Movimiento(30, 1, 1, 0, 30, 1, QDate(2026, 3, 31));
    Movimiento(20, 1, 3, 0, 4, 2, QDate(2026, 3, 12));
    Movimiento(40, 1, 3, 0, 1, 2, QDate(2026, 3, 13));
    Movimiento(10, 2, 1, 0, 9, 0, QDate(2026, 3, 5));
    Movimiento(10, 3, 1, 0, 2, 0, QDate(2026, 3, 5));
    Movimiento(10, 4, 1, 0, 8, 0, QDate(2026, 4, 1));  // abril: fuera del mes y del saldo

    const InformeAlmacen informe = GenerarInformeAlmacen(bd(), 3);
    ASSERT_EQ(informe.imm.size(), 4);
    EXPECT_EQ(Columnas(informe.imm[0], {ColImm::Codigo, ColImm::Suministro}),
              QStringList({"M1", "SUMINISTRO M1"}));  // orden por clase y nombre
    const QStringList m1 = Fila(informe, 1);
    // S: 100 + 50 − 30 = 120. V: 7 + 4 − 1 = 10. Their sum, 130, equals SdoKar, which comes from
    // the ledger and not from these columns.
    EXPECT_EQ(m1.mid(ColImm::SimS, ColImm::Total - ColImm::SimS), QStringList({"100", "0", "7",  "107",  // SIM
                                                                               "50",  "0", "0",  "50",   // RM
                                                                               "30",  "0", "0",  "30",   // DM
                                                                               "0",   "0", "4",          // AP
                                                                               "0",   "0", "1",          // AN
                                                                               "120", "0", "10", "130",  // SFM
                                                                               "130"}));                 // SdoKar
    EXPECT_EQ(Fila(informe, 2)[ColImm::SdoKar], "9");
    const QStringList m2 = Fila(informe, 4);
    // From SIM to SFM there are 4 + 4 + 4 + 3 + 3 + 4 = 22 figures, and the join checks them
    // together: M2 is listed with zeros, its 8 units of April left out.
    EXPECT_EQ(m2.mid(ColImm::SimS, ColImm::SdoKar - ColImm::SimS).join(""), "0000000000000000000000");
    EXPECT_EQ(m2[ColImm::SdoKar], "0");
    // M2 counts although it has no balance; R1 does not count although it received 2, because it
    // is inactive.
    EXPECT_EQ(informe.medicamentos, "2/2");
    EXPECT_EQ(informe.insumos, "1/1");
    EXPECT_EQ(informe.reactivos, "0/0");
    ASSERT_EQ(informe.inv.size(), 2);
    EXPECT_EQ(informe.inv[0], QStringList({"1", "1", "L-1", "1", "0", "31/05/2027", "1.50", "120"}));
    EXPECT_EQ(informe.inv[1][ColInv::LotSdo], "10");
}

TEST_F(GeneracionInforme, EneroTomaElDiciembreDeLaGestionAnterior)
{
    Suministro(1, 1, "M1");
    Informe(1, 1, 12);
    // The 40 and 2 that closed December 2025 open January, so S ends at 40 − 2 = 38 and the total
    // at 38 + 2 = 40.
    LineaInforme(1, 1, 40, 0, 2);
    Movimiento(10, 1, 1, 0, 42, 0, QDate(2025, 12, 31));
    Movimiento(30, 1, 1, 0, 2, 0, QDate(2026, 1, 31));
    const QStringList fila = Fila(GenerarInformeAlmacen(bd(), 1), 1);
    EXPECT_EQ(Columnas(fila, {ColImm::SimS, ColImm::SimV, ColImm::DmS, ColImm::SfmT, ColImm::SdoKar}),
              QStringList({"40", "2", "2", "40", "40"}));
}

TEST_F(GeneracionInforme, LasLineasDeProgramaSumanElSaldoDeLaFuenteDos)
{
    Suministro(1, 1, "M1");
    Programa(4);
    Programa(5);
    Programa(6, 0);  // inactivo: sin cabecera
    // Febrero: el programa 4 cerró con 6 del suministro 1, el programa 5 con 3 (sin movimiento en marzo).
    Informe(1, 2, 2);
    LineaInforme(1, 1, 0, 9, 0);
    InformePrograma(7, 2, 2, 4);
    LineaPrograma(7, 1, 0, 6);
    InformePrograma(8, 2, 2, 5);
    LineaPrograma(8, 1, 0, 3);
    Movimiento(10, 1, 2, 4, 40, 0, QDate(2026, 2, 15));
    Movimiento(30, 1, 2, 4, 15, 0, QDate(2026, 3, 1));
    Movimiento(10, 1, 2, 0, 2, 0, QDate(2026, 3, 2));  // fuente 2 sin programa: la diferencia

    const InformeAlmacen informe = GenerarInformeAlmacen(bd(), 3);
    ASSERT_EQ(informe.prg.size(), 2);
    EXPECT_EQ(informe.prg[0], QStringList({"9", "4"}));  // claves tras la más alta (8)
    EXPECT_EQ(informe.prg[1], QStringList({"10", "5"}));
    // Program 4 opens with 6 and ends at 6 − 15 = −9; with the 3 of program 5 that makes −6, while
    // source 2 ends at −4. The difference, 2, is the receipt without a program, and it is added to
    // the opening of the first line: 6 + 2 = 8. The second line has nothing left to absorb.
    ASSERT_EQ(informe.imp.size(), 2);
    // La línea del movimiento y, al final, la del saldo inicial sola.
    EXPECT_EQ(informe.imp[0], QStringList({"9", "1", "8", "0", "15", "0", "0", "-9", "-6", "2"}));
    EXPECT_EQ(informe.imp[1], QStringList({"10", "1", "3", "0", "0", "0", "0", "3", "X", "0"}));
    const QStringList fila = Fila(informe, 1);
    EXPECT_EQ(fila[ColImm::SfmP], "-4");  // 9 + 2 − 15
    qint64 suma = 0;
    for (const QStringList& l : informe.imp)
        suma += NumeroCelda(l[ColImp::ImpSM]) + NumeroCelda(l[ColImp::ImpRM]) - NumeroCelda(l[ColImp::ImpCM]);
    // The two lines, 8 − 15 = −7 and 3, add up to the same −4 as SfmP.
    EXPECT_EQ(suma, -4);
}

TEST_F(GeneracionInforme, SaldoDeLaFuenteDosSinProgramaPasaASoV)
{
    Suministro(1, 1, "M1");
    Suministro(2, 1, "M2");
    Informe(1, 2, 2);
    LineaInforme(1, 1, 5, 9, 0);
    LineaInforme(1, 2, 0, 4, 0);
    Movimiento(20, 1, 1, 0, 1, 0, QDate(2026, 1, 5));
    Movimiento(20, 2, 1, 0, 3, 0, QDate(2026, 3, 5));  // sólo un ajuste de S: va a V igual
    const InformeAlmacen informe = GenerarInformeAlmacen(bd(), 3);
    // Without program lines to carry it, the balance of source 2 moves: M1 joins its 9 to the 5 in
    // S, and M2, which opens with 0 in S, takes its 4 to V.
    EXPECT_TRUE(informe.prg.isEmpty());
    EXPECT_EQ(Columnas(Fila(informe, 1), {ColImm::SimS, ColImm::SimP, ColImm::SimT, ColImm::SfmS, ColImm::SfmP}),
              QStringList({"14", "0", "14", "14", "0"}));
    EXPECT_EQ(Columnas(Fila(informe, 2), {ColImm::SimP, ColImm::SimV, ColImm::SfmV, ColImm::SfmS, ColImm::SimT}),
              QStringList({"0", "4", "4", "3", "4"}));
}

TEST_F(GeneracionInforme, EneroSinIMMAPTomaElSaldoInicialDelInforme)
{
    Suministro(1, 1, "M1");
    Programa(4);
    Informe(1, 1, 12);
    // There is no program report for December, so the opening of program 4 comes from the P column
    // here, 9. With the 1 received it matches source 2 and Dif is 0.
    LineaInforme(1, 1, 0, 9, 0);
    Movimiento(10, 1, 2, 4, 1, 0, QDate(2026, 1, 3));
    const InformeAlmacen informe = GenerarInformeAlmacen(bd(), 1);
    ASSERT_EQ(informe.imp.size(), 1);
    EXPECT_EQ(informe.imp[0].mid(ColImp::ImpSM, 2), QStringList({"9", "1"}));
    EXPECT_EQ(informe.imp[0][ColImp::Dif], "0");
}

// --- Conciliación con el libro y rechazos.

TEST_F(GeneracionInforme, ConciliacionLlevaLaDiferenciaAlSaldoInicial)
{
    // The difference is SdoKar minus the computed final balance, and it lands in the opening of a
    // source with balance: 17 − 12 = 5 takes P from 12 to 17. At −1 no source has one, so 4 − (−1)
    // = 5 goes to S, and −1 + 5 gives the 4 of the ledger.
    struct Caso {
        const char* inicialP;  // el único saldo, en la fuente 2
        const char* kardex;
        int columna;  // el saldo inicial que cambia
        const char* resultado;
    };
    const Caso casos[] = {
        {.inicialP = "12", .kardex = "17", .columna = ColImm::SimP, .resultado = "17"},  // el libro tiene 5 más
        {.inicialP = "12", .kardex = "7", .columna = ColImm::SimP, .resultado = "7"},    // el libro tiene 5 menos
        {.inicialP = "-1",
         .kardex = "4",
         .columna = ColImm::SimS,
         .resultado = "5"},  // ninguna fuente con saldo: va a S
    };
    for (const Caso& caso : casos) {
        QStringList fila(ColImm::Total, "0");
        fila[ColImm::SimP] = caso.inicialP;
        FilasTexto imm{fila};
        // The final columns must be worked out before they are compared with SdoKar, and again
        // after the conciliation, which changes the opening.
        CalcularSaldoFinalIMMA(imm);
        imm[0][ColImm::SdoKar] = caso.kardex;
        ASSERT_TRUE(ExisteDiferenciaKardex(imm));
        ConciliarSaldoKardex(imm);
        EXPECT_EQ(imm[0][caso.columna], caso.resultado) << caso.kardex;
        CalcularSaldoFinalIMMA(imm);
        EXPECT_FALSE(ExisteDiferenciaKardex(imm)) << caso.kardex;
    }
}

TEST_F(GeneracionInforme, SaldoFinalNegativoYMesSinTerminar)
{
    QStringList fila(ColImm::Total, "0");
    fila[ColImm::SfmT] = "-1";
    EXPECT_TRUE(ExisteSaldoFinalNegativo({fila}));
    fila[ColImm::SfmT] = "0";
    EXPECT_FALSE(ExisteSaldoFinalNegativo({fila}));
    // Hoy es 13/12/2026.
    EXPECT_TRUE(MesTerminado(11));
    // December counts as finished on the 13th itself, while November, below, is still open on its
    // last day at 23:00.
    EXPECT_TRUE(MesTerminado(12));
    FijarAhora(QDateTime(QDate(2026, 11, 30), QTime(23, 0)));
    EXPECT_FALSE(MesTerminado(11));
    FijarAhora(QDateTime(QDate(2027, 1, 2), QTime(8, 0)));
    // The year takes part too: January is month 1, lower than 11, but 2027 is past 2026.
    EXPECT_TRUE(MesTerminado(11));
}

// --- El guardado.

class GuardadoInforme : public LibroAlmacen {
protected:
    InformeAlmacen Generar(int mes)
    {
        Suministro(1, 1, "M1");
        Suministro(2, 1, "M2");  // todo en cero: no se guarda su línea
        Programa(4);
        Lote(1, "L-1", QDate(2027, 5, 31));
        Lote(2, "L-0", QDate(2027, 6, 30));
        // This earlier report takes key 1, so the one saved from here gets 2. January has no
        // earlier month in the same period.
        if (mes > 1) Informe(1, 2, mes - 1);
        Movimiento(10, 1, 1, 0, 10, 1, QDate(2026, mes, 2));
        Movimiento(10, 1, 2, 4, 3, 2, QDate(2026, mes, 2));
        Movimiento(30, 1, 2, 4, 3, 2, QDate(2026, mes, 3));
        // M2 moves in the month after the report, so its row stays at zero. December has no month
        // 13 to use, and there the movement falls within the report's own month.
        Movimiento(10, 2, 1, 0, 1, 0, QDate(2026, mes == 12 ? 12 : mes + 1, 28));
        return GenerarInformeAlmacen(bd(), mes);
    }
    int Filas(const char* tabla) { return Entero(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)); }
};

TEST_F(GuardadoInforme, GuardaElInformeYElAlmacenComoPuntoCero)
{
    const InformeAlmacen informe = Generar(5);
    const int id = GuardarInformeAlmacen(bd(), informe, 5, false);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(Entero(
                  "SELECT count(*) FROM TblIMMAs WHERE IMMAId = 2 AND IMMANro = 5 AND IMMAMes = 'mayo' AND GesId = 2"),
              1);
    EXPECT_EQ(Filas("TblIMMA"), 1);
    // Packs three columns into one number, 10 + 3 × 100 + 3 × 10000 = 30310, so that one wrong
    // figure changes the result.
    EXPECT_EQ(Entero("SELECT IMMARMS + IMMARMP * 100 + IMMACMP * 10000 FROM TblIMMA WHERE SelId = 1"), 30310);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIMMAPs WHERE IMMAPId = 1 AND PrgId = 4 AND IMMAPNro = 5"), 1);
    EXPECT_EQ(Entero("SELECT IMMAPRM * 10 + IMMAPCM FROM TblIMMAP WHERE IMMAPId = 1 AND SelId = 1"), 33);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblIFVs WHERE PunId = 0 AND IfvNro = 5 AND IfvGes = 2026 AND IfvCon = 1"),
              1);
    EXPECT_EQ(Filas("TblIFV"), 2);  // el lote en cero también
    EXPECT_EQ(bd().Valor("SELECT LotVto FROM TblIFV WHERE LotNro = 'L-1'").toString().left(10), "2027-05-31");
    EXPECT_EQ(bd().Valor("SELECT IMMTip FROM TblIMMs WHERE PunId = 0 AND IMMNro = 5").toString(),
              "Registro Automático");
    // May does not close a quarter, so no CPT is written.
    EXPECT_EQ(Filas("TblCPTs"), 0);
    EXPECT_EQ(Entero("SELECT InsId FROM TblReportados WHERE PunId = 0 AND RdoTip = 1 AND RdoNro = 5 AND RepId = 0"),
              20);
}

TEST_F(GuardadoInforme, CPTSoloEnMesesDeFinDeTrimestre)
{
    const InformeAlmacen informe = Generar(12);
    // With level 6 the reported row carries InsId 70, where the save of May, which does not touch
    // the level, gets 20.
    NivelConsolidacion = 6;
    GuardarInformeAlmacen(bd(), informe, 12, true);
    EXPECT_EQ(bd().Valor("SELECT CPTTri FROM TblCPTs WHERE PunId = 0 AND CPTNro = 4").toString(), "cuarto trimestre");
    EXPECT_EQ(Entero("SELECT InsId FROM TblReportados"), 70);
    EXPECT_EQ(EtapaActual, 12);
    // La etapa 12 queda antes que las filas del informe, en la misma transacción.
    EXPECT_EQ(Entero("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"), 12);
}

TEST_F(GuardadoInforme, EtapasOchoYTreceAvanzan)
{
    const InformeAlmacen informe = Generar(3);
    for (const auto& [antes, despues] : {std::pair{8, 9}, std::pair{13, 14}, std::pair{10, 10}}) {
        // Removes the saved report so that March can be saved again; the CPT rows stay and add up
        // until the last check.
        EscribirBase(bd(), "DELETE FROM TblIMMAs");
        // The stage is put in the table as well as in the global, so both start from the same
        // value.
        EscribirBase(bd(),
                     "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES ((SELECT max(RstId) + 1 FROM "
                     "TblRestriccion), "
                     "?, ?)",
                     {antes, Hoy()});
        EtapaActual = antes;
        // With false the stage advances from where it stood, 8 to 9 and 13 to 14, while 10 stays;
        // with true, as in the December test, it ends at 12.
        GuardarInformeAlmacen(bd(), informe, 3, false);
        EXPECT_EQ(EtapaActual, despues) << antes;
    }
    // One CPT of the first quarter for each of the three saves.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTs WHERE CPTNro = 1 AND CPTTri = 'primer trimestre'"), 3);
}

TEST_F(GuardadoInforme, RepresentanteDelUsuarioSeReusaPorSuIdentidad)
{
    const InformeAlmacen informe = Generar(5);
    EscribirBase(bd(),
                 "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, "
                 "DsrCor, DsrSts, DsrAct) VALUES (3, 'ANA', 'ROJAS', 'PAZ', '4455', 'LP', 1, 2, '7', 'a@b', 1, 1)");
    // In the test of May, which adds no such link, RepId stays at 0.
    EscribirBase(bd(), "UPDATE TblUsuarios SET DsrId = 3 WHERE UsuId = 0");
    GuardarInformeAlmacen(bd(), informe, 5, false);
    const int rep = Entero("SELECT RepId FROM TblReportados");
    EXPECT_GT(rep, 0);
    EXPECT_EQ(bd().Valor("SELECT RepNom || RepIde FROM TblRepresentantes WHERE RepId = ?", {rep}).toString(),
              "ANA4455");
    // A second save by the same user: the representative must be found by the identity 4455
    // instead of being added again.
    EscribirBase(bd(), "DELETE FROM TblIMMAs");
    GuardarInformeAlmacen(bd(), informe, 5, false);
    EXPECT_EQ(Entero("SELECT count(DISTINCT RepId) FROM TblReportados"), 1);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRepresentantes WHERE RepIde = '4455'"), 1);
}

TEST_F(GuardadoInforme, UnFalloNoDejaNingunaFilaNiLaEtapa)
{
    const InformeAlmacen informe = Generar(12);
    EscribirBase(bd(), "DROP TABLE TblIMMs");  // falla a mitad del guardado
    const int etapa = EtapaActual;
    EXPECT_THROW(GuardarInformeAlmacen(bd(), informe, 12, true), ErrorBaseDatos);
    EXPECT_EQ(EtapaActual, etapa);
    for (const char* tabla : {"TblIMMAs", "TblIMMA", "TblIMMAPs", "TblIMMAP", "TblIFVs", "TblIFV", "TblReportados"})
        EXPECT_EQ(Filas(tabla), tabla == std::string("TblIMMAs") ? 1 : 0) << tabla;  // el IMMA de noviembre
    // The row for stage 12 is written before those of the report and has to be rolled back with
    // them.
    EXPECT_EQ(Entero("SELECT count(*) FROM TblRestriccion WHERE RstCod = 12"), 0);
}

}  // namespace
