/*
 * Checks the counting functions, the last-report text and the movement date range against rows
 * inserted by hand. The fixture prepares points, years and GestionActual, and the functions take
 * no connection, so they work on the current one. Many counters return their result and also
 * publish it in the global TotalRegistros; others must leave that global alone, so some tests
 * first set it to -1. The inserted data mixes active with inactive rows and current with earlier
 * years, so that a forgotten filter changes the expected number.
 */
#include "PruebaIngreso.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresIngreso.h"

#include "database/Filas.h"
#include "shared/Conteos.h"
#include "support/FilasPrueba.h"

#include <functional>

namespace {

class ConteosPrueba : public IngresoPrueba {
protected:
    // The base class constructor has already run at this point, which is why statements can be
    // executed here and not only in SetUp.
    ConteosPrueba()
    {
        // El almacén (punto 0, de entrega) y tres puntos, uno inactivo.
        Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunNom, PunEnv, PunSts, PunAct) VALUES "
            "(1, 'Uno', 'Registro Manual', 1, 1), (2, 'Dos', 'Archivo de Consolidación', 0, 1), "
            "(3, 'Tres', 'Registro Manual', 1, 0)");
        Ejecutar("DELETE FROM TblGestion");
        Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2024, 0), (2, 2025, 0), (3, 2026, 1)");
        // This global holds the year, not the key: 2026 corresponds to GesId 3. Counts and reports
        // limited to the current year depend on it.
        GestionActual = 2026;
    }
};

TEST_F(ConteosPrueba, PuntosDeInformacion)
{
    EXPECT_EQ(ContarPuntosActivos(true), 3);
    EXPECT_EQ(TotalRegistros, 3);
    EXPECT_EQ(ContarPuntosActivos(false), 2);
    // Points 1 and 3 both have PunSts 1, but 3 is inactive, so just one counts.
    EXPECT_EQ(ContarPuntosEstado(), 1);
    EXPECT_EQ(ContarPuntosEnvio(true, ""), 2);
    EXPECT_EQ(ContarPuntosEnvio(false, "Registro Manual"), 1);
    // The sending method matches whatever the case, the accented Ó included.
    EXPECT_EQ(ContarPuntosEnvio(false, "ARCHIVO DE CONSOLIDACIÓN"), 1);
    EXPECT_EQ(ContarGestionesCerradas(), 2);
}

TEST_F(ConteosPrueba, PuntosQueReportaronSinContarInactivos)
{
    Ejecutar(
        "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes) VALUES (1, 1, 3, 2026), (2, 2, 3, 2026), "
        "(3, 3, 3, 2026), (4, 1, 3, 2025), (5, 1, 4, 2026)");
    Ejecutar(
        "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAATip) VALUES "
        "(1, 1, 1, 0, 3, 'Marzo', 2026, 'M'), (2, 1, 3, 0, 3, 'Marzo', 2026, 'M'), "
        "(3, 3, 1, 0, 3, 'Marzo', 2026, 'M'), (4, 2, 1, 0, 3, 'Marzo', 2025, 'M')");
    Ejecutar(
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (1, 1, 1, 2026), (2, 2, 1, 2026), "
        "(3, 3, 1, 2026)");
    // Four reports are for month 3, but point 3 is inactive and row 4 belongs to 2025, which
    // leaves points 1 and 2.
    EXPECT_EQ(ContarIMMPuntos(3), 2);
    EXPECT_EQ(ContarRAAPuntos(3), 1);  // dos fuentes del mismo punto cuentan una vez
    EXPECT_EQ(TotalRegistros, 1);
    EXPECT_EQ(ContarCPTPuntos(1), 2);
    EXPECT_EQ(ContarCPTPuntos(2), 0);
}

TEST_F(ConteosPrueba, SeleccionPorClase)
{
    // Dos activos por clase del 1 al 6 y uno inactivo de cada clase.
    int clave = 1;
    // Values in a braced list are evaluated from left to right, so SelId takes the key before
    // clave++ runs and SelCod gets the same number as text. Moving the increment to the first
    // value would make the two differ.
    for (int clase = 1; clase <= 6; ++clase)
        for (int activo : {1, 1, 0})
            Ejecutar("INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelAct) VALUES (?, ?, ?, ?)",
                     {clave, clase, QString::number(clave++), activo});
    // Each of the six classes has two active rows, so the expected number tells how many classes a
    // counter covers: 12 means all six, 6 means three, 4 means two and 2 means one. Counting
    // inactive rows would give 18 in the first case.
    const std::pair<std::function<int()>, int> casos[] = {
        {ContarSeleccion, 12},
        {ContarSeleccionEsenciales, 6},
        {ContarSeleccionNoEsenciales, 6},
        {ContarSeleccionMedicamentos, 4},
        {ContarMedicamentosEsenciales, 2},
        {ContarMedicamentosNoEsenciales, 2},
        {ContarSeleccionInsumos, 4},
        {ContarInsumosEsenciales, 2},
        {ContarInsumosNoEsenciales, 2},
        {ContarSeleccionReactivos, 4},
        {ContarReactivosEsenciales, 2},
        {ContarReactivosNoEsenciales, 2},
    };
    int indice = 0;
    for (const auto& [contar, esperado] : casos) {
        // Neighbouring counters expect equal numbers, so without this reset a counter that failed
        // to publish its total could pass on the previous one's value.
        TotalRegistros = -1;
        EXPECT_EQ(contar(), esperado) << indice;
        EXPECT_EQ(TotalRegistros, esperado) << indice++;
    }
}

