// Las distribuciones guardadas sobre un libro de 1.000.000 de filas con unas 14.000
// distribuciones: la carga de la lista de elección y sus búsquedas (< 100 ms), las líneas
// de una distribución de 300 líneas (< 50 ms) y su impresión (< 300 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "warehouse/Distribuciones.h"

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
        distribucionGrande =
            PrepararBaseBanco(carpeta.path(), p.libro, generador::CarpetaDistribuciones(p), "DisRepDis.zok",
                              {.cabecera = "INSERT INTO TblSalidas (SalId, PunId, RepId, ObsId) VALUES (?, 1, 1, 0)",
                               .clave = "SalId",
                               .cantidad = "MovSal",
                               .tipo = 30,
                               .costo = "1.25",
                               .lineas = kLineasGrande,
                               .paso = 5});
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
    ParametrosReporte parametros;
    for (size_t i = 0; i <= 7; ++i) parametros[i] = QStringLiteral("valor %1").arg(i);
    MedirImpresion(estado, sentencia,
                   {.Plantilla = QStringLiteral("\\Reportes\\DisRepDis.zok"),
                    .FilaInicial = kFilaInicialDistribucion,
                    .ClaveReporte = QStringLiteral("DisRepDis"),
                    .ProtegerHoja = true,
                    .Parametros = &parametros});
}
BENCHMARK(ImprimirDistribucion)->Unit(benchmark::kMillisecond);

}  // namespace
