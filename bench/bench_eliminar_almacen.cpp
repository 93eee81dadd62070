// Quitar los registros del almacén de una base de escala nacional (un millón de filas de
// libro con sus lotes y documentos): la copia de respaldo, las dos compactaciones y, por
// separado, lo que corre dentro de la transacción (los seis borrados y el registro).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "setup/EliminacionAlmacen.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Una base del libro con sus documentos: el generador sólo deja el libro y los lotes.
QString BaseConDocumentos()
{
    const QString carpeta = generador::CarpetaLibro();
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

void EliminarAlmacen(benchmark::State& estado)
{
    const QString origen = BaseConDocumentos();
    QTemporaryDir carpeta;
    FijarCarpetaPrograma(carpeta.path());
    CodigoInstitucion = QStringLiteral("BANCO");
    EscritorioPasos escritorio;
    double respaldo = 0;
    double compactacion = 0;
    double borrados = 0;
    double compactacionFinal = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        CerrarBaseDatos();
        QFile::remove(RutaBaseDatos());
        QFile::copy(origen, RutaBaseDatos());
        estado.ResumeTiming();
        if (EliminarRegistrosAlmacen() != ResultadoEliminacion::Eliminado) {
            estado.SkipWithError("no se eliminaron los registros de almacén");
            break;
        }
        const std::vector<double>& p = escritorio.pasos;
        if (p.size() < 11) continue;
        // Pasos: 1 copia de respaldo, 2 compactación, 3 a 8 borrados, 9 registro y
        // confirmación, 10 compactación final.
        respaldo += p[1];
        compactacion += p[2] - p[1];
        borrados += p[9] - p[2];
        compactacionFinal += p[10] - p[9];
    }
    const auto promedio = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
    estado.counters["copia_respaldo_s"] = promedio(respaldo);
    estado.counters["compactacion_s"] = promedio(compactacion);
    estado.counters["borrados_y_registro_s"] = promedio(borrados);
    estado.counters["compactacion_final_s"] = promedio(compactacionFinal);
    estado.counters["MB"] = double(QFileInfo(origen).size()) / 1e6;
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(EliminarAlmacen)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace
