#include "shared/disco/CapaArchivosMotor.h"

#include "shared/BaseDatos.h"
#include "shared/Errores.h"
#include "shared/copias/CopiaArchivo.h"
#include "support/EntornoPrueba.h"
#include "support/EscriturasCapturadas.h"
#include "support/EscriturasSistema.h"
#include "support/LlevadasSistema.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

// La capa de archivos del motor da lo mismo que la capa de archivos de siempre de SQLite, con
// cualquier orden de lecturas y escrituras; otra conexión u otro proceso que cambia la base
// entre dos transacciones se ve en la siguiente; un error al escribir llega al motor y la base
// cambia sólo lo que su diario ya guarda.

namespace {

constexpr int kPaginaAnticipada = 1024;
// Un archivo que no termina en una página entera: la última lectura es corta.
constexpr int kLargoAnticipado = 300 * kPaginaAnticipada + 700;

constexpr int kAbrirBase = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// Un temporal del motor (la copia que arma una compactación), que aquí queda al cerrarlo.
constexpr int kAbrirTemporal = SQLITE_OPEN_TEMP_DB | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
// Uno que se borra al cerrarlo, como los que abre el motor: la capa lo cifra.
constexpr int kAbrirTemporalCifrado = kAbrirTemporal | SQLITE_OPEN_DELETEONCLOSE;

// Un archivo abierto por una capa como lo abre SQLite: el principal de una base, o el que digan
// las banderas.
class ArchivoAnticipadoPrueba {
public:
    ArchivoAnticipadoPrueba(sqlite3_vfs* capa, const QString& ruta, int banderas = kAbrirBase)
        : capa_(capa),
          nombre_(ruta.toUtf8() + QByteArray(2, '\0')),
          memoria_(size_t(capa->szOsFile) / sizeof(sqlite3_int64) + 1, 0)
    {
        int salida = 0;
        codigo_ = capa->xOpen(capa, nombre_.constData(), Archivo(), banderas, &salida);
    }
    ~ArchivoAnticipadoPrueba()
    {
        if (Archivo()->pMethods) Archivo()->pMethods->xClose(Archivo());
    }
    ArchivoAnticipadoPrueba(const ArchivoAnticipadoPrueba&) = delete;
    ArchivoAnticipadoPrueba& operator=(const ArchivoAnticipadoPrueba&) = delete;

    int Codigo() const { return codigo_; }
    sqlite3_file* Archivo() { return reinterpret_cast<sqlite3_file*>(memoria_.data()); }
    const sqlite3_io_methods* Metodos() { return Archivo()->pMethods; }

private:
    sqlite3_vfs* capa_;
    QByteArray nombre_;
    std::vector<sqlite3_int64> memoria_;
    int codigo_ = SQLITE_ERROR;
};

// Un paso de un recorrido: lo que SQLite pide a un archivo.
struct PasoAnticipado {
    // EscribirOtro escribe por otro manejador del mismo archivo, como otro proceso.
    enum Tipo { Leer, Escribir, EscribirOtro, Truncar, Tomar, Soltar, Controlar, Sincronizar, Tamano } tipo;
    sqlite3_int64 desde;  // o el tamaño al truncar, o el nivel del candado, o el control
    int cantidad;         // o, al controlar, su argumento (un tamaño)
};

std::vector<PasoAnticipado> PaginasEnOrden(int primera, int ultima, int paso)
{
    std::vector<PasoAnticipado> pasos;
    for (int pagina = primera; paso > 0 ? pagina <= ultima : pagina >= ultima; pagina += paso)
        pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(pagina) * kPaginaAnticipada, kPaginaAnticipada});
    return pasos;
}

std::vector<PasoAnticipado> PaginasAlAzar(int cuantas)
{
    std::mt19937 azar(20261215);
    std::uniform_int_distribution<int> pagina(0, kLargoAnticipado / kPaginaAnticipada + 2);
    std::vector<PasoAnticipado> pasos;
    for (int i = 0; i < cuantas; ++i)
        pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(pagina(azar)) * kPaginaAnticipada, kPaginaAnticipada});
    return pasos;
}

// Cada página lejos de la anterior: de 97 en 97, dando la vuelta al archivo.
std::vector<PasoAnticipado> PaginasASaltos(int cuantas)
{
    std::vector<PasoAnticipado> pasos;
    for (int i = 0; i < cuantas; ++i)
        pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(i * 97 % 300) * kPaginaAnticipada, kPaginaAnticipada});
    return pasos;
}

// Como lee y escribe una compactación que pone su copia en la base: cada página en orden,
// con las que ya no caben en su cache escritas por detrás (y algunas por delante, dentro de
// lo leído por adelantado) y, cada tanto, el aviso y la llevada al disco.
std::vector<PasoAnticipado> LeerEntreEscrituras(int primera, int ultima)
{
    std::vector<PasoAnticipado> pasos;
    for (int pagina = primera; pagina <= ultima; ++pagina) {
        pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(pagina) * kPaginaAnticipada, kPaginaAnticipada});
        if (pagina - primera >= 40 && pagina % 3 == 0)
            pasos.push_back(
                {PasoAnticipado::Escribir, sqlite3_int64(pagina - 40) * kPaginaAnticipada, kPaginaAnticipada});
        if (pagina % 7 == 0)
            pasos.push_back({PasoAnticipado::Escribir, sqlite3_int64(pagina + 3) * kPaginaAnticipada + 100, 200});
        if (pagina % 50 == 0) {
            pasos.push_back({PasoAnticipado::Controlar, SQLITE_FCNTL_SYNC, 0});
            pasos.push_back({PasoAnticipado::Sincronizar, 0, 0});
        }
    }
    return pasos;
}

// Como escribe el motor un temporal (la copia de una compactación, un ordenamiento): páginas
// en orden, más allá del fin, leyendo cada tanto lo escrito, alguna por detrás o encima de lo
// recién escrito, y preguntando el tamaño.
std::vector<PasoAnticipado> EscribirEnOrden(int primera, int ultima)
{
    std::vector<PasoAnticipado> pasos;
    for (int pagina = primera; pagina <= ultima; ++pagina) {
        pasos.push_back({PasoAnticipado::Escribir, sqlite3_int64(pagina) * kPaginaAnticipada, kPaginaAnticipada});
        if (pagina % 5 == 0 && pagina >= 2)
            pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(pagina - 2) * kPaginaAnticipada, kPaginaAnticipada});
        if (pagina % 11 == 0 && pagina >= 1)
            pasos.push_back({PasoAnticipado::Escribir, sqlite3_int64(pagina - 1) * kPaginaAnticipada + 300, 100});
        if (pagina % 29 == 0 && pagina >= 70)
            pasos.push_back(
                {PasoAnticipado::Escribir, sqlite3_int64(pagina - 70) * kPaginaAnticipada, kPaginaAnticipada});
        if (pagina % 43 == 0) pasos.push_back({PasoAnticipado::Tamano, 0, 0});
    }
    return pasos;
}

// Tres páginas seguidas y un hueco de una, hasta la última: rachas que no llegan a leer
// por adelantado.
std::vector<PasoAnticipado> DeATresSeguidas(int ultima)
{
    std::vector<PasoAnticipado> pasos;
    for (int pagina = 0; pagina <= ultima; ++pagina)
        if (pagina % 4 != 3)
            pasos.push_back({PasoAnticipado::Leer, sqlite3_int64(pagina) * kPaginaAnticipada, kPaginaAnticipada});
    return pasos;
}

std::vector<PasoAnticipado> Unir(std::initializer_list<std::vector<PasoAnticipado>> partes)
{
    std::vector<PasoAnticipado> pasos;
    for (const auto& parte : partes) pasos.insert(pasos.end(), parte.begin(), parte.end());
    return pasos;
}

const PasoAnticipado kTomarCompartido{PasoAnticipado::Tomar, SQLITE_LOCK_SHARED, 0};
const PasoAnticipado kTomarExclusivo{PasoAnticipado::Tomar, SQLITE_LOCK_EXCLUSIVE, 0};

struct RecorridoAnticipado {
    std::string nombre;
    std::vector<PasoAnticipado> pasos;
    int banderas = kAbrirBase;
};

// Como el motor usa un temporal: con lo que tenía el archivo (uno que queda al cerrarlo) o
// vacío y cifrado (uno que se borra al cerrarlo, como todos los que abre el motor).
std::vector<RecorridoAnticipado> RecorridosTemporales(int banderas)
{
    const int ultima = kLargoAnticipado / kPaginaAnticipada;
    const std::string tipo = (banderas & SQLITE_OPEN_DELETEONCLOSE) ? "temporal cifrado: " : "temporal: ";
    return {
        {tipo + "escrito en orden más allá del fin y leído entre escrituras",
         Unir({EscribirEnOrden(100, ultima + 150), PaginasEnOrden(ultima + 150, 0, -1),
               PaginasEnOrden(0, ultima + 152, 1)}),
         banderas},
        {tipo + "cortado, llevado al disco y vuelto a escribir",
         Unir({EscribirEnOrden(0, 120),
               {{PasoAnticipado::Truncar, 90 * kPaginaAnticipada + 10, 0}, {PasoAnticipado::Tamano, 0, 0}},
               PaginasEnOrden(80, 95, 1),
               EscribirEnOrden(85, 200),
               {{PasoAnticipado::Sincronizar, 0, 0},
                {PasoAnticipado::Controlar, SQLITE_FCNTL_SIZE_HINT, 400 * kPaginaAnticipada}},
               EscribirEnOrden(300, 330),
               {{PasoAnticipado::Tamano, 0, 0}, {PasoAnticipado::Truncar, 0, 0}},
               EscribirEnOrden(20, 60),
               PaginasAlAzar(300)}),
         banderas},
        {tipo + "leído hacia atrás mientras se escribe por delante",
         Unir({PaginasEnOrden(ultima, 0, -1), EscribirEnOrden(ultima - 60, ultima + 60),
               PaginasEnOrden(ultima + 61, 0, -1)}),
         banderas},
    };
}

