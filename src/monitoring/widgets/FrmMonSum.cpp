/*
 * Shows the batches of tracer supplies in the monitoring window that VentanaMonitoreo builds and
 * drives. The base calls CompletarNuevo once the shared lists are loaded, ComprobarGenerar before
 * any work, and Generar to lay out and fill the grid. Generar leaves the query it built in
 * consultaMonitoreo_, and Imprimir exports from that same member, so the report uses the SQL and
 * values of the last build instead of building them again from the panel.
 */
#include "monitoring/widgets/FrmMonSum.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaCargas.h"
#include "shell/Ventanas.h"

#include <QComboBox>

namespace {

// Built during static initialisation, so the key "MonSum" has its factory before any window is
// asked for.
const RegistroVentana registroFrmMonSum({"MonSum"}, [](const QString&) { return new FrmMonSum; });

DatosVentanaMonitoreo DatosFrmMonSum()
{
    // Each enter entry lists focus targets by preference, and the first enabled one wins. For
    // class 2 the base disables CboMun, so Enter in CboCoo goes on to CboSum.
    DatosVentanaMonitoreo datos{.titulo = QStringLiteral("Monitorear > Suministros"),
                                .grilla = "VfxSum",
                                .porMes = false,
                                .trazadores = true,
                                .ayudaGenerar = QStringLiteral("Generar información de consumo histórico."),
                                .enter = {{"CboIns", {"CboMon"}},
                                          {"CboMon", {"CboDep", "CboSum"}},
                                          {"CboDep", {"CboCoo", "CboMun", "CboSum"}},
                                          {"CboCoo", {"CboMun", "CboSum"}},
                                          {"CboMun", {"CboEst", "CboSum"}},
                                          {"CboEst", {"CboSum"}},
                                          {"CboSum", {"CboCla", "CboTri", "CmdGenerar"}},
                                          {"CboCla", {"CboTri"}},
                                          {"CboTri", {"CmdGenerar"}}},
                                .columnas = {}};
    // The index is the institution class and the values are zero-based grid columns. They must
    // follow the column order of the layouts, because the checkboxes and the grouping act on these
    // numbers.
    datos.columnas[1] = {.departamento = 0, .red = 1, .municipio = 2, .codigo = 3, .agrupar = {0, 1, 2}};
    datos.columnas[2] = {.departamento = 0, .codigo = 1, .agrupar = {0}};
    datos.columnas[3] = {.departamento = 0, .red = 1, .codigo = 2, .agrupar = {0, 1}};
    // Classes 4 and 5 copy entries 3 and 2, so those two must be filled first.
    datos.columnas[4] = datos.columnas[3];
    datos.columnas[5] = datos.columnas[2];
    return datos;
}

}  // namespace

FrmMonSum::FrmMonSum() : VentanaMonitoreo(DatosFrmMonSum()) {}

void FrmMonSum::CompletarNuevo()
{
    // The entry with no text lets the user go back to no supply: Panel() sets the tracer just when
    // the text is not empty.
    AgregarItemCombo(cboSum_, QString(), 0);
    CargarComboLista(cboMon_, 7, VistasTrazadores(), -1);
}

bool FrmMonSum::ComprobarGenerar()
{
    // The && chain stops at the first empty list, so the later checks do not run until that one is
    // filled.
    return !ValidarComboVacio(cboIns_, QStringLiteral("Seleccionar la institución de salud.")) &&
           !ValidarComboVacio(cboMon_, QStringLiteral("Seleccionar lo que desea monitorear.")) &&
           !ValidarComboVacio(cboPer_, QStringLiteral("Seleccionar el trimestre."));
}

QString FrmMonSum::Generar(ProgresoEnCurso& progreso)
{
    const PanelMonitoreo panel = Panel();
    // Filled by FamiliaDeTrazadores; the || below keeps ArmarTrazadores from running with a family
    // that was not found. Any text returned makes the base empty the grid and disable printing.
    FamiliaTrazadores familia;
    // Los SEDES no tienen familia de suministros trazadores.
    if (!FamiliaDeTrazadores(panel.institucion, familia) || !ArmarTrazadores(familia, panel, consultaMonitoreo_))
        return QStringLiteral("Las supervisiones de esta institución de salud no tienen suministros trazadores.");
    // The layout goes first: it sets the columns that the load then fills.
    DisponerGrilla(consultaMonitoreo_.diseno);
    progreso.Avanzar();
    const SentenciaMonitoreo& sentencia = consultaMonitoreo_.sentencia;
    CargarGrilla(vfx_, sentencia.sql, sentencia.valores, consultaMonitoreo_.columnas, QString(), false);
    progreso.Avanzar();
    return QString();
}

void FrmMonSum::Imprimir()
{
    // Position is the parameter number: cboCla_ is 0, cboIns_ is 1 and cboPer_ is 8. Reordering
    // this list moves the values in the report.
    ParametrosReporte parametros =
        ParametrosPanel({cboCla_, cboIns_, cboMon_, cboDep_, cboCoo_, cboMun_, cboEst_, cboSum_, cboPer_});
    PrepararOrdenTrazadores();
    const SentenciaMonitoreo& sentencia = consultaMonitoreo_.sentencia;
    ExportarReporte(QString::fromStdString(sentencia.sql), sentencia.valores,
                    {.Plantilla = consultaMonitoreo_.plantilla,
                     .FilaInicial = 10,
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = consultaMonitoreo_.claveReporte,
                     .ProtegerHoja = false,
                     .Parametros = &parametros});
}
