#pragma once

#include <QString>

#include <functional>

class QObject;

// Las operaciones delicadas que corren sólo después de que la ventana de contraseña
// (FrmOtrLog) confirmó una contraseña, cada una bajo el código de opción de la ventana
// que la ofrece. La ventana se registra a sí misma al construirse, con su propio método:
//
//     RegistrarOperacionClave("AdmHerBac", this, [this] { AbrirBackUp(); });
//
// y después de sus propias preguntas muestra la ventana de contraseña (FrmOtrLog::Confirmar),
// que corre la operación que nombra VentanaActual. El registro dura lo que vive la ventana
// dueña: al destruirse se borra solo. Un código sin registro no corre nada.
using OperacionClave = std::function<void()>;

// Un registro nuevo del mismo código reemplaza al anterior (la ventana abierta es una sola).
// Sin dueña (nullptr) el registro dura todo el programa.
void RegistrarOperacionClave(const QString& codigo, QObject* duena, OperacionClave operacion);
// Quita el registro del código si es de esa dueña.
void QuitarOperacionClave(const QString& codigo, const QObject* duena);
bool ExisteOperacionClave(const QString& codigo);
// Corre la operación del código; false si no hay ninguna registrada.
bool EjecutarOperacionClave(const QString& codigo);
