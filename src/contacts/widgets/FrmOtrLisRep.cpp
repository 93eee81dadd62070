/*
 * Shows the representatives that the opening window's option code allows and passes the chosen row
 * to that code's receiver. The base class calls the overrides here to fill the grid, deliver,
 * inactivate or open the registration form. The grid itself is the source of what is delivered, so
 * column positions tie this code to the fields of the list statement. After a save, the grid is
 * refilled with just the saved representative.
 */
#include "contacts/widgets/FrmOtrLisRep.h"

#include "contacts/Representantes.h"
#include "contacts/widgets/FrmOtrRegRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The order follows the seven fields of the list statement, and the size of this list is also the
// column count given to the loaders. A new field must be added to both places and to the two width
// lists.
const QStringList kTitulos = {QStringLiteral("Id"),
                              QStringLiteral("Nombres"),
                              QStringLiteral("Apelidos"),
                              QStringLiteral("Doc. de Identidad"),
                              QStringLiteral("Teléfono/Celular"),
                              QStringLiteral("RepSts"),
                              QStringLiteral("A")};
// Both layouts add up to 13800: the one for modifications takes 320 from the surnames (6000 to
// 5680) for the active column. Width 0 hides the id and the status, which are still read from the
// cells.
const QList<int> kAnchos = {0, 3800, 6000, 2000, 2000, 0, 0};
// Bajo "AdmModRep" se ve la columna de activos.
const QList<int> kAnchosModificaciones = {0, 3800, 5680, 2000, 2000, 0, 320};
constexpr int kColumnaEstado = 5;
constexpr int kColumnaActivo = 6;

}  // namespace

FrmOtrLisRep::FrmOtrLisRep()
    : SelectorContactos(QStringLiteral("FrmOtrLisRep"), QStringLiteral("Lista de Representantes"), "FrmOtrLisRep",
                        VentanaActual, QStringLiteral("Registrar o modificar un representante."))
{
    setMinimumWidth(980);
    Abrir();
    // Under "AdmModRep" existing people are looked up, not registered, so the button is turned off
    // once the window has been set up.
    if (Modificaciones()) cmdRegistrar_->setEnabled(false);
}

void FrmOtrLisRep::Elegir()
{
    FrmOtrLisRep selector;
    selector.Ejecutar();
}

bool FrmOtrLisRep::Modificaciones() const { return codigo_ == QLatin1String("AdmModRep"); }

void FrmOtrLisRep::IniciarGrillaRepresentantes()
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulos);
    AnchoColumnas(grilla_, Modificaciones() ? kAnchosModificaciones : kAnchos);
}

void FrmOtrLisRep::Cargar(bool buscar)
{
    // The grid is emptied and its titles and widths set again before each load, so no rows from an
    // earlier search remain.
    IniciarGrillaRepresentantes();
    barra_->Cargar(grilla_, SentenciaListaRepresentantes(codigo_, Busqueda(buscar)), kTitulos.size(),
                   buscar ? QStringLiteral("No hay representantes con esa búsqueda.")
                          : QStringLiteral("No hay representantes registrados."),
                   false);
    if (Modificaciones()) MarcarColumnaGrilla(grilla_, kColumnaActivo);
}

// Bypasses the code's filters and the search, so the saved person is listed even if the current
// list would have left them out.
void FrmOtrLisRep::CargarGuardado(int id)
{
    IniciarGrillaRepresentantes();
    const SentenciaLista sentencia = SentenciaRepresentanteGuardado(id);
    CargarGrilla(grilla_, sentencia.sql.toStdString(), sentencia.valores, kTitulos.size(), QString(), false);
}

void FrmOtrLisRep::Entregar(int fila)
{
    // Column 2 already holds both surnames together and column 3 the document with its department
    // abbreviation, so nothing is joined here. A status cell that is not a number becomes 0.
    RepresentanteElegido representante;
    representante.id = IdFila(fila);
    representante.nombres = grilla_->Texto(fila, 1);
    representante.apellidos = grilla_->Texto(fila, 2);
    representante.documento = grilla_->Texto(fila, 3);
    representante.estado = grilla_->Texto(fila, kColumnaEstado).trimmed().toInt();
    EntregarRepresentante(codigo_, representante);
}

SelectorContactos::TextosInactivacion FrmOtrLisRep::Textos(int fila) const
{
    // The three texts, in order: the refusal for a required record, the first question with the
    // notice on how to reactivate, and the final confirmation.
    const QString nombre = grilla_->Texto(fila, 1) + QLatin1Char(' ') + grilla_->Texto(fila, 2);
    return {QStringLiteral("No se puede inactivar el representante: (") + nombre +
                QStringLiteral(") por que es un registro necesario para el Sistema QUMA."),
            QStringLiteral("¿Desea inactivar el representante: (") + nombre +
                QStringLiteral(")?\n\nAVISO:\nSi más adelante desea activar el representante ir a:\n"
                               "Administración > Modificaciones > Representantes."),
            QStringLiteral("¿Esta totalmente seguro que desea inactivar el representante: (") + nombre +
                QStringLiteral(")?")};
}

QString FrmOtrLisRep::Inactivado() const { return QStringLiteral("El representante se inactivó correctamente."); }

void FrmOtrLisRep::Inactivar(int id) { InactivarRepresentante(id); }

std::optional<int> FrmOtrLisRep::AbrirRegistro(bool nuevo, int id)
{
    FrmOtrRegRep registro(nuevo, id);
    // Passes on the form's result: an optional id, empty when there is none to report.
    return registro.Ejecutar();
}
