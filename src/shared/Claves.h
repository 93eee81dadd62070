#pragma once

#include "shared/FiltrosTeclado.h"

#include <QString>

class BaseDatos;

// Contraseñas de las cuentas de usuario. TblUsuarios.UsuPsw guarda sólo el resumen
// argon2id (libsodium) de la contraseña, nunca la contraseña misma.

// Lo que una ventana muestra en lugar de una contraseña guardada: siempre lo mismo, para
// que no deje ver ni su largo.
constexpr const char* kMascaraClave = "??????";

enum class ResultadoClave {
    Incorrecta,
    Correcta,
    // Coincide, pero lo guardado no es un resumen al día (una contraseña en claro de una
    // base actualizada o importada, u otros parámetros): el llamador la guarda otra vez
    // con GuardarClave.
    CorrectaPorReescribir,
};

// Lo que la caja de ingreso deja escribir, en el usuario y en la contraseña: de 1 a 10
// caracteres que pasan su filtro (letras mayúsculas, la Ñ y dígitos).
constexpr int kLargoIngreso = 10;
constexpr FiltroTecla kFiltroIngreso = FiltrarTeclaLetrasDigitos;
bool EsTextoIngreso(const QString& texto);
// Lo que queda en la caja de ingreso al escribir ese nombre: cada letra en mayúscula.
QString NombreEscrito(const QString& nombre);
// Un nombre de cuenta que el ingreso encuentra: lo escrito en la caja, que busca sin
// distinguir mayúsculas.
bool EsNombreIngreso(const QString& nombre);
// Si lo guardado en UsuPsw puede coincidir con una contraseña escrita en la caja: un
// resumen que la biblioteca sabe leer y cuyo costo no pasa del de los resúmenes del
// programa, o un texto en claro que la caja puede escribir.
bool EsClaveIngreso(const QString& guardada);

// Si lo guardado en UsuPsw es un resumen (y no una contraseña en claro).
bool EsResumenClave(const QString& guardada);

// El resumen que se guarda en UsuPsw para esa contraseña (con su sal aleatoria).
QString ResumenClave(const QString& clave);

// Compara la contraseña escrita con lo guardado en UsuPsw. Lo guardado que no es un
// resumen se compara una vez en tiempo constante. Una contraseña vacía nunca coincide, ni
// un resumen que pide más memoria o más pasadas que los del programa.
ResultadoClave VerificarClave(const QString& clave, const QString& guardada);

// Escribe el resumen de la contraseña en la cuenta; devuelve si la cuenta existe.
bool GuardarClave(BaseDatos& bd, int usuId, const QString& clave);
