#pragma once

#include "monitoring/PanelMonitoreo.h"

#include <QString>
#include <QStringList>

// El monitor de suministros trazadores: los lotes (TblMonitorear) de las supervisiones
// recibidas (TblSupervisiones), en siete vistas y tres familias según la clase de unidad
// supervisada: establecimientos (clase 1), municipios (3 y 4) y redes (2 y 5). La clase 6
// no tiene familia.

enum class FamiliaTrazadores { ES, MU, CR };

// Las siete vistas, en el orden de CboMon.
QStringList VistasTrazadores();

// La familia de una clase de institución; false para la clase 6 y cualquier otra.
bool FamiliaDeTrazadores(int institucion, FamiliaTrazadores& familia);

// Lo que una vista de una familia muestra e imprime. false si la vista no es una de las siete.
struct ConsultaTrazadores {
    int columnas = 0;
    DisenoGrillaMonitoreo diseno;
    SentenciaMonitoreo sentencia;
    QString claveReporte;  // "MonSumES", "MonSumMU", "MonSumCR"
    QString plantilla;     // "\\Reportes\\MonSumInvES.zok" ...
};
// Las vistas por lote se ordenan por los rangos de los nombres (tablas temporales de la
// conexión actual), que se arman también aquí.
bool ArmarTrazadores(FamiliaTrazadores familia, const PanelMonitoreo& panel, ConsultaTrazadores& consulta);

// Rehace los rangos de los nombres: antes de volver a correr más tarde una sentencia ya armada.
void PrepararOrdenTrazadores();
