#include "shared/BackUp.h"

#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/Conexion.h"
#include "shared/Mensajes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

bool FallarCopia(const QString& origen, const QString& destino, const QString& motivo)
{
    MostrarError(QStringLiteral("No se pudo copiar el archivo \"%1\" en \"%2\".\n%3")
                     .arg(QDir::toNativeSeparators(origen), QDir::toNativeSeparators(destino), motivo));
    return false;
}

// Lleva al disco lo escrito en el archivo, para que tome el nombre del destino completo
// aunque el equipo se apague justo después.
bool LlevarADisco(const QString& ruta)
{
    QFile archivo(ruta);
#ifdef Q_OS_WIN
    // Vaciar los búferes del archivo pide abrirlo para escribir.
    if (!archivo.open(QIODevice::ReadWrite)) return false;
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(archivo.handle()))) != 0;
#else
    // Basta leerlo: la copia puede haber heredado el sólo lectura del origen.
    if (!archivo.open(QIODevice::ReadOnly)) return false;
    return ::fsync(archivo.handle()) == 0;
#endif
}

// Pone el archivo temporal en lugar del destino de una vez (reemplaza si existe).
bool Reemplazar(const QString& temporal, const QString& destino, QString& motivo)
{
    std::error_code error;
    std::filesystem::rename(temporal.toStdString(), destino.toStdString(), error);
    if (error) motivo = QString::fromStdString(error.message());
    return !error;
}

}  // namespace

bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo)
{
    const QFileInfo infoOrigen(origen);
    if (!infoOrigen.isFile()) return FallarCopia(origen, destino, QStringLiteral("El archivo de origen no existe."));
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return FallarCopia(origen, destino, QStringLiteral("El origen y el destino son el mismo archivo."));
    if (QFileInfo::exists(destino) && reemplazo == Reemplazo::Preguntar &&
        !Preguntar(QStringLiteral("El archivo \"%1\" ya existe.\n¿Desea reemplazarlo?")
                       .arg(QDir::toNativeSeparators(destino)),
                   "Que"))
        return false;

    const QFileInfo infoDestino(destino);
    if (!QDir().mkpath(infoDestino.absolutePath()))
        return FallarCopia(origen, destino, QStringLiteral("No se pudo crear la carpeta de destino."));

    const QString temporal = infoDestino.absoluteFilePath() + QStringLiteral(".copia-tmp");
    QFile::remove(temporal);
    QFile entrada(origen);
    if (!entrada.copy(temporal)) {
        QFile::remove(temporal);
        return FallarCopia(origen, destino, entrada.errorString());
    }
    if (QFileInfo(temporal).size() != infoOrigen.size()) {
        QFile::remove(temporal);
        return FallarCopia(origen, destino, QStringLiteral("La copia quedó incompleta."));
    }
    if (!LlevarADisco(temporal)) {
        QFile::remove(temporal);
        return FallarCopia(origen, destino, QStringLiteral("No se pudo terminar de escribir la copia en el disco."));
    }
    QString motivo;
    if (!Reemplazar(temporal, infoDestino.absoluteFilePath(), motivo)) {
        QFile::remove(temporal);
        return FallarCopia(origen, destino, motivo);
    }
    return true;
}

bool CompactarBaseDatos(const QString& rutaBaseDatos, const QString& rutaTrabajo)
{
    if (QFileInfo::exists(rutaTrabajo) && !QFile::remove(rutaTrabajo)) {
        MostrarAdvertencia(QStringLiteral("No se pudo borrar el archivo de trabajo \"%1\".")
                               .arg(QDir::toNativeSeparators(rutaTrabajo)));
        return false;
    }
    // Nadie más del programa puede tener el archivo abierto mientras se compacta.
    CerrarBaseDatos(rutaBaseDatos);
    try {
        auto bd = BaseDatos::Abrir(rutaBaseDatos, Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion("VACUUM");
        return true;
    } catch (const ErrorBaseDatos& error) {
        MostrarAdvertencia(error.Mensaje());
        return false;
    }
}

bool ActualizarRespaldo()
{
    CerrarBaseDatos();
    if (!ComprobarArchivoBaseDatos(RutaBaseDatos(), {QStringLiteral("TblAdministrativos"),
                                                     QStringLiteral("TblUsuarios")})) {
        MostrarAdvertencia(QStringLiteral("No se actualizó la copia de respaldo \"%1\": la base de datos del "
                                          "Sistema QUMA no pasó la revisión.")
                               .arg(QString::fromLatin1(kArchivoRespaldo)));
        return false;
    }
    return CopiarArchivo(RutaBaseDatos(), RutaRespaldo(), Reemplazo::SinPreguntar);
}
