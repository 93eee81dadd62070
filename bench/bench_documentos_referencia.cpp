// La bajada de una celda de informe sobre el libro generado de 1.000.000 de filas: una lista
// del mes de un suministro (< 50 ms), su lista de lotes (< 50 ms), la búsqueda por "Fecha
// Registro" en las entradas de un proveedor (< 100 ms), la lista del IMMC sobre los 500 puntos
// de la carpeta nacional (< 200 ms) y el visor de una entrada o una distribución de 200 líneas
// (< 50 ms). Cada medida arma la ventana como la ve el usuario.
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/widgets/FrmOtrLisDoc.h"
#include "warehouse/widgets/FrmOtrMov.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineasVisor = 200;
int entradaGrande = 0;
int distribucionGrande = 0;

// Una copia del libro con una entrada más de 200 líneas.
void AbrirLibro()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const generador::ParametrosLibro p;
        entradaGrande = PrepararBaseBanco(carpeta.path(), p, generador::CarpetaLibro(p), "AlmRepEnt.zok",
                                          {.cabecera = "INSERT INTO TblEntradas (EntId, ProId, RepId, EntDoc, ObsId) "
                                                       "VALUES (?, 1, 1, 'F-G', 0)",
                                           .clave = "EntId",
                                           .cantidad = "MovEnt",
                                           .tipo = 10,
                                           .costo = "1.25",
                                           .lineas = kLineasVisor,
                                           .paso = 7});
        return true;
    }();
    (void)lista;
    FijarCarpetaPrograma(carpeta.path());
    GestionActual = generador::ParametrosLibro{}.anio;
    AbrirBaseDatos();
}

// Una copia de las distribuciones guardadas (el libro con 50 líneas por documento) con una
// distribución más de 200 líneas.
void AbrirDistribuciones()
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
                               .lineas = kLineasVisor,
                               .paso = 7});
        return true;
    }();
    (void)lista;
    FijarCarpetaPrograma(carpeta.path());
    GestionActual = generador::ParametrosLibro{}.anio;
    AbrirBaseDatos();
}

// La lista de la celda, armada y cargada como al abrirse.
void MedirLista(benchmark::State& estado, const char* lista, int id, int mes)
{
    EscritorioBanco escritorio;
    ListaDocumentos = QString::fromLatin1(lista);
    IdSeleccionado = id;
    MesSeleccionado = mes;
    FuenteSeleccionada = 0;
    ProgramaSeleccionado = 0;
    int filas = 0;
    for (auto _ : estado) {
        FrmOtrLisDoc ventana;
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxLis"))->Filas() - 1;
    }
    estado.counters["filas"] = filas;
}

void ListaMes(benchmark::State& estado)
{
    AbrirLibro();
    MedirLista(estado, "ListaEntradasPorSuministroMes", 14, 3);
}
void ListaDistribucionesMes(benchmark::State& estado)
{
    AbrirDistribuciones();
    MedirLista(estado, "ListaDitribucionesPorSuministroMes", 14, 3);
}
void ListaLotes(benchmark::State& estado)
{
    AbrirLibro();
    MedirLista(estado, "ListaLotesFechasSaldo", 14, 0);
}
void ListaProveedor(benchmark::State& estado)
{
    AbrirLibro();
    MedirLista(estado, "ListaProveedorEntradas", 7, 0);
}
BENCHMARK(ListaMes)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaDistribucionesMes)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaLotes)->Unit(benchmark::kMillisecond);
BENCHMARK(ListaProveedor)->Unit(benchmark::kMillisecond);

// "?" con el mes en las entradas de un proveedor.
void BuscarFechaRegistro(benchmark::State& estado)
{
    AbrirLibro();
    EscritorioBanco escritorio;
    ListaDocumentos = QStringLiteral("ListaProveedorEntradas");
    IdSeleccionado = 7;
    FrmOtrLisDoc ventana;
    auto* combo = ventana.findChild<QComboBox*>(QStringLiteral("CboCol"));
    combo->setCurrentIndex(combo->findText(QStringLiteral("Fecha Registro")));
    ventana.findChild<QLineEdit*>(QStringLiteral("TxtBu2"))->setText(QStringLiteral("3"));
    auto* buscar = ventana.findChild<QPushButton*>(QStringLiteral("CmdBuscar"));
    auto* grilla = ventana.findChild<Grilla*>(QStringLiteral("VfxLis"));
    for (auto _ : estado) buscar->click();
    estado.counters["filas"] = grilla->Filas() - 1;
}
BENCHMARK(BuscarFechaRegistro)->Unit(benchmark::kMillisecond);

// El IMMC de marzo del suministro 14 sobre la carpeta nacional (sin copiar: sólo se lee).
void ListaImmc(benchmark::State& estado)
{
    static const QString carpeta = generador::CarpetaNacional();
    FijarCarpetaPrograma(carpeta);
    GestionActual = generador::ParametrosLibro{}.anio;
    AbrirBaseDatos();
    ParametroSeleccion = QStringLiteral(" SFM-T");
    MedirLista(estado, "MovimientosIMMC", 14, 3);
}
BENCHMARK(ListaImmc)->Unit(benchmark::kMillisecond);

// El visor de un documento de 200 líneas: cabecera, líneas, total y observación.
void MedirVisor(benchmark::State& estado, const char* codigo, int id)
{
    EscritorioBanco escritorio;
    FrmOtrMov visor;
    for (auto _ : estado) visor.CargarVentana(QString::fromLatin1(codigo), id);
    estado.counters["filas"] = visor.findChild<Grilla*>(QStringLiteral("VfxSum"))->Filas() - 2;
}

void VisorEntrada(benchmark::State& estado)
{
    AbrirLibro();
    MedirVisor(estado, "OtrMovEnt", entradaGrande);
}
BENCHMARK(VisorEntrada)->Unit(benchmark::kMillisecond);

void VisorDistribucion(benchmark::State& estado)
{
    AbrirDistribuciones();
    MedirVisor(estado, "OtrMovDis", distribucionGrande);
}
BENCHMARK(VisorDistribucion)->Unit(benchmark::kMillisecond);

}  // namespace
