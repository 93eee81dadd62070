/*
 * Shows the lots in a modal selection window and delivers the id of the chosen one. The query,
 * titles and widths are rebuilt on each load, with or without a search. Delivery goes through the
 * receiver registered under the window code that was current when the list was built.
 */
#include "admin/widgets/FrmOtrLisLot.h"

#include "admin/ListaLotes.h"
#include "platform/widgets/Grilla.h"
#include "shared/FamiliaListas.h"
#include "shared/ReceptorLote.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QCheckBox>

namespace {

const QStringList kTitulosListaLotes = {QStringLiteral("LotId"),
                                        QStringLiteral("Nº de Lote"),
                                        QStringLiteral("Fecha Vto."),
                                        QStringLiteral("Código"),
                                        QStringLiteral("Suministro"),
                                        QStringLiteral("Forma Farm./Presentación"),
                                        QStringLiteral("Concentración/Unidad de M.")};
// Seven widths for seven titles, in the same order. LotId has width 0 but is the one value that
// Entregar reads.
const QList<int> kAnchosListaLotes = {0, 2000, 1000, 900, 4870, 2500, 2500};

}  // namespace

FrmOtrLisLot::FrmOtrLisLot()
    : VentanaEleccion(QStringLiteral("FrmOtrLisLot"), QStringLiteral("Lista de Lotes"),
                      {"CboCol", "TxtBus", {"TxtBu1", "TxtBu2", "TxtBu3"}, "CmdBuscar"}, "VfxLis"),
      codigo_(VentanaActual)
{
    // Enter en una caja busca siempre.
    barra_->SinTecleo();
    setMinimumWidth(980);
    Abrir();
}

void FrmOtrLisLot::Elegir()
{
    // The window exists only during this call. Ejecutar returns after it closes, and the caller
    // then goes on with whatever its receiver was given.
    FrmOtrLisLot selector;
    selector.Ejecutar();
}

void FrmOtrLisLot::LlenarColumnas() { barra_->LlenarColumnas(ColumnasLista(QStringLiteral("FrmOtrLisLot"))); }

void FrmOtrLisLot::Cargar(bool buscar)
{
    VaciarGrilla(grilla_, false);
    IniciarGrilla(grilla_, kTitulosListaLotes);
    AnchoColumnas(grilla_, kAnchosListaLotes);
    // The flag, the chosen entry and the texts of the bar go together, so the statement is built
    // from the bar as it stands at this load.
    const BusquedaLotes busqueda{buscar, barra_->Entrada(), barra_->Texto(), barra_->Textos()};
    barra_->Cargar(grilla_, SentenciaListaLotes(busqueda), int(kTitulosListaLotes.size()),
                   buscar ? QStringLiteral("No hay lotes con esa búsqueda.")
                          : QStringLiteral("No hay lotes registrados."),
                   false);
}

void FrmOtrLisLot::Entregar(int fila)
{
    // Sólo la ventana de modificaciones de lotes recibe; con otro código sólo se cierra.
    if (codigo_ != QLatin1String("AdmModLot")) return;
    // Just the id travels, so the receiver must obtain the other data of the lot by itself.
    // Without a registered receiver the choice is dropped silently.
    if (ReceptorLote* receptor = ReceptoresLote::Buscar(codigo_)) receptor->CargarLote(grilla_->Texto(fila, 0).toInt());
}
