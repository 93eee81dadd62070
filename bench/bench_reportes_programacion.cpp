// Mide las programaciones y solicitudes de cotización guardadas con 5,000 de cada una (la
// más nueva de 2,000 líneas): abrir su lista y buscar en ella (< 50 ms), mostrar la de
// 2,000 líneas en su reporte (< 100 ms), imprimirla (< 300 ms) y eliminarla (< 50 ms).
#include "database/CrearBaseDatos.h"
#include "platform/widgets/Grilla.h"
#include "programming/ReportesProgramacion.h"
#include "programming/widgets/FrmAdqRep.h"
#include "programming/widgets/FrmOtrLisAdq.h"
#include "programming/widgets/FrmOtrLisPgs.h"
#include "programming/widgets/FrmProRep.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/SentenciaLista.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kGuardadosBanco = 5000;
constexpr int kLineasBanco = 2000;

// Writes 2,000 lines under the same id in both line tables, one per supply from 1 to 2,000,
// matching the ids loaded in TblSeleccion. It opens no transaction of its own: both callers hold
// one open around it, which also keeps their header and its lines in a single commit. The fixed
// consumption of 78 is the sum of the twelve months, 1 + 2 + ... + 12.
void GuardarLineasBanco(BaseDatos& bd, int id)
{
    Consulta programacion(bd,
                          "INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, PgmMs1, PgmMs2, PgmMs3, PgmMs4, PgmMs5, "
                          "PgmMs6, PgmMs7, PgmMs8, PgmMs9, PgmMs10, PgmMs11, PgmMs12, PgmCPM, PgmCon, PgmInc, PgmObs) "
                          "VALUES (?, ?, '2.50', 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 7, 78, 15, '0')");
    Consulta cotizacion(bd, "INSERT INTO TblCotizacion (CotId, SelId, CotCan, CotCos) VALUES (?, ?, 40, '1.25')");
    for (int sel = 1; sel <= kLineasBanco; ++sel) {
        programacion.Enlazar({id, sel});
        programacion.Ejecutar();
        cotizacion.Enlazar({id, sel});
        cotizacion.Ejecutar();
    }
}

