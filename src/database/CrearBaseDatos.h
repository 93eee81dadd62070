#pragma once

#include <QString>

// Escribe en esa ruta una base de datos nueva de la versión 12, con la clave de las
// bases de datos y las filas con que se entrega: los datos administrativos, la primera
// etapa, la cuenta del primer ingreso (contraseña guardada como resumen), las filas de
// clave 0 que representan "ninguno" y los tipos de movimiento que el programa escribe
// por sí mismo. El archivo aparece completo o no aparece; nunca reemplaza uno existente.
void CrearBaseDatos(const QString& ruta);
