#include "shared/BaseDatos.h"

#include "shared/Colacion.h"
#include "shared/Configuracion.h"
#include "shared/Decimales.h"
#include "shared/Fechas.h"
#include "shared/MarcaDatos.h"
#include "shared/Moneda.h"
#include "shared/disco/PuertaEscritura.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sqlcipher/sqlite3.h>

#include <QDebug>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

// Ajustes de cifrado fijados en cada apertura, para que toda instalación abra los
// archivos de cualquier otra aunque su SQLCipher tenga otros valores por defecto.
constexpr int kVueltasClave = 64000;
const std::string kAjustesCifrado =
    "PRAGMA cipher_page_size = 1024;"
    "PRAGMA kdf_iter = " +
    std::to_string(kVueltasClave) +
    ";"
    "PRAGMA cipher_use_hmac = ON;"
    "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;"
    "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;";

// SQLCipher deriva la clave de las páginas de la contraseña y de la sal que el archivo
// guarda en sus primeros bytes, con las vueltas de arriba: tanto como descifrar miles de
// páginas. Un mismo archivo se abre muchas veces (la copia privada que se comprueba y se
// lee, las conexiones de apoyo de una lectura por partes), así que cada par de contraseña
// y sal se deriva una vez por proceso y se entrega a SQLCipher ya derivado (x'…').
constexpr qint64 kLargoSal = 16;
constexpr int kLargoClave = 32;

// Las claves derivadas se borran de la memoria al soltarlas y al terminar el proceso, como
// el proveedor de cifrado borra sus copias.
void BorrarBytes(const QByteArray& bytes)
{
    // En su lugar, aunque otro QByteArray comparta el mismo bloque: no se hace una copia.
    if (!bytes.isEmpty()) OPENSSL_cleanse(const_cast<char*>(bytes.constData()), size_t(bytes.size()));
}

struct ClavesDerivadas {
    std::map<std::pair<QByteArray, QByteArray>, QByteArray> porClaveYSal;
    int Olvidar()
    {
        const int borradas = int(porClaveYSal.size());
        for (const auto& [origen, derivada] : porClaveYSal) BorrarBytes(derivada);
        porClaveYSal.clear();
        return borradas;
    }
    ~ClavesDerivadas() { Olvidar(); }
};
std::mutex mutexDerivadas;
ClavesDerivadas derivadas;

// Un defecto del programa visto al correr: sin otro aviso fijado, queda en el registro.
std::mutex mutexAvisoDefecto;
std::function<void(const QString&)> avisoDefecto;

// Las transacciones de escritura comprobadas abiertas en el proceso (la base principal).
std::atomic<int> escriturasComprobadas{0};

// Lo hecho cuya carpeta no llegó al disco mientras una de ellas estaba abierta: lo lanza su
// confirmación. Un cambio de nombre puede correr en otro hilo.
std::mutex mutexFallaPendiente;
std::optional<GuardadoConFallaDisco> fallaPendiente;

std::optional<GuardadoConFallaDisco> TomarFallaPendiente()
{
    const std::lock_guard<std::mutex> guarda(mutexFallaPendiente);
    return std::exchange(fallaPendiente, std::nullopt);
}

QString MensajeDe(sqlite3* db, int codigo)
{
    if (db && sqlite3_errcode(db) == codigo) return QString::fromUtf8(sqlite3_errmsg(db));
    return QString::fromUtf8(sqlite3_errstr(codigo));
}

// El archivo principal de la conexión tal como lo abrió el motor; nulo si no hay archivo.
sqlite3_file* ArchivoMotor(sqlite3* db)
{
    sqlite3_file* archivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK) return nullptr;
    return archivo && archivo->pMethods ? archivo : nullptr;
}

qint64 TamanoArchivoMotor(sqlite3* db)
{
    sqlite3_file* archivo = ArchivoMotor(db);
    sqlite3_int64 tamano = 0;
    if (!archivo || archivo->pMethods->xFileSize(archivo, &tamano) != SQLITE_OK) return 0;
    return tamano;
}

// Lee por el descriptor del motor. Una lectura corta deja el resto en ceros: se recorta.
QByteArray LeerArchivoMotor(sqlite3* db, qint64 desde, qint64 largo)
{
    sqlite3_file* archivo = ArchivoMotor(db);
    if (!archivo || largo <= 0) return {};
    const qint64 disponible = std::min(largo, TamanoArchivoMotor(db) - desde);
    if (disponible <= 0) return {};
    QByteArray bytes(disponible, '\0');
    const int codigo = archivo->pMethods->xRead(archivo, bytes.data(), int(disponible), desde);
    if (codigo != SQLITE_OK && codigo != SQLITE_IOERR_SHORT_READ) throw ErrorBaseDatos(codigo, MensajeDe(db, codigo));
    return bytes;
}

// La clave ya derivada para la sal del archivo, o vacía si no tiene sal (no existe o es
// nuevo): entonces SQLCipher deriva la suya. La sal se lee por el descriptor del motor:
// otra conexión de este proceso puede tener el archivo tomado en una transacción.
QByteArray ClaveDerivada(sqlite3* db, const QByteArray& clave)
{
    QByteArray sal;
    try {
        sal = LeerArchivoMotor(db, 0, kLargoSal);
    } catch (const ErrorBaseDatos&) {
        return {};
    }
    if (sal.size() != kLargoSal) return {};
    const std::lock_guard<std::mutex> guarda(mutexDerivadas);
    QByteArray& derivada = derivadas.porClaveYSal[{clave, sal}];
    if (derivada.isEmpty()) {
        unsigned char cruda[kLargoClave];
        const bool derivo = PKCS5_PBKDF2_HMAC_SHA1(clave.constData(), int(clave.size()),
                                                   reinterpret_cast<const unsigned char*>(sal.constData()),
                                                   int(kLargoSal), kVueltasClave, kLargoClave, cruda) == 1;
        // Armada en su propio bloque, sin textos intermedios que queden sin borrar.
        if (derivo) {
            static constexpr char kHex[] = "0123456789abcdef";
            QByteArray armada(2 + 2 * kLargoClave + 1, '\'');
            armada[0] = 'x';
            for (int i = 0; i < kLargoClave; ++i) {
                armada[2 + 2 * i] = kHex[cruda[i] >> 4];
                armada[3 + 2 * i] = kHex[cruda[i] & 0x0F];
            }
            derivada = armada;
        }
        OPENSSL_cleanse(cruda, sizeof(cruda));
        if (!derivo) {
            derivadas.porClaveYSal.erase({clave, sal});
            return {};
        }
    }
    return derivada;
}

