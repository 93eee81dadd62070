#include "shared/Errores.h"

#include "shared/BaseDatos.h"
#include "shared/Mensajes.h"
#include "shared/ValoresEtapa.h"

#include <sqlcipher/sqlite3.h>

#include <QDebug>
#include <QDir>

#include <exception>

QString MensajeSoloLectura()
{
    return QStringLiteral(
        "En modo REPORTES y en modo GESTIONES CERRADAS el Sistema QUMA solo muestra la información: no se puede "
        "guardar ni eliminar.");
}

QString MensajeBaseRestaurada()
{
    return QStringLiteral(
        "Otra sesión del Sistema QUMA restauró la base de datos mientras esta ventana estaba abierta.\n"
        "No se guardó nada: ingrese nuevamente al Sistema QUMA.");
}

bool RechazarEliminacionSoloConsulta()
{
    if (!ModoSoloLectura()) return false;
    MostrarInformacion(QStringLiteral("Los reportes de una gestión abierta sólo para consulta no se pueden eliminar."));
    return true;
}

QString MensajeBaseOcupada()
{
    return QStringLiteral(
        "La base de datos del Sistema QUMA está siendo usada por otro programa.\n"
        "Espere a que termine y vuelva a intentarlo.");
}

QString MensajeGuardadoConFallaDisco()
{
    return QStringLiteral(
        "Los registros se guardaron, pero el disco informó un error al terminar de escribirlos.\n"
        "No repita la operación: cancele la ventana y haga revisar el disco.");
}

QString MensajeGuardadoConFallaDisco(const GuardadoConFallaDisco& falla)
{
    if (falla.archivo.isEmpty()) return MensajeGuardadoConFallaDisco();
    const QString archivo = QDir::toNativeSeparators(falla.archivo);
    if (falla.borrado)
        return QStringLiteral(
                   "El archivo \"%1\" se eliminó, pero el disco informó un error al terminar.\n"
                   "No repita la operación: cancele la ventana y haga revisar el disco.")
            .arg(archivo);
    return QStringLiteral(
               "El archivo \"%1\" quedó guardado, pero el disco informó un error al terminar de escribirlo.\n"
               "No repita la operación: cancele la ventana y haga revisar el disco.")
        .arg(archivo);
}

void AvisarGuardadoConFallaDisco(const GuardadoConFallaDisco& falla)
{
    qWarning() << "Error del disco tras guardar:" << falla.codigo << falla.archivo << falla.mensaje;
    MostrarAdvertencia(MensajeGuardadoConFallaDisco(falla));
}

void MostrarRechazo(const OperacionRechazada& rechazo)
{
    switch (rechazo.icono) {
    case IconoMensaje::Exclamacion: MostrarAdvertencia(rechazo.mensaje); return;
    case IconoMensaje::Critico: MostrarError(rechazo.mensaje); return;
    case IconoMensaje::Informacion:
    case IconoMensaje::Pregunta: MostrarInformacion(rechazo.mensaje); return;
    }
}

void Rechazar(IconoMensaje icono, const QString& mensaje) { throw OperacionRechazada{mensaje, icono}; }

bool EjecutarOperacion(const std::function<void()>& operacion)
{
    try {
        operacion();
        return true;
    } catch (const OperacionRechazada& rechazo) {
        // La transacción ya se deshizo al subir: el aviso no espera con la base tomada.
        // Una operación que corre dentro de la transacción de otra deja el aviso a ésa.
        if (HayEscrituraComprobadaAbierta()) throw;
        MostrarRechazo(rechazo);
        return false;
    } catch (const OperacionCancelada&) {
        return false;
    } catch (const GuardadoConFallaDisco& guardado) {
        if (HayEscrituraComprobadaAbierta()) throw;
        // Lo escrito quedó: el error de sistema invitaría a guardarlo otra vez.
        AvisarGuardadoConFallaDisco(guardado);
        return false;
    } catch (const std::exception& error) {
        if (HayEscrituraComprobadaAbierta()) throw;
        // Otro programa tiene la base: la transacción ya se deshizo y el usuario sólo debe esperar.
        const auto* base = dynamic_cast<const ErrorBaseDatos*>(&error);
        if (base && base->EsBloqueo()) {
            MostrarError(MensajeBaseOcupada());
            return false;
        }
        // El motor no escribe en un archivo que ya no tiene su nombre: otra sesión puso otro
        // en su lugar. No es la etapa 16.
        if (base && base->Codigo() == SQLITE_READONLY_DBMOVED) {
            MostrarInformacion(MensajeBaseRestaurada());
            return false;
        }
        // En la etapa 16 el archivo está abierto sólo para lectura: todo guardado o
        // eliminación termina aquí, con un solo mensaje.
        if (base && (base->Codigo() & 0xFF) == SQLITE_READONLY) {
            MostrarInformacion(MensajeSoloLectura());
            return false;
        }
        qWarning() << "Error de sistema:" << error.what();
        MostrarError("ACError");
        return false;
    }
}

void EntregarConRed(const std::function<void()>& entrega)
{
    QString escapado;
    try {
        entrega();
        return;
    } catch (const ProgramaTerminado&) {
        throw;
    } catch (const std::exception& error) {
        escapado = QString::fromUtf8(error.what());
    } catch (const GuardadoConFallaDisco& guardado) {
        escapado = QStringLiteral("guardado con falla del disco: %1").arg(guardado.mensaje);
    } catch (...) {
        escapado = QStringLiteral("una excepción sin descripción");
    }
    // Un aviso que falla aquí no tiene a quién más subir.
    try {
        AvisarDefecto(QStringLiteral("excepción fuera de EjecutarOperacion: %1").arg(escapado));
        MostrarError("ACError");
    } catch (...) {
        qCritical().noquote() << "Defecto del programa sin aviso:" << escapado;
    }
}
