// Las distribuciones guardadas sobre un libro de 1.000.000 de filas con unas 20.000
// distribuciones: la carga de la lista de elección y sus búsquedas (< 100 ms), las líneas
// de una distribución de 300 líneas (< 50 ms) y su impresión (< 300 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "export/Exportar.h"
#include "platform/widgets/Grilla.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "warehouse/Distribuciones.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineasGrande = 300;
int distribucionGrande = 0;

// Una copia de la base generada con una distribución más de 300 líneas y su plantilla.
QString CarpetaBanco()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const generador::ParametrosDistribuciones p;
        const QString origen = QDir(generador::CarpetaDistribuciones(p)).filePath(kArchivoBaseDatos);
        QFile::copy(origen, carpeta.filePath(kArchivoBaseDatos));
        QDir(carpeta.path()).mkpath(QStringLiteral("Reportes"));
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../programa/Reportes/DisRepDis.zok"),
                    carpeta.filePath(QStringLiteral("Reportes/DisRepDis.zok")));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        distribucionGrande = bd.Valor("SELECT max(SalId) + 1 FROM TblSalidas").toInt();
        const int movimiento = bd.Valor("SELECT max(MovId) FROM TblMovimiento").toInt();
        bd.Ejecutar("INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (?, 1, 1, 0)", {distribucionGrande});
        Consulta fila(bd,
                      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                      "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                      "VALUES (?, 30, ?, 1, 0, 0, 0, ?, 0, 0, 0, ?, 0, 0, '1.25', '1.00', ?, 0, '2021-12-31', 0)");
        for (int i = 1; i <= kLineasGrande; ++i) {
            fila.Enlazar({movimiento + i, i * 5, distribucionGrande, i, generador::LoteDe(p.libro, i * 5, 0)});
            fila.Ejecutar();
        }
        transaccion.Confirmar();
        return true;
    }();
    (void)lista;
    return carpeta.path();
}

// La lista de elección cargada en su grilla, como la carga o "?".
void CargarLista(benchmark::State& estado, const BarraBusqueda& barra)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaBanco());
    AbrirBaseDatos();
    Grilla grilla;
    int filas = 0;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, TitulosListaDistribuciones());
        const SentenciaLista sentencia = SentenciaListaDistribuciones(barra);
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, kColumnasListaDistribuciones, QString(),
                     false);
        filas = grilla.Filas() - 1;
    }
    estado.counters["filas"] = filas;
}

void ListaDistribuciones(benchmark::State& estado) { CargarLista(estado, {}); }
void BuscarNumero(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Nº", {"1"})); }
void BuscarPunto(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Punto de Información", {"PUNTO 12"})); }
void BuscarRepresentante(benchmark::State& estado)
{
    CargarLista(estado, BusquedaBanco("Representante", {"NOMBRE1", "", ""}));
}
void BuscarFecha(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Fecha", {"5", "3", ""})); }
BENCHMARK(ListaDistribuciones)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarNumero)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarPunto)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarRepresentante)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarFecha)->Unit(benchmark::kMillisecond);

// Las líneas de la distribución de 300 líneas en la grilla de la ventana.
void LineasDistribucion(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaBanco());
    AbrirBaseDatos();
    Grilla grilla;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, kColumnasLineasDistribucion, TitulosLineasDistribucion());
        const SentenciaLista sentencia = SentenciaLineasDistribucion(distribucionGrande, {});
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, kColumnasLineasDistribucion, QString(),
                     true);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(LineasDistribucion)->Unit(benchmark::kMillisecond);

// Su impresión: la misma sentencia al libro de la plantilla de la distribución.
void ImprimirDistribucion(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaBanco());
    const SentenciaLista sentencia = SentenciaLineasDistribucion(distribucionGrande, {});
    for (int i = 0; i <= 7; ++i) ParametrosReporte[i] = QStringLiteral("valor %1").arg(i);
    MedirImpresion(estado, sentencia,
                   {.Plantilla = QStringLiteral("\\Reportes\\DisRepDis.zok"),
                    .FilaInicial = kFilaInicialDistribucion,
                    .ClaveReporte = QStringLiteral("DisRepDis"),
                    .ProtegerHoja = true});
}
BENCHMARK(ImprimirDistribucion)->Unit(benchmark::kMillisecond);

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
