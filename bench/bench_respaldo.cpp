// Back Up de una base de unos 200 MB (el libro de escala nacional con 1,15 millones de
// filas): guardar es compactar la base, copiarla y comprobar la copia; abrir es copiar el
// Back Up, comprobarlo, dejar la copia de seguridad de la base y ponerlo en su lugar.
#include "GeneradorDatos.h"

#include "database/Respaldos.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/ValoresCompartidos.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "EscritorioBanco.h"

#include <cstdio>
#include <cstdlib>

namespace {

generador::ParametrosLibro Parametros()
{
    generador::ParametrosLibro p;
    p.filas = 1'150'000;
    return p;
}


// Una carpeta de programa propia con una copia de la base generada (que no se toca).
struct Instalacion {
    Instalacion()
    {
        const QString origen = QDir(generador::CarpetaLibro(Parametros())).filePath(kArchivoBaseDatos);
        FijarCarpetaPrograma(carpeta.path());
        QFile::copy(origen, RutaBaseDatos());
        NivelConsolidacion = 1;
        CodigoInstitucion = QStringLiteral("BANCO");
        VersionBaseDatos = kVersionEsquema;
        servicios.ruta = carpeta.filePath(QStringLiteral("respaldo.qum"));
    }
    ~Instalacion() { FijarCarpetaPrograma(QString()); }

    double Megas() const { return double(QFileInfo(RutaBaseDatos()).size()) / 1e6; }

    QTemporaryDir carpeta;
    EscritorioBanco servicios;
};

void GuardarBackUp(benchmark::State& estado)
{
    Instalacion instalacion;
    estado.counters["MB"] = instalacion.Megas();
    for (auto _ : estado)
        if (GuardarRespaldo({}) != ResultadoRespaldo::Guardado) estado.SkipWithError("no se guardó el Back Up");
}
BENCHMARK(GuardarBackUp)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void AbrirBackUp(benchmark::State& estado)
{
    Instalacion instalacion;
    if (GuardarRespaldo({}) != ResultadoRespaldo::Guardado) estado.SkipWithError("no se guardó el Back Up");
    estado.counters["MB"] = instalacion.Megas();
    for (auto _ : estado)
        if (RestaurarRespaldo(instalacion.servicios.ruta) == 0) estado.SkipWithError("no se abrió el Back Up");
}
BENCHMARK(AbrirBackUp)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
