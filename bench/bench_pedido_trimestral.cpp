// El pedido trimestral (CPT) de un punto a escala nacional (la carpeta nacional del
// generador): 500 puntos que reportan cada mes los 2.000 suministros, con su parte por
// programa. Generar el pedido de un punto debe quedar por debajo de 300 ms y guardarlo
// por debajo de 200 ms.
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "points/PedidoTrimestral.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacional;
constexpr int kPunto = 7;
constexpr int kTrimestre = 4;

BaseDatos& Base()
{
    static const QString carpeta = generador::CarpetaNacional(kNacional);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacional.libro.anio;
    NivelConsolidacion = 1;
    AbrirBaseDatos();
    return ConexionActual();
}

void GenerarPedido(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    size_t filas = 0;
    for (auto _ : estado) {
        const PedidoTrimestral pedido = GenerarPedidoTrimestral(bd, kPunto, kTrimestre, QStringLiteral("4"), true);
        filas = size_t(pedido.cpt.size() + pedido.cpp.size());
        benchmark::DoNotOptimize(filas);
    }
    estado.counters["filas"] = double(filas);
}
BENCHMARK(GenerarPedido)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Quita el CPT del trimestre del punto (el generador los trae todos) para poder guardarlo.
void QuitarCpt(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    bd.Ejecutar("DELETE FROM TblCPTP WHERE CPTPId IN (SELECT CPTPId FROM TblCPTPs WHERE PunId = ? AND CPTPNro = ?)",
                {kPunto, kTrimestre});
    bd.Ejecutar("DELETE FROM TblCPTPs WHERE PunId = ? AND CPTPNro = ?", {kPunto, kTrimestre});
    bd.Ejecutar("DELETE FROM TblCPT WHERE CPTId IN (SELECT CPTId FROM TblCPTs WHERE PunId = ? AND CPTNro = ?)",
                {kPunto, kTrimestre});
    bd.Ejecutar("DELETE FROM TblCPTs WHERE PunId = ? AND CPTNro = ?", {kPunto, kTrimestre});
    transaccion.Confirmar();
}

void GuardarPedido(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    const PedidoTrimestral generado = GenerarPedidoTrimestral(bd, kPunto, kTrimestre, QStringLiteral("4"), true);
    CabeceraCpt cabecera{kPunto, kTrimestre, 1, QStringLiteral("4"), QStringLiteral("2"), true};
    for (auto _ : estado) {
        estado.PauseTiming();
        QuitarCpt(bd);
        PedidoTrimestral pedido = generado;
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarPedidoTrimestral(bd, pedido, cabecera));
    }
    estado.counters["lineas"] = double(generado.cpt.size() + generado.cpp.size());
}
BENCHMARK(GuardarPedido)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
