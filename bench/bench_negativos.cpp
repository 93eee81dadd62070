// El ajuste negativo sobre un libro de 1.000.000 de filas: la carga de un suministro con 50
// lotes activos en el editor de la ventana, con todas sus alertas (< 20 ms), y el guardado
// de un ajuste de 200 líneas con la revisión de sus lotes (< 150 ms).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/widgets/CombosReferencia.h"
#include "warehouse/Negativos.h"
#include "warehouse/widgets/FrmAlmNeg.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;
constexpr int kLotesSuministro = 50;
constexpr int kSuministroLotes = 1;

int Suministro(int linea) { return 1 + (linea * 7) % generador::ParametrosLibro{}.suministros; }

// Una copia de la base generada, con hoy el último día de su gestión (diciembre abierto,
// noviembre con su IMMA). El suministro 1 llega a 50 lotes activos y el primer lote de cada
// suministro de las líneas recibe existencias de sobra para muchos ajustes.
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
        bd.Ejecutar("UPDATE TblLotes SET LotAct = 1");
        Consulta fila(bd,
                      "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, "
                      "MovEnt, MovPos, MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
                      "VALUES (?, 10, ?, 1, 0, 1, 0, 0, 0, ?, 0, 0, 0, 0, '1.50', '0', ?, 0, '2021-12-30', 0)");
        Consulta nuevo(bd, "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
                           "VALUES (?, ?, ?, ?, 1, 1, 0)");
        const int propios = bd.Valor("SELECT count(DISTINCT LotId) FROM TblMovimiento WHERE SelId = ?",
                                     {kSuministroLotes})
                                .toInt();
        for (int k = propios; k < kLotesSuministro; ++k) {
            nuevo.Enlazar({++lote, QStringLiteral("N-%1").arg(k), QDate(2022 + k % 3, 1 + k % 12, 28),
                           QStringLiteral("%1.25").arg(k)});
            nuevo.Ejecutar();
            fila.Enlazar({++movimiento, kSuministroLotes, 10 + k, lote});
            fila.Ejecutar();
        }
        for (int i = 0; i < kLineas; ++i) {
            fila.Enlazar({++movimiento, Suministro(i), 1'000'000, generador::LoteDe(p, Suministro(i), 0)});
            fila.Ejecutar();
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

// 200 suministros distintos, una unidad del primer lote de cada uno.
DatosNegativo Ajuste(int numero)
{
    DatosNegativo ajuste{.numero = numero,
                         .receptor = 0,
                         .representante = 1,
                         .tipo = 41,
                         .fuente = 1,
                         .programa = 0,
                         .fecha = Hoy(),
                         .observacion = QStringLiteral("AJUSTE DE PRUEBA"),
                         .lineas = {}};
    const generador::ParametrosLibro p;
    for (int i = 0; i < kLineas; ++i)
        ajuste.lineas.push_back({.suministro = Suministro(i),
                                 .lote = generador::LoteDe(p, Suministro(i), 0),
                                 .cantidad = 1,
                                 .costo = QStringLiteral("1.50")});
    return ajuste;
}

void GuardarNegativo200(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    for (auto _ : estado) {
        estado.PauseTiming();
        const DatosNegativo ajuste = Ajuste(NumeroNegativoSiguiente());
        estado.ResumeTiming();
        if (!GuardarNegativo(ajuste)) {
            estado.SkipWithError("el ajuste no se guardó");
            break;
        }
    }
    estado.counters["lineas"] = kLineas;
}
BENCHMARK(GuardarNegativo200)->Unit(benchmark::kMillisecond);

// CargarSuministro de la ventana sobre el suministro de 50 lotes, con las cuatro alertas.
void CargarSuministro50Lotes(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = AlertaVencimiento = 1;
    VentanaActual = QStringLiteral("AlmNeg");
    FrmAlmNeg ventana(QStringLiteral("AlmNeg"));
    auto* fuente = ventana.findChild<QComboBox*>(QStringLiteral("CboFin"));
    CargarComboFuentes(fuente, true);
    fuente->setCurrentIndex(0);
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
