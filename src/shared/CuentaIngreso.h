#pragma once

#include <QString>

#include <array>
#include <optional>

class BaseDatos;

// Lo que el ingreso y el arranque leen de una base: la cuenta que toma el ingreso para lo
// escrito en su caja y los enteros que cargan el inicio. La ventana de ingreso y la
// comprobación de un Back Up usan las mismas lecturas: lo que una acepta, la otra lo lee.

// La cuenta que encuentra el ingreso. Lo que la versión de la base no tiene queda como el
// ingreso lo deja: sin favoritos y con las cuatro alertas encendidas.
struct CuentaUsuario {
    int id = 0;
    QString claveGuardada;  // UsuPsw: nunca sale de la ventana de ingreso
    int busqueda = 0;
    bool conFavoritos = false;
    std::array<QString, 6> favoritos;
    bool conAlertas = false;
    std::array<int, 4> alertas{1, 1, 1, 1};  // vencimiento, disponibilidad, saldo, costo
};

// La primera cuenta (por su fila) con ese nombre, con la consulta que admite la versión:
// 12 y 11 sólo cuentas activas; las demás versiones, cualquiera. Un entero que no cabe en
// su tipo es un error de la base (ErrorBaseDatos).
std::optional<CuentaUsuario> LeerCuentaIngreso(BaseDatos& bd, int version, const QString& nombre);

// Si alguien puede ingresar: algún nombre de cuenta que la caja escribe encuentra una
// cuenta cuya contraseña guardada puede coincidir. Lee, como el ingreso, la cuenta de
// cada nombre: un entero fuera de su tipo es un error de la base.
bool HayCuentaQueIngresa(BaseDatos& bd, int version);

// Leen como el arranque los enteros de la fila administrativa (las columnas que la base
// tiene) y, el inicio, también la etapa y la gestión; un valor que no cabe en su tipo es
// un error de la base (ErrorBaseDatos).
void LeerEnterosAdministrativos(BaseDatos& bd);
void LeerEnterosInicio(BaseDatos& bd);
