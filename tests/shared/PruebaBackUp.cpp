#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/copias/CopiaArchivo.h"
#include "shared/disco/CapaAvance.h"
#include "shared/disco/PasoArchivos.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef Q_OS_LINUX
#include "support/LlevadasSistema.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lo que pasa justo antes del próximo cambio de nombre con renameat2, mientras una prueba lo
// pide: otro programa crea el destino, o el sistema de archivos no tiene renameat2.
struct AntesDeRenombrar {
    bool crearDestino = false;
    bool sinRenameat2 = false;
};
std::optional<AntesDeRenombrar> antesDeRenombrar;

}  // namespace

// Todo cambio de nombre del programa (y de Qt) con renameat2 pasa por aquí.
extern "C" int renameat2(int carpetaOrigen, const char* origen, int carpetaDestino, const char* destino,
                         unsigned int banderas)
{
    using Renombrar = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto real = reinterpret_cast<Renombrar>(dlsym(RTLD_NEXT, "renameat2"));
    if (antesDeRenombrar) {
        if (std::exchange(antesDeRenombrar->crearDestino, false)) {
            QFile otro(QFile::decodeName(destino));
            if (otro.open(QIODevice::WriteOnly)) otro.write("de otro programa");
        }
        if (antesDeRenombrar->sinRenameat2) return errno = EINVAL, -1;
    }
    return real(carpetaOrigen, origen, carpetaDestino, destino, banderas);
}
#endif

namespace {

QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

using BackUpPrueba = PruebaQuma;

TEST_F(BackUpPrueba, CopiaACarpetaNuevaSinPreguntar)
{
    EscribirArchivo("origen con espacios.qum", "datos");
    EXPECT_TRUE(CopiarArchivo(Ruta("origen con espacios.qum"), Ruta("Seguridad/sub/copia.qum")));
    EXPECT_EQ(Contenido(Ruta("Seguridad/sub/copia.qum")), QByteArray("datos"));
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(QDir(Ruta("Seguridad/sub")).entryList(QDir::Files), QStringList{"copia.qum"});
}

TEST_F(BackUpPrueba, SobreUnArchivoExistentePreguntaAntes)
{
    EscribirArchivo("a.qum", "nuevo");
    EscribirArchivo("b.qum", "viejo");
    servicios.Responder({false});
    EXPECT_FALSE(CopiarArchivo(Ruta("a.qum"), Ruta("b.qum")));
    EXPECT_EQ(Contenido(Ruta("b.qum")), QByteArray("viejo"));
    EXPECT_TRUE(servicios.Mensajes()[0].pregunta);
    EXPECT_TRUE(servicios.Mensajes()[0].texto.contains("b.qum"));

    servicios.Responder({true});
    EXPECT_TRUE(CopiarArchivo(Ruta("a.qum"), Ruta("b.qum")));
    EXPECT_EQ(Contenido(Ruta("b.qum")), QByteArray("nuevo"));

    servicios.Limpiar();
    EscribirArchivo("a.qum", "otro");
    EXPECT_TRUE(CopiarArchivo(Ruta("a.qum"), Ruta("b.qum"), Reemplazo::SinPreguntar));
    EXPECT_EQ(Contenido(Ruta("b.qum")), QByteArray("otro"));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(BackUpPrueba, UnaCopiaFallidaDejaElDestinoYDevuelveFalso)
{
    // Sin origen.
    EscribirArchivo("b.qum", "viejo");
    EXPECT_FALSE(CopiarArchivo(Ruta("noexiste.qum"), Ruta("b.qum"), Reemplazo::SinPreguntar));
    EXPECT_EQ(Contenido(Ruta("b.qum")), QByteArray("viejo"));
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Critico);

    // El destino es una carpeta con contenido: no se puede poner el archivo en su lugar.
    EscribirArchivo("a.qum", "nuevo");
    ASSERT_TRUE(QDir().mkpath(Ruta("destino.qum")));
    EscribirArchivo("destino.qum/dentro.txt", "x");
    servicios.Limpiar();
    EXPECT_FALSE(CopiarArchivo(Ruta("a.qum"), Ruta("destino.qum"), Reemplazo::SinPreguntar));
    EXPECT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(Contenido(Ruta("destino.qum/dentro.txt")), QByteArray("x"));
    EXPECT_EQ(QDir(carpeta.path()).entryList({"*tmp*"}, QDir::Files), QStringList());
}

TEST_F(BackUpPrueba, CompactarBorraElTrabajoYDejaLaBaseLegibleMasChica)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    EscribirBase(ConexionActual(), "UPDATE TblAdministrativos SET AdmIns = ?", {"Hospital"});
    EscribirGuionBase(ConexionActual(), "CREATE TABLE Relleno (t TEXT)");
    {
        Transaccion relleno(ConexionActual());
        for (int i = 0; i < 300; ++i) ConexionActual().Ejecutar("INSERT INTO Relleno VALUES (?)", {QString(500, 'r')});
        relleno.Confirmar();
    }
    EscribirBase(ConexionActual(), "DELETE FROM Relleno");
    const qint64 antes = QFileInfo(Ruta("bdQuma.mdb")).size();
    EscribirArchivo("bdQumaTem.mdb", "restos de otra vez");

