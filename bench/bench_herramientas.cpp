// Las herramientas de configuración sobre el libro de 1.000.000 de filas: pasar los
// movimientos de un suministro de 10.000 filas a otro (< 200 ms) y mover los datos de un
// programa de salud de la fuente 2 a otro (< 1 s), con el Back Up obligatorio medido aparte.
// Junto a cada una, la sola sentencia del libro en una transacción ("SoloLibro"): lo menos que
// el motor cifrado puede tardar en escribir esas páginas; y esa sentencia sin cada índice del
// libro que cambia, o con los disparadores de una sesión, para saber qué paga cada una.
// "ContraVara" alterna en la misma copia la herramienta y sus sentencias solas y da las
// medianas y la razón.
#include "EscritorioBanco.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "MedidaProceso.h"
#include "TamanoBanco.h"

#include "admin/Herramientas.h"
#include "database/Respaldos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

const generador::ParametrosLibro kLibroHer;
constexpr int kFilasSuministroHer = 10'000;
constexpr int kSuministroHerA = 90'001;
constexpr int kSuministroHerB = 90'002;
constexpr int kProgramaHerNuevo = 99;

// Una carpeta de programa con una copia de la base, que el banco puede cambiar.
class CopiaHerramientas {
public:
    CopiaHerramientas()
    {
        FijarCarpetaPrograma(carpeta_.path());
        QDir(carpeta_.path()).mkpath(QStringLiteral("Seguridad"));
        QFile::copy(QDir(generador::CarpetaLibro(kLibroHer)).filePath(kArchivoBaseDatos), RutaBaseDatos());
        GestionActual = kLibroHer.anio;
        UsuarioActual = 1;
        AbrirBaseDatos();
        CargarDatosAdministrativos();
    }
    ~CopiaHerramientas()
    {
        CerrarBaseDatos();
        FijarCarpetaPrograma(QString());
    }
    QString Ruta(const QString& nombre) const { return carpeta_.filePath(nombre); }
    EscritorioBanco escritorio;

private:
    QTemporaryDir carpeta_;
};

// Las páginas que la base escribió desde la última pregunta. Cada una se cifra dos veces
// (en el diario y en el archivo): es lo que más pesa en cada cambio del libro.
qint64 PaginasEscritasHer(BaseDatos& bd)
{
    int actual = 0;
    int maximo = 0;
    sqlite3_db_status(bd.Manejador(), SQLITE_DBSTATUS_CACHE_WRITE, &actual, &maximo, 1);
    return actual;
}

// Cada vuelta pasa los datos del que los tiene al que quedó sin ellos; cuenta las páginas
// escritas por vuelta.
template <typename Paso>
void IrYVolverHer(benchmark::State& estado, std::pair<int, int> de_a, Paso paso)
{
    BaseDatos& bd = ConexionActual();
    PaginasEscritasHer(bd);
    for (auto _ : estado) {
        if (!paso(de_a.first, de_a.second)) {
            estado.SkipWithError("no se pasaron los datos");
            break;
        }
        std::swap(de_a.first, de_a.second);
    }
    estado.counters["paginas"] = benchmark::Counter(double(PaginasEscritasHer(bd)), benchmark::Counter::kAvgIterations);
}

// Un suministro con 10.000 filas del libro y otro sin ninguna.
void PrepararSuministrosHer(BaseDatos& bd)
{
    Transaccion transaccion(bd);
    bd.Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) VALUES "
        "(?1, 1, 'HER-A', 'HER A', '1.5', 1), (?2, 1, 'HER-B', 'HER B', '0', 1)",
        {kSuministroHerA, kSuministroHerB});
    bd.Ejecutar(
        "UPDATE TblMovimiento SET SelId = ?1 WHERE MovId IN "
        "(SELECT MovId FROM TblMovimiento WHERE SelId <= 40 LIMIT ?2)",
        {kSuministroHerA, kFilasSuministroHer});
    transaccion.Confirmar();
}

// Sólo la sentencia que cambia el libro, en una transacción y sin rechazos ni registro: la
// vara de medida de la herramienta. Las mismas filas no cambian escribiendo menos páginas.
bool CambiarLibroHer(const char* sql, int origen, int destino)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    bd.Ejecutar(sql, {destino, origen});
    transaccion.Confirmar();
    return true;
}

void TransferirSuministro10000Filas(benchmark::State& estado)
{
    CopiaHerramientas copia;
    BaseDatos& bd = ConexionActual();
    PrepararSuministrosHer(bd);
    IrYVolverHer(estado, {kSuministroHerA, kSuministroHerB},
                 [](int origen, int nuevo) { return TransferirMovimientosSuministro(origen, nuevo).isEmpty(); });
    estado.counters["filas"] =
        bd.Valor("SELECT count(*) FROM TblMovimiento WHERE SelId IN (?, ?)", {kSuministroHerA, kSuministroHerB})
            .toInt();
}
BENCHMARK(TransferirSuministro10000Filas)->Unit(benchmark::kMillisecond)->UseRealTime();

