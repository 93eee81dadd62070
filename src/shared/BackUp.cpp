#include "shared/BackUp.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Mensajes.h"
#include "shared/Temporales.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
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

// Copia los bytes de una base abierta por el descriptor de su conexión, que tiene que
// tenerla tomada para leer: un descriptor propio soltaría sus bloqueos al cerrarse.
QString CopiarContenidoConexion(const BaseDatos& bd, const QString& temporal)
{
    constexpr qint64 kTramoCopia = 1 << 20;
    const qint64 tamano = bd.TamanoArchivo();
    QFile salida(temporal);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return salida.errorString();
    for (qint64 copiados = 0; copiados < tamano;) {
        const QByteArray bloque = bd.LeerArchivo(copiados, std::min(tamano - copiados, kTramoCopia));
        if (bloque.isEmpty()) return QStringLiteral("La copia quedó incompleta.");
        if (salida.write(bloque) != bloque.size()) return salida.errorString();
        copiados += bloque.size();
    }
    if (!salida.flush()) return salida.errorString();
    return QString();
}

bool PrepararDestino(const QString& origen, const QString& destino, Reemplazo reemplazo)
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

// Lleva la copia completa al disco y la pone en lugar del destino.
bool TerminarCopia(const QString& origen, const QString& destino, ArchivoTemporal& temporal)
{
    if (!LlevarADisco(temporal.Ruta()))
        return FallarCopia(origen, destino, QStringLiteral("No se pudo terminar de escribir la copia en el disco."));
    QString motivo;
    if (!Reemplazar(temporal.Ruta(), QFileInfo(destino).absoluteFilePath(), motivo))
        return FallarCopia(origen, destino, motivo);
    temporal.Soltar();
    return true;
}

void ExportarEn(BaseDatos& origen, const QString& ruta)
{
    const QString clave = Configuracion::ClaveBaseDatos();
    if (QFileInfo::exists(ruta))
        throw ErrorBaseDatos(SQLITE_CANTOPEN, QStringLiteral("El archivo ya existe: %1").arg(ruta));
    origen.Ejecutar("ATTACH DATABASE ? AS copia KEY ?", {ruta, clave});
    try {
        // El archivo nuevo lleva los mismos ajustes de cifrado que cualquier otro del programa.
        origen.EjecutarGuion(
            "PRAGMA copia.cipher_page_size = 1024; PRAGMA copia.kdf_iter = 64000;"
            "PRAGMA copia.cipher_use_hmac = ON;");
        origen.Valor("SELECT sqlcipher_export('copia')");
    } catch (...) {
        sqlite3_exec(origen.Manejador(), "DETACH DATABASE copia", nullptr, nullptr, nullptr);
        throw;
    }
    origen.EjecutarGuion("DETACH DATABASE copia");
}

}  // namespace

bool LlevarArchivoADisco(const QString& ruta) { return LlevarADisco(ruta); }

void ExportarBaseDatos(BaseDatos& origen, const QString& rutaNueva) { ExportarEn(origen, rutaNueva); }

bool CopiarArchivo(const QString& origen, const QString& destino, Reemplazo reemplazo)
{
    const QFileInfo infoOrigen(origen);
    if (!infoOrigen.isFile()) return FallarCopia(origen, destino, QStringLiteral("El archivo de origen no existe."));
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return FallarCopia(origen, destino, QStringLiteral("El origen y el destino son el mismo archivo."));
    if (!PrepararDestino(origen, destino, reemplazo)) return false;

    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    const QString motivo = CopiarContenido(origen, temporal.Ruta());
    if (!motivo.isEmpty()) return FallarCopia(origen, destino, motivo);
    return TerminarCopia(origen, destino, temporal);
}

bool CopiarArchivoAjeno(const QString& origen, const QString& destino)
{
    QFile::remove(destino);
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

bool CopiarBaseDatos(const QString& origen, const QString& destino, const QStringList& tablasEsperadas,
                     Reemplazo reemplazo)
{
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return FallarCopia(origen, destino, QStringLiteral("El origen y el destino son el mismo archivo."));
    if (!PrepararDestino(origen, destino, reemplazo)) return false;

    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    try {
        // El archivo que se adjunta para escribir la copia toma los permisos de esta
        // conexión. Sobre el origen sólo se lee.
        auto bd = BaseDatos::Abrir(origen, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        ExportarEn(*bd, temporal.Ruta());
    } catch (const ErrorBaseDatos& error) {
        return FallarCopia(origen, destino, error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje());
    }
    if (!ComprobarArchivoBaseDatos(temporal.Ruta(), tablasEsperadas))
        return FallarCopia(origen, destino, QStringLiteral("La copia no se pudo comprobar: no es válida."));
    return TerminarCopia(origen, destino, temporal);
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
        bd->FijarCache(kCacheTrabajoKiB);
        bd->EjecutarGuion("VACUUM");
        return true;
    } catch (const ErrorBaseDatos& error) {
        // El motor dice "database is locked" en inglés: el usuario lee nuestro aviso.
        MostrarAdvertencia(error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje());
        return false;
    }
}

bool ActualizarRespaldo()
{
    CerrarBaseDatos();
    const QStringList tablas = {QStringLiteral("TblAdministrativos"), QStringLiteral("TblUsuarios")};
    const QString origen = RutaBaseDatos();
    const QString destino = RutaRespaldo();
    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    QString motivo;
    bool abre = true;
    try {
        // Cada apertura con escritura deja el diario DELETE: lo confirmado está en el archivo
        // mismo y sus bytes son la base entera. Se copian con una lectura abierta, que
        // deshace antes una transacción cortada y no deja que otro programa confirme a mitad,
        // y por el descriptor de esa misma conexión, que así conserva su bloqueo.
        auto bd = BaseDatos::Abrir(origen, Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion("BEGIN");
        bd->Valor("SELECT count(*) FROM sqlite_master");
        motivo = CopiarContenidoConexion(*bd, temporal.Ruta());
        bd->EjecutarGuion("COMMIT");
    } catch (const ErrorBaseDatos& error) {
        if (error.EsBloqueo()) return FallarCopia(origen, destino, MensajeBaseOcupada());
        if (!error.EsDanio()) return FallarCopia(origen, destino, error.Mensaje());
        abre = false;
    }
    if (!motivo.isEmpty()) return FallarCopia(origen, destino, motivo);
    // La copia es la base byte a byte: comprobarla es comprobar la base, una sola vez.
    if (!abre || !ComprobarArchivoBaseDatos(temporal.Ruta(), tablas)) {
        MostrarAdvertencia(QStringLiteral("No se actualizó la copia de respaldo \"%1\": la base de datos del "
                                          "Sistema QUMA no pasó la revisión.")
                               .arg(QString::fromLatin1(kArchivoRespaldo)));
        return false;
    }
    return TerminarCopia(origen, destino, temporal);
}
