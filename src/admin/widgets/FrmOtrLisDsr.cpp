/*
 * Shows the people who can be taken as responsable and delivers the chosen one as an id, a single
 * line of text and a state number. Elegir runs the window modally; the window code copied at
 * construction is used on delivery to find the receiver. Only the code "AdmHerSal" receives
 * anything.
 */
#include "admin/widgets/FrmOtrLisDsr.h"

#include "admin/ControlSaldos.h"
#include "platform/widgets/Grilla.h"
#include "shared/FamiliaListas.h"
#include "shared/ReceptorResponsable.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"

namespace {

const QStringList kTitulosListaResponsables = {QStringLiteral("Id"),        QStringLiteral("Nombres"),
                                               QStringLiteral("Apelidos"),  QStringLiteral("Doc. de Identidad"),
                                               QStringLiteral("Profesión"), QStringLiteral("PacSts"),
                                               QStringLiteral("A")};
// Id, PacSts and the last column have width 0. The first two must still be loaded at positions 0
// and 5, where Entregar reads them.
const QList<int> kAnchosListaResponsables = {0, 3800, 5000, 2000, 3000, 0, 0};

}  // namespace

FrmOtrLisDsr::FrmOtrLisDsr()
    : VentanaEleccion(QStringLiteral("FrmOtrLisDsr"), QStringLiteral("Lista de Responsables"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(VentanaActual)
{
    barra_->SinTecleo();
    setMinimumWidth(980);
    Abrir();
}

void FrmOtrLisDsr::Elegir()
{
    FrmOtrLisDsr selector;
    selector.Ejecutar();
}

void FrmOtrLisDsr::LlenarColumnas() { barra_->LlenarColumnas(ColumnasLista(QStringLiteral("FrmOtrLisDsr"))); }

void FrmOtrLisDsr::Cargar(bool buscar)
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulosListaResponsables);
    AnchoColumnas(grilla_, kAnchosListaResponsables);
    // The same flag that tells the query to filter also chooses the message for an empty result
    // below.
    const BusquedaResponsables busqueda{buscar, barra_->Entrada(), barra_->Texto(), barra_->Textos()};
    barra_->Cargar(grilla_, SentenciaListaResponsables(busqueda), int(kTitulosListaResponsables.size()),
                   buscar ? QStringLiteral("No hay responsables con esa búsqueda.")
                          : QStringLiteral("No hay responsables registrados."),
                   false);
}

void FrmOtrLisDsr::Entregar(int fila)
{
    if (codigo_ != QLatin1String("AdmHerSal")) return;
    ReceptorResponsable* receptor = ReceptoresResponsable::Buscar(codigo_);
    if (!receptor) return;
    // "Ana", "Paz", "123" and "Médico" give "Ana Paz, 123, Médico". The separators are fixed, so
    // an empty profession leaves the text ending in a comma and a space.
    const QString texto = grilla_->Texto(fila, 1) + QLatin1Char(' ') + grilla_->Texto(fila, 2) + QStringLiteral(", ") +
                          grilla_->Texto(fila, 3) + QStringLiteral(", ") + grilla_->Texto(fila, 4);
    receptor->CargarResponsable(grilla_->Texto(fila, 0).toInt(), texto, grilla_->Texto(fila, 5).toInt());
}
