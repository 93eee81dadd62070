#pragma once

#include "database/Esquema.h"
#include "shared/BaseDatos.h"

#include <QString>
#include <QStringList>

// Bases de datos de este motor con los esquemas de las versiones 10 y 11, para probar
// sus actualizaciones. Cada esquema sale de la definición de la versión 12: sus tablas y
// campos que la definición pone en esa versión, y lo que la versión tenía y la 12 ya no
// (las tablas que la actualización quita y, en cada tabla que cambia, las columnas que
// quita). Las tablas viejas que sólo se quitan llevan una forma mínima; las de los
// informes de atenciones agrupadas (FOPO), la que sus copias leen.

const Esquema& EsquemaVersion10();
// La 11 tiene el catálogo de prestaciones sin NivCod, cualquiera sea su año.
const Esquema& EsquemaVersion11();

// Crea en la ruta una base de esa versión: sus tablas, los índices viejos que la
// actualización quita por su nombre, la fila administrativa (AdmVer 10 u 11), una
// gestión del año dado y una fila de etapa.
void CrearBaseVersion10(const QString& ruta, int gestion = 2010);
void CrearBaseVersion11(const QString& ruta, int gestion = 2013);
// Lo que un ingreso necesita en una base vieja: el punto 0 y una cuenta activa
// "QUMA"/"KEBU" con la contraseña en claro, como la guardaban esas versiones.
void AgregarCuentaIngreso(BaseDatos& bd);

// Una fila en una tabla de una base vieja (o nueva), con los valores enlazados.
using CamposFila = std::vector<std::pair<const char*, QVariant>>;
void Insertar(BaseDatos& bd, const char* tabla, const CamposFila& campos);

// Los valores de la primera fila de una consulta ("<nulo>" por cada nulo); vacío sin filas.
QStringList LeerFila(BaseDatos& bd, std::string_view sql, const QVariantList& valores = {});
// Cada fila de una consulta con sus valores separados por un blanco.
QStringList LeerFilas(BaseDatos& bd, std::string_view sql, const QVariantList& valores = {});
// Los bytes de un archivo; vacío si no se puede leer.
QByteArray LeerArchivo(const QString& ruta);

// El esquema guardado en la base: una línea por tabla o índice, ordenadas.
QStringList EsquemaGuardado(BaseDatos& bd);
// Todo lo que la base tiene: el esquema y cada fila de cada tabla, en un orden fijo.
QStringList ContenidoBase(BaseDatos& bd);
