// El análisis de existencias a escala nacional (500 puntos, 2.000 suministros, un año de IMM,
// los IMMC de la gestión y los CPT y CPTC de las dos gestiones anteriores). "&Generar" de los
// meses de existencia con 24 meses debe quedar por debajo de 1 s con "TODOS" y de 500 ms con
// un punto; el movimiento de suministros sumado de todos los puntos por debajo de 1 s y por
// punto ("AGRUPADOS") sus primeras 20.000 filas por debajo de 2 s. El Kárdex de un suministro
// del libro, por debajo de 50 ms.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/Combos.h"
#include "warehouse/widgets/FrmQumRepKar.h"
#include "warehouse/widgets/FrmQumRepMed.h"
#include "warehouse/widgets/FrmQumRepMov.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacionalExistencias;

void AbrirNacionalExistencias()
{
    static const QString carpeta = generador::CarpetaNacionalDosAnteriores(kNacionalExistencias);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalExistencias.libro.anio;
    UsuarioActual = 1;
    AbrirBaseDatos();
}

// Sigue cargando hasta la pregunta de las 20.000 filas, y ahí para.
class EscritorioVeinteMil : public EscritorioBanco {
public:
    bool Preguntar(IconoMensaje, const QString& texto) override { return !texto.contains(QLatin1String("(20,000)")); }
};

void ElegirTextoExistencias(QWidget* ventana, const char* combo, const QString& texto)
{
    auto* lista = ventana->findChild<QComboBox*>(QLatin1String(combo));
    ElegirEnCombo(lista, lista->findText(texto));
}

// Los meses de existencia: "TODOS" (0) o un punto (1), con 24 meses y las tres fuentes.
void GenerarMesesExistencia(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalExistencias();
    const QString punto = estado.range(0) == 0 ? QStringLiteral("TODOS") : QStringLiteral("C.S. Punto 1");
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmQumRepMed ventana;
        ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        ElegirTextoExistencias(&ventana, "CboFue", QStringLiteral("TODAS"));
        ElegirTextoExistencias(&ventana, "CboPun", punto);
        ElegirTextoExistencias(&ventana, "CboMes", QStringLiteral("24 meses"));
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxMed"))->Filas() - 1;
    }
    estado.counters["suministros"] = filas;
}
BENCHMARK(GenerarMesesExistencia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// El movimiento de suministros: el consumo de las tres fuentes de todos los puntos sumados
// (0) o por punto hasta la pregunta de las 20.000 filas (1). La suma de todos se lee en
// varios hilos: el tiempo de CPU es el del proceso entero.
void GenerarMovimientoSuministros(benchmark::State& estado)
{
    EscritorioVeinteMil escritorio;
    AbrirNacionalExistencias();
    const QString punto = estado.range(0) == 0 ? QStringLiteral("TODOS") : QStringLiteral("AGRUPADOS");
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmQumRepMov ventana;
        ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        ElegirTextoExistencias(&ventana, "CboFin", QStringLiteral("TODAS"));
        ElegirTextoExistencias(&ventana, "CboPun", punto);
        ElegirTextoExistencias(&ventana, "CboTip", QStringLiteral("Consumo del Mes"));
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxMov"))->Filas() - 1;
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(GenerarMovimientoSuministros)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// El Kárdex de un suministro del libro: lo que corre al aceptarlo en el selector.
void CargarKardex(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    static const QString carpeta = generador::CarpetaLibro();
    FijarCarpetaPrograma(carpeta);
    GestionActual = generador::ParametrosLibro().anio;
    AbrirBaseDatos();
    int filas = 0;
    int suministro = 1;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmQumRepKar ventana;
        estado.ResumeTiming();
        ventana.CargarSuministro(suministro, QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("F"),
                                 QStringLiteral("1 mg"), QStringLiteral("1.00"));
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxKar"))->Filas() - 2;
        suministro = suministro % 2000 + 37;
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(CargarKardex)->Unit(benchmark::kMillisecond);

}  // namespace
