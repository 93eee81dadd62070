#pragma once

#include "warehouse/DocumentosAlmacen.h"

// La impresión de un documento guardado del almacén en la plantilla de su reporte (fila 12,
// hoja protegida): las líneas de la sentencia, con los parámetros de su cabecera
// (ParametrosDocumento, ParametrosDistribucion). La base ya está abierta. La usan las
// ventanas de reportes y el visor de un documento.
void ExportarDocumentoAlmacen(ClaseDocumento clase, const SentenciaLista& lineas, const ParametrosReporte& parametros);
void ExportarDistribucion(const SentenciaLista& lineas, const ParametrosReporte& parametros);