std::vector<RecorridoAnticipado> RecorridosAnticipados()
{
    const int ultima = kLargoAnticipado / kPaginaAnticipada;  // la corta
    std::vector<RecorridoAnticipado> recorridos{
        {"en orden hasta pasar el fin", Unir({{kTomarCompartido}, PaginasEnOrden(0, ultima + 2, 1)})},
        {"hacia atrás desde pasado el fin", Unir({{kTomarCompartido}, PaginasEnOrden(ultima + 2, 0, -1)})},
        {"salteando páginas", Unir({{kTomarCompartido}, PaginasEnOrden(0, ultima, 3), PaginasEnOrden(ultima, 0, -5)})},
        {"al azar", Unir({{kTomarCompartido}, PaginasAlAzar(400)})},
        {"rachas cortas y una larga",
         Unir({{kTomarCompartido}, DeATresSeguidas(ultima), PaginasEnOrden(ultima + 1, 0, -1)})},
        {"escribiendo, rachas cortas y una larga", Unir({{kTomarCompartido, kTomarExclusivo},
                                                         DeATresSeguidas(ultima),
                                                         PaginasEnOrden(0, ultima, 2),
                                                         PaginasEnOrden(ultima + 1, 0, -1)})},
        {"sin candado", PaginasEnOrden(0, ultima + 1, 1)},
        {"cabecera y trozos que cruzan páginas",
         {kTomarCompartido,
          {PasoAnticipado::Leer, 24, 16},
          {PasoAnticipado::Leer, 0, 100},
          {PasoAnticipado::Leer, 100, 3000},
          {PasoAnticipado::Leer, 3100, 5},
          {PasoAnticipado::Leer, kLargoAnticipado - 10, 10},
          {PasoAnticipado::Leer, kLargoAnticipado - 10, 20},
          {PasoAnticipado::Leer, kLargoAnticipado, 1024}}},
        {"escribir dentro de lo leído", Unir({{kTomarCompartido, {PasoAnticipado::Tomar, SQLITE_LOCK_EXCLUSIVE, 0}},
                                              PaginasEnOrden(0, 40, 1),
                                              {{PasoAnticipado::Escribir, 20 * kPaginaAnticipada, kPaginaAnticipada},
                                               {PasoAnticipado::Escribir, 21 * kPaginaAnticipada + 10, 50}},
                                              PaginasEnOrden(18, 40, 1),
                                              PaginasEnOrden(40, 0, -1)})},
        {"escribir después del fin",
         Unir({{kTomarCompartido, {PasoAnticipado::Tomar, SQLITE_LOCK_EXCLUSIVE, 0}},
               PaginasEnOrden(ultima - 20, ultima, 1),
               {{PasoAnticipado::Escribir, sqlite3_int64(ultima + 3) * kPaginaAnticipada, kPaginaAnticipada}},
               PaginasEnOrden(ultima - 20, ultima + 4, 1)})},
        {"truncar dentro de lo leído", Unir({{kTomarCompartido, {PasoAnticipado::Tomar, SQLITE_LOCK_EXCLUSIVE, 0}},
                                             PaginasEnOrden(0, 60, 1),
                                             {{PasoAnticipado::Truncar, 50 * kPaginaAnticipada + 512, 0}},
                                             PaginasEnOrden(49, 60, 1),
                                             PaginasEnOrden(0, 60, 1)})},
        {"leer en orden entre escrituras, como una compactación",
         Unir(
             {{kTomarCompartido, kTomarExclusivo}, LeerEntreEscrituras(0, ultima + 2), PaginasEnOrden(ultima, 0, -1)})},
        {"truncar y volver a escribir más allá",
         Unir({{kTomarCompartido, kTomarExclusivo},
               PaginasEnOrden(100, 200, 1),
               {{PasoAnticipado::Truncar, 150 * kPaginaAnticipada, 0},
                {PasoAnticipado::Escribir, 160 * kPaginaAnticipada, kPaginaAnticipada}},
               PaginasEnOrden(140, 170, 1),
               PaginasEnOrden(170, 140, -1)})},
        // El aviso de tamaño agranda el archivo de a trozos (con trozos fijados) sin escribir por
        // la capa: lo que queda más allá del tamaño recordado se lee igual.
        {"agrandado por un aviso de tamaño",
         Unir({{kTomarCompartido,
                kTomarExclusivo,
                {PasoAnticipado::Controlar, SQLITE_FCNTL_CHUNK_SIZE, 64 * kPaginaAnticipada}},
               PaginasEnOrden(ultima - 30, ultima, 1),
               {{PasoAnticipado::Controlar, SQLITE_FCNTL_SIZE_HINT, kLargoAnticipado + 100 * kPaginaAnticipada}},
               PaginasEnOrden(ultima - 30, ultima + 120, 1)})},
        {"otro escribe entre lecturas sin candado",
         Unir({PaginasEnOrden(0, 30, 1),
               {{PasoAnticipado::EscribirOtro, 20 * kPaginaAnticipada, kPaginaAnticipada}},
               PaginasEnOrden(18, 30, 1)})},
        {"otro escribe después de soltar",
         Unir({{kTomarCompartido},
               PaginasEnOrden(0, 30, 1),
               {{PasoAnticipado::Soltar, SQLITE_LOCK_NONE, 0},
                {PasoAnticipado::EscribirOtro, 20 * kPaginaAnticipada, kPaginaAnticipada},
                kTomarCompartido},
               PaginasEnOrden(18, 30, 1)})},
        // Soltado el candado, lo que se lee sin él no queda guardado: otro puede escribir.
        {"otro escribe mientras se lee sin candado después de soltar",
         Unir({{kTomarCompartido},
               PaginasEnOrden(0, 30, 1),
               {{PasoAnticipado::Soltar, SQLITE_LOCK_NONE, 0}},
               PaginasEnOrden(0, 30, 1),
               {{PasoAnticipado::EscribirOtro, 20 * kPaginaAnticipada, kPaginaAnticipada}},
               PaginasEnOrden(18, 30, 1)})},
        {"soltar y volver a tomar", Unir({{kTomarCompartido},
                                          PaginasEnOrden(0, 30, 1),
                                          {{PasoAnticipado::Soltar, SQLITE_LOCK_NONE, 0}},
                                          PaginasEnOrden(0, 30, 1),
                                          {kTomarCompartido},
                                          PaginasEnOrden(0, 30, 1)})},
    };
    for (const int banderas : {kAbrirTemporal, kAbrirTemporalCifrado})
        for (RecorridoAnticipado& temporal : RecorridosTemporales(banderas)) recorridos.push_back(std::move(temporal));
    return recorridos;
}

// Hace el paso i de un recorrido sobre el archivo (de la ruta dada); lo leído queda en leido.
int HacerPaso(ArchivoAnticipadoPrueba& archivo, const QString& ruta, const PasoAnticipado& paso, size_t i,
              QByteArray& leido)
{
    sqlite3_file* f = archivo.Archivo();
    switch (paso.tipo) {
    case PasoAnticipado::Leer:
        leido = QByteArray(paso.cantidad, '\x5a');  // lo que no se llene se nota
        return archivo.Metodos()->xRead(f, leido.data(), paso.cantidad, paso.desde);
    case PasoAnticipado::Escribir: {
        const QByteArray nuevo(paso.cantidad, char('a' + i % 26));
        return archivo.Metodos()->xWrite(f, nuevo.constData(), paso.cantidad, paso.desde);
    }
    case PasoAnticipado::EscribirOtro: {
        ArchivoAnticipadoPrueba otro(sqlite3_vfs_find("unix"), ruta);
        const QByteArray nuevo(paso.cantidad, char('A' + i % 26));
        return otro.Metodos()->xWrite(otro.Archivo(), nuevo.constData(), paso.cantidad, paso.desde);
    }
    case PasoAnticipado::Truncar: return archivo.Metodos()->xTruncate(f, paso.desde);
    case PasoAnticipado::Controlar: {
        sqlite3_int64 tamano = paso.cantidad;
        int trozo = paso.cantidad;
        void* argumento =
            paso.desde == SQLITE_FCNTL_CHUNK_SIZE ? static_cast<void*>(&trozo) : static_cast<void*>(&tamano);
        return archivo.Metodos()->xFileControl(f, int(paso.desde), argumento);
    }
    case PasoAnticipado::Sincronizar: return archivo.Metodos()->xSync(f, SQLITE_SYNC_NORMAL);
    case PasoAnticipado::Tamano: {
        sqlite3_int64 tamano = 0;
        const int codigo = archivo.Metodos()->xFileSize(f, &tamano);
        leido = QByteArray::number(tamano);
        return codigo;
    }
    case PasoAnticipado::Tomar: return archivo.Metodos()->xLock(f, int(paso.desde));
    case PasoAnticipado::Soltar: return archivo.Metodos()->xUnlock(f, int(paso.desde));
    }
    return SQLITE_ERROR;
}

class CapaArchivosPrueba : public PruebaQuma {
protected:
    // Dos copias del mismo archivo de bytes al azar: una para cada capa.
    void CrearCopias()
    {
        QByteArray bytes(kLargoAnticipado, '\0');
        std::mt19937 azar(99);
        for (char& byte : bytes) byte = char(azar());
        EscribirArchivo("anticipada.db", bytes);
        EscribirArchivo("siempre.db", bytes);
    }

    static sqlite3_vfs* Anticipada() { return sqlite3_vfs_find(CapaArchivosMotor::kNombre); }
    static sqlite3_vfs* DeSiempre() { return sqlite3_vfs_find("unix"); }
};

