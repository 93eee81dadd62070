/*
 * Keeps completed work files under provisional names until their operation is decided: the caller
 * fills each path it gets from Agregar, then Poner renames them all or Descartar drops them.
 */
#include "shared/copias/ArchivosEnEspera.h"

#include "shared/Errores.h"
#include "shared/Temporales.h"
#include "shared/copias/CopiaArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

struct ArchivosEnEspera::Archivo {
    ArchivoTemporal temporal;
    QString destino;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Archivo to
// delete it.
ArchivosEnEspera::ArchivosEnEspera() = default;

// Lo que no tomó su nombre se borra con su archivo de trabajo.
ArchivosEnEspera::~ArchivosEnEspera() = default;

QString ArchivosEnEspera::Agregar(const QString& destino)
{
    const QString final = QFileInfo(destino).absoluteFilePath();
    // The random id goes in before RutaTemporal derives the work path, so two waits for one
    // destination get different paths.
    const QString unico = final + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128);
    archivos_.emplace_back(new Archivo{ArchivoTemporal(RutaTemporal(unico)), final});
    return archivos_.back()->temporal.Ruta();
}

void ArchivosEnEspera::Poner()
{
    for (const auto& archivo : archivos_) {
        if (archivo->temporal.Ruta().isEmpty()) continue;
        const QString motivo = PonerCopiaEnLugar(archivo->temporal, archivo->destino);
        if (!motivo.isEmpty())
            Rechazar(IconoMensaje::Critico, QStringLiteral("No se pudo escribir el archivo \"%1\".\n%2")
                                                .arg(QDir::toNativeSeparators(archivo->destino), motivo));
    }
}

void ArchivosEnEspera::Descartar() { archivos_.clear(); }
