// Informe mensual del almacén sobre el libro de un millón de filas (2.000 suministros,
// 4 programas, IMMA guardados de enero a noviembre): generar diciembre debe quedar por
// debajo de 1 s y guardarlo por debajo de 0,5 s.
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/InformeAlmacen.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const generador::ParametrosLibro kLibro;

BaseDatos& Libro()
{
    static const QString carpeta = generador::CarpetaLibro(kLibro);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibro.anio;
    NivelConsolidacion = 1;
    AbrirBaseDatos();
    return ConexionActual();
}

void GenerarDiciembre(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) {
        InformeAlmacen informe = GenerarInformeAlmacen(bd, 12);
        benchmark::DoNotOptimize(informe.imm.size());
    }
}
BENCHMARK(GenerarDiciembre)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void GenerarMarzo(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) benchmark::DoNotOptimize(GenerarInformeAlmacen(bd, 3).imm.size());
}
BENCHMARK(GenerarMarzo)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// El guardado corre dentro de una transacción exterior que se deshace fuera de la medida:
// la base generada queda como estaba para los demás bancos.
void GuardarDiciembre(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    const InformeAlmacen informe = GenerarInformeAlmacen(bd, 12);
    for (auto _ : estado) {
        estado.PauseTiming();
        auto exterior = std::make_unique<Transaccion>(bd);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarInformeAlmacen(bd, informe, 12, true));
        estado.PauseTiming();
        exterior.reset();
        estado.ResumeTiming();
    }
    estado.counters["lineas"] = double(informe.imm.size() + informe.imp.size() + informe.inv.size());
}
BENCHMARK(GuardarDiciembre)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
