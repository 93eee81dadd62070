/*
 * Finds mounted removable drives and clears the hidden, system and read-only attributes of what
 * lies below a drive's root. Windows goes through the drive letters and walks the tree by path;
 * Linux crosses the removable flags of the block devices with the mount table, then walks through
 * open descriptors with FAT ioctl calls. The raiz of a Unidad from Buscar is the argument
 * HabilitarArchivosOcultos expects. A failure on one entry does not stop the walk: it is noted in
 * the shared Resultado and the next entry follows. FijarOrigen must run before Buscar to affect
 * it.
 */
#include "platform/UnidadesExtraibles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#if defined(Q_OS_WIN)
#include <QDirIterator>
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#endif

namespace UnidadesExtraibles {

namespace {

// Cada cuántos archivos se avisa el avance.
constexpr int kPasoAvance = 200;

// Returns a reference to a static so that FijarOrigen can write through it and the value lasts
// between calls. Empty means the system's own path.
QString& CarpetaBloques()
{
    static QString carpeta;
    return carpeta;
}

QString& ArchivoMontajes()
{
    static QString archivo;
    return archivo;
}

// "\040" es un blanco dentro de un campo de /proc/mounts; los escapes son bytes de un
// nombre de archivo.
QString QuitarEscapesOctales(const QByteArray& campo)
{
    QByteArray bytes;
    bytes.reserve(campo.size());
    for (qsizetype i = 0; i < campo.size(); ++i) {
        // An escape needs three characters after the backslash; a shorter tail is copied as it
        // stands.
        if (campo[i] == '\\' && i + 3 < campo.size()) {
            bool ok = false;
            const int codigo = campo.mid(i + 1, 3).toInt(&ok, 8);
            // "MI\040USB" becomes "MI USB": octal 040 is 32, and i skips the three digits. "\777"
            // would be 511, too big for a byte, so it stays literal.
            if (ok && codigo < 256) {
                bytes += char(codigo);
                i += 3;
                continue;
            }
        }
        bytes += campo[i];
    }
    // Decoding waits until all bytes are joined, because one character can span several escapes:
    // "\303\261" is a single ñ in UTF-8.
    return QFile::decodeName(bytes);
}

#if defined(Q_OS_WIN) || defined(Q_OS_LINUX)

// Called after the count has gone up, so the first notice comes at 200: 450 entries give two, at
// 200 and 400. An empty function is accepted.
void Avisar(const std::function<void(int)>& avance, int revisados)
{
    if (avance && revisados % kPasoAvance == 0) avance(revisados);
}

#endif

#if defined(Q_OS_LINUX)

// A file that cannot be opened reads as empty, which Buscar takes as a disk that is not removable
// or a table without mounts.
QByteArray LeerBytes(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) return QByteArray();
    return archivo.readAll();
}

// El motivo de un fallo, en palabras del usuario para los casos comunes.
QString Motivo(int codigo)
{
    switch (codigo) {
    case EPERM:
    case EACCES: return QStringLiteral("sin permiso para cambiarlo");
    case EROFS: return QStringLiteral("la unidad sólo se puede leer");
    case EIO: return QStringLiteral("error de lectura de la unidad");
    case ENOENT: return QStringLiteral("ya no existe");
    default: return qt_error_string(codigo);
    }
}

// Walks one tree depth first, confined to the device number given at the start. It keeps
// references to the result and the progress function, so both must outlive it.
class Recorrido {
public:
    Recorrido(dev_t dispositivo, Resultado& resultado, const std::function<void(int)>& avance)
        : dispositivo_(dispositivo),
          resultado_(resultado),
          avance_(avance)
    {}