    EXPECT_TRUE(CompactarBaseDatos(Ruta("bdQuma.mdb"), Ruta("bdQumaTem.mdb")));
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(QFileInfo::exists(Ruta("bdQumaTem.mdb")));
    EXPECT_LT(QFileInfo(Ruta("bdQuma.mdb")).size(), antes);
    AbrirBaseDatos();
    EXPECT_EQ(ConexionActual().Valor("SELECT AdmIns FROM TblAdministrativos").toString(), "Hospital");
}

// Lo que el motor escribe en archivos mientras una prueba lo mira: los bytes que van a bases
// temporales y si algún archivo recibió la marca sin cifrar.
QByteArray marcaEnClaro;
qint64 escritosTemporales = 0;
bool marcaEscrita = false;

struct ArchivoEspiado {
    ArchivoPaso paso;
    bool temporal;
};

struct CapaEspia : PasoArchivos<CapaEspia> {
    static int Escribir(sqlite3_file* f, const void* datos, int largo, sqlite3_int64 desde)
    {
        if (reinterpret_cast<ArchivoEspiado*>(f)->temporal) escritosTemporales += largo;
        if (QByteArray::fromRawData(static_cast<const char*>(datos), largo).contains(marcaEnClaro)) marcaEscrita = true;
        return PasoArchivos::Escribir(f, datos, largo, desde);
    }
    static int Abrir(sqlite3_vfs* sistema, const char* nombre, sqlite3_file* f, int banderas, int* salida)
    {
        auto* espiado = reinterpret_cast<ArchivoEspiado*>(f);
        espiado->temporal = (banderas & SQLITE_OPEN_TEMP_DB) != 0;
        return AbrirReal(sistema, nombre, &espiado->paso, Desplazamiento(sizeof(ArchivoEspiado)), banderas, salida);
    }
};

// La compactación arma su copia en un archivo temporal, no en la memoria (que crecería con la
// base), y nada de la base llega sin cifrar a ningún archivo.
TEST_F(BackUpPrueba, CompactarArmaLaCopiaEnUnArchivoCifradoYNoEnLaMemoria)
{
    marcaEnClaro = QByteArrayLiteral("QumaSinCifrar");
    CrearBasePrincipal();
    AbrirBaseDatos();
    // Lo que queda es más que la cache de la compactación: la copia entera no cabe en ella.
    EscribirGuionBase(ConexionActual(),
                      "CREATE TABLE Relleno (t TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 36000) "
                      "INSERT INTO Relleno SELECT substr(replace(hex(zeroblob(200)), '00', 'QumaSinCifrar'), 1, 2000) "
                      "|| i FROM n;"
                      "DELETE FROM Relleno WHERE rowid % 2 = 0");
    CerrarBaseDatos();
    const qint64 antes = QFileInfo(RutaBaseDatos()).size();
    ASSERT_GT(antes, 2 * qint64(kCacheTrabajoKiB) * 1024);

    sqlite3_vfs* anterior = sqlite3_vfs_find(nullptr);
    sqlite3_vfs espia = CapaEspia::Sistema(anterior, "quma-espia", sizeof(ArchivoEspiado));
    escritosTemporales = 0;
    marcaEscrita = false;
    sqlite3_vfs_register(&espia, 1);
    const bool compactada = CompactarBaseDatos(RutaBaseDatos(), Ruta("bdQumaTem.mdb"));
    sqlite3_vfs_unregister(&espia);
    sqlite3_vfs_register(anterior, 1);

    EXPECT_TRUE(compactada);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_LT(QFileInfo(RutaBaseDatos()).size(), antes);
    EXPECT_GT(escritosTemporales, 0);
    EXPECT_FALSE(marcaEscrita);
    AbrirBaseDatos();
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM Relleno").toInt(), 18000);
    EXPECT_EQ(ConexionActual().Valor("PRAGMA quick_check").toString(), "ok");
}

