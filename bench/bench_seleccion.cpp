// La selección de suministros a escala nacional: 2.000 suministros elegidos, catálogos de
// 5.000 medicamentos, 3.000 insumos y 1.000 reactivos y un libro de un millón de filas.
// Metas: la primera carga de las dos listas por debajo de 30 ms, una búsqueda que trae
// todo el catálogo por debajo de 50 ms, agregar o quitar un suministro por debajo de 20 ms.
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "selection/Seleccion.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosLibro kLibro;

struct Catalogo {
    const char* tabla;
    const char* prefijo;
    int filas;
};
const Catalogo kCatalogos[] = {{"TblMedicamentos", "Med", 5000},
                               {"TblInsumos", "Ins", 3000},
                               {"TblReactivos", "Rea", 1000}};

// Una copia del libro con los catálogos: los bancos de agregar y quitar escriben en ella.
BaseDatos& Base()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    if (!lista) {
        const QString origen = QDir(generador::CarpetaLibro(kLibro)).filePath(kArchivoBaseDatos);
        QFile::copy(origen, QDir(carpeta.path()).filePath(kArchivoBaseDatos));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        for (const Catalogo& catalogo : kCatalogos) {
            Consulta fila(bd, QStringLiteral("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES (?, ?, ?, ?)")
                                  .arg(catalogo.tabla, catalogo.prefijo)
                                  .toStdString());
            for (int i = 1; i <= catalogo.filas; ++i) {
                // Nombres con empates: cada cinco comparten nombre, forma y concentración.
                fila.Enlazar({QStringLiteral("%1%2").arg(catalogo.prefijo).arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("NOMBRE %1").arg(i / 5, 4, 10, QLatin1Char('0')), "TABLETA", "500 MG"});
                fila.Ejecutar();
            }
        }
        transaccion.Confirmar();
        EtapaActual = 6;
        lista = true;
    }
    AbrirBaseDatos();
    return ConexionActual();
}

void Cargar(Grilla& grilla, const SentenciaLista& sentencia, int campos)
{
    VaciarGrilla(&grilla, true);
    IniciarGrilla(&grilla, campos, {});
    CargarGrilla(&grilla, sentencia.sql.toStdString(), sentencia.valores, campos, QString(), false);
}

// "&Nuevo" de los medicamentos esenciales: los primeros 50 de cada lista y la cuenta.
void PrimeraCarga(benchmark::State& estado)
{
    Base();
    const ClaseSeleccion& clase = *ClasePorTipo(1);
    Grilla catalogo;
    Grilla seleccion;
    for (auto _ : estado) {
        Cargar(catalogo, SentenciaCatalogo(clase, {}), 4);
        Cargar(seleccion, SentenciaSeleccion(1, {}), 5);
        benchmark::DoNotOptimize(clase.contar());
    }
    estado.counters["filas_catalogo"] = catalogo.Filas() - 1;
    estado.counters["filas_seleccion"] = seleccion.Filas() - 1;
}
BENCHMARK(PrimeraCarga)->Unit(benchmark::kMillisecond);

// Las tres cajas vacías: todo el catálogo de 5.000 (0), o todos los elegidos de la clase (1).
void BusquedaTodo(benchmark::State& estado)
{
    Base();
    BusquedaSuministro busqueda;
    busqueda.buscar = true;
    const bool catalogo = estado.range(0) == 0;
    Grilla grilla;
    for (auto _ : estado) {
        if (catalogo) Cargar(grilla, SentenciaCatalogo(*ClasePorTipo(1), busqueda), 4);
        else Cargar(grilla, SentenciaSeleccion(1, busqueda), 5);
    }
    estado.counters["filas"] = grilla.Filas() - 1;
}
BENCHMARK(BusquedaTodo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Agregar un suministro nuevo del catálogo (la primera vez inserta, después reactiva) y
// quitarlo de nuevo: cada vuelta hace una de cada una (el tiempo de una es la mitad).
void AgregarYQuitar(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    int vuelta = 0;
    for (auto _ : estado) {
        const QString codigo = QStringLiteral("Med%1").arg(1 + vuelta++ % 200, 5, 10, QLatin1Char('0'));
        const SuministroAgregado agregado =
            AgregarSuministroSeleccion(bd, 1, {codigo, "NOMBRE", "TABLETA", "500 MG"}, true);
        benchmark::DoNotOptimize(QuitarSuministroSeleccion(bd, agregado.selId));
    }
}
BENCHMARK(AgregarYQuitar)->Unit(benchmark::kMillisecond);

// Quitar un suministro con movimientos en el libro: la guarda lee su última fila.
void QuitarConLibro(benchmark::State& estado)
{
    BaseDatos& bd = Base();
    int vuelta = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(QuitarSuministroSeleccion(bd, 1 + vuelta++ % kLibro.suministros));
}
BENCHMARK(QuitarConLibro)->Unit(benchmark::kMillisecond);

}  // namespace