    // Recorre una carpeta abierta; el descriptor sigue siendo del llamador.
    void Carpeta(int descriptor, const QString& ruta)
    {
        // closedir also closes the descriptor given to fdopendir, so the stream gets a duplicate
        // and the original stays usable for openat and for the caller.
        const int copia = dup(descriptor);
        if (copia < 0) return Fallar(ruta, errno);
        DIR* carpeta = fdopendir(copia);
        if (!carpeta) {
            // Saved first, because close may overwrite errno.
            const int codigo = errno;
            close(copia);
            return Fallar(ruta, codigo);
        }
        while (const dirent* entrada = readdir(carpeta)) {
            const char* nombre = entrada->d_name;
            if (qstrcmp(nombre, ".") == 0 || qstrcmp(nombre, "..") == 0) continue;
            // This path serves for messages; the opening goes by name relative to the folder's
            // descriptor. O_NONBLOCK keeps a named pipe from stalling the walk.
            const QString rutaHija = ruta + QLatin1Char('/') + QFile::decodeName(nombre);
            // Sin seguir enlaces: sólo lo que está en la unidad.
            const int hijo = openat(descriptor, nombre, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (hijo < 0) {
                // ELOOP is how O_NOFOLLOW reports a symbolic link: it is skipped without counting
                // as a failure.
                if (errno != ELOOP) Fallar(rutaHija, errno);
                continue;
            }
            struct stat datos {};
            // Another device number means a file system mounted inside the drive, which is passed
            // over with all its contents.
            if (fstat(hijo, &datos) == 0 && datos.st_dev == dispositivo_) {
                Habilitar(hijo, rutaHija);
                // The folder itself is handled before its contents. Its descriptor stays open
                // until the whole subtree is done.
                if (S_ISDIR(datos.st_mode)) Carpeta(hijo, rutaHija);
            }
            close(hijo);
        }
        closedir(carpeta);
    }

private:
    void Habilitar(int descriptor, const QString& ruta)
    {
        // Counted before any attempt, so revisados includes the entries that fail.
        ++resultado_.revisados;
        Avisar(avance_, resultado_.revisados);
        __u32 atributos = 0;
        if (ioctl(descriptor, FAT_IOCTL_GET_ATTRIBUTES, &atributos) != 0) return Fallar(ruta, errno);
        constexpr __u32 kOcultos = ATTR_HIDDEN | ATTR_SYS | ATTR_RO;
        if ((atributos & kOcultos) == 0) return;
        // The other bits are kept: 0x23 (archive, hidden, read-only) becomes 0x20.
        __u32 nuevos = atributos & ~kOcultos;
        if (ioctl(descriptor, FAT_IOCTL_SET_ATTRIBUTES, &nuevos) != 0) return Fallar(ruta, errno);
        ++resultado_.habilitados;
    }

    // One failure is enough to leave the state at Fallo, as nothing later sets it back, even if
    // other entries were changed.
    void Fallar(const QString& ruta, int codigo)
    {
        resultado_.estado = Resultado::Estado::Fallo;
        resultado_.fallidos.append(ruta + QStringLiteral(": ") + Motivo(codigo));
    }

    dev_t dispositivo_;
    Resultado& resultado_;
    const std::function<void(int)>& avance_;
};

#endif

}  // namespace

QList<Montaje> LeerMontajes(const QByteArray& contenido)
{
    QList<Montaje> montajes;
    for (const QByteArray& linea : contenido.split('\n')) {
        // Collapsing blanks is harmless to names, since the table writes their own blanks as
        // "\040". Escapes are therefore resolved only after the split.
        const QList<QByteArray> campos = linea.simplified().split(' ');
        // Drops the empty piece after the final line break as well as incomplete lines.
        if (campos.size() < 3) continue;
        montajes.append(
            {QuitarEscapesOctales(campos[0]), QuitarEscapesOctales(campos[1]), QString::fromLatin1(campos[2])});
    }
    return montajes;
}

void FijarOrigen(const QString& carpetaBloques, const QString& archivoMontajes)
{
    CarpetaBloques() = carpetaBloques;
    ArchivoMontajes() = archivoMontajes;
}

#if defined(Q_OS_WIN)

bool Disponible() { return true; }

QList<Unidad> Buscar()
{
    QList<Unidad> unidades;
    const DWORD letras = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 is A: and bit 3 is D:.
        if (!(letras & (DWORD(1) << i))) continue;
        const wchar_t raiz[] = {wchar_t(L'A' + i), L':', L'\\', 0};
        if (GetDriveTypeW(raiz) != DRIVE_REMOVABLE) continue;
        // Una unidad sin medio (un disquete vacío) se lista igual, sin sistema de archivos;
        // que Windows no pregunte por el medio.
        wchar_t sistema[MAX_PATH + 1] = {};
        const UINT modo = SetErrorMode(SEM_FAILCRITICALERRORS);
        // If this fails, sistema keeps its initial zeros and the drive is listed with an empty
        // file system name.
        GetVolumeInformationW(raiz, nullptr, 0, nullptr, nullptr, nullptr, sistema, MAX_PATH + 1);
        SetErrorMode(modo);
        const QString letra = QString(QChar(u'A' + i)) + QLatin1Char(':');
        unidades.append({letra, QString::fromWCharArray(raiz), QString::fromWCharArray(sistema)});
    }
    return unidades;
}