TEST_F(CapaArchivosPrueba, CadaRecorridoDaLoMismoQueLaCapaDeSiempre)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    ASSERT_NE(Anticipada(), nullptr);
    ASSERT_NE(DeSiempre(), nullptr);
    for (const RecorridoAnticipado& recorrido : RecorridosAnticipados()) {
        SCOPED_TRACE(recorrido.nombre);
        // Un temporal que se borra al cerrarlo empieza vacío: todo lo que tiene lo escribió la capa.
        const bool borrado = (recorrido.banderas & SQLITE_OPEN_DELETEONCLOSE) != 0;
        if (borrado) {
            QFile::remove(Ruta("anticipada.db"));
            QFile::remove(Ruta("siempre.db"));
        } else {
            CrearCopias();
        }
        {
            ArchivoAnticipadoPrueba anticipado(Anticipada(), Ruta("anticipada.db"), recorrido.banderas);
            ArchivoAnticipadoPrueba siempre(DeSiempre(), Ruta("siempre.db"), recorrido.banderas);
            ASSERT_EQ(anticipado.Codigo(), SQLITE_OK);
            ASSERT_EQ(siempre.Codigo(), SQLITE_OK);
            for (size_t i = 0; i < recorrido.pasos.size(); ++i) {
                SCOPED_TRACE(i);
                const PasoAnticipado& paso = recorrido.pasos[i];
                // Cada capa con lo suyo, que deben coincidir.
                QByteArray deAnticipada;
                QByteArray deSiempre;
                ASSERT_EQ(HacerPaso(anticipado, Ruta("anticipada.db"), paso, i, deAnticipada),
                          HacerPaso(siempre, Ruta("siempre.db"), paso, i, deSiempre));
                ASSERT_EQ(deAnticipada, deSiempre);
            }
        }
        if (borrado) continue;
        // Cerrado, lo escrito quedó igual en los dos archivos.
        QFile anticipada(Ruta("anticipada.db"));
        QFile siempre(Ruta("siempre.db"));
        ASSERT_TRUE(anticipada.open(QIODevice::ReadOnly) && siempre.open(QIODevice::ReadOnly));
        EXPECT_TRUE(anticipada.readAll() == siempre.readAll());
    }
}

// Las lecturas y las escrituras que la capa de siempre hace al sistema, con su largo, mientras
// vive.
class LlamadasLecturaAnticipada {
public:
    LlamadasLecturaAnticipada()
    {
        actual_ = this;
        Cambiar("pread", pread_, &Pread);
        Cambiar("pread64", pread64_, &Pread64);
        Cambiar("read", read_, &Read);
    }
    ~LlamadasLecturaAnticipada()
    {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        for (const char* nombre : {"pread", "pread64", "read"})
            if (capa->xGetSystemCall(capa, nombre)) capa->xSetSystemCall(capa, nombre, nullptr);
        actual_ = nullptr;
    }
    LlamadasLecturaAnticipada(const LlamadasLecturaAnticipada&) = delete;
    LlamadasLecturaAnticipada& operator=(const LlamadasLecturaAnticipada&) = delete;

    std::vector<size_t> largos;  // de las lecturas
    size_t escrituras = 0;
    size_t mayorEscritura = 0;

private:
    template <class Llamada>
    static void Cambiar(const char* nombre, Llamada& original, Llamada propia)
    {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        const sqlite3_syscall_ptr deSiempre = capa->xGetSystemCall(capa, nombre);
        if (!deSiempre) return;
        original = reinterpret_cast<Llamada>(deSiempre);
        capa->xSetSystemCall(capa, nombre, reinterpret_cast<sqlite3_syscall_ptr>(propia));
    }
    static ssize_t Pread(int fd, void* b, size_t n, off_t o)
    {
        actual_->largos.push_back(n);
        return actual_->pread_(fd, b, n, o);
    }
    static ssize_t Pread64(int fd, void* b, size_t n, off64_t o)
    {
        actual_->largos.push_back(n);
        return actual_->pread64_(fd, b, n, o);
    }
    static ssize_t Read(int fd, void* b, size_t n)
    {
        actual_->largos.push_back(n);
        return actual_->read_(fd, b, n);
    }
    static inline LlamadasLecturaAnticipada* actual_ = nullptr;
    ssize_t (*pread_)(int, void*, size_t, off_t) = nullptr;
    ssize_t (*pread64_)(int, void*, size_t, off64_t) = nullptr;
    ssize_t (*read_)(int, void*, size_t) = nullptr;
    EscriturasSistema escrituras_{[this](const std::string&, const void*, size_t largo, off_t) {
        ++escrituras;
        mayorEscritura = std::max(mayorEscritura, largo);
        return 0;
    }};
};

// Una lectura en orden (hacia adelante o hacia atrás) pide varias páginas por llamada; una
// salteada, una búsqueda en un árbol, pide sólo su página. Con la base tomada para escribir,
// sólo una racha sin huecos está en orden.
TEST_F(CapaArchivosPrueba, LeeVariasPaginasPorLlamadaSoloEnOrden)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    const int ultima = kLargoAnticipado / kPaginaAnticipada - 1;  // la última entera
    struct Caso {
        const char* nombre;
        std::vector<PasoAnticipado> pasos;
        size_t maximoLlamadas;
        size_t maximoLargo;
        int candado = SQLITE_LOCK_SHARED;
    };
    const Caso casos[] = {
        {.nombre = "en orden", .pasos = PaginasEnOrden(0, ultima, 1), .maximoLlamadas = 12, .maximoLargo = 256 * 1024},
        {.nombre = "hacia atrás",
         .pasos = PaginasEnOrden(ultima, 0, -1),
         .maximoLlamadas = 12,
         .maximoLargo = 256 * 1024},
        {.nombre = "con huecos de una página",
         .pasos = PaginasEnOrden(0, ultima, 2),
         .maximoLlamadas = 12,
         .maximoLargo = 256 * 1024},
        {.nombre = "de treinta en treinta páginas",
         .pasos = PaginasEnOrden(0, ultima, 30),
         .maximoLlamadas = 11,
         .maximoLargo = kPaginaAnticipada},
        {.nombre = "a saltos, como las búsquedas en un árbol",
         .pasos = PaginasASaltos(50),
         .maximoLlamadas = 50,
         .maximoLargo = kPaginaAnticipada},
        {.nombre = "escribiendo, en orden",
         .pasos = PaginasEnOrden(0, ultima, 1),
         .maximoLlamadas = 12,
         .maximoLargo = 256 * 1024,
         .candado = SQLITE_LOCK_EXCLUSIVE},
        {.nombre = "escribiendo, hacia atrás",
         .pasos = PaginasEnOrden(ultima, 0, -1),
         .maximoLlamadas = 12,
         .maximoLargo = 256 * 1024,
         .candado = SQLITE_LOCK_EXCLUSIVE},
        // Escribiendo (una compactación), las hojas de una tabla entre las de sus índices se
        // leen de a una: lo leído por adelantado sería sobre todo de otros árboles.
        {.nombre = "escribiendo, con huecos de una página",
         .pasos = PaginasEnOrden(0, ultima, 2),
         .maximoLlamadas = size_t(ultima / 2 + 1),
         .maximoLargo = kPaginaAnticipada,
         .candado = SQLITE_LOCK_EXCLUSIVE},
        {.nombre = "escribiendo, de a tres seguidas",
         .pasos = DeATresSeguidas(ultima),
         .maximoLlamadas = size_t(ultima + 1) * 3 / 4,
         .maximoLargo = kPaginaAnticipada,
         .candado = SQLITE_LOCK_EXCLUSIVE},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CrearCopias();
        ArchivoAnticipadoPrueba archivo(sqlite3_vfs_find(CapaArchivosMotor::kNombre), Ruta("anticipada.db"));
        ASSERT_EQ(archivo.Metodos()->xLock(archivo.Archivo(), SQLITE_LOCK_SHARED), SQLITE_OK);
        ASSERT_EQ(archivo.Metodos()->xLock(archivo.Archivo(), caso.candado), SQLITE_OK);
        LlamadasLecturaAnticipada llamadas;
        QByteArray pagina(kPaginaAnticipada, '\0');
        for (const PasoAnticipado& paso : caso.pasos)
            archivo.Metodos()->xRead(archivo.Archivo(), pagina.data(), paso.cantidad, paso.desde);
        ASSERT_FALSE(llamadas.largos.empty());
        EXPECT_LE(llamadas.largos.size(), caso.maximoLlamadas);
        EXPECT_LE(*std::max_element(llamadas.largos.begin(), llamadas.largos.end()), caso.maximoLargo);
    }
}

// Una compactación lee la base en orden entre escrituras: lo escrito queda en lo leído por
// adelantado, que sigue valiendo, y cada página se pide al sistema casi una sola vez.
TEST_F(CapaArchivosPrueba, LeerEnOrdenEntreEscriturasPideCadaPaginaUnaVez)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    CrearCopias();
    ArchivoAnticipadoPrueba archivo(sqlite3_vfs_find(CapaArchivosMotor::kNombre), Ruta("anticipada.db"));
    const std::vector<PasoAnticipado> pasos =
        Unir({{kTomarCompartido, kTomarExclusivo}, LeerEntreEscrituras(0, kLargoAnticipado / kPaginaAnticipada - 1)});
    LlamadasLecturaAnticipada llamadas;
    QByteArray leido;
    for (size_t i = 0; i < pasos.size(); ++i) {
        // La capa de siempre no atiende el aviso de sincronizar: lo deja al motor.
        const int codigo = HacerPaso(archivo, QString(), pasos[i], i, leido);
        ASSERT_TRUE(codigo == SQLITE_OK || pasos[i].tipo == PasoAnticipado::Controlar) << i;
    }
    const size_t pedidos = std::accumulate(llamadas.largos.begin(), llamadas.largos.end(), size_t(0));
    EXPECT_LE(pedidos, size_t(kLargoAnticipado) * 11 / 10);
}

constexpr int kFilasAnticipadas = 4000;

// Una tabla de kFilasSinCifrar filas en una base sin cifrar, con las páginas de las del programa
// (unas 900), por SQLite tal cual sobre la capa.
constexpr qlonglong kFilasSinCifrar = 8000;
constexpr qlonglong kSumaSinCifrar = kFilasSinCifrar * (kFilasSinCifrar + 1) / 2;

sqlite3* AbrirSinCifrar(const QString& ruta)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    return db;
}

