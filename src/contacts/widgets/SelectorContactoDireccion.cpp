/*
 * Turns a Descripcion into a working contact selector: its functions supply the list statements
 * and the actions, and its texts the messages. Both loading paths rebuild the grid's columns
 * before filling it, and later steps read the chosen contact back from the grid's cells, so column
 * positions must agree with the statements. The code in codigo_ decides whether the window works
 * in modifications mode, which changes the widths, marks the active column and disables
 * registering.
 */
#include "contacts/widgets/SelectorContactoDireccion.h"

#include "platform/widgets/Grilla.h"
#include "shared/Mensajes.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/BarraLista.h"
#include "shared/widgets/GrillaApariencia.h"
#include "shared/widgets/GrillaCargas.h"
#include "shared/widgets/GrillaColores.h"

#include <QPushButton>

namespace {

// Positions in the rows that the description's statements return, after the key in column 0.
// Reordering the selected columns or the titles means changing these too.
constexpr int kColumnaNombre = 1;
constexpr int kColumnaEstadoSelector = 5;
constexpr int kColumnaActivoSelector = 6;

QString TextoSelector(const char* texto) { return QString::fromUtf8(texto); }

}  // namespace

// VentanaActual is read during construction, so it must already hold the code of the window this
// selector serves.
SelectorContactoDireccion::SelectorContactoDireccion(const Descripcion& descripcion)
    : SelectorContactos(TextoSelector(descripcion.ventana), TextoSelector(descripcion.titulo), descripcion.ventana,
                        VentanaActual,
                        QStringLiteral("Registrar o modificar un %1.").arg(TextoSelector(descripcion.singular))),
      descripcion_(descripcion)
{
    setMinimumWidth(980);
    // Called here and not in the base constructor because loading uses descripcion_ and this
    // class's overrides, which are not available until now. For the same reason, an override of
    // Cargar in a further derived class would not take part in this first load.
    Abrir();
    // HabilitarLista does not touch this button, so enabling the list again later does not undo
    // this.
    if (Modificaciones()) cmdRegistrar_->setEnabled(false);
}

bool SelectorContactoDireccion::Modificaciones() const { return codigo_ == TextoSelector(descripcion_.modificaciones); }

void SelectorContactoDireccion::IniciarGrillaContactos()
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, descripcion_.titulos);
    AnchoColumnas(grilla_, Modificaciones() ? descripcion_.anchosModificaciones : descripcion_.anchos);
}

void SelectorContactoDireccion::Cargar(bool buscar)
{
    IniciarGrillaContactos();
    const QString plural = TextoSelector(descripcion_.plural);
    // The number of titles is passed as the number of columns, so titulos must match what the
    // lista statement returns.
    barra_->Cargar(grilla_, descripcion_.lista(codigo_, Busqueda(buscar)), descripcion_.titulos.size(),
                   buscar ? QStringLiteral("No hay %1 con esa búsqueda.").arg(plural)
                          : QStringLiteral("No hay %1 registrados.").arg(plural),
                   false);
    if (Modificaciones()) MarcarColumnaGrilla(grilla_, kColumnaActivoSelector);
}

void SelectorContactoDireccion::CargarGuardado(int id)
{
    // Rebuilding the grid discards the current list, which is replaced by the result for the saved
    // id.
    IniciarGrillaContactos();
    const SentenciaLista sentencia = descripcion_.guardado(id);
    CargarGrilla(grilla_, sentencia.sql.toStdString(), sentencia.valores, descripcion_.titulos.size(), QString(),
                 false);
}

QString SelectorContactoDireccion::Nombre(int fila) const { return grilla_->Texto(fila, kColumnaNombre); }

void SelectorContactoDireccion::Entregar(int fila)
{
    ContactoElegido contacto;
    contacto.id = IdFila(fila);
    contacto.nombre = Nombre(fila);
    // toInt gives 0 for an empty or non-numeric cell, so such a cell is delivered the same as
    // state 0.
    contacto.estado = grilla_->Texto(fila, kColumnaEstadoSelector).trimmed().toInt();
    descripcion_.entregar(codigo_, contacto);
}

SelectorContactos::TextosInactivacion SelectorContactoDireccion::Textos(int fila) const
{
    const QString singular = TextoSelector(descripcion_.singular);
    const QString nombre = Nombre(fila);
    // The order matters: the refusal for a necessary record, the first question, then the final
    // confirmation. In the question %1 appears twice, and both places receive the singular name.
    return {QStringLiteral("No se puede inactivar el %1: (%2) por que es un registro necesario para el Sistema QUMA.")
                .arg(singular, nombre),
            QStringLiteral("¿Desea inactivar el %1: (%2)?\n\nAVISO:\nSi más adelante desea activar el %1 ir a:\n"
                           "Administración > Modificaciones > %3.")
                .arg(singular, nombre, TextoSelector(descripcion_.opcion)),
            QStringLiteral("¿Esta totalmente seguro que desea inactivar el %1: (%2)?").arg(singular, nombre)};
}

QString SelectorContactoDireccion::Inactivado() const
{
    return QStringLiteral("El %1 se inactivó correctamente.").arg(TextoSelector(descripcion_.singular));
}

void SelectorContactoDireccion::Inactivar(int id) { descripcion_.inactivar(id); }

bool SelectorContactoDireccion::PuedeModificar(int fila)
{
    // The refusal shows its own message, so Registrar simply returns on false without adding
    // another.
    if (!Necesario(fila)) return true;
    MostrarError(
        QStringLiteral("No se puede modificar el %1: (%2) por que es un registro necesario para el Sistema QUMA.")
            .arg(TextoSelector(descripcion_.singular), Nombre(fila)));
    return false;
}
