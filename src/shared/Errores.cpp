#include "shared/Errores.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Mensajes.h"

#include <QDebug>
#include <exception>

bool EjecutarOperacion(const std::function<void()>& operacion)
{
    try {
        operacion();
        return true;
    } catch (const OperacionCancelada&) {
        return false;
    } catch (const std::exception& error) {
        // Otro programa tiene la base: la transacción ya se deshizo y el usuario sólo debe esperar.
        const auto* base = dynamic_cast<const ErrorBaseDatos*>(&error);
        if (base && base->EsBloqueo()) {
            MostrarError(MensajeBaseOcupada());
            return false;
        }
        qWarning() << "Error de sistema:" << error.what();
        MostrarError("ACError");
        return false;
    }
}
