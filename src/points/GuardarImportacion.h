#pragma once

#include "points/ArchivoConsolidacion.h"
#include "shared/BaseDatos.h"

#include <QString>

// Guarda el mes importado como reportes del punto: IMM, IMM por programa, RAA por fuente
// y programa, inventario de lotes (IFV), unidades que reportaron y, en los meses que
// cierran un trimestre, las supervisiones con sus respuestas y lotes monitoreados; vacía
// las tablas de consolidación, avanza la etapa (5 a 8 pasan a 9, 13 a 14) y anota el
// último ingreso. Todo en una transacción sobre la base local: o se guarda todo o nada.
//
// Dentro de la transacción rechaza, sin escribir nada, un punto que ya no existe y un mes
// que ya no se puede guardar (RechazoMesImportacion); devuelve el texto del rechazo, o
// vacío si guardó. Las grillas reciben las claves nuevas (las líneas por programa y las
// atenciones, la clave de su encabezado; las supervisiones, su SupId renumerado) sólo si
// todo quedó guardado. Un error de la base sube al llamador con todo deshecho.
QString GuardarImportacion(BaseDatos& local, const DatosImportacion& datos, const QString& nombrePunto,
                           TablasImportacion& tablas);
