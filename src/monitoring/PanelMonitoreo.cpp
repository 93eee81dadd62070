/*
 * Builds a monitor's filters as bound conditions: each one adds its "?" and its value together,
 * and a panel without a usable place code adds none.
 */
#include "monitoring/PanelMonitoreo.h"

void SentenciaMonitoreo::Condicion(const char* campo, const QVariant& valor)
{
    sql += "AND ";
    sql += campo;
    sql += " = ? ";
    valores << valor;
}

void FiltrarLugar(SentenciaMonitoreo& sentencia, std::span<const CondicionLugar> lugares, const PanelMonitoreo& panel)
{
    for (const CondicionLugar& condicion : lugares) {
        const QString& codigo = panel.Codigo(condicion.lugar);
        if (codigo.isEmpty()) continue;
        sentencia.Condicion(condicion.campo, codigo);
        return;
    }
}
