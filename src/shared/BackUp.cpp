#include "shared/BackUp.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/EtapaVigente.h"
#include "shared/Mensajes.h"
#include "shared/Temporales.h"
#include "shared/disco/CapaAvance.h"

#include <sqlcipher/sqlite3.h>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

constexpr qint64 kTramoCopia = 1 << 20;
// La primera página (1024 bytes, decisión de cifrado de siempre): cada confirmación la
// vuelve a escribir (su contador de cambios) y el cifrado le da un vector inicial nuevo.
constexpr qint64 kPrimeraPagina = 1024;

const char* const kMotivoCopiaInvalida = "La copia no se pudo comprobar: no es válida.";

// Copia los bytes de una base abierta por el descriptor de su conexión, que tiene que
// tenerla tomada para leer: un descriptor propio soltaría sus bloqueos al cerrarse. La
// copia va al disco de a tramos mientras se escribe, y esperar cada tramo no detiene la
// barra de quien la cuenta (CapaAvance).
QString CopiarContenidoConexion(const BaseDatos& bd, const QString& temporal)
{
    const qint64 tamano = bd.TamanoArchivo();
    QFile salida(temporal);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Truncate)) return salida.errorString();
    qint64 sinLlevar = 0;
    for (qint64 copiados = 0; copiados < tamano;) {
        const QByteArray bloque = bd.LeerArchivo(copiados, std::min(tamano - copiados, kTramoCopia));
        if (bloque.isEmpty()) return QStringLiteral("La copia quedó incompleta.");
        if (salida.write(bloque) != bloque.size()) return salida.errorString();
        copiados += bloque.size();
        sinLlevar += bloque.size();
        if (sinLlevar < kTramoDiscoCopia) continue;
        sinLlevar = 0;
        if (!CapaAvance::EsperarDisco([&salida] { return AdelantarAbiertoADisco(salida); }))
            return QStringLiteral("No se pudo terminar de escribir la copia en el disco.");
    }
    // El resto va al disco antes de tomar el nombre del destino, al terminar la copia.
    if (!salida.flush()) return salida.errorString();
    return QString();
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
        // Las estadísticas que deja el ANALYZE de otro programa no son del esquema: el motor las
        // leería para elegir sus planes en la base que se abra de la copia, que va sin ellas.
        origen.EjecutarGuion(
            "DROP TABLE IF EXISTS copia.sqlite_stat1; DROP TABLE IF EXISTS copia.sqlite_stat2;"
            "DROP TABLE IF EXISTS copia.sqlite_stat3; DROP TABLE IF EXISTS copia.sqlite_stat4;");
    } catch (...) {
        sqlite3_exec(origen.Manejador(), "DETACH DATABASE copia", nullptr, nullptr, nullptr);
        throw;
    }
    origen.EjecutarGuion("DETACH DATABASE copia");
}

// La copia escrita, leída otra vez, tiene los mismos bytes que la base de la conexión: la
// prueba de que es esa base, ya comprobada, sin descifrarla de nuevo.
QString CompararContenidoConexion(const BaseDatos& bd, const QString& temporal)
{
    const qint64 tamano = bd.TamanoArchivo();
    QFile copia(temporal);
    if (!copia.open(QIODevice::ReadOnly)) return copia.errorString();
    if (copia.size() != tamano) return QString::fromUtf8(kMotivoCopiaInvalida);
    for (qint64 comparados = 0; comparados < tamano;) {
        const QByteArray bloque = bd.LeerArchivo(comparados, std::min(tamano - comparados, kTramoCopia));
        if (bloque.isEmpty() || copia.read(bloque.size()) != bloque) return QString::fromUtf8(kMotivoCopiaInvalida);
        comparados += bloque.size();
    }
    return QString();
}

}  // namespace

