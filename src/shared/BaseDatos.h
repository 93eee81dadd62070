#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// La cache de una conexión que trabaja sobre un archivo (no la de la base principal, que
// se mide con su libro): las páginas que recorre un guardado sobre los índices del libro.
inline constexpr qint64 kCacheTrabajoKiB = 32000;

// Error del motor de base de datos. Viaja hasta el manejador del evento que empezó la
// operación (EjecutarOperacion), que es el único lugar que lo atrapa.
class ErrorBaseDatos : public std::runtime_error {
public:
    ErrorBaseDatos(int codigo, const QString& mensaje);
    int Codigo() const { return codigo_; }  // código extendido de SQLite
    QString Mensaje() const { return QString::fromUtf8(what()); }
    bool EsDanio() const;    // no es una base de datos, está dañada, no existe o la clave no es
    bool EsBloqueo() const;  // otro programa la tiene ocupada

private:
    int codigo_;
};

// Un valor leído como número entero exacto que cabe en un int: un entero, un decimal sin
// parte fraccionaria o un texto que es sólo un entero. Nada si no lo es (1.9, 2^32, "1a"
// o nulo): un archivo ajeno con eso está dañado, no se redondea ni se recorta.
std::optional<int> EnteroExacto(const QVariant& valor);

// Los ganchos del motor que una conexión presta por un tiempo (GanchoPrestado).
enum class GanchoMotor {
    Progreso,      // cada tantas instrucciones de una sentencia
    Confirmacion,  // al confirmar una transacción que escribió, también en las temporales
};

// Lo que llama un gancho prestado. Lo que lance no cruza el motor: la conexión lo guarda, corta
// la sentencia (la confirmación se deshace) y lo lanza cuando la sentencia vuelve.
struct AvisoMotor {
    std::function<void()> aviso;
    int instrucciones = 0;  // el de progreso: cada cuántas
};

// Un archivo de base de datos abierto con su clave. Es dueño del manejador de SQLite, de las
// sentencias preparadas que se reusan y de los ganchos del motor (autorizador, confirmación,
// deshacer y progreso): nadie los fija por el manejador, los pide prestados.
class BaseDatos {
public:
    // CopiaAdjunta: lectura y escritura de un archivo que existe, y los que se adjuntan
    // con ATTACH pueden crearse (para escribir en ellos una copia).
    enum class Modo { LecturaEscritura, SoloLectura, CopiaAdjunta };

    // Abre un archivo existente; nunca crea ni altera su esquema. Con escritura lo deja
    // con el diario de siempre (journal_mode DELETE): todo lo confirmado queda en el
    // archivo mismo, y una copia del archivo tiene todos los datos.
    static std::unique_ptr<BaseDatos> Abrir(const QString& ruta, const QString& clave,
                                            Modo modo = Modo::LecturaEscritura);
    // Una conexión recién abierta guarda en memoria las páginas descifradas que permite el
    // motor (unos 2 MB): a una comprobación o una copia, que leen cada página una vez, les
    // basta. La que trabaja sobre el archivo fija una mayor.
    void FijarCache(qint64 kib);
    // Crea un archivo nuevo (vacío) con la clave; falla si ya existe.
    static std::unique_ptr<BaseDatos> Crear(const QString& ruta, const QString& clave);

    // Cerrar una conexión con un gancho prestado es un defecto del programa (el préstamo la
    // nombra): se avisa (AvisarDefecto) y el programa se detiene.
    ~BaseDatos();
    BaseDatos(const BaseDatos&) = delete;
    BaseDatos& operator=(const BaseDatos&) = delete;

    const QString& Ruta() const { return ruta_; }
    const QString& Clave() const { return clave_; }

    // Ejecuta una sentencia con valores enlazados hasta el final; devuelve las filas cambiadas.
    int Ejecutar(std::string_view sql, const QVariantList& valores = {});
    // Varias sentencias fijas, sin valores (definiciones de tablas).
    void EjecutarGuion(std::string_view sql);
    // Primera columna de la primera fila; un QVariant nulo si no hay filas.
    QVariant Valor(std::string_view sql, const QVariantList& valores = {});
    bool ExisteTabla(const QString& tabla);
    // Si la tabla tiene esa columna (sin distinguir mayúsculas); false sin la tabla.
    bool TieneColumna(const QString& tabla, const QString& columna);
    // Los nombres de las columnas de la tabla, en minúsculas; vacío sin la tabla.
    QSet<QString> ColumnasTabla(const QString& tabla);
    bool EnTransaccion() const;
    // Abierta sólo para lectura: lo que se escribe va a las tablas temporales.
    bool SoloLectura() const;

