// La ventana de distribución sobre un libro de 1.000.000 de filas: el guardado de una
// distribución de 200 líneas con sus controles dentro de la transacción (< 150 ms) y la
// carga de un suministro de 50 lotes en el renglón, con todas las alertas (< 20 ms).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/widgets/FrmDisDis.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;
constexpr int kSuministroLotes = 1;
constexpr int kLotesSuministro = 50;

// Una copia de la base generada, con hoy el último día de su gestión (diciembre abierto,
// noviembre con su IMMA) y el suministro 1 llevado a 50 lotes con saldo.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const generador::ParametrosLibro p;
        QFile::copy(QDir(generador::CarpetaLibro(p)).filePath(kArchivoBaseDatos), carpeta.filePath(kArchivoBaseDatos));
        FijarCarpetaPrograma(carpeta.path());
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        Transaccion transaccion(bd);
        int lote = bd.Valor("SELECT max(LotId) FROM TblLotes").toInt();
        int movimiento = bd.Valor("SELECT max(MovId) FROM TblMovimiento").toInt();
        const int existentes =
            bd.Valor("SELECT count(DISTINCT LotId) FROM TblMovimiento WHERE SelId = ?", {kSuministroLotes}).toInt();
        for (int i = existentes; i < kLotesSuministro; ++i) {
            ++lote;
            bd.Ejecutar("INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                        "VALUES (?, ?, ?, '1.75', 1, 1, 0)",
                        {lote, QStringLiteral("EXTRA-%1").arg(i), QDate(p.anio + 1, 1 + i % 12, 28)});
            bd.Ejecutar("INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                        "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                        "VALUES (?, 10, ?, 1, 0, 1, 0, 0, 0, 500, 0, 0, 0, 0, '1.75', '0', ?, 0, ?, 0)",
                        {++movimiento, kSuministroLotes, lote, QDate(p.anio, 12, 1)});
        }
        transaccion.Confirmar();
        return true;
    }();
    (void)lista;
    FijarCarpetaPrograma(carpeta.path());
    GestionActual = generador::ParametrosLibro{}.anio;
    FijarAhora(QDateTime(QDate(GestionActual, 12, 31), QTime(10, 0)));
    EtapaActual = 8;
    AbrirBaseDatos();
}

// 200 pares de suministro y lote con saldo de sobra; cada guardado saca 1 de cada uno.
std::vector<LineaDistribucionNueva> LineasConSaldo()
{
    std::vector<LineaDistribucionNueva> lineas;
    Consulta pares(ConexionActual(),
                   "SELECT a.SelId, a.LotId FROM TblMovimiento AS a GROUP BY a.SelId, a.LotId "
                   "HAVING sum(a.MovEnt + a.MovPos - a.MovSal - a.MovNeg) >= 1000 ORDER BY a.SelId, a.LotId LIMIT ?",
                   {kLineas});
    while (pares.Siguiente())
        lineas.push_back({.suministro = pares.Entero(0), .lote = pares.Entero(1), .cantidad = 1,
                          .costo = QStringLiteral("2.75")});
    return lineas;
}

void GuardarDistribucion200(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    const std::vector<LineaDistribucionNueva> lineas = LineasConSaldo();
    if (int(lineas.size()) < kLineas) {
        estado.SkipWithError("faltan lotes con saldo");
        return;
    }
    for (auto _ : estado) {
        estado.PauseTiming();
        const DistribucionNueva distribucion{.numero = NumeroSalidaSiguiente(),
                                             .punto = 1,
                                             .representante = 1,
                                             .fuente = 1,
                                             .programa = 0,
                                             .fecha = Hoy(),
                                             .observacion = QStringLiteral("DISTRIBUCION DE PRUEBA"),
                                             .lineas = lineas};
        estado.ResumeTiming();
        if (!GuardarDistribucion(distribucion)) {
            estado.SkipWithError("la distribución no se guardó");
            break;
        }
    }
    estado.counters["lineas"] = kLineas;
}
BENCHMARK(GuardarDistribucion200)->Unit(benchmark::kMillisecond);

// CargarSuministro de la ventana sobre el suministro de 50 lotes, con las cuatro alertas.
void CargarSuministro50Lotes(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 1;
    VentanaActual = QStringLiteral("DisDis");
    FrmDisDis ventana(QStringLiteral("DisDis"));
    ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
    ventana.findChild<QComboBox*>(QStringLiteral("CboFin"))->setCurrentIndex(0);
    auto* lotes = ventana.findChild<QComboBox*>(QStringLiteral("CboLot"));
    for (auto _ : estado)
        ventana.CargarSuministro(kSuministroLotes, QStringLiteral("M-1"), QStringLiteral("SUMINISTRO"),
                                 QStringLiteral("1.50"));
    estado.counters["lotes"] = lotes->count();
}
BENCHMARK(CargarSuministro50Lotes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