void CrearTablaSinCifrar(const QString& ruta)
{
    sqlite3* db = AbrirSinCifrar(ruta);
    sqlite3_exec(db,
                 "PRAGMA synchronous = OFF; PRAGMA page_size = 1024; "
                 "CREATE TABLE T (n INTEGER PRIMARY KEY, v INTEGER, relleno TEXT); "
                 "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 8000) "
                 "INSERT INTO T SELECT n, n, printf('%.*c', 80 + n % 50, 'x') FROM c",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Lo que dice integrity_check de la base.
std::string RevisionSinCifrar(sqlite3* db)
{
    sqlite3_stmt* revision = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &revision, nullptr);
    const std::string texto = sqlite3_step(revision) == SQLITE_ROW
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(revision, 0))
                                  : "sin respuesta";
    sqlite3_finalize(revision);
    return texto;
}

qlonglong ValorSinCifrar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* sentencia = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &sentencia, nullptr);
    const qlonglong valor = sqlite3_step(sentencia) == SQLITE_ROW ? sqlite3_column_int64(sentencia, 0) : -1;
    sqlite3_finalize(sentencia);
    return valor;
}

// El diario de una transacción grande y la copia de una compactación se escriben en orden:
// varias páginas por llamada al sistema, y no una por página como la capa de siempre. La base,
// una vez que el motor llevó su diario al disco, también.
TEST_F(CapaArchivosPrueba, EscribeVariasPaginasPorLlamadaEnElDiarioYLosTemporales)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    struct Caso {
        const char* nombre;
        const char* sql;
        qlonglong suma;
    };
    const Caso casos[] = {
        {"una transacción que cambia cada página, con la cache chica",
         "PRAGMA cache_size = 20; UPDATE T SET v = v + 1, relleno = upper(relleno)", kSumaSinCifrar + kFilasSinCifrar},
        {"una compactación con su copia en un archivo", "PRAGMA temp_store = FILE; VACUUM", kSumaSinCifrar},
        {"una compactación con la cache chica", "PRAGMA cache_size = 20; PRAGMA temp_store = FILE; VACUUM",
         kSumaSinCifrar},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        size_t escrituras[2] = {};
        for (const char* capa : {CapaArchivosMotor::kNombre, "unix"}) {
            const QString ruta = Ruta(QStringLiteral("escrita_%1.db").arg(QLatin1String(capa)));
            QFile::remove(ruta);
            CrearTablaSinCifrar(ruta);
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open_v2(ruta.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, capa), SQLITE_OK);
            {
                LlamadasLecturaAnticipada llamadas;
                ASSERT_EQ(sqlite3_exec(db, caso.sql, nullptr, nullptr, nullptr), SQLITE_OK);
                escrituras[capa == CapaArchivosMotor::kNombre ? 0 : 1] = llamadas.escrituras;
            }
            EXPECT_GT(ValorSinCifrar(db, "PRAGMA page_count"), 800);
            EXPECT_EQ(ValorSinCifrar(db, "SELECT sum(v) FROM T"), caso.suma);
            sqlite3_close(db);
        }
        EXPECT_LE(escrituras[0] * 8, escrituras[1]);
    }
}

// Un programa que muere a mitad de una transacción que ya escribió en la base deja el diario
// con todo lo que esa base cambió: quien la abre después la encuentra como estaba. Uno que
// muere justo después de confirmar la deja con todo lo confirmado. Con synchronous en
// cualquier valor.
TEST_F(CapaArchivosPrueba, UnProcesoQueMuereDejaLaBaseComoEstabaOComoLaConfirmo)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    for (const char* sincronizar : {"OFF", "NORMAL", "FULL"}) {
        for (const bool confirma : {false, true}) {
            SCOPED_TRACE(std::string(sincronizar) + (confirma ? ", confirmada" : ", a mitad"));
            const QString ruta = Ruta(QStringLiteral("cortada.db"));
            QFile::remove(ruta);
            QFile::remove(ruta + QStringLiteral("-journal"));
            CrearTablaSinCifrar(ruta);
            QFile archivo(ruta);
            ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
            const QByteArray antes = archivo.readAll();
            archivo.close();
            const pid_t hijo = fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                sqlite3* db = AbrirSinCifrar(ruta);
                const std::string sql = std::string("PRAGMA synchronous = ") + sincronizar +
                                        "; PRAGMA cache_size = 20; BEGIN; "
                                        "UPDATE T SET v = v + 1, relleno = upper(relleno)" +
                                        (confirma ? "; COMMIT" : "");
                if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(1);
                // Muere sin cerrar, con la base ya cambiada en el archivo.
                QFile cambiado(ruta);
                _exit(cambiado.open(QIODevice::ReadOnly) && cambiado.readAll() != antes ? 0 : 2);
            }
            int estado = 0;
            ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
            ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
            sqlite3* db = AbrirSinCifrar(ruta);
            EXPECT_EQ(ValorSinCifrar(db, "SELECT sum(v) FROM T"), kSumaSinCifrar + (confirma ? kFilasSinCifrar : 0));
            EXPECT_EQ(ValorSinCifrar(db, "SELECT count(*) FROM T WHERE relleno <> lower(relleno)"),
                      confirma ? kFilasSinCifrar : 0);
            EXPECT_EQ(RevisionSinCifrar(db), "ok");
            sqlite3_close(db);
        }
    }
}

// Quien cambia la base mientras el lector no tiene transacción: otra conexión del proceso u
// otro proceso. El lector la ve cambiada en su transacción siguiente.
TEST_F(CapaArchivosPrueba, ElLectorVeLoQueOtroEscribioEntreSusTransacciones)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    const QString ruta = Ruta("compartida.db");
    {
        auto bd = BaseDatos::Crear(ruta, "clave");
        bd->EjecutarGuion("CREATE TABLE T (n INTEGER PRIMARY KEY, v INTEGER, relleno TEXT)");
        bd->Ejecutar(
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < ?) "
            "INSERT INTO T SELECT n, n, printf('%.*c', 80 + n % 50, 'x') FROM c",
            {kFilasAnticipadas});
    }
    const auto sumarUno = [ruta] {
        auto escritor = BaseDatos::Abrir(ruta, "clave", BaseDatos::Modo::LecturaEscritura);
        escritor->EjecutarGuion("UPDATE T SET v = v + 1");
    };
    const std::function<void()> escritores[] = {
        sumarUno,
        [&] {
            const pid_t hijo = fork();
            ASSERT_GE(hijo, 0);
            if (hijo == 0) {
                try {
                    sumarUno();
                } catch (...) {
                    _exit(1);
                }
                _exit(0);
            }
            int estado = 0;
            ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
            ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        },
    };
    auto lector = BaseDatos::Abrir(ruta, "clave", BaseDatos::Modo::SoloLectura);
    // Con una caché chica cada recorrido pasa por el archivo; el que va hacia atrás deja leído
    // el principio, donde está el contador de cambios que mira la transacción siguiente.
    lector->EjecutarGuion("PRAGMA cache_size = 10");
    const qlonglong base = qlonglong(kFilasAnticipadas) * (kFilasAnticipadas + 1) / 2;
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        for (size_t quien = 0; quien < std::size(escritores); ++quien) {
            SCOPED_TRACE(quien == 0 ? "otra conexión" : "otro proceso");
            const qlonglong sumados = vuelta * 2 + qlonglong(quien);
            // Cada lectura recorre la tabla entera, hacia adelante y hacia atrás.
            EXPECT_EQ(lector->Valor("SELECT sum(v) FROM T").toLongLong(), base + sumados * kFilasAnticipadas);
            EXPECT_EQ(lector->Valor("SELECT sum(v) FROM (SELECT v FROM T ORDER BY n DESC)").toLongLong(),
                      base + sumados * kFilasAnticipadas);
            escritores[quien]();
        }
    }
    EXPECT_EQ(lector->Valor("SELECT sum(v) FROM T").toLongLong(), base + 4 * kFilasAnticipadas);
    EXPECT_EQ(lector->Valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
}

}  // namespace

// Un archivo que llega en modo WAL, abierto por otro que lo escribe: el que lo escribe pasa
// páginas al archivo principal mientras el lector mantiene su candado compartido.
TEST_F(CapaArchivosPrueba, EnModoWalElLectorVeLoQueOtroPasoAlArchivo)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    const QString ruta = Ruta("wal.db");
    BaseDatos::Crear(ruta, "clave")
        ->EjecutarGuion(
            "CREATE TABLE T (n INTEGER PRIMARY KEY, v INTEGER, relleno TEXT); "
            "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 4000) "
            "INSERT INTO T SELECT n, n, printf('%.*c', 80 + n % 50, 'x') FROM c");
    auto escritor = BaseDatos::Abrir(ruta, "clave", BaseDatos::Modo::LecturaEscritura);
    ASSERT_EQ(escritor->Valor("PRAGMA journal_mode = WAL").toString(), QStringLiteral("wal"));
    auto lector = BaseDatos::Abrir(ruta, "clave", BaseDatos::Modo::SoloLectura);
    lector->EjecutarGuion("PRAGMA cache_size = 10");
    const qlonglong base = 4000LL * 4001 / 2;
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        EXPECT_EQ(lector->Valor("SELECT sum(v) FROM T").toLongLong(), base + vuelta * 4000);
        EXPECT_EQ(lector->Valor("SELECT sum(v) FROM (SELECT v FROM T ORDER BY n DESC)").toLongLong(),
                  base + vuelta * 4000);
        escritor->EjecutarGuion("UPDATE T SET v = v + 1; PRAGMA wal_checkpoint(TRUNCATE)");
    }
    EXPECT_EQ(lector->Valor("SELECT sum(v) FROM T").toLongLong(), base + 3 * 4000);
}

