// Las herramientas de configuración sobre el libro de 1.000.000 de filas: pasar los
// movimientos de un suministro de 10.000 filas a otro (< 200 ms) y mover los datos de un
// programa de salud de la fuente 2 a otro (< 1 s), con el Back Up obligatorio medido aparte.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "admin/Herramientas.h"
#include "database/Respaldos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

const generador::ParametrosLibro kLibroHer;
constexpr int kFilasSuministroHer = 10'000;
constexpr int kSuministroHerA = 90'001;
constexpr int kSuministroHerB = 90'002;
constexpr int kProgramaHerNuevo = 99;

// Una carpeta de programa con una copia de la base, que el banco puede cambiar.
class CopiaHerramientas {
public:
    CopiaHerramientas()
    {
        FijarCarpetaPrograma(carpeta_.path());
        QDir(carpeta_.path()).mkpath(QStringLiteral("Seguridad"));
        QFile::copy(QDir(generador::CarpetaLibro(kLibroHer)).filePath(kArchivoBaseDatos), RutaBaseDatos());
        GestionActual = kLibroHer.anio;
        UsuarioActual = 1;
        AbrirBaseDatos();
        CargarDatosAdministrativos();
    }
    ~CopiaHerramientas()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
    QString Ruta(const QString& nombre) const { return carpeta_.filePath(nombre); }
    EscritorioBanco escritorio;

private:
    QTemporaryDir carpeta_;
};

void TransferirSuministro10000Filas(benchmark::State& estado)
{
    CopiaHerramientas copia;
    BaseDatos& bd = ConexionActual();
    {
        // Un suministro con 10.000 filas del libro y otro sin ninguna.
        Transaccion transaccion(bd);
        bd.Ejecutar(
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) VALUES "
            "(?1, 1, 'HER-A', 'HER A', '1.5', 1), (?2, 1, 'HER-B', 'HER B', '0', 1)",
            {kSuministroHerA, kSuministroHerB});
        bd.Ejecutar(
            "UPDATE TblMovimiento SET SelId = ?1 WHERE MovId IN "
            "(SELECT MovId FROM TblMovimiento WHERE SelId <= 40 LIMIT ?2)",
            {kSuministroHerA, kFilasSuministroHer});
        transaccion.Confirmar();
    }
    // Cada vuelta devuelve las filas al suministro que quedó vacío.
    std::pair<int, int> de_a{kSuministroHerA, kSuministroHerB};
    for (auto _ : estado) {
        if (!TransferirMovimientosSuministro(de_a.first, de_a.second).isEmpty()) {
            estado.SkipWithError("no se transfirió");
            break;
        }
        std::swap(de_a.first, de_a.second);
    }
    estado.counters["filas"] = bd.Valor("SELECT count(*) FROM TblMovimiento WHERE SelId = ?", {de_a.first}).toInt();
}
BENCHMARK(TransferirSuministro10000Filas)->Unit(benchmark::kMillisecond)->UseRealTime();

// La comprobación de un nuevo suministro sin movimientos, al elegirlo en la lista.
void ComprobarSuministroNuevo(benchmark::State& estado)
{
    CopiaHerramientas copia;
    ConexionActual().Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) VALUES (?, 1, 'HER-B', 'B', '0', 1)",
        {kSuministroHerB});
    for (auto _ : estado) benchmark::DoNotOptimize(TieneMovimientosSuministro(kSuministroHerB));
}
BENCHMARK(ComprobarSuministroNuevo)->Unit(benchmark::kMillisecond)->UseRealTime();

void MoverProgramaLibro(benchmark::State& estado)
{
    CopiaHerramientas copia;
    BaseDatos& bd = ConexionActual();
    bd.Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, 'NUEVO', 'NUE', 1, 1)",
                {kProgramaHerNuevo});
    const int filas = bd.Valor("SELECT count(*) FROM TblMovimiento WHERE FinId = 2 AND PrgId = 1").toInt();
    // Cada vuelta devuelve los datos al programa que quedó sin información.
    std::pair<int, int> de_a{1, kProgramaHerNuevo};
    for (auto _ : estado) {
        if (!MoverPrograma(de_a.first, QStringLiteral("A"), de_a.second, QStringLiteral("B")).isEmpty()) {
            estado.SkipWithError("no se movió");
            break;
        }
        std::swap(de_a.first, de_a.second);
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(MoverProgramaLibro)->Unit(benchmark::kMillisecond)->UseRealTime();

void BackUpAntesMover(benchmark::State& estado)
{
    CopiaHerramientas copia;
    copia.escritorio.ruta = copia.Ruta(QStringLiteral("AntesMover.qum"));
    for (auto _ : estado) {
        estado.PauseTiming();
        QFile::remove(copia.escritorio.ruta);
        estado.ResumeTiming();
        if (GuardarRespaldo(PedidoRespaldo(ClaseRespaldo::AntesMoverInformacion, "A", "B")) !=
            ResultadoRespaldo::Guardado) {
            estado.SkipWithError("no se guardó el Back Up");
            break;
        }
    }
}
BENCHMARK(BackUpAntesMover)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
