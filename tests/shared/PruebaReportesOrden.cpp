/*
 * Checks the lookups that tell whether a monthly or quarterly report exists, whether it is the
 * last one of its point, and how many supplies the latest CPTC leaves outside the stock levels.
 * Each test writes report rows straight into the tables and then asks by number. The answers also
 * depend on globals such as GestionActual and the two level texts, so a test that changes them
 * midway affects the checks that follow.
 */
#include "PruebaIngreso.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresIngreso.h"

#include "shared/ReportesOrden.h"

namespace {

class ReportesOrdenPrueba : public IngresoPrueba {
protected:
    ReportesOrdenPrueba()
    {
        Ejecutar("DELETE FROM TblGestion");
        // Point reports store the year itself, while consolidated ones store GesId, so 2025 is
        // reached as 1 and 2026 as 2.
        Ejecutar("INSERT INTO TblGestion (GesId, GesNro, GesAct) VALUES (1, 2025, 0), (2, 2026, 1)");
        GestionActual = 2026;
    }
    static void AgregarIMM(int punto, int mes, int anio)
    {
        // The id is the row count plus one, which can repeat an existing id if a row is deleted
        // before another insert.
        Ejecutar(
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes) VALUES "
            "((SELECT count(*) + 1 FROM TblIMMs), ?, ?, ?)",
            {punto, mes, anio});
    }
    static void AgregarRAA(int punto, int mes, int fuente, int programa)
    {
        Ejecutar(
            "INSERT INTO TblRAAs (RAAId, PunId, FinId, PrgId, RAANro, RAAMes, RAAGes, RAATip) VALUES "
            "((SELECT count(*) + 1 FROM TblRAAs), ?, ?, ?, ?, 'MES', 2026, 'Registro Manual')",
            {punto, fuente, programa, mes});
    }
};

TEST_F(ReportesOrdenPrueba, ElUltimoIMMDeUnPunto)
{
    for (int mes = 1; mes <= 12; ++mes) EXPECT_FALSE(EsUltimoIMMPunto(1, mes));
    AgregarIMM(1, 1, 2026);
    AgregarIMM(1, 2, 2026);
    AgregarIMM(1, 3, 2026);
    AgregarIMM(1, 11, 2025);  // de la gestión anterior
    AgregarIMM(2, 4, 2026);   // de otro punto
    // Number 3 wins because the 11 belongs to 2025 and the 4 to point 2; a maximum without both
    // filters would pick another row.
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(EsUltimoIMMPunto(1, mes), mes == 3) << mes;
    Ejecutar("DELETE FROM TblIMMs WHERE PunId = 1 AND IMMNro = 3");
    EXPECT_TRUE(EsUltimoIMMPunto(1, 2, true));
}

TEST_F(ReportesOrdenPrueba, ElUltimoRAAEsPorFuenteYPrograma)
{
    AgregarRAA(1, 3, 3, 0);
    AgregarRAA(1, 4, 1, 0);
    AgregarRAA(1, 2, 2, 5);
    EXPECT_TRUE(EsUltimoRAAPunto(1, 3, 3, 0));
    // Source 1 has its own sequence, whose only number is 4, so the 3 of source 3 does not count
    // for it.
    EXPECT_FALSE(EsUltimoRAAPunto(1, 3, 1, 0));
    EXPECT_TRUE(EsUltimoRAAPunto(1, 4, 1, 0));
    EXPECT_TRUE(EsUltimoRAAPunto(1, 2, 2, 5));
    EXPECT_FALSE(EsUltimoRAAPunto(1, 2, 2, 6));
}

TEST_F(ReportesOrdenPrueba, CPTDeUnPuntoEnLaGestion)
{
    Ejecutar(
        "INSERT INTO TblCPTs (CPTId, PunId, CPTNro, CPTGes) VALUES (1, 1, 1, 2026), (2, 1, 2, 2026), "
        "(3, 1, 4, 2025)");
    EXPECT_TRUE(ExisteCPT(1, 2));
    EXPECT_FALSE(ExisteCPT(1, 4));
    EXPECT_FALSE(ExisteCPT(2, 1));
    EXPECT_TRUE(EsUltimoCPTPunto(1, 2));
    EXPECT_FALSE(EsUltimoCPTPunto(1, 1));
    EXPECT_FALSE(EsUltimoCPTPunto(2, 1));
}

