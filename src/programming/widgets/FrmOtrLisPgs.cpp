/*
 * Fills its list on construction and passes the chosen row, cell by cell in column order, to the
 * receiver found by code.
 */
#include "programming/widgets/FrmOtrLisPgs.h"

#include "shared/ReceptorProgramacion.h"
#include "shared/Receptores.h"

FrmOtrLisPgs::FrmOtrLisPgs() : ListaGuardadosProgramacion(QStringLiteral("FrmOtrLisPgs"), ClaseGuardado::Programacion)
{
    AbrirLista();
}

void FrmOtrLisPgs::Entregar(int fila)
{
    auto* receptor = ReceptoresRegistrados<ReceptorProgramacion>::Buscar(
        QString::fromLatin1(DatosLista(ClaseGuardado::Programacion).codigo));
    // Without a registered receiver, the chosen row goes nowhere.
    if (!receptor) return;
    receptor->CargarProgramaciones(Numero(fila), Celda(fila, 1), Celda(fila, 2), Celda(fila, 3), Celda(fila, 4),
                                   Celda(fila, 5), Celda(fila, 6), Celda(fila, 7));
}
