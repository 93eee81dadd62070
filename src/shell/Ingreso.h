#pragma once

#include <QString>

#include <array>
#include <optional>

// Las partes del ingreso al sistema que no son de la ventana: la búsqueda de la cuenta,
// la primera gestión y las condiciones de los avisos de la etapa. Trabajan sobre la base
// principal.

// La cuenta que encuentra BuscarUsuario. Lo que la versión de la base no tiene queda
// como el ingreso lo deja: sin favoritos y con las cuatro alertas encendidas.
struct CuentaUsuario {
    int id = 0;
    QString claveGuardada;  // UsuPsw: nunca sale de la ventana de ingreso
    int busqueda = 0;
    bool conFavoritos = false;
    std::array<QString, 6> favoritos;
    bool conAlertas = false;
    std::array<int, 4> alertas{1, 1, 1, 1};  // vencimiento, disponibilidad, saldo, costo
};

// Busca la cuenta por su nombre con la consulta que admite VersionBaseDatos: 12 y 11
// sólo cuentas activas; las demás versiones, cualquiera. Abre la base principal.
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