    sqlite3* Manejador() const { return db_; }

    // Lo que corre al empezar cada transacción exterior de esta conexión, con la base ya
    // tomada para escribir (no en un punto de guardado). Si lanza, la transacción se
    // deshace sin haber escrito nada y el error sigue hasta el llamador. Desde entonces la
    // conexión niega (ErrorBaseDatos, y lo avisa con AvisarDefecto), antes de que cambie
    // nada, toda sentencia que no sea de sólo lectura para el motor fuera de una transacción
    // así comprobada, salvo con PermisoEscrituraSinEtapa o si sólo escribe en las tablas
    // temporales de la conexión (que no van al archivo). La regla no enumera lo que escribe:
    // lo que no se prueba temporal se niega. Niega siempre ATTACH, y los PRAGMA que no son
    // ajustes o lecturas de la conexión misma fuera de lo que puede escribir:
    // el motor corre algunos, como rekey, ya al preparar. Niega también todo BEGIN, COMMIT,
    // ROLLBACK, SAVEPOINT o RELEASE que no corran Transaccion o PuntoGuardadoPropio, y una
    // transacción comprobada que el motor deshace (un error, un OR ROLLBACK) deja de estarlo.
    // Lo que llega al archivo sin pasar por el autorizador (una escritura de a trozos en un
    // blob por el manejador) se niega al confirmar: el motor deshace la confirmación que cambia
    // el archivo fuera de una transacción comprobada y sin permiso, y se avisa el defecto. Lo
    // que no confirma por una sentencia (sqlite3_backup hacia la base, sqlite3_rekey) lo niega
    // la capa de archivos (PuertaEscritura): la base no se toma para escribir, se avisa el
    // defecto y la conexión ya no escribe en su archivo.
    void FijarAlEmpezarTransaccion(std::function<void(BaseDatos&)> comprobar);
    // Como EjecutarGuion, sin lanzar: para deshacer o reponer desde un destructor, donde
    // un fallo no tiene a quién avisar. Devuelve si anduvo.
    bool IntentarGuion(std::string_view sql) noexcept;

    // Los bytes del archivo principal, leídos por el descriptor del propio motor. Abrir y
    // cerrar el archivo por fuera soltaría los bloqueos que el proceso tiene sobre él.
    qint64 TamanoArchivo() const;
    // Lee a lo sumo largo bytes desde la posición dada; menos al final del archivo.
    QByteArray LeerArchivo(qint64 desde, qint64 largo) const;

private:
    friend class Consulta;
    friend class Transaccion;
    friend class PuntoGuardadoPropio;
    friend class PermisoEscrituraSinEtapa;
    friend class GanchoPrestado;
    BaseDatos(sqlite3* db, QString ruta, QString clave);
    // Con claveGuardada, la clave derivada de la sal del archivo si ya se derivó antes.
    static std::unique_ptr<BaseDatos> AbrirConBanderas(const QString& ruta, const QString& clave, int banderas,
                                                       bool claveGuardada);
    sqlite3_stmt* Preparar(std::string_view sql);
    void Devolver(std::string_view sql, sqlite3_stmt* sentencia);
    [[noreturn]] void Fallar(int codigo) const;
    // El error de una sentencia: si lo causó el autorizador, la escritura negada con su texto.
    [[noreturn]] void FallarSentencia(int codigo, std::string_view sql);
    // Con la comprobación al empezar fijada, niega una sentencia que no es de sólo lectura ni
    // se probó temporal (sinArchivo) fuera de una transacción comprobada.
    void RevisarEscritura(sqlite3_stmt* sentencia, bool sinArchivo, std::string_view sql) const;
    [[noreturn]] void NegarEscritura(const QString& texto) const;
    // Si ahora puede escribirse en el archivo: en la transacción comprobada o con un permiso.
    bool PuedeEscribirAhora() const;
    // Prepara la primera sentencia del texto; con la comprobación fijada dice si no escribe
    // en el archivo aunque no sea de sólo lectura (sólo las temporales, o empieza o termina
    // una transacción). resto queda en lo que sigue.
    sqlite3_stmt* Compilar(const char* sql, int largo, const char** resto, bool& sinArchivo);
    void Finalizar(sqlite3_stmt* sentencia);
    // Avanza la sentencia; una que el motor vuelve a preparar pasa otra vez por el autorizador.
    int Avanzar(sqlite3_stmt* sentencia);
    void SoltarTransaccionComprobada();
    // Lo que empieza o termina una transacción de Transaccion o PuntoGuardadoPropio: el único
    // camino por el que la conexión con la comprobación al empezar lo deja pasar.
    void ControlarTransaccion(std::string_view sql);
    bool IntentarControlTransaccion(std::string_view sql) noexcept;
    static void AlDeshacer(void* datos);
    // La puerta de la capa de archivos: si el motor puede tomar la base para escribir ahora.
    static int PuertaAbierta(void* datos);
    static int AlConfirmar(void* datos);
    static int AlAvanzar(void* datos);
    // Pone en el motor el gancho que la conexión tiene ahora: el prestado, o el suyo propio.
    void InstalarGancho(GanchoMotor gancho);
    // Llama al aviso prestado; si lanza, guarda lo lanzado y devuelve false (el motor corta).
    bool LlamarPrestado(GanchoMotor gancho);
    // Si la confirmación en curso puede seguir: con la comprobación al empezar, sólo la de una
    // transacción comprobada, la que corre con un permiso o la que no cambia el archivo.
    bool PuedeConfirmar() const;
    static int Autorizar(void* datos, int accion, const char* uno, const char* dos, const char* base,
                         const char* disparador);
    // Anota lo que la acción hace con el archivo; SQLITE_DENY si se niega ahora.
    int AutorizarAccion(int accion, const char* uno, const char* dos, const char* base);
    int Negar();
    // Un nombre de punto de guardado que no se repite en esta conexión.
    std::string NuevoPuntoGuardado();

