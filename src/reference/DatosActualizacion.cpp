#include "reference/DatosActualizacion.h"

void ExamenActualizacion::Preparar(const TipoActualizacion& tipo)
{
    for (size_t i = 0; i < tablas.size(); ++i) {
        tablas[i].filas.clear();
        tablas[i].columnas = i < tipo.columnas.size() ? tipo.columnas[i] : 0;
    }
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
    return int(Tabla(tipo.grillaConteo).filas.size());
}
