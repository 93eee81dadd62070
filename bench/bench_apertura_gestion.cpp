// Abrir la gestión siguiente en una base de escala nacional (un millón de filas de libro y
// un año de reportes de 500 puntos): la preparación (estado de los lotes, contadores y
// saldos al 31 de diciembre), y de la apertura la copia de respaldo, el archivo de la
// gestión cerrada, la transacción (gestiones, borrados e inventario de apertura) y la
// compactación, por separado.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "admin/AperturaGestion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

void AbrirGestionNacional(benchmark::State& estado)
{
    const QString origen = QDir(generador::CarpetaNacional()).filePath(kArchivoBaseDatos);
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CodigoInstitucion = QStringLiteral("BANCO");
    UsuarioActual = 1;
    EscritorioPasos escritorio;
    double preparacion = 0;
    double respaldo = 0;
    double archivoGestion = 0;
    double transaccion = 0;
    double compactacion = 0;
    double total = 0;
    int filasLotes = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        CerrarBaseDatos();
        for (const char* archivo : {"bdQuma.mdb", "bdRespaldo.mdb", "bdQuma_2021.mdb"})
            QFile::remove(RutaPrograma(archivo));
        QFile::copy(origen, RutaBaseDatos());
        estado.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        const auto apertura = PrepararApertura();
        if (!apertura) {
            estado.SkipWithError("no se preparó la apertura");
            break;
        }
        preparacion += double(reloj.nsecsElapsed()) / 1e9;
        filasLotes = int(apertura->lotes.size());
        if (AbrirGestionSiguiente(*apertura) != ResultadoApertura::Abierta) {
            estado.SkipWithError("no se abrió la gestión");
            break;
        }
        total += double(reloj.nsecsElapsed()) / 1e9;
        const std::vector<double>& p = escritorio.pasos;
        if (p.size() < 17) continue;
        // Pasos: 1 copia de respaldo, 2 archivo de la gestión cerrada, 3 a 13 gestiones,
        // borrados e inventario, 14 etapa y confirmación, 15 compactación, 16 gestión cargada.
        respaldo += p[1];
        archivoGestion += p[2] - p[1];
        transaccion += p[14] - p[2];
        compactacion += p[15] - p[14];
    }
    const auto promedio = [](double suma) { return benchmark::Counter(suma, benchmark::Counter::kAvgIterations); };
    estado.counters["preparacion_s"] = promedio(preparacion);
    estado.counters["copia_respaldo_s"] = promedio(respaldo);
    estado.counters["archivo_gestion_s"] = promedio(archivoGestion);
    estado.counters["transaccion_s"] = promedio(transaccion);
    estado.counters["compactacion_s"] = promedio(compactacion);
    estado.counters["apertura_total_s"] = promedio(total);
    estado.counters["lotes_fuente_programa"] = filasLotes;
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(AbrirGestionNacional)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