QString CopiarRespaldoRevisado(const QString& respaldo, const QString& destino)
{
    if (QFileInfo(respaldo).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return QStringLiteral("El origen y el destino son el mismo archivo.");
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return QStringLiteral("No se pudo crear la carpeta de destino.");
    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    try {
        auto copia = BaseDatos::Abrir(respaldo, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        copia->EjecutarGuion("BEGIN");
        copia->Valor("SELECT count(*) FROM sqlite_master");
        QString motivo = CopiarContenidoConexion(*copia, temporal.Ruta());
        if (motivo.isEmpty()) motivo = CompararContenidoConexion(*copia, temporal.Ruta());
        if (!motivo.isEmpty()) return motivo;
    } catch (const ErrorBaseDatos& error) {
        return error.Mensaje();
    }
    return PonerCopiaEnLugar(temporal, destino);
}

void ExportarBaseDatos(BaseDatos& origen, const QString& rutaNueva) { ExportarEn(origen, rutaNueva); }

bool CopiarBaseDatos(const QString& origen, const QString& destino, const QStringList& tablasEsperadas,
                     Reemplazo reemplazo)
{
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return FallarCopia(origen, destino, QStringLiteral("El origen y el destino son el mismo archivo."));
    if (!PrepararDestinoCopia(origen, destino, reemplazo)) return false;
    const QString motivo = CopiarBaseDatosSinAvisar(origen, destino, tablasEsperadas);
    return motivo.isEmpty() || FallarCopia(origen, destino, motivo);
}

QString CopiarBaseDatosSinAvisar(const QString& origen, const QString& destino, const QStringList& tablasEsperadas)
{
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath())
        return QStringLiteral("El origen y el destino son el mismo archivo.");
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        return QStringLiteral("No se pudo crear la carpeta de destino.");
    ArchivoTemporal temporal(RutaTemporal(QFileInfo(destino).absoluteFilePath()));
    try {
        // El archivo que se adjunta para escribir la copia toma los permisos de esta
        // conexión. Sobre el origen sólo se lee.
        auto bd = BaseDatos::Abrir(origen, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::CopiaAdjunta);
        ExportarEn(*bd, temporal.Ruta());
    } catch (const ErrorBaseDatos& error) {
        return error.EsBloqueo() ? MensajeBaseOcupada() : error.Mensaje();
    }
    if (!ComprobarArchivoBaseDatos(temporal.Ruta(), tablasEsperadas)) return QString::fromUtf8(kMotivoCopiaInvalida);
    return PonerCopiaEnLugar(temporal, destino);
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
        // Con la regla de la base principal: lo único que escribe es VACUUM, con su permiso.
        bd->FijarAlEmpezarTransaccion(ExigirEtapaVigente);
        const PermisoEscrituraSinEtapa permiso(*bd, EscrituraSinEtapa::Compactacion);
        // Ordenar en la cache lo que se copia no lee ni escribe archivos: la barra de quien
        // cuenta la compactación sigue mirando su reloj.
        const GanchoPrestado latido(*bd, GanchoMotor::Progreso, {.aviso = CapaAvance::Latir, .instrucciones = 100000});
        // La copia que arma VACUUM va a un archivo temporal (cifrado con la clave de la base,
        // como toda base adjunta sin clave propia) y no a la memoria, donde ocuparía tanto
        // como la base entera: la memoria queda en la de su cache, pese lo que pese el archivo.
        bd->EjecutarGuion("PRAGMA temp_store = FILE; VACUUM");
        return true;
    } catch (const ErrorBaseDatos& error) {
        // El motor lo dice en inglés ("database is locked", "disk I/O error"): el usuario lee
        // nuestro aviso, y la descripción del motor queda en el registro.
        if (error.EsBloqueo()) {
            MostrarAdvertencia(MensajeBaseOcupada());
            return false;
        }
        qWarning() << "No se compactó la base de datos:" << error.what();
        MostrarAdvertencia(QStringLiteral(
            "No se pudo compactar la base de datos del Sistema QUMA.\nLa base de datos quedó como estaba."));
        return false;
    }
}

bool ActualizarRespaldo()
{
    RespaldoEnTrabajo respaldo;
    if (!respaldo.Copiar()) return false;
    QString motivo;
    switch (respaldo.Terminar(motivo)) {
    case RespaldoEnTrabajo::Revision::Puesta: return true;
    case RespaldoEnTrabajo::Revision::Danada: RespaldoEnTrabajo::AvisarDanada(); return false;
    case RespaldoEnTrabajo::Revision::NoPuesta: return FallarCopia(RutaBaseDatos(), RutaRespaldo(), motivo);
    }
    return false;
}

RespaldoEnTrabajo::RespaldoEnTrabajo() : temporal_(RutaTemporal(QFileInfo(RutaRespaldo()).absoluteFilePath())) {}

bool RespaldoEnTrabajo::Copiar()
{
    CerrarBaseDatos();
    const QString origen = RutaBaseDatos();
    QString motivo;
    try {
        // Cada apertura con escritura deja el diario DELETE: lo confirmado está en el archivo
        // mismo y sus bytes son la base entera. Se copian con una lectura abierta, que
        // deshace antes una transacción cortada y no deja que otro programa confirme a mitad,
        // y por el descriptor de esa misma conexión, que así conserva su bloqueo.
        auto bd = BaseDatos::Abrir(origen, Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion("BEGIN");
        bd->Valor("SELECT count(*) FROM sqlite_master");
        motivo = CopiarContenidoConexion(*bd, temporal_.Ruta());
        bd->EjecutarGuion("COMMIT");
    } catch (const ErrorBaseDatos& error) {
        if (error.EsBloqueo()) return FallarCopia(origen, RutaRespaldo(), MensajeBaseOcupada());
        if (!error.EsDanio()) return FallarCopia(origen, RutaRespaldo(), error.Mensaje());
        // Una base que ni se abre no pasa la revisión.
        AvisarDanada();
        return false;
    }
    return motivo.isEmpty() || FallarCopia(origen, RutaRespaldo(), motivo);
}

bool RespaldoEnTrabajo::EsLaBase(const BaseDatos& bd) const
{
    QFile copia(temporal_.Ruta());
    return copia.open(QIODevice::ReadOnly) && copia.size() == bd.TamanoArchivo() &&
           copia.read(kPrimeraPagina) == bd.LeerArchivo(0, kPrimeraPagina);
}

RespaldoEnTrabajo::Revision RespaldoEnTrabajo::Terminar(QString& motivo)
{
    // La copia es la base byte a byte: revisarla es revisar la base, una sola vez.
    const QStringList tablas = {QStringLiteral("TblAdministrativos"), QStringLiteral("TblUsuarios")};
    if (!ComprobarArchivoBaseDatos(temporal_.Ruta(), tablas)) return Revision::Danada;
    motivo = PonerCopiaEnLugar(temporal_, RutaRespaldo());
    return motivo.isEmpty() ? Revision::Puesta : Revision::NoPuesta;
}

void RespaldoEnTrabajo::AvisarDanada()
{
    MostrarAdvertencia(QStringLiteral("No se actualizó la copia de respaldo \"%1\": la base de datos del "
                                      "Sistema QUMA no pasó la revisión.")
                           .arg(QString::fromLatin1(kArchivoRespaldo)));
}
