// Mide los monitores sobre el monitoreo nacional (30,000 establecimientos, dos años de
// reportes de 2,000 unidades de cada clase, dos años de supervisiones de 500 unidades con
// sus lotes de trazadores): cada "&Generar" como lo hace la ventana (disposición, consulta
// y carga de la grilla) y la impresión de 10,000 filas.
#include "export/Exportar.h"
#include "monitoring/Reportados.h"
#include "monitoring/Supervisiones.h"
#include "monitoring/Trazadores.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"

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
        for (const QString& plantilla : recursos.entryList({"MonPun*.zok", "MonSum*.zok", "MonSup*.zok"}, QDir::Files))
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

// Las respuestas de las supervisiones, una vez: 60 preguntas (20 de error, 20 de logística,
// de ellas 5 elegidas, 10 indicadores y 10 datos técnicos) en cada supervisión.
void PrepararSupervisiones()
{
    PrepararMonitoreo();
    static const bool sembradas = [] {
        ConexionActual().EjecutarGuion(
            "BEGIN;"
            "INSERT OR IGNORE INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (1001, 1, '-'), (2001, 1, '-'), "
            "(41, 4, 'SI');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaTip, RtaTip, PtaOrd, InsId) "
            "SELECT 1000 + i, 'Q' || i, 'PREGUNTA ' || i, CASE WHEN i <= 40 THEN 1 WHEN i <= 50 THEN 2 ELSE 3 END, "
            "CASE WHEN i <= 20 THEN 3 WHEN i <= 35 THEN 1 WHEN i <= 40 THEN 4 ELSE 1 END, i, 1 FROM n;"
            "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) "
            "SELECT f.SupId, h.PtaCod, CASE WHEN h.RtaTip = 4 THEN 41 WHEN h.PtaTip = 3 THEN 2001 ELSE 1001 END, "
            "printf('%.2f', ((f.SupId * 7 + h.PtaId) % 140) - 70) "
            "FROM TblSupervisiones AS f, TblPreguntas AS h WHERE h.PtaId > 1000;"
            "COMMIT;");
        return true;
    }();
    (void)sembradas;
}

// Cada vista de las clases 1 a 3 (las que tienen supervisiones) con todos los trimestres;
// con el argumento 2, un departamento y una pregunta.
void BM_GenerarSupervisiones(benchmark::State& estado)
{
    PrepararSupervisiones();
    const auto vista = static_cast<VistaSupervision>(estado.range(0));
    const int clase = int(estado.range(1));
    PanelMonitoreo panel = PanelBanco(clase, QString());
    if (estado.range(2)) {
        panel.lugares[static_cast<size_t>(Lugar::Departamento)] = QStringLiteral("01");
        // Una pregunta de la vista: de error, de logística elegida, indicador, dato técnico.
        const int preguntas[] = {1001, 1036, 1041, 1051};
        panel.pregunta = preguntas[estado.range(0)];
    }
    AlcanceSupervision alcance;
    AlcanceDeSupervision(clase, false, alcance);
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, false);
        const DisenoGrillaMonitoreo diseno = DisenoSupervision(vista, alcance);
        const int columnas = int(diseno.titulos.size());
        IniciarGrilla(&grilla, columnas, diseno.titulos);
        AnchoColumnas(&grilla, columnas, diseno.anchos);
        const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, alcance, panel);
        CargarGrilla(&grilla, sentencia.sql, sentencia.valores, columnas, QString(), false);
        if (vista == VistaSupervision::PorcentajeError) ColorearPorcentajeGrilla(&grilla, columnas - 1);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}

// Una unidad: sus respuestas de los ocho trimestres y su supervisor.
void BM_GenerarSupervisionUnidad(benchmark::State& estado)
{
    PrepararSupervisiones();
    const auto vista = static_cast<VistaSupervision>(estado.range(0));
    PanelMonitoreo panel = PanelBanco(1, QString());
    panel.lugares[static_cast<size_t>(Lugar::Establecimiento)] = QStringLiteral("000250");
    Grilla grilla;
    for (auto _ : estado) {
        VaciarGrilla(&grilla, false);
        const DisenoGrillaMonitoreo diseno = DisenoSupervision(vista, AlcanceSupervision::Institucion);
        IniciarGrilla(&grilla, 4, diseno.titulos);
        AnchoColumnas(&grilla, 4, diseno.anchos);
        benchmark::DoNotOptimize(LineaSupervisor(ConexionActual(), 1, QStringLiteral("000250")));
        const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, AlcanceSupervision::Institucion, panel);
        CargarGrilla(&grilla, sentencia.sql, sentencia.valores, 4, QString(), false);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}

}  // namespace

BENCHMARK(BM_GenerarSupervisiones)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.3);
BENCHMARK(BM_GenerarSupervisionUnidad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(0.3);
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
