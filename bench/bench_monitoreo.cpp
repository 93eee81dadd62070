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
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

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

// La sentencia de siempre a partir de la del programa: sin los rangos, ordenada por los
// nombres mismos con su colación.
std::string SentenciaNombres(const std::string& programa)
{
    QString sql = QString::fromStdString(programa);
    static const QRegularExpression rango(
        QStringLiteral("LEFT JOIN qRangosTrazador AS r\\d ON r\\d\\.Nom = (\\S+) COLLATE BINARY "));
    QStringList nombres{"h.SelNom", "h.SelFof", "h.SelCon"};
    for (const QRegularExpressionMatch& m : rango.globalMatch(sql)) nombres << m.captured(1);
    if (nombres.size() == 3) return programa;  // ya ordenada por los nombres
    sql.remove(rango);
    sql.remove(QStringLiteral("LEFT JOIN qRangosSeleccion AS r1 ON r1.Fila = h.rowid "));
    sql = sql.left(sql.indexOf(QLatin1String("ORDER BY "))) + QStringLiteral("ORDER BY ") + nombres.join(", ") + ' ';
    return sql.toStdString();
}

// Las filas de una sentencia, todas sus columnas, resumidas.
QByteArray Huella(const std::string& sql, const QVariantList& valores, int columnas, int& filas)
{
    QCryptographicHash huella(QCryptographicHash::Sha1);
    Consulta consulta(ConexionActual(), sql, valores);
    filas = 0;
    while (consulta.Siguiente()) {
        ++filas;
        for (int c = 0; c < columnas; ++c) huella.addData(consulta.Valor(c).toString().toUtf8() + '|');
    }
    return huella.result();
}

// En la misma pasada y alternadas: la sentencia ordenada por los nombres con su colación
// (la vara), la del programa sola y la del programa con la carga de la grilla, como
// "&Generar". Antes se comprueba que las dos sentencias den las mismas filas en el mismo
// orden. Cuentan la pared y la CPU medias de cada una, en ms.
void BM_TrazadoresContraSentencia(benchmark::State& estado)
{
    PrepararMonitoreo();
    const PanelMonitoreo panel =
        PanelBanco(int(estado.range(0)), estado.range(1) ? QStringLiteral("Saldo") : QStringLiteral("Todo"));
    FamiliaTrazadores familia;
    FamiliaDeTrazadores(panel.institucion, familia);
    ConsultaTrazadores consulta;
    ArmarTrazadores(familia, panel, consulta);
    const std::string nombres = SentenciaNombres(consulta.sentencia.sql);
    int filasNombres = 0, filasPrograma = 0;
    if (Huella(nombres, consulta.sentencia.valores, consulta.columnas, filasNombres) !=
            Huella(consulta.sentencia.sql, consulta.sentencia.valores, consulta.columnas, filasPrograma) ||
        filasNombres != filasPrograma) {
        estado.SkipWithError("las dos sentencias no dan las mismas filas");
        return;
    }
    auto recorrer = [&](const std::string& sql) {
        Consulta filas(ConexionActual(), sql, consulta.sentencia.valores);
        while (filas.Siguiente()) benchmark::DoNotOptimize(filas.Valor(0));
    };
    Grilla grilla;
    // Desde que empieza "&Generar" hasta que la grilla recibe sus primeras filas.
    std::chrono::steady_clock::time_point inicio, primeras;
    QObject::connect(grilla.model(), &QAbstractItemModel::rowsInserted, [&] {
        if (primeras < inicio && grilla.Filas() > 1) primeras = std::chrono::steady_clock::now();
    });
    MedidaProceso vara, sentencia, generar;
    double primeraPantalla = 0;
    int vueltas = 0;
    for (auto _ : estado) {
        const MedidaProceso a = MedirProceso([&] { recorrer(nombres); });
        const MedidaProceso b = MedirProceso([&] { recorrer(consulta.sentencia.sql); });
        const MedidaProceso c = MedirProceso([&] {
            inicio = std::chrono::steady_clock::now();
            VaciarGrilla(&grilla, false);
            ArmarTrazadores(familia, panel, consulta);
            IniciarGrilla(&grilla, consulta.columnas, consulta.diseno.titulos);
            AnchoColumnas(&grilla, consulta.columnas, consulta.diseno.anchos);
            CargarGrilla(&grilla, consulta.sentencia.sql, consulta.sentencia.valores, consulta.columnas, QString(),
                         false);
        });
        primeraPantalla += std::chrono::duration<double, std::milli>(primeras - inicio).count();
        vara.pared += a.pared, vara.cpu += a.cpu;
        sentencia.pared += b.pared, sentencia.cpu += b.cpu;
        generar.pared += c.pared, generar.cpu += c.cpu;
        ++vueltas;
    }
    estado.counters["filas"] = filasPrograma;
    estado.counters["nombres_pared"] = vara.pared / vueltas;
    estado.counters["nombres_cpu"] = vara.cpu / vueltas;
    estado.counters["rangos_pared"] = sentencia.pared / vueltas;
    estado.counters["rangos_cpu"] = sentencia.cpu / vueltas;
    estado.counters["generar_pared"] = generar.pared / vueltas;
    estado.counters["generar_cpu"] = generar.cpu / vueltas;
    estado.counters["primera_pantalla"] = primeraPantalla / vueltas;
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
        EscribirGuionBanco(
            ConexionActual(),
            "INSERT OR IGNORE INTO TblRespuestas (RtaId, RtaTip, RtaOpc) VALUES (1001, 1, '-'), (2001, 1, '-'), "
            "(41, 4, 'SI');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
            "INSERT INTO TblPreguntas (PtaId, PtaCod, PtaNom, PtaTip, RtaTip, PtaOrd, InsId) "
            "SELECT 1000 + i, 'Q' || i, 'PREGUNTA ' || i, CASE WHEN i <= 40 THEN 1 WHEN i <= 50 THEN 2 ELSE 3 END, "
            "CASE WHEN i <= 20 THEN 3 WHEN i <= 35 THEN 1 WHEN i <= 40 THEN 4 ELSE 1 END, i, 1 FROM n;"
            "INSERT INTO TblSupervision (SupId, PtaCod, RtaId, RtaSup) "
            "SELECT f.SupId, h.PtaCod, CASE WHEN h.RtaTip = 4 THEN 41 WHEN h.PtaTip = 3 THEN 2001 ELSE 1001 END, "
            "printf('%.2f', ((f.SupId * 7 + h.PtaId) % 140) - 70) "
            "FROM TblSupervisiones AS f, TblPreguntas AS h WHERE h.PtaId > 1000;");
        return true;
    }();
    (void)sembradas;
}

