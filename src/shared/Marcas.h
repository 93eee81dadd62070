#pragma once

#include "shared/BaseDatos.h"

#include <QString>

// Marcas de clasificación y monitoreo: un reporte se limita a un grupo marcando a sus
// miembros (SelCla, PreCla, EstCla en 1) y filtrando por la marca. Tipos: "SUM"
// suministros elegidos, "PRE" prestaciones elegidas, "EST" establecimientos (sólo
// clasificaciones y grupos de monitoreo, por código). Un tipo que no es de la lista no marca
// nada. Corren sobre la conexión que el llamador tiene abierta.

// Qué es un elemento de una lista que mezcla clasificaciones y grupos de monitoreo: la
// lista lo guarda con cada elemento, así nadie lo deduce del número.
enum class ElementoMarca { Ninguno = 0, Clasificacion = 1, Grupo = 2 };

// Pone en 0 la marca del tipo en toda fila que la tenga, en su propia transacción (un punto
// de guardado dentro de la del llamador).
void LimpiarClasificaciones(BaseDatos& bd, const QString& tipo);
// Marca los miembros de la clasificación (no limpia antes).
void MarcarClasificacion(BaseDatos& bd, int claId, const QString& tipo);
// Marca, por cada código del grupo de monitoreo, la primera fila con ese código.
void MarcarMonitoreo(BaseDatos& bd, int monId, const QString& tipo);
// La búsqueda por clasificación: limpia toda marca del tipo y marca los miembros del
// elemento elegido, todo en una transacción. El separador y el elemento vacío (Ninguno o
// el dato 0) no tocan ninguna marca: la búsqueda sigue con las del elemento anterior.
void MarcarGrupoSeleccion(BaseDatos& bd, const QString& tipo, int dato, ElementoMarca elemento);
