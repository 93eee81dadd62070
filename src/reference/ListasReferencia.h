#pragma once

#include "reference/BusquedaLista.h"

#include <QStringList>

// Las listas de los catálogos de referencia ("Administración > Referencias"): para cada
// una, las entradas de su barra de búsqueda, la forma de su grilla y la sentencia de su
// primera carga o de una búsqueda. Todo valor buscado va enlazado y es literal.
enum class ListaReferencia {
    Medicamentos,
    Insumos,
    Reactivos,
    Prestaciones,
    PrestacionesRelacionadas,
    Diagnosticos,
    Programas,
    Establecimientos,
    Municipios,
    Coordinaciones,
    Equivalencias
};

// Las entradas de CboCol en su orden (la segunda es la de la búsqueda por omisión). Las
// prestaciones de la fuente S ofrecen además su lista de monitoreo; las de la fuente P no.
QStringList EntradasReferencia(ListaReferencia lista, bool fuenteS = true);

// Entradas de CboCol que buscan en tres cajas, y las que eligen un grupo de monitoreo.
bool EntradaTresCajas(const QString& entrada);
// El tipo de los grupos de monitoreo (y clasificaciones) de la entrada; 0 si no es una.
int TipoMonitoreo(const QString& entrada);

CargaLista ListarMedicamentos(const BarraBusqueda& barra);
CargaLista ListarInsumos(const BarraBusqueda& barra);
CargaLista ListarReactivos(const BarraBusqueda& barra);
// Las prestaciones de un esquema: fuente 1 y programa 0, o fuente 2 y su programa.
CargaLista ListarPrestaciones(int fuente, int programa, const BarraBusqueda& barra);
CargaLista ListarPrestacionesRelacionadas(int fuente, int programa, const BarraBusqueda& barra);
CargaLista ListarDiagnosticos(const BarraBusqueda& barra);
CargaLista ListarProgramas(const BarraBusqueda& barra);
CargaLista ListarEstablecimientos(const BarraBusqueda& barra);
CargaLista ListarMunicipios(const BarraBusqueda& barra);
CargaLista ListarCoordinaciones(const BarraBusqueda& barra);
CargaLista ListarEquivalencias(const BarraBusqueda& barra);

CargaLista ListarReferencia(ListaReferencia lista, int fuente, int programa, const BarraBusqueda& barra);
