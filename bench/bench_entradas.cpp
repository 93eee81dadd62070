// La entrada del almacén sobre un libro de 1.000.000 de filas: el guardado de una entrada de
// 200 líneas (< 100 ms), el de un ajuste positivo con las mismas líneas (< 100 ms) y la carga de un suministro en el renglón de la ventana con todas
// sus alertas (< 20 ms).
#include "EscritorioBanco.h"
#include "GeneradorDatos.h"

#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/CombosReferencia.h"
#include "warehouse/Entradas.h"
#include "warehouse/Positivos.h"
#include "warehouse/widgets/FrmAlmEnt.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLineas = 200;

// Una copia de la base generada (la generada queda para los demás bancos), con hoy el último
// día de su gestión: diciembre está abierto y noviembre tiene su IMMA.
void PrepararBase()
{
    static QTemporaryDir carpeta;
    static const bool lista = [] {
        const generador::ParametrosLibro p;
        QFile::copy(QDir(generador::CarpetaLibro(p)).filePath(kArchivoBaseDatos), carpeta.filePath(kArchivoBaseDatos));
        return true;
    }();
    (void)lista;
    FijarCarpetaPrograma(carpeta.path());
    GestionActual = generador::ParametrosLibro{}.anio;
    FijarAhora(QDateTime(QDate(GestionActual, 12, 31), QTime(10, 0)));
    EtapaActual = 8;
    AbrirBaseDatos();
}

// 200 suministros distintos con lotes nuevos (de la serie dada); uno de cada cuatro
// valoriza su costo.
DatosEntrada Entrada(int numero, const QString& serie = QStringLiteral("B"))
{
    DatosEntrada entrada{.numero = numero,
                         .proveedor = 1,
                         .representante = 1,
                         .documento = QString::number(numero),
                         .fuente = 1,
                         .programa = 0,
                         .fecha = Hoy(),
                         .observacion = QStringLiteral("ENTRADA DE PRUEBA"),
                         .lineas = {}};
    for (int i = 0; i < kLineas; ++i) {
        const bool sube = i % 4 == 0;
        entrada.lineas.push_back({.suministro = 1 + (i * 7) % generador::ParametrosLibro{}.suministros,
                                  .lote = QStringLiteral("%1%2-%3").arg(serie).arg(numero).arg(i),
                                  .generico = QStringLiteral("SI"),
                                  .nacional = QStringLiteral("NO"),
                                  .vencimiento = QDate(GestionActual + 2, 2, 1),
                                  .cantidad = 100 + i,
                                  .costo = QStringLiteral("2.75"),
                                  .valorizar = sube,
                                  .costoValor = sube ? QStringLiteral("2.75") : QStringLiteral("1.50")});
    }
    return entrada;
}

void GuardarEntrada200(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    for (auto _ : estado) {
        estado.PauseTiming();
        const DatosEntrada entrada = Entrada(NumeroEntradaSiguiente());
        estado.ResumeTiming();
        if (!GuardarEntrada(entrada)) {
            estado.SkipWithError("la entrada no se guardó");
            break;
        }
    }
    estado.counters["lineas"] = kLineas;
}
BENCHMARK(GuardarEntrada200)->Unit(benchmark::kMillisecond);

void GuardarPositivo200(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    for (auto _ : estado) {
        estado.PauseTiming();
        const int numero = NumeroPositivoSiguiente();
        DatosPositivo ajuste;
        static_cast<DatosEntrada&>(ajuste) = Entrada(numero, QStringLiteral("P"));
        ajuste.tipo = 21;
        estado.ResumeTiming();
        if (!GuardarPositivo(ajuste)) {
            estado.SkipWithError("el ajuste no se guardó");
            break;
        }
    }
    estado.counters["lineas"] = kLineas;
}
BENCHMARK(GuardarPositivo200)->Unit(benchmark::kMillisecond);

// CargarSuministro de la ventana con las alertas de saldo, costo y disponibilidad encendidas.
void CargarSuministroConAlertas(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    PrepararBase();
    AlertaSaldo = AlertaCosto = AlertaDisponibilidad = 1;
    VentanaActual = QStringLiteral("AlmEnt");
    FrmAlmEnt ventana(QStringLiteral("AlmEnt"));
    auto* fuente = ventana.findChild<QComboBox*>(QStringLiteral("CboFin"));
    CargarComboFuentes(fuente, true);
    fuente->setCurrentIndex(0);
    int suministro = 0;
    for (auto _ : estado) {
        suministro = suministro % 2000 + 1;
        ventana.CargarSuministro(suministro, QStringLiteral("M-%1").arg(suministro), QStringLiteral("SUMINISTRO"),
                                 QStringLiteral("1.50"));
    }
}
BENCHMARK(CargarSuministroConAlertas)->Unit(benchmark::kMillisecond);

}  // namespace
