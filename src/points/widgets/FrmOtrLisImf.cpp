/*
 * Configures ListaReportesFuente for IMM-F, calling AbrirLista before the constructor returns.
 */
#include "points/widgets/FrmOtrLisImf.h"

FrmOtrLisImf::FrmOtrLisImf(const QString& codigo)
    : ListaReportesFuente("FrmOtrLisImf", QStringLiteral("Lista de Reportes (IMM-F)"), codigo)
{
    AbrirLista();
}
