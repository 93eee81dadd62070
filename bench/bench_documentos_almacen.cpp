// Los documentos guardados del almacén sobre un libro de 1.000.000 de filas en documentos de
// 50 líneas (unas 3.000 entradas, 1.600 ajustes positivos y 1.400 negativos): la carga de
// la lista de elección y sus búsquedas (< 100 ms), las líneas de un documento de 200 líneas
// (< 50 ms) y su impresión (< 300 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "warehouse/DocumentosAlmacen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

generador::ParametrosLibro Libro()
{
    generador::ParametrosLibro p;
    p.lineasPorDocumento = 50;
    return p;
}

constexpr int kLineasGrande = 200;
int documentoGrande = 0;

// Una copia de la base generada con una entrada más de 200 líneas y la plantilla de las
// entradas; la generada queda como estaba para los demás bancos.
QString CarpetaDocumentos()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        documentoGrande = PrepararBaseBanco(carpeta.path(), Libro(), generador::CarpetaLibro(Libro()), "AlmRepEnt.zok",
                                            {.cabecera = "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) "
                                                         "VALUES (?, 1, 1, 'GRANDE', 0)",
                                             .clave = "EntId",
                                             .cantidad = "MovEnt",
                                             .tipo = 10,
                                             .costo = "1.00",
                                             .lineas = kLineasGrande,
                                             .paso = 7});
        return true;
    }();
    (void)lista;
    return carpeta.path();
}

// La lista de elección: la sentencia de la clase cargada en su grilla, como la carga o "?".
void CargarLista(benchmark::State& estado, ClaseDocumento clase, const BarraBusqueda& barra)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaDocumentos());
    AbrirBaseDatos();
    Grilla grilla;
    int filas = 0;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, TitulosLista(clase));
        const SentenciaLista sentencia = SentenciaListaDocumentos(clase, barra);
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, ColumnasLista(clase), QString(), false);
        filas = grilla.Filas() - 1;
    }
    estado.counters["filas"] = filas;
}

void ListaEntradas(benchmark::State& estado) { CargarLista(estado, ClaseDocumento::Entrada, {}); }
void ListaPositivos(benchmark::State& estado) { CargarLista(estado, ClaseDocumento::Positivo, {}); }
void ListaNegativos(benchmark::State& estado) { CargarLista(estado, ClaseDocumento::Negativo, {}); }
void BuscarNumero(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Entrada, BusquedaBanco("Nº", {"1"}));
}
void BuscarDocumento(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Positivo, BusquedaBanco("Nº Documento", {"DON-12"}));
}
void BuscarProveedor(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Entrada, BusquedaBanco("Proveedor", {"PROVEEDOR 5"}));
}
void BuscarRepresentante(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Negativo, BusquedaBanco("Representante", {"NOMBRE1", "", ""}));
}
void BuscarFecha(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Entrada, BusquedaBanco("Fecha", {"5", "3", ""}));
}
// Las dos columnas que sólo tiene la fila del libro: la fuente de todas las entradas que la
// llevan, el programa de los ajustes negativos.
void BuscarFuente(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Entrada, BusquedaBanco("F. / Reposición", {"SUMI"}));
}
void BuscarPrograma(benchmark::State& estado)
{
    CargarLista(estado, ClaseDocumento::Negativo, BusquedaBanco("Programa", {"PRG1"}));
}
BENCHMARK(ListaEntradas)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaPositivos)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaNegativos)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarNumero)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarDocumento)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarProveedor)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarRepresentante)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarFecha)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarFuente)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarPrograma)->Unit(benchmark::kMillisecond);

// La búsqueda por fecha de la lista de entradas sobre el libro de 1 y de 4 millones de filas
// (argumento: millones), con el día y el mes ("5", "3", cualquier año) y con el día, el mes y
// el año: debe leer sólo las filas de esos días, no crecer con el libro.
void BuscarFechaLibro(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    generador::ParametrosLibro p;
    p.filas = int(estado.range(0)) * 1'000'000;
    FijarCarpetaPrograma(generador::CarpetaLibro(p));
    AbrirBaseDatos();
    const QStringList cajas = estado.range(1) == 0 ? QStringList{"5", "3", ""} : QStringList{"5", "3", "2021"};
    Grilla grilla;
    int filas = 0;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, TitulosLista(ClaseDocumento::Entrada));
        const SentenciaLista sentencia =
            SentenciaListaDocumentos(ClaseDocumento::Entrada, BusquedaBanco("Fecha", cajas));
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, ColumnasLista(ClaseDocumento::Entrada),
                     QString(), false);
        filas = grilla.Filas() - 1;
    }
    CerrarBaseDatos();
    estado.counters["filas"] = filas;
}
BENCHMARK(BuscarFechaLibro)->ArgsProduct({{1, 4}, {0, 1}})->Unit(benchmark::kMillisecond);

// Las líneas del documento de 200 líneas en la grilla de la ventana.
void LineasDocumento(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaDocumentos());
    AbrirBaseDatos();
    Grilla grilla;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, kColumnasLineas, TitulosLineas());
        const SentenciaLista sentencia = SentenciaLineasDocumento(ClaseDocumento::Entrada, documentoGrande, {});
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, kColumnasLineas, QString(), true);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(LineasDocumento)->Unit(benchmark::kMillisecond);

// Su impresión: la misma sentencia al libro de la plantilla de las entradas.
void ImprimirDocumento(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaDocumentos());
    const SentenciaLista sentencia = SentenciaLineasDocumento(ClaseDocumento::Entrada, documentoGrande, {});
    ParametrosReporte parametros;
    for (size_t i = 1; i <= 10; ++i) parametros[i] = QStringLiteral("valor %1").arg(i);
    MedirImpresion(estado, sentencia,
                   {.Plantilla = QStringLiteral("\\Reportes\\AlmRepEnt.zok"),
                    .FilaInicial = kFilaInicialDocumento,
                    .ClaveReporte = QStringLiteral("AlmRepEnt"),
                    .ProtegerHoja = true,
                    .Parametros = &parametros});
}
BENCHMARK(ImprimirDocumento)->Unit(benchmark::kMillisecond);

}  // namespace
