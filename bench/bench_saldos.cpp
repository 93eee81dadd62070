// Saldos sobre un libro de un millón de filas (2.000 suministros, 12 meses): cada saldo
// de un suministro debe quedar por debajo de 5 ms.
#include "ConexionCruda.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "shared/Consumos.h"
#include "shared/Guardas.h"
#include "shared/Lotes.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

const generador::ParametrosLibro kLibro;

BaseDatos& Libro()
{
    static const QString carpeta = generador::CarpetaLibro(kLibro);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kLibro.anio;
    AbrirBaseDatos();
    return ConexionActual();
}

// Suministros elegidos al azar, siempre los mismos.
int Suministro(int i)
{
    static std::vector<int> ids = [] {
        std::mt19937 azar(7);
        std::uniform_int_distribution<int> d(1, kLibro.suministros);
        std::vector<int> v(512);
        for (int& id : v) id = d(azar);
        return v;
    }();
    return ids[size_t(i) % ids.size()];
}

void SaldoSuministroTodos(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) {
        qint64 total = 0;
        for (int sel = 1; sel <= kLibro.suministros; ++sel) total += SaldoSuministro(bd, sel);
        benchmark::DoNotOptimize(total);
    }
    estado.counters["por_suministro_us"] =
        benchmark::Counter(double(kLibro.suministros) * double(estado.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SaldoSuministroTodos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void SaldoSuministroUno(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    int i = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(SaldoSuministro(bd, Suministro(i++)));
}
BENCHMARK(SaldoSuministroUno)->Unit(benchmark::kMicrosecond);

void SaldoLoteUno(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    int i = 0;
    for (auto _ : estado) {
        const int sel = Suministro(i++);
        benchmark::DoNotOptimize(SaldoLote(bd, sel, generador::LoteDe(kLibro, sel, i % kLibro.lotesPorSuministro)));
    }
}
BENCHMARK(SaldoLoteUno)->Unit(benchmark::kMicrosecond);

// Saldo por fuente de un suministro: fuente 1, fuente 2 en total, un programa, fuente 3.
void SaldoActualFuenteUno(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    const int fuente = int(estado.range(0));
    const int programa = int(estado.range(1));
    int i = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(SaldoActualFuente(bd, Suministro(i++), fuente, programa));
}
BENCHMARK(SaldoActualFuenteUno)->Args({1, 0})->Args({2, 0})->Args({2, 3})->Args({3, 0})->Unit(benchmark::kMicrosecond);

void SaldoActualFuenteTodos(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) {
        qint64 total = 0;
        for (int sel = 1; sel <= kLibro.suministros; ++sel) total += SaldoActualFuente(bd, sel, 1, 0);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(SaldoActualFuenteTodos)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void ColorSaldoFuenteUno(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    int i = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(ColorSaldoFuente(bd, Suministro(i++), 2, 2));
}
BENCHMARK(ColorSaldoFuenteUno)->Unit(benchmark::kMicrosecond);

// El guardado de una distribución de 20 líneas relee el saldo de cada lote.
void ExigirSaldosLotesDocumento(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    std::vector<LineaSalidaLote> lineas;
    // Sólo lotes que el libro registra con saldo: los demás niegan el guardado (en el libro
    // mínimo de las pruebas, con pocas filas por lote, hay muchos).
    for (int i = 0; lineas.size() < 20 && i < 10'000; ++i) {
        const int sel = Suministro(i);
        const int lote = generador::LoteDe(kLibro, sel, i % kLibro.lotesPorSuministro);
        if (SaldoLoteRegistrado(bd, sel, lote).value_or(-1) >= 0) lineas.push_back({sel, lote, 0});
    }
    for (auto _ : estado) {
        Transaccion guardado(bd);
        ExigirSaldosLotes(bd, lineas);
    }
}
BENCHMARK(ExigirSaldosLotesDocumento)->Unit(benchmark::kMicrosecond);

void UltimoSaldoMovimientoUno(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    int i = 0;
    for (auto _ : estado) benchmark::DoNotOptimize(UltimoSaldoMovimiento(bd, Suministro(i++)));
}
BENCHMARK(UltimoSaldoMovimientoUno)->Unit(benchmark::kMicrosecond);

// El menú de estado cuenta los suministros en alerta sobre todo el libro.
// Una escritura cualquiera en la base: la cuenta guardada de las alertas deja de valer.
void Escribir(BaseDatos& bd) { EscribirBanco(bd, "UPDATE TblAdministrativos SET AdmVer = AdmVer"); }

void ContarSuministrosSaldoCero(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) {
        estado.PauseTiming();
        Escribir(bd);
        estado.ResumeTiming();
        benchmark::DoNotOptimize(ContarSuministrosSaldo(bd, "Cer"));
    }
}
BENCHMARK(ContarSuministrosSaldoCero)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Lo que el menú de estado (clic derecho) lee del libro: la fecha del último movimiento,
// las dos alertas de saldo y las cuatro de vencimiento; a 1 y a 4 millones de filas.
BaseDatos& LibroDe(int millones)
{
    if (millones == 1) return Libro();
    static const generador::ParametrosLibro grande = [] {
        generador::ParametrosLibro p;
        p.filas = 4'000'000;
        return p;
    }();
    static const QString carpeta = generador::CarpetaLibro(grande);
    FijarCarpetaPrograma(carpeta);
    GestionActual = grande.anio;
    AbrirBaseDatos();
    return ConexionActual();
}

// Un recorrido tibio de los saldos de todos los suministros a 1 y a 4 millones de filas (la
// vuelta de antes, fuera de la medida, llena la cache): cuatro veces las filas deben costar
// a lo sumo 4,5 veces. Al lado, la misma consulta con el motor tal cual y su cache de siempre.
void SaldoSuministroTodosTibio(benchmark::State& estado)
{
    BaseDatos& bd = LibroDe(int(estado.range(0)));
    const auto recorrer = [&bd] {
        qint64 total = 0;
        for (int sel = 1; sel <= kLibro.suministros; ++sel) total += SaldoSuministro(bd, sel);
        return total;
    };
    benchmark::DoNotOptimize(recorrer());
    for (auto _ : estado) benchmark::DoNotOptimize(recorrer());
}
BENCHMARK(SaldoSuministroTodosTibio)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

void SaldoSuministroTodosTibioCrudo(benchmark::State& estado)
{
    ConexionCruda cruda(LibroDe(int(estado.range(0))).Ruta());
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(cruda.Manejador(),
                       "SELECT sum(ifnull(a.MovEnt, 0) + ifnull(a.MovPos, 0) - ifnull(a.MovSal, 0) - "
                       "ifnull(a.MovNeg, 0)) FROM TblMovimiento AS a WHERE a.SelId = ?",
                       -1, &sentencia, nullptr);
    const auto recorrer = [sentencia] {
        qint64 total = 0;
        for (int sel = 1; sel <= kLibro.suministros; ++sel) {
            sqlite3_bind_int(sentencia, 1, sel);
            if (sqlite3_step(sentencia) == SQLITE_ROW) total += sqlite3_column_int64(sentencia, 0);
            sqlite3_reset(sentencia);
        }
        return total;
    };
    benchmark::DoNotOptimize(recorrer());
    for (auto _ : estado) benchmark::DoNotOptimize(recorrer());
    sqlite3_finalize(sentencia);
}
BENCHMARK(SaldoSuministroTodosTibioCrudo)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Una escritura en el libro como la de guardar una distribución de 20 líneas: una fila de
// cada uno de 20 suministros distintos.
void EscribirLibro(BaseDatos& bd)
{
    static int vuelta = 0;
    ++vuelta;
    Transaccion transaccion(bd);
    for (int i = 0; i < 20; ++i)
        bd.Ejecutar(
            "UPDATE TblMovimiento SET MovSal = MovSal WHERE MovId = (SELECT MovId FROM TblMovimiento "
            "WHERE SelId = ? ORDER BY MovId DESC LIMIT 1)",
            {Suministro(vuelta * 20 + i)});
    transaccion.Confirmar();
}

// Segundo argumento 1: con una escritura antes de cada apertura del menú (el primer clic
// derecho después de guardar algo); 2: lo mismo con 20 suministros del libro cambiados;
// 0: los clics que siguen, sin nada escrito entre ellos.
void MenuEstado(benchmark::State& estado)
{
    BaseDatos& bd = LibroDe(int(estado.range(0)));
    ContarAlertasSaldo(bd);
    for (auto _ : estado) {
        if (estado.range(1) > 0) {
            estado.PauseTiming();
            if (estado.range(1) == 1) Escribir(bd);
            else EscribirLibro(bd);
            estado.ResumeTiming();
        }
        benchmark::DoNotOptimize(UltimaFechaMovimiento(bd));
        const AlertasSaldo alertas = ContarAlertasSaldo(bd);
        benchmark::DoNotOptimize(alertas);
        for (const char* banda : {"Ven", "1a3", "4a6", "7a1"})
            benchmark::DoNotOptimize(ContarLotesVencimiento(bd, banda));
    }
}
BENCHMARK(MenuEstado)->ArgsProduct({{1, 4}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// Las alertas de saldo sumando todo el libro (dentro de una transacción no se parte de lo
// ya sumado): lo que costaba la primera apertura del menú después de cualquier escritura.
void AlertasSaldoLibroEntero(benchmark::State& estado)
{
    BaseDatos& bd = LibroDe(int(estado.range(0)));
    for (auto _ : estado) {
        Transaccion transaccion(bd);
        benchmark::DoNotOptimize(ContarAlertasSaldo(bd));
    }
}
BENCHMARK(AlertasSaldoLibroEntero)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// El estado de todos los lotes (reparación de lotes negativos, actualización de la
// versión 10); se deshace después de cada vuelta.
void EstadoLotes(benchmark::State& estado)
{
    BaseDatos& bd = Libro();
    for (auto _ : estado) {
        Transaccion transaccion(bd);
        ActualizarEstadoLotes(bd);
    }
}
BENCHMARK(EstadoLotes)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

}  // namespace
