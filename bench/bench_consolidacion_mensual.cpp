// El IMMC a escala nacional (la carpeta nacional del generador): 500 puntos de información
// que reportan cada mes los 2.000 suministros durante 12 meses (12 millones de líneas de
// IMM), con su parte por programa y un lote por suministro. Generar un mes con los 500
// puntos debe quedar por debajo de 2 s y guardarlo por debajo de 1 s.
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "consolidation/ConsolidacionMensual.h"
#include "consolidation/EliminacionReportes.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacional;
const generador::ParametrosLibro& kLibro = kNacional.libro;
const int kPuntos = kNacional.puntos;
constexpr int kMes = 11;  // el libro base tiene IMMA de enero a noviembre

BaseDatos& Base()
{
    static const QString carpeta = generador::CarpetaNacional(kNacional);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibro.anio;
    NivelConsolidacion = 1;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    AbrirBaseDatos();
    // QUMA_CACHE="PRAGMA cache_size = ..." mide la generación con otra caché de la conexión.
    if (qEnvironmentVariableIsSet("QUMA_CACHE")) ConexionActual().EjecutarGuion(qgetenv("QUMA_CACHE").toStdString());
    return ConexionActual();
}

// Sólo el mes que guarda este banco: las consolidaciones guardadas de la carpeta quedan.
void BorrarMesGuardado(BaseDatos& bd)
{
    const int id = bd.Valor("SELECT IMMCId FROM TblIMMCs WHERE IMMCNro = ?", {kMes}).toInt();
    EliminarReporte({.clase = ReporteEliminable::Immc, .id = id, .periodo = kMes});
}

void GenerarMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const ConsolidadoMensual c = GenerarConsolidadoMensual(bd, kMes, 1, 0);
        filas = c.suministros.size() + c.programas.size() + c.lotes.size();
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
void LeerLineasMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    for (auto _ : estado) {
        qint64 total = 0;
        Consulta
            c(bd,
              "SELECT b.SelId AS S, b.IMMSMS AS A FROM TblPuntos AS d CROSS JOIN TblIMMs AS c CROSS JOIN TblIMM AS b "
              "WHERE d.PunSts = 1 AND c.PunId = d.PunId AND c.IMMGes = ? AND c.IMMNro = ? AND b.IMMId = c.IMMId",
              {kLibro.anio, kMes});
        while (c.Siguiente()) total += c.Largo(1);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LeerLineasMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(1));

BENCHMARK(GenerarMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void GuardarMes(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    const ConsolidadoMensual generado = GenerarConsolidadoMensual(bd, kMes, 1, 0);
    for (auto _ : estado) {
        estado.PauseTiming();
        BorrarMesGuardado(bd);
        CargarEtapa();
        PedidoGuardadoIMMC pedido;
        pedido.mes = kMes;
        pedido.nombreMes = QStringLiteral("noviembre");
        pedido.ventana = {kPuntos + 1, kPuntos + 1, kPuntos + 1};
        pedido.filas = generado;
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarConsolidadoMensual(bd, pedido));
    }
    // La carpeta nacional la comparten otros bancos: queda sin el IMMC guardado.
    BorrarMesGuardado(bd);
}
BENCHMARK(GuardarMes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
