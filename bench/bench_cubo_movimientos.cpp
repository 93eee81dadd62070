// El cubo dinámico del movimiento de suministros sobre el libro de un millón de filas (2.000
// suministros, un año): "&Generar" de las distribuciones de la primera fuente (unas 420.000
// filas del libro) debe quedar por debajo de 2 s; llevar un campo de las columnas a las filas
// y volverlo, por debajo de 200 ms cada movimiento; escribir el libro de la tabla pivoteada
// y de sus datos, por debajo de 1 s.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Combos.h"
#include "warehouse/LibroCubo.h"
#include "warehouse/widgets/FrmAlmCubMov.h"
#include "warehouse/widgets/VistaCubo.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void AbrirLibroCubo()
{
    static const QString carpeta = generador::CarpetaLibro();
    FijarCarpetaPrograma(carpeta);
    GestionActual = generador::ParametrosLibro().anio;
    UsuarioActual = 1;
    AbrirBaseDatos();
}

void ElegirCubo(QWidget* ventana, const char* combo, const QString& texto)
{
    auto* lista = ventana->findChild<QComboBox*>(QLatin1String(combo));
    ElegirEnCombo(lista, lista->findText(texto));
}

// La ventana con el cubo de las distribuciones de la primera fuente ya generado.
void GenerarCuboBanco(FrmAlmCubMov& ventana)
{
    ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
    ElegirCubo(&ventana, "CboFin", QStringLiteral("SUS"));
    ElegirCubo(&ventana, "CboMov", QStringLiteral("Distribución"));
    ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
}

void GenerarCuboMovimientos(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirLibroCubo();
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmAlmCubMov ventana;
        ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        ElegirCubo(&ventana, "CboFin", QStringLiteral("SUS"));
        ElegirCubo(&ventana, "CboMov", QStringLiteral("Distribución"));
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
        filas = ventana.findChild<VistaCubo*>(QStringLiteral("CubRep"))->Cubo().Datos().Registros();
    }
    estado.counters["registros"] = filas;
}
BENCHMARK(GenerarCuboMovimientos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Un movimiento: "Año" a las filas (par) o de vuelta a las columnas (impar), con la vista armada.
void MoverCampoCubo(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirLibroCubo();
    FrmAlmCubMov ventana;
    GenerarCuboBanco(ventana);
    auto* vista = ventana.findChild<VistaCubo*>(QStringLiteral("CubRep"));
    int movimientos = 0;
    for (auto _ : estado) {
        if (movimientos++ % 2 == 0) vista->MoverCampo(kCuboAnio, EjeCubo::Filas, 1);
        else vista->MoverCampo(kCuboAnio, EjeCubo::Columnas, 0);
    }
    estado.counters["celdas"] = double(vista->Cubo().Filas()) * vista->Cubo().Columnas();
}
BENCHMARK(MoverCampoCubo)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void ExportarCuboLibro(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirLibroCubo();
    FrmAlmCubMov ventana;
    GenerarCuboBanco(ventana);
    const auto* vista = ventana.findChild<VistaCubo*>(QStringLiteral("CubRep"));
    const std::vector<RegistroCuboMovimientos> registros =
        LeerCuboMovimientos(ConexionActual(), {.clase = 3, .fuente = 1});
    QTemporaryDir carpeta;
    int n = 0;
    for (auto _ : estado)
        EscribirLibroCubo(carpeta.filePath(QStringLiteral("cubo%1.xlsx").arg(n++)), vista->Cubo(), registros, {});
    estado.counters["celdas"] = double(vista->Cubo().Filas()) * vista->Cubo().Columnas();
}
BENCHMARK(ExportarCuboLibro)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
