// El análisis de existencias a escala nacional (500 puntos, 2.000 suministros, un año de IMM,
// los IMMC de la gestión y los CPT y CPTC de las dos gestiones anteriores). "&Generar" de los
// meses de existencia con 24 meses debe quedar por debajo de 1 s con "TODOS" y de 500 ms con
// un punto; el movimiento de suministros sumado de todos los puntos por debajo de 1 s y por
// punto ("AGRUPADOS") sus primeras 20.000 filas por debajo de 2 s. El Kárdex de un suministro
// del libro, por debajo de 50 ms.
#include "ConexionCruda.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/disco/CapaArchivosMotor.h"
#include "shared/widgets/Combos.h"
#include "warehouse/MovimientoSuministros.h"
#include "warehouse/widgets/FrmQumRepKar.h"
#include "warehouse/widgets/FrmQumRepMed.h"
#include "warehouse/widgets/FrmQumRepMov.h"

#include <QComboBox>
#include <QMap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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
BENCHMARK(GenerarMesesExistencia)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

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
    ->Iterations(Vueltas(3))
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// "TODOS" con el consumo de las tres fuentes al lado de su vara, alternados en cinco vueltas
// sobre el mismo archivo: la vara es un solo GROUP BY de las líneas de los IMM de la gestión
// por suministro y mes, en una conexión cruda y un solo hilo. Cuentan las medianas de la pared y de la CPU
// (ms) y sus razones; antes, que las dos den las mismas sumas. Al lado, el piso de la lectura:
// un GROUP BY de las mismas líneas por suministro, sin los meses.
void MovimientoTodosContraGroupBy(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    AbrirNacionalExistencias();
    const std::string medida = "c.IMMCMS + c.IMMCMP + c.IMMCMV";
    std::string sql = "SELECT c.SelId, sum(" + medida + ")";
    for (int mes = 1; mes <= 12; ++mes)
        sql += ", sum(CASE WHEN b.IMMNro = " + std::to_string(mes) + " THEN " + medida + " END)";
    // Las líneas en el orden del índice que lleva sus cantidades, ya agrupadas por suministro.
    sql += " FROM TblIMM AS c CROSS JOIN TblIMMs AS b WHERE b.IMMId = c.IMMId AND b.IMMGes = " +
           std::to_string(GestionActual) + " GROUP BY c.SelId";
    // La vara y el piso corren sobre la capa de archivos de siempre de SQLite; el programa,
    // con la capa de archivos propia si el banco la instaló.
    const bool conCapa = std::strcmp(sqlite3_vfs_find(nullptr)->zName, CapaArchivosMotor::kNombre) == 0;
    CapaArchivosMotor::UsarLaDeSiempre();
    ConexionCruda cruda(RutaBaseDatos());
    if (conCapa) CapaArchivosMotor::Instalar();
    {
        sqlite3_stmt* plan = nullptr;
        sqlite3_prepare_v2(cruda.Manejador(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &plan, nullptr);
        while (sqlite3_step(plan) == SQLITE_ROW)
            std::fprintf(stderr, "vara: %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
    }
    // Las sumas de la vara por suministro, "total|m1|...|m12".
    const auto vara = [&] {
        QMap<qint64, QString> sumas;
        sqlite3_stmt* sentencia = nullptr;
        sqlite3_prepare_v2(cruda.Manejador(), sql.c_str(), -1, &sentencia, nullptr);
        while (sqlite3_step(sentencia) == SQLITE_ROW) {
            QStringList celdas;
            for (int c = 1; c <= 13; ++c)
                celdas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, c)));
            sumas.insert(sqlite3_column_int64(sentencia, 0), celdas.join('|'));
        }
        sqlite3_finalize(sentencia);
        return sumas;
    };
    const PedidoMovimientoSuministros pedido{.fuente = 0, .tipo = 3};
    const auto programa = [&] {
        QMap<qint64, QString> sumas;
        PrepararMovimientoSuministros(ConexionActual(), pedido);
        Consulta filas(ConexionActual(),
                       "SELECT SelId, Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, M12 "
                       "FROM temp.qMovimientoSumado");
        while (filas.Siguiente()) {
            QStringList celdas;
            for (int c = 1; c <= 13; ++c) celdas << filas.Texto(c);
            sumas.insert(filas.Largo(0), celdas.join('|'));
        }
        return sumas;
    };
    if (vara() != programa()) {
        estado.SkipWithError("la vara y el programa no dan las mismas sumas");
        return;
    }
    // El piso de la lectura: las mismas líneas sumadas por suministro, sin los meses ni los IMM.
    const std::string lectura = "SELECT c.SelId, sum(" + medida + ") FROM TblIMM AS c GROUP BY c.SelId";
    const auto leer = [&] { return cruda.Leer(lectura.c_str()); };
    std::vector<double> paredVara, cpuVara, paredLectura, cpuLectura, paredPrograma, cpuPrograma;
    for (auto _ : estado) {
        for (int vuelta = 0; vuelta < 5; ++vuelta) {
            const MedidaProceso a = MedirProceso([&] { benchmark::DoNotOptimize(vara()); });
            const MedidaProceso l = MedirProceso([&] { benchmark::DoNotOptimize(leer()); });
            const MedidaProceso b = MedirProceso([&] { benchmark::DoNotOptimize(programa()); });
            paredVara.push_back(a.pared), cpuVara.push_back(a.cpu);
            paredLectura.push_back(l.pared), cpuLectura.push_back(l.cpu);
            paredPrograma.push_back(b.pared), cpuPrograma.push_back(b.cpu);
        }
    }
    estado.counters["vara_pared"] = Mediana(paredVara);
    estado.counters["vara_cpu"] = Mediana(cpuVara);
    estado.counters["lectura_pared"] = Mediana(paredLectura);
    estado.counters["lectura_cpu"] = Mediana(cpuLectura);
    estado.counters["cpu_razon_lectura"] = Mediana(cpuPrograma) / Mediana(cpuLectura);
    estado.counters["todos_pared"] = Mediana(paredPrograma);
    estado.counters["todos_cpu"] = Mediana(cpuPrograma);
    estado.counters["cpu_razon"] = Mediana(cpuPrograma) / Mediana(cpuVara);
}
BENCHMARK(MovimientoTodosContraGroupBy)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(1))->UseRealTime();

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
