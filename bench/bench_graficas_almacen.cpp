// Las cuatro gráficas del almacén sobre el libro de un millón de filas (2.000 suministros,
// 12 meses, 11 informes mensuales): cada una, de la consulta a la grilla rotulada, debe quedar
// por debajo de 300 ms con las páginas ya en la caché.
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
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

// Como la ventana: la grilla vacía, la carga con nulos y los rótulos de las filas.
void CargarGraficaMensualBanco(Grilla& grilla, const QString& grafica, const SentenciaLista& sentencia)
{
    VaciarGrilla(&grilla, true);
    IniciarGrilla(&grilla, kColumnasGraficaMensual, QStringList(kColumnasGraficaMensual, QStringLiteral("Mes")));
    CargarGrillaNulos(&grilla, sentencia.sql.toStdString(), sentencia.valores, kColumnasGraficaMensual, QString(),
                      true);
    std::vector<QStringList> filas;
    for (int fila = 1; fila < grilla.Filas(); ++fila) filas.push_back({grilla.Texto(fila, 0), grilla.Texto(fila, 1)});
    RotularFilasGrafica(grafica, filas);
}

void GraficaMensual(benchmark::State& estado, const char* grafica, SentenciaLista (*sentencia)(int))
{
    AbrirLibroGraficas();
    Grilla grilla;
    CargarGraficaMensualBanco(grilla, QLatin1String(grafica), sentencia(GestionActual));
    for (auto _ : estado) CargarGraficaMensualBanco(grilla, QLatin1String(grafica), sentencia(GestionActual));
    estado.counters["filas"] = grilla.Filas() - 1;
}

void TendenciaUso(benchmark::State& estado) { GraficaMensual(estado, "Dos", SentenciaTendenciaUso); }
BENCHMARK(TendenciaUso)->Unit(benchmark::kMillisecond)->Iterations(5);

void LotesGenericos(benchmark::State& estado) { GraficaMensual(estado, "Tres", SentenciaLotesGenericos); }
BENCHMARK(LotesGenericos)->Unit(benchmark::kMillisecond)->Iterations(5);

void LotesNacionales(benchmark::State& estado) { GraficaMensual(estado, "Cuatro", SentenciaLotesNacionales); }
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
