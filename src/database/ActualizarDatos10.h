#pragma once

#include "shared/BaseDatos.h"

#include <QString>

// Las conversiones de datos de la actualización de la versión 10: cada una lleva las
// filas de una tabla a su forma nueva justo después de que la tabla cambió sus
// columnas. Trabajan sobre la base que se actualiza y no atrapan nada.

// Un apellido de la versión 10 era un solo campo: hasta el primer blanco es el primer
// apellido; lo que sigue, el segundo ("0" si no hay nada).
struct Apellidos {
    QString primero;
    QString segundo;
};
Apellidos DividirApellidos(const QString& apellido);

// El departamento de la versión 12 que corresponde a una sede de la versión 10 ("0" si
// ninguna).
QString DepartamentoDeSede(const QVariant& sede);

// Copias de los informes de atenciones agrupadas viejos a las tablas RAA.
void MigrarRAAC10(BaseDatos& bd);
void MigrarRAACs10(BaseDatos& bd);
void MigrarRAA10(BaseDatos& bd);
void MigrarRAAs10(BaseDatos& bd);
// La copia de las cabeceras viejas a TblRAAs, con la forma de registro y el
// representante dados como expresiones sobre la fila vieja.
void CopiarRAAs(BaseDatos& bd, const QString& tipo, const QString& representante, const QVariantList& valores = {});

// Filas iniciales de los catálogos nuevos.
void MigrarNiveles10(BaseDatos& bd);
void CargarProfesiones10(BaseDatos& bd);
void CargarActualizaciones10(BaseDatos& bd);

// El departamento de la institución y de cada persona sale de su sede vieja; se lee
// antes de que la columna SedId desaparezca.
void MigrarSedes10(BaseDatos& bd, const QString& tabla, const QString& campoId);

// Conversiones de las tablas que cambian.
void MigrarNivelCatalogo10(BaseDatos& bd, const QString& tabla);
void MigrarProgramacion10(BaseDatos& bd);
void MigrarGestion10(BaseDatos& bd);
void MigrarAdministrativos10(BaseDatos& bd);
void MigrarResponsables10(BaseDatos& bd);
void MigrarDispensadores10(BaseDatos& bd);
void MigrarRepresentantes10(BaseDatos& bd);
void MigrarUsuarios10(BaseDatos& bd);
void MigrarSeleccion10(BaseDatos& bd);
void MigrarPrestacion10(BaseDatos& bd);
void MigrarProgramas10(BaseDatos& bd);
void MigrarPuntos10(BaseDatos& bd);
void MigrarLotes10(BaseDatos& bd);
void MigrarProveedores10(BaseDatos& bd);
void MigrarReceptores10(BaseDatos& bd);
void MigrarProgramaciones10(BaseDatos& bd);
void MigrarIMMs10(BaseDatos& bd);
void MigrarCPTs10(BaseDatos& bd);
void MigrarRelacionPrestacion10(BaseDatos& bd, const QString& tabla);
