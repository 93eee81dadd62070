#include "consolidation/Supervision.h"

#include <stdexcept>

DatosResponsable CargarResponsableFIM(BaseDatos&, int) { throw std::logic_error("pendiente"); }
bool ResponsableCompleto(const DatosResponsable&) { throw std::logic_error("pendiente"); }
MesesTrimestre MesesDeTrimestre(int) { throw std::logic_error("pendiente"); }
int AzarSistema(int) { throw std::logic_error("pendiente"); }
CargaSupervision CargarSupervision(BaseDatos&, const PedidoSupervision&, const FuenteAzar&)
{
    throw std::logic_error("pendiente");
}
IndicadorSupervision NumeroDocumentos(BaseDatos&, const QString&, const QString&, const MesesTrimestre&)
{
    throw std::logic_error("pendiente");
}
IndicadorSupervision NumeroSumActivos(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
IndicadorSupervision NumeroSumConsolidados(BaseDatos&, const QString&, const QString&, const MesesTrimestre&)
{
    throw std::logic_error("pendiente");
}
IndicadorSupervision NumeroSumMovimiento(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
IndicadorSupervision NumeroLotesOrigen(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
IndicadorSupervision NumeroSumExistencia(const std::vector<QStringList>&, const QString&, const QString&, const QString&,
                                         const QString&)
{
    throw std::logic_error("pendiente");
}
IndicadorSupervision NumeroSumVencimiento(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
IndicadorSupervision NumeroSumMonitoreo(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
IndicadorSupervision SaldoTeoricoTrazador(BaseDatos&, const QString&, const QString&, const MesesTrimestre&, int)
{
    throw std::logic_error("pendiente");
}
IndicadorSupervision CargarDatoTecnico(BaseDatos&, const QString&, const QString&) { throw std::logic_error("pendiente"); }
QString AcortarDatoTecnico(const QString&) { throw std::logic_error("pendiente"); }
QString PorcentajeError(const QString&, const QString&) { throw std::logic_error("pendiente"); }
int GuardarSupervision(BaseDatos&, const SupervisionPorGuardar&) { throw std::logic_error("pendiente"); }