    sqlite3* db_;
    QString ruta_;
    QString clave_;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> libres_;
    size_t preparadas_ = 0;
    // Por conexión: las lecturas por partes usan las suyas desde otros hilos.
    int puntosGuardado_ = 0;
    std::function<void(BaseDatos&)> alEmpezarTransaccion_;
    bool transaccionComprobada_ = false;  // la exterior abierta pasó la comprobación
    bool escrituraAbierta_ = false;       // BEGIN IMMEDIATE de una transacción comprobada
    bool controlPropio_ = false;          // corre ControlarTransaccion
    bool puertaCerrada_ = false;          // la capa de archivos negó una escritura por el manejador
    int permisosSinEtapa_ = 0;
    int permisosCompactacion_ = 0;
    // Las sentencias preparadas que no son de sólo lectura pero no escriben en el archivo.
    std::unordered_set<sqlite3_stmt*> sinArchivo_;
    // Los ganchos prestados (GanchoPrestado), por GanchoMotor, y cuántos préstamos viven.
    std::array<AvisoMotor, size_t(GanchoMotor::Confirmacion) + 1> prestados_;
    int prestamos_ = 0;
    // Lo que lanzó un aviso prestado, hasta que la sentencia que lo llamó vuelve.
    std::exception_ptr lanzadoPrestado_;
    // Lo que el autorizador vio de la sentencia que se prepara con Compilar.
    bool clasificando_ = false;
    bool escribeArchivo_ = false;
    bool escribeTemporal_ = false;
    bool controlTransaccion_ = false;
    // Un disparador temporal sobre una tabla del archivo se anota en el esquema temporal,
    // pero el motor pide permiso para escribir el esquema de la base de la tabla justo
    // después: ese pedido no escribe en el archivo.
    bool disparadorTemporal_ = false;
    // La sentencia que avanza: si el motor la vuelve a preparar, lo que ahora escribe cuenta.
    sqlite3_stmt* enCurso_ = nullptr;
    // El autorizador negó algo: el error que sigue es la escritura negada (el motor sólo
    // dice "not authorized").
    mutable bool negada_ = false;
};

// Mientras vive, la cache de la base principal de la conexión mide lo pedido (KiB); al
// terminar, salga como salga, vuelve a la de antes.
class CacheMientras {
public:
    CacheMientras(BaseDatos& bd, qint64 kib);
    ~CacheMientras();
    CacheMientras(const CacheMientras&) = delete;
    CacheMientras& operator=(const CacheMientras&) = delete;

private:
    BaseDatos& bd_;
    qint64 anterior_;
};

// Las escrituras de la base principal que no dependen de la etapa de la sesión: las únicas
// que corren fuera de una transacción comprobada. La lista es corta a propósito.
enum class EscrituraSinEtapa {
    UltimoIngreso,       // la fecha y hora del último ingreso
    PreferenciaUsuario,  // la búsqueda que el usuario eligió
    Compactacion,        // VACUUM: el mismo contenido en menos páginas
};

