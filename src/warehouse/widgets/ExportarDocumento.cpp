#include "warehouse/widgets/ExportarDocumento.h"

#include "export/Exportar.h"
#include "warehouse/Distribuciones.h"

namespace {

void ExportarLineasDocumento(const SentenciaLista& lineas, const QString& plantilla, const QString& clave)
{
    ExportarReporte(lineas.sql, lineas.valores,
                    {.Plantilla = plantilla,
                     .FilaInicial = kFilaInicialDocumento,
                     .EscribirCabecera = true,
                     .CopiarDatos = true,
                     .ClaveReporte = clave,
                     .ProtegerHoja = true});
}

}  // namespace

void ExportarDocumentoAlmacen(ClaseDocumento clase, const SentenciaLista& lineas)
{
    const DatosClaseDocumento& datos = DatosClase(clase);
    ExportarLineasDocumento(lineas, QString::fromLatin1(datos.plantilla), QString::fromLatin1(datos.codigo));
}

void ExportarDistribucion(const SentenciaLista& lineas)
{
    ExportarLineasDocumento(lineas, QStringLiteral("\\Reportes\\DisRepDis.zok"), QStringLiteral("DisRepDis"));
}