namespace {

// La clase de un archivo del motor por su nombre: la base, su diario, un temporal (que la
// capa de siempre borra apenas lo abre) o la carpeta de la base.
enum class ClaseFallada { Base, Diario, Temporal, Carpeta };

// La llamada al sistema que falla: escribir (pwrite, write), leer (pread, read), cortar
// (ftruncate) o llevar al disco, con fsync (la capa propia, la carpeta de un diario nuevo) o con
// fdatasync (la capa de siempre).
enum class LlamadaFallada { Escribir, Leer, Cortar, Fsync, Fdatasync };

// Hace fallar una llamada al sistema de esa clase: la número `numero` a un archivo de esa
// clase, con ese error; con el disco lleno también fallan todas las que siguen a esa clase, y
// también tras una lectura fallada (la capa que lee por adelantado vuelve a leer sólo lo que se
// le pidió: una lectura que falla una sola vez no llega al motor, que recibe lo que pidió).
// Las de la capa de siempre se cambian en su tabla de llamadas; las llevadas al disco, en el
// programa de prueba (LlevadasSistema).
class FallasLlamada {
public:
    FallasLlamada(const QString& base, ClaseFallada clase, int numero, int error,
                  LlamadaFallada llamada = LlamadaFallada::Escribir)
        : base_(base.toStdString()),
          carpeta_(QFileInfo(base).absolutePath().toStdString()),
          clase_(clase),
          llamada_(llamada),
          numero_(numero),
          error_(error),
          escrituras_([this](const std::string& archivo, const void*, size_t, off_t) {
              return llamada_ == LlamadaFallada::Escribir ? Error(archivo) : 0;
          }),
          llevadas_([this](std::string_view llamada, int descriptor) {
              const bool fallada = llamada == (llamada_ == LlamadaFallada::Fsync       ? "fsync"
                                               : llamada_ == LlamadaFallada::Fdatasync ? "fdatasync"
                                                                                       : "");
              return fallada ? Error(EscriturasSistema::Archivo(descriptor)) : 0;
          })
    {
        actual_ = this;
        if (llamada_ == LlamadaFallada::Leer) {
            Cambiar("pread", pread_, &Pread);
            Cambiar("pread64", pread64_, &Pread64);
            Cambiar("read", read_, &Read);
        }
        if (llamada_ == LlamadaFallada::Cortar) Cambiar("ftruncate", ftruncate_, &Ftruncate);
    }
    ~FallasLlamada()
    {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        for (const char* nombre : {"pread", "pread64", "read", "ftruncate"})
            if (capa->xGetSystemCall(capa, nombre)) capa->xSetSystemCall(capa, nombre, nullptr);
        actual_ = nullptr;
    }
    FallasLlamada(const FallasLlamada&) = delete;
    FallasLlamada& operator=(const FallasLlamada&) = delete;

    int Vistas() const { return vistas_; }

private:
    int Error(const std::string& archivo)
    {
        const bool temporal = archivo.find("etilqs_") != std::string::npos;
        const bool deClase = clase_ == ClaseFallada::Base      ? archivo == base_
                             : clase_ == ClaseFallada::Diario  ? archivo == base_ + "-journal"
                             : clase_ == ClaseFallada::Carpeta ? archivo == carpeta_
                                                               : temporal;
        if (!deClase) return 0;
        ++vistas_;
        const bool siguen = error_ == ENOSPC || llamada_ == LlamadaFallada::Leer;
        const bool falla = numero_ > 0 && (vistas_ == numero_ || (siguen && vistas_ > numero_));
        return falla ? error_ : 0;
    }

    template <class Llamada>
    static void Cambiar(const char* nombre, Llamada& original, Llamada propia)
    {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        original = reinterpret_cast<Llamada>(capa->xGetSystemCall(capa, nombre));
        capa->xSetSystemCall(capa, nombre, reinterpret_cast<sqlite3_syscall_ptr>(propia));
    }
    static int ErrorDe(int descriptor) { return actual_->Error(EscriturasSistema::Archivo(descriptor)); }
    static ssize_t Pread(int fd, void* b, size_t n, off_t o)
    {
        if (const int error = ErrorDe(fd)) return errno = error, -1;
        return actual_->pread_(fd, b, n, o);
    }
    static ssize_t Pread64(int fd, void* b, size_t n, off64_t o)
    {
        if (const int error = ErrorDe(fd)) return errno = error, -1;
        return actual_->pread64_(fd, b, n, o);
    }
    static ssize_t Read(int fd, void* b, size_t n)
    {
        if (const int error = ErrorDe(fd)) return errno = error, -1;
        return actual_->read_(fd, b, n);
    }
    static int Ftruncate(int fd, off_t largo)
    {
        if (const int error = ErrorDe(fd)) return errno = error, -1;
        return actual_->ftruncate_(fd, largo);
    }

    static inline FallasLlamada* actual_ = nullptr;
    std::string base_;
    std::string carpeta_;
    ClaseFallada clase_;
    LlamadaFallada llamada_;
    int numero_;
    int error_;
    int vistas_ = 0;
    ssize_t (*pread_)(int, void*, size_t, off_t) = nullptr;
    ssize_t (*pread64_)(int, void*, size_t, off64_t) = nullptr;
    ssize_t (*read_)(int, void*, size_t) = nullptr;
    int (*ftruncate_)(int, off_t) = nullptr;
    EscriturasSistema escrituras_;
    LlevadasSistema llevadas_;
};

}  // namespace

// Una llamada al sistema que falla llega al motor, también la de una escritura juntada que
// pasa al archivo: la sentencia falla, la transacción se deshace y la base queda como estaba,
// entera (en la misma conexión y en otra). En cada caso falla una llamada al sistema, de la
// clase del caso y a la clase de archivo del caso, repartidas entre la primera y la última; al
// cerrar la conexión con la transacción abierta, el motor no ve el error, pero la base queda
// igual como estaba.
TEST_F(CapaArchivosPrueba, UnaLlamadaAlSistemaQueFallaLlegaAlMotor)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    struct Caso {
        const char* nombre;
        const char* preparar;
        const char* operar;
        ClaseFallada clase;
        bool cierra = false;  // la conexión se cierra con la transacción abierta
        LlamadaFallada llamada = LlamadaFallada::Escribir;
    };
    const char* const kCambiar = "BEGIN; UPDATE T SET v = v + 1, relleno = upper(relleno)";
    const char* const kCompactar = "VACUUM";
    const Caso casos[] = {
        {"un temporal durante una compactación", "PRAGMA cache_size = 20; PRAGMA temp_store = FILE", kCompactar,
         ClaseFallada::Temporal},
        {"el diario antes de que cambie la base", "PRAGMA synchronous = OFF; PRAGMA cache_size = 100", kCambiar,
         ClaseFallada::Diario},
        {"el diario al llevarlo al disco", "PRAGMA cache_size = 100", kCambiar, ClaseFallada::Diario},
        {"la base tras llevar su diario al disco", "PRAGMA cache_size = 100", kCambiar, ClaseFallada::Base},
        {"al cerrar con la transacción abierta", "PRAGMA cache_size = 100", kCambiar, ClaseFallada::Base, true},
        {.nombre = "la llevada al disco del diario",
         .preparar = "PRAGMA cache_size = 100",
         .operar = kCambiar,
         .clase = ClaseFallada::Diario,
         .llamada = LlamadaFallada::Fdatasync},
        {.nombre = "la llevada al disco de la base",
         .preparar = "PRAGMA cache_size = 100",
         .operar = kCambiar,
         .clase = ClaseFallada::Base,
         .llamada = LlamadaFallada::Fdatasync},
        {.nombre = "la llevada al disco de la carpeta de un diario nuevo",
         .preparar = "PRAGMA cache_size = 100",
         .operar = kCambiar,
         .clase = ClaseFallada::Carpeta,
         .llamada = LlamadaFallada::Fsync},
        {.nombre = "una lectura de la base",
         .preparar = "PRAGMA cache_size = 20",
         .operar = kCambiar,
         .clase = ClaseFallada::Base,
         .llamada = LlamadaFallada::Leer},
        {.nombre = "una lectura de un temporal durante una compactación",
         .preparar = "PRAGMA cache_size = 20; PRAGMA temp_store = FILE",
         .operar = kCompactar,
         .clase = ClaseFallada::Temporal,
         .llamada = LlamadaFallada::Leer},
        // Con el diario que se corta al confirmar, cortarlo es el punto de confirmación.
        {.nombre = "el corte del diario al confirmar",
         .preparar = "PRAGMA journal_mode = TRUNCATE; PRAGMA cache_size = 100",
         .operar = kCambiar,
         .clase = ClaseFallada::Diario,
         .llamada = LlamadaFallada::Cortar},
    };
    const QString ruta = Ruta(QStringLiteral("fallada.db"));
    // Corre el caso con la falla; devuelve lo que respondió el motor y cuántas escrituras de la
    // clase del caso vio.
    const auto correr = [&](const Caso& caso, int numero, int error, int* vistas) {
        sqlite3* db = AbrirSinCifrar(ruta);
        EXPECT_EQ(sqlite3_exec(db, caso.preparar, nullptr, nullptr, nullptr), SQLITE_OK);
        int codigo = SQLITE_OK;
        {
            FallasLlamada fallas(QFileInfo(ruta).canonicalFilePath(), caso.clase, numero, error, caso.llamada);
            codigo = sqlite3_exec(db, caso.operar, nullptr, nullptr, nullptr);
            if (codigo == SQLITE_OK && !caso.cierra && !sqlite3_get_autocommit(db))
                codigo = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (caso.cierra) {
                sqlite3_close(db);
                db = nullptr;
            }
            *vistas = fallas.Vistas();
        }
        // Con lugar en el disco otra vez, la misma conexión deshace lo que quedó a medias.
        if (db) {
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            const bool cambiada = numero == 0 && caso.operar == kCambiar;
            EXPECT_EQ(ValorSinCifrar(db, "SELECT sum(v) FROM T"), kSumaSinCifrar + (cambiada ? kFilasSinCifrar : 0));
            sqlite3_close(db);
        }
        return codigo;
    };
    for (const Caso& caso : casos) {
        for (const int error : {EIO, ENOSPC}) {
            int escrituras = 1;
            for (int numero = 0; numero <= escrituras; numero += numero == 0 ? 1 : std::max(1, escrituras / 8)) {
                SCOPED_TRACE(std::string(caso.nombre) + (error == EIO ? ", EIO" : ", ENOSPC") + ", escritura " +
                             std::to_string(numero));
                QFile::remove(ruta);
                QFile::remove(ruta + QStringLiteral("-journal"));
                CrearTablaSinCifrar(ruta);
                int vistas = 0;
                const int codigo = correr(caso, numero, error, &vistas);
                // Sin fallas, cuántas escrituras de esa clase hace el caso.
                if (numero == 0) {
                    ASSERT_EQ(codigo, SQLITE_OK);
                    ASSERT_GT(vistas, 0);
                    escrituras = vistas;
                    continue;
                }
                // Sólo una escritura dice que el disco está lleno.
                if (!caso.cierra) {
                    EXPECT_EQ(codigo,
                              error == ENOSPC && caso.llamada == LlamadaFallada::Escribir ? SQLITE_FULL : SQLITE_IOERR);
                }
                sqlite3* db = AbrirSinCifrar(ruta);
                EXPECT_EQ(ValorSinCifrar(db, "SELECT sum(v) FROM T"), kSumaSinCifrar);
                EXPECT_EQ(ValorSinCifrar(db, "SELECT count(*) FROM T WHERE relleno <> lower(relleno)"), 0);
                EXPECT_EQ(RevisionSinCifrar(db), "ok");
                sqlite3_close(db);
            }
        }
    }
}