// Mientras vive, la conexión deja escribir en su archivo fuera de una transacción
// comprobada, por el motivo que nombra. Sólo Compactacion deja al motor adjuntar el archivo
// de trabajo de VACUUM.
class PermisoEscrituraSinEtapa {
public:
    PermisoEscrituraSinEtapa(BaseDatos& bd, EscrituraSinEtapa motivo);
    ~PermisoEscrituraSinEtapa();
    PermisoEscrituraSinEtapa(const PermisoEscrituraSinEtapa&) = delete;
    PermisoEscrituraSinEtapa& operator=(const PermisoEscrituraSinEtapa&) = delete;

private:
    BaseDatos& bd_;
    EscrituraSinEtapa motivo_;
};

// Mientras vive, el gancho nombrado de la conexión llama a este aviso; al terminar vuelve el
// que había, así un préstamo dentro de otro devuelve el de afuera. En la base principal la
// confirmación sigue negando lo que nadie comprobó: el aviso oye sólo lo que se confirma.
class GanchoPrestado {
public:
    GanchoPrestado(BaseDatos& bd, GanchoMotor gancho, AvisoMotor aviso);
    ~GanchoPrestado();
    GanchoPrestado(const GanchoPrestado&) = delete;
    GanchoPrestado& operator=(const GanchoPrestado&) = delete;

private:
    BaseDatos& bd_;
    GanchoMotor gancho_;
    AvisoMotor anterior_;
};

// Si una conexión con la comprobación al empezar tiene abierta una transacción de escritura
// (el archivo tomado): entonces nada puede esperar al usuario.
bool HayEscrituraComprobadaAbierta();

// Un defecto del programa que sólo se ve al correr (una escritura sin comprobar, un mensaje
// con la base tomada) se informa por aquí antes de negarlo: el programa lo registra; las
// pruebas fallan con él.
void FijarAvisoDefecto(std::function<void(const QString&)> aviso);
void AvisarDefecto(const QString& descripcion);

// Borra de la memoria las claves derivadas que el proceso guarda y las suelta (también se
// hace al terminar); la próxima apertura de cada archivo deriva la suya otra vez. Devuelve
// cuántas borró.
int OlvidarClavesDerivadas();

// Los primeros bytes de un archivo (menos si es más corto), leídos a través del motor sin
// descifrar nada: sirve también para un archivo que otra conexión del proceso tiene abierto.
// Vacío si no se puede abrir.
QByteArray LeerInicioArchivo(const QString& ruta, qint64 largo);

// Las columnas de cada tabla, leídas una sola vez: una comprobación de archivo pregunta
// por muchas columnas de cada tabla.
class ColumnasLeidas {
public:
    explicit ColumnasLeidas(BaseDatos& bd) : bd_(bd) {}
    bool Tiene(const QString& tabla, const QString& columna);

private:
    BaseDatos& bd_;
    QHash<QString, QSet<QString>> tablas_;  // por nombre en minúsculas
};

// Una sentencia con sus valores enlazados; se leen los resultados por alias de columna,
// como los recordsets de siempre. Al destruirse la sentencia vuelve a la reserva.
class Consulta {
public:
    Consulta(BaseDatos& bd, std::string_view sql, const QVariantList& valores = {});
    ~Consulta();
    Consulta(const Consulta&) = delete;
    Consulta& operator=(const Consulta&) = delete;

    // Vuelve al principio con otros valores (para repetir la sentencia en un ciclo).
    void Enlazar(const QVariantList& valores);
    // Avanza a la fila siguiente; false al terminar.
    bool Siguiente();
    // Ejecuta hasta el final; devuelve las filas cambiadas.
    int Ejecutar();

    int Columna(std::string_view alias) const;  // índice de un alias; lanza si no existe
    int Columnas() const;
    QString NombreColumna(int indice) const;

    bool EsNulo(std::string_view alias) const { return EsNulo(Columna(alias)); }
    int Entero(std::string_view alias) const { return Entero(Columna(alias)); }
    qint64 Largo(std::string_view alias) const { return Largo(Columna(alias)); }
    double Decimal(std::string_view alias) const { return Decimal(Columna(alias)); }
    QString Texto(std::string_view alias) const { return Texto(Columna(alias)); }
    QDate Fecha(std::string_view alias) const { return Fecha(Columna(alias)); }
    QDateTime FechaHora(std::string_view alias) const { return FechaHora(Columna(alias)); }
    QVariant Valor(std::string_view alias) const { return Valor(Columna(alias)); }

