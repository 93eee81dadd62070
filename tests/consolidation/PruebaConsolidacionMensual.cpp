/*
 * Tests the monthly consolidation from the first checks to the saved tables. Each test inserts its
 * own points, supplies and reports through the fixture, then asks whether a month may be
 * generated, generates the rows in memory or saves them, and compares the result. Generated rows
 * are lists of texts read by position, so a change in column order breaks these expectations.
 * Saving takes the generated rows in a PedidoGuardadoIMMC and also depends on globals such as the
 * level, the current stage and the options.
 */
#include "ApoyoConsolidacionMensual.h"

#include "consolidation/ConsolidacionMensual.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/Rechazos.h"

#include <QStringList>

namespace {

// The fifteen numbers go in groups of three sources (S, P, V): opening, received, consumption,
// positive and negative adjustments. With only the opening filled, the closing balance equals the
// opening.
constexpr std::array<int, 15> kSoloInicio(int s, int p, int v) { return {s, p, v, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }

}  // namespace

// --- La regla del mes: los IMMC van en orden, sin saltos, desde el primer mes con IMM.
TEST_F(PruebaConsolidacionMensual, ReglaDelMes)
{
    EXPECT_EQ(ComprobarMesIMMC(bd(), 1), "No hay puntos de información (PI) reportados.");

    Punto(4, false);  // el IMM de un punto inactivo también marca el primer mes
    Imm(1, 4, 3);
    // With one IMM in March and no IMMC yet, March is the only month accepted; an earlier and a
    // later month both get the message naming March.
    EXPECT_EQ(ComprobarMesIMMC(bd(), 3), "");
    EXPECT_EQ(ComprobarMesIMMC(bd(), 1), "El (IMMC) que corresponde generar es el (IMMC) del mes de marzo.");
    EXPECT_EQ(ComprobarMesIMMC(bd(), 4), "El (IMMC) que corresponde generar es el (IMMC) del mes de marzo.");

    // Only May is stored, with no March or April before it, and June is still the month expected
    // next: the rule counts from the latest IMMC and doesn't look for earlier gaps.
    Immc(1, 5);
    struct Caso {
        int mes;
        QString texto;
    };
    for (const Caso& c : {Caso{5, "Este mes ya fue reportado."}, Caso{6, ""},
                          Caso{7, "El (IMMC) que corresponde generar es el (IMMC) del mes de junio."}})
        EXPECT_EQ(ComprobarMesIMMC(bd(), c.mes), c.texto) << c.mes;

    // Once December is stored no month remains, so this message replaces the one about a repeated
    // month.
    Immc(2, 12);
    EXPECT_EQ(ComprobarMesIMMC(bd(), 12), "Ya fueron generados todos los (IMMC) de la gestión 2024.");
}

// --- W1, W2 y W3 según el tipo de manejo de información.
TEST_F(PruebaConsolidacionMensual, ControlesDeInstalacion)
{
    // Only the first line of the warning is compared; no warning gives an empty text. The
    // instructions in the rest of the message are checked separately below with contains.
    const auto aviso = [&](int mes, int tipo) {
        return ComprobarInstalacionIMMC(bd(), mes, tipo, NombreMes(mes)).section('\n', 0, 0);
    };
    const QString w1 = "El Sistema QUMA no tiene registrado movimientos de almacén el mes de marzo.";
    const QString w2 = "El Sistema QUMA esta configurado para el manejo de almacén.";
    const QString w3 = "El Sistema QUMA tiene registrado movimientos de almacén el mes de abril.";

    Imma(1, 3);  // aun con el IMMA del mes, sin movimientos es W1
    EXPECT_EQ(aviso(3, 0), w1);
    EXPECT_EQ(aviso(3, 2), "");
    EXPECT_EQ(aviso(3, 1), "");

    // The first movement falls on 20 April. For type 2 the warning therefore starts in April and
    // continues in May, although May has no movement of its own.
    Movimiento(1, 1, QDate(2024, 4, 20));
    EXPECT_EQ(aviso(3, 2), "");  // el mes termina antes del primer movimiento
    EXPECT_EQ(aviso(4, 2), w3);
    EXPECT_EQ(aviso(5, 2), "El Sistema QUMA tiene registrado movimientos de almacén el mes de mayo.");
    // Type 0 is warned in April until the IMMA of that month exists, which is why the same call
    // gives an empty text after Imma(2, 4). Type 1 gets no warning in either situation.
    EXPECT_EQ(aviso(4, 0), w2);
    EXPECT_EQ(aviso(4, 1), "");
    EXPECT_TRUE(ComprobarInstalacionIMMC(bd(), 4, 0, "abril").contains("debe generar el (IMMA) de abril del almacén"));
    EXPECT_TRUE(ComprobarInstalacionIMMC(bd(), 4, 2, "abril").contains("debe canbiar el manejo de información"));
    Imma(2, 4);
    EXPECT_EQ(aviso(4, 0), "");
}

// --- Las sumas corren sólo sobre los puntos elegidos; los totales y cierres salen de ellas.
TEST_F(PruebaConsolidacionMensual, SumaSoloLosPuntosElegidos)
{
    Punto(1);
    Punto(2);
    // This point is active but not chosen. Its report carries 100 in each opening column, so
    // including it by mistake would be plain in the totals.
    Punto(3, true, false);
    Suministro(10, 2, "Gasa");
    Suministro(11, 1, "Paracetamol");
    Imm(1, 1, 3);
    LineaImm(1, 10, {1, 2, 3, 4, 5, 6, 1, 1, 1, 2, 0, 0, 1, 0, 0});
    LineaImm(1, 11, kSoloInicio(7, 0, 0));
    Imm(2, 2, 3);
    LineaImm(2, 10, {10, 0, 0, 10, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0});
    Imm(3, 3, 3);
    LineaImm(3, 10, kSoloInicio(100, 100, 100));

    const ConsolidadoMensual c = GenerarConsolidadoMensual(bd(), 3, 1, 0);
    ASSERT_EQ(c.suministros.size(), 2u);
    EXPECT_EQ(c.suministros[0].mid(0, 3), QStringList({"11", "S11", "Paracetamol"}));  // clase 1 primero
    const QStringList gasa = c.suministros[1];
    ASSERT_EQ(gasa.size(), 28);
    // Columns 5 to 26 hold opening, received and consumption, each as S, P, V and total, then
    // positive and negative adjustments for each source, then the closing. For S: opening 1 + 10 =
    // 11, received 4 + 10 = 14, consumption 1 + 5 = 6, closing 11 + 14 - 6 + 2 - 1 = 20. The
    // closings 20, 6 and 8 add up to 34.
    EXPECT_EQ(gasa.mid(5, 22), QStringList({"11", "2", "3", "16", "14", "5", "6", "25", "6", "1", "1",
                                            "8",  "2", "1", "0",  "0",  "0", "0", "20", "6", "8", "34"}));
    EXPECT_EQ(gasa[27], "2");
}

// --- El saldo de cierre del almacén sube el inicio y el cierre, sólo con el punto 0 y tipo 0.
TEST_F(PruebaConsolidacionMensual, SaldoDelAlmacen)
{
    Punto(0);
    Punto(1);
    Suministro(10, 1, "Amoxicilina");
    Imm(1, 1, 3);
    // The point alone opens at 1, 1, 1 (total 3) and closes S at 1 + 2 - 1 = 2, which gives a
    // total of 4.
    LineaImm(1, 10, {1, 1, 1, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    ImmPrograma(1, 1, 4, 3);
    LineaImmPrograma(1, 10, {3, 1, 1, 0, 0});
    Imma(1, 3);
    // The warehouse closes with 10, 0 and 5. When it counts, the opening becomes 11, 1, 6 (total
    // 18) and the closing 12, 1, 6 (total 19): the same 15 is added to both.
    LineaImma(1, 10, 10, 0, 5);
    ImmaPrograma(1, 4, 3);
    // For the program, the point closes at 3 + 1 - 1 = 3, and the 6 from the warehouse raise it to
    // 9.
    LineaImmaPrograma(1, 10, 6);

    struct Caso {
        int tipo;
        bool almacenElegido;
        QStringList esperado;
        QString programa;
    };
    const Caso casos[] = {
        {.tipo = 0, .almacenElegido = true, .esperado = {"11", "1", "6", "18", "12", "1", "6", "19"}, .programa = "9"},
        {.tipo = 0, .almacenElegido = false, .esperado = {"1", "1", "1", "3", "2", "1", "1", "4"}, .programa = "3"},
        {.tipo = 1, .almacenElegido = true, .esperado = {"1", "1", "1", "3", "2", "1", "1", "4"}, .programa = "3"},
        {.tipo = 2, .almacenElegido = true, .esperado = {"1", "1", "1", "3", "2", "1", "1", "4"}, .programa = "3"},
    };
    for (const Caso& caso : casos) {
        // Only the selection of point 0 changes between cases, and the rows are generated again
        // each time, so differences come from that mark and the type alone.
        EscribirBase(bd(), "UPDATE TblPuntos SET PunSts = ? WHERE PunId = 0", {caso.almacenElegido ? 1 : 0});
        const ConsolidadoMensual c = GenerarConsolidadoMensual(bd(), 3, 1, caso.tipo);
        ASSERT_EQ(c.suministros.size(), 1u);
        const QStringList& f = c.suministros[0];
        // Positions 5 to 8 are the opening by source and its total, and 23 to 26 the closing.
        EXPECT_EQ(QStringList({f[5], f[6], f[7], f[8], f[23], f[24], f[25], f[26]}), caso.esperado) << caso.tipo;
        EXPECT_EQ(f[9], "2") << "lo recibido sigue siendo de los puntos";
        ASSERT_EQ(c.programas.size(), 1u);
        EXPECT_EQ(c.programas[0][2], caso.programa) << caso.tipo;
    }
}

// --- Lotes: por lote en los niveles 1 a 3, por vencimiento con el promedio simple en 4 a 6.
TEST_F(PruebaConsolidacionMensual, LotesPorNivel)
{
    Punto(1);
    Punto(2);
    Suministro(10, 1, "Amoxicilina");
    Ifv(1, 1, 3);
    Ifv(2, 2, 3);
    const QDate vence(2025, 6, 30);
    LineaIfv(1, 10, "L1", 1, 0, vence, "10", 100);
    LineaIfv(2, 10, "L2", 1, 0, vence, "12.5", 1);
    LineaIfv(2, 10, "L1", 0, 0, vence, "2", 5);  // otra marca de genérico: otra fila en el nivel 2

    for (int nivel : {1, 2, 3}) {
        // Three rows remain at these levels because lot number and generic mark both separate
        // them: L1 generic, L2, and L1 not generic.
        const ConsolidadoMensual c = GenerarConsolidadoMensual(bd(), 3, nivel, 2);
        EXPECT_EQ(c.lotes.size(), 3u) << nivel;
    }
    for (int nivel : {4, 5, 6}) {
        const ConsolidadoMensual c = GenerarConsolidadoMensual(bd(), 3, nivel, 2);
        ASSERT_EQ(c.lotes.size(), 1u) << nivel;
        // When grouping by expiry date, the lot and its two marks no longer identify a row, so
        // they come out as 0.
        EXPECT_EQ(c.lotes[0].mid(0, 5), QStringList({"10", "0", "0", "0", "30/06/2025"}));
        EXPECT_EQ(c.lotes[0][6], "106");
        // The simple average is 24.5 / 3, about 8.17. Weighting by balance would give 1022.5 /
        // 106, about 9.65, so the test separates the two methods.
        EXPECT_NEAR(c.lotes[0][5].toDouble(), (10 + 12.5 + 2) / 3.0, 1e-9);  // sin pesar por saldo
    }
    // With level 0 the result says that the level is undefined and has no lots, although there are
    // lot lines for the month.
    const ConsolidadoMensual sinNivel = GenerarConsolidadoMensual(bd(), 3, 0, 2);
    EXPECT_FALSE(sinNivel.nivelDefinido);
    EXPECT_TRUE(sinNivel.lotes.empty());
}

// --- Las filas salen como las agrupa y ordena el motor: lotes por suministro y lote (sin
// distinguir mayúsculas), programas por programa y suministro; sólo cuenta la selección.
TEST_F(PruebaConsolidacionMensual, AgrupacionYOrdenDeProgramasYLotes)
{
    Punto(1);
    Punto(2);
    Suministro(10, 1, "Amoxicilina");
    Suministro(11, 1, "Cotrimoxazol");
    Ifv(1, 1, 3);
    Ifv(2, 2, 3);
    const QDate vence(2025, 6, 30);
    LineaIfv(1, 11, "B2", 1, 0, vence, "1", 1);
    // This line and the next differ only in the case of the lot, so they join into one row: cost
    // (3 + 5) / 2 = 4 and balance 2 + 4 = 6. The B2 of supply 11 stays apart.
    LineaIfv(1, 10, "b2", 1, 0, vence, "3", 2);
    LineaIfv(2, 10, "B2", 1, 0, vence, "5", 4);
    LineaIfv(2, 10, "A1", 1, 0, vence, "2", 1);
    ImmPrograma(1, 1, 5, 3);
    LineaImmPrograma(1, 11, {1, 0, 0, 0, 0});
    LineaImmPrograma(1, 10, {2, 0, 0, 0, 0});
    LineaImmPrograma(1, 99, {7, 0, 0, 0, 0});  // fuera de la selección
    // Program 4 is inserted after program 5 but must come out first. Its supply 11 adds 3 from
    // point 2 and 4 from point 1, giving 7.
    ImmPrograma(2, 2, 4, 3);
    LineaImmPrograma(2, 11, {3, 0, 0, 0, 0});
    ImmPrograma(3, 1, 4, 3);
    LineaImmPrograma(3, 11, {4, 0, 0, 0, 0});

    const ConsolidadoMensual c = GenerarConsolidadoMensual(bd(), 3, 1, 2);
    QStringList lotes;
    // The lot is put in upper case before comparing, so the test doesn't depend on which spelling,
    // b2 or B2, the joined row keeps.
    for (const QStringList& f : c.lotes) lotes << QStringList({f[0], f[1].toUpper(), f[5], f[6]}).join(' ');
    EXPECT_EQ(lotes, QStringList({"10 A1 2 1", "10 B2 4 6", "11 B2 1 1"}));
    QStringList programas;
    for (const QStringList& f : c.programas) programas << QStringList({f[1], f[0], f[2]}).join(' ');
    EXPECT_EQ(programas, QStringList({"4 11 7", "5 10 2", "5 11 1"}));
}

// --- Las líneas se leen por partes de los puntos, en varias conexiones: ningún punto se
// pierde ni se cuenta dos veces, y el resultado es el mismo que leyendo todo en una sola
// conexión (dentro de una transacción), decimales de los costos incluidos.
TEST_F(PruebaConsolidacionMensual, LeerPorPartesDaLoMismoQueUnaSolaConexion)
{
    Suministro(10, 1, "Amoxicilina");
    Suministro(11, 1, "Cotrimoxazol");
    const QDate vence(2025, 6, 30);
    const QString costos[] = {"0.1", "0.2", "0.7", "1.15", "0.35"};
    // Nine points with quantities 1 to 9 make the sum 45; a lost or repeated point would change
    // it. Supply 11 gets 1 from each point, so its 9 counts the points directly. The lot spelling
    // alternates between L1 and l1, yet a single lot row is expected.
    for (int punto = 1; punto <= 9; ++punto) {
        Punto(punto);
        Imm(punto, punto, 3);
        LineaImm(punto, 10, kSoloInicio(punto, 0, 0));
        LineaImm(punto, 11, kSoloInicio(0, 1, 0));
        ImmPrograma(punto, punto, 4, 3);
        LineaImmPrograma(punto, 10, {punto, 0, 0, 0, 0});
        Ifv(punto, punto, 3);
        LineaIfv(punto, 10, punto % 2 ? "L1" : "l1", 1, 0, vence, costos[punto % 5], punto);
    }
    const ConsolidadoMensual enPartes = GenerarConsolidadoMensual(bd(), 3, 1, 2);
    ASSERT_EQ(enPartes.suministros.size(), 2u);
    EXPECT_EQ(enPartes.suministros[0][5], "45");  // 1 + 2 + ... + 9
    EXPECT_EQ(enPartes.suministros[1][6], "9");
    ASSERT_EQ(enPartes.programas.size(), 1u);
    EXPECT_EQ(enPartes.programas[0][2], "45");
    ASSERT_EQ(enPartes.lotes.size(), 1u);
    EXPECT_EQ(enPartes.lotes[0][6], "45");

    // The transaction stays open until the test ends, so the second generation runs entirely
    // inside it.
    Transaccion transaccion(bd());
    const ConsolidadoMensual unaConexion = GenerarConsolidadoMensual(bd(), 3, 1, 2);
    EXPECT_EQ(unaConexion.suministros, enPartes.suministros);
    EXPECT_EQ(unaConexion.programas, enPartes.programas);
    // Costs are compared as text, not with a tolerance. Adding decimals in a different order can
    // change the last digits, so the parts must be combined in a way that gives the same result as
    // a single read.
    EXPECT_EQ(unaConexion.lotes, enPartes.lotes);
}

// --- Regla de conteos del encabezado por nivel.
TEST(ConteosEncabezado, PorNivel)
{
    // The window and the sums carry different reported counts, which shows where a result came
    // from. Level 2 takes the sums only when their registered count is greater than the window's:
    // 6 against 5 does, 5 against 5 does not.
    const ConteosPuntos ventana{5, 4, 4};
    const ConteosPuntos igual{5, 9, 9};
    const ConteosPuntos mayor{6, 9, 9};
    struct Caso {
        int nivel;
        ConteosPuntos sumas;
        qint64 registrados;
    };
    const Caso casos[] = {
        {.nivel = 1, .sumas = mayor, .registrados = 5},     {.nivel = 3, .sumas = mayor, .registrados = 5},
        {.nivel = 2, .sumas = igual, .registrados = 5},     {.nivel = 2, .sumas = mayor, .registrados = 6},
        {.nivel = 4, .sumas = {1, 1, 1}, .registrados = 1}, {.nivel = 5, .sumas = {1, 1, 1}, .registrados = 1},
        {.nivel = 6, .sumas = {1, 1, 1}, .registrados = 1}, {.nivel = 0, .sumas = {2, 2, 2}, .registrados = 2},
    };
    for (const Caso& c : casos) {
        const ConteosPuntos r = ConteosEncabezado(c.nivel, ventana, c.sumas);
        EXPECT_EQ(r.registrados, c.registrados) << c.nivel;
        // In these cases an expected 5 registered means that the window was used, so the reported
        // count must be the window's 4. With igual, whose sums also register 5, a 9 here would
        // reveal counts mixed from both sources.
        EXPECT_EQ(r.reportados, c.registrados == 5 ? 4 : c.sumas.reportados) << c.nivel;
    }
}

// --- El guardado: seis tablas, filas en cero saltadas y los suministros que sólo el almacén tiene.
class GuardadoConsolidacion : public PruebaConsolidacionMensual {
protected:
    GuardadoConsolidacion()
    {
        // Four supplies cover the cases of the save: 10 has quantities, 11 has only zero lines, 12
        // has a line only in the warehouse and 13 has none. The report counts (2 for the IMM, 4
        // for the IFV) differ from the window in Guardar, so each saved header shows its source.
        Punto(0);
        Punto(1);
        Suministro(10, 1, "Amoxicilina");
        Suministro(11, 1, "Cotrimoxazol");
        Suministro(12, 5, "No esencial del almacén", 1);
        Suministro(13, 4, "No esencial sin movimiento", 1);
        Imm(1, 1, 3, {2, 2, 2});
        LineaImm(1, 10, {5, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
        LineaImm(1, 11, kSoloInicio(0, 0, 0));
        ImmPrograma(1, 1, 4, 3);
        LineaImmPrograma(1, 10, {1, 1, 0, 0, 0});
        ImmPrograma(2, 1, 5, 3);
        LineaImmPrograma(2, 11, {0, 0, 0, 0, 0});
        Ifv(1, 1, 3, {4, 4, 4});
        LineaIfv(1, 10, "L1", 1, 1, QDate(2025, 1, 31), "12.5", 7);
        Imma(1, 3);
        LineaImma(1, 10, 3, 0, 0);
        LineaImma(1, 12, 0, 0, 0);
    }

    int Guardar(bool cerrar = false)
    {
        // Rows are generated on each call with the current level and type, so a test can change
        // those globals or the tables and call it again. The request always asks for March, and
        // the window counts are fixed at 2, 1, 1.
        PedidoGuardadoIMMC pedido;
        pedido.mes = 3;
        pedido.nombreMes = "marzo";
        pedido.ventana = {2, 1, 1};
        pedido.filas = GenerarConsolidadoMensual(bd(), 3, NivelConsolidacion, TipoManejoInformacion);
        pedido.cerrarGestion = cerrar;
        return GuardarConsolidadoMensual(bd(), pedido);
    }

    QStringList Etapas()
    {
        QStringList codigos;
        // The stages are returned in the order of RstId; rows with an id of 0 or less are left
        // out.
        Consulta c(bd(), "SELECT a.RstCod AS Cod FROM TblRestriccion AS a WHERE a.RstId > 0 ORDER BY a.RstId");
        while (c.Siguiente()) codigos << c.Texto("Cod");
        return codigos;
    }
};

TEST_F(GuardadoConsolidacion, EscribeLasSeisTablas)
{
    const int id = Guardar();
    // The table starts empty, so the first IMMC gets id 1.
    ASSERT_EQ(id, 1);
    Consulta h(bd(), "SELECT * FROM TblIMMCs");
    ASSERT_TRUE(h.Siguiente());
    // The header takes the window's 2, 1, 1 and not the 2, 2, 2 of the IMM.
    EXPECT_EQ(QStringList({h.Texto("IMMCNro"), h.Texto("IMMCMes"), h.Texto("IMMCReg"), h.Texto("IMMCRep"),
                           h.Texto("IMMCCon"), h.Texto("GesId"), h.Texto("UsuId")}),
              QStringList({"3", "marzo", "2", "1", "1", "7", "1"}));
    // 11 tiene todo en cero y no se guarda; 12 sólo está en el almacén y entra aunque sea cero.
    EXPECT_EQ(bd().Valor("SELECT group_concat(SelId, ',') FROM (SELECT SelId FROM TblIMMC ORDER BY SelId)").toString(),
              "10,12");
    // The saved opening is the point's 5; the 3 in the warehouse line are not added to it.
    EXPECT_EQ(bd().Valor("SELECT IMMCSMS || ',' || IMMCRMS || ',' || IMMCCMS FROM TblIMMC WHERE SelId = 10").toString(),
              "5,1,2");
    // Un encabezado por programa, con claves seguidas, aun para el programa sin líneas.
    EXPECT_EQ(bd().Valor("SELECT group_concat(IMMCPId || ':' || PrgId, ',') FROM TblIMMCPs").toString(), "1:4,2:5");
    // The only line of program 5 is all zeros and is skipped, which leaves the line of program 4.
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCP"), 1);
    EXPECT_EQ(bd().Valor("SELECT IfvReg || ',' || IfvCon FROM TblIFVCs").toString(), "4,4");
    // The cost entered as 12.5 is stored with two decimals, as 12.50.
    EXPECT_EQ(bd().Valor("SELECT LotNro || ',' || LotCos || ',' || LotSdo || ',' || date(LotVto) FROM TblIFVC")
                  .toString(),
              "L1,12.50,7,2025-01-31");
    EXPECT_EQ(MensajeRechazo([this] { Guardar(); }), "Este mes ya fue reportado.")
        << "el mismo mes no se guarda dos veces";
    EXPECT_EQ(Contar("SELECT count(*) FROM TblIMMCs"), 1);
}

TEST_F(GuardadoConsolidacion, ConteosDelEncabezadoPorNivel)
{
    struct Caso {
        int nivel;
        QString esperado;
    };
    for (const Caso& c : {Caso{1, "2,1,1"}, Caso{2, "2,1,1"}, Caso{5, "2,2,2"}}) {
        NivelConsolidacion = c.nivel;
        // The previous headers have to go before each case, because saving March again would be
        // refused.
        EscribirGuionBase(bd(), "DELETE FROM TblIMMCs; DELETE FROM TblIMMCPs;");
        Guardar();
        EXPECT_EQ(bd().Valor("SELECT IMMCReg || ',' || IMMCRep || ',' || IMMCCon FROM TblIMMCs").toString(), c.esperado)
            << c.nivel;
    }
    NivelConsolidacion = 2;  // la suma de registrados (3) supera a la ventana (2)
    EscribirGuionBase(bd(), "DELETE FROM TblIMMCs; UPDATE TblIMMs SET IMMReg = 3;");
    Guardar();
    // The reported count is the sums' 2 and not the window's 1, so at level 2 the whole set of
    // counts changes source, not just the registered one.
    EXPECT_EQ(bd().Valor("SELECT IMMCReg || ',' || IMMCRep FROM TblIMMCs").toString(), "3,2");
}

TEST_F(GuardadoConsolidacion, Etapas)
{
    struct Caso {
        int antes;
        bool cerrar;
        QStringList despues;
    };
    // A normal save moves stage 9 to 10 and 14 to 15, and leaves 11 alone. Closing the year
    // records 12 from either 9 or 14 in place of the usual next stage.
    const Caso casos[] = {
        {9, false, {"9", "10"}}, {14, false, {"14", "15"}}, {11, false, {"11"}},
        {9, true, {"9", "12"}},  {14, true, {"14", "12"}},
    };
    for (const Caso& c : casos) {
        EscribirGuionBase(bd(), "DELETE FROM TblIMMCs; DELETE FROM TblRestriccion WHERE RstId > 0;");
        // The stage is loaded again after the rows are deleted, so the stage of the previous case
        // does not carry over before the starting one is recorded.
        CargarEtapa();
        RegistrarEtapa(c.antes);
        Guardar(c.cerrar);
        EXPECT_EQ(Etapas(), c.despues) << c.antes << c.cerrar;
    }
}

TEST_F(GuardadoConsolidacion, SeleccionSigueAlConsolidadoConAdmCt2)
{
    Movimiento(1, 12, QDate(2024, 3, 1));
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 11");
    Movimiento(2, 11, QDate(2024, 3, 2));
    // With the option at 0 the save leaves the marks alone. They are listed for supplies 10, 11,
    // 12 and 13, so the second stays 0 even though supply 11 has a movement.
    OpcionesConfiguracion[2] = 0;
    Guardar();
    EXPECT_EQ(bd().Valor("SELECT group_concat(SelAct, ',') FROM (SELECT SelAct FROM TblSeleccion ORDER BY SelId)")
                  .toString(),
              "1,0,1,1");
    EscribirGuionBase(bd(), "DELETE FROM TblIMMCs; DELETE FROM TblIMMC;");
    // The same data is saved again with only the option changed, so the new marks are due to it.
    OpcionesConfiguracion[2] = 1;
    Guardar();
    // 13 (no esencial sin línea ni movimiento) sale; 11 vuelve por su movimiento; 12 sigue.
    EXPECT_EQ(bd().Valor("SELECT group_concat(SelAct, ',') FROM (SELECT SelAct FROM TblSeleccion ORDER BY SelId)")
                  .toString(),
              "1,1,1,0");
}

TEST_F(GuardadoConsolidacion, UnErrorNoDejaNada)
{
    RegistrarEtapa(9);
    // The trigger makes the save fail when it inserts the IFVC header. In SQLite, ABORT undoes
    // only the failing statement, so rows already written to other tables disappear only if the
    // whole transaction is rolled back.
    EscribirGuionBase(bd(), "CREATE TRIGGER Falla BEFORE INSERT ON TblIFVCs BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    EXPECT_THROW(Guardar(true), ErrorBaseDatos);
    // The stage in memory is checked as well as the stored one: closing the year would have moved
    // it to 12, and a rollback of the base does not restore a global variable.
    EXPECT_EQ(EtapaActual, 9);
    EXPECT_EQ(Etapas(), QStringList({"9"}));
    // Each of the six tables must be empty, so a header or line written before the failure can't
    // remain and block a later save of the month.
    for (const char* tabla : {"TblIMMCs", "TblIMMC", "TblIMMCPs", "TblIMMCP", "TblIFVCs", "TblIFVC"})
        EXPECT_EQ(bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(), 0) << tabla;
}
