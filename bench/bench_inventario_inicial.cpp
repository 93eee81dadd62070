// La lista de los inventarios iniciales sobre un libro de 1.000.000 de filas con 20.000 filas
// de inventario repartidas por todo el libro: su primera carga y sus búsquedas (< 100 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "shared/Programa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "warehouse/InventarioInicial.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Una copia de la base generada donde las 20.000 primeras filas pasan a ser del inventario
// inicial, con costos variados, como las deja el programa: el inventario de un suministro
// se guarda antes que todo otro movimiento suyo. La generada queda como estaba para los
// demás bancos.
QString CarpetaInventarios()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const QString origen = QDir(generador::CarpetaLibro()).filePath(kArchivoBaseDatos);
        QFile::copy(origen, carpeta.filePath(kArchivoBaseDatos));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "UPDATE TblMovimiento SET MvsId = 20, PosId = 1, EntId = 0, SalId = 0, NegId = 0, "
            "MovPos = MovEnt + MovPos + MovSal + MovNeg, MovEnt = 0, MovSal = 0, MovNeg = 0, "
            "MovCos = printf('%.2f', (MovId % 997) / 100.0) WHERE MovId <= 20000");
        transaccion.Confirmar();
        return true;
    }();
    (void)lista;
    return carpeta.path();
}

void CargarLista(benchmark::State& estado, const BarraBusqueda& barra)
{
    EscritorioBanco escritorio;
    FijarCarpetaPrograma(CarpetaInventarios());
    AbrirBaseDatos();
    Grilla grilla;
    int filas = 0;
    for (auto _ : estado) {
        IniciarGrilla(&grilla, kColumnasListaInventario, TitulosListaInventario());
        const SentenciaLista sentencia = SentenciaInventariosIniciales(barra);
        CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, kColumnasListaInventario, QString(),
                     false);
        filas = grilla.Filas() - 1;
    }
    estado.counters["filas"] = filas;
}

void ListaInventarios(benchmark::State& estado) { CargarLista(estado, {}); }
void BuscarSuministro(benchmark::State& estado)
{
    CargarLista(estado, BusquedaBanco("Suministro", {"SUMINISTRO 12", "", ""}));
}
void BuscarCodigo(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Código", {"S001"})); }
void BuscarCostoExacto(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Costo Unitario", {"1.25"})); }
void BuscarLote(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Nº de Lote", {"L15"})); }
void BuscarVencimiento(benchmark::State& estado)
{
    CargarLista(estado, BusquedaBanco("Fecha de Vencimiento", {"", "1", "2022"}));
}
// La búsqueda que encuentra todo: las 20.000 filas en la grilla.
void BuscarTodas(benchmark::State& estado) { CargarLista(estado, BusquedaBanco("Código", {""})); }
BENCHMARK(ListaInventarios)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarSuministro)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarCodigo)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarCostoExacto)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarLote)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarVencimiento)->Unit(benchmark::kMillisecond);
BENCHMARK(BuscarTodas)->Unit(benchmark::kMillisecond);

}  // namespace
