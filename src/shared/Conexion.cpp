#include "shared/Conexion.h"

#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/EtapaVigente.h"
#include "shared/Mensajes.h"
#include "shared/Programa.h"
#include "shared/Servicios.h"
#include "shared/Temporales.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/copias/CopiaArchivo.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <memory>

namespace {

// El archivo local (principal o gestión cerrada) queda abierto entre operaciones; otro
// archivo (consolidación, respaldo, actualización...) sólo mientras la conexión lo apunta.
std::unique_ptr<BaseDatos> local;
std::unique_ptr<BaseDatos> otro;
BaseDatos* actual = nullptr;

constexpr const char* kTablaAdministrativa = "TblAdministrativos";

QString RutaGestionCerrada()
{
    QString relativa = BaseDatosGestion;
    if (relativa.endsWith(';')) relativa.chop(1);
    const QString ruta = QDir::cleanPath(RutaPrograma(relativa));
    const QString carpeta = QDir::cleanPath(CarpetaPrograma()) + '/';
    // El nombre viene de los datos: no puede salir de la carpeta del programa.
    return ruta.startsWith(carpeta) ? ruta : QString();
}

void AvisarBloqueo()
{
    MostrarError(MensajeBaseOcupada());
    throw OperacionCancelada{};
}

// Un archivo de SQLCipher: páginas enteras de bytes que parecen al azar (una base cifrada),
// no un texto, un archivo vacío ni una base sin cifrar.
bool PareceCifrado(const QString& ruta)
{
    constexpr qint64 kPagina = 1024;
    const QFileInfo archivo(ruta);
    if (!archivo.isFile() || archivo.size() < kPagina || archivo.size() % kPagina != 0) return false;
    // Por el motor: la copia de respaldo puede estar abierta en otra conexión del proceso.
    const QByteArray pagina = LeerInicioArchivo(ruta, kPagina);
    if (pagina.size() != kPagina) return false;
    if (pagina.startsWith(QByteArrayLiteral("SQLite format 3"))) return false;
    bool vistos[256] = {};
    int distintos = 0;
    for (char c : pagina)
        if (!vistos[uchar(c)]) {
            vistos[uchar(c)] = true;
            ++distintos;
        }
    return distintos >= 128;
}

bool NoAbreConClave(const QString& ruta)
{
    if (!PareceCifrado(ruta)) return false;
    try {
        BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        return false;
    } catch (const ErrorBaseDatos& error) {
        return (error.Codigo() & 0xFF) == SQLITE_NOTADB;
    }
}

// Ni la base ni su copia de respaldo abren con la clave: lo más probable es que la
// clave configurada no sea la de los archivos, no que los dos estén dañados a la vez.
// Entonces no se ofrece nada que pudiera reemplazar la base.
void AvisarClaveSiNoAbre(const QString& ruta)
{
    if (!NoAbreConClave(ruta) || !NoAbreConClave(RutaRespaldo())) return;
    MostrarError(
        QStringLiteral("La clave configurada no abre la base de datos del Sistema QUMA.\n"
                       "Revise la clave en \"quma.ini\"; la base de datos no se modificó."));
    Servicios::TerminarPrograma();
}

// La base principal guarda en memoria los índices del libro que recorren los saldos (el
// libro es casi todo el archivo): tanto como pesa el archivo, entre la cache de trabajo y
// un tope, para que un recorrido de todos los saldos no vuelva a descifrar páginas.
constexpr qint64 kCachePrincipalMaximaKiB = 256000;

void DimensionarCachePrincipal(BaseDatos& bd)
{
    const qint64 archivo = bd.TamanoArchivo() / 1024;
    bd.FijarCache(std::clamp(archivo, kCacheTrabajoKiB, kCachePrincipalMaximaKiB));
}

bool MismoArchivo(const BaseDatos* bd, const QString& ruta, const QString& clave, bool soloLectura)
{
    return bd && bd->Ruta() == ruta && bd->Clave() == clave && bd->SoloLectura() == soloLectura;
}

// Lo que la etapa 16 escribe al leer (las marcas de clasificación y monitoreo, el estado
// de los lotes) va a una copia temporal de cada tabla, que en esta conexión tapa a la del
// archivo: los reportes ven sus marcas y el archivo no cambia.
const char* const kTablasSombraLectura[] = {"TblSeleccion", "TblPrestacion", "TblEstablecimientos", "TblLotes"};

EsquemaTablaTemporal esquemaTablasTemporales = nullptr;

void SombrearTablasLectura(BaseDatos& bd)
{
    if (!esquemaTablasTemporales) throw std::logic_error("la etapa 16 no tiene el esquema de sus tablas");
    for (const char* tabla : kTablasSombraLectura) {
        // Un archivo sin la tabla no tiene nada que tapar.
        if (!bd.ExisteTabla(QString::fromLatin1(tabla))) continue;
        const TablaTemporalPrograma temporal = esquemaTablasTemporales(tabla);
        bd.EjecutarGuion(temporal.crear);
        bd.Ejecutar("INSERT INTO temp." + std::string(tabla) + " (" + temporal.campos + ") SELECT " + temporal.campos +
                    " FROM main." + tabla);
        // Los índices después de las filas: ordenar una vez cuesta menos que insertar en ellos.
        for (const std::string& indice : temporal.indices) bd.EjecutarGuion(indice);
    }
}

}  // namespace

