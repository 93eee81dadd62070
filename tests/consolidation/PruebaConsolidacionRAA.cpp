/*
 * Exercises the monthly RAAC consolidation on a small database: generating its rows, saving them
 * as headers and lines, and deciding which month may come next. The fixture loads points,
 * programs, services and RAA reports, and some tests alter that data before calling the code. Rows
 * go from GenerarConsolidadoRAA into a save request and then into TblRAACs and TblRAAC, which are
 * read back as compact strings. The global NivelConsolidacion decides where the counts in the
 * headers come from.
 */
#include "ApoyoConsolidacionRAA.h"

#include "consolidation/ConsolidacionRAA.h"
#include "shared/Fechas.h"
#include "shared/ValoresIngreso.h"
#include "support/Rechazos.h"

#include <gtest/gtest.h>

namespace {

class ConsolidacionRAA : public PruebaConsolidacionRAA {
protected:
    // Report 6 belongs to the unchosen point, 7 to April and 5 to a program that is not of type 3,
    // so March is built from reports 1 to 4. The 100 and 50 in reports 6 and 7 would stand out in
    // a total.
    ConsolidacionRAA()
    {
        Punto(1);
        Punto(2);
        Punto(3, true, false);  // no elegido
        Programa(4, "PAI");
        Programa(6, "TB");
        Programa(5, "OTRO", 1);  // no es de tipo 3
        Prestacion(1, "P01", "Consulta", 1, 0, "12.50");
        Prestacion(2, "P02", "Atención parto", 1, 0, "100");
        Prestacion(3, "P03", "Vacuna", 2, 4, "2.5");
        Prestacion(4, "P04", "Baciloscopia", 2, 6, "8");
        Prestacion(5, "P05", "Otra", 2, 5, "1");
        Raa(1, 1, 1, 0, 3);
        LineaRaa(1, 1, 3, "1.25");
        LineaRaa(1, 2, 0, "0");
        Raa(2, 2, 1, 0, 3);
        LineaRaa(2, 1, 4, "2.5");
        Raa(3, 2, 2, 4, 3);
        LineaRaa(3, 3, 10, "0.10");
        Raa(4, 1, 2, 6, 3);
        LineaRaa(4, 4, 2, "3");
        Raa(5, 1, 2, 5, 3);
        LineaRaa(5, 5, 1, "1");
        Raa(6, 3, 1, 0, 3);
        LineaRaa(6, 1, 100, "50");
        Raa(7, 1, 1, 0, 4);
        LineaRaa(7, 1, 50, "50");
    }
    // Generates the rows on the spot, so changes to the base must come before the call. The window
    // counts 3, 2, 2 appear as 322 in a stored header.
    PedidoGuardadoRAAC Pedido(int mes = 3)
    {
        PedidoGuardadoRAAC p;
        p.mes = mes;
        p.nombreMes = NombreMes(mes);
        p.ventana = {3, 2, 2};
        p.filas = GenerarConsolidadoRAA(bd(), mes);
        return p;
    }
    QString Texto(const char* sql) { return bd().Valor(sql).toString(); }
    QString Encabezados()
    {
        return Texto(
            "SELECT group_concat(RAACId || ':' || FinId || ':' || PrgId || ':' || RAACNro || ':' || RAACMes || ':' "
            "|| RAACReg || RAACRep || RAACCon || ':' || GesId, ' ') FROM (SELECT * FROM TblRAACs ORDER BY RAACId)");
    }
    QString Lineas()
    {
        return Texto(
            "SELECT group_concat(RAACId || ':' || PreId || ':' || RAACNro || ':' || RAACCos || ':' || RAACSum, ' ') "
            "FROM (SELECT * FROM TblRAAC ORDER BY rowid)");
    }
};

TEST_F(ConsolidacionRAA, FuenteUnoYUnBloquePorProgramaDeTipoTres)
{
    const std::vector<QStringList> filas = GenerarConsolidadoRAA(bd(), 3);
    // Service 2 comes before 1, which fits the alphabetical order of the names and not the order
    // of keys or codes. P01 costs 7 × 12.50 = 87.5 and its supplies add 1.25 + 2.5 = 3.75; P02
    // keeps its row although its number is 0.
    const std::vector<QStringList> esperadas = {
        {"1", "0", "2", "SUS", "P02", "Atención parto", "0", "100", "0", "0.00"},
        // Dos puntos elegidos: 3 + 4; el costo y el total salen del catálogo.
        {"1", "0", "1", "SUS", "P01", "Consulta", "7", "12.50", "87.5", "3.75"},
        {"2", "4", "3", "PAI", "P03", "Vacuna", "10", "2.5", "25", "0.10"},
        {"2", "6", "4", "TB", "P04", "Baciloscopia", "2", "8", "16", "3.00"},
    };
    EXPECT_EQ(filas, esperadas);
}

TEST_F(ConsolidacionRAA, GuardaUnEncabezadoPorGrupoConClavesSeguidas)
{
    // The February header already uses key 3, so the new ones take 4, 5 and 6, and the save
    // returns the first of them.
    Raac(3, 2);
    EXPECT_EQ(GuardarConsolidadoRAA(bd(), Pedido()), 4);
    EXPECT_EQ(Encabezados(), "3:1:0:2:febrero:000:7 4:1:0:3:marzo:322:7 5:2:4:3:marzo:322:7 6:2:6:3:marzo:322:7");
    EXPECT_EQ(Lineas(), "4:2:0:100:0.00 4:1:7:12.50:3.75 5:3:10:2.5:0.10 6:4:2:8:3.00");
}

TEST_F(ConsolidacionRAA, SoloProgramasNoEscribeEncabezadoDeLaFuenteUno)
{
    EscribirGuionBase(bd(), "DELETE FROM TblRAA WHERE RAAId IN (1, 2, 6);");
    EXPECT_EQ(GuardarConsolidadoRAA(bd(), Pedido()), 1);
    EXPECT_EQ(Encabezados(), "1:2:4:3:marzo:322:7 2:2:6:3:marzo:322:7");
}

TEST_F(ConsolidacionRAA, SinPrestacionesGuardaUnSoloEncabezadoConLosConteosDeLaVentana)
{
    NivelConsolidacion = 5;
    PedidoGuardadoRAAC p = Pedido(5);
    ASSERT_TRUE(p.filas.empty());
    // May has no RAA, so a recount would give 0 registered; the stored 300 shows that the window's
    // 3 was used.
    p.ventana = {3, 0, 0};
    EXPECT_EQ(GuardarConsolidadoRAA(bd(), p), 1);
    EXPECT_EQ(Encabezados(), "1:1:0:5:mayo:300:7");
    EXPECT_EQ(Lineas(), "");
}

TEST_F(ConsolidacionRAA, LosConteosDeLosEncabezadosSegunElNivel)
{
    // Seis encabezados RAA del mes con punto registrado (el punto 1 tres veces: fuente 1 y
    // dos programas, más uno del programa 5); cinco de puntos elegidos.
    struct Caso {
        int nivel;
        qint64 registradosVentana;
        const char* conteos;
    };
    // Levels 1 and 3 take the window's counts, while 4 and 6 recount. Level 2 compares the
    // window's registered figure with the 6 counted: 7 keeps 7,2,2 and 5 gives 6,6,5.
    const Caso casos[] = {
        {.nivel = 1, .registradosVentana = 3, .conteos = "3,2,2"},
        {.nivel = 3, .registradosVentana = 9, .conteos = "9,2,2"},
        {.nivel = 2, .registradosVentana = 7, .conteos = "7,2,2"},
        {.nivel = 2, .registradosVentana = 5, .conteos = "6,6,5"},
        {.nivel = 4, .registradosVentana = 3, .conteos = "6,6,5"},
        {.nivel = 6, .registradosVentana = 3, .conteos = "6,6,5"},
    };
    for (const Caso& c : casos) {
        // Without this the second case would be refused because March is already reported. It also
        // restarts the keys at 1, which the assertion expects.
        EscribirGuionBase(bd(), "DELETE FROM TblRAACs; DELETE FROM TblRAAC;");
        NivelConsolidacion = c.nivel;
        PedidoGuardadoRAAC p = Pedido();
        p.ventana.registrados = c.registradosVentana;
        ASSERT_EQ(GuardarConsolidadoRAA(bd(), p), 1);
        EXPECT_EQ(Texto("SELECT group_concat(DISTINCT RAACReg || ',' || RAACRep || ',' || RAACCon) FROM TblRAACs"),
                  c.conteos)
            << c.nivel;
    }
}

TEST_F(ConsolidacionRAA, UnCostoDeSuministrosQueNoCabeNoGuardaNada)
{
    // Two lines of 60000000 add up to 120000000.00, 12 characters against a limit of 10. This
    // refusal is a message and a return value of 0, not an exception.
    EscribirGuionBase(bd(), "UPDATE TblRAA SET RAASum = '60000000' WHERE RAAId IN (1, 2) AND PreId = 1;");
    const PedidoGuardadoRAAC p = Pedido();
    EXPECT_EQ(p.filas[1][9], "120000000.00");
    EXPECT_EQ(GuardarConsolidadoRAA(bd(), p), 0);
    EXPECT_EQ(servicios.UltimoTexto(),
              "El costo de suministros de la prestación P01 - Consulta (120000000.00) excede "
              "los 10 caracteres que el Sistema QUMA puede guardar.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRAACs"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRAAC"), 0);
}

TEST_F(ConsolidacionRAA, UnMesYaGuardadoOUnErrorNoEscribenNada)
{
    Raac(1, 3);
    EXPECT_EQ(MensajeRechazo([this] { GuardarConsolidadoRAA(bd(), Pedido()); }), "Este mes ya fue reportado.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRAACs"), 1);

    // Service 4 is in the last group, so the lines of earlier groups are already written when the
    // trigger aborts; the zero counts prove the rollback.
    EscribirGuionBase(bd(),
                      "DELETE FROM TblRAACs;"
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblRAAC WHEN NEW.PreId = 4 BEGIN SELECT RAISE(ABORT, "
                      "'falla'); END;");
    EXPECT_THROW(GuardarConsolidadoRAA(bd(), Pedido()), ErrorBaseDatos);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRAACs"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRAAC"), 0);
}

