#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

class BaseDatos;

// Una marca de los datos de una conexión: mientras no cambie, lo leído antes sigue
// valiendo. Cambia con cada escritura de esta conexión (aunque después se deshaga), con lo
// que otra conexión confirma en el archivo, con cada cambio de esquema o compactación y
// con cada apertura. Nada dentro de una transacción, cuyos cambios todavía pueden deshacerse.
using MarcaDatos = std::array<qint64, 4>;
std::optional<MarcaDatos> LeerMarcaDatos(BaseDatos& bd);
