/*
 * Checks the quarterly CPTC consolidation, from the rule that picks the next quarter, through the
 * warehouse checks and the calculation of rows, to saving and the quarter's supervision. The
 * saving fixture extends the generating one, so saved rows come from the same points, supplies and
 * CPT reports whose figures are verified first. Generated rows are lists of text addressed by
 * column position, and some tests edit them before saving. Saving also moves the stage, kept both
 * in TblRestriccion and in the global EtapaActual, and the two must change together or not at all.
 */
#include "ApoyoConsolidacionTrimestral.h"

#include "consolidation/ConsolidacionTrimestral.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/Rechazos.h"

#include <gtest/gtest.h>

namespace {

// Las fórmulas (CPM, MED, CM, CS) son las del pedido de un punto y tienen allí sus tablas
// de casos; aquí se ven dentro de la generación.

TEST(CalculosCPTC, LaPuertaDeLaSupervision)
{
    struct Caso {
        int gestion, tipo, nivel;
        bool necesaria;
    };
    // Each false row breaks one condition: the year must reach 2014, the type must not be 1 and
    // the level must not pass 5. Year 2014 and level 5 are the limits that still need supervision.
    const Caso casos[] = {
        {.gestion = 2013, .tipo = 0, .nivel = 1, .necesaria = false},
        {.gestion = 2014, .tipo = 0, .nivel = 1, .necesaria = true},
        {.gestion = 2024, .tipo = 1, .nivel = 1, .necesaria = false},  // sólo almacén
        {.gestion = 2024, .tipo = 2, .nivel = 5, .necesaria = true},
        {.gestion = 2024, .tipo = 2, .nivel = 6, .necesaria = false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SupervisionNecesaria(c.gestion, c.tipo, c.nivel), c.necesaria)
            << c.gestion << " " << c.tipo << " " << c.nivel;
}

// --- La regla de los trimestres y las comprobaciones de la instalación.

class ReglaTrimestreCPTC : public PruebaConsolidacionTrimestral {
protected:
    ReglaTrimestreCPTC() { Punto(1); }
    // Returns just the message; an empty one means that the quarter may be generated.
    QString Regla(int trimestre) { return ComprobarTrimestreCPTC(bd(), trimestre).mensaje; }
};

TEST_F(ReglaTrimestreCPTC, ElPrimeroEsElDelPrimerCPTYLuegoEnOrden)
{
    EXPECT_EQ(Regla(1), "No hay puntos de información (PI) reportados.");
    // The first CPT of the year is from the second quarter, so the CPTC series starts there, and
    // quarters 1 and 3 are both sent back to it.
    Cpt(1, 1, 2);
    Cpt(2, 1, 1, {1, 1, 1}, 2023);  // otra gestión no cuenta
    const QString segundo = "El (CPTC) que corresponde generar es el (CPTC) del segundo trimestre.";
    EXPECT_EQ(Regla(1), segundo);
    EXPECT_EQ(Regla(2), "");
    EXPECT_EQ(Regla(3), segundo);

    // With quarter 2 stored the next is 3. Quarter 1, skipped at the start, can no longer be
    // generated and gets the same answer as quarter 4.
    Cptc(1, 2);
    Cptc(2, 3, 99);  // un CPTC de otra gestión no cuenta
    EXPECT_EQ(Regla(2), "Este trimestre ya fue reportado.");
    EXPECT_EQ(Regla(3), "");
    EXPECT_EQ(Regla(4), "El (CPTC) que corresponde generar es el (CPTC) del tercer trimestre.");
    EXPECT_EQ(Regla(1), "El (CPTC) que corresponde generar es el (CPTC) del tercer trimestre.");

    // Quarter 4 closes the year although quarter 3 has no CPTC, and then all four quarters give
    // the same result.
    Cptc(3, 4);
    for (int trimestre = 1; trimestre <= 4; ++trimestre) {
        const ReglaTrimestre regla = ComprobarTrimestreCPTC(bd(), trimestre);
        EXPECT_EQ(regla.resultado, ReglaTrimestre::Resultado::Completo);
        EXPECT_EQ(regla.mensaje, "Ya fueron consolidados todos los (CPTC) de la gestión 2024.");
    }
}

TEST_F(ReglaTrimestreCPTC, LaInstalacionMiraSoloElUltimoMesDelTrimestre)
{
    Suministro(10, 1, "Amoxicilina");
    struct Caso {
        int tipo;
        int mesMovimiento;     // 0: sin movimientos
        int mesImma;           // 0: sin IMMA
        const char* comienzo;  // "" si pasa
    };
    // Type 2 expects no warehouse movements, type 0 expects them plus the IMMA of June, and type 1
    // passes with neither. A February movement counts for the second quarter and a July one does
    // not, so what matters is the end of the quarter, not its start. An IMMA of May does not stand
    // in for June's.
    const Caso casos[] = {
        {.tipo = 2,
         .mesMovimiento = 2,
         .mesImma = 0,
         .comienzo = "El Sistema QUMA tiene registrado movimientos de almacén el segundo trimestre."},
        {.tipo = 2, .mesMovimiento = 7, .mesImma = 0, .comienzo = ""},
        {.tipo = 0,
         .mesMovimiento = 0,
         .mesImma = 0,
         .comienzo = "El Sistema QUMA no tiene registrado movimientos de almacén el segundo trimestre."},
        {.tipo = 0,
         .mesMovimiento = 7,
         .mesImma = 6,
         .comienzo = "El Sistema QUMA no tiene registrado movimientos de almacén el segundo trimestre."},
        {.tipo = 0,
         .mesMovimiento = 2,
         .mesImma = 5,
         .comienzo = "El Sistema QUMA esta configurado para el manejo de almacén.\nAntes de consolidar información "
                     "debe generar el (IMMA) de junio del almacén en:"},
        {.tipo = 0, .mesMovimiento = 2, .mesImma = 6, .comienzo = ""},
        {.tipo = 1, .mesMovimiento = 0, .mesImma = 0, .comienzo = ""},
    };
    int clave = 0;
    for (const Caso& c : casos) {
        EscribirGuionBase(bd(), "DELETE FROM TblMovimiento; DELETE FROM TblIMMAs;");
        if (c.mesMovimiento) Movimiento(++clave, 10, QDate(2024, c.mesMovimiento, 10));
        if (c.mesImma) Imma(++clave, c.mesImma);
        const QString aviso = ComprobarInstalacionConsolidado(bd(), 6, c.tipo, "segundo trimestre");
        const QString esperado = QString::fromUtf8(c.comienzo);
        // Every text starts with an empty string, so a case that should pass has to test isEmpty;
        // startsWith alone would hide an unwanted warning.
        EXPECT_TRUE(esperado.isEmpty() ? aviso.isEmpty() : aviso.startsWith(esperado))
            << c.tipo << " " << c.mesMovimiento << " " << c.mesImma << ": " << aviso.toStdString();
    }
}

// --- La generación.

class GeneracionCPTC : public PruebaConsolidacionTrimestral {
protected:
    // Point 0 is the warehouse and has no CPT here. Each CPT line gives the S, P and V balances
    // and then nine consumptions, three months for each of the three. CPT 3 belongs to the
    // unchosen point, and its 1000 and its 100s would stand out in a total.
    GeneracionCPTC()
    {
        Punto(0);
        Punto(1);
        Punto(2);
        Punto(3, true, false);  // no elegido
        Suministro(10, 2, "Gasa");
        Suministro(11, 1, "Paracetamol");
        Suministro(12, 1, "Amoxicilina");
        Cpt(1, 1, 2);
        LineaCpt(1, 10, {40, 0, 0}, {10, 0, 5, 0, 0, 1, 0, 0, 0});
        LineaCpt(1, 11, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});
        Cpt(2, 2, 2);
        LineaCpt(2, 10, {0, 3, 1}, {0, 0, 0, 0, 0, 0, 7, 7, 8});
        LineaCpt(2, 12, {0, 0, 0}, {0, 0, 0, 2, 0, 0, 0, 0, 0});
        Cpt(3, 3, 2);
        LineaCpt(3, 10, {1000, 0, 0}, {100, 100, 100, 0, 0, 0, 0, 0, 0});
        CptPrograma(1, 1, 5, 2);
        LineaCptPrograma(1, 12, 12, {0, 0, 0});
        LineaCptPrograma(1, 10, 0, {3, 0, 0});
        CptPrograma(2, 2, 4, 2);
        LineaCptPrograma(2, 10, 6, {2, 2, 0});
        CptPrograma(3, 2, 5, 2);
        LineaCptPrograma(3, 12, 1, {0, 0, 0});
    }
    // By default type 2 leaves the warehouse balance out, and 4.5 is the factor that turns a CPM
    // into a CM.
    ConsolidadoTrimestral Generar(int tipo = 2, const QString& maximo = "4.5")
    {
        return GenerarConsolidadoTrimestral(bd(), 2, tipo, maximo);
    }
    static QStringList Columnas(const QStringList& fila, std::initializer_list<int> columnas)
    {
        QStringList textos;
        for (int c : columnas) textos << fila[c];
        return textos;
    }
};

TEST_F(GeneracionCPTC, SumaLosPuntosElegidosYCalculaCadaFila)
{
    const ConsolidadoTrimestral c = Generar();
    // Por clase y nombre; el punto 3 no se eligió.
    ASSERT_EQ(c.suministros.size(), 3u);
    EXPECT_EQ(Columnas(c.suministros[0], {0, 1, 2}), QStringList({"12", "S12", "Amoxicilina"}));
    EXPECT_EQ(c.suministros[1][2], "Paracetamol");
    EXPECT_EQ(c.suministros[2][2], "Gasa");
    const QStringList& gasa = c.suministros[2];
    ASSERT_EQ(gasa.size(), 31);
    // SFP S P V T | CS1 CS2 CS3 CPM-S | CP1 CP2 CP3 CPM-P | CV1 CV2 CV3 CPM-V | CPM-T MED
    EXPECT_EQ(Columnas(gasa, {5, 6, 7, 8}), QStringList({"40", "3", "1", "44"}));
    // CPM averages the months with consumption and rounds up: (10 + 5) / 2 = 7.5 gives 8, a single
    // 1 stays 1, and (7 + 7 + 8) / 3 = 7.33 gives 8. The total CPM is the sum 8 + 1 + 8 = 17, and
    // MED is 44 / 17 = 2.588, shown as 2.6.
    EXPECT_EQ(Columnas(gasa, {9, 10, 11, 12}), QStringList({"10", "0", "5", "8"}));
    EXPECT_EQ(Columnas(gasa, {13, 14, 15, 16}), QStringList({"0", "0", "1", "1"}));
    EXPECT_EQ(Columnas(gasa, {17, 18, 19, 20}), QStringList({"7", "7", "8", "8"}));
    EXPECT_EQ(Columnas(gasa, {21, 22}), QStringList({"17", "2.6"}));
    // CM = techo(CPM × 4.5): 36, 5, 36; CS = CM − SFP, negativos incluidos.
    EXPECT_EQ(Columnas(gasa, {23, 24, 25, 26}), QStringList({"36", "5", "36", "77"}));
    // The total CM is 17 × 4.5 = 76.5, rounded up to 77, which less the 44 in stock leaves 33. S
    // holds more than its CM, 36 − 40, and keeps the −4 instead of stopping at 0.
    EXPECT_EQ(Columnas(gasa, {27, 28, 29, 30}), QStringList({"-4", "2", "35", "33"}));
    // Sin consumo ni saldo: CPM "0", MED "0", CM 0 y CS 0.
    EXPECT_EQ(Columnas(c.suministros[1], {12, 21, 22, 26, 30}), QStringList({"0", "0", "0", "0", "0"}));
    // Saldo 0 con consumo: "0.0".
    EXPECT_EQ(Columnas(c.suministros[0], {16, 22, 24}), QStringList({"2", "0.0", "9"}));
}

TEST_F(GeneracionCPTC, LasFilasDeProgramaVanPorProgramaYSuministro)
{
    const ConsolidadoTrimestral c = Generar();
    ASSERT_EQ(c.programas.size(), 3u);
    // SelId, PrgId, SFPP, CP1..3, CPM, MED, CM
    EXPECT_EQ(c.programas[0], QStringList({"10", "4", "6", "2", "2", "0", "2", "3.0", "9"}));
    // Empty months do not lower the average, so CPM stays 3 and CM is 3 × 4.5 = 13.5, rounded up
    // to 14.
    EXPECT_EQ(c.programas[1], QStringList({"10", "5", "0", "3", "0", "0", "3", "0.0", "14"}));
    // The balances of the two points add up, 12 + 1 = 13. Stock without consumption gives the MED
    // text 00, distinct from the 0.0 of consumption without stock.
    EXPECT_EQ(c.programas[2], QStringList({"12", "5", "13", "0", "0", "0", "0", "00", "0"}));
}

TEST_F(GeneracionCPTC, ElSaldoDelAlmacenSubeElSaldoFinalYNoElConsumo)
{
    Imma(1, 6);
    LineaImma(1, 10, 5, 7, 0);
    Imma(2, 5);  // otro mes: no cuenta
    LineaImma(2, 12, 100, 100, 100);
    ImmaPrograma(1, 4, 6);
    LineaImmaPrograma(1, 10, 4);
    struct Caso {
        int tipo;
        bool almacenElegido;
        QStringList gasa;  // SFP S P V T, CPM-T, MED, CM-T, CS-T
        QString programa;  // SFPP del programa 4
    };
    // The warehouse balance counts when the type is 0 and point 0 is chosen. Then S is 40 + 5, P
    // is 3 + 7 and the total 56; CPM stays 17, so MED rises to 56 / 17 = 3.3 and CS falls to 77 −
    // 56 = 21. Program 4 goes from 6 to 6 + 4 = 10.
    const Caso casos[] = {
        {.tipo = 0, .almacenElegido = true, .gasa = {"45", "10", "1", "56", "17", "3.3", "77", "21"}, .programa = "10"},
        {.tipo = 2, .almacenElegido = true, .gasa = {"40", "3", "1", "44", "17", "2.6", "77", "33"}, .programa = "6"},
        {.tipo = 0, .almacenElegido = false, .gasa = {"40", "3", "1", "44", "17", "2.6", "77", "33"}, .programa = "6"},
    };
    for (const Caso& caso : casos) {
        EscribirBase(bd(), "UPDATE TblPuntos SET PunSts = ? WHERE PunId = 0", {caso.almacenElegido ? 1 : 0});
        const ConsolidadoTrimestral c = Generar(caso.tipo);
        EXPECT_EQ(Columnas(c.suministros[2], {5, 6, 7, 8, 21, 22, 26, 30}), caso.gasa) << caso.tipo;
        EXPECT_EQ(c.suministros[0][8], "0") << "sin línea en el IMMA del mes queda igual";
        EXPECT_EQ(c.programas[0][2], caso.programa) << caso.tipo;
    }
}

TEST_F(GeneracionCPTC, SinFilasDeSuministrosNoCalculaNada)
{
    // Just the supply lines go. The program rows are still read, but their calculated cells stay
    // empty, because without supply rows the calculation does not run.
    EscribirGuionBase(bd(), "DELETE FROM TblCPT;");
    const ConsolidadoTrimestral c = Generar();
    EXPECT_TRUE(c.suministros.empty());
    ASSERT_EQ(c.programas.size(), 3u);
    EXPECT_EQ(c.programas[0][6], "");
}

// --- El guardado.

class GuardadoCPTC : public GeneracionCPTC {
protected:
    // Saving from stage 10 records stage 11; a test that needs the other path registers 12 on top,
    // and then the save adds no stage.
    GuardadoCPTC() { RegistrarEtapa(10); }
    PedidoGuardadoCPTC Pedido()
    {
        PedidoGuardadoCPTC p;
        p.trimestre = 2;
        p.nombreTrimestre = "segundo trimestre";
        p.maximo = "4.5";
        p.minimo = "1.5";
        p.ventana = {4, 3, 2};
        p.filas = Generar();
        return p;
    }
    QString Texto(const char* sql) { return bd().Valor(sql).toString(); }
    QString Etapas() { return Texto("SELECT group_concat(RstCod) FROM TblRestriccion WHERE RstId > 0"); }
};

TEST_F(GuardadoCPTC, GuardaEncabezadosLineasYLaEtapa)
{
    Cptc(5, 1);  // el primer trimestre ya está: el nuevo sigue las claves
    EscribirGuionBase(bd(),
                      "INSERT INTO TblCPTCPs (CPTCPId, PrgId, CPTCPNro, CPTCPTri, CPTCPMax, CPTCPMin) "
                      "VALUES (8, 4, 1, 'primer trimestre', '4.5', '1.5');");
    PedidoGuardadoCPTC p = Pedido();
    p.filas.programas.push_back({"11", "", "5", "1", "1", "1", "", "", ""});      // sin programa: no se guarda
    p.filas.programas.push_back({"12", "7", "0", "0", "0", "0", "0", "0", "0"});  // sólo su encabezado
    // CPTC and program headers are numbered apart: keys 5 and 8 are taken, so the new ones start
    // at 6 and 9. The return value is the CPTC key.
    EXPECT_EQ(GuardarConsolidadoTrimestral(bd(), p), 6);
    EXPECT_EQ(Texto("SELECT CPTCNro || '|' || CPTCTri || '|' || CPTCMax || '|' || CPTCMin || '|' || CPTCReg || CPTCRep "
                    "|| CPTCCon || '|' || GesId FROM TblCPTCs WHERE CPTCId = 6"),
              "2|segundo trimestre|4.5|1.5|432|7");
    // La fila de solo ceros no se guarda.
    EXPECT_EQ(Texto("SELECT group_concat(SelId) FROM (SELECT SelId FROM TblCPTC WHERE CPTCId = 6 ORDER BY SelId)"),
              "10,12");
    EXPECT_EQ(Texto("SELECT CPTCSFPS || ',' || CPTCCPMS || ',' || CPTCCPMV || ',' || CPTCMED || ',' || CPTCCMS "
                    "FROM TblCPTC WHERE SelId = 10"),
              "40,8,8,2.6,36");
    // Un encabezado por programa, con claves seguidas; el programa 5 guarda su encabezado
    // aunque su fila de ceros se salte.
    EXPECT_EQ(Texto("SELECT group_concat(CPTCPId || ':' || PrgId) FROM (SELECT * FROM TblCPTCPs WHERE CPTCPId > 8 "
                    "ORDER BY CPTCPId)"),
              "9:4,10:5,11:7");
    // Header 11, of program 7, has no line because its row is all zeros. Program 5 does store
    // supply 12: a balance of 13 is enough even with no consumption.
    EXPECT_EQ(Texto("SELECT group_concat(CPTCPId || ':' || SelId || ':' || CPTCPMED) FROM "
                    "(SELECT * FROM TblCPTCP ORDER BY CPTCPId, SelId)"),
              "9:10:3.0,10:10:0.0,10:12:00");
    EXPECT_EQ(Etapas(), "10,11");
    EXPECT_EQ(EtapaActual, 11);
}

TEST_F(GuardadoCPTC, UnaCeldaVaciaNoEsUnCeroYOtraEtapaNoEscribeEtapa)
{
    RegistrarEtapa(12);
    PedidoGuardadoCPTC p = Pedido();
    // A row is skipped when its 26 cells from column 5 to 30 are all zero; a single empty cell is
    // enough for it to be stored.
    p.filas.suministros[1][30] = "";  // Paracetamol: 25 ceros y una celda vacía
    p.filas.programas.clear();
    EXPECT_EQ(GuardarConsolidadoTrimestral(bd(), p), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTC WHERE SelId = 11"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTCPs"), 0);
    EXPECT_EQ(Etapas(), "10,12");
}

