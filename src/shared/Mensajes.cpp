#include "shared/Mensajes.h"

#include "shared/BaseDatos.h"
#include "shared/Servicios.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

void ExigirBaseSinTomar(const QString& mensaje)
{
    if (!HayEscrituraComprobadaAbierta()) return;
    // La caja esperaría al usuario con la base tomada y las otras copias del programa no
    // podrían guardar: no se muestra. Es un defecto: se avisa y sube como error, así la
    // transacción se deshace y quien lo atrapa muestra el error de sistema ya sin la base.
    const QString defecto = QStringLiteral("caja con la base tomada para escribir: %1").arg(mensaje);
    AvisarDefecto(defecto);
    throw std::logic_error(defecto.toStdString());
}

// Lo que toda caja pide antes de mostrarse.
void PrepararCaja(const QString& mensaje)
{
    ExigirBaseSinTomar(mensaje);
    Servicios::Progreso().Apartar();
}

using Codigos = std::initializer_list<std::pair<const char*, const char*>>;

QString TextoDeCodigo(const QString& mensaje, Codigos codigos)
{
    for (const auto& [codigo, texto] : codigos)
        if (mensaje == QLatin1String(codigo)) return QString::fromUtf8(texto);
    return mensaje;
}

}  // namespace

void MostrarInformacion(const QString& mensaje)
{
    PrepararCaja(mensaje);
    Servicios::Mensajes().Mostrar(IconoMensaje::Informacion,
                                  TextoDeCodigo(mensaje,
                                                {{"ACGuardar", "Los registros se guardaron correctamente."},
                                                 {"ACModificar", "Los registros se modificaron correctamente."}}));
}

void MostrarAdvertencia(const QString& mensaje)
{
    PrepararCaja(mensaje);
    Servicios::Mensajes().Mostrar(IconoMensaje::Exclamacion,
                                  TextoDeCodigo(mensaje,
                                                {{"ACLista", "Seleccionar el registro de la lista."},
                                                 {"ACListaMod", "Seleccionar el registro que desea modificar."},
                                                 {"NoReg", "No hay movimientos registrados."}}));
}

void MostrarError(const QString& mensaje)
{
    PrepararCaja(mensaje);
    Servicios::Mensajes()
        .Mostrar(IconoMensaje::Critico,
                 TextoDeCodigo(mensaje,
                               {{"ACError", "Error de sistema, por favor cancele la ventana y vuelva a intentarlo."}}));
}

bool Preguntar(const QString& mensaje, const QString& tipo)
{
    PrepararCaja(mensaje);
    IconoMensaje icono = IconoMensaje::Pregunta;
    if (tipo == "Inf") icono = IconoMensaje::Informacion;
    else if (tipo == "Exc") icono = IconoMensaje::Exclamacion;
    else if (tipo == "Cri") icono = IconoMensaje::Critico;
    return Servicios::Mensajes().Preguntar(icono, mensaje);
}
