#include "shell/OperacionesClave.h"

#include <QHash>
#include <QObject>

namespace {

struct Registro {
    const QObject* duena = nullptr;
    OperacionClave operacion;
};

QHash<QString, Registro>& Registros()
{
    static QHash<QString, Registro> registros;
    return registros;
}

}  // namespace

void RegistrarOperacionClave(const QString& codigo, QObject* duena, OperacionClave operacion)
{
    Registros().insert(codigo, {duena, std::move(operacion)});
    if (duena) QObject::connect(duena, &QObject::destroyed, [codigo, duena] { QuitarOperacionClave(codigo, duena); });
}

void QuitarOperacionClave(const QString& codigo, const QObject* duena)
{
    const auto it = Registros().constFind(codigo);
    if (it != Registros().cend() && it->duena == duena) Registros().erase(it);
}

bool ExisteOperacionClave(const QString& codigo) { return Registros().contains(codigo); }

bool EjecutarOperacionClave(const QString& codigo)
{
    const auto it = Registros().constFind(codigo);
    if (it == Registros().cend() || !it->operacion) return false;
    // Una copia: la operación puede cerrar su ventana y con ella el registro.
    const OperacionClave operacion = it->operacion;
    operacion();
    return true;
}