TEST_F(ReportesOrdenPrueba, ConsolidacionesYReporteDelAlmacenDeLaGestionActual)
{
    Ejecutar(
        "INSERT INTO TblIMMCs (IMMCId, IMMCNro, IMMCMes, GesId) VALUES (1, 12, 'Diciembre', 1), "
        "(2, 1, 'Enero', 2)");
    Ejecutar("INSERT INTO TblRAACs (RAACId, RAACNro, RAACMes, GesId) VALUES (1, 2, 'Febrero', 2)");
    Ejecutar("INSERT INTO TblCPTCs (CPTCId, CPTCNro, CPTCTri, GesId) VALUES (1, 1, 'Primer Trimestre', 2)");
    Ejecutar("INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 5, 'Mayo', 2)");
    EXPECT_FALSE(ExisteIMMC(12));  // la de diciembre es de la gestión anterior
    EXPECT_TRUE(ExisteIMMC(1));
    EXPECT_TRUE(ExisteRAAC(2));
    EXPECT_FALSE(ExisteRAAC(1));
    EXPECT_TRUE(ExisteCPTC(1, true));
    EXPECT_FALSE(ExisteCPTC(2));
    GestionActual = 2025;
    EXPECT_TRUE(ExisteIMMC(12));
    // Back to 2026 before the next block, whose TblIMMAs row hangs from GesId 2.
    GestionActual = 2026;

    // El reporte del almacén siempre se busca en la base principal.
    BaseDatos::Crear(Ruta("otro.con"), "wombatquillzen")->EjecutarGuion("CREATE TABLE X (a);");
    // The file opened here holds just table X, so the lookup has to move the current connection
    // back to the main database, and it stays there afterwards.
    AbrirBaseDatosArchivo(Ruta("otro.con"));
    EXPECT_TRUE(ExisteIMMA(5));
    EXPECT_EQ(ConexionActual().Ruta(), RutaBaseDatos());
    EXPECT_FALSE(ExisteIMMA(4));
}

TEST_F(ReportesOrdenPrueba, SuministrosDesabastecidosYSobreabastecidosDeLaUltimaCPTC)
{
    NivelMinimo = "1.5";
    NivelMaximo = "4.5";
    EXPECT_EQ(ContarSuministrosCPTC("Des"), 0);  // sin CPTC
    EXPECT_EQ(ContarSuministrosCPTC("Tod"), 0);
    EXPECT_EQ(IdConsultado, 0);

    Ejecutar("INSERT INTO TblCPTCs (CPTCId, CPTCNro, GesId) VALUES (1, 4, 1), (2, 1, 2)");
    // La CPTC 1 es vieja: no cuenta.
    Ejecutar("INSERT INTO TblCPTC (CPTCId, SelId, CPTCMED) VALUES (1, 1, '0.2'), (1, 2, '9')");
    // Both limits are strict, so 1.5 and 4.5 fall in neither group. The comparison is numeric: as
    // text, "12.00" would sort before "4.5" and be missed.
    Ejecutar(
        "INSERT INTO TblCPTC (CPTCId, SelId, CPTCMED) VALUES (2, 1, '1.2'), (2, 2, '1.5'), (2, 3, '4.5'), "
        "(2, 4, '4.51'), (2, 5, 'sin dato'), (2, 6, '12.00')");
    EXPECT_EQ(ContarSuministrosCPTC("Des"), 2);  // 1.2 y el texto sin número (0)
    EXPECT_EQ(IdConsultado, 2);
    EXPECT_EQ(ContarSuministrosCPTC("Sob"), 2);  // 4.51 y 12
    EXPECT_EQ(ContarSuministrosCPTC("Tod"), 6);

    // Si falta un nivel, los dos vuelven a los de siempre y así quedan.
    NivelMaximo = "";
    // With a minimum of 2 the 1.5 row would count as well and give 3; the result 2 shows that the
    // default was restored before counting.
    NivelMinimo = "2";
    EXPECT_EQ(ContarSuministrosCPTC("Des"), 2);
    EXPECT_EQ(NivelMinimo, "1.5");
    EXPECT_EQ(NivelMaximo, "4.5");
}

}  // namespace
