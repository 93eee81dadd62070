#include "shared/copias/CopiaArchivo.h"

#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#endif

namespace {

std::mutex mutexTestigoDisco;
std::function<void(LlevadoADisco, const QString&)> testigoDisco;

void AvisarTestigoDisco(LlevadoADisco llevado, const QString& ruta)
{
    std::function<void(LlevadoADisco, const QString&)> testigo;
    {
        const std::lock_guard<std::mutex> guarda(mutexTestigoDisco);
        testigo = testigoDisco;
    }
    if (testigo) testigo(llevado, QFileInfo(ruta).absoluteFilePath());
}

// La carpeta guarda los nombres de sus archivos: un nombre nuevo, cambiado o borrado puede
// volver atrás tras un corte de luz hasta que ella llega al disco. Lo hecho ya no vuelve atrás:
// si el disco informa un error al llevarla, se dice como el de una confirmación pasado su punto
// (InformarFallaCarpeta).
void LlevarCarpetaADisco(const QString& ruta, bool borrado)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
#ifdef Q_OS_WIN
    // Windows no abre una carpeta para llevarla al disco: el cambio de nombre ya vuelve
    // escrito (MOVEFILE_WRITE_THROUGH), y un borrado queda como lo lleve NTFS.
#else
    const int descriptor = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Como el motor con su diario: si la carpeta no se abre no hay más que hacer.
    if (descriptor < 0) return;
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    if (error != 0) {
        InformarFallaCarpeta({.codigo = error,
                              .mensaje = QString::fromStdString(std::system_category().message(error)),
                              .archivo = QFileInfo(ruta).absoluteFilePath(),
                              .borrado = borrado});
        return;
    }
#endif
    AvisarTestigoDisco(LlevadoADisco::Carpeta, carpeta);
}

#ifndef Q_OS_WIN
// Una sola llamada al sistema que no reemplaza: falla con EEXIST aunque el destino aparezca
// en el último momento (QFile::rename, en ese caso, copiaba el origen encima del destino).
// Devuelve 0, o el error del sistema.
int RenombrarSinPisar(const QByteArray& origen, const QByteArray& destino)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, origen.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0) return 0;
    // Un sistema de archivos sin renameat2: el enlace nuevo tampoco pisa un nombre que existe.
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    if (::link(origen.constData(), destino.constData()) != 0) return errno;
    if (::unlink(origen.constData()) == 0) return 0;
    // El nombre nuevo es del mismo archivo, que sigue con el de origen: se quita.
    const int error = errno;
    ::unlink(destino.constData());
    return error;
}
#endif

// Sólo el cambio de nombre, sin llevar nada al disco.
bool RenombrarSinLlevar(const QString& origen, const QString& destino, DestinoNombre destinoNombre, QString& motivo)
{
#ifdef Q_OS_WIN
    // La carpeta no se lleva al disco en Windows: el cambio de nombre vuelve recién escrito.
    DWORD banderas = MOVEFILE_WRITE_THROUGH;
    if (destinoNombre == DestinoNombre::Reemplazar) banderas |= MOVEFILE_REPLACE_EXISTING;
    if (MoveFileExW(QDir::toNativeSeparators(origen).toStdWString().c_str(),
                    QDir::toNativeSeparators(destino).toStdWString().c_str(), banderas))
        return true;
    motivo = QString::fromStdString(std::system_category().message(int(GetLastError())));
    return false;
#else
    if (destinoNombre == DestinoNombre::Libre) {
        const int error = RenombrarSinPisar(QFile::encodeName(origen), QFile::encodeName(destino));
        if (error == 0) return true;
        // El mismo motivo que daba Qt al ver el destino.
        motivo = error == EEXIST ? QFile::tr("Destination file exists")
                                 : QString::fromStdString(std::system_category().message(error));
        return false;
    }
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(origen).toStdString(), QFile::encodeName(destino).toStdString(), error);
    if (error) motivo = QString::fromStdString(error.message());
    return !error;
#endif
}

}  // namespace

void FijarTestigoDisco(std::function<void(LlevadoADisco, const QString&)> testigo)
{
    const std::lock_guard<std::mutex> guarda(mutexTestigoDisco);
    testigoDisco = std::move(testigo);
}

