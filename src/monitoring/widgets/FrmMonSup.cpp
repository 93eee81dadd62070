/*
 * Shows the answers of automatic supervisions, either as a list for a class of unit or for a
 * single unit with its supervisor. Generar turns the panel into a view and a scope, lays out the
 * grid, fills it and colours the error percentages. The scope and the query stay in alcance_ and
 * consultaMonitoreo_, from which Imprimir takes the template, the starting row, the report key and
 * the data. Generar therefore has to run before an export, and the two members have to change
 * together.
 */
#include "monitoring/widgets/FrmMonSup.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/Servicios.h"
#include "shared/ValoresMenu.h"
#include "shared/widgets/Campos.h"
#include "shared/widgets/Combos.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"
#include "shell/Ventanas.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const RegistroVentana registroFrmMonSup({"MonSup"}, [](const QString&) { return new FrmMonSup; });

DatosVentanaMonitoreo DatosFrmMonSup()
{
    // With preguntas the base creates CboPta and TxtRes, which is why this class uses txtRes_
    // without testing it. With imprimirTrasNuevo the print button is enabled right after "&Nuevo";
    // pressing it still needs at least one data row in the grid.
    DatosVentanaMonitoreo datos{.titulo = QStringLiteral("Monitorear > Supervisión Automática"),
                                .grilla = "VfxSup",
                                .porMes = false,
                                .trazadores = false,
                                .ayudaGenerar = QStringLiteral("Generar información de consumo histórico."),
                                .enter = {{"CboIns", {"CboMon"}},
                                          {"CboMon", {"CboDep", "CboPta"}},
                                          {"CboDep", {"CboCoo", "CboMun", "CboPta"}},
                                          {"CboCoo", {"CboMun", "CboPta"}},
                                          {"CboMun", {"CboEst", "CboPta"}},
                                          {"CboEst", {"CboPta"}},
                                          {"CboPta", {"CboCla", "CboTri", "CmdGenerar"}},
                                          {"CboCla", {"CboTri"}},
                                          {"CboTri", {"CmdGenerar"}}},
                                .columnas = {},
                                .preguntas = true,
                                .imprimirTrasNuevo = true};
    // Las casillas actúan sobre las columnas de lugar de los diseños de cada clase.
    datos.columnas[1] = {.departamento = 0, .red = 1, .municipio = 2, .codigo = 3, .agrupar = {0, 1, 2}};
    // In this class the municipality sits in column 1, and 2300 is the width its checkbox gives
    // back when the column is shown again.
    datos.columnas[2] = {.departamento = 0, .municipio = 1, .codigo = 2, .anchoMunicipio = 2300, .agrupar = {0, 1}};
    datos.columnas[3] = {.departamento = 0, .codigo = 1, .agrupar = {0}};
    datos.columnas[4] = {.departamento = 0, .red = 1, .codigo = 2, .agrupar = {0, 1}};
    datos.columnas[5] = {.departamento = 0, .codigo = 1, .agrupar = {0}};
    // With an empty grouping list, AplicarAgrupar returns without touching the grid for this
    // class.
    datos.columnas[6] = {.codigo = 0, .agrupar = {}};
    return datos;
}

}  // namespace

FrmMonSup::FrmMonSup() : VentanaMonitoreo(DatosFrmMonSup()) {}

void FrmMonSup::CompletarNuevo()
{
    // These texts work as keys: the chosen one goes to VistaDeSupervision and to the loading of
    // the questions, and LeyendaGrilla compares it with "Porcentaje de Error". Changing a text
    // here means changing it there too.
    CargarComboLista(cboMon_, 4,
                     {QStringLiteral("Porcentaje de Error"), QStringLiteral("Supervicion Logística"),
                      QStringLiteral("Indicadores"), QStringLiteral("Datos Técnicos")},
                     -1);
}

bool FrmMonSup::ComprobarGenerar()
{
    // The place lists are not required: whether the unit's own list is empty is what Generar uses
    // to settle the scope.
    return !ValidarComboVacio(cboIns_, QStringLiteral("Seleccionar la institución de salud.")) &&
           !ValidarComboVacio(cboMon_, QStringLiteral("Seleccionar lo que desea monitorear.")) &&
           !ValidarComboVacio(cboPer_, QStringLiteral("Seleccionar el trimestre."));
}

