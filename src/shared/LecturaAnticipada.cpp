#include "shared/LecturaAnticipada.h"

#include "shared/PasoArchivos.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LecturaAnticipada {

namespace {

constexpr int kVentanaInicial = 8 * 1024;
constexpr int kVentanaMaxima = 256 * 1024;
// Las hojas de una tabla suelen alternar en el archivo con las de sus índices: recorrerla
// salta unas páginas a cada rato y sólo a veces lee dos o tres seguidas. Con la base tomada
// sólo para leer (una revisión, un recorrido), la racha sigue aunque salte a lo sumo
// kHolgura y se lee por adelantado desde la segunda lectura: quick_check tardaba la mitad
// más llamando al sistema por cada página que trayendo de una vez también las de otros
// árboles. Con la base tomada para escribir (una compactación, una transacción grande), la
// racha es sin huecos y se lee por adelantado desde la cuarta lectura: así se trae menos de
// una décima parte más de lo que el motor pide, y no el doble.
constexpr int kHolgura = 4 * 1024;
constexpr int kRachaLeyendo = 2;
constexpr int kRachaEscribiendo = 4;

// Lo que se junta antes de escribirlo. La capa de siempre escribe de una vez menos de 128 KB
// (recorta el largo de cada llamada al sistema a 17 bits).
constexpr int kJuntoMaximo = 64 * 1024;
// Los archivos temporales del motor: la copia que arma una compactación, los ordenamientos,
// los diarios de lo temporal. Sólo los usa la conexión que los abrió y se borran al cerrarlos.
constexpr int kArchivosPrivados =
    SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_TRANSIENT_DB | SQLITE_OPEN_TEMP_JOURNAL | SQLITE_OPEN_SUBJOURNAL;

// Hacia dónde va una racha de lecturas seguidas.
enum class Sentido { Ninguno, Adelante, Atras };

// Un archivo principal abierto por la capa; el de la capa envuelta va a continuación.
struct ArchivoAnticipado {
    ArchivoPaso paso;
    unsigned char* leido;          // kVentanaMaxima bytes, reservados la primera vez que se anticipa
    sqlite3_int64 desde;           // dónde empieza lo leído por adelantado
    int largo;                     // bytes de lo leído que valen; 0 si no hay nada
    int ventana;                   // lo que se leerá la próxima vez que la racha siga
    sqlite3_int64 inicioAnterior;  // lo que pidió la última lectura
    sqlite3_int64 finAnterior;
    Sentido sentido;       // el de la racha de lecturas seguidas en curso
    int racha;             // cuántas lecturas lleva, con la última
    sqlite3_int64 tamano;  // del archivo (o menos), mientras vale lo leído; -1 si no se sabe
    int candado;           // el nivel que tiene este manejador
    bool wal;
    // Un archivo temporal: nadie más lo lee ni lo escribe, así que lo leído vale siempre.
    bool privado;
    // Un temporal o el diario de una base que se escribe: lo escrito en orden se junta
    // (pendiente) hasta kJuntoMaximo antes de pasarlo al archivo. La base junta según su
    // diario (AntesDeCambiarBase).
    bool juntar;
    bool borrarAlCerrar;
    const char* nombre;            // el de una base, que SQLite mantiene hasta cerrarla
    bool llevado;                  // el motor lo llevó al disco alguna vez (un diario en su transacción)
    unsigned char* pendiente;      // kJuntoMaximo bytes, reservados la primera vez que se junta
    sqlite3_int64 pendienteDesde;  // dónde va lo juntado
    int pendienteLargo;            // 0 si no hay nada juntado
};

sqlite3_vfs capa;

ArchivoAnticipado* Anticipado(sqlite3_file* f) { return reinterpret_cast<ArchivoAnticipado*>(f); }

// Lo leído ya no vale: otro puede cambiar el archivo, o lo cambió este manejador.
void Tirar(ArchivoAnticipado* a)
{
    a->largo = 0;
    a->tamano = -1;
}

// Pasa al archivo lo juntado. Si falla, lo leído ya no es el archivo.
int Vaciar(ArchivoAnticipado* a)
{
    if (a->pendienteLargo == 0) return SQLITE_OK;
    const int codigo = a->paso.real->pMethods->xWrite(a->paso.real, a->pendiente, a->pendienteLargo, a->pendienteDesde);
    a->pendienteLargo = 0;
    if (codigo != SQLITE_OK) Tirar(a);
    return codigo;
}

// Lee del archivo, con lo juntado que toque ya en él. Lo juntado más allá del fin también
// agranda el archivo: una lectura que no llega hasta ahí pero pasa el fin es un hueco, que el
// sistema da en ceros.
int LeerDirecto(ArchivoAnticipado* a, void* destino, int cantidad, sqlite3_int64 desde)
{
    if (a->pendienteLargo > 0 && desde + cantidad > a->pendienteDesde) {
        const int codigo = Vaciar(a);
        if (codigo != SQLITE_OK) return codigo;
    }
    const int codigo = a->paso.real->pMethods->xRead(a->paso.real, destino, cantidad, desde);
    if (codigo != SQLITE_IOERR_SHORT_READ || a->pendienteLargo == 0) return codigo;
    const int vaciado = Vaciar(a);
    return vaciado != SQLITE_OK ? vaciado : a->paso.real->pMethods->xRead(a->paso.real, destino, cantidad, desde);
}

// Lo que este manejador acaba de escribir queda también en lo leído que lo cubre: lo leído
// sigue siendo el archivo. Tirarlo entero hacía que la lectura siguiente, que en una
// compactación o una confirmación sigue en orden entre escrituras, volviera a pedir al
// sistema toda la ventana por una sola página.
void AnotarEscrito(ArchivoAnticipado* a, const void* origen, int cantidad, sqlite3_int64 desde)
{
    const sqlite3_int64 fin = desde + cantidad;
    const sqlite3_int64 comunDesde = std::max(desde, a->desde);
    const sqlite3_int64 comunHasta = std::min(fin, a->desde + a->largo);
    if (comunDesde < comunHasta)
        std::memcpy(a->leido + (comunDesde - a->desde),
                    static_cast<const unsigned char*>(origen) + (comunDesde - desde), size_t(comunHasta - comunDesde));
    // Escribir sólo agranda el archivo.
    if (a->tamano >= 0) a->tamano = std::max(a->tamano, fin);
}

// Junta una escritura con lo juntado si la sigue o cae dentro; si no, pasa al archivo lo
// juntado y empieza de nuevo. Un temporal (la copia de una compactación, un ordenamiento) y un
// diario se escriben casi siempre en orden, y la base cuando se confirma o se compacta: de a
// muchas páginas por llamada al sistema y no de a una.
int Juntar(ArchivoAnticipado* a, const void* origen, int cantidad, sqlite3_int64 desde)
{
    const sqlite3_int64 fin = desde + cantidad;
    const bool sigue = a->pendienteLargo > 0 && desde >= a->pendienteDesde &&
                       desde <= a->pendienteDesde + a->pendienteLargo && fin <= a->pendienteDesde + kJuntoMaximo;
    if (!sigue) {
        const int codigo = Vaciar(a);
        if (codigo != SQLITE_OK) return codigo;
        if (!a->pendiente) a->pendiente = static_cast<unsigned char*>(sqlite3_malloc(kJuntoMaximo));
        if (!a->pendiente) return a->paso.real->pMethods->xWrite(a->paso.real, origen, cantidad, desde);
        a->pendienteDesde = desde;
    }
    std::memcpy(a->pendiente + (desde - a->pendienteDesde), origen, size_t(cantidad));
    a->pendienteLargo = std::max(a->pendienteLargo, int(fin - a->pendienteDesde));
    return SQLITE_OK;
}

// Los diarios de las bases que se escriben, por la base que guardan. Lo que un diario guarda
// tiene que estar en su archivo antes de que la base cambie: si el programa muere entre los
// dos, quien abre la base después la deshace con el diario. Con synchronous en NORMAL o FULL
// el motor lleva el diario al disco (y con eso pasa lo juntado) antes de escribir en la base
// cada página que guarda. Sin eso (synchronous=OFF nunca lo lleva), quien cambia la base pasa
// antes lo juntado de su diario: sólo la conexión que escribe el diario cambia la base.
// Con el diario ya llevado al disco, también se juntan las escrituras de la base: el motor la
// lleva al disco antes de borrar el diario, y ve ahí si pasarlas falló.
struct DiarioAnotado {
    std::string base;
    ArchivoAnticipado* diario;
};
std::mutex candadoDiarios;
std::vector<DiarioAnotado> diarios;
std::atomic<int> diariosAbiertos = 0;

constexpr std::string_view kFinDiario = "-journal";

// Anota el diario que se abre para escribirlo, salvo que su base ya tenga otro (un diario que
// otra conexión deshace): éste escribe sin juntar.
bool AnotarDiario(ArchivoAnticipado* a, const char* nombre)
{
    const std::string_view diario = nombre ? nombre : "";
    if (!diario.ends_with(kFinDiario)) return false;
    const std::string base(diario.substr(0, diario.size() - kFinDiario.size()));
    const std::lock_guard guarda(candadoDiarios);
    for (const DiarioAnotado& anotado : diarios)
        if (anotado.base == base) return false;
    diarios.push_back({base, a});
    ++diariosAbiertos;
    return true;
}

void OlvidarDiario(ArchivoAnticipado* a)
{
    const std::lock_guard guarda(candadoDiarios);
    const auto anotado = std::find_if(diarios.begin(), diarios.end(), [a](const auto& d) { return d.diario == a; });
    if (anotado == diarios.end()) return;
    diarios.erase(anotado);
    --diariosAbiertos;
}

// Antes de cambiar la base: lo juntado de su diario va al archivo, salvo que el motor ya lo
// lleve al disco. En juntar (si no es nulo), si la base puede juntar lo que escribe.
int AntesDeCambiarBase(const ArchivoAnticipado* base, bool* juntar)
{
    if (juntar) *juntar = false;
    if (diariosAbiertos == 0 || !base->nombre) return SQLITE_OK;
    const std::lock_guard guarda(candadoDiarios);
    for (const DiarioAnotado& anotado : diarios) {
        if (anotado.base != base->nombre) continue;
        if (!anotado.diario->llevado) return Vaciar(anotado.diario);
        if (juntar) *juntar = true;
        return SQLITE_OK;
    }
    return SQLITE_OK;
}

// Lo que pasa el nuevo fin ya no está en el archivo. El tamaño recordado queda en el nuevo
// o menos (el sistema puede redondear el corte hacia arriba): lo que lo pasa se lee directo.
void AnotarTruncado(ArchivoAnticipado* a, sqlite3_int64 tamano)
{
    a->largo = int(std::clamp<sqlite3_int64>(tamano - a->desde, 0, a->largo));
    if (a->tamano >= 0) a->tamano = std::min(a->tamano, tamano);
}

// Los controles de archivo que no cambian lo que tiene el archivo ni lo achican: avisos y
// consultas del motor (algunos llegan en cada transacción), o agrandarlo de antemano.
bool ControlSinCambios(int operacion)
{
    switch (operacion) {
    case SQLITE_FCNTL_LOCKSTATE:
    case SQLITE_FCNTL_LAST_ERRNO:
    case SQLITE_FCNTL_SIZE_HINT:
    case SQLITE_FCNTL_CHUNK_SIZE:
    case SQLITE_FCNTL_FILE_POINTER:
    case SQLITE_FCNTL_SYNC_OMITTED:
    case SQLITE_FCNTL_PERSIST_WAL:
    case SQLITE_FCNTL_OVERWRITE:
    case SQLITE_FCNTL_VFSNAME:
    case SQLITE_FCNTL_POWERSAFE_OVERWRITE:
    case SQLITE_FCNTL_BUSYHANDLER:
    case SQLITE_FCNTL_TEMPFILENAME:
    case SQLITE_FCNTL_MMAP_SIZE:
    case SQLITE_FCNTL_TRACE:
    case SQLITE_FCNTL_HAS_MOVED:
    case SQLITE_FCNTL_SYNC:
    case SQLITE_FCNTL_COMMIT_PHASETWO:
    case SQLITE_FCNTL_VFS_POINTER:
    case SQLITE_FCNTL_JOURNAL_POINTER: return true;
    default: return false;
    }
}

// Lo que cambia de la capa de siempre; lo demás pasa tal cual.
struct CapaAnticipada : PasoArchivos<CapaAnticipada> {
    static int Cerrar(sqlite3_file* f)
    {
        ArchivoAnticipado* a = Anticipado(f);
        // Lo juntado de un temporal que se borra al cerrarlo no hace falta escribirlo.
        if (a->borrarAlCerrar) a->pendienteLargo = 0;
        OlvidarDiario(a);
        const int vaciado = Vaciar(a);
        const int codigo = PasoArchivos::Cerrar(f);
        sqlite3_free(a->leido);
        sqlite3_free(a->pendiente);
        a->leido = nullptr;
        a->pendiente = nullptr;
        Tirar(a);
        return vaciado != SQLITE_OK ? vaciado : codigo;
    }