bool LlevarAbiertoADisco(QFile& archivo)
{
    if (!archivo.flush()) return false;
#ifdef Q_OS_WIN
    const bool llevado = FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(archivo.handle()))) != 0;
#else
    const bool llevado = ::fsync(archivo.handle()) == 0;
#endif
    if (llevado) AvisarTestigoDisco(LlevadoADisco::Archivo, archivo.fileName());
    return llevado;
}

bool AdelantarAbiertoADisco(QFile& archivo)
{
#ifdef Q_OS_LINUX
    if (!archivo.flush()) return false;
    constexpr unsigned kEscribirYEsperar =
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    // Un sistema de archivos que no lo hace deja decidir a la ida al disco de siempre.
    return ::sync_file_range(archivo.handle(), 0, 0, kEscribirYEsperar) == 0 || LlevarAbiertoADisco(archivo);
#else
    return LlevarAbiertoADisco(archivo);
#endif
}

bool LlevarArchivoADisco(const QString& ruta)
{
    QFile archivo(ruta);
#ifdef Q_OS_WIN
    // Vaciar los búferes del archivo pide abrirlo para escribir.
    if (!archivo.open(QIODevice::ReadWrite)) return false;
#else
    // Basta leerlo: la copia puede haber heredado el sólo lectura del origen.
    if (!archivo.open(QIODevice::ReadOnly)) return false;
#endif
    return LlevarAbiertoADisco(archivo);
}

