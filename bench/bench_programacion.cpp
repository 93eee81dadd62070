// La programación por consumo histórico a escala nacional (la carpeta nacional con la
// gestión anterior: 500 puntos, 2.000 suministros, los CPT y CPTP de dos gestiones y los CPTC
// y CPTCP consolidados). Generar una programación de un período que empieza en el año
// anterior, en la ventana, debe quedar por debajo de 1 s para un punto y para "TODOS";
// guardar sus 2.000 líneas por debajo de 200 ms; leer y armar la gráfica de un suministro
// por debajo de 20 ms.
#include "EscritorioBanco.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "programming/GraficaConsumo.h"
#include "programming/Programaciones.h"
#include "programming/widgets/FrmProCon.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/Combos.h"

#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

const generador::ParametrosNacional kNacionalProgramacion;
constexpr int kPeriodoJulioJunio = 6;  // de julio del año anterior a junio

void AbrirNacionalProgramacion()
{
    static const QString carpeta = generador::CarpetaNacionalAnterior(kNacionalProgramacion);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalProgramacion.libro.anio;
    UsuarioActual = 1;
    AbrirBaseDatos();
}

void ElegirTexto(QComboBox* combo, const QString& texto) { ElegirEnCombo(combo, combo->findText(texto)); }

// La ventana entera, como la usa el usuario: "&Nuevo", los filtros y "&Generar".
void GenerarProgramacion(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalProgramacion();
    const QString punto = estado.range(0) == 0 ? QStringLiteral("TODOS") : QStringLiteral("C.S. Punto 1");
    int filas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        FrmProCon ventana(QStringLiteral("ProCon"));
        ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
        ElegirTexto(ventana.findChild<QComboBox*>(QStringLiteral("CboFin")), QStringLiteral("TODAS"));
        ElegirTexto(ventana.findChild<QComboBox*>(QStringLiteral("CboPun")), punto);
        ElegirEnCombo(ventana.findChild<QComboBox*>(QStringLiteral("CboAno")), 0);
        ElegirEnCombo(ventana.findChild<QComboBox*>(QStringLiteral("CboPer")), kPeriodoJulioJunio);
        estado.ResumeTiming();
        ventana.findChild<QPushButton*>(QStringLiteral("CmdGenerar"))->click();
        filas = ventana.findChild<Grilla*>(QStringLiteral("VfxCon"))->Filas() - 1;
    }
    estado.counters["suministros"] = filas;
}
BENCHMARK(GenerarProgramacion)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void GuardarProgramacion2000(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalProgramacion();
    DatosProgramacion datos;
    datos.fuente = 1;
    datos.periodo = QStringLiteral("julio - junio, 2021");
    datos.programados = QStringLiteral("2000/2000");
    datos.punto = QStringLiteral("TODOS");
    datos.fecha = Hoy();
    for (int sel = 1; sel <= 2000; ++sel) {
        LineaProgramacion l;
        l.suministro = sel;
        l.costo = QStringLiteral("2.75");
        for (int mes = 0; mes < 12; ++mes) l.meses[mes] = (sel + mes) % 40;
        l.cpm = CalcularCPMProgramacion(l.meses);
        l.total = l.cpm * 12;
        l.incremento = sel % 300;
        l.observacion = QStringLiteral("OBSERVACION %1").arg(sel);
        datos.lineas.push_back(l);
    }
    BaseDatos& bd = ConexionActual();
    for (auto _ : estado) {
        estado.PauseTiming();
        EscribirBanco(bd, "DELETE FROM TblProgramacion");
        EscribirBanco(bd, "DELETE FROM TblProgramaciones");
        datos.numero = SiguienteProgramacion();
        estado.ResumeTiming();
        benchmark::DoNotOptimize(GuardarProgramacion(datos));
    }
    EscribirBanco(bd, "DELETE FROM TblProgramacion");
    EscribirBanco(bd, "DELETE FROM TblProgramaciones");
}
BENCHMARK(GuardarProgramacion2000)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

// Un punto (con la fuente 2 y un programa, o las tres fuentes) y el consolidado.
void DatosGrafica(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalProgramacion();
    const int punto = int(estado.range(0));
    const int programa = int(estado.range(1));
    qint64 maximo = 0;
    for (auto _ : estado) {
        const GraficaConsumo g =
            CalcularGraficaConsumo(LeerConsumosGrafica(1234, programa == 0 ? 0 : 2, programa, punto));
        maximo = g.maximo;
        benchmark::DoNotOptimize(g);
    }
    estado.counters["maximo"] = double(maximo);
}
BENCHMARK(DatosGrafica)->Args({250, 0})->Args({250, 2})->Args({0, 0})->Args({0, 2})->Unit(benchmark::kMillisecond);

}  // namespace
