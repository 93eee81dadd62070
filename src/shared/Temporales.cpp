#include "shared/Temporales.h"

#include "shared/Programa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QUuid>

namespace {

// La lista de los temporales que viven fuera de la carpeta del programa.
constexpr const char* kListaTemporales = "Temporales.quma-lst";

// Las carpetas del programa donde el inicio busca temporales por su nombre.
QStringList CarpetasPropias() { return {CarpetaPrograma(), RutaPrograma("Seguridad"), RutaPrograma("Exportados")}; }

bool EnCarpetaPropia(const QString& ruta)
{
    const QString carpeta = QDir::cleanPath(QFileInfo(ruta).absolutePath());
    for (const QString& propia : CarpetasPropias())
        if (QDir::cleanPath(QFileInfo(propia).absoluteFilePath()) == carpeta) return true;
    return false;
}

QStringList LeerLista()
{
    QFile archivo(RutaPrograma(kListaTemporales));
    if (!archivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(archivo.readAll()).split('\n', Qt::SkipEmptyParts);
}

void EscribirLista(const QStringList& rutas)
{
    if (rutas.isEmpty()) {
        QFile::remove(RutaPrograma(kListaTemporales));
        return;
    }
    QSaveFile archivo(RutaPrograma(kListaTemporales));
    if (!archivo.open(QIODevice::WriteOnly)) return;
    archivo.write(rutas.join('\n').toUtf8() + '\n');
    archivo.commit();
}

// Los archivos que el motor deja junto a una base abierta.
constexpr const char* kAnexosMotor[] = {"", "-journal", "-wal", "-shm"};

bool EsTemporal(const QString& ruta) { return ruta.endsWith(QLatin1String(kFinTemporal)); }

// Sólo archivos comunes con nuestro final (y los del motor junto a ellos): nunca una
// carpeta ni otra cosa.
void BorrarTemporal(const QString& ruta)
{
    if (!EsTemporal(ruta)) return;
    for (const char* anexo : kAnexosMotor) {
        const QFileInfo info(ruta + QLatin1String(anexo));
        if (info.isFile() && !info.isSymLink()) QFile::remove(info.filePath());
    }
}

void Borrar(const QString& ruta)
{
    for (const char* anexo : kAnexosMotor) QFile::remove(ruta + QLatin1String(anexo));
}

}  // namespace

QString RutaTemporal(const QString& ruta) { return ruta + QLatin1String(kFinTemporal); }

QString RutaCopiaPrivada(const QString& nombre)
{
    return RutaPrograma(nombre + QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128) +
                        QLatin1String(kFinTemporal));
}

ArchivoTemporal::ArchivoTemporal(const QString& ruta) : ruta_(QFileInfo(ruta).absoluteFilePath())
{
    // Se anota antes de existir: un corte en cualquier momento lo deja encontrable.
    if (!EnCarpetaPropia(ruta_)) {
        QStringList lista = LeerLista();
        if (!lista.contains(ruta_)) EscribirLista(lista << ruta_);
    }
    Borrar(ruta_);
}

ArchivoTemporal::~ArchivoTemporal()
{
    if (ruta_.isEmpty()) return;
    Borrar(ruta_);
    Soltar();
}

void ArchivoTemporal::Soltar()
{
    if (ruta_.isEmpty()) return;
    if (!EnCarpetaPropia(ruta_)) {
        QStringList lista = LeerLista();
        if (lista.removeAll(ruta_) > 0) EscribirLista(lista);
    }
    ruta_.clear();
}

void LimpiarTemporales()
{
    for (const QString& carpeta : CarpetasPropias()) {
        const QDir dir(carpeta);
        for (const QString& nombre : dir.entryList({QStringLiteral("*") + QLatin1String(kFinTemporal)},
                                                   QDir::Files | QDir::Hidden | QDir::System))
            BorrarTemporal(dir.filePath(nombre));
    }
    for (const QString& ruta : LeerLista()) BorrarTemporal(ruta);
    QFile::remove(RutaPrograma(kListaTemporales));
}