    static int Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde);

    // Una escritura o un corte que fallan pueden haber dejado cualquier cosa: lo leído se tira.
    static int Escribir(sqlite3_file* f, const void* origen, int cantidad, sqlite3_int64 desde)
    {
        ArchivoAnticipado* a = Anticipado(f);
        bool juntar = a->juntar;
        int codigo = a->nombre ? AntesDeCambiarBase(a, &juntar) : SQLITE_OK;
        if (codigo != SQLITE_OK) return codigo;
        if (juntar && cantidad <= kJuntoMaximo) {
            codigo = Juntar(a, origen, cantidad, desde);
        } else {
            codigo = Vaciar(a);
            if (codigo == SQLITE_OK) codigo = PasoArchivos::Escribir(f, origen, cantidad, desde);
        }
        if (codigo == SQLITE_OK) AnotarEscrito(a, origen, cantidad, desde);
        else Tirar(a);
        return codigo;
    }

    static int Truncar(sqlite3_file* f, sqlite3_int64 tamano)
    {
        ArchivoAnticipado* a = Anticipado(f);
        int codigo = AntesDeCambiarBase(a, nullptr);
        if (codigo == SQLITE_OK) codigo = Vaciar(a);
        if (codigo == SQLITE_OK) codigo = PasoArchivos::Truncar(f, tamano);
        if (codigo == SQLITE_OK) AnotarTruncado(a, tamano);
        else Tirar(a);
        return codigo;
    }

