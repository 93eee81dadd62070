#pragma once

#include "reference/TiposActualizacion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

// Lo que el examen de un archivo de actualización lleva hasta su aplicación: el
// encabezado del archivo y sus tablas retenidas (las antiguas grillas ocultas VfxRe1 a
// VfxRe8). Cada fila guarda sus valores como texto, en el orden de los campos leídos:
// los enteros en dígitos decimales y las fechas "dd/mm/yyyy".
struct TablaRetenida {
    const char* tabla = nullptr;  // la tabla del archivo que se retiene aquí
    int columnas = 0;
    std::vector<QStringList> filas;
};

struct ExamenActualizacion {
    QString archivo;                    // ruta elegida (TxtExa); vacía si no se examinó un archivo
    int codigo = 0;                     // ActCod del encabezado; 0 si no tiene filas o no se pudo leer
    QString nombre;                     // ActNom (TxtNom)
    QString fecha;                      // ActFch como "dd/mm/yyyy" (TxtFch)
    std::vector<TablaRetenida> tablas;  // una por tabla de la clase, en su orden

    // La tabla retenida de esa tabla del archivo; std::out_of_range si la clase no la lee.
    TablaRetenida& Tabla(std::string_view tabla);
    const TablaRetenida& Tabla(std::string_view tabla) const;
    // Deja vacías las tablas que la clase usa, con sus columnas.
    void Preparar(const TipoActualizacion& tipo);
    // Borra todo lo leído (archivo, encabezado y filas).
    void Limpiar(const TipoActualizacion& tipo);
    // Las filas que muestra TxtNro.
    int Registros(const TipoActualizacion& tipo) const;
};