void TransferirSuministroSoloLibro(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararSuministrosHer(ConexionActual());
    IrYVolverHer(estado, {kSuministroHerA, kSuministroHerB}, [](int origen, int nuevo) {
        return CambiarLibroHer("UPDATE TblMovimiento SET SelId = ? WHERE SelId = ?", origen, nuevo);
    });
}
BENCHMARK(TransferirSuministroSoloLibro)->Unit(benchmark::kMillisecond)->UseRealTime();

// La comprobación de un nuevo suministro sin movimientos, al elegirlo en la lista.
void ComprobarSuministroNuevo(benchmark::State& estado)
{
    CopiaHerramientas copia;
    EscribirBanco(ConexionActual(),
                  "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelCos, SelAct) VALUES (?, 1, 'HER-B', "
                  "'B', '0', 1)",
                  {kSuministroHerB});
    for (auto _ : estado) benchmark::DoNotOptimize(TieneMovimientosSuministro(kSuministroHerB));
}
BENCHMARK(ComprobarSuministroNuevo)->Unit(benchmark::kMillisecond)->UseRealTime();

// Un programa nuevo, sin información, que recibe los datos de la fuente 2 del programa 1.
int PrepararProgramaHer(BaseDatos& bd)
{
    EscribirBanco(bd,
                  "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, 'NUEVO', 'NUE', 1, 1)",
                  {kProgramaHerNuevo});
    return bd.Valor("SELECT count(*) FROM TblMovimiento WHERE FinId = 2 AND PrgId = 1").toInt();
}

void MoverProgramaLibro(benchmark::State& estado)
{
    CopiaHerramientas copia;
    const int filas = PrepararProgramaHer(ConexionActual());
    IrYVolverHer(estado, {1, kProgramaHerNuevo}, [](int origen, int destino) {
        return MoverPrograma(origen, QStringLiteral("A"), destino, QStringLiteral("B")).isEmpty();
    });
    estado.counters["filas"] = filas;
}
BENCHMARK(MoverProgramaLibro)->Unit(benchmark::kMillisecond)->UseRealTime();

void MoverProgramaSoloLibro(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararProgramaHer(ConexionActual());
    IrYVolverHer(estado, {1, kProgramaHerNuevo}, [](int origen, int destino) {
        return CambiarLibroHer("UPDATE TblMovimiento SET PrgId = ? WHERE FinId = 2 AND PrgId = ?", origen, destino);
    });
}
BENCHMARK(MoverProgramaSoloLibro)->Unit(benchmark::kMillisecond)->UseRealTime();

// La misma sentencia con los disparadores temporales que una sesión deja en el libro (los
// saldos recordados de los guardados y los de las alertas): lo que cuestan fila por fila.
void TransferirConDisparadores(benchmark::State& estado)
{
    CopiaHerramientas copia;
    BaseDatos& bd = ConexionActual();
    PrepararSuministrosHer(bd);
    SaldosRecordados(bd).Saldo(kSuministroHerA);
    ContarAlertasSaldo(bd);
    IrYVolverHer(estado, {kSuministroHerA, kSuministroHerB}, [](int origen, int nuevo) {
        return CambiarLibroHer("UPDATE TblMovimiento SET SelId = ? WHERE SelId = ?", origen, nuevo);
    });
}
BENCHMARK(TransferirConDisparadores)->Unit(benchmark::kMillisecond)->UseRealTime();

// Lo que cada índice del libro cuesta a las dos sentencias: la misma sentencia con ese
// índice quitado de la copia (0: con todos).
const char* const kIndicesLibroHer[] = {
    nullptr,
    "IdxTblMovimiento_SelId_MovFch_FinId_PrgId_LotId_MovEnt_MovPos_MovSal_MovNeg_MovId_MovSdo",
    "IdxTblMovimiento_LotId_SelId_MovEnt_MovPos_MovSal_MovNeg",
    "IdxTblMovimiento_PrgId_SelId_MovEnt_MovPos_MovSal_MovNeg",
    "IdxTblMovimiento_EntId_FinId_PrgId_MovFch",
    "IdxTblMovimiento_PosId_MvsId_FinId_PrgId_MovFch",
    "IdxTblMovimiento_SalId_FinId_PrgId_MovFch",
    "IdxTblMovimiento_NegId_MvsId_FinId_PrgId_MovFch",
};

void QuitarIndiceHer(BaseDatos& bd, int64_t cual)
{
    if (const char* indice = kIndicesLibroHer[cual]) EscribirGuionBanco(bd, std::string("DROP INDEX ") + indice);
}

void TransferirSinIndice(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararSuministrosHer(ConexionActual());
    QuitarIndiceHer(ConexionActual(), estado.range(0));
    IrYVolverHer(estado, {kSuministroHerA, kSuministroHerB}, [](int origen, int nuevo) {
        return CambiarLibroHer("UPDATE TblMovimiento SET SelId = ? WHERE SelId = ?", origen, nuevo);
    });
}
BENCHMARK(TransferirSinIndice)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

