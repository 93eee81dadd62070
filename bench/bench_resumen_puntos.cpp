// Las matrices del resumen de los puntos sobre la base nacional (CarpetaNacional): la recepción
// del IMM de la gestión, un año de uso de suministros y la disponibilidad de 30 suministros.

#include "EscritorioBanco.h"
#include "EscrituraBanco.h"
#include "GeneradorDatos.h"
#include "TamanoBanco.h"

#include "platform/widgets/Grilla.h"
#include "points/ResumenPuntos.h"
#include "points/widgets/FrmQumPunRe1.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const generador::ParametrosNacional kNacionalResumen;

void BaseResumenPuntos()
{
    // Static, so the folder is requested once per process, while the globals and the connection
    // are set again for each benchmark.
    static const QString carpeta = generador::CarpetaNacional(kNacionalResumen);
    FijarCarpetaPrograma(carpeta);
    GestionActual = kNacionalResumen.libro.anio;
    AbrirBaseDatos();
    CargarNombresFuentes();
}

// La ventana del modo con "&Nuevo" ya pulsado y el tipo elegido en CboCol.
std::unique_ptr<FrmQumPunRe1> ResumenAbierto(const char* codigo, const char* columna = nullptr)
{
    // The global and the constructor argument carry the same code, and the global is set before
    // the window is built.
    VentanaActual = QString::fromLatin1(codigo);
    auto resumen = std::make_unique<FrmQumPunRe1>(VentanaActual);
    resumen->resize(1200, 700);
    resumen->show();
    resumen->findChild<QPushButton*>("CmdNuevo")->click();
    // Without a column, CboCol stays as the window left it. The text must match an entry exactly:
    // findText returns -1 otherwise, and that would clear the selection.
    if (columna) {
        auto* combo = resumen->findChild<QComboBox*>("CboCol");
        combo->setCurrentIndex(combo->findText(QString::fromUtf8(columna)));
    }
    // Handles the pending show and paint events here, so the first timed pass does not pay for
    // them.
    QApplication::processEvents();
    return resumen;
}

void ElegirCriterioResumen(FrmQumPunRe1& resumen, const QString& criterio)
{
    auto* combo = resumen.findChild<QComboBox*>("CboBus");
    combo->setCurrentIndex(combo->findText(criterio));
    // Qt emits activated only for a user's choice, not for setCurrentIndex. Emitting it by hand
    // also lets every pass repeat the same criterion, when the index no longer changes.
    emit combo->activated(combo->currentIndex());
    QApplication::processEvents();
}

// Subtracts one row from the grid's count, so a grid of 501 rows reports 500.
double FilasResumen(const QWidget& ventana) { return double(ventana.findChild<Grilla*>("VfxRep")->Filas() - 1); }

void RecepcionImm(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseResumenPuntos();
    auto resumen = ResumenAbierto("QumPunRepInf");
    // The window is opened once, outside the loop; a pass covers choosing the criterion and the
    // events it leaves pending.
    for (auto _ : estado) ElegirCriterioResumen(*resumen, QStringLiteral("IMM"));
    estado.counters["puntos"] = FilasResumen(*resumen);
}
BENCHMARK(RecepcionImm)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

void UsoSuministrosAnio(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseResumenPuntos();
    auto resumen = ResumenAbierto("QumPunRepUso", "Suministros");
    for (auto _ : estado) ElegirCriterioResumen(*resumen, QStringLiteral("Todos"));
    estado.counters["puntos"] = FilasResumen(*resumen);
}
BENCHMARK(UsoSuministrosAnio)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(3));

// La consulta y la carga de la disponibilidad de los 30 primeros suministros en el cuarto trimestre.
void Disponibilidad30(benchmark::State& estado)
{
    EscritorioBanco escritorio;
    BaseResumenPuntos();
    BaseDatos& bd = ConexionActual();
    // Marks the 30 rows before timing starts; SuministrosMarcados then reads the marked ones
    // inside the loop, so that query counts too.
    EscribirBanco(bd,
                  "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId IN "
                  "(SELECT SelId FROM TblSeleccion WHERE SelId > 0 ORDER BY SelTip, SelCod LIMIT 30)");
    Grilla grilla;
    for (auto _ : estado) {
        const std::vector<SuministroMarcado> suministros = SuministrosMarcados(bd);
        const SentenciaMatriz sentencia = SentenciaDisponibilidad(suministros, {kNacionalResumen.libro.anio, 4});
        // The same grid serves all passes, so each one empties it before loading.
        VaciarGrilla(&grilla, true);
        // 34 is 4 leading columns plus 30 marked rows, the same sum the load below makes from
        // suministros.size(). Changing the LIMIT means changing this number too.
        IniciarGrilla(&grilla, 34, QStringList(34, QString()));
        CargarGrillaNulos(&grilla, sentencia.sql, sentencia.valores, 4 + int(suministros.size()), QString(), false);
    }
    estado.counters["puntos"] = double(grilla.Filas() - 1);
    // Clears the marks so they do not stay in the generated base, which is used again. It resets
    // every row with SelCla = 1, not just the 30 chosen above.
    EscribirBanco(bd, "UPDATE TblSeleccion SET SelCla = 0 WHERE SelCla = 1");
}
BENCHMARK(Disponibilidad30)->Unit(benchmark::kMillisecond)->Iterations(Vueltas(5));

}  // namespace