TEST_F(GuardadoCPTC, LosConteosDelEncabezadoSegunElNivel)
{
    // Los CPT del trimestre suman 3 registrados y 3 reportados; consolidados sólo los de
    // los puntos elegidos (2). La ventana dice 5 reportados y 4 consolidados.
    struct Caso {
        int nivel;
        qint64 registradosVentana;
        const char* conteos;
    };
    // Level 2 keeps the window while its registered figure reaches the 3 counted: 3 gives 3,5,4
    // and 2 gives 3,3,2. Levels 1 and 3 keep it even with 1, and levels 4 and 6 recount even when
    // it says 9.
    const Caso casos[] = {
        {.nivel = 1, .registradosVentana = 4, .conteos = "4,5,4"},
        {.nivel = 3, .registradosVentana = 1, .conteos = "1,5,4"},
        {.nivel = 2, .registradosVentana = 3, .conteos = "3,5,4"},
        {.nivel = 2, .registradosVentana = 2, .conteos = "3,3,2"},
        {.nivel = 4, .registradosVentana = 9, .conteos = "3,3,2"},
        {.nivel = 6, .registradosVentana = 9, .conteos = "3,3,2"},
    };
    for (const Caso& c : casos) {
        // Lets the same quarter be saved again and brings the CPTC key back to 1, as the assertion
        // expects.
        EscribirGuionBase(bd(), "DELETE FROM TblCPTCs; DELETE FROM TblCPTCPs;");
        NivelConsolidacion = c.nivel;
        PedidoGuardadoCPTC p = Pedido();
        p.ventana = {c.registradosVentana, 5, 4};
        ASSERT_EQ(GuardarConsolidadoTrimestral(bd(), p), 1);
        EXPECT_EQ(Texto("SELECT CPTCReg || ',' || CPTCRep || ',' || CPTCCon FROM TblCPTCs"), c.conteos) << c.nivel;
        EXPECT_EQ(Texto("SELECT group_concat(DISTINCT CPTCPReg || ',' || CPTCPRep || ',' || CPTCPCon) FROM TblCPTCPs"),
                  c.conteos)
            << c.nivel;
    }
}