// Un guardado cuya carpeta no llega al disco. En la base principal (la conexión con la
// comprobación al empezar), tras borrar el diario (el punto de confirmación) lo escrito ya
// quedó: se dice que se guardó y que el disco informó un error, sin invitar a repetirlo, y las
// filas están una vez. Tras crear el diario la base no cambió todavía: el guardado se niega con
// el error de sistema y las filas no están. En un archivo de trabajo (sin la comprobación), el
// mismo corte es un fallo común: quien lo escribe lo descarta.
TEST_F(CapaArchivosPrueba, UnaCarpetaQueNoLlegaAlDiscoDiceSiElGuardadoQuedo)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    const QString kErrorSistema =
        QStringLiteral("Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    struct Caso {
        const char* nombre;
        bool trasBorrarDiario;  // si no, tras crearlo
        int error;
        QString mensaje;
        qlonglong lineas;
        bool principal = true;
    };
    const Caso casos[] = {
        {.nombre = "tras borrar el diario, EIO",
         .trasBorrarDiario = true,
         .error = EIO,
         .mensaje = MensajeGuardadoConFallaDisco(),
         .lineas = 200},
        {.nombre = "tras borrar el diario, disco lleno",
         .trasBorrarDiario = true,
         .error = ENOSPC,
         .mensaje = MensajeGuardadoConFallaDisco(),
         .lineas = 200},
        {.nombre = "tras crear el diario, EIO",
         .trasBorrarDiario = false,
         .error = EIO,
         .mensaje = kErrorSistema,
         .lineas = 0},
        {.nombre = "tras crear el diario, disco lleno",
         .trasBorrarDiario = false,
         .error = ENOSPC,
         .mensaje = kErrorSistema,
         .lineas = 0},
        {.nombre = "un archivo de trabajo tras borrar el diario",
         .trasBorrarDiario = true,
         .error = EIO,
         .mensaje = kErrorSistema,
         .lineas = 200,
         .principal = false},
    };
    const QString ruta = Ruta(QStringLiteral("guardada.db"));
    // Guarda la entrada 999 con sus 200 líneas haciendo fallar esa llevada al disco de la
    // carpeta (0: ninguna); devuelve cuántas de esa llamada vio. La capa lleva la carpeta de un
    // diario nuevo con fsync; la capa de siempre, la del diario borrado con fdatasync.
    const auto guardar = [&](LlamadaFallada llamada, int numero, int error, bool principal) {
        auto bd = BaseDatos::Abrir(ruta, QStringLiteral("clave"));
        if (principal) bd->FijarAlEmpezarTransaccion([](BaseDatos&) {});
        FallasLlamada fallas(QFileInfo(ruta).canonicalFilePath(), ClaseFallada::Carpeta, numero, error, llamada);
        EjecutarOperacion([&] {
            Transaccion transaccion(*bd);
            bd->Ejecutar(
                "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 200) "
                "INSERT INTO Lineas SELECT 999, n FROM c");
            transaccion.Confirmar();
        });
        return fallas.Vistas();
    };
    const auto crear = [&] {
        QFile::remove(ruta);
        BaseDatos::Crear(ruta, QStringLiteral("clave"))->EjecutarGuion("CREATE TABLE Lineas (EntNro, LinNro)");
    };
    crear();
    const int ultima = guardar(LlamadaFallada::Fdatasync, 0, 0, true);
    ASSERT_TRUE(servicios.Mensajes().empty());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        crear();
        servicios.Limpiar();
        if (caso.trasBorrarDiario) guardar(LlamadaFallada::Fdatasync, ultima, caso.error, caso.principal);
        else guardar(LlamadaFallada::Fsync, 1, caso.error, caso.principal);
        EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
        auto bd = BaseDatos::Abrir(ruta, QStringLiteral("clave"));
        EXPECT_EQ(bd->Valor("SELECT count(*) FROM Lineas WHERE EntNro = 999").toLongLong(), caso.lineas);
        EXPECT_EQ(bd->Valor("SELECT count(DISTINCT LinNro) FROM Lineas").toLongLong(), caso.lineas);
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    }
}

// Un archivo que ya tomó su nombre o ya se borró cuando su carpeta no llega al disco se dice
// como un guardado que pasó su punto de confirmación: lo hecho queda, el usuario lee que el
// disco informó un error y que no lo repita, nunca un éxito callado. Puesto mientras un guardado
// de la base principal está abierto (el Back Up del cierre), lo dice la confirmación de ése,
// con los registros guardados.
TEST_F(CapaArchivosPrueba, UnNombreOUnBorradoCuyaCarpetaNoLlegaAlDiscoSeDiceComoUnGuardado)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    enum class Hecho { Renombrar, Borrar, RenombrarEnGuardado };
    const QString nuevo = Ruta(QStringLiteral("nuevo.qum"));
    const QString viejo = Ruta(QStringLiteral("viejo.qum"));
    struct Caso {
        const char* nombre;
        Hecho hecho;
        QString mensaje;
        bool quedaNuevo;
        qlonglong lineas;
    };
    const Caso casos[] = {
        {.nombre = "un cambio de nombre",
         .hecho = Hecho::Renombrar,
         .mensaje = MensajeGuardadoConFallaDisco({.codigo = EIO, .mensaje = {}, .archivo = nuevo, .borrado = false}),
         .quedaNuevo = true,
         .lineas = 0},
        {.nombre = "un borrado",
         .hecho = Hecho::Borrar,
         .mensaje = MensajeGuardadoConFallaDisco({.codigo = EIO, .mensaje = {}, .archivo = viejo, .borrado = true}),
         .quedaNuevo = false,
         .lineas = 0},
        {.nombre = "un cambio de nombre dentro de un guardado",
         .hecho = Hecho::RenombrarEnGuardado,
         .mensaje = MensajeGuardadoConFallaDisco(),
         .quedaNuevo = true,
         .lineas = 1},
    };
    const QString ruta = Ruta(QStringLiteral("principal.db"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        servicios.Limpiar();
        QFile::remove(ruta);
        QFile::remove(nuevo);
        BaseDatos::Crear(ruta, QStringLiteral("clave"))->EjecutarGuion("CREATE TABLE Lineas (EntNro)");
        EscribirArchivo("viejo.qum", QByteArray("copia"));
        auto bd = BaseDatos::Abrir(ruta, QStringLiteral("clave"));
        bd->FijarAlEmpezarTransaccion([](BaseDatos&) {});
        bool terminada = true;
        {
            // Sólo la primera llevada de la carpeta falla: la del nombre o el borrado.
            FallasLlamada fallas(QFileInfo(ruta).canonicalFilePath(), ClaseFallada::Carpeta, 1, EIO,
                                 LlamadaFallada::Fsync);
            terminada = EjecutarOperacion([&] {
                QString motivo;
                if (caso.hecho == Hecho::Borrar) {
                    ASSERT_TRUE(BorrarEnDisco(viejo, motivo)) << motivo.toStdString();
                    return;
                }
                std::optional<Transaccion> transaccion;
                if (caso.hecho == Hecho::RenombrarEnGuardado) {
                    transaccion.emplace(*bd);
                    bd->Ejecutar("INSERT INTO Lineas VALUES (999)");
                }
                ASSERT_TRUE(RenombrarEnDisco(viejo, nuevo, DestinoNombre::Libre, motivo)) << motivo.toStdString();
                if (transaccion) transaccion->Confirmar();
            });
        }
        EXPECT_FALSE(terminada);
        EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
        EXPECT_EQ(QFileInfo::exists(nuevo), caso.quedaNuevo);
        EXPECT_FALSE(QFileInfo::exists(viejo));
        EXPECT_EQ(bd->Valor("SELECT count(*) FROM Lineas").toLongLong(), caso.lineas);
        EXPECT_FALSE(HayEscrituraComprobadaAbierta());
    }
}