    // Lo juntado va al archivo antes de todo lo que mira o lleva al disco el archivo entero.
    static int Sincronizar(sqlite3_file* f, int banderas)
    {
        ArchivoAnticipado* a = Anticipado(f);
        int codigo = AntesDeCambiarBase(a, nullptr);
        if (codigo == SQLITE_OK) codigo = Vaciar(a);
        if (codigo == SQLITE_OK) codigo = PasoArchivos::Sincronizar(f, banderas);
        if (codigo == SQLITE_OK) a->llevado = true;
        return codigo;
    }

    static int Tamano(sqlite3_file* f, sqlite3_int64* tamano)
    {
        const int codigo = Vaciar(Anticipado(f));
        return codigo != SQLITE_OK ? codigo : PasoArchivos::Tamano(f, tamano);
    }

    static int Traer(sqlite3_file* f, sqlite3_int64 desde, int cantidad, void** pagina)
    {
        const int codigo = Vaciar(Anticipado(f));
        return codigo != SQLITE_OK ? codigo : PasoArchivos::Traer(f, desde, cantidad, pagina);
    }

    static int TomarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = PasoArchivos::TomarCandado(f, nivel);
        if (codigo == SQLITE_OK) a->candado = std::max(a->candado, nivel);
        return codigo;
    }

    static int SoltarCandado(sqlite3_file* f, int nivel)
    {
        ArchivoAnticipado* a = Anticipado(f);
        // Quien escribía la base deja que otros la lean: lo suyo y lo de su diario, en el archivo.
        int vaciado = SQLITE_OK;
        if (a->candado >= SQLITE_LOCK_RESERVED) vaciado = AntesDeCambiarBase(a, nullptr);
        if (vaciado == SQLITE_OK) vaciado = Vaciar(a);
        // Sin el candado compartido, otro proceso puede escribir la base: lo leído ya no vale,
        // aunque soltarlo falle.
        if (nivel < SQLITE_LOCK_SHARED) Tirar(a);
        a->candado = std::min(a->candado, nivel);
        const int codigo = PasoArchivos::SoltarCandado(f, nivel);
        return vaciado != SQLITE_OK ? vaciado : codigo;
    }

    // Un control que la capa no conoce (o uno que la capa envuelta puede tomar como quiera,
    // como SQLITE_FCNTL_PRAGMA) podría cambiar el archivo: lo leído se tira.
    static int ControlArchivo(sqlite3_file* f, int operacion, void* argumento)
    {
        ArchivoAnticipado* a = Anticipado(f);
        const int codigo = Vaciar(a);
        if (codigo != SQLITE_OK) return codigo;
        if (!ControlSinCambios(operacion)) Tirar(a);
        return PasoArchivos::ControlArchivo(f, operacion, argumento);
    }

    // La memoria compartida sólo la pide el modo WAL, en que otro proceso pasa páginas a la
    // base mientras ésta lee: desde ahí el archivo lee sin anticipar.
    static int MapearMemoria(sqlite3_file* f, int region, int tamano, int extender, void volatile** memoria)
    {
        ArchivoAnticipado* a = Anticipado(f);
        a->wal = true;
        Tirar(a);
        return PasoArchivos::MapearMemoria(f, region, tamano, extender, memoria);
    }

    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        // Los diarios de WAL y los de los adjuntos de una transacción: el archivo es el de la
        // capa envuelta, sin pasar por ésta.
        if (!(banderas & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | kArchivosPrivados)))
            return Envuelta(sistema)->xOpen(Envuelta(sistema), nombre, f, banderas, salida);
        auto* a = new (f) ArchivoAnticipado{};
        a->privado = (banderas & kArchivosPrivados) != 0;
        a->juntar = a->privado;
        a->borrarAlCerrar = a->privado && (banderas & SQLITE_OPEN_DELETEONCLOSE) != 0;
        a->nombre = (banderas & SQLITE_OPEN_MAIN_DB) ? nombre : nullptr;
        a->ventana = kVentanaInicial;
        a->inicioAnterior = -1;
        a->finAnterior = -1;
        a->sentido = Sentido::Ninguno;
        a->racha = 0;
        a->tamano = -1;
        // El motor no toma candados de un temporal: es de quien lo abrió, como con el exclusivo.
        a->candado = a->privado ? SQLITE_LOCK_EXCLUSIVE : SQLITE_LOCK_NONE;
        const int codigo =
            AbrirReal(sistema, nombre, &a->paso, Desplazamiento(sizeof(ArchivoAnticipado)), banderas, salida);
        if (codigo == SQLITE_OK && (banderas & SQLITE_OPEN_MAIN_JOURNAL) && (banderas & SQLITE_OPEN_READWRITE))
            a->juntar = AnotarDiario(a, nombre);
        return codigo;
    }
};

