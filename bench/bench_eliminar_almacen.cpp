// Quitar los registros del almacén de una base con el libro de un millón de filas y sus lotes
// y documentos (con QUMA_ELIMINACION_NACIONAL=1, la de escala nacional, unos 4 GB): la copia
// de respaldo, las dos compactaciones y, por separado, lo que corre dentro de la transacción
// (los seis borrados y el registro). De la eliminación entera y de cada parte, el pico de
// memoria del proceso; y lo que leyó de los archivos de base frente a lo que el motor pidió
// (LecturasBanco). QUMA_RONDAS_ELIMINACION cambia las rondas (3, una en el tamaño mínimo); se
// informan las medianas.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "LecturasBanco.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include "setup/EliminacionAlmacen.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/copias/CopiaArchivo.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// La base del libro (o la nacional) con sus documentos: el generador sólo deja el libro y
// los lotes.
QString BaseConDocumentos()
{
    const QString carpeta = qEnvironmentVariableIntValue("QUMA_ELIMINACION_NACIONAL") == 1
                                ? generador::CarpetaNacional()
                                : generador::CarpetaLibro();
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("conDocumentos.mdb"));
    if (QFile::exists(ruta)) return ruta;
    const QString temporal = ruta + QStringLiteral(".generando");
    QFile::remove(temporal);
    QFile::copy(QDir(carpeta).filePath(kArchivoBaseDatos), temporal);
    {
        auto bd = BaseDatos::Abrir(temporal, Configuracion::ClaveBaseDatos());
        Transaccion transaccion(*bd);
        bd->EjecutarGuion(
            "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) "
            "SELECT DISTINCT EntId, 0, 0, 'F-' || EntId, 0 FROM TblMovimiento WHERE EntId > 0;"
            "INSERT INTO TblPositivos (PosId, ProId, RepId, PosDoc, ObsId) "
            "SELECT DISTINCT PosId, 0, 0, 'A-' || PosId, 0 FROM TblMovimiento WHERE PosId > 0;"
            "INSERT INTO TblNegativos (NegId, RecId, RepId, ObsId) "
            "SELECT DISTINCT NegId, 0, 0, 0 FROM TblMovimiento WHERE NegId > 0;"
            "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) "
            "SELECT DISTINCT SalId, 0, 0, 0 FROM TblMovimiento WHERE SalId > 0;");
        transaccion.Confirmar();
    }
    QFile::rename(temporal, ruta);
    return ruta;
}

int RondasEliminacion()
{
    const int rondas = qEnvironmentVariableIntValue("QUMA_RONDAS_ELIMINACION");
    return rondas > 0 ? rondas : int(Vueltas(3));
}

// Las partes de la eliminación por los pasos de su progreso: 1 copia de respaldo, 2
// compactación, 3 a 8 borrados, 9 registro y confirmación, 10 compactación final.
enum ParteEliminacion { Respaldo, Compactacion, Borrados, CompactacionFinal, kPartesEliminacion };
const char* const kNombresEliminacion[] = {"copia_respaldo", "compactacion", "borrados_y_registro",
                                           "compactacion_final"};

ParteEliminacion ParteDelPaso(int paso)
{
    if (paso <= 1) return Respaldo;
    if (paso == 2) return Compactacion;
    if (paso <= 9) return Borrados;
    return CompactacionFinal;
}

// Anota al terminar cada paso los segundos, el pico de memoria desde el paso anterior y lo
// leído hasta ahí.
class EscritorioEliminacion : public EscritorioPasos {
public:
    explicit EscritorioEliminacion(const LecturasBanco& lecturas) : lecturas_(lecturas) {}

    void Iniciar(const QString& titulo, int total) override
    {
        EscritorioPasos::Iniciar(titulo, total);
        picos.clear();
        cuentas.assign(1, lecturas_.Tomar());
        ReiniciarPicoMemoria();
    }
    void Avanzar(int hecho) override
    {
        EscritorioPasos::Avanzar(hecho);
        picos.resize(size_t(hecho) + 1, 0.0);
        picos[size_t(hecho)] = MemoriaKiB("VmHWM:") / 1024;
        cuentas.resize(size_t(hecho) + 1, lecturas_.Tomar());
        ReiniciarPicoMemoria();
    }

    std::vector<double> picos;                   // MiB, del paso i
    std::vector<LecturasBanco::Cuenta> cuentas;  // lo leído al terminar el paso i

private:
    const LecturasBanco& lecturas_;
};

void EliminarAlmacen(benchmark::State& estado)
{
    const QString origen = BaseConDocumentos();
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CodigoInstitucion = QStringLiteral("BANCO");
    const LecturasBanco lecturas;
    EscritorioEliminacion escritorio(lecturas);
    std::vector<double> segundos[kPartesEliminacion], picos[kPartesEliminacion], pico, pedido, leido;
    for (auto _ : estado) {
        for (int ronda = 0; ronda < RondasEliminacion(); ++ronda) {
            estado.PauseTiming();
            CerrarBaseDatos();
            QFile::remove(RutaBaseDatos());
            QFile::remove(RutaRespaldo());
            QFile::copy(origen, RutaBaseDatos());
            LlevarArchivoADisco(RutaBaseDatos());
            estado.ResumeTiming();
            if (EliminarRegistrosAlmacen() != ResultadoEliminacion::Eliminado) {
                estado.SkipWithError("no se eliminaron los registros de almacén");
                return;
            }
            const std::vector<double>& p = escritorio.pasos;
            if (p.size() < 11) continue;
            double parte[kPartesEliminacion] = {};
            double picoParte[kPartesEliminacion] = {};
            for (int paso = 1; paso <= 10; ++paso) {
                parte[ParteDelPaso(paso)] += p[size_t(paso)] - p[size_t(paso) - 1];
                picoParte[ParteDelPaso(paso)] = std::max(picoParte[ParteDelPaso(paso)], escritorio.picos[size_t(paso)]);
            }
            for (int i = 0; i < kPartesEliminacion; ++i) {
                segundos[i].push_back(parte[i]);
                picos[i].push_back(picoParte[i]);
            }
            pico.push_back(*std::max_element(std::begin(picoParte), std::end(picoParte)));
            const LecturasBanco::Cuenta& desde = escritorio.cuentas.front();
            const LecturasBanco::Cuenta& hasta = escritorio.cuentas.back();
            pedido.push_back(double(hasta.pedidos - desde.pedidos) / 1e9);
            leido.push_back(double(hasta.leidos - desde.leidos) / 1e9);
            std::fprintf(stderr, "Ronda %d: %.1f s, pico %.0f MiB, leídos %.2f GB de %.2f GB pedidos\n", ronda + 1,
                         p[10], pico.back(), leido.back(), pedido.back());
            for (int i = 0; i < kPartesEliminacion; ++i)
                std::fprintf(stderr, "  %-20s %6.1f s, pico %4.0f MiB\n", kNombresEliminacion[i], parte[i],
                             picoParte[i]);
        }
    }
    if (pico.empty()) {
        estado.SkipWithError("el progreso no tuvo los pasos de la eliminación");
        return;
    }
    for (int i = 0; i < kPartesEliminacion; ++i) {
        estado.counters[std::string(kNombresEliminacion[i]) + "_s"] = Mediana(segundos[i]);
        estado.counters[std::string("pico_") + kNombresEliminacion[i] + "_MiB"] = Mediana(picos[i]);
    }
    estado.counters["pico_MiB"] = Mediana(pico);
    estado.counters["pedido_GB"] = Mediana(pedido);
    estado.counters["leido_GB"] = Mediana(leido);
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(EliminarAlmacen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