// Fills the shared base on the first call only; the static folder keeps it on disk until the
// process ends. The programming and quotation tables receive the same ids, so a benchmark can
// switch class with its argument and still work on equivalent data.
void PrepararBaseProgramacion()
{
    static QTemporaryDir carpeta;
    static bool lista = false;
    // These two globals are set before the early return, so each benchmark starts with the same
    // values even when the base is already built and something else has changed them.
    GestionActual = 2026;
    VentanaActual = QStringLiteral("Mdi");
    if (lista) return;
    FijarCarpetaPrograma(carpeta.path());
    CrearBaseDatos(RutaBaseDatos());
    // QFile::copy does not create missing directories, so the folder must exist before the
    // template is copied into it.
    QDir(carpeta.path()).mkpath(QStringLiteral("Reportes"));
    QFile::copy(QStringLiteral(QUMA_RECURSOS "/Reportes/ProRepCon.zok"),
                QDir(carpeta.path()).filePath(QStringLiteral("Reportes/ProRepCon.zok")));
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // One transaction covers the whole load; committing each of these thousands of inserts
    // separately would make the preparation far slower.
    Transaccion transaccion(bd);
    bd.Ejecutar("INSERT INTO TblFinanciamiento (FinId, FinNom, FinSgs) VALUES (1, 'SUS', 'S'), (2, 'SUMI', 'P')");
    bd.Ejecutar("INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (4, 'ITS', 'ITS', 1, 1)");
    Consulta suministro(bd,
                        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelCla, "
                        "SelAct) VALUES (?, ?, ?, ?, 'TABLETA', '500 mg', '0', 0, 1)");
    for (int sel = 1; sel <= kLineasBanco; ++sel) {
        suministro.Enlazar(
            {sel, sel % 6 + 1, QStringLiteral("S%1").arg(sel), QStringLiteral("SUMINISTRO %1").arg(sel)});
        suministro.Ejecutar();
    }
    // This insert and the next one take their five values in the same order (id, source, program,
    // point, date), which is what allows a single list to be bound to both. A placeholder added to
    // one must be added to the other.
    Consulta programacion(bd,
                          "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId, PgsPer, PgsPro, PgsCla, "
                          "PgsPun, PgsFch) VALUES (?, 1, ?, ?, 'enero - diciembre, 2025', '1/1', '0', ?, ?)");
    Consulta cotizacion(bd,
                        "INSERT INTO TblCotizaciones (CotId, FinId, PrgId, CotPun, CotTip, CotLis, CotSol, CotCla, "
                        "CotFch) VALUES (?, ?, ?, ?, 'Trimestral', 'Lista (CPT)', '1/1', '0', ?)");
    Consulta lineaProgramacion(bd,
                               "INSERT INTO TblProgramacion (PgsId, SelId, PgmCos, PgmCon, PgmInc, PgmObs) "
                               "VALUES (?, 1, '1', 10, 10, '0')");
    Consulta lineaCotizacion(bd, "INSERT INTO TblCotizacion (CotId, SelId, CotCan, CotCos) VALUES (?, 1, 1, '1')");
    // Stops at 4,999, leaving id 5,000 for the large one saved after the loop. Each of these gets
    // a single line, so the lists are long while their contents stay small.
    for (int id = 1; id < kGuardadosBanco; ++id) {
        // Every third id goes to source 2 with program 4; the rest use source 1 and program 0.
        const int fuente = id % 3 == 0 ? 2 : 1;
        // For id 3 this gives source 2, program 4, "C.S. PUNTO 3" and "2021-04-04 10:00:00". Years
        // run from 2018 to 2025, and days stop at 28 so that the date is valid in any month. Month
        // and day are padded to two digits, which keeps the text in chronological order when
        // compared. Point names repeat every 500 ids.
        const QVariantList valores{id, fuente, fuente == 2 ? 4 : 0, QStringLiteral("C.S. PUNTO %1").arg(id % 500),
                                   QStringLiteral("20%1-%2-%3 10:00:00")
                                       .arg(18 + id % 8)
                                       .arg(id % 12 + 1, 2, 10, QLatin1Char('0'))
                                       .arg(id % 28 + 1, 2, 10, QLatin1Char('0'))};
        programacion.Enlazar(valores);
        programacion.Ejecutar();
        cotizacion.Enlazar(valores);
        cotizacion.Ejecutar();
        lineaProgramacion.Enlazar({id});
        lineaProgramacion.Ejecutar();
        lineaCotizacion.Enlazar({id});
        lineaCotizacion.Ejecutar();
    }
    // Its date falls after the 2025 limit of the generated ones, which makes this the newest of
    // both classes.
    const QVariantList ultima{kGuardadosBanco, 1, 0, QStringLiteral("TODOS"), QStringLiteral("2026-01-05")};
    programacion.Enlazar(ultima);
    programacion.Ejecutar();
    cotizacion.Enlazar(ultima);
    cotizacion.Ejecutar();
    GuardarLineasBanco(bd, kGuardadosBanco);
    transaccion.Confirmar();
    lista = true;
}