// Lo que hace "&Generar" en el monitor de supervisiones: la grilla vaciada, armada con el
// diseño de la vista, cargada con su sentencia y, en la vista de error, coloreada.
void GenerarSupervisionBanco(Grilla& grilla, VistaSupervision vista, AlcanceSupervision alcance,
                             const PanelMonitoreo& panel)
{
    VaciarGrilla(&grilla, false);
    const DisenoGrillaMonitoreo diseno = DisenoSupervision(vista, alcance);
    const int columnas = int(diseno.titulos.size());
    IniciarGrilla(&grilla, columnas, diseno.titulos);
    AnchoColumnas(&grilla, columnas, diseno.anchos);
    const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, alcance, panel);
    CargarGrilla(&grilla, sentencia.sql, sentencia.valores, columnas, QString(), false);
    if (vista == VistaSupervision::PorcentajeError) ColorearPorcentajeGrilla(&grilla, columnas - 1);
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
    for (auto _ : estado) GenerarSupervisionBanco(grilla, vista, alcance, panel);
    estado.counters["filas"] = grilla.Filas() - 1;
}

// Una vista de los establecimientos (ES) con todos los trimestres, en la misma pasada y
// alternadas cinco veces: la sentencia sola recorrida hasta el final (la vara) y "&Generar"
// con la carga de la grilla. Cuentan las medianas en ms y su razón.
void BM_SupervisionesContraSentencia(benchmark::State& estado)
{
    PrepararSupervisiones();
    const auto vista = static_cast<VistaSupervision>(estado.range(0));
    const PanelMonitoreo panel = PanelBanco(1, QString());
    const AlcanceSupervision alcance = AlcanceSupervision::ES;
    Grilla grilla;
    const auto generar = [&] { GenerarSupervisionBanco(grilla, vista, alcance, panel); };
    const auto recorrer = [&] {
        const SentenciaMonitoreo sentencia = ConsultaSupervision(vista, alcance, panel);
        Consulta filas(ConexionActual(), sentencia.sql, sentencia.valores);
        while (filas.Siguiente()) benchmark::DoNotOptimize(filas.Valor(0));
    };
    generar();  // la primera lectura del archivo no cuenta
    std::vector<double> vara, programa;
    for (auto _ : estado) {
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            vara.push_back(MedirProceso(recorrer).pared);
            programa.push_back(MedirProceso(generar).pared);
        }
    }
    estado.counters["filas"] = grilla.Filas() - 1;
    estado.counters["sentencia_ms"] = Mediana(vara);
    estado.counters["generar_ms"] = Mediana(programa);
    estado.counters["razon"] = Mediana(programa) / Mediana(vara);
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
    ->MinTime(TiempoMedida(0.3));
BENCHMARK(BM_SupervisionesContraSentencia)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(1));
BENCHMARK(BM_GenerarSupervisionUnidad)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(TiempoMedida(0.3));
BENCHMARK(BM_GenerarReportados)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(TiempoMedida(0.5));
BENCHMARK(BM_GenerarTrazadores)
    ->ArgsProduct({{1, 3, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(TiempoMedida(0.5));
BENCHMARK(BM_TrazadoresContraSentencia)
    ->ArgsProduct({{1, 3, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(Vueltas(5));
BENCHMARK(BM_ImprimirReportados)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));
