// El selector de suministros a escala nacional: 2.000 suministros elegidos y un libro de un
// millón de filas. Bajo "AlmNeg" la lista sólo ofrece los que tienen filas en el libro.
// Metas: abrir el selector (su carga) y una búsqueda por nombre, cada una por debajo de 30 ms.
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "selection/ListaSuministros.h"
#include "selection/widgets/FrmOtrLisSel.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include <benchmark/benchmark.h>

namespace {

void PrepararBase()
{
    static bool lista = false;
    if (lista) return;
    FijarCarpetaPrograma(generador::CarpetaLibro());
    AbrirBaseDatos();
    UsuarioActual = 0;
    VentanaActual = QStringLiteral("AlmNeg");
    lista = true;
}

void Cargar(Grilla& grilla, const SentenciaLista& sentencia)
{
    VaciarGrilla(&grilla, false);
    IniciarGrilla(&grilla, 6, {});
    CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, 6, QString(), false);
}

// La ventana entera: controles, combo, preferencia y la primera carga de 50 filas.
void AbrirSelector(benchmark::State& estado)
{
    PrepararBase();
    int filas = 0;
    for (auto _ : estado) {
        FrmOtrLisSel selector;
        filas = selector.findChild<Grilla*>(QStringLiteral("VfxLis"))->Filas() - 1;
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(AbrirSelector)->Unit(benchmark::kMillisecond);

// Sólo la consulta de la carga, sin la ventana: bajo "AlmNeg" (0) y, para comparar, bajo
// "AlmEnt" (1), que no mira el libro.
void CargaLista(benchmark::State& estado)
{
    PrepararBase();
    Grilla grilla;
    const QString codigo = estado.range(0) == 0 ? QStringLiteral("AlmNeg") : QStringLiteral("AlmEnt");
    for (auto _ : estado) Cargar(grilla, SentenciaListaSuministros(ConexionActual(), codigo, {}));
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(CargaLista)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Una búsqueda por comienzo de nombre que encuentra más de 50 (se corta en 50).
void BusquedaNombre(benchmark::State& estado)
{
    PrepararBase();
    BusquedaListaSuministros busqueda;
    busqueda.buscar = true;
    busqueda.columna = ColumnaSuministro::Suministro;
    busqueda.partes = {QStringLiteral("SUMINISTRO 1"), QString(), QString()};
    Grilla grilla;
    for (auto _ : estado)
        Cargar(grilla, SentenciaListaSuministros(ConexionActual(), QStringLiteral("AlmNeg"), busqueda));
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(BusquedaNombre)->Unit(benchmark::kMillisecond);

}  // namespace
