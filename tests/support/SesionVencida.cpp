/*
 * Reproduces what a second copy of the program does while a session is open: it registers a new
 * stage through its own connection and leaves closing files on disk. It also photographs a folder
 * as a map of relative paths to bytes, so that a test can compare states. ArchivosAlAvisar takes
 * that photograph from the message callback of ServiciosGuionados.
 */
#include "support/SesionVencida.h"

#include "database/Respaldos.h"
#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "support/ServiciosGuionados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

const QString kAvisoEtapaCambiada = QStringLiteral(
    "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
    "No se guardó nada: ingrese nuevamente al Sistema QUMA.");

void OtraSesionRegistraEtapa(int etapa)
{
    // The id is computed inside the insert: an empty table gives 0 + 1 = 1, and a highest id of 7
    // gives 8.
    BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos())
        ->Ejecutar(
            "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) "
            "SELECT coalesce(max(RstId), 0) + 1, ?, '2026-12-31' FROM TblRestriccion",
            {etapa});
}

namespace {

void EscribirVencida(const QString& ruta, const QByteArray& contenido)
{
    QFile archivo(ruta);
    if (archivo.open(QIODevice::WriteOnly)) archivo.write(contenido);
}

}  // namespace

void ArchivosCierreOtraCopia(const QString& respaldo)
{
    // The folder must exist first: EscribirVencida skips the write silently when the file cannot
    // be opened.
    QDir().mkpath(RutaPrograma(kCarpetaSeguridad));
    EscribirVencida(respaldo, "el Back Up de la otra copia");
    EscribirVencida(RutaCopiaSeguridad(NombreCopiaSeguridad(PedidoRespaldo(ClaseRespaldo::AntesCerrarGestion))),
                    "la copia de seguridad de la otra copia");
}

QMap<QString, QByteArray> ArchivosConContenido(const QString& carpeta)
{
    QMap<QString, QByteArray> archivos;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(carpeta).relativeFilePath(ruta);
        // Matching by prefix also drops files named after the database with a suffix, such as its
        // WAL; the path is relative, so this applies at the top of the folder.
        if (relativa.startsWith(QLatin1String(kArchivoBaseDatos))) continue;
        QFile archivo(ruta);
        // An unreadable file is kept with the content "?" so that it does not look absent.
        archivos.insert(relativa, archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("?"));
    }
    return archivos;
}

ArchivosAlAvisar::ArchivosAlAvisar(ServiciosGuionados& servicios, const QString& carpeta) : servicios_(servicios)
{
    // Takes over the single message callback, and a later message overwrites the earlier
    // photograph.
    servicios_.AlMostrar([this, carpeta] { archivos = ArchivosConContenido(carpeta); });
}

// The callback captures this object, so it must be removed before the object goes away.
ArchivosAlAvisar::~ArchivosAlAvisar() { servicios_.AlMostrar({}); }
