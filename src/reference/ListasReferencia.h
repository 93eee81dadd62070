#pragma once

#include "shared/BusquedaLista.h"

#include <QStringList>

// Las listas de los catálogos de referencia ("Administración > Referencias"): para cada
// una, las entradas de su barra de búsqueda, la forma de su grilla y la sentencia de su
// primera carga o de una búsqueda. Todo valor buscado va enlazado y es literal. Las
// prestaciones de la fuente S ofrecen además su lista de monitoreo; las de la fuente P no.
extern const DefinicionLista kListaMedicamentos, kListaInsumos, kListaReactivos, kListaPrestaciones,
    kListaPrestacionesRelacionadas, kListaDiagnosticos, kListaProgramas, kListaEstablecimientos, kListaMunicipios,
    kListaCoordinaciones, kListaEquivalencias;

// Entradas de CboCol que buscan en tres cajas, y las que eligen un grupo de monitoreo.
bool EntradaTresCajas(const QString& entrada);
// El tipo de los grupos de monitoreo (y clasificaciones) de la entrada; 0 si no es una.
int TipoMonitoreo(const QString& entrada);
