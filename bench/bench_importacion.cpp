// Mide la importación de un archivo de consolidación de escala nacional: la copia privada
// con sus comprobaciones, y la lectura, el emparejamiento y las tablas pendientes de un mes
// desde el archivo de una red de 500 puntos y desde el de un establecimiento DUVOR. Al lado
// de la copia con sus comprobaciones, la vara cruda: copiar el archivo y su quick_check con el
// motor tal cual.
#include "database/CrearBaseDatos.h"
#include "points/ArchivoConsolidacion.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "ConexionCruda.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

const generador::ParametrosConsolidacionQuma kQuma;
const generador::ParametrosConsolidacionDuvor kDuvor;

// El establecimiento DUVOR con un libro de `filas` movimientos.
generador::ParametrosConsolidacionDuvor Duvor(int filas)
{
    generador::ParametrosConsolidacionDuvor parametros = kDuvor;
    parametros.filas = filas;
    return parametros;
}

// Un archivo generado (la primera vez) y el tiempo que tomó.
QString Archivo(bool duvor, int filasDuvor = kDuvor.filas)
{
    const auto inicio = std::chrono::steady_clock::now();
    const QString ruta =
        duvor ? generador::ArchivoConsolidacionDuvor(Duvor(filasDuvor)) : generador::ArchivoConsolidacionQuma(kQuma);
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::fprintf(stderr, "%s: %.1f MB (listo en %.1f s)\n", qPrintable(ruta), QFileInfo(ruta).size() / 1e6, segundos);
    return ruta;
}

// Una carpeta de programa con una base nueva, que se repone antes de cada importación.
struct Entorno {
    QTemporaryDir carpeta;
    QString plantilla;
    EscritorioBanco escritorio;

    Entorno()
    {
        FijarCarpetaPrograma(carpeta.path());
        plantilla = carpeta.filePath("plantilla.mdb");
        CrearBaseDatos(plantilla);
    }
    void Reponer()
    {
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(plantilla, RutaBaseDatos());
        AbrirBaseDatos();
    }
};

void BM_CopiaYComprobacion(benchmark::State& estado)
{
    const QString ruta = Archivo(false);
    EscritorioBanco escritorio;
    for (auto _ : estado) {
        ArchivoConsolidacion archivo;
        if (!archivo.Preparar(ruta)) estado.SkipWithError("archivo rechazado");
    }
    estado.counters["MB"] = double(QFileInfo(ruta).size()) / 1e6;
    estado.SetBytesProcessed(int64_t(estado.iterations()) * QFileInfo(ruta).size());
}
BENCHMARK(BM_CopiaYComprobacion)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void BM_CopiaYComprobacionCruda(benchmark::State& estado)
{
    const QString ruta = Archivo(false);
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("crudo.con"));
    for (auto _ : estado) {
        if (!CopiarYComprobarArchivoCrudo(ruta, copia)) estado.SkipWithError("la copia cruda no pasó quick_check");
    }
    estado.SetBytesProcessed(int64_t(estado.iterations()) * QFileInfo(ruta).size());
}
BENCHMARK(BM_CopiaYComprobacionCruda)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// La copia privada con sus comprobaciones al lado de su vara, sobre el mismo archivo de una red
// de tantos puntos como el argumento (500: unos 187 MB; 320: unos 120 MB), alternadas en cinco
// vueltas en la misma pasada. Cuentan las medianas (ms) y la razón.
void BM_CopiaContraCruda(benchmark::State& estado)
{
    generador::ParametrosConsolidacionQuma parametros = kQuma;
    parametros.puntos = int(estado.range(0));
    const QString ruta = generador::ArchivoConsolidacionQuma(parametros);
    EscritorioBanco escritorio;
    QTemporaryDir carpeta;
    const QString copia = carpeta.filePath(QStringLiteral("crudo.con"));
    const auto medir = [](auto&& trabajo) { return MedirProceso(trabajo).pared; };
    std::vector<double> cruda, programa;
    for (auto _ : estado) {
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            cruda.push_back(medir([&] {
                if (!CopiarYComprobarArchivoCrudo(ruta, copia)) estado.SkipWithError("la copia cruda no pasó");
            }));
            QFile::remove(copia);
            programa.push_back(medir([&] {
                ArchivoConsolidacion archivo;
                if (!archivo.Preparar(ruta)) estado.SkipWithError("archivo rechazado");
            }));
        }
    }
    estado.counters["MB"] = double(QFileInfo(ruta).size()) / 1e6;
    estado.counters["cruda_ms"] = Mediana(cruda);
    estado.counters["programa_ms"] = Mediana(programa);
    estado.counters["razon"] = Mediana(programa) / Mediana(cruda);
}
BENCHMARK(BM_CopiaContraCruda)
    ->Arg(320)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Vueltas(1))
    ->UseRealTime();

void Importar(benchmark::State& estado, bool duvor)
{
    const QString ruta = duvor ? Archivo(true, int(estado.range(0))) : Archivo(false);
    Entorno entorno;
    ArchivoConsolidacion archivo;
    if (!archivo.Preparar(ruta)) {
        estado.SkipWithError("archivo rechazado");
        return;
    }
    DatosImportacion datos;
    datos.origen = archivo.Origen();
    datos.nivel = duvor ? 1 : 4;
    datos.nivelEmisor = 2;
    datos.mes = 6;  // cierre de trimestre: con supervisiones y monitoreo
    datos.gestion = duvor ? kDuvor.anio : kQuma.anio;
    datos.puntoId = 1;
    datos.codigoPunto = "PI-01";
    datos.mesTexto = NombreMes(6);
    size_t filas = 0;
    // La CPU de todos los hilos y el pico de memoria del proceso mientras importa.
    std::vector<double> cpu;
    const PicoMemoria pico;
    for (auto _ : estado) {
        estado.PauseTiming();
        entorno.Reponer();
        estado.ResumeTiming();
        TablasImportacion tablas;
        cpu.push_back(MedirProceso([&] {
                          if (!ImportarInformacion(archivo, datos, tablas)) estado.SkipWithError("importación fallida");
                      }).cpu);
        filas = tablas.imm.size() + tablas.imp.size() + tablas.raa.size() + tablas.inv.size() + tablas.rdo.size() +
                tablas.sus.size() + tablas.sup.size() + tablas.mon.size() + tablas.err.size();
    }
    estado.counters["filas"] = double(filas);
    estado.counters["cpu_ms"] = Mediana(cpu);
    pico.Contar(estado);
    CerrarBaseDatos();
}

void BM_ImportarMesQuma(benchmark::State& estado) { Importar(estado, false); }
void BM_ImportarMesDuvor(benchmark::State& estado) { Importar(estado, true); }
BENCHMARK(BM_ImportarMesQuma)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));
// El mes cuesta lo mismo aunque el libro crezca, salvo el saldo de los lotes: ése suma todo
// el libro hasta el corte.
BENCHMARK(BM_ImportarMesDuvor)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Vueltas(3))
    ->UseRealTime();

}  // namespace
