// La ventana de distribución sobre un libro de 1.000.000 de filas: el guardado de una
// distribución de 200 líneas con sus controles dentro de la transacción (< 150 ms) y la
// carga de un suministro de 50 lotes en el renglón, con todas las alertas (< 20 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "shared/Programa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "warehouse/Distribuciones.h"
#include "warehouse/widgets/FrmDisDis.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;
constexpr int kSuministroLotes = 1;
constexpr int kLotesSuministro = 50;

// Una copia de la base generada, con hoy el último día de su gestión y el suministro 1
// llevado a 50 lotes con saldo.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        CopiarBaseBanco(carpeta.path(), [](LibroBanco& libro) {
            const generador::ParametrosLibro p;
            for (int i = libro.LotesDe(kSuministroLotes); i < kLotesSuministro; ++i) {
                const int lote = libro.Lote(QStringLiteral("EXTRA-%1").arg(i), QDate(p.anio + 1, 1 + i % 12, 28),
                                            QStringLiteral("1.75"));
                libro.Entrada(kSuministroLotes, lote, 500, QStringLiteral("1.75"), QDate(p.anio, 12, 1));
            }
        });
        return true;
    }();
    (void)lista;
    AbrirFinGestionBanco(carpeta.path());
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
        lineas.push_back(
            {.suministro = pares.Entero(0), .lote = pares.Entero(1), .cantidad = 1, .costo = QStringLiteral("2.75")});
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
    VentanaActual = QStringLiteral("DisDis");
    FrmDisDis ventana(QStringLiteral("DisDis"));
    ventana.findChild<QPushButton*>(QStringLiteral("CmdNuevo"))->click();
    ventana.findChild<QComboBox*>(QStringLiteral("CboFin"))->setCurrentIndex(0);
    MedirCargaLotes(estado, ventana, kSuministroLotes);
}
BENCHMARK(CargarSuministro50Lotes)->Unit(benchmark::kMillisecond);

}  // namespace