int CapaAnticipada::Leer(sqlite3_file* f, void* destino, int cantidad, sqlite3_int64 desde)
{
    ArchivoAnticipado* a = Anticipado(f);
    if (a->candado < SQLITE_LOCK_SHARED || a->wal || cantidad <= 0) return LeerDirecto(a, destino, cantidad, desde);
    const sqlite3_int64 fin = desde + cantidad;
    const sqlite3_int64 inicioLeido = a->desde;
    const sqlite3_int64 finLeido = a->desde + a->largo;
    const bool hayLeido = a->largo > 0;
    if (hayLeido && desde >= inicioLeido && fin <= finLeido) {
        std::memcpy(destino, a->leido + (desde - inicioLeido), size_t(cantidad));
        a->inicioAnterior = desde;
        a->finAnterior = fin;
        return SQLITE_OK;
    }
    // Sigue a la anterior o a lo leído por adelantado, hacia adelante (una lectura entera) o
    // hacia atrás (quick_check recorre las hojas de la última a la primera).
    const bool escribiendo = a->candado > SQLITE_LOCK_SHARED;
    const sqlite3_int64 holgura = escribiendo ? 0 : kHolgura;
    const bool adelante = (a->finAnterior >= 0 && desde >= a->finAnterior && desde <= a->finAnterior + holgura) ||
                          (hayLeido && desde >= (escribiendo ? finLeido : inicioLeido) && desde <= finLeido + holgura);
    const bool atras =
        !adelante && ((a->inicioAnterior >= 0 && fin <= a->inicioAnterior && fin >= a->inicioAnterior - holgura) ||
                      (hayLeido && fin <= (escribiendo ? inicioLeido : finLeido) && fin >= inicioLeido - holgura));
    const Sentido sentido = adelante ? Sentido::Adelante : atras ? Sentido::Atras : Sentido::Ninguno;
    if (sentido != Sentido::Ninguno && sentido == a->sentido) {
        ++a->racha;
    } else {
        // Una racha nueva empieza con la ventana chica: la mayoría son cortas.
        a->racha = sentido == Sentido::Ninguno ? 1 : 2;
        a->ventana = kVentanaInicial;
    }
    a->sentido = sentido;
    a->inicioAnterior = desde;
    a->finAnterior = fin;
    // Una lectura salteada (una búsqueda en un árbol) o una racha que recién empieza pagan
    // sólo lo suyo.
    if (a->racha < (escribiendo ? kRachaEscribiendo : kRachaLeyendo) || cantidad > kVentanaMaxima)
        return LeerDirecto(a, destino, cantidad, desde);
    if (a->tamano < 0 &&
        (Vaciar(a) != SQLITE_OK || a->paso.real->pMethods->xFileSize(a->paso.real, &a->tamano) != SQLITE_OK))
        a->tamano = -1;
    // Lo que pasa el fin del archivo lo responde la capa envuelta, con su lectura corta.
    if (a->tamano < 0 || fin > a->tamano) return LeerDirecto(a, destino, cantidad, desde);
    if (!a->leido) a->leido = static_cast<unsigned char*>(sqlite3_malloc(kVentanaMaxima));
    if (!a->leido) return LeerDirecto(a, destino, cantidad, desde);
    const sqlite3_int64 ventana = std::max<sqlite3_int64>(a->ventana, cantidad);
    const sqlite3_int64 inicio = adelante ? desde : std::max<sqlite3_int64>(0, fin - ventana);
    const int pedido = int(adelante ? std::min(ventana, a->tamano - desde) : fin - inicio);
    a->largo = 0;
    if (LeerDirecto(a, a->leido, pedido, inicio) != SQLITE_OK) {
        Tirar(a);
        return LeerDirecto(a, destino, cantidad, desde);
    }
    a->desde = inicio;
    a->largo = pedido;
    a->ventana = std::min(a->ventana * 2, kVentanaMaxima);
    std::memcpy(destino, a->leido + (desde - inicio), size_t(cantidad));
    return SQLITE_OK;
}

}  // namespace

bool Instalar()
{
    static const bool preparada = [] {
        if (sqlite3_initialize() != SQLITE_OK) return false;
        sqlite3_vfs* envuelta = sqlite3_vfs_find(nullptr);
        if (!envuelta) return false;
        capa = CapaAnticipada::Sistema(envuelta, kNombre, sizeof(ArchivoAnticipado));
        return true;
    }();
    return preparada && sqlite3_vfs_register(&capa, 1) == SQLITE_OK;
}

void UsarLaDeSiempre()
{
    if (capa.pAppData) sqlite3_vfs_register(CapaAnticipada::Envuelta(&capa), 1);
}

}  // namespace LecturaAnticipada