// La lista abierta con su primera carga (0 programaciones, 1 solicitudes).
void BM_AbrirListaGuardados(benchmark::State& estado)
{
    PrepararBaseProgramacion();
    int filas = 0;
    for (auto _ : estado) {
        // The dialog is created and destroyed inside the round, so both costs are measured. It is
        // never shown: the grid is read as soon as the constructor returns, and one row is
        // subtracted for the titles.
        std::unique_ptr<QDialog> lista;
        if (estado.range(0) == 0) lista = std::make_unique<FrmOtrLisPgs>();
        else lista = std::make_unique<FrmOtrLisAdq>();
        filas = lista->findChild<Grilla*>(QStringLiteral("VfxLis"))->Filas() - 1;
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_AbrirListaGuardados)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Una búsqueda de la lista que recorre todas (día y año de la fecha, y punto).
void BM_BuscarListaGuardados(benchmark::State& estado)
{
    PrepararBaseProgramacion();
    const ClaseGuardado clase = estado.range(0) == 0 ? ClaseGuardado::Programacion : ClaseGuardado::Cotizacion;
    BarraBusqueda fecha{.buscar = true,
                        .columna = QStringLiteral("Fecha"),
                        .caja = QString(),
                        .cajas = {"5", "", "2023"}};
    // The text "C.S. PUNTO 49" is contained in the names of point 49 and of points 490 to 499:
    // eleven names with ten ids each, 110 rows in each table.
    BarraBusqueda punto{.buscar = true,
                        .columna = QStringLiteral("Punto de Información"),
                        .caja = "C.S. PUNTO 49",
                        .cajas = {}};
    int filas = 0;
    for (auto _ : estado) {
        // Reset in each round, so the counter holds the rows of one round, with the date and point
        // searches added together. Building each statement is part of the measured time.
        filas = 0;
        for (const BarraBusqueda& barra : {fecha, punto}) {
            LecturaLista lectura(ConexionActual(), SentenciaListaGuardados(clase, barra));
            while (lectura.Siguiente()) ++filas;
        }
    }
    estado.counters["filas"] = filas;
}
BENCHMARK(BM_BuscarListaGuardados)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// La de 2,000 líneas mostrada en su reporte (0 programación, 1 solicitud).
void BM_MostrarGuardado(benchmark::State& estado)
{
    PrepararBaseProgramacion();
    int filas = 0;
    for (auto _ : estado) {
        // Each round builds a new window and loads it, so no grid is reused. The id picks the
        // saved lines, while the heading data is passed as text and repeats what was stored, with
        // 2026-01-05 written as 05/01/2026.
        if (estado.range(0) == 0) {
            FrmProRep reporte(QStringLiteral("ProRepCon"));
            reporte.CargarProgramaciones(kGuardadosBanco, "SUS", "", "TODOS", "enero - diciembre, 2025", "1/1", "0",
                                         "05/01/2026");
            filas = reporte.findChild<Grilla*>(QStringLiteral("VfxRep"))->Filas() - 1;
        } else {
            FrmAdqRep reporte(QStringLiteral("AdqRepCot"));
            reporte.CargarCotizaciones(kGuardadosBanco, "SUS", "", "TODOS", "05/01/2026", "Trimestral", "Lista (CPT)",
                                       "1/1", "0");
            filas = reporte.findChild<Grilla*>(QStringLiteral("VfxRep"))->Filas() - 1;
        }
    }
    estado.counters["lineas"] = filas;
}
BENCHMARK(BM_MostrarGuardado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "&Imprimir" de la programación de 2,000 líneas: el libro escrito con la plantilla.
void BM_ImprimirProgramacion(benchmark::State& estado)
{
    PrepararBaseProgramacion();
    FrmProRep reporte(QStringLiteral("ProRepCon"));
    // Loaded once, outside the loop, so that only printing is measured. QPushButton::click runs
    // the connected slots before returning, so work done directly in them falls inside the round.
    reporte.CargarProgramaciones(kGuardadosBanco, "SUS", "", "TODOS", "enero - diciembre, 2025", "1/1", "0",
                                 "05/01/2026");
    auto* imprimir = reporte.findChild<QPushButton*>(QStringLiteral("CmdImprimir"));
    for (auto _ : estado) imprimir->click();
}
BENCHMARK(BM_ImprimirProgramacion)->Unit(benchmark::kMillisecond);

// La eliminación de la de 2,000 líneas (0 programación, 1 solicitud), vuelta a guardar fuera de la medida.
void BM_EliminarGuardado(benchmark::State& estado)
{
    PrepararBaseProgramacion();
    const ClaseGuardado clase = estado.range(0) == 0 ? ClaseGuardado::Programacion : ClaseGuardado::Cotizacion;
    BaseDatos& bd = ConexionActual();
    for (auto _ : estado) {
        // Only this call is timed. The id is always the same, so it has to be saved again before
        // the next round or there would be nothing left to delete.
        EliminarGuardado(clase, kGuardadosBanco);
        estado.PauseTiming();
        {
            // The inner block destroys the transaction before the clock resumes, which keeps its
            // closing out of the measurement as well.
            Transaccion transaccion(bd);
            // The four tables are cleared whichever class was deleted. GuardarLineasBanco writes
            // lines for both, so the class that was not deleted would otherwise end up with its
            // 2,000 lines repeated, and its header too.
            bd.Ejecutar("DELETE FROM TblProgramacion WHERE PgsId = ?", {kGuardadosBanco});
            bd.Ejecutar("DELETE FROM TblCotizacion WHERE CotId = ?", {kGuardadosBanco});
            bd.Ejecutar("DELETE FROM TblProgramaciones WHERE PgsId = ?", {kGuardadosBanco});
            bd.Ejecutar("DELETE FROM TblCotizaciones WHERE CotId = ?", {kGuardadosBanco});
            bd.Ejecutar("INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId) VALUES (?, 1, 1, 0)",
                        {kGuardadosBanco});
            bd.Ejecutar(
                "INSERT INTO TblCotizaciones (CotId, FinId, PrgId, CotPun, CotTip, CotLis, CotSol, CotCla, "
                "CotFch) VALUES (?, 1, 0, 'TODOS', 'Trimestral', 'Lista (CPT)', '1/1', '0', '2026-01-05')",
                {kGuardadosBanco});
            GuardarLineasBanco(bd, kGuardadosBanco);
            transaccion.Confirmar();
        }
        estado.ResumeTiming();
    }
}
// With no fixed number of rounds, the library picks one from the measured time alone. The whole
// run therefore lasts much longer than the reported figures suggest, since each deletion brings an
// unmeasured refill of 4,000 lines.
BENCHMARK(BM_EliminarGuardado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
