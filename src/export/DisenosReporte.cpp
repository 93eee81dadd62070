#include "export/DisenosExportacion.h"

#include "shared/ValoresCompartidos.h"

#include <map>

// Las cabeceras de los reportes que se imprimen desde una consulta (ExportarReporte).
// Cada ventana de reportes agrega aquí sus claves, con sus celdas en el orden en que se
// escriben; una clave que no está no escribe ninguna celda.
namespace {

std::map<QString, DisenoCabecera> TablaReporte()
{
    std::map<QString, DisenoCabecera> t;
    return t;
}

}  // namespace

const DisenoCabecera* BuscarDisenoReporte(const QString& clave)
{
    static const std::map<QString, DisenoCabecera> tabla = TablaReporte();
    const auto it = tabla.find(clave);
    return it == tabla.end() ? nullptr : &it->second;
}
