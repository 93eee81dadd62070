#include "shared/Errores.h"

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
        qWarning() << "Error de sistema:" << error.what();
        MostrarError("ACError");
        return false;
    }
}