constexpr size_t kMaximoPreparadas = 256;

// Con el diario de siempre (DELETE) el motor abre el diario de la base al cambiar su primera
// página y lo cierra al terminar la transacción: cerrado, lo que se confirma no toca el
// archivo (sólo las tablas temporales). Si el motor no lo dice, cuenta como abierto.
bool DiarioCerrado(sqlite3* db)
{
    sqlite3_file* diario = nullptr;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &diario) == SQLITE_OK &&
           !(diario && diario->pMethods);
}

bool EsTemporal(const char* base) { return base && sqlite3_stricmp(base, "temp") == 0; }

bool EsEsquema(const char* tabla)
{
    return tabla && (sqlite3_stricmp(tabla, "sqlite_master") == 0 || sqlite3_stricmp(tabla, "sqlite_schema") == 0);
}

// Los PRAGMA que la base principal corre cuando sea: ajustes de la conexión misma y lecturas.
// Cualquier otro cuenta como escritura y se decide al preparar, porque el motor corre algunos
// ahí mismo (rekey vuelve a cifrar el archivo entero; key y cipher_* cambian cómo se
// escriben las páginas) y su sentencia queda "de sólo lectura".
struct PragmaConexion {
    const char* nombre;
    bool conValor;  // admite un valor: el ajuste, o la tabla o el índice que lee
};
constexpr PragmaConexion kPragmasConexion[] = {
    {"cache_size", true},      {"cache_spill", true},   {"temp_store", true},      {"secure_delete", true},
    {"shrink_memory", false},  {"table_info", true},    {"index_info", true},      {"index_list", true},
    {"page_size", false},      {"page_count", false},   {"freelist_count", false}, {"data_version", false},
    {"schema_version", false}, {"user_version", false}, {"quick_check", false},    {"integrity_check", false},
    {"synchronous", false},
};

bool EsPragmaConexion(const char* nombre, const char* valor)
{
    return nombre &&
           std::any_of(std::begin(kPragmasConexion), std::end(kPragmasConexion), [&](const PragmaConexion& pragma) {
               return sqlite3_stricmp(nombre, pragma.nombre) == 0 && (pragma.conValor || !valor);
           });
}

// Cada apertura lleva su número: el manejador de una conexión cerrada puede reaparecer en
// otra, y lo leído en una no vale en la otra. Las lecturas por partes abren conexiones en
// otros hilos.
std::mutex mutexAperturas;
qint64 aperturas = 0;
std::unordered_map<const sqlite3*, qint64> seriesAperturas;

