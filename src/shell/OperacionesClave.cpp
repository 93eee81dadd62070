/*
 * Keeps a table from option code to operation, shared by the whole process and created on first
 * use. Registering stores the operation and, when there is an owner, ties its removal to the
 * owner's destruction; running looks the code up and calls what it finds.
 */
#include "shell/OperacionesClave.h"

#include <QHash>
#include <QObject>

namespace {

struct RegistroOperacion {
    const QObject* duena = nullptr;
    OperacionClave operacion;
};

QHash<QString, RegistroOperacion>& RegistrosOperaciones()
{
    static QHash<QString, RegistroOperacion> registros;
    return registros;
}

}  // namespace

void RegistrarOperacionClave(const QString& codigo, QObject* duena, OperacionClave operacion)
{
    RegistrosOperaciones().insert(codigo, {duena, std::move(operacion)});
    if (duena) QObject::connect(duena, &QObject::destroyed, [codigo, duena] { QuitarOperacionClave(codigo, duena); });
}

void QuitarOperacionClave(const QString& codigo, const QObject* duena)
{
    const auto it = RegistrosOperaciones().constFind(codigo);
    // The owner is compared because a newer window may have replaced the entry: when the older one
    // is destroyed afterwards, its removal must not take away the newer registration.
    if (it != RegistrosOperaciones().cend() && it->duena == duena) RegistrosOperaciones().erase(it);
}

bool ExisteOperacionClave(const QString& codigo) { return RegistrosOperaciones().contains(codigo); }

bool EjecutarOperacionClave(const QString& codigo)
{
    const auto it = RegistrosOperaciones().constFind(codigo);
    if (it == RegistrosOperaciones().cend() || !it->operacion) return false;
    // Una copia: la operación puede cerrar su ventana y con ella el registro.
    const OperacionClave operacion = it->operacion;
    operacion();
    return true;
}