void FijarEsquemaTablasTemporales(EsquemaTablaTemporal esquema) { esquemaTablasTemporales = esquema; }

QString RutaBaseDatos() { return RutaPrograma(kArchivoBaseDatos); }
QString RutaRespaldo() { return RutaPrograma(kArchivoRespaldo); }

BaseDatos& ConexionActual()
{
    if (!actual) throw std::logic_error("no hay una base de datos abierta");
    return *actual;
}

void AbrirBaseDatos()
{
    const QString clave = Configuracion::ClaveBaseDatos();
    const QString ruta = GestionCerradaAbierta ? RutaGestionCerrada() : RutaBaseDatos();
    const bool soloLectura = ModoSoloLectura();
    otro.reset();
    if (MismoArchivo(local.get(), ruta, clave, soloLectura)) {
        actual = local.get();
        return;
    }
    local.reset();
    actual = nullptr;
    try {
        if (ruta.isEmpty()) throw ErrorBaseDatos(SQLITE_CANTOPEN, QStringLiteral("ruta fuera de la carpeta"));
        local = BaseDatos::Abrir(ruta, clave,
                                 soloLectura ? BaseDatos::Modo::SoloLectura : BaseDatos::Modo::LecturaEscritura);
        DimensionarCachePrincipal(*local);
        if (soloLectura) SombrearTablasLectura(*local);
        // Cada guardado de la base principal se niega si otra sesión cambió la etapa desde
        // que ésta la leyó, o si el menú de la etapa guardada ya no abre la ventana que
        // guarda: los menús y las ventanas abiertas dependen de ella.
        else local->FijarAlEmpezarTransaccion(ExigirEtapaVigente);
        actual = local.get();
    } catch (const ErrorBaseDatos& error) {
        if (error.EsBloqueo()) AvisarBloqueo();
        if (!error.EsDanio()) throw;
        if (!GestionCerradaAbierta) AvisarClaveSiNoAbre(ruta);
        if (GestionCerradaAbierta) {
            MostrarAdvertencia(QStringLiteral("La Base de Datos de esta gestión esta dañada."));
            Servicios::TerminarPrograma();
        }
        RestaurarBaseDatos();
    }
}

void AbrirBaseDatosArchivo(const QString& ruta, BaseDatos::Modo modo)
{
    const QString clave = Configuracion::ClaveBaseDatos();
    actual = nullptr;
    otro.reset();
    otro = BaseDatos::Abrir(ruta, clave, modo);
    otro->FijarCache(kCacheTrabajoKiB);
    actual = otro.get();
}

