#pragma once

#include <QString>

// Las observaciones de los documentos y el registro de modificaciones: dos listas que
// sólo crecen, sobre ConexionActual().

// Texto no vacío: lo guarda con la clave siguiente y la deja en IdObservacion.
// Texto vacío: no escribe nada e IdObservacion queda en 0.
void GuardarObservacion(const QString& texto);
// El texto de una observación; vacío si no existe o si lo guardado es "0".
QString TextoObservacion(int clave);
// IdObservacion = clave más alta + 1.
void SiguienteObservacion();
// La clave de la próxima modificación (1 en un registro vacío).
int SiguienteModificacion();
// Agrega la modificación con la fecha de hoy y el usuario actual; la clave la da
// SiguienteModificacion antes de empezar el cambio que se registra.
void RegistrarModificacion(int clave, const QString& registro, const QString& accion, int numero);