QComboBox* FrmMonSup::ComboUnidad(int institucion) const
{
    // Indexed by the value of Lugar, so the order must stay department, network, municipality,
    // establishment, as in that type.
    QComboBox* const combos[] = {cboDep_, cboCoo_, cboMun_, cboEst_};
    return combos[static_cast<size_t>(LugarDeUnidad(institucion))];
}

QString FrmMonSup::Generar(ProgresoEnCurso& progreso)
{
    // The panel is read once, so the view, the scope, the supervisor line and the query all work
    // on the same choices.
    const PanelMonitoreo panel = Panel();
    // Set by VistaDeSupervision, and read just after that call has succeeded. The scope is written
    // straight into alcance_ because Imprimir needs it later.
    VistaSupervision vista;
    if (!VistaDeSupervision(panel.textoMonitoreo, vista) ||
        !AlcanceDeSupervision(panel.institucion, !ComboUnidad(panel.institucion)->currentText().isEmpty(), alcance_))
        return QStringLiteral("No hay información de supervisiones para lo elegido.");
    const DisenoGrillaMonitoreo diseno = DisenoSupervision(vista, alcance_);
    DisponerGrilla(diseno);
    progreso.Avanzar();
    // La línea del supervisor es de una unidad: una lista no la deja a la vista.
    txtRes_->setText(
        alcance_ == AlcanceSupervision::Institucion
            ? LineaSupervisor(ConexionActual(), panel.institucion, panel.Codigo(LugarDeUnidad(panel.institucion)))
            : QString());
    // Kept in the member so that printing exports the query that filled the grid.
    consultaMonitoreo_ = ConsultaSupervision(vista, alcance_, panel);
    const int columnas = int(diseno.titulos.size());
    CargarGrilla(vfx_, consultaMonitoreo_.sql, consultaMonitoreo_.valores, columnas, QString(), false);
    // The percentage is the last column: with 9 titles, column 8 is coloured. This comes after the
    // load, when the cells already hold their values.
    if (vista == VistaSupervision::PorcentajeError) ColorearPorcentajeGrilla(vfx_, columnas - 1);
    progreso.Avanzar();
    return QString();
}

void FrmMonSup::Imprimir()
{
    // The three lists fill parameters 0 to 2; the rest are set by hand from 3 on, so adding a list
    // here would overwrite or shift them.
    ParametrosReporte parametros = ParametrosPanel({cboCla_, cboIns_, cboMon_});
    // Empty places keep their separator: with just a department "A" chosen, the text is "A, , ".
    parametros[3] =
        QStringList{cboDep_->currentText(), cboCoo_->currentText(), cboMun_->currentText()}.join(QStringLiteral(", "));
    parametros[4] = cboEst_->currentText();
    parametros[5] = cboPer_->currentText();
    parametros[6] = txtRes_->text();
    // Template, starting row and report key all come from the same scope, since they describe one
    // sheet.
    ExportarReporte(QString::fromStdString(consultaMonitoreo_.sql), consultaMonitoreo_.valores,
                    {.Plantilla = PlantillaSupervision(alcance_),
                     .FilaInicial = FilaInicialSupervision(alcance_),
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = ClaveReporteSupervision(alcance_),
                     .ProtegerHoja = false,
                     .Parametros = &parametros});
}

// La leyenda de los colores del error sigue a lo que CboMon muestra al pulsar.
void FrmMonSup::LeyendaGrilla()
{
    if (cboMon_->currentText() != QStringLiteral("Porcentaje de Error")) return;
    // MenuDeGrilla has already cleared the entries and written 0 and 1, so the legend starts at 3
    // and entry 2 stays blank.
    MenuGrilla[3] = QStringLiteral("CincoColores");
    MenuGrilla[4] = QStringLiteral("Blanco: (Sin Error)");
    MenuGrilla[5] = QStringLiteral("Amarillo: (Hasta 20% de Error)");
    MenuGrilla[6] = QStringLiteral("Naranja: (De 21% a 50% de Error)");
    MenuGrilla[7] = QStringLiteral("Rojo: (Más del 50% de Error)");
    MenuGrilla[8] = QStringLiteral("Rojo (0/00): (Saldo Físico 0/Saldo Sistema 0)");
}
