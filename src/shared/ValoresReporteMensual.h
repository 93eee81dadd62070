#pragma once

#include <QString>

// Cabecera de los reportes mensuales impresos: el mes y la fuente que muestra el
// reporte, y las cuentas de puntos de información de un reporte consolidado.
extern QString MesReportado;
extern QString FuenteReportada;
extern QString PuntosRegistrados;
extern QString PuntosReportados;
extern QString PuntosConsolidados;
// La clasificación de suministros (o el grupo de monitoreo) con que una búsqueda cargó el
// informe del almacén que se ve; vacía si la última carga no filtró por ella.
extern QString ClasificacionReportada;
// Los niveles de existencia guardados con el CPTC que se imprime: la recarga de los datos de la
// institución al imprimir pone los de la instalación en NivelMaximo y NivelMinimo, no en estos.
extern QString NivelMaximoReportado;
extern QString NivelMinimoReportado;

// Vuelve los valores de arriba a los de arranque del programa.
void ReiniciarValoresReporteMensual();
