#include "EscritorioBanco.h"
#include "shared/ProveedorCifrado.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// Cada banco abre sus bases con el cifrado del programa: el proveedor se instala al iniciar
// el programa, antes de main y de cualquier hilo.
namespace {
const bool proveedorBancoInstalado = ProveedorCifrado::Instalar();
}

// El main de todos los bancos: una aplicación Qt (sin pantalla, salvo que se pida otra
// plataforma; las ventanas que un banco arma no se muestran), el escritorio de los bancos
// instalado mientras corren y Google Benchmark.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    EscritorioBanco escritorio;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
