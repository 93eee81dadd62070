/*
 * Fills its list on construction and turns the chosen row's cells into one call on the receiver
 * found by code.
 */
#include "programming/widgets/FrmOtrLisAdq.h"

#include "shared/ReceptorCotizacion.h"
#include "shared/Receptores.h"

FrmOtrLisAdq::FrmOtrLisAdq() : ListaGuardadosProgramacion(QStringLiteral("FrmOtrLisAdq"), ClaseGuardado::Cotizacion)
{
    AbrirLista();
}

void FrmOtrLisAdq::Entregar(int fila)
{
    auto* receptor = ReceptoresRegistrados<ReceptorCotizacion>::Buscar(
        QString::fromLatin1(DatosLista(ClaseGuardado::Cotizacion).codigo));
    // With no receiver registered under that code, the choice is dropped without a message.
    if (!receptor) return;
    // La fecha va antes del tipo.
    receptor->CargarCotizaciones(Numero(fila), Celda(fila, 1), Celda(fila, 2), Celda(fila, 3), Celda(fila, 8),
                                 Celda(fila, 4), Celda(fila, 5), Celda(fila, 6), Celda(fila, 7));
}