Resultado HabilitarArchivosOcultos(const QString& raiz, const std::function<void(int)>& avance)
{
    Resultado resultado;
    const UINT modo = SetErrorMode(SEM_FAILCRITICALERRORS);
    if (!QFileInfo(raiz).isDir()) {
        // The error mode belongs to the whole process, so both exits must restore it.
        SetErrorMode(modo);
        resultado.estado = Resultado::Estado::Fallo;
        resultado.fallidos.append(QDir::toNativeSeparators(raiz) + QStringLiteral(": la unidad no está lista"));
        return resultado;
    }
    constexpr DWORD kOcultos = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY;
    // Sólo estos atributos se pueden volver a escribir con SetFileAttributesW.
    constexpr DWORD kEscribibles =
        FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_OFFLINE | FILE_ATTRIBUTE_TEMPORARY;
    // Without the Hidden and System filters the walk would leave out the very entries it has to
    // change.
    QDirIterator recorrido(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
    while (recorrido.hasNext()) {
        const QString ruta = QDir::toNativeSeparators(recorrido.next());
        ++resultado.revisados;
        Avisar(avance, resultado.revisados);
        const std::wstring nativa = ruta.toStdWString();
        const DWORD atributos = GetFileAttributesW(nativa.c_str());
        if (atributos == INVALID_FILE_ATTRIBUTES) {
            resultado.estado = Resultado::Estado::Fallo;
            resultado.fallidos.append(ruta + QStringLiteral(": ") + qt_error_string(int(GetLastError())));
            continue;
        }
        if ((atributos & kOcultos) == 0) continue;
        const DWORD nuevos = atributos & kEscribibles;
        // Hidden plus archive (0x22) leaves 0x20; hidden alone leaves 0, and FILE_ATTRIBUTE_NORMAL
        // is the value that stands for no attributes.
        if (!SetFileAttributesW(nativa.c_str(), nuevos ? nuevos : FILE_ATTRIBUTE_NORMAL)) {
            resultado.estado = Resultado::Estado::Fallo;
            resultado.fallidos.append(ruta + QStringLiteral(": ") + qt_error_string(int(GetLastError())));
            continue;
        }
        ++resultado.habilitados;
    }
    SetErrorMode(modo);
    return resultado;
}

#elif defined(Q_OS_LINUX)

bool Disponible() { return true; }

QList<Unidad> Buscar()
{
    const QString carpetaBloques = CarpetaBloques().isEmpty() ? QStringLiteral("/sys/block") : CarpetaBloques();
    const QString archivoMontajes = ArchivoMontajes().isEmpty() ? QStringLiteral("/proc/mounts") : ArchivoMontajes();

    // Los dispositivos extraíbles y sus particiones ("sdb", "sdb1", ...).
    QSet<QString> extraibles;
    const QDir bloques(carpetaBloques);
    for (const QString& disco : bloques.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The flag ends in a line break, hence the trimming.
        if (LeerBytes(bloques.filePath(disco + QStringLiteral("/removable"))).trimmed() != "1") continue;
        extraibles.insert(disco);
        const QDir particiones(bloques.filePath(disco));
        // Only subfolders holding a "partition" entry are partitions; others, such as "queue",
        // describe the disk.
        for (const QString& particion : particiones.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFileInfo::exists(particiones.filePath(particion + QStringLiteral("/partition"))))
                extraibles.insert(particion);
    }

    QList<Unidad> unidades;
    QSet<QString> vistos;
    for (const Montaje& montaje : LeerMontajes(LeerBytes(archivoMontajes))) {
        // Leaves out mounts with no device behind them, such as proc or tmpfs.
        if (!montaje.dispositivo.startsWith(QLatin1String("/dev/"))) continue;
        // "/dev/disk/by-label/USB" es un enlace al dispositivo.
        const QString real = QFileInfo(montaje.dispositivo).canonicalFilePath();
        // canonicalFilePath is empty when the path does not exist; the name then comes from the
        // table's own text.
        const QString nombre = QFileInfo(real.isEmpty() ? montaje.dispositivo : real).fileName();
        // A device mounted in several places appears once, with the first mount point in the
        // table.
        if (!extraibles.contains(nombre) || vistos.contains(nombre)) continue;
        vistos.insert(nombre);
        unidades.append({montaje.puntoMontaje, montaje.puntoMontaje, montaje.sistemaArchivos});
    }
    std::sort(unidades.begin(), unidades.end(), [](const Unidad& a, const Unidad& b) { return a.nombre < b.nombre; });
    return unidades;
}

Resultado HabilitarArchivosOcultos(const QString& raiz, const std::function<void(int)>& avance)
{
    Resultado resultado;
    const QByteArray ruta = QFile::encodeName(raiz);
    const int descriptor = open(ruta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        resultado.estado = Resultado::Estado::Fallo;
        resultado.fallidos.append(raiz + QStringLiteral(": ") + Motivo(errno));
        return resultado;
    }
    struct statfs sistema {};
    struct stat datos {};
    // Asked through the open descriptor, so the answers describe the same folder that will be
    // walked.
    if (fstatfs(descriptor, &sistema) != 0 || fstat(descriptor, &datos) != 0) {
        resultado.estado = Resultado::Estado::Fallo;
        resultado.fallidos.append(raiz + QStringLiteral(": ") + Motivo(errno));
    } else if (sistema.f_type != MSDOS_SUPER_MAGIC) {
        // Sólo FAT guarda los atributos oculto y de sistema que Linux deja cambiar.
        resultado.estado = Resultado::Estado::SinAtributos;
    } else {
        Recorrido(datos.st_dev, resultado, avance).Carpeta(descriptor, raiz);
    }
    // Recorrido does not close the descriptor it receives, so this single close serves all three
    // branches.
    close(descriptor);
    return resultado;
}

#else

bool Disponible() { return false; }

QList<Unidad> Buscar() { return {}; }

Resultado HabilitarArchivosOcultos(const QString&, const std::function<void(int)>&)
{
    Resultado resultado;
    // Set explicitly because the default state, Hecho, would claim that the attributes were
    // removed.
    resultado.estado = Resultado::Estado::SinAtributos;
    return resultado;
}

#endif

}  // namespace UnidadesExtraibles
