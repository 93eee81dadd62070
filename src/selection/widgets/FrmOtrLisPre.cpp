/*
 * Shows a modal picker over the selected prestaciones. The constructor copies the opener's code,
 * source and programme from shared globals, so these must be set before Elegir builds the window.
 * Cargar turns the search bar's state into a query and fills the grid, and Entregar hands a row to
 * the receiver found under the copied code. Quitar removes a row from the stored selection, while
 * the button closes the picker and moves on to FrmOtrSelPre.
 */
#include "selection/widgets/FrmOtrLisPre.h"

#include "platform/widgets/Grilla.h"
#include "selection/Prestaciones.h"
#include "selection/widgets/FrmOtrSelPre.h"
#include "shared/Conexion.h"
#include "shared/Decimales.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/Moneda.h"
#include "shared/ReceptorPrestacion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/ToolTips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

const QStringList kTitulos = {QStringLiteral("Id"),    QStringLiteral("Código"), QStringLiteral("Prestación"),
                              QStringLiteral("Costo"), QStringLiteral("Grupo"),  QStringLiteral("Tipo")};
// Same order as kTitulos. The Id has width 0, but it must stay as column 0 because Entregar and
// Quitar read it from there.
const QList<int> kAnchos = {0, 700, 7500, 600, 3500, 1500};

QString TituloSelector(int fuente)
{
    const QString titulo = QStringLiteral("Lista de Selección de Prestaciones");
    return fuente == 2 ? titulo + QStringLiteral(" PROGRAMA") : titulo;
}

}  // namespace

FrmOtrLisPre::FrmOtrLisPre()
    : VentanaEleccion(QStringLiteral("FrmOtrLisPre"), TituloSelector(FuenteSeleccionada),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(VentanaActual),
      fuente_(FuenteSeleccionada),
      programa_(ProgramaSeleccionado)
{
    cmdSeleccionar_ =
        CrearBotonAyuda("CmdSeleccionar", QStringLiteral("&Seleccionar"), QStringLiteral("Seleccionar prestaciones."));
    AgregarBoton(cmdSeleccionar_);
    FijarImagen(ImagenListaPrestaciones(fuente_));
    // Sin bandera de tecleo: Enter en una caja busca siempre.
    barra_->SinTecleo();
    // The chosen index goes to a shared variable, which LlenarColumnas passes back, so a picker
    // opened later starts from the same search column.
    connect(barra_, &BarraLista::columnaElegida, this,
            [this] { ColumnaBusquedaPrestacion = barra_->Combo()->currentIndex(); });
    setMinimumWidth(960);
    // Comes last, once the button, image and signal are in place. Calls to the overrides from here
    // reach this class, since its own constructor is already running.
    Abrir();
}

void FrmOtrLisPre::Elegir()
{
    FrmOtrLisPre selector;
    selector.Ejecutar();
}

void FrmOtrLisPre::LlenarColumnas()
{
    barra_->LlenarColumnas(ColumnasLista(QStringLiteral("FrmOtrLisPre")), ColumnaBusquedaPrestacion);
}

void FrmOtrLisPre::Cargar(bool buscar)
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulos);
    AnchoColumnas(grilla_, kAnchos);
    const BusquedaPrestaciones busqueda{buscar, barra_->Entrada(), barra_->Texto(), barra_->Textos(),
                                        chkBus_->isChecked()};
    barra_->Cargar(grilla_, SentenciaListaPrestaciones(fuente_, programa_, busqueda), kTitulos.size(),
                   buscar ? QStringLiteral("No hay prestaciones con esa búsqueda.")
                          : QStringLiteral("No hay prestaciones seleccionadas."),
                   false);
}

void FrmOtrLisPre::Entregar(int fila)
{
    // Sólo el reporte de atenciones agrupadas recibe; bajo otro código el selector sólo se cierra.
    if (codigo_ != QLatin1String("QumPunRegRaa") && codigo_ != QLatin1String("AdmModRaa")) return;
    // Looked up at delivery time, not at opening; with no receiver under the code, nothing is
    // delivered.
    ReceptorPrestacion* receptor = ReceptoresPrestacion::Buscar(codigo_);
    if (!receptor) return;
    // La celda muestra el costo como dinero: se entrega su número en escritura simple.
    receptor->CargarPrestacion(grilla_->Texto(fila, 0).toLongLong(), grilla_->Texto(fila, 1), grilla_->Texto(fila, 2),
                               TextoNumero(ValorMostrado(grilla_->Texto(fila, 3))));
}

bool FrmOtrLisPre::Quitar(int fila)
{
    // False tells the caller that nothing was removed.
    if (!Preguntar(QStringLiteral("¿Desea quitar esta prestación de la lista de selección?"), QStringLiteral("Que")))
        return false;
    AbrirBaseDatos();
    QuitarPrestacionSeleccion(ConexionActual(), grilla_->Texto(fila, 0).toInt());
    return true;
}

void FrmOtrLisPre::AlQuitar() { MostrarInformacion(QStringLiteral("La prestación se quitó correctamente.")); }

void FrmOtrLisPre::on_CmdSeleccionar_clicked()
{
    // El selector se va antes de abrir la selección: lo que se agregue allí se toma
    // abriéndolo de nuevo, que vuelve a leer la lista.
    hide();
    // Rejected, because no row was chosen. This slot does not return until Seleccionar does, so
    // the picker object outlives the selection window.
    done(QDialog::Rejected);
    FrmOtrSelPre::Seleccionar();
}
