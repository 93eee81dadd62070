/*
 * Runs an operation and turns a thrown OperacionRechazada into a return value, which the second
 * function reduces to its text.
 */
#include "support/Rechazos.h"

std::optional<OperacionRechazada> RechazoDe(const std::function<void()>& operacion)
{
    try {
        operacion();
    } catch (const OperacionRechazada& rechazo) {
        return rechazo;
    }
    return std::nullopt;
}

QString MensajeRechazo(const std::function<void()>& operacion)
{
    const std::optional<OperacionRechazada> rechazo = RechazoDe(operacion);
    return rechazo ? rechazo->mensaje : QString();
}
