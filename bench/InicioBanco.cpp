#include "EscritorioBanco.h"
#include "shared/LocaleNumericoC.h"
#include "shared/ProveedorCifrado.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

// Cada banco abre sus bases con el cifrado y la capa de archivos del programa: se instalan
// al iniciar el programa, antes de main y de cualquier hilo. Con QUMA_BANCO_CIFRADO=biblioteca
// abren sus bases con el proveedor de OpenSSL de la biblioteca sobre la capa de archivos de
// siempre de SQLite: así un banco se mide con uno y con otro sin cambiar su código.
namespace {
bool ElegirProveedorBanco()
{
    const char* elegido = std::getenv("QUMA_BANCO_CIFRADO");
    if (elegido && std::strcmp(elegido, "biblioteca") == 0) return ProveedorCifrado::UsarElDeLaBiblioteca();
    return IniciarMotor();
}

const bool proveedorBancoInstalado = ElegirProveedorBanco();
}  // namespace

// El main de todos los bancos: una aplicación Qt (sin pantalla, salvo que se pida otra
// plataforma; las ventanas que un banco arma no se muestran), el escritorio de los bancos
// instalado mientras corren y Google Benchmark.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    FijarLocaleNumericoC();  // como el programa, y las cifras que el banco escribe llevan punto
    EscritorioBanco escritorio;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
