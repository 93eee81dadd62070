#pragma once

#include "shared/Servicios.h"

#include <QString>

// Avisa por qué se niega lo que se iba a guardar. Sin la base tomada se muestra ahí mismo y el
// llamador sigue. Dentro de la transacción del guardado el aviso no espera al usuario con la
// base tomada: viaja como OperacionRechazada, la transacción se deshace al subir y lo muestra
// quien la atrapa (EjecutarOperacion).
void AvisarNegacion(IconoMensaje icono, const QString& mensaje);
