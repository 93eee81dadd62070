/*
 * Builds the chart rows from twelve separate counts, three per row. The values are positional:
 * total, essentials, non-essentials. The total is counted on its own, not added up from the other
 * two.
 */
#include "selection/GraficaSeleccion.h"

#include "shared/Conteos.h"

std::array<FilaGraficaSeleccion, 4> ContarGraficaSuministros()
{
    return {{
        {QStringLiteral("Suministros"), ContarSeleccion(), ContarSeleccionEsenciales(), ContarSeleccionNoEsenciales()},
        {QStringLiteral("Medicamentos"), ContarSeleccionMedicamentos(), ContarMedicamentosEsenciales(),
         ContarMedicamentosNoEsenciales()},
        {QStringLiteral("Insumos"), ContarSeleccionInsumos(), ContarInsumosEsenciales(), ContarInsumosNoEsenciales()},
        {QStringLiteral("Reactivos"), ContarSeleccionReactivos(), ContarReactivosEsenciales(),
         ContarReactivosNoEsenciales()},
    }};
}