TEST_F(ConsolidacionRAA, LaReglaDeLosMeses)
{
    EscribirGuionBase(bd(), "DELETE FROM TblRAAs;");
    EXPECT_EQ(ComprobarMesRAAC(bd(), 1), "No hay puntos de información (PI) reportados.");
    Raa(20, 3, 1, 0, 3);  // cualquier punto, elegido o no
    // A January RAA of 2023 must not make January the first month of 2024; March, from report 20,
    // decides.
    Raa(21, 1, 1, 0, 1, {1, 1, 1}, 2023);
    EXPECT_EQ(ComprobarMesRAAC(bd(), 3), "");
    EXPECT_EQ(ComprobarMesRAAC(bd(), 4), "El (RAAC) que corresponde generar es el (RAAC) del mes de marzo.");
    Raac(1, 5);
    Raac(2, 9, 99);  // de otra gestión: no cuenta
    const std::pair<int, const char*> casos[] = {
        {6, ""},
        {5, "Este mes ya fue reportado."},
        {4, "El (RAAC) que corresponde generar es el (RAAC) del mes de junio."},
        {8, "El (RAAC) que corresponde generar es el (RAAC) del mes de junio."},
    };
    for (const auto& [mes, mensaje] : casos) EXPECT_EQ(ComprobarMesRAAC(bd(), mes), mensaje) << mes;
    // December closes the year although only May and December are stored, and month 12 itself gets
    // the closing message instead of the already reported one.
    Raac(3, 12);
    for (int mes : {1, 6, 12})
        EXPECT_EQ(ComprobarMesRAAC(bd(), mes), "Ya fueron generados todos los (RAAC) de la gestión 2024.");
}

}  // namespace
