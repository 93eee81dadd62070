#pragma once

#include "shared/BusquedaLista.h"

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

// La búsqueda por clasificación: limpia toda marca del tipo ("SUM" suministros, "PRE"
// prestaciones) y marca los miembros del elemento elegido (dato menor que 100 una
// clasificación, 100 o más un grupo de monitoreo), todo en una transacción. El dato 0 (el
// separador) no toca ninguna marca: la lista sigue con las del elemento anterior.
void MarcarGrupoSeleccion(BaseDatos& bd, const QString& tipo, int dato);