    bool EsNulo(int indice) const;
    // Un valor que no cabe en un int no se recorta: es un error de la base (ErrorBaseDatos).
    int Entero(int indice) const;
    // Como EnteroExacto: un texto que no es sólo un entero ("12abc"), un decimal con parte
    // fraccionaria (1.9) o un blob no se leen como número: es un error. Nulo es 0.
    qint64 Largo(int indice) const;
    double Decimal(int indice) const;
    QString Texto(int indice) const;
    QDate Fecha(int indice) const;
    QDateTime FechaHora(int indice) const;
    QVariant Valor(int indice) const;

    // La sentencia del motor, para leer las columnas de millones de filas sin pasar por
    // QVariant (LecturaDirecta). Se avanza sólo con Siguiente, que revisa lo que escribe.
    sqlite3_stmt* Sentencia() const { return sentencia_; }

private:
    BaseDatos& bd_;
    std::string sql_;
    sqlite3_stmt* sentencia_;
};

// Lo hecho que ya no vuelve atrás cuando sólo falló llevar su carpeta al disco: un COMMIT de la
// base principal que pasó su punto de confirmación, o un archivo que ya tomó su nombre o ya se
// borró. Lo hecho quedó, pero el disco informó un error al terminar. Viaja hasta el manejador
// del evento (EjecutarOperacion), que lo dice; no es un ErrorBaseDatos: nadie debe tomarlo por
// algo que no se hizo y repetirlo.
struct GuardadoConFallaDisco {
    int codigo = 0;   // código extendido de SQLite, o el error del sistema
    QString mensaje;  // el del motor o del sistema, para el registro
    QString archivo;  // el archivo que cambió de nombre o se borró; vacío: la base principal
    bool borrado = false;
};

// La regla única de lo hecho cuya carpeta no llegó al disco (la confirmación y el cambio de
// nombre o el borrado de un archivo): nunca es un éxito callado ni un fallo que invite a
// repetir. Con una transacción comprobada de escritura abierta (el archivo acompaña a un
// guardado de la base principal) se guarda, y la confirmación de esa transacción lo lanza
// después de confirmar; si no, se lanza ya.
void InformarFallaCarpeta(GuardadoConFallaDisco falla);

// Una transacción: todo o nada. Empieza con BEGIN IMMEDIATE y lo que la conexión corre al
// empezar (FijarAlEmpezarTransaccion); dentro de otra es un punto de guardado. Sin
// Confirmar, el destructor deshace.
class Transaccion {
public:
    explicit Transaccion(BaseDatos& bd);
    ~Transaccion();
    Transaccion(const Transaccion&) = delete;
    Transaccion& operator=(const Transaccion&) = delete;
    // En la base principal (la conexión con la comprobación al empezar), un COMMIT que falla
    // pasado el punto de confirmación lanza GuardadoConFallaDisco, y también uno que confirmó
    // con un archivo cuya carpeta no llegó al disco mientras estaba abierta
    // (InformarFallaCarpeta). En otra conexión el archivo es de trabajo: quien lo escribe da
    // por fallido lo que no terminó limpio, y el mismo COMMIT lanza ErrorBaseDatos. Uno que
    // falla antes del punto deja todo deshecho y lanza ErrorBaseDatos.
    void Confirmar();

private:
    BaseDatos& bd_;
    std::string puntoGuardado_;  // vacío en la transacción exterior
    bool abierta_ = true;
};

// Un punto de guardado propio: todo o nada, como una transacción anidada. Fuera de una
// transacción no toma el archivo para escribir ni corre lo de FijarAlEmpezarTransaccion:
// es para lo que sólo escribe en las tablas temporales de la conexión (una lectura que
// guarda lo leído), que no debe esperar a otro programa ni cuenta como guardado.
class PuntoGuardadoPropio {
public:
    explicit PuntoGuardadoPropio(BaseDatos& bd);
    ~PuntoGuardadoPropio();
    PuntoGuardadoPropio(const PuntoGuardadoPropio&) = delete;
    PuntoGuardadoPropio& operator=(const PuntoGuardadoPropio&) = delete;
    void Confirmar();

private:
    BaseDatos& bd_;
    std::string nombre_;
    bool abierto_ = true;
};
