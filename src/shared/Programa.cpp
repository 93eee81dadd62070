#include "shared/Programa.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString carpetaFijada;
QDateTime momentoFijado;
}  // namespace

QString CarpetaPrograma()
{
    if (!carpetaFijada.isEmpty()) return carpetaFijada;
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void FijarCarpetaPrograma(const QString& carpeta)
{
    carpetaFijada = carpeta.isEmpty() ? QString() : QDir::cleanPath(carpeta);
}

QString RutaPrograma(const QString& relativa)
{
    QString limpia = relativa;
    while (limpia.startsWith('\\') || limpia.startsWith('/')) limpia.remove(0, 1);
    limpia.replace('\\', '/');
    return QDir(CarpetaPrograma()).filePath(limpia);
}

QDate Hoy() { return Ahora().date(); }

QDateTime Ahora() { return momentoFijado.isValid() ? momentoFijado : QDateTime::currentDateTime(); }

void FijarAhora(const QDateTime& momento) { momentoFijado = momento; }

QString VersionPrograma() { return QStringLiteral("12.4.4"); }
