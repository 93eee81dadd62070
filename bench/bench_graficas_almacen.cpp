// Las cuatro gráficas del almacén sobre el libro de un millón de filas (2.000 suministros,
// 12 meses, 11 informes mensuales): cada una, de la consulta a la grilla rotulada, debe quedar
// por debajo de 300 ms con las páginas ya en la caché.
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "warehouse/GraficasAlmacen.h"

#include <QApplication>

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
BENCHMARK(UsoSuministros)->Unit(benchmark::kMillisecond)->Iterations(5);

// Como la ventana: la grilla vacía, sus títulos y las filas leídas y rotuladas.
void CargarGraficaMensualBanco(Grilla& grilla, const QString& grafica, std::vector<QStringList> (*cargar)(int))
{
    VaciarGrilla(&grilla, true);
    IniciarGrilla(&grilla, kColumnasGraficaMensual, QStringList(kColumnasGraficaMensual, QStringLiteral("Mes")));
    std::vector<QStringList> filas = cargar(GestionActual);
    RotularFilasGrafica(grafica, filas);
    grilla.AgregarFilas(std::move(filas));
}

void GraficaMensual(benchmark::State& estado, const char* grafica, std::vector<QStringList> (*cargar)(int))
{
    AbrirLibroGraficas();
    Grilla grilla;
    CargarGraficaMensualBanco(grilla, QLatin1String(grafica), cargar);
    for (auto _ : estado) CargarGraficaMensualBanco(grilla, QLatin1String(grafica), cargar);
    estado.counters["filas"] = grilla.Filas() - 1;
}

void TendenciaUso(benchmark::State& estado) { GraficaMensual(estado, "Dos", CargarTendenciaUso); }
BENCHMARK(TendenciaUso)->Unit(benchmark::kMillisecond)->Iterations(5);

void LotesGenericos(benchmark::State& estado) { GraficaMensual(estado, "Tres", CargarLotesGenericos); }
BENCHMARK(LotesGenericos)->Unit(benchmark::kMillisecond)->Iterations(5);

void LotesNacionales(benchmark::State& estado) { GraficaMensual(estado, "Cuatro", CargarLotesNacionales); }
BENCHMARK(LotesNacionales)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
