#pragma once

class QComboBox;

// Los filtros que comparten la programación y la solicitud de cotización.

// El programa se elige sólo con la segunda fuente (posición 1 de la lista de fuentes):
// blanco y habilitado con ella; sin elección, gris y deshabilitado con otra.
void AcoplarProgramaFuente(QComboBox* cboPrg, int posicionFuente);
// Elegir una clasificación o un grupo de monitoreo marca sus suministros (en una sola
// transacción); el separador y el elemento vacío (dato 0) no cambian nada.
void MarcarClasificacionElegida(QComboBox* cboCla, int posicion);