namespace {

// Abre el origen sólo si es un archivo común: una tubería o un dispositivo con nombre
// de archivo dejaría la copia esperando para siempre.
bool AbrirOrigenComun(QFile& entrada)
{
#ifdef Q_OS_WIN
    return QFileInfo(entrada.fileName()).isFile() && entrada.open(QIODevice::ReadOnly);
#else
    // Sin bloquear al abrir, y lo abierto se comprueba otra vez (pudo cambiar desde la pregunta).
    const int descriptor = ::open(QFile::encodeName(entrada.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat datos {};
    if (::fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) {
        ::close(descriptor);
        return false;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return entrada.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
#endif
}

// Copia a lo sumo el tamaño que el origen tenía al empezar: un origen que crece mientras
// se copia no alarga la copia para siempre. Devuelve el motivo de un fallo, o vacío.
QString CopiarContenido(const QString& origen, const QString& temporal)
{
    QFile entrada(origen);
    if (!AbrirOrigenComun(entrada)) return QStringLiteral("El archivo de origen no es un archivo común.");
    const qint64 tamano = entrada.size();
    QFile salida(temporal);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return salida.errorString();
    QByteArray bloque;
    qint64 copiados = 0;
    while (copiados < tamano) {
        bloque = entrada.read(std::min<qint64>(tamano - copiados, 1 << 20));
        if (bloque.isEmpty()) break;
        if (salida.write(bloque) != bloque.size()) return salida.errorString();
        copiados += bloque.size();
    }
    if (copiados != tamano || !entrada.atEnd()) return QStringLiteral("La copia quedó incompleta.");
    if (!salida.flush()) return salida.errorString();
    return QString();
}

// El motor deja a su lado un WAL con páginas confirmadas, o un diario con lo que hay que
// deshacer, mientras otro programa escribe o si cayó a medias: sin ellos, los bytes del
// archivo no son su contenido. Un diario vacío o con el encabezado en ceros no cuenta.
bool TieneDiarioPendiente(const QString& ruta)
{
    QStringList bases{ruta};
    const QString real = QFileInfo(ruta).canonicalFilePath();
    if (!real.isEmpty() && real != ruta) bases << real;
    for (const QString& base : bases) {
        if (QFileInfo(base + QStringLiteral("-wal")).size() > 0) return true;
        QFile diario(base + QStringLiteral("-journal"));
        if (!diario.exists()) continue;
        if (!diario.open(QIODevice::ReadOnly)) return true;
        const QByteArray encabezado = diario.read(28);
        if (encabezado.count('\0') != encabezado.size()) return true;
    }
    return false;
}

// Si las dos rutas nombran el mismo archivo (por enlaces, duros o simbólicos, también).
bool EsMismoArchivo(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    const QString realA = QFileInfo(a).canonicalFilePath(), realB = QFileInfo(b).canonicalFilePath();
    return !realA.isEmpty() && realA.compare(realB, Qt::CaseInsensitive) == 0;
#else
    struct stat datosA {};
    struct stat datosB {};
    return ::stat(QFile::encodeName(a).constData(), &datosA) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &datosB) == 0 && datosA.st_dev == datosB.st_dev &&
           datosA.st_ino == datosB.st_ino;
#endif
}

}  // namespace

bool FallarCopia(const QString& origen, const QString& destino, const QString& motivo)
{
    MostrarError(QStringLiteral("No se pudo copiar el archivo \"%1\" en \"%2\".\n%3")
                     .arg(QDir::toNativeSeparators(origen), QDir::toNativeSeparators(destino), motivo));
    return false;
}

bool PrepararDestinoCopia(const QString& origen, const QString& destino, Reemplazo reemplazo)
{
    if (QFileInfo::exists(destino) && reemplazo == Reemplazo::Preguntar &&
        !Preguntar(QStringLiteral("El archivo \"%1\" ya existe.\n¿Desea reemplazarlo?")
                       .arg(QDir::toNativeSeparators(destino)),
                   "Que"))
        return false;
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return FallarCopia(origen, destino, QStringLiteral("No se pudo crear la carpeta de destino."));
    return true;
}

bool RenombrarEnDisco(const QString& origen, const QString& destino, DestinoNombre destinoNombre, QString& motivo)
{
    if (!LlevarArchivoADisco(origen)) {
        motivo = QStringLiteral("No se pudo terminar de escribir la copia en el disco.");
        return false;
    }
    if (!RenombrarSinLlevar(origen, destino, destinoNombre, motivo)) return false;
    LlevarCarpetaADisco(destino, false);
    return true;
}

bool BorrarEnDisco(const QString& ruta, QString& motivo)
{
    QFile archivo(ruta);
    if (!archivo.remove()) {
        motivo = archivo.errorString();
        return false;
    }
    LlevarCarpetaADisco(ruta, true);
    return true;
}

QString PonerCopiaEnLugar(ArchivoTemporal& temporal, const QString& destino)
{
    QString motivo;
    if (!RenombrarEnDisco(temporal.Ruta(), QFileInfo(destino).absoluteFilePath(), DestinoNombre::Reemplazar, motivo))
        return motivo;
    temporal.Soltar();
    return QString();
}

bool TerminarCopia(const QString& origen, const QString& destino, ArchivoTemporal& temporal)
{
    const QString motivo = PonerCopiaEnLugar(temporal, destino);
    return motivo.isEmpty() || FallarCopia(origen, destino, motivo);
}

bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo)
{
    const QFileInfo infoOrigen(origen);
    if (!infoOrigen.isFile()) return FallarCopia(origen, destino, QStringLiteral("El archivo de origen no existe."));
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return FallarCopia(origen, destino, QStringLiteral("El origen y el destino son el mismo archivo."));
    if (!PrepararDestinoCopia(origen, destino, reemplazo)) return false;

    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    const QString motivo = CopiarContenido(origen, temporal.Ruta());
    if (!motivo.isEmpty()) return FallarCopia(origen, destino, motivo);
    return TerminarCopia(origen, destino, temporal);
}

bool CopiarArchivoAjeno(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
    // Abrir y cerrar la base principal fuera del motor soltaría los bloqueos que el programa
    // tiene sobre ella: se rechaza como cualquier archivo que no sirve.
    if (EsMismoArchivo(origen, RutaPrograma(QString::fromLatin1(kArchivoBaseDatos))) || TieneDiarioPendiente(origen))
        return false;
    if (!CopiarContenido(origen, destino).isEmpty()) {
        QFile::remove(destino);
        return false;
    }
    // La copia privada queda con el diario de siempre aunque el archivo llegue en modo WAL;
    // si no abre, lo dirá la comprobación de quien la lee.
    try {
        BaseDatos::Abrir(destino, Configuracion::ClaveBaseDatos());
    } catch (const ErrorBaseDatos&) {}
    return true;
}