void MoverSinIndice(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararProgramaHer(ConexionActual());
    QuitarIndiceHer(ConexionActual(), estado.range(0));
    IrYVolverHer(estado, {1, kProgramaHerNuevo}, [](int origen, int destino) {
        return CambiarLibroHer("UPDATE TblMovimiento SET PrgId = ? WHERE FinId = 2 AND PrgId = ?", origen, destino);
    });
}
BENCHMARK(MoverSinIndice)->Arg(0)->Arg(1)->DenseRange(3, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

// La vara de "ContraVara": las mismas sentencias que la herramienta, solas, en una transacción.
bool CambiarTablasHer(std::initializer_list<const char*> sentencias, int origen, int destino)
{
    BaseDatos& bd = ConexionActual();
    Transaccion transaccion(bd);
    for (const char* sql : sentencias) bd.Ejecutar(sql, {destino, origen});
    transaccion.Confirmar();
    return true;
}

// Cada vuelta: una pasa los datos de ida y la otra los devuelve, por turnos; cada una se
// mide con el reloj. Seis vueltas: tres idas de cada una.
template <typename Herramienta, typename Vara>
void HerramientaContraVara(benchmark::State& estado, std::pair<int, int> de_a, Herramienta herramienta, Vara vara)
{
    const auto medir = [](auto&& paso) {
        const auto inicio = std::chrono::steady_clock::now();
        const bool bien = paso();
        return bien ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count()
                    : -1.0;
    };
    std::vector<double> tiempos, varas;
    bool ida = true;
    for (auto _ : estado) {
        // Ir y volver no cuestan lo mismo (las entradas nuevas de un índice caen en otro lugar):
        // cada una hace las dos por turnos.
        const auto [x, y] = de_a;
        double t = 0;
        double v = 0;
        if (ida) {
            t = medir([&] { return herramienta(x, y); });
            v = medir([&] { return vara(y, x); });
        } else {
            v = medir([&] { return vara(x, y); });
            t = medir([&] { return herramienta(y, x); });
        }
        ida = !ida;
        if (t < 0 || v < 0) {
            estado.SkipWithError("no se pasaron los datos");
            return;
        }
        tiempos.push_back(t);
        varas.push_back(v);
        estado.SetIterationTime(t / 1e3);
    }
    estado.counters["herramienta_ms"] = Mediana(tiempos);
    estado.counters["vara_ms"] = Mediana(varas);
    // Cada vuelta compara una ida con una vuelta: la razón es la de las medianas, cada una de
    // tres idas y tres vueltas, que no sigue a una espera del disco.
    estado.counters["razon"] = Mediana(tiempos) / Mediana(varas);
}

void TransferirContraVara(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararSuministrosHer(ConexionActual());
    HerramientaContraVara(
        estado, {kSuministroHerA, kSuministroHerB},
        [](int origen, int nuevo) { return TransferirMovimientosSuministro(origen, nuevo).isEmpty(); },
        [](int origen, int nuevo) {
            return CambiarTablasHer({"UPDATE TblMovimiento SET SelId = ? WHERE SelId = ?",
                                     "UPDATE TblIMMA SET SelId = ? WHERE SelId = ?",
                                     "UPDATE TblIMMAP SET SelId = ? WHERE SelId = ?"},
                                    origen, nuevo);
        });
}
BENCHMARK(TransferirContraVara)->Iterations(Vueltas(6))->UseManualTime()->Unit(benchmark::kMillisecond);

void MoverContraVara(benchmark::State& estado)
{
    CopiaHerramientas copia;
    PrepararProgramaHer(ConexionActual());
    HerramientaContraVara(
        estado, {1, kProgramaHerNuevo},
        [](int origen, int destino) {
            return MoverPrograma(origen, QStringLiteral("A"), destino, QStringLiteral("B")).isEmpty();
        },
        [](int origen, int destino) {
            return CambiarTablasHer({"UPDATE TblIMMAPs SET PrgId = ? WHERE PrgId = ?",
                                     "UPDATE TblMovimiento SET PrgId = ? WHERE FinId = 2 AND PrgId = ?"},
                                    origen, destino);
        });
}
BENCHMARK(MoverContraVara)->Iterations(Vueltas(6))->UseManualTime()->Unit(benchmark::kMillisecond);

void BackUpAntesMover(benchmark::State& estado)
{
    CopiaHerramientas copia;
    copia.escritorio.ruta = copia.Ruta(QStringLiteral("AntesMover.qum"));
    for (auto _ : estado) {
        estado.PauseTiming();
        QFile::remove(copia.escritorio.ruta);
        estado.ResumeTiming();
        if (GuardarRespaldo(PedidoRespaldo(ClaseRespaldo::AntesMoverInformacion, "A", "B")) !=
            ResultadoRespaldo::Guardado) {
            estado.SkipWithError("no se guardó el Back Up");
            break;
        }
    }
}
BENCHMARK(BackUpAntesMover)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(Vueltas(2));

}  // namespace