void EnlazarValor(sqlite3_stmt* sentencia, int posicion, const QVariant& valor)
{
    if (valor.isNull() || !valor.isValid()) {
        sqlite3_bind_null(sentencia, posicion);
        return;
    }
    switch (valor.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(sentencia, posicion, valor.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong: sqlite3_bind_int64(sentencia, posicion, valor.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(sentencia, posicion, valor.toDouble()); return;
    case QMetaType::QDate: {
        const QByteArray texto = FechaIso(valor.toDate()).toUtf8();
        sqlite3_bind_text(sentencia, posicion, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QDateTime: {
        const QByteArray texto = FechaHoraIso(valor.toDateTime()).toUtf8();
        sqlite3_bind_text(sentencia, posicion, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = valor.toByteArray();
        sqlite3_bind_blob(sentencia, posicion, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray texto = valor.toString().toUtf8();
        sqlite3_bind_text(sentencia, posicion, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

}  // namespace

int OlvidarClavesDerivadas()
{
    const std::lock_guard<std::mutex> guarda(mutexDerivadas);
    return derivadas.Olvidar();
}

void FijarAvisoDefecto(std::function<void(const QString&)> aviso)
{
    const std::lock_guard<std::mutex> guarda(mutexAvisoDefecto);
    avisoDefecto = std::move(aviso);
}

void AvisarDefecto(const QString& descripcion)
{
    std::function<void(const QString&)> aviso;
    {
        const std::lock_guard<std::mutex> guarda(mutexAvisoDefecto);
        aviso = avisoDefecto;
    }
    if (aviso) aviso(descripcion);
    else qCritical().noquote() << "Defecto del programa:" << descripcion;
}

bool HayEscrituraComprobadaAbierta() { return escriturasComprobadas.load() > 0; }

void InformarFallaCarpeta(GuardadoConFallaDisco falla)
{
    if (!HayEscrituraComprobadaAbierta()) throw falla;
    const std::lock_guard<std::mutex> guarda(mutexFallaPendiente);
    if (!fallaPendiente) fallaPendiente = std::move(falla);
}

std::optional<int> EnteroExacto(const QVariant& valor)
{
    constexpr qint64 kMinimo = std::numeric_limits<int>::min();
    constexpr qint64 kMaximo = std::numeric_limits<int>::max();
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 numero = valor.toLongLong();
        if (numero >= kMinimo && numero <= kMaximo) return int(numero);
        return std::nullopt;
    }
    case QMetaType::Double: {
        const double numero = valor.toDouble();
        if (std::isfinite(numero) && numero == std::floor(numero) && numero >= double(kMinimo) &&
            numero <= double(kMaximo))
            return int(numero);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool entero = false;
        const qint64 numero = valor.toString().trimmed().toLongLong(&entero);
        if (entero && numero >= kMinimo && numero <= kMaximo) return int(numero);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------

ErrorBaseDatos::ErrorBaseDatos(int codigo, const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()),
      codigo_(codigo)
{}

bool ErrorBaseDatos::EsDanio() const
{
    const int primario = codigo_ & 0xFF;
    return primario == SQLITE_NOTADB || primario == SQLITE_CORRUPT || primario == SQLITE_CANTOPEN;
}

bool ErrorBaseDatos::EsBloqueo() const
{
    const int primario = codigo_ & 0xFF;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

// ---------------------------------------------------------------------------------

BaseDatos::BaseDatos(sqlite3* db, QString ruta, QString clave)
    : db_(db),
      ruta_(std::move(ruta)),
      clave_(std::move(clave))
{
    const std::lock_guard<std::mutex> guarda(mutexAperturas);
    seriesAperturas[db_] = ++aperturas;
}

BaseDatos::~BaseDatos()
{
    if (prestamos_ > 0) {
        // El préstamo volvería a esta conexión al terminar: no hay cómo seguir sin romper memoria.
        AvisarDefecto(QStringLiteral("se cerró una conexión con un gancho prestado"));
        qFatal("Defecto del programa: se cerró una conexión con un gancho prestado.");
    }
    for (auto& [sql, sentencias] : libres_)
        for (sqlite3_stmt* s : sentencias) sqlite3_finalize(s);
    if (escrituraAbierta_) --escriturasComprobadas;
    sqlite3_close_v2(db_);
    const std::lock_guard<std::mutex> guarda(mutexAperturas);
    seriesAperturas.erase(db_);
}

std::unique_ptr<BaseDatos> BaseDatos::AbrirConBanderas(const QString& ruta, const QString& clave, int banderas,
                                                       bool claveGuardada)
{
    sqlite3* db = nullptr;
    const QByteArray rutaUtf8 = ruta.toUtf8();
    // Una conexión la usa un solo hilo a la vez (las lecturas por partes abren las suyas en
    // sus hilos): sin el mutex propio de la conexión, cada llamada al motor cuesta menos.
    int codigo = sqlite3_open_v2(rutaUtf8.constData(), &db, banderas | SQLITE_OPEN_NOMUTEX, nullptr);
    if (codigo != SQLITE_OK) {
        const QString mensaje = MensajeDe(db, codigo);
        sqlite3_close_v2(db);
        throw ErrorBaseDatos(codigo, mensaje);
    }
    sqlite3_extended_result_codes(db, 1);
    std::unique_ptr<BaseDatos> bd(new BaseDatos(db, ruta, clave));
    QByteArray claveUtf8 = clave.toUtf8();
    if (claveGuardada) {
        const QByteArray derivada = ClaveDerivada(db, claveUtf8);
        if (!derivada.isEmpty()) claveUtf8 = derivada;
    }
    codigo = sqlite3_key(db, claveUtf8.constData(), int(claveUtf8.size()));
    if (codigo != SQLITE_OK) bd->Fallar(codigo);
    bd->EjecutarGuion(kAjustesCifrado);
    // Antes de todo lo que lea el archivo: fijar synchronous carga el esquema y, mientras otro
    // programa confirma, sin la espera fallaría enseguida por el candado.
    sqlite3_busy_timeout(db, Configuracion::EsperaBloqueoMs());
    // Con el diario de siempre, confirmar es borrar el diario: EXTRA lleva la carpeta al disco
    // después de borrarlo, y un guardado ya confirmado no vuelve atrás tras un corte de luz.
    bd->EjecutarGuion("PRAGMA synchronous = EXTRA");
    RegistrarColacionES(db);
    RegistrarFuncionDecimales(db);
    RegistrarFuncionesMoneda(db);
    return bd;
}

std::unique_ptr<BaseDatos> BaseDatos::Abrir(const QString& ruta, const QString& clave, Modo modo)
{
    int banderas = modo == Modo::SoloLectura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (modo == Modo::CopiaAdjunta) {
        // Crear se permite sólo para los archivos adjuntos: el propio debe existir.
        if (!QFileInfo(ruta).isFile())
            throw ErrorBaseDatos(SQLITE_CANTOPEN, QStringLiteral("El archivo no existe: %1").arg(ruta));
        banderas |= SQLITE_OPEN_CREATE;
    }
    // La clave sólo se comprueba al leer: una clave equivocada o un archivo que no es una
    // base de datos fallan aquí con SQLITE_NOTADB. Si falla con la clave ya derivada, el
    // archivo pudo cambiar de sal desde que se leyó: SQLCipher la deriva otra vez.
    std::unique_ptr<BaseDatos> bd;
    QVariant tablas;
    try {
        bd = AbrirConBanderas(ruta, clave, banderas, true);
        tablas = bd->Valor("SELECT count(*) FROM sqlite_master");
    } catch (const ErrorBaseDatos& error) {
        if ((error.Codigo() & 0xFF) != SQLITE_NOTADB) throw;
        bd = AbrirConBanderas(ruta, clave, banderas, false);
        tablas = bd->Valor("SELECT count(*) FROM sqlite_master");
    }
    // Un archivo vacío tampoco es una base nuestra.
    if (tablas.toInt() == 0)
        throw ErrorBaseDatos(SQLITE_NOTADB, QStringLiteral("El archivo no contiene una base de datos."));
    // Un archivo que llega en modo WAL dejaría lo confirmado fuera del archivo principal.
    // Si otro programa lo tiene abierto en ese modo no se puede cambiar ahora; esta
    // conexión igual lee todo lo confirmado a través del motor.
    if (modo != Modo::SoloLectura) {
        try {
            bd->EjecutarGuion("PRAGMA journal_mode = DELETE");
        } catch (const ErrorBaseDatos& error) {
            if (!error.EsBloqueo()) throw;
        }
    }
    return bd;
}

qint64 BaseDatos::TamanoArchivo() const { return TamanoArchivoMotor(db_); }

QByteArray BaseDatos::LeerArchivo(qint64 desde, qint64 largo) const { return LeerArchivoMotor(db_, desde, largo); }

QByteArray LeerInicioArchivo(const QString& ruta, qint64 largo)
{
    // Sin clave y sin leer páginas: el motor sólo abre el archivo (compartiendo sus
    // bloqueos con las demás conexiones del proceso) y entrega los bytes tal como están.
    sqlite3* db = nullptr;
    const QByteArray rutaUtf8 = ruta.toUtf8();
    QByteArray bytes;
    if (sqlite3_open_v2(rutaUtf8.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        try {
            bytes = LeerArchivoMotor(db, 0, largo);
        } catch (const ErrorBaseDatos&) {
            bytes.clear();
        }
    }
    sqlite3_close_v2(db);
    return bytes;
}

std::unique_ptr<BaseDatos> BaseDatos::Crear(const QString& ruta, const QString& clave)
{
    if (QFileInfo::exists(ruta))
        throw ErrorBaseDatos(SQLITE_CANTOPEN, QStringLiteral("El archivo ya existe: %1").arg(ruta));
    auto bd = AbrirConBanderas(ruta, clave, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    // Escribir la cabecera cifrada ahora, para que el archivo exista con su clave.
    bd->EjecutarGuion("PRAGMA user_version = 0;");
    bd->EjecutarGuion("CREATE TABLE quma_tmp(x); DROP TABLE quma_tmp;");
    return bd;
}

void BaseDatos::FijarCache(qint64 kib) { EjecutarGuion("PRAGMA cache_size = -" + std::to_string(kib)); }

CacheMientras::CacheMientras(BaseDatos& bd, qint64 kib) : bd_(bd), anterior_(bd.Valor("PRAGMA cache_size").toLongLong())
{
    bd_.FijarCache(kib);
}

CacheMientras::~CacheMientras() { bd_.IntentarGuion("PRAGMA cache_size = " + std::to_string(anterior_)); }

void BaseDatos::Fallar(int codigo) const { throw ErrorBaseDatos(codigo, MensajeDe(db_, codigo)); }

void BaseDatos::FijarAlEmpezarTransaccion(std::function<void(BaseDatos&)> comprobar)
{
    alEmpezarTransaccion_ = std::move(comprobar);
    // Las sentencias guardadas se prepararon sin saber lo que escriben: cada una se vuelve a
    // preparar, ahora con el autorizador que lo anota.
    for (auto& [sql, sentencias] : libres_)
        for (sqlite3_stmt* s : sentencias) sqlite3_finalize(s);
    libres_.clear();
    preparadas_ = 0;
    sinArchivo_.clear();
    if (alEmpezarTransaccion_) sqlite3_set_authorizer(db_, &BaseDatos::Autorizar, this);
    else sqlite3_set_authorizer(db_, nullptr, nullptr);
    // Lo que escribe por el manejador sin una sentencia (una copia hacia la base, otra clave)
    // no pasa por el autorizador: la capa de archivos toma la base para escribir sólo si la
    // conexión puede. Sin la capa propia no hay puerta.
    PuertaEscritura::Puerta puerta{.abierta = &BaseDatos::PuertaAbierta, .datos = this};
    sqlite3_file_control(db_, "main", PuertaEscritura::kControlPuerta, alEmpezarTransaccion_ ? &puerta : nullptr);
    // El motor avisa cuando deshace la transacción él mismo: lo que siga ya no está en ella.
    sqlite3_rollback_hook(db_, alEmpezarTransaccion_ ? &BaseDatos::AlDeshacer : nullptr, this);
    InstalarGancho(GanchoMotor::Confirmacion);
}

void BaseDatos::InstalarGancho(GanchoMotor gancho)
{
    const AvisoMotor& prestado = prestados_[size_t(gancho)];
    switch (gancho) {
    case GanchoMotor::Progreso:
        sqlite3_progress_handler(db_, prestado.aviso ? prestado.instrucciones : 0,
                                 prestado.aviso ? &BaseDatos::AlAvanzar : nullptr, this);
        return;
    case GanchoMotor::Confirmacion:
        // Con la comprobación al empezar, la conexión confirma sólo lo que comprobó.
        sqlite3_commit_hook(db_, alEmpezarTransaccion_ || prestado.aviso ? &BaseDatos::AlConfirmar : nullptr, this);
        return;
    }
}

void BaseDatos::AlDeshacer(void* datos) { static_cast<BaseDatos*>(datos)->SoltarTransaccionComprobada(); }

int BaseDatos::PuertaAbierta(void* datos)
{
    auto* bd = static_cast<BaseDatos*>(datos);
    // BEGIN IMMEDIATE de Transaccion toma la base antes de comprobar la etapa.
    if (!bd->puertaCerrada_ && (bd->controlPropio_ || bd->PuedeEscribirAhora())) return 1;
    // Queda cerrada: el camino que la pidió pudo cambiar cómo escribe la conexión (rekey cambia la
    // clave de lo que escribe aunque no llegue a escribir).
    bd->puertaCerrada_ = true;
    AvisarDefecto(
        QStringLiteral("escritura fuera de una transacción comprobada: el archivo tomado para escribir por el "
                       "manejador"));
    return 0;
}

int BaseDatos::AlConfirmar(void* datos)
{
    auto* bd = static_cast<BaseDatos*>(datos);
    if (!bd->PuedeConfirmar()) {
        // El motor deshace la transacción y la sentencia que confirmaba falla.
        AvisarDefecto(
            QStringLiteral("escritura fuera de una transacción comprobada: una confirmación que cambia el "
                           "archivo"));
        return 1;
    }
    // Si el aviso lanza, la confirmación se deshace.
    return bd->LlamarPrestado(GanchoMotor::Confirmacion) ? 0 : 1;
}

int BaseDatos::AlAvanzar(void* datos)
{
    // Sigue la sentencia, o se corta si el aviso lanzó.
    return static_cast<BaseDatos*>(datos)->LlamarPrestado(GanchoMotor::Progreso) ? 0 : 1;
}

bool BaseDatos::LlamarPrestado(GanchoMotor gancho)
{
    const AvisoMotor& prestado = prestados_[size_t(gancho)];
    if (!prestado.aviso || lanzadoPrestado_) return !lanzadoPrestado_;
    // Una excepción no cruza el motor, que es C: se guarda hasta que la sentencia vuelve.
    try {
        prestado.aviso();
        return true;
    } catch (...) {
        lanzadoPrestado_ = std::current_exception();
        return false;
    }
}

bool BaseDatos::PuedeConfirmar() const
{
    return !alEmpezarTransaccion_ || transaccionComprobada_ || permisosSinEtapa_ > 0 || DiarioCerrado(db_);
}

int BaseDatos::Autorizar(void* datos, int accion, const char* uno, const char* dos, const char* base, const char*)
{
    return static_cast<BaseDatos*>(datos)->AutorizarAccion(accion, uno, dos, base);
}

int BaseDatos::Negar()
{
    negada_ = true;
    return SQLITE_DENY;
}

bool BaseDatos::PuedeEscribirAhora() const
{
    return permisosSinEtapa_ > 0 || (transaccionComprobada_ && EnTransaccion());
}

int BaseDatos::AutorizarAccion(int accion, const char* uno, const char* dos, const char* base)
{
    const bool trasDisparadorTemporal = disparadorTemporal_;
    disparadorTemporal_ = accion == SQLITE_CREATE_TEMP_TRIGGER;
    bool temporal = EsTemporal(base);
    switch (accion) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
    case SQLITE_DETACH: return SQLITE_OK;
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // Otro COMMIT o ROLLBACK cerraría la transacción comprobada y otro BEGIN abriría una
        // que nadie comprobó. VACUUM, con su permiso, abre la suya mientras corre.
        if (!controlPropio_ && !(permisosCompactacion_ > 0 && enCurso_ && !clasificando_)) return Negar();
        // BEGIN IMMEDIATE no es de sólo lectura para el motor, pero no escribe nada.
        if (clasificando_) controlTransaccion_ = true;
        return SQLITE_OK;
    case SQLITE_ATTACH:
        // Por otro nombre se escribiría el archivo sin pasar por aquí. Sólo el archivo de
        // trabajo sin nombre que el motor adjunta al correr VACUUM, con su permiso.
        return !clasificando_ && permisosCompactacion_ > 0 && uno && !*uno ? SQLITE_OK : Negar();
    case SQLITE_PRAGMA:
        if (EsPragmaConexion(uno, dos)) return SQLITE_OK;
        if (!PuedeEscribirAhora()) return Negar();
        temporal = false;
        break;
    case SQLITE_ALTER_TABLE: temporal = EsTemporal(uno); break;  // aquí el primer dato es la base
    case SQLITE_INSERT:
        if (trasDisparadorTemporal && EsEsquema(uno)) return SQLITE_OK;
        break;
    default: break;
    }
    if (clasificando_) {
        (temporal ? escribeTemporal_ : escribeArchivo_) = true;
        return SQLITE_OK;
    }
    // Fuera de Compilar el motor vuelve a preparar la sentencia que avanza (otro esquema, un
    // disparador temporal nuevo) o alguien usó el manejador: se decide ahora.
    if (temporal) return SQLITE_OK;
    if (!PuedeEscribirAhora()) return Negar();
    if (enCurso_) sinArchivo_.erase(enCurso_);
    return SQLITE_OK;
}

sqlite3_stmt* BaseDatos::Compilar(const char* sql, int largo, const char** resto, bool& sinArchivo)
{
    sqlite3_stmt* s = nullptr;
    clasificando_ = bool(alEmpezarTransaccion_);
    escribeArchivo_ = false;
    escribeTemporal_ = false;
    controlTransaccion_ = false;
    disparadorTemporal_ = false;
    negada_ = false;
    const int codigo = sqlite3_prepare_v2(db_, sql, largo, &s, resto);
    clasificando_ = false;
    sinArchivo = !escribeArchivo_ && (escribeTemporal_ || controlTransaccion_);
    if (codigo != SQLITE_OK) FallarSentencia(codigo, largo < 0 ? std::string_view(sql) : std::string_view(sql, largo));
    return s;
}

int BaseDatos::Avanzar(sqlite3_stmt* sentencia)
{
    sqlite3_stmt* anterior = std::exchange(enCurso_, sentencia);
    negada_ = false;
    const int codigo = sqlite3_step(sentencia);
    enCurso_ = anterior;
    return codigo;
}

void BaseDatos::RevisarEscritura(sqlite3_stmt* sentencia, bool sinArchivo, std::string_view sql) const
{
    if (!alEmpezarTransaccion_ || sinArchivo || sqlite3_stmt_readonly(sentencia) || PuedeEscribirAhora()) return;
    // Se niega antes de correrla: nada llega al archivo sin que la etapa se haya comprobado.
    NegarEscritura(QString::fromUtf8(sql));
}

void BaseDatos::NegarEscritura(const QString& texto) const
{
    // La operación que la intentó se deshace y muestra el error de sistema.
    AvisarDefecto(QStringLiteral("escritura fuera de una transacción comprobada: %1").arg(texto));
    throw ErrorBaseDatos(SQLITE_AUTH,
                         QStringLiteral("Escritura negada fuera de una transacción comprobada: %1").arg(texto));
}

void BaseDatos::FallarSentencia(int codigo, std::string_view sql)
{
    // El motor cortó la sentencia porque un aviso prestado lanzó: sigue lo lanzado.
    if (lanzadoPrestado_) std::rethrow_exception(std::exchange(lanzadoPrestado_, nullptr));
    if (std::exchange(negada_, false) && (codigo & 0xFF) == SQLITE_AUTH) NegarEscritura(QString::fromUtf8(sql));
    Fallar(codigo);
}

void BaseDatos::Finalizar(sqlite3_stmt* sentencia)
{
    sinArchivo_.erase(sentencia);
    sqlite3_finalize(sentencia);
}

void BaseDatos::SoltarTransaccionComprobada()
{
    transaccionComprobada_ = false;
    // Deshecho el guardado, un archivo que lo acompañaba ya no tiene quién lo diga: el
    // usuario ve el error del guardado, y el del disco queda en el registro.
    if (escrituraAbierta_ && --escriturasComprobadas == 0)
        if (const std::optional<GuardadoConFallaDisco> falla = TomarFallaPendiente())
            qWarning() << "Error del disco tras poner un archivo:" << falla->archivo << falla->mensaje;
    escrituraAbierta_ = false;
}

void BaseDatos::ControlarTransaccion(std::string_view sql)
{
    const bool antes = std::exchange(controlPropio_, true);
    const auto reponer = qScopeGuard([&] { controlPropio_ = antes; });
    EjecutarGuion(sql);
}

bool BaseDatos::IntentarControlTransaccion(std::string_view sql) noexcept
{
    const bool antes = std::exchange(controlPropio_, true);
    const bool anduvo = IntentarGuion(sql);
    controlPropio_ = antes;
    return anduvo;
}

bool BaseDatos::IntentarGuion(std::string_view sql) noexcept
{
    // Por el mismo camino que todo guion: deshacer o reponer un ajuste pasa la revisión.
    try {
        EjecutarGuion(sql);
        return true;
    } catch (...) {
        return false;
    }
}

std::string BaseDatos::NuevoPuntoGuardado() { return "quma_" + std::to_string(++puntosGuardado_); }

sqlite3_stmt* BaseDatos::Preparar(std::string_view sql)
{
    auto it = libres_.find(std::string(sql));
    if (it != libres_.end() && !it->second.empty()) {
        sqlite3_stmt* s = it->second.back();
        it->second.pop_back();
        --preparadas_;
        return s;
    }
    bool sinArchivo = false;
    sqlite3_stmt* s = Compilar(sql.data(), int(sql.size()), nullptr, sinArchivo);
    if (sinArchivo) sinArchivo_.insert(s);
    return s;
}

void BaseDatos::Devolver(std::string_view sql, sqlite3_stmt* sentencia)
{
    sqlite3_reset(sentencia);
    sqlite3_clear_bindings(sentencia);
    if (preparadas_ >= kMaximoPreparadas) {
        Finalizar(sentencia);
        return;
    }
    libres_[std::string(sql)].push_back(sentencia);
    ++preparadas_;
}

int BaseDatos::Ejecutar(std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(*this, sql, valores);
    return consulta.Ejecutar();
}

void BaseDatos::EjecutarGuion(std::string_view sql)
{
    // Sentencia por sentencia, para negar la que escribe sin comprobar antes de correrla.
    const std::string texto(sql);
    const char* resto = texto.c_str();
    while (*resto) {
        const char* inicio = resto;
        bool sinArchivo = false;
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> s(Compilar(inicio, -1, &resto, sinArchivo),
                                                                      sqlite3_finalize);
        if (!s) continue;  // espacios o comentarios
        const std::string_view sentencia(inicio, size_t(resto - inicio));
        RevisarEscritura(s.get(), sinArchivo, sentencia);
        int codigo = SQLITE_ROW;
        while (codigo == SQLITE_ROW) codigo = Avanzar(s.get());
        if (codigo != SQLITE_DONE) FallarSentencia(codigo, sentencia);
    }
}

QVariant BaseDatos::Valor(std::string_view sql, const QVariantList& valores)
{
    Consulta consulta(*this, sql, valores);
    return consulta.Siguiente() ? consulta.Valor(0) : QVariant();
}

bool BaseDatos::ExisteTabla(const QString& tabla)
{
    return Valor("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {tabla}).isValid();
}

bool BaseDatos::TieneColumna(const QString& tabla, const QString& columna)
{
    return ColumnasTabla(tabla).contains(columna.toLower());
}

QSet<QString> BaseDatos::ColumnasTabla(const QString& tabla)
{
    QString nombre = tabla;
    nombre.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QSet<QString> columnas;
    Consulta consulta(*this, "PRAGMA table_info(\"" + nombre.toStdString() + "\")");
    while (consulta.Siguiente()) columnas.insert(consulta.Texto("name").toLower());
    return columnas;
}

bool ColumnasLeidas::Tiene(const QString& tabla, const QString& columna)
{
    const QString clave = tabla.toLower();
    auto leidas = tablas_.find(clave);
    if (leidas == tablas_.end()) leidas = tablas_.insert(clave, bd_.ColumnasTabla(tabla));
    return leidas->contains(columna.toLower());
}

bool BaseDatos::EnTransaccion() const { return sqlite3_get_autocommit(db_) == 0; }

bool BaseDatos::SoloLectura() const { return sqlite3_db_readonly(db_, "main") == 1; }

std::optional<MarcaDatos> LeerMarcaDatos(BaseDatos& bd)
{
    if (bd.EnTransaccion()) return std::nullopt;
    sqlite3* db = bd.Manejador();
    qint64 serie = 0;
    {
        const std::lock_guard<std::mutex> guarda(mutexAperturas);
        serie = seriesAperturas.at(db);
    }
    return MarcaDatos{serie, sqlite3_total_changes(db), bd.Valor("PRAGMA data_version").toLongLong(),
                      bd.Valor("PRAGMA schema_version").toLongLong()};
}

// ---------------------------------------------------------------------------------

Consulta::Consulta(BaseDatos& bd, std::string_view sql, const QVariantList& valores)
    : bd_(bd),
      sql_(sql),
      sentencia_(bd.Preparar(sql))
{
    if (!valores.isEmpty()) Enlazar(valores);
}

Consulta::~Consulta() { bd_.Devolver(sql_, sentencia_); }

void Consulta::Enlazar(const QVariantList& valores)
{
    sqlite3_reset(sentencia_);
    sqlite3_clear_bindings(sentencia_);
    const int esperados = sqlite3_bind_parameter_count(sentencia_);
    if (esperados != valores.size())
        throw ErrorBaseDatos(SQLITE_RANGE, QStringLiteral("La sentencia espera %1 valores y recibió %2.")
                                               .arg(esperados)
                                               .arg(valores.size()));
    for (int i = 0; i < valores.size(); ++i) EnlazarValor(sentencia_, i + 1, valores[i]);
}

bool Consulta::Siguiente()
{
    if (!sqlite3_stmt_busy(sentencia_)) bd_.RevisarEscritura(sentencia_, bd_.sinArchivo_.contains(sentencia_), sql_);
    const int codigo = bd_.Avanzar(sentencia_);
    if (codigo == SQLITE_ROW) return true;
    if (codigo == SQLITE_DONE) return false;
    sqlite3_reset(sentencia_);
    bd_.FallarSentencia(codigo, sql_);
}

int Consulta::Ejecutar()
{
    while (Siguiente()) {}
    return sqlite3_changes(bd_.db_);
}

int Consulta::Columna(std::string_view alias) const
{
    const int total = sqlite3_column_count(sentencia_);
    for (int i = 0; i < total; ++i) {
        const char* nombre = sqlite3_column_name(sentencia_, i);
        if (nombre && alias.size() == std::char_traits<char>::length(nombre) &&
            sqlite3_strnicmp(nombre, alias.data(), int(alias.size())) == 0)
            return i;
    }
    throw ErrorBaseDatos(SQLITE_RANGE,
                         QStringLiteral("La consulta no tiene la columna %1.").arg(QString::fromUtf8(alias)));
}

int Consulta::Columnas() const { return sqlite3_column_count(sentencia_); }

QString Consulta::NombreColumna(int indice) const { return QString::fromUtf8(sqlite3_column_name(sentencia_, indice)); }

bool Consulta::EsNulo(int indice) const { return sqlite3_column_type(sentencia_, indice) == SQLITE_NULL; }

int Consulta::Entero(int indice) const
{
    const qint64 valor = Largo(indice);
    if (valor < std::numeric_limits<int>::min() || valor > std::numeric_limits<int>::max())
        throw ErrorBaseDatos(SQLITE_MISMATCH, QStringLiteral("El valor %1 de la columna %2 no cabe en un entero.")
                                                  .arg(valor)
                                                  .arg(NombreColumna(indice)));
    return int(valor);
}

qint64 Consulta::Largo(int indice) const
{
    QString texto;
    switch (sqlite3_column_type(sentencia_, indice)) {
    case SQLITE_INTEGER:
    case SQLITE_NULL: return sqlite3_column_int64(sentencia_, indice);
    case SQLITE_FLOAT: {
        // 2^63 es exacto en un double; un decimal entero dentro del rango se lee tal cual.
        constexpr double kLimite = 9223372036854775808.0;
        const double numero = sqlite3_column_double(sentencia_, indice);
        if (std::isfinite(numero) && numero == std::floor(numero) && numero >= -kLimite && numero < kLimite)
            return qint64(numero);
        texto = QString::number(numero, 'g', 17);
        break;
    }
    case SQLITE_TEXT: {
        texto = Texto(indice);
        bool entero = false;
        const qint64 valor = texto.toLongLong(&entero);
        if (entero) return valor;
        break;
    }
    default: texto = QStringLiteral("(%1 bytes)").arg(sqlite3_column_bytes(sentencia_, indice)); break;
    }
    throw ErrorBaseDatos(SQLITE_MISMATCH, QStringLiteral("El valor \"%1\" de la columna %2 no es un entero.")
                                              .arg(texto, NombreColumna(indice)));
}

double Consulta::Decimal(int indice) const { return sqlite3_column_double(sentencia_, indice); }

QString Consulta::Texto(int indice) const
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(sentencia_, indice));
    if (!texto) return QString();
    return QString::fromUtf8(texto, sqlite3_column_bytes(sentencia_, indice));
}

QDate Consulta::Fecha(int indice) const { return FechaDeIso(Texto(indice)); }

QDateTime Consulta::FechaHora(int indice) const { return FechaHoraDeIso(Texto(indice)); }

QVariant Consulta::Valor(int indice) const
{
    switch (sqlite3_column_type(sentencia_, indice)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(sentencia_, indice)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(sentencia_, indice));
    case SQLITE_TEXT: return QVariant(Texto(indice));
    case SQLITE_BLOB: {
        const auto* datos = static_cast<const char*>(sqlite3_column_blob(sentencia_, indice));
        return QVariant(QByteArray(datos, sqlite3_column_bytes(sentencia_, indice)));
    }
    default: return QVariant();
    }
}

// ---------------------------------------------------------------------------------

Transaccion::Transaccion(BaseDatos& bd) : bd_(bd)
{
    if (bd_.EnTransaccion()) {
        puntoGuardado_ = bd_.NuevoPuntoGuardado();
        bd_.ControlarTransaccion("SAVEPOINT " + puntoGuardado_);
        return;
    }
    // Sobre un archivo de sólo lectura sólo se escriben las tablas temporales.
    const bool escritura = !bd_.SoloLectura();
    bd_.ControlarTransaccion(escritura ? "BEGIN IMMEDIATE" : "BEGIN");
    if (!bd_.alEmpezarTransaccion_) return;
    if (escritura) {
        bd_.escrituraAbierta_ = true;
        ++escriturasComprobadas;
    }
    try {
        bd_.alEmpezarTransaccion_(bd_);
    } catch (...) {
        // El destructor no corre si el constructor lanza: nada queda tomado.
        bd_.IntentarControlTransaccion("ROLLBACK");
        bd_.SoltarTransaccionComprobada();
        throw;
    }
    // Comprobada sólo si el motor la sigue teniendo abierta.
    bd_.transaccionComprobada_ = bd_.EnTransaccion();
}

Transaccion::~Transaccion()
{
    if (!abierta_) return;
    // Deshacer nunca debe lanzar desde un destructor.
    if (!puntoGuardado_.empty()) {
        bd_.IntentarControlTransaccion("ROLLBACK TO " + puntoGuardado_ + "; RELEASE " + puntoGuardado_);
        return;
    }
    bd_.IntentarControlTransaccion("ROLLBACK");
    bd_.SoltarTransaccionComprobada();
}

namespace {

// Tras un COMMIT fallido, si el motor ya había pasado su punto de confirmación: con el diario de
// siempre, borrar el diario. La capa de siempre devuelve SQLITE_IOERR_DIR_FSYNC sólo con el
// diario ya borrado, cuando falla llevar su carpeta al disco, y el motor sale de la transacción
// sin deshacerla: nadie la deshace después (sin diario no hay con qué). Que el diario ya no
// esté no basta: deshacer una transacción también lo borra.
bool ConfirmadaPeseAlError(sqlite3* db, const ErrorBaseDatos& error)
{
    return error.Codigo() == SQLITE_IOERR_DIR_FSYNC && sqlite3_get_autocommit(db);
}

}  // namespace

void Transaccion::Confirmar()
{
    // Sólo la base principal tiene la comprobación al empezar; su guardado es lo que el usuario
    // no debe repetir.
    const bool principal = puntoGuardado_.empty() && bd_.alEmpezarTransaccion_;
    try {
        bd_.ControlarTransaccion(puntoGuardado_.empty() ? std::string("COMMIT") : "RELEASE " + puntoGuardado_);
    } catch (const ErrorBaseDatos& error) {
        if (!principal || !ConfirmadaPeseAlError(bd_.db_, error)) throw;
        abierta_ = false;
        bd_.SoltarTransaccionComprobada();
        InformarFallaCarpeta({.codigo = error.Codigo(), .mensaje = error.Mensaje(), .archivo = {}, .borrado = false});
    }
    abierta_ = false;
    if (!puntoGuardado_.empty()) return;
    const std::optional<GuardadoConFallaDisco> pendiente = principal ? TomarFallaPendiente() : std::nullopt;
    bd_.SoltarTransaccionComprobada();
    // Los registros y el archivo que los acompaña quedaron juntos: se dice de los registros.
    if (pendiente)
        InformarFallaCarpeta(
            {.codigo = pendiente->codigo, .mensaje = pendiente->mensaje, .archivo = {}, .borrado = false});
}

// ---------------------------------------------------------------------------------

PuntoGuardadoPropio::PuntoGuardadoPropio(BaseDatos& bd) : bd_(bd), nombre_(bd.NuevoPuntoGuardado())
{
    bd_.ControlarTransaccion("SAVEPOINT " + nombre_);
}

PuntoGuardadoPropio::~PuntoGuardadoPropio()
{
    if (abierto_) bd_.IntentarControlTransaccion("ROLLBACK TO " + nombre_ + "; RELEASE " + nombre_);
}

GanchoPrestado::GanchoPrestado(BaseDatos& bd, GanchoMotor gancho, AvisoMotor aviso)
    : bd_(bd),
      gancho_(gancho),
      anterior_(std::exchange(bd.prestados_[size_t(gancho)], std::move(aviso)))
{
    ++bd_.prestamos_;
    bd_.InstalarGancho(gancho_);
}

GanchoPrestado::~GanchoPrestado()
{
    bd_.prestados_[size_t(gancho_)] = std::move(anterior_);
    bd_.InstalarGancho(gancho_);
    --bd_.prestamos_;
}

PermisoEscrituraSinEtapa::PermisoEscrituraSinEtapa(BaseDatos& bd, EscrituraSinEtapa motivo) : bd_(bd), motivo_(motivo)
{
    ++bd_.permisosSinEtapa_;
    if (motivo_ == EscrituraSinEtapa::Compactacion) ++bd_.permisosCompactacion_;
}

PermisoEscrituraSinEtapa::~PermisoEscrituraSinEtapa()
{
    --bd_.permisosSinEtapa_;
    if (motivo_ == EscrituraSinEtapa::Compactacion) --bd_.permisosCompactacion_;
}

void PuntoGuardadoPropio::Confirmar()
{
    bd_.ControlarTransaccion("RELEASE " + nombre_);
    abierto_ = false;
}
