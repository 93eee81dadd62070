/*
 * Fills a selection window with the saved controles de saldos, hands the chosen row to the
 * receiver given at construction and lets a row be deleted. The window code held in VentanaActual
 * is copied when the window is built, and the column choices and the loading do nothing under any
 * code but the one known here. After loading, delivery and deletion work from the grid alone: they
 * read number, texts and type by column position. Deletion is split in two, PuedeQuitar judging
 * stage and type and Quitar asking twice before it touches the database.
 */
#include "admin/widgets/FrmOtrLisAdm.h"

#include "admin/ControlSaldos.h"
#include "platform/widgets/Grilla.h"
#include "shared/Conexion.h"
#include "shared/FamiliaListas.h"
#include "shared/Mensajes.h"
#include "shared/ReceptorControlSaldos.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QPushButton>

namespace {

const char* const kCodigoListaControles = "AdmRe1Sal";
const QStringList kTitulosListaControles = {QStringLiteral("Nº"),
                                            QStringLiteral("Tipo de control de saldos"),
                                            QStringLiteral("Responsable (FIM)"),
                                            QStringLiteral("Representante (GAM)"),
                                            QStringLiteral("Observación"),
                                            QStringLiteral("Fecha"),
                                            QStringLiteral("Tip")};
// One width per title, in the same order. The type has width 0 but its column must stay, since
// Entregar and PuedeQuitar read it from position 6.
const QList<int> kAnchosListaControles = {600, 4000, 3000, 3000, 2400, 1000, 0};

}  // namespace

FrmOtrLisAdm::FrmOtrLisAdm(ReceptorControlSaldos* receptor)
    : VentanaEleccion(QStringLiteral("FrmOtrLisAdm"), QStringLiteral("Lista de Reportes"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      receptor_(receptor),
      codigo_(VentanaActual)
{
    barra_->SinTecleo();
    setMinimumWidth(980);
    if (codigo_ == QLatin1String(kCodigoListaControles)) {
        setWindowTitle(QStringLiteral("Lista de Reportes (Control de Saldos (Almacén/GAM))"));
        FijarImagen(QStringLiteral("\\Imagenes\\OtrLisAdmSal.jpg"));
    }
    // Called here and not from the base constructor: only now is codigo_ set and do the overrides
    // of this class take part in virtual calls.
    Abrir();
    // La entrega la toma el reporte como elegida en la lista, no como impresión directa.
    ImpresionDirecta = false;
}

void FrmOtrLisAdm::LlenarColumnas()
{
    if (codigo_ == QLatin1String(kCodigoListaControles))
        barra_->LlenarColumnas(ColumnasLista(QStringLiteral("FrmOtrLisAdm")));
}

void FrmOtrLisAdm::Cargar(bool buscar)
{
    // Under another code the grid is left untouched, just as LlenarColumnas leaves the bar without
    // columns.
    if (codigo_ != QLatin1String(kCodigoListaControles)) return;
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulosListaControles);
    AnchoColumnas(grilla_, kAnchosListaControles);
    const BusquedaControles busqueda{buscar, barra_->Columna(), barra_->Texto(), barra_->Textos()};
    barra_->Cargar(grilla_, SentenciaListaControles(busqueda), int(kTitulosListaControles.size()),
                   buscar ? QStringLiteral("No hay control de saldos con esa búsqueda.")
                          : QStringLiteral("No hay control de saldos registrados."),
                   false);
}

void FrmOtrLisAdm::Entregar(int fila)
{
    if (!receptor_) return;
    // The order of arguments is the order of the grid columns. A number or type that does not read
    // as an integer arrives as 0.
    receptor_->CargarControlSaldos(grilla_->Texto(fila, 0).toInt(), grilla_->Texto(fila, 1), grilla_->Texto(fila, 2),
                                   grilla_->Texto(fila, 3), grilla_->Texto(fila, 4), grilla_->Texto(fila, 5),
                                   grilla_->Texto(fila, 6).toInt());
}

bool FrmOtrLisAdm::PuedeQuitar(int fila)
{
    // Con una gestión cerrada abierta o en modo reportes nada se borra.
    if (GestionCerradaAbierta || EtapaActual == 16) {
        MostrarError(QStringLiteral("No se puede eliminar el control de saldos en modo GESTIONES CERRADAS."));
        return false;
    }
    // A row with 2 in column 6, for example, gets the message with its type text from column 1 and
    // stays.
    if (grilla_->Texto(fila, 6).toInt() == 3) return true;
    MostrarError(QStringLiteral("No se puede eliminar el control de saldos (") + grilla_->Texto(fila, 1) +
                 QStringLiteral(")."));
    return false;
}

bool FrmOtrLisAdm::Quitar(int fila)
{
    const QString numero = grilla_->Texto(fila, 0);
    // The second question appears only if the first was accepted, and a refusal of either returns
    // before the database is opened.
    if (!Preguntar(QStringLiteral("¿Desea eliminar el control de saldos Nº ") + numero + QStringLiteral("?"),
                   QStringLiteral("Que")) ||
        !Preguntar(QStringLiteral("¿Esta totalmente seguro que desea eliminar el control de saldos Nº ") + numero +
                       QStringLiteral("?"),
                   QStringLiteral("Exc")))
        return false;
    AbrirBaseDatos();
    return EliminarControlSaldos(ConexionActual(), numero.toInt());
}

void FrmOtrLisAdm::AlQuitar() { AvisarQuitada(QStringLiteral("El control de saldos se eliminó correctamente.")); }
