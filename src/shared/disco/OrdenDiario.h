#pragma once

#include <sqlcipher/sqlite3.h>

// El orden entre una base y su diario, en la capa de archivos del motor (CapaArchivosMotor):
// lo que un diario guarda tiene que estar en su archivo antes de que su base cambie. Si el
// programa muere entre los dos, quien abre la base después la deshace con el diario.
//
// Contrato:
// - Se anota el diario de cada base que se escribe ("<base>-journal"), uno por base: el de
//   la conexión que la escribe. Sólo esa conexión cambia la base.
// - Con synchronous en NORMAL o FULL el motor lleva el diario al disco (y con eso pasa lo
//   juntado) antes de escribir en la base cada página que guarda. Sin eso (synchronous=OFF
//   nunca lo lleva), quien cambia la base pasa antes lo juntado de su diario.
// - Con el diario ya llevado al disco en la transacción, la base también junta lo que
//   escribe: el motor la lleva al disco antes de borrar el diario, y ve ahí si pasarlo falló.
namespace OrdenDiario {

// Un diario abierto para escribirlo: cómo pasar a su archivo lo que tiene juntado, y si el
// motor ya lo llevó al disco en su transacción.
struct Diario {
    sqlite3_file* archivo = nullptr;
    int (*pasar)(sqlite3_file* archivo) = nullptr;
    bool llevado = false;
};

// Anota el diario de ese nombre, salvo que su base ya tenga otro (un diario que otra conexión
// deshace): devuelve si lo anotó. El diario anotado vive hasta Olvidar.
bool Anotar(Diario* diario, const char* nombre);
void Olvidar(Diario* diario);

// Antes de cambiar la base de ese nombre: lo juntado de su diario va al archivo, salvo que el
// motor ya lo lleve al disco; devuelve el error de pasarlo. En juntar (si no es nulo), si la
// base puede juntar lo que escribe.
int AntesDeCambiarBase(const char* base, bool* juntar);

}  // namespace OrdenDiario
