#pragma once

#include <QString>

#include <vector>

// Las personas que trabajan con el sistema y sus cuentas de ingreso: cada registro es una
// persona (TblDispensadores) y su cuenta (TblUsuarios), unidas por DsrId. Las cuentas se
// inactivan, nunca se borran. Todo trabaja sobre ConexionActual(), que el llamador abrió.

// Lo que se escribe de un usuario nuevo. Los nombres llegan ya recortados; la contraseña
// sólo pasa por aquí para guardarse como resumen (GuardarClave).
struct DatosUsuario {
    QString nombres = {};
    QString apellidoPaterno = {};
    QString apellidoMaterno = {};
    QString identidad = {};
    QString expedido = {};  // DepCod del lugar de expedición
    int profesion = 0;
    int cargo = 0;
    QString celular = {};
    QString correo = {};
    QString usuario = {};
    QString clave = {};
};

struct UsuarioRegistrado {
    int persona = 0;  // DsrId
    int cuenta = 0;   // UsuId
};

// Una fila de la lista de usuarios. La contraseña no sale de la base: ni su largo.
struct FilaUsuario {
    int cuenta = 0;
    QString nombres;
    QString apellidoPaterno;
    QString apellidoMaterno;
    QString usuario;
    int activo = 0;  // UsuAct
};

enum class ResultadoInactivacion {
    Inactivado,
    // No queda otra cuenta activa: nadie podría volver a ingresar al sistema.
    UltimoActivo,
};

// Si ya hay una cuenta con ese nombre, activa o no, sin distinguir mayúsculas.
bool ExisteNombreUsuario(const QString& usuario);

// Escribe la persona y su cuenta en una sola transacción, con sus claves leídas dentro de
// ella; en la etapa 3 registra la etapa 4 y sella el último uso. Un error deshace las dos
// filas (y la etapa en memoria) y llega al llamador.
UsuarioRegistrado RegistrarUsuario(const DatosUsuario& datos);

// Las cuentas con su persona, sin la persona 0 (la de la cuenta del primer ingreso).
std::vector<FilaUsuario> ListarUsuarios();

// Deja inactiva la cuenta; su persona sigue activa.
ResultadoInactivacion InactivarUsuario(int cuenta);
