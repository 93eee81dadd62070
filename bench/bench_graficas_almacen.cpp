// Las cuatro gráficas del almacén sobre el libro de un millón de filas (2.000 suministros,
// 12 meses, 11 informes mensuales): cada una, de la base a las filas rotuladas que recibe
// la grilla, debe quedar por debajo de 300 ms con las páginas ya en la caché.
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "warehouse/GraficasAlmacen.h"

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibroGraficas;

void AbrirLibroGraficas()
{
    static const QString carpeta = generador::CarpetaLibro(kLibroGraficas);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibroGraficas.anio;
    AbrirBaseDatos();
}

void UsoSuministros(benchmark::State& estado)
{
    AbrirLibroGraficas();
    benchmark::DoNotOptimize(CargarUsoSuministros());
    int usados = 0;
    for (auto _ : estado) usados = CargarUsoSuministros()[0].utilizados;
    estado.counters["usados"] = usados;
}
BENCHMARK(UsoSuministros)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Una vuelta fuera de la medida: las páginas del libro ya leídas y descifradas, como en el
// programa abierto.
void GraficaMensual(benchmark::State& estado, const char* grafica, std::vector<QStringList> (*cargar)(int))
{
    AbrirLibroGraficas();
    std::vector<QStringList> filas = cargar(GestionActual);
    for (auto _ : estado) {
        filas = cargar(GestionActual);
        RotularFilasGrafica(QLatin1String(grafica), filas);
    }
    estado.counters["filas"] = double(filas.size());
}

void TendenciaUso(benchmark::State& estado) { GraficaMensual(estado, "Dos", CargarTendenciaUso); }
BENCHMARK(TendenciaUso)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void LotesGenericos(benchmark::State& estado) { GraficaMensual(estado, "Tres", CargarLotesGenericos); }
BENCHMARK(LotesGenericos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void LotesNacionales(benchmark::State& estado) { GraficaMensual(estado, "Cuatro", CargarLotesNacionales); }
BENCHMARK(LotesNacionales)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
