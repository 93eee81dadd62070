#pragma once

#include "shared/CuentaIngreso.h"

#include <QString>

#include <array>
#include <optional>

// Las partes del ingreso al sistema que no son de la ventana: la búsqueda de la cuenta,
// la primera gestión y las condiciones de los avisos de la etapa. Trabajan sobre la base
// principal.

// Busca la cuenta por su nombre con la consulta que admite VersionBaseDatos (como
// LeerCuentaIngreso). Abre la base principal.
std::optional<CuentaUsuario> BuscarUsuario(const QString& nombreUsuario);

// Deja la cuenta que ingresó en los valores compartidos (UsuarioActual, BusquedaUsuario,
// VentanaFavorita1 a 6 y las alertas, según lo que trae su versión).
void FijarUsuarioActual(const CuentaUsuario& cuenta);
// VentanaFavorita1 a 6, en el orden de sus teclas (F2 a F7).
std::array<QString*, 6> VentanasFavoritas();

// Agrega la primera fila de gestiones: el año de hoy, abierta y con sus cuentas en cero.
void RegistrarPrimeraGestion(int ultimaGestionLeida);

// La implementación no terminó: etapa menor que 6 en una instalación de sólo
// consolidación, menor que 7 en las demás.
bool ImplementacionEnCurso();
// El primer día del mes de hoy es posterior al último día del mes del último uso.
bool EmpiezaNuevoMes();
// El aviso de la gestión nueva: siempre sin almacén; con almacén, mientras el kárdex no
// tenga la entrada 1, el ajuste positivo 2, la distribución 1 ni el ajuste negativo 1.
bool AvisarGestionNueva();
