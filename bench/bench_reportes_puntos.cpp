// La ventana de reportes de los puntos sobre la base nacional (500 puntos y el almacén, 2.000
// suministros, un año de IMM): el primer IMM agrupado de un mes debe quedar por debajo de
// 500 ms, una búsqueda hasta un solo suministro por debajo de 100 ms y el IMM de un punto
// (2.000 líneas) por debajo de 100 ms. El primer CPT agrupado de un trimestre y el primer
// IFV agrupado de un mes, por debajo de 500 ms cada uno; el IMM-F valorizado de un punto
// (2.000 suministros, con su fila de totales), por debajo de 150 ms. Imprimir el IMM de un
// punto (2.000 líneas), por debajo de 0,5 s.
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "points/widgets/FrmQumPunRep.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresKardex.h"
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

const generador::ParametrosNacional kNacionalReportes;
constexpr int kMesReportes = 11;
constexpr int kPuntoReportes = 7;
// IMMId del IMM de noviembre del punto 7 en la base generada: (mes - 1) * 1000 + punto + 1.
constexpr int kImmPuntoReportes = (kMesReportes - 1) * 1000 + kPuntoReportes + 1;

void BaseReportesPuntos()
{
    static const QString carpeta = generador::CarpetaNacional(kNacionalReportes);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalReportes.libro.anio;
    AbrirBaseDatos();
    CargarNombresFuentes();
}

std::unique_ptr<FrmQumPunRep> VisorPuntos()
{
    VentanaActual = QStringLiteral("QumPunRepImm");
    auto visor = std::make_unique<FrmQumPunRep>(VentanaActual);
    visor->resize(1200, 700);
    visor->show();
    return visor;
}

double LineasVisor(const FrmQumPunRep& visor) { return double(visor.findChild<Grilla*>("VfxRep")->Filas() - 1); }

void CargarImmAgrupado(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    auto visor = VisorPuntos();
    for (auto _ : estado) {
        visor->CargarImmAgr(kMesReportes, QStringLiteral("noviembre"), kNacionalReportes.puntos + 1);
        QApplication::processEvents();
    }
    estado.counters["lineas"] = LineasVisor(*visor);
}
BENCHMARK(CargarImmAgrupado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// El código de un suministro: sus líneas de todos los puntos del mes.
void BuscarSuministroAgrupado(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    BusquedaUsuario = 0;
    auto visor = VisorPuntos();
    visor->CargarImmAgr(kMesReportes, QStringLiteral("noviembre"), kNacionalReportes.puntos + 1);
    auto* columna = visor->findChild<QComboBox*>("CboCol");
    columna->setCurrentIndex(columna->findText(QStringLiteral("Código")));
    visor->findChild<QLineEdit*>("TxtBus")->setText(generador::detalle::CodigoSuministro(1500));
    auto* buscar = visor->findChild<QPushButton*>("CmdBuscar");
    for (auto _ : estado) {
        buscar->click();
        QApplication::processEvents();
    }
    estado.counters["lineas"] = LineasVisor(*visor);
}
BENCHMARK(BuscarSuministroAgrupado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void CargarImmPunto(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    auto visor = VisorPuntos();
    for (auto _ : estado) {
        visor->CargarImmInd(kImmPuntoReportes, QStringLiteral("C.S. Punto 7 (P7)"), QStringLiteral("noviembre"),
                            QStringLiteral("Registro Manual"), 1, 1, 1, QStringLiteral("ANA"));
        QApplication::processEvents();
    }
    estado.counters["lineas"] = LineasVisor(*visor);
}
BENCHMARK(CargarImmPunto)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

void ImprimirImmPunto(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    QDir().mkpath(RutaPrograma(QStringLiteral("Reportes")));
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/QumPunRepImm.zok"),
                RutaPrograma(QStringLiteral("Reportes/QumPunRepImm.zok")));
    auto visor = VisorPuntos();
    visor->CargarImmInd(kImmPuntoReportes, QStringLiteral("C.S. Punto 7 (P7)"), QStringLiteral("noviembre"),
                        QStringLiteral("Registro Manual"), 1, 1, 1, QStringLiteral("ANA"));
    QApplication::processEvents();
    auto* imprimir = visor->findChild<QPushButton*>(QStringLiteral("CmdImprimir"));
    for (auto _ : estado) imprimir->click();
    estado.counters["lineas"] = LineasVisor(*visor);
}
BENCHMARK(ImprimirImmPunto)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void CargarCptAgrupado(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    VentanaActual = QStringLiteral("QumPunRepCpt");
    FrmQumPunRep visor(VentanaActual);
    visor.show();
    for (auto _ : estado) {
        visor.CargarCptAgr(4, QStringLiteral("trimestre 4"), kNacionalReportes.puntos, QStringLiteral("4"),
                           QStringLiteral("2"));
        QApplication::processEvents();
    }
    estado.counters["lineas"] = LineasVisor(visor);
}
BENCHMARK(CargarCptAgrupado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void CargarIfvAgrupado(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    NivelConsolidacion = 1;
    VentanaActual = QStringLiteral("QumPunRepIfv");
    FrmQumPunRep visor(VentanaActual);
    visor.show();
    for (auto _ : estado) {
        visor.CargarIfvAgr(kMesReportes, QStringLiteral("noviembre"), kNacionalReportes.puntos + 1);
        QApplication::processEvents();
    }
    estado.counters["lineas"] = LineasVisor(visor);
}
BENCHMARK(CargarIfvAgrupado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Todas las fuentes de un punto, cargado y valorizado con su fila de totales.
void CargarImfValorizado(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseReportesPuntos();
    VentanaActual = QStringLiteral("QumPunRepImf");
    FrmQumPunRep visor(VentanaActual);
    visor.show();
    auto* valorizado = visor.findChild<QCheckBox*>("ChkOpt");
    for (auto _ : estado) {
        VentanaActual = QStringLiteral("QumPunRepImo");
        visor.CargarImf(kImmPuntoReportes, kMesReportes, QStringLiteral("C.S. Punto 7"), QStringLiteral("noviembre"),
                        QStringLiteral("TODAS"), 1, 1, 1, QStringLiteral("ANA"), 1, 0);
        valorizado->setChecked(true);
        QApplication::processEvents();
        estado.PauseTiming();
        valorizado->setChecked(false);
        estado.ResumeTiming();
    }
    estado.counters["lineas"] = LineasVisor(visor);
}
BENCHMARK(CargarImfValorizado)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(10));

}  // namespace