TEST_F(BackUpPrueba, CompactarConOtraClaveAvisaYNoTocaElArchivo)
{
    BaseDatos::Crear(Ruta("ajeno.mdb"), "otraclave")->EjecutarGuion("CREATE TABLE T (a)");
    const QByteArray antes = Contenido(Ruta("ajeno.mdb"));
    EXPECT_FALSE(CompactarBaseDatos(Ruta("ajeno.mdb"), Ruta("bdQumaTem.mdb")));
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_FALSE(servicios.Mensajes()[0].texto.isEmpty());
    EXPECT_EQ(Contenido(Ruta("ajeno.mdb")), antes);
}

// La copia de respaldo de la salida son los bytes del archivo cerrado: otro programa con
// una escritura sin confirmar que ya llegó al archivo (su cache se desbordó) no puede
// quedar en la copia. Se avisa que la base está ocupada y la copia anterior queda.
TEST_F(BackUpPrueba, LaCopiaDeLaSalidaNoTomaLoQueOtroProgramaNoConfirmo)
{
    EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=20\n");
    CrearBasePrincipal();
    EscribirArchivo("bdRespaldo.mdb", "la copia de antes");
    auto otro = BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos());
    otro->EjecutarGuion("PRAGMA cache_size = 1; BEGIN IMMEDIATE");
    for (int i = 0; i < 400; ++i)
        otro->Ejecutar("INSERT INTO TblObservaciones (ObsId, ObsTxt) VALUES (?, ?)", {1000 + i, QString(200, 'x')});

    EXPECT_FALSE(ActualizarRespaldo());
    EXPECT_EQ(Contenido(Ruta("bdRespaldo.mdb")), QByteArray("la copia de antes"));
    EXPECT_EQ(servicios.UltimoTexto(), QStringLiteral("No se pudo copiar el archivo \"%1\" en \"%2\".\n%3")
                                           .arg(QDir::toNativeSeparators(RutaBaseDatos()),
                                                QDir::toNativeSeparators(RutaRespaldo()), MensajeBaseOcupada()));

    otro->EjecutarGuion("ROLLBACK");
    otro.reset();
    servicios.Limpiar();
    EXPECT_TRUE(ActualizarRespaldo());
    EXPECT_TRUE(ComprobarArchivoBaseDatos(RutaRespaldo(), {QStringLiteral("TblAdministrativos")}));
    EXPECT_TRUE(servicios.Mensajes().empty());
}

#ifdef Q_OS_LINUX
// Las esperas al disco que oye quien cuenta una copia (CapaAvance), y la primera ida al disco
// de la copia de respaldo, que no vuelve hasta que se oyeron unas cuantas (o pasa mucho).
std::mutex mutexEsperasOidas;
std::condition_variable esperaOida;
int esperasOidas = 0;

void OirEspera(CapaAvance::Trabajo trabajo, qint64)
{
    if (trabajo != CapaAvance::Trabajo::Espera) return;
    const std::lock_guard guarda(mutexEsperasOidas);
    ++esperasOidas;
    esperaOida.notify_all();
}

bool EsperarOidas(int oidas)
{
    std::unique_lock guarda(mutexEsperasOidas);
    return esperaOida.wait_for(guarda, std::chrono::seconds(10), [oidas] { return esperasOidas >= oidas; });
}