void AbrirBaseDatosRespaldo(const QString& ruta, BaseDatos::Modo modo) { AbrirBaseDatosArchivo(ruta, modo); }

void CerrarBaseDatos()
{
    actual = nullptr;
    otro.reset();
    local.reset();
}

void CerrarBaseDatos(const QString& ruta)
{
    const QString limpia = QFileInfo(ruta).absoluteFilePath();
    for (auto* bd : {&otro, &local}) {
        if (*bd && QFileInfo((*bd)->Ruta()).absoluteFilePath() == limpia) {
            if (actual == bd->get()) actual = nullptr;
            bd->reset();
        }
    }
}

void RestaurarBaseDatos()
{
    if (!Preguntar(QStringLiteral("La base de datos del Sistema QUMA esta dañada\n"
                                  "¿Desea restaurar el Sistema QUMA con la información guardada hasta la "
                                  "última vez que cerro el sistema?"),
                   "Cri") ||
        !Preguntar(QStringLiteral("¿Esta seguro que desea restaurar el Sistema QUMA con la información "
                                  "guardada hasta la última vez que cerro el sistema?"),
                   "Exc")) {
        Servicios::TerminarPrograma();
    }
    CerrarBaseDatos();
    // La base dañada sólo se reemplaza por una copia completa, puesta junto a ella y
    // comprobada; si no la hay, se queda donde está.
    ArchivoTemporal copia(RutaTemporal(RutaBaseDatos()));
    const QString temporal = copia.Ruta();
    const bool hayRespaldo = QFileInfo(RutaRespaldo()).isFile();
    // Si la copia falla, CopiarArchivo ya dijo por qué.
    if (hayRespaldo && !CopiarArchivo(RutaRespaldo(), temporal, Reemplazo::SinPreguntar)) Servicios::TerminarPrograma();
    if (!hayRespaldo || !ComprobarArchivoBaseDatos(temporal, {kTablaAdministrativa})) {
        MostrarError(QStringLiteral("No se puede restaurar el Sistema QUMA: la copia de respaldo \"%1\" no "
                                    "existe o está dañada.\nLa base de datos dañada no se modificó.")
                         .arg(kArchivoRespaldo));
        Servicios::TerminarPrograma();
    }
    QString motivo;
    try {
        motivo = PonerCopiaEnLugar(copia, RutaBaseDatos());
    } catch (const GuardadoConFallaDisco& falla) {
        // La base ya es la copia, pero su nombre pudo no llegar al disco: se dice, y se sale.
        AvisarGuardadoConFallaDisco(falla);
        Servicios::TerminarPrograma();
    }
    if (!motivo.isEmpty()) {
        MostrarError(QStringLiteral("No se puede restaurar el Sistema QUMA: no se pudo escribir \"%1\".\n%2\n"
                                    "La base de datos dañada no se modificó.")
                         .arg(QDir::toNativeSeparators(RutaBaseDatos()), motivo));
        Servicios::TerminarPrograma();
    }
    MostrarInformacion(
        QStringLiteral("La base de datos se restauró correctamente, por favor ingrese "
                       "nuevamente al Sistema QUMA."));
    Servicios::TerminarPrograma();
}

bool ComprobarArchivoBaseDatos(const QString& ruta, const QStringList& tablasEsperadas)
{
    if (!QFileInfo(ruta).isFile()) return false;
    try {
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
        if (bd->Valor("PRAGMA quick_check").toString() != QLatin1String("ok")) return false;
        if (bd->Valor("SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')").toInt() != 0)
            return false;
        for (const QString& tabla : tablasEsperadas)
            if (!bd->ExisteTabla(tabla)) return false;
        return true;
    } catch (const ErrorBaseDatos&) {
        return false;
    }
}
