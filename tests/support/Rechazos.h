#pragma once

#include "shared/Errores.h"

#include <QString>

#include <functional>
#include <optional>

// El rechazo con que la operación se niega (su mensaje y su ícono), tal como lo atraparía
// EjecutarOperacion; nullopt si la operación terminó sin rechazo. Otro error sigue su camino.
std::optional<OperacionRechazada> RechazoDe(const std::function<void()>& operacion);
// Sólo el mensaje del rechazo; vacío sin rechazo.
QString MensajeRechazo(const std::function<void()>& operacion);
