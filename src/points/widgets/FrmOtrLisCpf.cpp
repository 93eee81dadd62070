/*
 * Configures ListaReportesFuente for CPT-F; AbrirLista runs once the base is constructed.
 */
#include "points/widgets/FrmOtrLisCpf.h"

FrmOtrLisCpf::FrmOtrLisCpf(const QString& codigo)
    : ListaReportesFuente("FrmOtrLisCpf", QStringLiteral("Lista de Reportes (CPT-F)"), codigo)
{
    AbrirLista();
}