// Cada clase de temporal del motor, con lo temporal en archivos (como la apertura y la
// compactación) y las caches chicas para que no quepa en ellas: lo que llega al disco va
// cifrado (ni la marca de las filas ni la cabecera de una base sin cifrar, aunque la base no
// lo esté), y lo que el motor lee de vuelta es lo que escribió.
TEST_F(CapaArchivosPrueba, LosTemporalesDelMotorVanCifradosAlDisco)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    const QByteArray marca("QMK7ZRJX");
    struct Caso {
        const char* nombre;
        const char* sql;
        const char* revision;
        qlonglong esperado;
    };
    const Caso casos[] = {
        {"una tabla TEMP y su diario",
         "PRAGMA temp.cache_size = 20; CREATE TEMP TABLE C AS SELECT * FROM T; "
         "BEGIN; UPDATE C SET v = v + 1; COMMIT",
         "SELECT sum(v) FROM C WHERE relleno LIKE 'QMK7ZRJX%'", kSumaSinCifrar + kFilasSinCifrar},
        {"un ordenamiento", "SELECT relleno, v FROM T ORDER BY relleno DESC", "SELECT count(*) FROM T",
         kFilasSinCifrar},
        {"un índice nuevo", "CREATE INDEX I ON T (relleno)", "SELECT count(*) FROM T WHERE relleno >= 'QMK7ZRJX'",
         kFilasSinCifrar},
        {"la copia de una compactación", "VACUUM", "SELECT sum(v) FROM T", kSumaSinCifrar},
        // La segunda sentencia cambia páginas que el diario de la transacción ya guarda: las
        // guarda también el de la sentencia, por si se deshace sola.
        {"el diario de una sentencia", "BEGIN; UPDATE T SET v = v + 1; UPDATE T SET n = n + 100000; COMMIT",
         "SELECT sum(n) FROM T", kSumaSinCifrar + 100000 * kFilasSinCifrar},
    };
    const QString ruta = Ruta(QStringLiteral("marcada.db"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile::remove(ruta);
        CrearTablaSinCifrar(ruta);
        sqlite3* db = AbrirSinCifrar(ruta);
        ASSERT_EQ(sqlite3_exec(db,
                               "UPDATE T SET relleno = 'QMK7ZRJX' || relleno; PRAGMA temp_store = FILE; "
                               "PRAGMA cache_size = 20",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        const std::string base = QFileInfo(ruta).canonicalFilePath().toStdString();
        EscriturasCapturadas capturadas;
        ASSERT_EQ(sqlite3_exec(db, caso.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_EQ(ValorSinCifrar(db, caso.revision), caso.esperado);
        sqlite3_close(db);
        int temporales = 0;
        for (const auto& [nombre, bytes] : capturadas.Archivos()) {
            if (nombre == base || nombre == base + "-journal") continue;
            SCOPED_TRACE(nombre);
            ++temporales;
            EXPECT_FALSE(bytes.contains(marca));
            EXPECT_FALSE(bytes.contains(QByteArray("SQLite format 3", 15)));
        }
        EXPECT_GT(temporales, 0);
    }
}

// Tras una falla al pasar lo juntado, el archivo la devuelve en cada llamada que lo lee, lo
// escribe, lo lleva al disco, pregunta su tamaño, toma un candado o lo controla, hasta que se lo
// corta antes de lo perdido; cortarlo más allá no lo deja. Al diario de una base, que junta.
TEST_F(CapaArchivosPrueba, TrasUnaFallaAlPasarLoJuntadoCadaLlamadaDevuelveElError)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    EscribirArchivo("falla.db", QByteArray());
    const QString diario = Ruta("falla.db-journal");
    ArchivoAnticipadoPrueba archivo(Anticipada(), diario,
                                    SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_EQ(archivo.Codigo(), SQLITE_OK);
    sqlite3_file* f = archivo.Archivo();
    const sqlite3_io_methods* m = archivo.Metodos();
    QByteArray pagina(kPaginaAnticipada, 'j');
    ASSERT_EQ(m->xWrite(f, pagina.constData(), kPaginaAnticipada, 0), SQLITE_OK);
    ASSERT_EQ(m->xSync(f, SQLITE_SYNC_NORMAL), SQLITE_OK);
    for (int i = 1; i <= 3; ++i)
        ASSERT_EQ(m->xWrite(f, pagina.constData(), kPaginaAnticipada, i * kPaginaAnticipada), SQLITE_OK);
    {
        FallasLlamada fallas(QFileInfo(Ruta("falla.db")).canonicalFilePath(), ClaseFallada::Diario, 1, EIO);
        EXPECT_EQ(m->xSync(f, SQLITE_SYNC_NORMAL), SQLITE_IOERR_WRITE);
    }
    sqlite3_int64 tamano = 0;
    int candado = 0;
    const std::pair<const char*, std::function<int()>> llamadas[] = {
        {"leer", [&] { return m->xRead(f, pagina.data(), kPaginaAnticipada, 0); }},
        {"escribir", [&] { return m->xWrite(f, pagina.constData(), kPaginaAnticipada, 4 * kPaginaAnticipada); }},
        {"llevar al disco", [&] { return m->xSync(f, SQLITE_SYNC_NORMAL); }},
        {"tamaño", [&] { return m->xFileSize(f, &tamano); }},
        {"tomar un candado", [&] { return m->xLock(f, SQLITE_LOCK_SHARED); }},
        {"control", [&] { return m->xFileControl(f, SQLITE_FCNTL_LOCKSTATE, &candado); }},
        {"cortar después de lo perdido", [&] { return m->xTruncate(f, 2 * kPaginaAnticipada); }},
    };
    for (const auto& [nombre, llamada] : llamadas) EXPECT_EQ(llamada(), SQLITE_IOERR_WRITE) << nombre;
    EXPECT_EQ(m->xTruncate(f, kPaginaAnticipada), SQLITE_OK);
    EXPECT_EQ(m->xWrite(f, pagina.constData(), kPaginaAnticipada, kPaginaAnticipada), SQLITE_OK);
    EXPECT_EQ(m->xFileSize(f, &tamano), SQLITE_OK);
    EXPECT_EQ(tamano, 2 * kPaginaAnticipada);
}

// La capa de siempre toma de una vez menos de 128 KB (recorta a 17 bits el largo de cada
// escritura y da por cierto lo mismo en cada lectura): lo que la capa pide de una vez (la
// ventana de 256 KB, las lecturas de 1 MiB de la copia de respaldo, una escritura grande) le
// llega de a partes, y se lee y escribe lo mismo que con la capa de siempre.
TEST_F(CapaArchivosPrueba, CadaLlamadaALaCapaDeSiempreLlevaMenosDe128KB)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    constexpr int kLargoGrande = 4 * kLargoAnticipado;
    struct Caso {
        const char* nombre;
        std::vector<PasoAnticipado> pasos;
    };
    const Caso casos[] = {
        {"leída en orden, con la ventana en su mayor largo",
         Unir({{kTomarCompartido}, PaginasEnOrden(0, kLargoGrande / kPaginaAnticipada - 1, 1)})},
        {"una lectura de 1 MiB, como la copia de respaldo", {kTomarCompartido, {PasoAnticipado::Leer, 5000, 1 << 20}}},
        {"una escritura de 256 KB",
         {kTomarCompartido,
          kTomarExclusivo,
          {PasoAnticipado::Escribir, 3000, 256 * 1024},
          {PasoAnticipado::Leer, 0, kLargoGrande}}},
    };
    QByteArray bytes(kLargoGrande, '\0');
    std::mt19937 azar(7);
    for (char& byte : bytes) byte = char(azar());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EscribirArchivo("grande.db", bytes);
        QByteArray esperado = bytes;  // lo que el archivo tiene después de cada paso
        ArchivoAnticipadoPrueba archivo(Anticipada(), Ruta("grande.db"));
        LlamadasLecturaAnticipada llamadas;
        for (size_t i = 0; i < caso.pasos.size(); ++i) {
            const PasoAnticipado& paso = caso.pasos[i];
            QByteArray leido;
            EXPECT_EQ(HacerPaso(archivo, Ruta("grande.db"), paso, i, leido), SQLITE_OK) << i;
            if (paso.tipo == PasoAnticipado::Escribir)
                esperado.replace(qsizetype(paso.desde), paso.cantidad, QByteArray(paso.cantidad, char('a' + i % 26)));
            if (paso.tipo == PasoAnticipado::Leer) {
                EXPECT_TRUE(leido == esperado.mid(qsizetype(paso.desde), paso.cantidad)) << i;
            }
        }
        ASSERT_FALSE(llamadas.largos.empty());
        EXPECT_LT(*std::max_element(llamadas.largos.begin(), llamadas.largos.end()), size_t(128 * 1024));
        EXPECT_LT(llamadas.mayorEscritura, size_t(128 * 1024));
    }
}

namespace {

// Lo que el sistema recibe de una base y de su diario, en orden: cada escritura a la base se
// mira contra el diario tal como estaba en el disco (llevado con fsync o fdatasync) o, con
// synchronous=OFF, tal como estaba en el archivo. Una página de la base que cambia sin que el
// diario guarde antes lo que tenía es una base que un corte deja a medias.
class OrdenDiarioEnDisco {
public:
    OrdenDiarioEnDisco(const QString& base, bool llevado)
        : base_(QFileInfo(base).canonicalFilePath().toStdString()),
          llevado_(llevado),
          escrituras_([this](const std::string& archivo, const void* datos, size_t largo, off_t desde) {
              Escrito(archivo, datos, largo, desde);
              return 0;
          })
    {
        actual_ = this;
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        unlink_ = reinterpret_cast<int (*)(const char*)>(capa->xGetSystemCall(capa, "unlink"));
        capa->xSetSystemCall(capa, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(&Unlink));
    }
    ~OrdenDiarioEnDisco()
    {
        sqlite3_vfs* capa = sqlite3_vfs_find("unix");
        capa->xSetSystemCall(capa, "unlink", nullptr);
        actual_ = nullptr;
    }
    OrdenDiarioEnDisco(const OrdenDiarioEnDisco&) = delete;
    OrdenDiarioEnDisco& operator=(const OrdenDiarioEnDisco&) = delete;

    int paginasMiradas = 0;
    int diarioLlevado = 0;
    std::vector<std::string> desordenes;

    // El sistema lleva al disco un archivo (fsync o fdatasync del programa entero).
    static void Llevado(int descriptor)
    {
        if (actual_ && EscriturasSistema::Archivo(descriptor) == actual_->base_ + "-journal") {
            actual_->enDisco_ = actual_->diario_;
            ++actual_->diarioLlevado;
        }
    }

private:
    static quint32 Numero(const QByteArray& bytes, qsizetype desde)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData() + desde);
        return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
    }

    // Las páginas cuyo contenido anterior está entero en el diario (con su suma de control
    // correcta, como las reconoce el motor al deshacer) y el tamaño de la base al empezar.
    static std::set<quint32> Guardadas(const QByteArray& diario, quint32* paginasAntes, quint32* pagina)
    {
        static const QByteArray kMagico = QByteArray::fromHex("d9d505f920a163d7");
        std::set<quint32> guardadas;
        qsizetype desde = 0;
        quint32 sector = 0;
        while (desde + 28 <= diario.size() && diario.mid(desde, 8) == kMagico) {
            const quint32 suma = Numero(diario, desde + 12);
            if (desde == 0) {
                *paginasAntes = Numero(diario, 16);
                sector = Numero(diario, 20);
                *pagina = Numero(diario, 24);
            }
            if (sector == 0 || *pagina == 0) break;
            qsizetype registro = desde + sector;
            while (registro + 8 + *pagina <= diario.size()) {
                const quint32 numero = Numero(diario, registro);
                quint32 calculada = suma;
                for (qsizetype i = qsizetype(*pagina) - 200; i > 0; i -= 200)
                    calculada += quint8(diario[registro + 4 + i]);
                if (numero == 0 || calculada != Numero(diario, registro + 4 + *pagina)) break;
                guardadas.insert(numero);
                registro += 8 + *pagina;
            }
            desde = (registro + sector - 1) / sector * sector;
        }
        return guardadas;
    }

    void Escrito(const std::string& nombre, const void* datos, size_t largo, off_t desde)
    {
        if (nombre == base_ + "-journal") {
            if (diario_.size() < qsizetype(desde + largo)) diario_.resize(qsizetype(desde + largo), '\0');
            std::memcpy(diario_.data() + desde, datos, largo);
            return;
        }
        if (nombre != base_) return;
        quint32 paginasAntes = 0;
        quint32 pagina = 0;
        const std::set<quint32> guardadas = Guardadas(llevado_ ? enDisco_ : diario_, &paginasAntes, &pagina);
        if (pagina == 0) {
            desordenes.push_back("la base cambia sin diario en " + std::to_string(desde));
            return;
        }
        for (quint32 numero = quint32(desde / pagina) + 1; numero <= quint32((desde + largo - 1) / pagina) + 1;
             ++numero) {
            ++paginasMiradas;
            if (numero <= paginasAntes && !guardadas.count(numero))
                desordenes.push_back("la página " + std::to_string(numero) + " cambia antes que su diario");
        }
    }

    // Borrado el diario, el de la transacción siguiente empieza vacío.
    static int Unlink(const char* ruta)
    {
        if (QFileInfo(QString::fromUtf8(ruta)).absoluteFilePath().toStdString() == actual_->base_ + "-journal") {
            actual_->diario_.clear();
            actual_->enDisco_.clear();
        }
        return actual_->unlink_(ruta);
    }

    static inline OrdenDiarioEnDisco* actual_ = nullptr;
    std::string base_;
    bool llevado_;
    QByteArray diario_;   // lo que el archivo del diario tiene
    QByteArray enDisco_;  // lo que tenía la última vez que se llevó al disco
    int (*unlink_)(const char*) = nullptr;
    EscriturasSistema escrituras_;
    // La capa de siempre lleva un archivo al disco con fdatasync, que no deja cambiar.
    LlevadasSistema llevadas_{[](std::string_view, int descriptor) {
        Llevado(descriptor);
        return 0;
    }};
};

}  // namespace

