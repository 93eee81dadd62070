/*
 * Monitors which health units have reported for a chosen month, shows them in a grid closed by a
 * count row, and exports the same list to a report template. The institution chosen decides
 * whether the second combo is needed and which choices it offers. Generating resolves the scope
 * and its query from the panel and keeps both in members. Printing, column handling and the count
 * row then work from that stored state, so a successful generation has to come before printing.
 */
#include "monitoring/widgets/FrmMonPun.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Servicios.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {

// Nothing else here refers to this object: its constructor, run at static initialization, ties the
// "MonPun" key to the factory. The factory ignores its string argument.
const RegistroVentana registroFrmMonPun({"MonPun"}, [](const QString&) { return new FrmMonPun; });

constexpr quint32 kColorFilaCuentaReportados = 0xC07000;

DatosVentanaMonitoreo DatosFrmMonPun()
{
    DatosVentanaMonitoreo datos{.titulo = QStringLiteral("Monitorear > Puntos de Información (PI)"),
                                .grilla = "VfxPun",
                                .porMes = true,
                                .trazadores = false,
                                .ayudaGenerar = QStringLiteral("Generar información de Puntos de Información (PI)."),
                                .enter = {{"CboIns", {"CboMon", "CboDep", "CboMes"}},
                                          {"CboMon", {"CboDep"}},
                                          {"CboDep", {"CboCoo", "CboMun", "CboCla"}},
                                          {"CboCoo", {"CboMun", "CboCla"}},
                                          {"CboMun", {"CboEst", "CboCla"}},
                                          {"CboEst", {"CboCla", "CboMes"}},
                                          {"CboCla", {"CboMes"}},
                                          {"CboMes", {"CmdGenerar"}}},
                                .columnas = {}};
    // Indexed by institution class, 1 to 6, with zero-based grid columns. In class 1 the code is
    // column 3 because department, network and municipality fill 0 to 2, the same three that are
    // grouped. Entry 0 is not filled, since ClaseColumnas turns class 0 into the class of the
    // chosen warehouse. The positions must follow the column order of the scope's design.
    datos.columnas[1] = {.departamento = 0, .red = 1, .municipio = 2, .codigo = 3, .agrupar = {0, 1, 2}};
    datos.columnas[2] = {.departamento = 0, .municipio = 1, .codigo = 2, .anchoMunicipio = 2000, .agrupar = {0, 1}};
    datos.columnas[3] = {.departamento = 0, .codigo = 1, .agrupar = {0}};
    datos.columnas[4] = {.departamento = 0, .red = 1, .codigo = 2, .agrupar = {0, 1}};
    datos.columnas[5] = {.departamento = 0, .codigo = 1, .agrupar = {0}};
    datos.columnas[6] = {.codigo = 0, .agrupar = {}};
    return datos;
}

}  // namespace

FrmMonPun::FrmMonPun() : VentanaMonitoreo(DatosFrmMonPun()) {}

// The value 0 stands for all the warehouse classes together; the other methods test for it to ask
// for a second choice in cboMon_.
void FrmMonPun::CompletarNuevo() { AgregarItemCombo(cboIns_, QStringLiteral("Almacén (CRU/MUU/MUR/CRR/SEDES)"), 0); }

void FrmMonPun::AlElegirInstitucion(int clase)
{
    if (cboIns_->currentIndex() < 0) return;
    {
        // Clearing must not fire the combo's change handlers while its list is half replaced; the
        // block ends with this scope, before the new list is loaded.
        const QSignalBlocker bloqueo(cboMon_);
        cboMon_->clear();
    }
    if (clase == 0 || clase == 1) {
        FijarColorFondo(cboMon_, kColorBlanco);
        cboMon_->setEnabled(true);
        if (clase == 0)
            CargarComboLista(cboMon_, 5,
                             {QStringLiteral("Almacén (CRU)"), QStringLiteral("Almacén (MUU)"),
                              QStringLiteral("Almacén (MUR)"), QStringLiteral("Almacén (CRR)"),
                              QStringLiteral("Almacén (SEDES)")},
                             -1);
        else
            CargarComboLista(cboMon_, 3,
                             {QString::fromUtf8(kOrigenArchivoConsolidacion), QString::fromUtf8(kOrigenRegistroManual),
                              QStringLiteral("Todos")},
                             -1);
    } else {
        FijarColorFondo(cboMon_, kColorSombraBoton);
        cboMon_->setEnabled(false);
    }
}

