// Mide la carga de una lista grande en una grilla: 20,000 filas de 10 columnas leídas de
// la base cifrada (textos, números, fechas y Null), con y sin el primer dibujo de la
// parte visible, y lo que cuestan el coloreo y el total de una columna sobre ellas. En
// pantalla, las descripciones que no caben se parten en renglones: la carga y el cambio de
// tamaño de la ventana, con nombres que caben y con nombres largos en todas las filas.
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"

#include "TamanoBanco.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr const char* kLista =
    "SELECT a.Id, a.Cod, a.Nom, a.Fof, a.Con, a.Lot, a.Vto, a.Can, a.Cos, a.Obs FROM Lista AS a ORDER BY a.Id";

// Una base con la lista de prueba; se crea una sola vez por corrida. Con "largos", cada
// suministro tiene un nombre de los que no caben en su columna.
void PrepararBase(QTemporaryDir& carpeta, int filas, bool largos = false)
{
    FijarCarpetaPrograma(carpeta.path());
    auto bd = BaseDatos::Crear(RutaBaseDatos(), Configuracion::ClaveBaseDatos());
    bd->EjecutarGuion(
        "CREATE TABLE Lista (Id INTEGER, Cod TEXT, Nom TEXT, Fof TEXT, Con TEXT, Lot TEXT, Vto TEXT, Can INTEGER, "
        "Cos REAL, Obs TEXT)");
    Transaccion transaccion(*bd);
    Consulta insertar(*bd, "INSERT INTO Lista VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= filas; ++i) {
        const QString nombre = largos ? QString("SALES DE REHIDRATACION ORAL POLVO PARA SUSPENSION NUMERO %1").arg(i)
                                      : QString("SUMINISTRO NUMERO %1").arg(i);
        insertar.Enlazar({i, QString("M%1").arg(i % 2000, 4, 10, QChar('0')), nombre, "TABLETA", "500 MG",
                          QString("L-%1").arg(i % 97), QDate(2024, 1, 1).addDays(i % 900), i % 500, 0.25 * (i % 40),
                          i % 3 == 0 ? QVariant() : QVariant("SIN OBSERVACION")});
        insertar.Ejecutar();
    }
    transaccion.Confirmar();
}

void ArmarLista(Grilla& grilla)
{
    VaciarGrilla(&grilla, false);
    IniciarGrilla(&grilla, 10,
                  {"Id", "Código", "Suministro", "Forma", "Concentración", "Lote", "Vencimiento", "Cantidad", "Costo",
                   "Observación"});
    AnchoColumnas(&grilla, {0, 900, 3500, 1500, 1500, 1000, 1200, 1000, 1000, 2500});
}

void CargarVeinteMilFilas(benchmark::State& estado, bool dibujar)
{
    QTemporaryDir carpeta;
    PrepararBase(carpeta, int(estado.range(0)));
    AbrirBaseDatos();
    Grilla grilla;
    grilla.resize(1200, 700);
    for (auto _ : estado) {
        ArmarLista(grilla);
        CargarGrillaNulos(&grilla, kLista, {}, 10, QString(), false);
        GrillaHabilitadaSimple(&grilla);
        // Sin pantalla repaint() no pinta nada: grab() sí pinta la parte visible.
        if (dibujar) benchmark::DoNotOptimize(grilla.grab());
        benchmark::DoNotOptimize(grilla.Filas());
    }
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}

void CargarLista(benchmark::State& estado) { CargarVeinteMilFilas(estado, false); }
BENCHMARK(CargarLista)->Arg(20000)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

void CargarYDibujarLista(benchmark::State& estado) { CargarVeinteMilFilas(estado, true); }
BENCHMARK(CargarYDibujarLista)->Arg(20000)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