TEST_F(GuardadoCPTC, UnTrimestreYaGuardadoNoSeGuardaDosVeces)
{
    Cptc(1, 2);
    EXPECT_EQ(MensajeRechazo([this] { GuardarConsolidadoTrimestral(bd(), Pedido()); }),
              "Este trimestre ya fue reportado.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTC"), 0);
    EXPECT_EQ(EtapaActual, 10);
}

TEST_F(GuardadoCPTC, UnErrorNoDejaNadaEscritoNiCambiaLaEtapa)
{
    // Falla el sello de último uso, lo último del guardado: la etapa 11 ya estaba escrita.
    EscribirGuionBase(
        bd(), "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    EXPECT_THROW(GuardarConsolidadoTrimestral(bd(), Pedido()), ErrorBaseDatos);
    for (const char* tabla :
         {"SELECT count(*) FROM TblCPTCs", "SELECT count(*) FROM TblCPTC", "SELECT count(*) FROM TblCPTCPs",
          "SELECT count(*) FROM TblRestriccion WHERE RstCod = 11"})
        EXPECT_EQ(Contar(tabla), 0) << tabla;
    // EtapaActual is a variable that no database rollback restores, so it may change only once the
    // whole save has succeeded.
    EXPECT_EQ(EtapaActual, 10);
    EXPECT_EQ(Etapas(), "10");
}

// --- La supervisión del trimestre.

TEST_F(GuardadoCPTC, SupervisionDelTrimestreYSuEliminacion)
{
    // Both match the quarter but fail on the point or the year, so the search answers 0, its value
    // for none.
    Supervision(3, 2, 5);        // de un punto: no es la de la institución
    Supervision(4, 2, 0, 2023);  // de otra gestión
    EXPECT_EQ(ExisteSupervisionTrimestre(bd(), 2), 0);
    Supervision(7, 2);
    EXPECT_EQ(ExisteSupervisionTrimestre(bd(), 2), 7);
    EliminarSupervision(bd(), 7);
    // Each supervision has one row in each of these tables; removing 7 must clear its own rows and
    // leave those of 3 and 4.
    for (const char* tabla : {"TblSupervisiones", "TblSupervision", "TblMonitorear"}) {
        EXPECT_EQ(bd().Valor(QString("SELECT count(*) FROM %1 WHERE SupId = 7").arg(tabla).toStdString()).toInt(), 0);
        EXPECT_EQ(bd().Valor(QString("SELECT count(*) FROM %1").arg(tabla).toStdString()).toInt(), 2) << tabla;
    }
    EXPECT_EQ(ExisteSupervisionTrimestre(bd(), 2), 0);
}

}  // namespace
