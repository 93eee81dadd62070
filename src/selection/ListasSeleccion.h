#pragma once

#include "shared/BusquedaLista.h"
#include "shared/Marcas.h"

#include <QString>

class BaseDatos;

// Las listas de lo que la institución eligió ("Selección > Reportes"): los suministros
// activos de la lista de selección (todas las clases o una), las prestaciones elegidas de
// una fuente y un programa (solas o con sus medicamentos e insumos relacionados) y los
// programas de salud elegidos. Para cada una, las entradas de su barra, la forma de su
// grilla y la sentencia de su primera carga (los primeros 50; 50 por parte en las
// relacionadas) o de una búsqueda. Todo valor buscado va enlazado y es literal.
extern const DefinicionLista kListaSelSuministros, kListaSelMedicamentos, kListaSelInsumos, kListaSelReactivos,
    kListaSelPrestaciones, kListaSelRelacionadas, kListaSelProgramas;

// Entradas de CboCol que buscan en tres cajas.
bool EntradaTresCajasSeleccion(const QString& entrada);
// El tipo de las clasificaciones de la entrada: 1 "Clasificaciones (Sum)", 2
// "Clasificaciones (Pre)", 0 cualquier otra.
int TipoClasificacionesSeleccion(const QString& entrada);