// La copia de respaldo de una base grande va al disco de a tramos mientras se escribe: el
// final no espera, de una vez, a que el disco reciba la base entera. Mientras el disco tarda
// en recibir un tramo, quien cuenta la copia para su barra lo sigue oyendo.
TEST_F(BackUpPrueba, LaCopiaDeRespaldoVaAlDiscoDeATramosSinDejarDeAvisar)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    const qint64 filas = 5 * kTramoDiscoCopia / 2 / 32000;
    const std::string relleno =
        "CREATE TABLE Relleno (b BLOB);"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(filas) + ") INSERT INTO Relleno SELECT randomblob(32000) FROM n";
    EscribirGuionBase(ConexionActual(), relleno);
    CerrarBaseDatos();
    const qint64 tamano = QFileInfo(RutaBaseDatos()).size();
    ASSERT_GT(tamano, 2 * kTramoDiscoCopia);

    // El tamaño que tenía la copia a medio escribir cada vez que el programa la llevó al disco.
    std::vector<qint64> llevadasBackUp;
    bool copiada = false;
    bool oida = false;
    {
        LlevadasSistema llevadas([&](std::string_view, int descriptor) {
            char ruta[4096] = {};
            const std::string enlace = "/proc/self/fd/" + std::to_string(descriptor);
            struct stat datos {};
            if (::readlink(enlace.c_str(), ruta, sizeof(ruta) - 1) > 0 &&
                QString::fromLocal8Bit(ruta).contains(QLatin1String("bdRespaldo.mdb")) &&
                ::fstat(descriptor, &datos) == 0) {
                if (llevadasBackUp.empty()) oida = EsperarOidas(20);
                llevadasBackUp.push_back(datos.st_size);
            }
            return 0;
        });
        const CapaAvance::Puesta capa(OirEspera, 0);
        copiada = ActualizarRespaldo();
    }
    EXPECT_TRUE(copiada);
    EXPECT_TRUE(oida);
    EXPECT_TRUE(servicios.Mensajes().empty());
    ASSERT_FALSE(llevadasBackUp.empty());
    EXPECT_EQ(llevadasBackUp.back(), tamano);
    // Entre dos idas al disco, a lo sumo un tramo más lo que se lee de una vez.
    qint64 anterior = 0;
    for (const qint64 llevado : llevadasBackUp) {
        EXPECT_LE(llevado - anterior, kTramoDiscoCopia + (1 << 20)) << llevado;
        anterior = llevado;
    }
}

// Un nombre libre que otro programa toma entre la pregunta y el cambio de nombre no se pisa:
// el cambio se rechaza y los dos archivos quedan como estaban, también en un sistema de
// archivos sin renameat2.
TEST_F(BackUpPrueba, UnNombreLibreNoPisaElArchivoQueApareceAntesDeRenombrar)
{
    struct Caso {
        const char* nombre;
        AntesDeRenombrar antes;
        bool renombrado;
    };
    const Caso casos[] = {
        {.nombre = "el destino aparece", .antes = {.crearDestino = true}, .renombrado = false},
        {.nombre = "sin renameat2, el destino aparece",
         .antes = {.crearDestino = true, .sinRenameat2 = true},
         .renombrado = false},
        {.nombre = "sin renameat2, el destino sigue libre", .antes = {.sinRenameat2 = true}, .renombrado = true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QFile::remove(Ruta("nuevo.qum"));
        EscribirArchivo("copia.tmp", "la copia");
        QString motivo;
        antesDeRenombrar = caso.antes;
        const bool renombrado = RenombrarEnDisco(Ruta("copia.tmp"), Ruta("nuevo.qum"), DestinoNombre::Libre, motivo);
        antesDeRenombrar.reset();
        EXPECT_EQ(renombrado, caso.renombrado);
        if (caso.renombrado) {
            EXPECT_FALSE(QFile::exists(Ruta("copia.tmp")));
            EXPECT_EQ(Contenido(Ruta("nuevo.qum")), QByteArray("la copia"));
        } else {
            EXPECT_EQ(motivo, QFile::tr("Destination file exists"));
            EXPECT_EQ(Contenido(Ruta("copia.tmp")), QByteArray("la copia"));
            EXPECT_EQ(Contenido(Ruta("nuevo.qum")), QByteArray("de otro programa"));
        }
    }
}
#endif

}  // namespace
