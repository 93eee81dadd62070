#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class BaseDatos;

// La cuenta que toma el ingreso para lo escrito en su caja. La ventana de ingreso y la
// comprobación de un Back Up la buscan igual (SesionIngreso.h): lo que una acepta, la
// otra lo lee.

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
// 12 y 11 sólo cuentas activas; las demás versiones, cualquiera. Su clave es un entero
// (sin ella nada de la cuenta se vuelve a encontrar); un entero que no cabe en su tipo, o
// una clave que no es un entero, es un error de la base (ErrorBaseDatos).
std::optional<CuentaUsuario> LeerCuentaIngreso(BaseDatos& bd, int version, const QString& nombre);

// Los nombres de cuenta que una persona puede escribir en la caja de ingreso (como la caja
// los deja) y que el ingreso de esa versión busca, sin repetir.
QStringList NombresIngreso(BaseDatos& bd, int version);

// Lee la fila administrativa y su versión con los lectores del arranque (en las columnas
// que la base tiene); un valor que no cabe en su tipo es un error de la base.
void LeerEnterosAdministrativos(BaseDatos& bd);
