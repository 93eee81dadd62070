/*
 * Sends the lines of a saved warehouse document to its report template, with one set of export
 * options shared by ordinary documents and distributions.
 */
#include "warehouse/widgets/ExportarDocumento.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "warehouse/Distribuciones.h"

namespace {

// The callers differ only in template and report key; an option changed here changes every
// document printed through these functions.
void ExportarLineasDocumento(const SentenciaLista& lineas, const QString& plantilla, const QString& clave,
                             const ParametrosReporte& parametros)
{
    // The header parameters are passed by address, so the caller's object must outlive the export.
    ExportarReporte(lineas.sql, lineas.valores,
                    {.Plantilla = plantilla,
                     .FilaInicial = kFilaInicialDocumento,
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = clave,
                     .ProtegerHoja = true,
                     .Parametros = &parametros});
}

}  // namespace

void ExportarDocumentoAlmacen(ClaseDocumento clase, const SentenciaLista& lineas, const ParametrosReporte& parametros)
{
    // Template and key both come from the class's own data, so a class needs no branch here.
    const DatosClaseDocumento& datos = DatosClase(clase);
    ExportarLineasDocumento(lineas, QString::fromLatin1(datos.plantilla), QString::fromLatin1(datos.codigo),
                            parametros);
}

void ExportarDistribucion(const SentenciaLista& lineas, const ParametrosReporte& parametros)
{
    ExportarLineasDocumento(lineas, QStringLiteral("\\Reportes\\DisRepDis.zok"), QStringLiteral("DisRepDis"),
                            parametros);
}
