// El visor de informes guardados del almacén sobre la base del libro (2.000 suministros,
// IMMA de enero a noviembre): cargar el IMMA de noviembre debe quedar por debajo de 100 ms,
// una búsqueda por debajo de 50 ms y su impresión a Excel por debajo de 0,5 s.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/widgets/FrmQumAlmRep.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const generador::ParametrosLibro kLibro;
constexpr int kIdNoviembre = 12;  // IMMAId del informe de noviembre en la base generada

// Una carpeta de programa con una copia de la base del libro y las plantillas del visor.
struct Carpeta {
    Carpeta()
    {
        const QString libro = generador::CarpetaLibro(kLibro);
        QFile::copy(QDir(libro).filePath("bdQuma.mdb"), carpeta.filePath("bdQuma.mdb"));
        QDir(carpeta.path()).mkpath("Reportes");
        const QString recursos = QStringLiteral(QUMA_RECURSOS "/Reportes/");
        for (const char* plantilla : {"QumAlmRepImm.zok", "QumAlmRepImf.zok", "QumAlmRepImfVal.zok"})
            QFile::copy(recursos + plantilla, carpeta.filePath(QStringLiteral("Reportes/") + plantilla));
        FijarCarpetaPrograma(carpeta.path());
        GestionActual = kLibro.anio;
        AbrirBaseDatos();
        CargarNombresFuentes();
    }
    QTemporaryDir carpeta;
};

Carpeta& Base()
{
    static Carpeta base;
    return base;
}

std::unique_ptr<FrmQumAlmRep> VisorCargado(const QString& codigo)
{
    auto visor = std::make_unique<FrmQumAlmRep>(codigo);
    visor->resize(1200, 700);
    visor->show();
    return visor;
}

void CargarIMMA(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    auto visor = VisorCargado("QumAlmRepImm");
    for (auto _ : estado) {
        visor->CargarImm(kIdNoviembre, 11, "noviembre");
        QApplication::processEvents();
    }
    estado.counters["lineas"] = double(visor->findChild<Grilla*>("VfxRep")->Filas() - 1);
}
BENCHMARK(CargarIMMA)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void CargarIMMAFTodas(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    VentanaActual = "QumAlmRepImo";
    auto visor = VisorCargado("QumAlmRepImo");
    for (auto _ : estado) {
        visor->CargarImf(kIdNoviembre, 11, "noviembre", "TODAS", 0, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(CargarIMMAFTodas)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// Una búsqueda por el nombre que encuentra unas cien líneas.
void BuscarSuministro(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    BusquedaUsuario = 0;
    auto visor = VisorCargado("QumAlmRepImm");
    visor->CargarImm(kIdNoviembre, 11, "noviembre");
    visor->findChild<QLineEdit*>("TxtBu1")->setText("SUMINISTRO 2");
    auto* buscar = visor->findChild<QPushButton*>("CmdBuscar");
    for (auto _ : estado) {
        buscar->click();
        QApplication::processEvents();
    }
    estado.counters["lineas"] = double(visor->findChild<Grilla*>("VfxRep")->Filas() - 1);
}
BENCHMARK(BuscarSuministro)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void ImprimirIMMA(benchmark::State& estado)
{
    Base();
    EscritorioBanco escritorio;
    auto visor = VisorCargado("QumAlmRepImm");
    visor->CargarImm(kIdNoviembre, 11, "noviembre");
    auto* imprimir = visor->findChild<QPushButton*>("CmdImprimir");
    for (auto _ : estado) imprimir->click();
}
BENCHMARK(ImprimirIMMA)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
