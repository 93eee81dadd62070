// El ajuste negativo sobre un libro de 1.000.000 de filas: la carga de un suministro con 50
// lotes activos en el editor de la ventana, con todas sus alertas (< 20 ms), y el guardado
// de un ajuste de 200 líneas con la revisión de sus lotes (< 150 ms).
#include "DocumentosBanco.h"
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "shared/Programa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/CombosReferencia.h"
#include "warehouse/Negativos.h"
#include "warehouse/widgets/FrmAlmNeg.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;
constexpr int kLotesSuministro = 50;
constexpr int kSuministroLotes = 1;

int Suministro(int linea) { return 1 + (linea * 7) % generador::ParametrosLibro{}.suministros; }

// Una copia de la base generada, con hoy el último día de su gestión. El suministro 1 llega
// a 50 lotes activos y el primer lote de cada suministro de las líneas recibe existencias de
// sobra para muchos ajustes.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        CopiarBaseBanco(carpeta.path(), [](LibroBanco& libro) {
            const generador::ParametrosLibro p;
            const QDate fecha(2021, 12, 30);
            libro.bd.Ejecutar("UPDATE TblLotes SET LotAct = 1");
            for (int k = libro.LotesDe(kSuministroLotes); k < kLotesSuministro; ++k) {
                const int lote = libro.Lote(QStringLiteral("N-%1").arg(k), QDate(2022 + k % 3, 1 + k % 12, 28),
                                            QStringLiteral("%1.25").arg(k));
                libro.Entrada(kSuministroLotes, lote, 10 + k, QStringLiteral("1.50"), fecha);
            }
            for (int i = 0; i < kLineas; ++i)
                libro.Entrada(Suministro(i), generador::LoteDe(p, Suministro(i), 0), 1'000'000, QStringLiteral("1.50"),
                              fecha);
        });
        return true;
    }();
    (void)lista;
    AbrirFinGestionBanco(carpeta.path());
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
    VentanaActual = QStringLiteral("AlmNeg");
    FrmAlmNeg ventana(QStringLiteral("AlmNeg"));
    auto* fuente = ventana.findChild<QComboBox*>(QStringLiteral("CboFin"));
    CargarComboFuentes(fuente, true);
    fuente->setCurrentIndex(0);
    MedirCargaLotes(estado, ventana, kSuministroLotes);
}
BENCHMARK(CargarSuministro50Lotes)->Unit(benchmark::kMillisecond);

}  // namespace
