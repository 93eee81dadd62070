// La solicitud de cotización a escala nacional (la carpeta nacional con la gestión anterior:
// 500 puntos, 2.000 suministros, sus informes mensuales, los CPT de dos gestiones y los CPTC
// consolidados). "&Generar" la "Lista (CPT)" de "TODOS" en la ventana debe quedar por debajo
// de 300 ms; un análisis con "TODOS" por debajo de 100 ms; guardar 500 líneas por debajo de
// 100 ms.
#include "EscritorioBanco.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "programming/Cotizaciones.h"
#include "programming/widgets/FrmAdqCot.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacionalCotizacion;

void AbrirNacionalCotizacion()
{
    static const QString carpeta = generador::CarpetaNacionalAnterior(kNacionalCotizacion);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalCotizacion.libro.anio;
    UsuarioActual = 1;
    AbrirBaseDatos();
}

void ElegirTextoCotizacion(QComboBox* combo, const QString& texto) { ElegirEnCombo(combo, combo->findText(texto)); }

// La ventana entera: "&Nuevo", los filtros y "&Generar" (0 "TODOS", 1 un punto).
void GenerarCotizacion(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalCotizacion();
    const QString punto = estado.range(0) == 0 ? QStringLiteral("TODOS") : QStringLiteral("C.S. Punto 1");
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmAdqCot ventana(QStringLiteral("AdqCot"));
        ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        ElegirEnCombo(ventana.findChild<QComboBox*>(QStringLiteral("CboFin")), 0);
        ElegirTextoCotizacion(ventana.findChild<QComboBox*>(QStringLiteral("CboPun")), punto);
        ElegirEnCombo(ventana.findChild<QComboBox*>(QStringLiteral("CboTip")), 0);
        ElegirEnCombo(ventana.findChild<QComboBox*>(QStringLiteral("CboSum")), 0);
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxCot"))->Filas() - 1;
    }
    estado.counters["suministros"] = filas;
}
BENCHMARK(GenerarCotizacion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// El análisis de un suministro: "TODOS" (fuente 1 y fuente 2 con un programa) y un punto.
void AnalizarCotizacion(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalCotizacion();
    const FiltrosCotizacion filtros{int(estado.range(1)), estado.range(1) == 2 ? 2 : 0, int(estado.range(0)), false};
    qint64 saldo = 0;
    int suministro = 1;
    for (auto _ : estado) {
        const AnalisisCotizacion a = AnalizarSuministroCotizacion(filtros, suministro, QStringLiteral("4.5"));
        saldo = a.saldoGeneral;
        suministro = suministro % 2000 + 37;
        benchmark::DoNotOptimize(a);
    }
    estado.counters["saldo"] = double(saldo);
}
BENCHMARK(AnalizarCotizacion)->Args({0, 1})->Args({0, 2})->Args({250, 1})->Unit(benchmark::kMillisecond);

void GuardarCotizacion500(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalCotizacion();
    DatosCotizacion datos;
    datos.fuente = 1;
    datos.punto = QStringLiteral("TODOS");
    datos.tipo = QStringLiteral("Trimestral");
    datos.lista = QStringLiteral("Lista (CPT)");
    datos.solicitados = QStringLiteral("500/2000");
    datos.fecha = Hoy();
    for (int sel = 1; sel <= 500; ++sel) datos.lineas.push_back({sel, sel * 3, QStringLiteral("2.75")});
    BaseDatos& bd = ConexionActual();
    for (auto _ : estado) {
        estado.PauseTiming();
        EscribirBanco(bd, "DELETE FROM TblCotizacion");
        EscribirBanco(bd, "DELETE FROM TblCotizaciones");
        datos.numero = SiguienteCotizacion();
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarCotizacion(datos));
    }
    EscribirBanco(bd, "DELETE FROM TblCotizacion");
    EscribirBanco(bd, "DELETE FROM TblCotizaciones");
}
BENCHMARK(GuardarCotizacion500)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
