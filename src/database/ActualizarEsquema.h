#pragma once

#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// Los cambios de esquema con que las actualizaciones llevan una base vieja a la
// versión 12. Corren dentro de la transacción de la actualización: si algo falla,
// la base vuelve a quedar como estaba.

// Quita una tabla; que no exista no es un error.
void EliminarTabla(BaseDatos& bd, const QString& tabla);
// Quita columnas reconstruyendo la tabla (el motor no sabe quitar columnas): crea la
// nueva sin ellas, con las columnas que quedan escritas por el programa según su tipo,
// copia las filas y quita la vieja con sus índices (al final la actualización deja los de
// la versión 12). Las columnas que no existen se pasan por alto. Falla si la tabla no es
// simple (una restricción, una clave): ningún texto guardado en el archivo se ejecuta.
void EliminarCampos(BaseDatos& bd, const QString& tabla, const QStringList& campos);
// Quita un índice de esa tabla; que no exista no es un error.
void EliminarIndice(BaseDatos& bd, const QString& indice, const QString& tabla);
// Agrega columnas con el tipo que tienen en la versión 12, vacías en las filas que hay.
// Falla si la tabla no existe o si ya tiene la columna.
void AgregarCampos(BaseDatos& bd, const QString& tabla, const QStringList& campos);

QStringList CamposTabla(BaseDatos& bd, const QString& tabla);

// Crea una tabla tal como es en la versión 12.
void CrearTablaVersion12(BaseDatos& bd, const QString& tabla);

// Copia todas las filas de una tabla vieja en una de la versión 12, en el orden dado.
// Cada par es el campo nuevo y la expresión sobre la fila vieja que lo llena; un texto
// obligatorio que llega vacío (nulo) se guarda "0", como escribe el sistema los textos
// obligatorios sin valor.
using CamposCopia = std::vector<std::pair<QString, QString>>;
void CopiarFilas(BaseDatos& bd, const QString& origen, const QString& destino, const CamposCopia& campos,
                 const QString& orden, const QVariantList& valores = {});

// Deja cada tabla de la versión 12, con sus columnas en su orden y sus índices,
// exactamente como en una base nueva. Una tabla que falta se crea vacía.
void AjustarTablasVersion12(BaseDatos& bd);

// Deja los índices de una tabla en los de la versión 12, ni más ni menos.
void IgualarIndicesVersion12(BaseDatos& bd, const QString& tabla);

// Reemplaza por su resumen cada contraseña que una versión vieja guardó en claro.
void CifrarClavesUsuarios(BaseDatos& bd);

// Corre una actualización de versión sobre la conexión actual, toda en una transacción,
// con la ventana de progreso avanzando un paso por tramo. Antes exige el esquema de la
// versión anterior (DiferenciasVersionAnterior) y al final el de la 12 entero. Si algo
// falla, la base queda como estaba, en su versión anterior, y un mensaje lo dice.
// Devuelve true si terminó.
using AvanceActualizacion = std::function<void()>;
bool EjecutarActualizacion(int versionAnterior, int tramos,
                           const std::function<void(BaseDatos&, const AvanceActualizacion&)>& pasos);
