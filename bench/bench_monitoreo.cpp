// Mide los monitores sobre el monitoreo nacional (30,000 establecimientos, dos años de
// reportes de 2,000 unidades de cada clase, dos años de supervisiones de 500 unidades con
// sus lotes de trazadores): cada "&Generar" como lo hace la ventana (disposición, consulta
// y carga de la grilla) y la impresión de 10,000 filas.
#include "export/Exportar.h"
#include "monitoring/Reportados.h"
#include "monitoring/Trazadores.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Una copia de la base del monitoreo con las plantillas de los monitores.
struct CarpetaMonitoreoBanco {
    CarpetaMonitoreoBanco()
    {
        QFile::copy(QDir(generador::CarpetaMonitoreo()).filePath(kArchivoBaseDatos),
                    carpeta.filePath(kArchivoBaseDatos));
        QDir(carpeta.path()).mkpath("Reportes");
        const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
        for (const QString& plantilla : recursos.entryList({"MonPun*.zok", "MonSum*.zok"}, QDir::Files))
            QFile::copy(recursos.filePath(plantilla), carpeta.filePath("Reportes/" + plantilla));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
    }
    QTemporaryDir carpeta;
};

void PrepararMonitoreo()
{
    static CarpetaMonitoreoBanco carpeta;
    AbrirBaseDatos();
}

PanelMonitoreo PanelBanco(int institucion, const QString& texto)
{
    PanelMonitoreo panel;
    panel.institucion = institucion;
    panel.textoMonitoreo = texto;
    panel.trimestre = QStringLiteral("Todos");
    return panel;
}

// La clase de institución (el almacén no cambia la consulta) con todos los meses; el
// departamento "01" en el argumento 1.
void BM_GenerarReportados(benchmark::State& estado)
{
    PrepararMonitoreo();
    PanelMonitoreo panel = PanelBanco(int(estado.range(0)), QStringLiteral("Todos"));
    if (estado.range(1)) panel.lugares[static_cast<size_t>(Lugar::Departamento)] = QStringLiteral("01");
    AlcanceReportados alcance{};
    AlcanceDeReportados(panel.institucion, 0, alcance);
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, false);
        const DisenoGrillaMonitoreo diseno = alcance.Diseno();
        IniciarGrilla(&grilla, alcance.columnas, diseno.titulos);
        AnchoColumnas(&grilla, alcance.columnas, diseno.anchos);
        const SentenciaMonitoreo sentencia = ConsultaReportados(alcance, panel);
        CargarGrilla(&grilla, sentencia.sql, sentencia.valores, alcance.columnas, QString(), false);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}

// Cada familia (1 establecimientos, 3 municipios, 2 redes) en una vista por lote y en una
// agrupada.
void BM_GenerarTrazadores(benchmark::State& estado)
{
    PrepararMonitoreo();
    const PanelMonitoreo panel =
        PanelBanco(int(estado.range(0)), estado.range(1) ? QStringLiteral("Saldo") : QStringLiteral("Todo"));
    FamiliaTrazadores familia;
    FamiliaDeTrazadores(panel.institucion, familia);
    ConsultaTrazadores consulta;
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, false);
        ArmarTrazadores(familia, panel, consulta);
        IniciarGrilla(&grilla, consulta.columnas, consulta.diseno.titulos);
        AnchoColumnas(&grilla, consulta.columnas, consulta.diseno.anchos);
        CargarGrilla(&grilla, consulta.sentencia.sql, consulta.sentencia.valores, consulta.columnas, QString(), false);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}

// La impresión de 10,000 reportes de establecimientos en su plantilla.
void BM_ImprimirReportados(benchmark::State& estado)
{
    PrepararMonitoreo();
    EscritorioBanco escritorio;
    AlcanceReportados alcance{};
    AlcanceDeReportados(1, 3, alcance);
    SentenciaMonitoreo sentencia = ConsultaReportados(alcance, PanelBanco(1, QStringLiteral("Todos")));
    sentencia.sql += "LIMIT 10000";
    for (auto _ : estado) {
        const QString libro = ExportarReporte(QString::fromStdString(sentencia.sql), sentencia.valores,
                                              {.Plantilla = alcance.Plantilla(),
                                               .FilaInicial = 10,
                                               .EscribirCabecera = true,
                                               .CopiarDatos = true,
                                               .ClaveReporte = alcance.ClaveReporte(),
                                               .ProtegerHoja = false});
        estado.PauseTiming();
        QFile::remove(libro);
        estado.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_GenerarReportados)->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_GenerarTrazadores)->ArgsProduct({{1, 3, 2}, {0, 1}})->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_ImprimirReportados)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
