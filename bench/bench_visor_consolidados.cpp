// El visor de los consolidados guardados sobre la carpeta nacional (2.000 suministros, los
// IMMC, IFVC y CPTC que guardó la gestión): cargar un IMMC o un CPTC de 2.000 suministros
// debe quedar por debajo de 100 ms, un IFVC de 10.000 lotes por debajo de 200 ms y una
// búsqueda por debajo de 50 ms; el CPTC-F de 2.000 suministros se carga en menos de 150 ms
// y se imprime valorizado en menos de 0,5 s.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "consolidation/widgets/FrmQumRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const generador::ParametrosNacional kNacionalVisor;
constexpr int kImmcOctubre = 10;  // IMMCId e IfvId del mes 10 en la carpeta

void BaseVisor()
{
    static const QString carpeta = generador::CarpetaNacional(kNacionalVisor);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalVisor.libro.anio;
    EtapaActual = 11;
    NivelConsolidacion = 2;
    NivelMaximo = QStringLiteral("4.5");
    NivelMinimo = QStringLiteral("1.5");
    BusquedaUsuario = 0;
    AbrirBaseDatos();
    CargarNombresFuentes();
}

std::unique_ptr<FrmQumRep> Visor(const char* codigo)
{
    VentanaActual = QString::fromLatin1(codigo);
    auto visor = std::make_unique<FrmQumRep>(VentanaActual);
    visor->resize(1200, 700);
    visor->show();
    return visor;
}

void Filas(benchmark::State& estado, const FrmQumRep& visor)
{
    estado.counters["filas"] = double(visor.findChild<Grilla*>("VfxRep")->Filas() - 1);
}

void CargarImmc(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepImm");
    for (auto _ : estado) {
        visor->CargarImm(kImmcOctubre, 10, "mes 10", 501, 501, 501);
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(CargarImmc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void CargarCptc(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepCpt");
    for (auto _ : estado) {
        visor->CargarCpt(1, "trimestre 1", 501, 501, 501, "4.5", "1.5");
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(CargarCptc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// El IFVC pasa las 2.000, 5.000 y 10.000 filas: el escritorio responde que siga.
void CargarIfvc(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepIfv");
    for (auto _ : estado) {
        visor->CargarIfv(kImmcOctubre, "mes 10", 501, 501, 501);
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(CargarIfvc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// Una búsqueda por el nombre que encuentra unas cien líneas del IMMC.
void BuscarImmc(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepImm");
    visor->CargarImm(kImmcOctubre, 10, "mes 10", 501, 501, 501);
    visor->findChild<QLineEdit*>("TxtBu1")->setText("SUMINISTRO 2");
    auto* buscar = visor->findChild<QPushButton*>("CmdBuscar");
    for (auto _ : estado) {
        buscar->click();
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(BuscarImmc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// Los lotes de un suministro por su número, entre los 10.000 del IFVC.
void BuscarIfvc(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepIfv");
    visor->CargarIfv(kImmcOctubre, "mes 10", 501, 501, 501);
    auto* columna = visor->findChild<QComboBox*>("CboCol");
    columna->setCurrentIndex(columna->findText(QStringLiteral("Nº de Lote")));
    visor->findChild<QLineEdit*>("TxtBus")->setText("L1234-");
    auto* buscar = visor->findChild<QPushButton*>("CmdBuscar");
    for (auto _ : estado) {
        buscar->click();
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(BuscarIfvc)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// El CPTC-F de la fuente 1 (2.000 líneas), con sus valores y sus colores.
void CargarCptcFuente(benchmark::State& estado)
{
    BaseVisor();
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepCps");
    for (auto _ : estado) {
        visor->CargarCpf(1, 1, "trimestre 1", "S", 501, 501, 501, "4.5", "1.5", 1, 0);
        QApplication::processEvents();
    }
    Filas(estado, *visor);
}
BENCHMARK(CargarCptcFuente)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

// "&Imprimir" del CPTC-F valorizado: la consulta otra vez y el libro desde su plantilla.
void ImprimirCptcFuenteValorizado(benchmark::State& estado)
{
    BaseVisor();
    QDir().mkpath(RutaPrograma(QStringLiteral("Reportes")));
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/QumRepCpfVal.zok"),
                RutaPrograma(QStringLiteral("Reportes/QumRepCpfVal.zok")));
    EscritorioBanco escritorio;
    auto visor = Visor("QumRepCps");
    visor->CargarCpf(1, 1, "trimestre 1", "S", 501, 501, 501, "4.5", "1.5", 1, 0);
    visor->findChild<QCheckBox*>("ChkOpt")->click();
    auto* imprimir = visor->findChild<QPushButton*>("CmdImprimir");
    const QDir exportados(RutaPrograma(QStringLiteral("Exportados")));
    for (auto _ : estado) {
        imprimir->click();
        QApplication::processEvents();
        estado.PauseTiming();
        for (const QString& libro : exportados.entryList({"QumRepCpfVal_*.xlsx"}, QDir::Files))
            QFile::remove(exportados.filePath(libro));
        estado.ResumeTiming();
    }
    Filas(estado, *visor);
}
BENCHMARK(ImprimirCptcFuenteValorizado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

}  // namespace