TEST_F(ConteosPrueba, PrestacionesProveedoresYRepresentantes)
{
    Ejecutar(
        "INSERT INTO TblPrestacion (PreId, PreCod, FinId, PrgId, PreAct) VALUES (1, 'A', 1, 0, 1), "
        "(1, 'A', 2, 5, 1), (2, 'B', 2, 5, 1), (3, 'C', 2, 6, 0)");
    Ejecutar("INSERT INTO TblProveedores (ProId, ProNom, ProAct) VALUES (1, 'Uno', 1), (2, 'Dos', 0)");
    Ejecutar("INSERT INTO TblRepresentantes (RepId, RepNom, RepAct) VALUES (1, 'Uno', 1), (2, 'Dos', 1)");
    TotalRegistros = -1;
    // 1 y 2 una vez cada una; la prestación 0 de entrega ("Sin Prestación") no es una elegida.
    EXPECT_EQ(ContarPrestaciones(true, 0, 0), 2);
    EXPECT_EQ(ContarPrestaciones(false, 0, 0), 0);
    // When the first argument is false, the source and programme ids filter the rows: 2 and 5 find
    // items 1 and 2, while 2 and 6 find just the inactive item 3.
    EXPECT_EQ(ContarPrestaciones(false, 2, 5), 2);
    EXPECT_EQ(ContarPrestaciones(false, 2, 6), 0);
    EXPECT_EQ(TotalRegistros, -1);
    EXPECT_EQ(ContarProveedores(), 1);  // sin el proveedor 0
    EXPECT_EQ(ContarRepresentantes(), 2);
}

TEST_F(ConteosPrueba, ProgramasPorCodigo)
{
    Ejecutar(
        "INSERT INTO TblProgramas (PrgId, PrgNom, PrgTip, PrgAct) VALUES (1, 'a', 1, 1), (2, 'b', 1, 0), "
        "(3, 'c', 2, 1), (4, 'd', 2, 0), (5, 'e', 3, 1), (6, 'f', 3, 0)");
    // Each of the three types has one active and one inactive programme. That makes 3 the count of
    // active ones and 6 the count of all inserted rows, which is what an unlisted code such as
    // "Otro" gives.
    const std::pair<QString, int> casos[] = {
        {"Ese", 1}, {"Noe", 1}, {"Tod", 3}, {"TodEse", 2}, {"Mod", 2}, {"Pre", 1}, {"Otro", 6},
    };
    // ContarProgramas publishes its result in TotalProgramas, so TotalRegistros must still be -1
    // at the end.
    TotalRegistros = -1;
    for (const auto& [codigo, esperado] : casos) {
        EXPECT_EQ(ContarProgramas(codigo), esperado) << codigo.toStdString();
        EXPECT_EQ(TotalProgramas, esperado) << codigo.toStdString();
    }
    EXPECT_EQ(ContarProgramas("Tod", true), 3);
    EXPECT_EQ(TotalRegistros, -1);
}

TEST_F(ConteosPrueba, UltimoReporteDeLaGestion)
{
    for (const char* clase : {"IMMA", "IMMC", "RAAC", "CPTC"}) EXPECT_EQ(UltimoReporteTexto(clase), "Ninguno");
    Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, GesId) VALUES (1, 12, 'Diciembre', 2), "
        "(2, 1, 'Enero', 3), (3, 2, 'Febrero', 3)");
    Ejecutar(
        "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 11, 'Noviembre', 3), "
        "(2, 9, 'Septiembre', 3)");
    Ejecutar("INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, GesId) VALUES (1, 12, 'Diciembre', 2)");
    Ejecutar("INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, GesId) VALUES (1, 2, 'Segundo Trimestre', 3)");
    // The highest report number within the current year wins. December has number 12 but belongs
    // to GesId 2, so February, number 2 of GesId 3, is the answer.
    EXPECT_EQ(UltimoReporteTexto("IMMC"), "Febrero");
    // Number 11 was inserted before number 9, so the order comes from the number and not from the
    // latest row.
    EXPECT_EQ(UltimoReporteTexto("IMMA"), "Noviembre");
    EXPECT_EQ(UltimoReporteTexto("RAAC"), "Ninguno");  // sólo de la gestión anterior
    EXPECT_EQ(UltimoReporteTexto("CPTC"), "Segundo Trimestre");
    // A class code outside the known ones is an error, not "Ninguno", so a mistyped code cannot
    // pass for a year without reports.
    EXPECT_THROW(UltimoReporteTexto("IMM"), std::invalid_argument);
}

TEST_F(ConteosPrueba, RangoDeFechasDeLosMovimientos)
{
    // The caller supplies the query, whose two columns are named Ini and Fin, and the values for
    // its placeholders.
    const char* const sql =
        "SELECT min(a.MovFch) AS Ini, max(a.MovFch) AS Fin FROM TblMovimiento AS a "
        "WHERE a.SelId = ?";
    InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 1}, {"SelId", 1}, {"MovFch", "2026-03-15"}});
    InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 2}, {"SelId", 1}, {"MovFch", "2026-01-02"}});
    InsertarFilaBase(ConexionActual(), "TblMovimiento", {{"MovId", 3}, {"SelId", 1}, {"MovFch", "2026-07-31"}});
    CargarFechasRango(sql, {1});
    EXPECT_EQ(FechaInicio, QDate(2026, 1, 2));
    EXPECT_EQ(FechaFin, QDate(2026, 7, 31));
    CargarFechasRango(sql, {2});
    // An aggregate query without matching rows still returns one row, with null in both columns.
    // In that case both dates become today's date in the tests, 13 December 2026.
    EXPECT_EQ(FechaInicio, QDate(2026, 12, 13));
    EXPECT_EQ(FechaFin, QDate(2026, 12, 13));
}

}  // namespace
