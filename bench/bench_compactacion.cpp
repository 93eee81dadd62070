// Compactar un archivo entero como lo hacen la eliminación de un almacén, la actualización
// de una versión anterior y la apertura de gestión (CompactarBaseDatos): el tiempo de pared,
// la CPU y el pico de memoria del proceso. Al lado, alternada ronda a ronda sobre una copia
// nueva del mismo archivo, la compactación de antes: VACUUM con la copia armada en memoria.
// De la del programa, además, lo que leyó de la base frente a lo que el motor pidió
// (LecturasBanco), que no cambia con la carga de la máquina.
//
// El archivo es el de escala nacional con QUMA_COMPACTACION_NACIONAL=1 (unos 4 GB); si no,
// el libro de un millón de filas con que empieza la nacional. QUMA_RONDAS_COMPACTACION
// cambia las rondas (3).
#include "GeneradorDatos.h"
#include "LecturasBanco.h"
#include "MedidaProceso.h"

#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

QString ArchivoOrigen()
{
    if (qEnvironmentVariableIntValue("QUMA_COMPACTACION_NACIONAL") == 1)
        return QDir(generador::CarpetaNacional()).filePath(kArchivoBaseDatos);
    return QDir(generador::CarpetaLibro()).filePath(kArchivoBaseDatos);
}

int RondasCompactacion()
{
    const int rondas = qEnvironmentVariableIntValue("QUMA_RONDAS_COMPACTACION");
    return rondas > 0 ? rondas : 3;
}

// Con QUMA_COMPACTACION_SOLO_PROGRAMA=1 no se mide la de antes (que ocupa en memoria tanto
// como la base), para alternar rondas de dos construcciones del programa.
bool SoloDelPrograma() { return qEnvironmentVariableIntValue("QUMA_COMPACTACION_SOLO_PROGRAMA") == 1; }

// La de antes: la copia que arma VACUUM queda en la memoria del proceso.
bool CompactarEnMemoria(const QString& ruta)
{
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    bd->FijarCache(kCacheTrabajoKiB);
    bd->EjecutarGuion("PRAGMA temp_store = MEMORY; VACUUM");
    return true;
}

struct MedidaCompactacion {
    std::vector<double> pared, cpu, pico, pedido, leido;
    void Anotar(const MedidaProceso& medida, double picoMiB, const LecturasBanco::Cuenta& lecturas)
    {
        pared.push_back(medida.pared / 1e3);
        cpu.push_back(medida.cpu / 1e3);
        pico.push_back(picoMiB);
        pedido.push_back(double(lecturas.pedidos) / 1e9);
        leido.push_back(double(lecturas.leidos) / 1e9);
    }
};

void CompactarArchivoEntero(benchmark::State& estado)
{
    const QString origen = ArchivoOrigen();
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    MedidaCompactacion programa, antes;
    const LecturasBanco lecturas;
    const auto copiar = [&] {
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(origen, RutaBaseDatos());
    };
    for (auto _ : estado) {
        for (int ronda = 0; ronda < RondasCompactacion(); ++ronda) {
            for (const bool delPrograma : {true, false}) {
                if (!delPrograma && SoloDelPrograma()) continue;
                estado.PauseTiming();
                copiar();
                estado.ResumeTiming();
                const PicoMemoria memoria;
                const LecturasBanco::Cuenta antesLecturas = lecturas.Tomar();
                bool hecha = false;
                const MedidaProceso medida = MedirProceso([&] {
                    hecha = delPrograma
                                ? CompactarBaseDatos(RutaBaseDatos(), RutaPrograma(QStringLiteral("bdQumaTem.mdb")))
                                : CompactarEnMemoria(RutaBaseDatos());
                });
                if (!hecha) {
                    estado.SkipWithError("no se compactó");
                    return;
                }
                const LecturasBanco::Cuenta despues = lecturas.Tomar();
                const LecturasBanco::Cuenta hechas{.pedidos = despues.pedidos - antesLecturas.pedidos,
                                                   .leidos = despues.leidos - antesLecturas.leidos};
                (delPrograma ? programa : antes).Anotar(medida, memoria.PicoMiB(), hechas);
                std::fprintf(stderr,
                             "Ronda %d, %s: %.1f s de pared, %.1f s de CPU, pico %.0f MiB, leídos %.2f GB de %.2f GB "
                             "pedidos\n",
                             ronda + 1, delPrograma ? "programa" : "en memoria", medida.pared / 1e3, medida.cpu / 1e3,
                             memoria.PicoMiB(), double(hechas.leidos) / 1e9, double(hechas.pedidos) / 1e9);
            }
        }
    }
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    estado.counters["programa_s"] = Mediana(programa.pared);
    estado.counters["programa_cpu_s"] = Mediana(programa.cpu);
    estado.counters["programa_pico_MiB"] = Mediana(programa.pico);
    estado.counters["programa_pedido_GB"] = Mediana(programa.pedido);
    estado.counters["programa_leido_GB"] = Mediana(programa.leido);
    estado.counters["programa_leido_sobre_pedido"] = Mediana(programa.leido) / Mediana(programa.pedido);
    if (!antes.pared.empty()) {
        estado.counters["en_memoria_s"] = Mediana(antes.pared);
        estado.counters["en_memoria_cpu_s"] = Mediana(antes.cpu);
        estado.counters["en_memoria_pico_MiB"] = Mediana(antes.pico);
    }
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(CompactarArchivoEntero)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