// Pintar la parte visible, con y sin celdas combinadas: la forma ("TABLETA") y la
// concentración ("500 MG") son un solo tramo de 20.000 filas iguales.
void PintarLista(benchmark::State& estado)
{
    QTemporaryDir carpeta;
    PrepararBase(carpeta, 20000);
    AbrirBaseDatos();
    Grilla grilla;
    grilla.resize(1200, 700);
    ArmarLista(grilla);
    CargarGrillaNulos(&grilla, kLista, {}, 10, QString(), false);
    const bool combinar = estado.range(0) != 0;
    grilla.FijarCombinarCeldas(combinar);
    grilla.FijarCombinarColumna(3, combinar);
    grilla.FijarCombinarColumna(4, combinar);
    // En medio de la lista (la primera pintura deja la vista armada): el tramo sigue
    // hacia arriba y hacia abajo.
    grilla.grab();
    grilla.verticalScrollBar()->setValue(grilla.verticalScrollBar()->maximum() / 2);
    if (!qEnvironmentVariableIsEmpty("QUMA_BANCO_IMAGEN"))
        grilla.grab().save(qEnvironmentVariable("QUMA_BANCO_IMAGEN"));
    for (auto _ : estado) benchmark::DoNotOptimize(grilla.grab());
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(PintarLista)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// El coloreo por vencimiento y el total de una columna recorren todas las filas.
void ColorearYTotalizar(benchmark::State& estado)
{
    QTemporaryDir carpeta;
    PrepararBase(carpeta, int(estado.range(0)));
    AbrirBaseDatos();
    Grilla grilla;
    for (auto _ : estado) {
        estado.PauseTiming();
        ArmarLista(grilla);
        CargarGrilla(&grilla, kLista, {}, 10, QString(), false);
        estado.ResumeTiming();
        ColorearVencimientoGrilla(&grilla, 6, QDate(2024, 6, 1));
        benchmark::DoNotOptimize(TotalColumnaTexto(&grilla, 8));
    }
    CerrarBaseDatos();
    FijarCarpetaPrograma(QString());
}
BENCHMARK(ColorearYTotalizar)->Arg(20000)->Iterations(Vueltas(5))->Unit(benchmark::kMillisecond);

// La base de la lista y una grilla a la vista, del ancho de la ventana; con nombres largos,
// todo nombre se parte en renglones.
struct ListaEnPantalla {
    explicit ListaEnPantalla(bool largos)
    {
        PrepararBase(carpeta, 20000, largos);
        AbrirBaseDatos();
        grilla.resize(1200, 700);
        grilla.show();
    }
    ~ListaEnPantalla()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
    QTemporaryDir carpeta;
    Grilla grilla;
};

// La lista como la ve el usuario: cargarla y pintarla, y después cambiar el ancho de la
// ventana, que vuelve a partir los nombres.
void CargarListaEnPantalla(benchmark::State& estado)
{
    ListaEnPantalla lista(estado.range(0) != 0);
    Grilla& grilla = lista.grilla;
    for (auto _ : estado) {
        ArmarLista(grilla);
        CargarGrillaNulos(&grilla, kLista, {}, 10, QString(), false);
        GrillaHabilitadaSimple(&grilla);
        benchmark::DoNotOptimize(grilla.grab());
    }
}
BENCHMARK(CargarListaEnPantalla)->Arg(0)->Arg(1)->Iterations(Vueltas(10))->Unit(benchmark::kMillisecond);

void CambiarAnchoLista(benchmark::State& estado)
{
    ListaEnPantalla lista(estado.range(0) != 0);
    Grilla& grilla = lista.grilla;
    ArmarLista(grilla);
    CargarGrillaNulos(&grilla, kLista, {}, 10, QString(), false);
    bool angosta = false;
    for (auto _ : estado) {
        angosta = !angosta;
        grilla.resize(angosta ? 1000 : 1200, 700);
        benchmark::DoNotOptimize(grilla.grab());
    }
}
BENCHMARK(CambiarAnchoLista)->Arg(0)->Arg(1)->Iterations(Vueltas(20))->Unit(benchmark::kMillisecond);

// Llevar a la derecha y de vuelta una lista más ancha que su ventana, pintándola en cada
// paso, sin y con el código y el nombre a la vista (que se pintan en su lugar a cada paso).
void DesplazarLista(benchmark::State& estado)
{
    ListaEnPantalla lista(false);
    Grilla& grilla = lista.grilla;
    ArmarLista(grilla);
    CargarGrillaNulos(&grilla, kLista, {}, 10, QString(), false);
    grilla.FijarColumnasALaVista(estado.range(0) != 0 ? 3 : 0);
    grilla.resize(700, 700);
    grilla.verticalScrollBar()->setValue(grilla.verticalScrollBar()->maximum() / 2);
    QScrollBar* barra = grilla.horizontalScrollBar();
    for (auto _ : estado)
        for (int paso = 0; paso <= 2 * barra->maximum(); ++paso) {
            barra->setValue(paso <= barra->maximum() ? paso : 2 * barra->maximum() - paso);
            benchmark::DoNotOptimize(grilla.grab());
        }
}
BENCHMARK(DesplazarLista)->Arg(0)->Arg(1)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
