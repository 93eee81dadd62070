/*
 * Keeps the retained tables of an examined update file in step with its class: they are laid out
 * empty in the class's order, then found by table name. Preparing again discards the rows and
 * invalidates references obtained earlier.
 */
#include "reference/DatosActualizacion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

TablaRetenida& ExamenActualizacion::Tabla(std::string_view tabla)
{
    // The const reference selects the const overload; calling through this object directly would
    // recurse forever. Casting const away is valid because the object itself is not const.
    const auto& constante = *this;
    return const_cast<TablaRetenida&>(constante.Tabla(tabla));
}

namespace {

const TablaRetenida* Buscar(const std::vector<TablaRetenida>& tablas, std::string_view tabla)
{
    // A null name is skipped first, since comparing it as text would be undefined.
    const auto encontrada =
        std::ranges::find_if(tablas, [tabla](const TablaRetenida& t) { return t.tabla && tabla == t.tabla; });
    return encontrada == tablas.end() ? nullptr : &*encontrada;
}

}  // namespace

const TablaRetenida& ExamenActualizacion::Tabla(std::string_view tabla) const
{
    const TablaRetenida* retenida = Buscar(tablas, tabla);
    if (!retenida) throw std::out_of_range("tabla no retenida: " + std::string(tabla));
    return *retenida;
}

void ExamenActualizacion::Preparar(const TipoActualizacion& tipo)
{
    tablas.clear();
    for (const TablaActualizacion& tabla : tipo.tablas) tablas.push_back({tabla.tabla, int(tabla.campos.size()), {}});
}

void ExamenActualizacion::Limpiar(const TipoActualizacion& tipo)
{
    archivo.clear();
    codigo = 0;
    nombre.clear();
    fecha.clear();
    Preparar(tipo);
}

int ExamenActualizacion::Registros(const TipoActualizacion& tipo) const
{
    // Antes de preparar el examen no hay nada que contar.
    const TablaRetenida* retenida = Buscar(tablas, tipo.tablaConteo);
    return retenida ? int(retenida->filas.size()) : 0;
}