// Cada página que el motor cambia en la base ya está guardada en su diario en el disco (o en el
// archivo, con synchronous=OFF), con la escritura juntada o no: una transacción que vuelca
// páginas, una compactación y una transacción sobre la base y una copia adjunta (como la del
// Back Up, que se mira), con cada valor de synchronous.
TEST_F(CapaArchivosPrueba, LaBaseCambiaSoloLoQueSuDiarioYaGuarda)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    struct Caso {
        const char* nombre;
        const char* sql;
        bool adjunta = false;  // con la copia adjunta como "copia", que es la que se mira
    };
    const Caso casos[] = {
        {"una transacción que cambia cada página, con la cache chica",
         "PRAGMA cache_size = 20; UPDATE T SET v = v + 1, relleno = upper(relleno)"},
        {"una compactación con la cache chica", "PRAGMA cache_size = 20; PRAGMA temp_store = FILE; VACUUM"},
        {"una transacción sobre la base y una copia adjunta, con la cache chica",
         "PRAGMA copia.cache_size = 20; BEGIN; UPDATE T SET v = v + 1; "
         "UPDATE copia.T SET v = v + 1, relleno = upper(relleno); COMMIT",
         true},
    };
    for (const Caso& caso : casos) {
        for (const char* sincronizar : {"OFF", "NORMAL", "FULL"}) {
            SCOPED_TRACE(std::string(caso.nombre) + ", synchronous " + sincronizar);
            const QString ruta = Ruta(QStringLiteral("ordenada.db"));
            const QString copia = Ruta(QStringLiteral("copia.db"));
            QFile::remove(ruta);
            QFile::remove(copia);
            CrearTablaSinCifrar(ruta);
            sqlite3* db = AbrirSinCifrar(ruta);
            ASSERT_EQ(sqlite3_exec(db, (std::string("PRAGMA synchronous = ") + sincronizar).c_str(), nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            if (caso.adjunta) {
                sqlite3_stmt* adjuntar = nullptr;
                sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS copia", -1, &adjuntar, nullptr);
                sqlite3_bind_text(adjuntar, 1, copia.toUtf8().constData(), -1, SQLITE_TRANSIENT);
                ASSERT_EQ(sqlite3_step(adjuntar), SQLITE_DONE);
                sqlite3_finalize(adjuntar);
                ASSERT_EQ(sqlite3_exec(db,
                                       (std::string("PRAGMA copia.page_size = 1024; PRAGMA copia.synchronous = ") +
                                        sincronizar + "; SELECT sqlcipher_export('copia')")
                                           .c_str(),
                                       nullptr, nullptr, nullptr),
                          SQLITE_OK);
            }
            const bool llevado = std::strcmp(sincronizar, "OFF") != 0;
            OrdenDiarioEnDisco orden(caso.adjunta ? copia : ruta, llevado);
            ASSERT_EQ(sqlite3_exec(db, caso.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
            EXPECT_GT(orden.paginasMiradas, 800);
            if (llevado) {
                EXPECT_GT(orden.diarioLlevado, 0);
            }
            EXPECT_EQ(orden.desordenes, std::vector<std::string>());
        }
    }
}

// Un lugar de un temporal cifrado que se vuelve a escribir no repite la secuencia con que se
// cifró: las dos versiones difieren en cada bloque de 16 bytes escrito (con la misma secuencia,
// su diferencia sería la de los textos), y cada una se lee como se escribió, con lo que la
// rodea.
TEST_F(CapaArchivosPrueba, UnLugarReescritoDeUnTemporalNoRepiteSuCifrado)
{
    ASSERT_TRUE(CapaArchivosMotor::Instalar());
    struct Caso {
        const char* nombre;
        int desde;
        int largo;
        int cortarEntre = -1;  // el largo al que se corta el archivo entre las dos escrituras
    };
    const Caso casos[] = {
        {.nombre = "una página entera", .desde = 2048, .largo = 1024},
        {.nombre = "parte de un tramo", .desde = 3030, .largo = 100},
        {.nombre = "entre dos tramos y más allá del fin", .desde = 7000, .largo = 3000},
        {.nombre = "más de lo que pasa de una vez", .desde = 500, .largo = 200 * 1024 + 8},
        {.nombre = "tras cortarlo por la mitad", .desde = 4500, .largo = 1500, .cortarEntre = 5000},
        {.nombre = "tras vaciarlo", .desde = 4500, .largo = 1500, .cortarEntre = 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        EscriturasCapturadas capturadas;
        ArchivoAnticipadoPrueba archivo(Anticipada(), Ruta("reescrito.db"), kAbrirTemporalCifrado);
        ASSERT_EQ(archivo.Codigo(), SQLITE_OK);
        sqlite3_file* f = archivo.Archivo();
        const sqlite3_io_methods* m = archivo.Metodos();
        QByteArray esperado(8192, 'x');  // lo que el archivo tiene
        ASSERT_EQ(m->xWrite(f, esperado.constData(), int(esperado.size()), 0), SQLITE_OK);
        QByteArray secuencias[2];  // lo cifrado xor lo escrito, cada vez
        for (int vez = 0; vez < 2; ++vez) {
            if (vez == 1 && caso.cortarEntre >= 0) {
                ASSERT_EQ(m->xTruncate(f, caso.cortarEntre), SQLITE_OK);
                esperado.truncate(caso.cortarEntre);
            }
            const QByteArray texto(caso.largo, char('a' + vez));
            ASSERT_EQ(m->xWrite(f, texto.constData(), caso.largo, caso.desde), SQLITE_OK);
            if (esperado.size() < caso.desde + caso.largo) esperado.resize(caso.desde + caso.largo, '\0');
            esperado.replace(caso.desde, caso.largo, texto);
            // Leerlo entero lo lleva al archivo.
            QByteArray leido(esperado.size(), '\0');
            ASSERT_EQ(m->xRead(f, leido.data(), int(leido.size()), 0), SQLITE_OK);
            EXPECT_TRUE(leido == esperado);
            const auto archivos = capturadas.Archivos();
            const auto temporal = std::find_if(archivos.begin(), archivos.end(), [](const auto& capturado) {
                return capturado.first.find("reescrito.db") != std::string::npos;
            });
            ASSERT_NE(temporal, archivos.end());
            secuencias[vez] = temporal->second.mid(caso.desde, caso.largo);
            for (int i = 0; i < caso.largo; ++i) secuencias[vez][i] = char(secuencias[vez][i] ^ texto[i]);
        }
        int repetidos = 0;
        for (int bloque = caso.desde / 16 * 16; bloque < caso.desde + caso.largo; bloque += 16) {
            const int inicio = std::max(bloque, caso.desde) - caso.desde;
            const int largo = std::min(bloque + 16, caso.desde + caso.largo) - caso.desde - inicio;
            if (secuencias[0].mid(inicio, largo) == secuencias[1].mid(inicio, largo)) ++repetidos;
        }
        EXPECT_EQ(repetidos, 0);
    }
}
