#pragma once

#include "reference/DatosActualizacion.h"
#include "reference/TiposActualizacion.h"

// La aplicación de un archivo de actualización ya examinado sobre la base de la
// institución: quita las filas de la clase, escribe las filas retenidas, concilia los
// suministros seleccionados con las listas esenciales nuevas, registra la actualización,
// pasa la instalación de la etapa 0 a la 1 cuando ya no falta ninguna lista y guarda el
// sello de último uso. Todo en una sola transacción: si algo falla, nada queda escrito y
// el error sube al manejador del evento. Después recarga los nombres de las fuentes y la
// visibilidad de las prestaciones del programa.
//
// programa: el PrgId de las prestaciones de un programa (la clase "AdmActPrp").
// En la clase de parámetros llena la tercera columna de la tabla retenida 4 con la fecha
// local de cada lista.
void AplicarActualizacion(const TipoActualizacion& tipo, ExamenActualizacion& examen, int programa);

// La tabla retenida que debe tener filas para que la actualización pueda aplicarse (la
// primera de la clase y las marcadas como necesarias); nullptr si todas tienen.
const char* TablaRetenidaVacia(const TipoActualizacion& tipo, const ExamenActualizacion& examen);