// Con el almacén, las casillas actúan sobre las columnas del diseño de su clase.
int FrmMonPun::ClaseColumnas() const
{
    const int clase = VentanaMonitoreo::ClaseColumnas();
    if (clase != 0) return clase;
    // Warehouse classes start at 2, one above the value stored in the combo: a value of 1 gives
    // class 2. With nothing chosen yet, -1 means no class.
    return cboMon_->currentIndex() < 0 ? -1 : DatoCombo(cboMon_) + 1;
}

bool FrmMonPun::ComprobarGenerar()
{
    if (ValidarComboVacio(cboIns_, QStringLiteral("Seleccionar la institución de salud."))) return false;
    const int clase = DatoCombo(cboIns_);
    // Only classes 0 and 1 fill cboMon_; for the others it is empty and disabled, so requiring it
    // would block them for good.
    if ((clase == 0 || clase == 1) &&
        ValidarComboVacio(cboMon_, QStringLiteral("Seleccionar lo que desea monitorear.")))
        return false;
    return !ValidarComboVacio(cboPer_, QStringLiteral("Seleccionar el mes."));
}

// Returns an empty string on success, or the message to show when the choice has no scope; in that
// case the grid is left untouched.
QString FrmMonPun::Generar(ProgresoEnCurso& progreso)
{
    const PanelMonitoreo panel = Panel();
    if (!AlcanceDeReportados(panel.institucion, panel.monitoreo, alcance_))
        return QStringLiteral("No hay información de reportes para lo elegido.");
    DisponerGrilla(alcance_.Diseno());
    progreso.Avanzar();
    consultaMonitoreo_ = ConsultaReportados(alcance_, panel);
    CargarGrilla(vfx_, consultaMonitoreo_.sql, consultaMonitoreo_.valores, alcance_.columnas, QString(), false);
    progreso.Avanzar();
    // Must follow the load, because the count is taken from the number of rows in the grid.
    TotalizarReportados();
    return QString();
}

void FrmMonPun::TotalizarReportados()
{
    vfx_->AgregarFila();
    const int fila = vfx_->Filas() - 1;
    ColorTextoFila(vfx_, fila, kColorBlanco);
    ColorFondoFila(vfx_, fila, kColorFilaCuentaReportados, true);
    // Two rows are not records: the heading and the count row just added. With 12 units the grid
    // has 14 rows and shows 12; with none it has 2 and shows 0.
    vfx_->FijarTexto(fila, alcance_.columnaCuenta, QString::number(vfx_->Filas() - 2));
    // Pintar la fila llevó la celda actual a su última columna: la lista vuelve a mostrarse
    // desde la primera.
    vfx_->FijarColumna(0);
}

// La fila de cuenta no es un registro: sin filas de datos no hay qué imprimir.
bool FrmMonPun::FilasParaImprimir() const { return vfx_->Filas() > 2; }

void FrmMonPun::Imprimir()
{
    ParametrosReporte parametros = ParametrosPanel({cboCla_, cboIns_, cboMon_, cboDep_, cboCoo_, cboMun_, cboEst_});
    // The stored query is exported rather than the grid, so the count row does not reach the
    // report.
    ExportarReporte(QString::fromStdString(consultaMonitoreo_.sql), consultaMonitoreo_.valores,
                    {.Plantilla = alcance_.Plantilla(),
                     .FilaInicial = 10,
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = alcance_.ClaveReporte(),
                     .ProtegerHoja = false,
                     .Parametros = &parametros});
}
