#pragma once

#include "reference/TiposActualizacion.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Lo que el examen de un archivo de actualización lleva hasta su aplicación: el
// encabezado del archivo y sus tablas retenidas (las antiguas grillas ocultas VfxRe1 a
// VfxRe8). Cada fila guarda sus valores como texto, en el orden de los campos leídos:
// los enteros en dígitos decimales y las fechas "dd/mm/yyyy".
struct TablaRetenida {
    int columnas = 0;  // 0: la clase no usa esta tabla
    std::vector<QStringList> filas;
};

struct ExamenActualizacion {
    QString archivo;  // ruta elegida (TxtExa); vacía si no se examinó un archivo
    int codigo = 0;   // ActCod del encabezado; 0 si no tiene filas o no se pudo leer
    QString nombre;   // ActNom (TxtNom)
    QString fecha;    // ActFch como "dd/mm/yyyy" (TxtFch)
    std::array<TablaRetenida, 8> tablas;

    TablaRetenida& Tabla(int grilla) { return tablas.at(size_t(grilla - 1)); }
    const TablaRetenida& Tabla(int grilla) const { return tablas.at(size_t(grilla - 1)); }
    // Deja vacías las tablas que la clase usa, con sus columnas, y las demás sin uso.
    void Preparar(const TipoActualizacion& tipo);
    // Borra todo lo leído (archivo, encabezado y filas).
    void Limpiar(const TipoActualizacion& tipo);
    // Las filas que muestra TxtNro.
    int Registros(const TipoActualizacion& tipo) const;
};
