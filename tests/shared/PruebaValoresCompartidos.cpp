/*
 * Checks that one call, ReiniciarValoresCompartidos, returns the global values shared between
 * windows to their starting state, and that read-only mode follows from two of them. The first
 * test walks a table with one sample value per group: it changes the value, confirms the change,
 * resets and checks again. The values are process-wide, so a test that leaves one changed affects
 * those that run after it.
 */
#include "shared/ValoresCompartidos.h"
#include "shared/ValoresComputadora.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresConsulta.h"
#include "shared/ValoresConteo.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresKardex.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresObservacion.h"
#include "shared/ValoresReporteMensual.h"
#include "shared/ValoresSaldo.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Un valor de cada grupo: el reinicio general tiene que alcanzarlos a todos, o una prueba
// hereda lo que dejó la anterior.
struct ValorDeGrupo {
    const char* grupo;
    std::function<void()> cambiar;
    // Tells whether the value is at its starting state, which is not always empty or zero:
    // NombreFuenteS starts as "S" and VentanaActual as "Mdi".
    std::function<bool()> deArranque;
};

const ValorDeGrupo kValoresDeGrupo[] = {
    {"conexión", [] { BaseDatosGestion = "\\bdQuma_2025.mdb;"; }, [] { return BaseDatosGestion.isEmpty(); }},
    {"ingreso", [] { NombreFuenteS = "Salud"; }, [] { return NombreFuenteS == "S"; }},
    {"etapa", [] { EtapaActual = 16; }, [] { return EtapaActual == 0; }},
    {"consulta", [] { TotalRegistros = 7; }, [] { return TotalRegistros == 0; }},
    {"observación", [] { IdObservacion = 3; }, [] { return IdObservacion == 0; }},
    {"conteo", [] { FechaReporte = QDate(2026, 3, 1); }, [] { return FechaReporte.isNull(); }},
    {"computadora", [] { NombreProcesador = "x86"; }, [] { return NombreProcesador.isEmpty(); }},
    {"saldo", [] { ValoresAyudaColor[7] = "12"; }, [] { return ValoresAyudaColor[7].isEmpty(); }},
    {"ventana principal", [] { VentanaActual = "Log"; }, [] { return VentanaActual == "Mdi"; }},
    {"menú", [] { CodigoOpcionMenu = "AlmEnt"; }, [] { return CodigoOpcionMenu == "0"; }},
    {"documentos", [] { ImpresionDirecta = true; }, [] { return !ImpresionDirecta; }},
    {"reporte mensual", [] { PuntosConsolidados = "4"; }, [] { return PuntosConsolidados.isEmpty(); }},
    {"kardex", [] { CostoSuministro = "1.50"; }, [] { return CostoSuministro.isEmpty(); }},
};

TEST(ValoresCompartidos, ElReinicioVuelveCadaGrupoAlArranque)
{
    for (const auto& valor : kValoresDeGrupo) {
        SCOPED_TRACE(valor.grupo);
        valor.cambiar();
        // Proves that the change took effect; without it, a sample equal to the starting value
        // would pass even if the reset did nothing.
        EXPECT_FALSE(valor.deArranque());
        ReiniciarValoresCompartidos();
        EXPECT_TRUE(valor.deArranque());
    }
}

TEST(ValoresCompartidos, SoloLecturaPorGestionCerradaOEtapaDeReportes)
{
    ReiniciarValoresCompartidos();
    EXPECT_FALSE(ModoSoloLectura());
    // Each condition is tried with the other one off, so either is shown to be enough by itself.
    GestionCerradaAbierta = true;
    EXPECT_TRUE(ModoSoloLectura());
    GestionCerradaAbierta = false;
    EtapaActual = 16;
    EXPECT_TRUE(ModoSoloLectura());
    ReiniciarValoresCompartidos();
    EXPECT_FALSE(ModoSoloLectura());
}

}  // namespace
