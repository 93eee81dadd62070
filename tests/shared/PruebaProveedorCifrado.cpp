#include "shared/ProveedorCifrado.h"
#include "support/EntornoPrueba.h"
#include "support/ProcesoCortado.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlcipher/sqlite3.h>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <thread>
#include <vector>

// El proveedor de cifrado propio y el de OpenSSL de la biblioteca escriben archivos que el
// otro lee, rechazan los mismos archivos dañados y dan los mismos datos. Las pruebas eligen
// el proveedor de las bases que abren con ProveedorCifrado::Instalar y UsarElDeLaBiblioteca:
// cada contexto de cifrado de SQLCipher copia el proveedor registrado al abrirse, así que
// las conexiones ya abiertas siguen con el suyo.

namespace {

enum class ProveedorPrueba { Propio, Biblioteca };

const ProveedorPrueba kProveedoresPrueba[] = {ProveedorPrueba::Propio, ProveedorPrueba::Biblioteca};

const char* NombreProveedorPrueba(ProveedorPrueba proveedor)
{
    return proveedor == ProveedorPrueba::Propio ? "propio" : "biblioteca";
}

void ElegirProveedorPrueba(ProveedorPrueba proveedor)
{
    if (proveedor == ProveedorPrueba::Propio) ASSERT_TRUE(ProveedorCifrado::Instalar());
    else ASSERT_TRUE(ProveedorCifrado::UsarElDeLaBiblioteca());
}

// Las bases que se abren mientras vive usan ese proveedor; al terminar vuelve el propio,
// el del entorno de prueba.
class ConProveedorPrueba {
public:
    explicit ConProveedorPrueba(ProveedorPrueba proveedor) { ElegirProveedorPrueba(proveedor); }
    ~ConProveedorPrueba() { ProveedorCifrado::Instalar(); }
    ConProveedorPrueba(const ConProveedorPrueba&) = delete;
    ConProveedorPrueba& operator=(const ConProveedorPrueba&) = delete;
};

constexpr int kFilasCifradoPrueba = 3000;
constexpr int kPaginaCifradoPrueba = 1024;

// Las filas de las pruebas: textos de largo variable que ocupan unas trescientas páginas.
const char* const kTablaCifradoPrueba = "CREATE TABLE filas(id INTEGER PRIMARY KEY, nombre TEXT, valor REAL);";
const char* const kFilasDesdeHastaCifrado =
    "WITH RECURSIVE c(x) AS (SELECT ?1 UNION ALL SELECT x + 1 FROM c WHERE x < ?2) "
    "INSERT INTO filas SELECT x, printf('fila %06d ', x) || hex(x * 2654435761) || "
    "replace(printf('%.*d', 30 + x % 70, 0), '0', char(97 + x % 26)), x * 1.25 FROM c;";

// Una conexión cruda con los ajustes de cifrado con que el programa abre sus bases.
class BaseCifradaPrueba {
public:
    BaseCifradaPrueba(const QString& ruta, const QByteArray& clave)
    {
        sqlite3_open_v2(ruta.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (!clave.isEmpty()) sqlite3_key(db_, clave.constData(), int(clave.size()));
        Ejecutar("PRAGMA cipher_page_size = 1024; PRAGMA kdf_iter = 64000; PRAGMA cipher_use_hmac = ON;");
    }
    ~BaseCifradaPrueba() { sqlite3_close_v2(db_); }
    BaseCifradaPrueba(const BaseCifradaPrueba&) = delete;
    BaseCifradaPrueba& operator=(const BaseCifradaPrueba&) = delete;

    // El código de SQLite del guion.
    int Ejecutar(const char* guion) { return sqlite3_exec(db_, guion, nullptr, nullptr, nullptr); }

    int AgregarFilas(int desde, int hasta)
    {
        sqlite3_stmt* sentencia = nullptr;
        int codigo = sqlite3_prepare_v2(db_, kFilasDesdeHastaCifrado, -1, &sentencia, nullptr);
        if (codigo != SQLITE_OK) return codigo;
        sqlite3_bind_int(sentencia, 1, desde);
        sqlite3_bind_int(sentencia, 2, hasta);
        codigo = sqlite3_step(sentencia);
        sqlite3_finalize(sentencia);
        return codigo == SQLITE_DONE ? SQLITE_OK : codigo;
    }

    // La primera columna de la primera fila, o el error.
    QString Texto(const char* sql)
    {
        sqlite3_stmt* sentencia = nullptr;
        QString texto = QStringLiteral("error");
        if (sqlite3_prepare_v2(db_, sql, -1, &sentencia, nullptr) == SQLITE_OK) {
            const int codigo = sqlite3_step(sentencia);
            if (codigo == SQLITE_ROW)
                texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 0)));
            else texto = QStringLiteral("error %1").arg(codigo);
        } else {
            texto = QStringLiteral("error %1").arg(sqlite3_errcode(db_));
        }
        sqlite3_finalize(sentencia);
        return texto;
    }

    // Resumen de todas las filas en orden, o el error que cortó la lectura.
    QString Huella()
    {
        sqlite3_stmt* sentencia = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT id, nombre, valor FROM filas ORDER BY id", -1, &sentencia, nullptr) !=
            SQLITE_OK)
            return QStringLiteral("error %1").arg(sqlite3_errcode(db_));
        QCryptographicHash resumen(QCryptographicHash::Sha256);
        int codigo;
        while ((codigo = sqlite3_step(sentencia)) == SQLITE_ROW) {
            resumen.addData(QByteArray::number(sqlite3_column_int(sentencia, 0)));
            resumen.addData(reinterpret_cast<const char*>(sqlite3_column_text(sentencia, 1)));
            resumen.addData(QByteArray::number(sqlite3_column_double(sentencia, 2)));
        }
        sqlite3_finalize(sentencia);
        if (codigo != SQLITE_DONE) return QStringLiteral("error %1").arg(codigo);
        return QString::fromLatin1(resumen.result().toHex());
    }

    sqlite3* Manejador() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// La huella de las filas de 1 a `filas` escritas sin cifrar, en memoria.
QString HuellaEsperadaCifrado(int filas = kFilasCifradoPrueba)
{
    BaseCifradaPrueba memoria(QStringLiteral(":memory:"), QByteArray());
    memoria.Ejecutar(kTablaCifradoPrueba);
    memoria.AgregarFilas(1, filas);
    return memoria.Huella();
}

// Un archivo con las filas, escrito por el proveedor elegido.
void EscribirArchivoCifrado(const QString& ruta, const QByteArray& clave)
{
    BaseCifradaPrueba base(ruta, clave);
    ASSERT_EQ(base.Ejecutar(kTablaCifradoPrueba), SQLITE_OK);
    ASSERT_EQ(base.AgregarFilas(1, kFilasCifradoPrueba), SQLITE_OK);
}

struct LecturaCifrada {
    QString huella;
    QString integridad;
};

LecturaCifrada LeerArchivoCifrado(const QString& ruta, const QByteArray& clave)
{
    BaseCifradaPrueba base(ruta, clave);
    return {base.Huella(), base.Texto("PRAGMA integrity_check")};
}

// Cada caso de escritura deja un archivo y la clave con que se lee.
struct EscrituraCifrada {
    const char* nombre;
    QByteArray (*escribir)(const QString& carpeta);  // devuelve la clave de lectura; escribe <carpeta>/base.db
};

QString RutaBaseCifrada(const QString& carpeta) { return carpeta + QStringLiteral("/base.db"); }

QByteArray EscribirSimpleCifrado(const QString& carpeta)
{
    EscribirArchivoCifrado(RutaBaseCifrada(carpeta), "clave simple");
    return "clave simple";
}

// Cambia la clave después de escribir y sigue escribiendo con la nueva.
QByteArray EscribirConCambioClave(const QString& carpeta)
{
    BaseCifradaPrueba base(RutaBaseCifrada(carpeta), "clave vieja");
    EXPECT_EQ(base.Ejecutar(kTablaCifradoPrueba), SQLITE_OK);
    EXPECT_EQ(base.AgregarFilas(1, kFilasCifradoPrueba / 2), SQLITE_OK);
    EXPECT_EQ(sqlite3_rekey(base.Manejador(), "clave nueva", 11), SQLITE_OK);
    EXPECT_EQ(base.AgregarFilas(kFilasCifradoPrueba / 2 + 1, kFilasCifradoPrueba), SQLITE_OK);
    return "clave nueva";
}

// La copia de sqlcipher_export en un archivo adjunto con su propia clave.
QByteArray EscribirCopiaExportada(const QString& carpeta)
{
    const QString origen = carpeta + QStringLiteral("/origen.db");
    EscribirArchivoCifrado(origen, "clave origen");
    BaseCifradaPrueba base(origen, "clave origen");
    const QByteArray adjuntar = "ATTACH '" + RutaBaseCifrada(carpeta).toUtf8() + "' AS copia KEY 'clave copia';";
    EXPECT_EQ(base.Ejecutar(adjuntar.constData()), SQLITE_OK);
    EXPECT_EQ(base.Texto("SELECT sqlcipher_export('copia')"), QString());
    EXPECT_EQ(base.Ejecutar("DETACH copia;"), SQLITE_OK);
    return "clave copia";
}

const EscrituraCifrada kEscriturasCifradas[] = {
    {.nombre = "simple", .escribir = EscribirSimpleCifrado},
    {.nombre = "con cambio de clave", .escribir = EscribirConCambioClave},
    {.nombre = "copia exportada", .escribir = EscribirCopiaExportada},
};

class ProveedorCifradoPrueba : public PruebaQuma {
protected:
    // Una carpeta propia para cada combinación.
    QString Carpeta(const QString& nombre)
    {
        const QString ruta = Ruta(nombre);
        QDir().mkpath(ruta);
        return ruta;
    }

    // Corre el caso con los cuatro pares de escritor y lector, cada par en su carpeta.
    template <typename Probar>
    void ConCadaPar(const QString& caso, Probar probar)
    {
        for (ProveedorPrueba escritor : kProveedoresPrueba)
            for (ProveedorPrueba lector : kProveedoresPrueba) {
                SCOPED_TRACE(QStringLiteral("%1escribe el %2, lee el %3")
                                 .arg(caso, NombreProveedorPrueba(escritor), NombreProveedorPrueba(lector))
                                 .toStdString());
                probar(escritor, lector, Carpeta(QString::number(++combinaciones_)));
            }
    }

private:
    int combinaciones_ = 0;
};

TEST_F(ProveedorCifradoPrueba, CadaProveedorLeeLoQueEscribeElOtro)
{
    const QString esperada = HuellaEsperadaCifrado();
    for (const EscrituraCifrada& caso : kEscriturasCifradas)
        ConCadaPar(QString::fromUtf8(caso.nombre) + ", ",
                   [&](ProveedorPrueba escritor, ProveedorPrueba lector, const QString& carpeta) {
                       QByteArray clave;
                       {
                           ConProveedorPrueba con(escritor);
                           clave = caso.escribir(carpeta);
                       }
                       ConProveedorPrueba con(lector);
                       const LecturaCifrada leida = LeerArchivoCifrado(RutaBaseCifrada(carpeta), clave);
                       EXPECT_EQ(leida.huella, esperada);
                       EXPECT_EQ(leida.integridad, QStringLiteral("ok"));
                   });
}

// Lo que cambia un byte de la tercera página (una hoja de la tabla): sus datos, su IV o su
// MAC. La reserva de cada página de 1024 bytes son 48: el IV (16) y el MAC (20) y relleno.
struct DanoPagina {
    const char* nombre;
    int desplazamiento;
};

const DanoPagina kDanosPagina[] = {
    {.nombre = "datos", .desplazamiento = 100},
    {.nombre = "IV", .desplazamiento = kPaginaCifradoPrueba - 48 + 5},
    {.nombre = "MAC", .desplazamiento = kPaginaCifradoPrueba - 48 + 16 + 5},
};

void CambiarByteCifrado(const QString& ruta, qint64 posicion)
{
    QFile archivo(ruta);
    ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(archivo.seek(posicion));
    char byte = 0;
    ASSERT_TRUE(archivo.getChar(&byte));
    ASSERT_TRUE(archivo.seek(posicion));
    ASSERT_TRUE(archivo.putChar(char(byte ^ 0x01)));
}

TEST_F(ProveedorCifradoPrueba, AmbosRechazanUnaPaginaCambiada)
{
    for (const DanoPagina& dano : kDanosPagina)
        ConCadaPar(QString::fromUtf8(dano.nombre) + " cambiado, ",
                   [&](ProveedorPrueba escritor, ProveedorPrueba lector, const QString& carpeta) {
                       const QString ruta = RutaBaseCifrada(carpeta);
                       {
                           ConProveedorPrueba con(escritor);
                           EscribirArchivoCifrado(ruta, "clave");
                       }
                       CambiarByteCifrado(ruta, 2 * kPaginaCifradoPrueba + dano.desplazamiento);
                       ConProveedorPrueba con(lector);
                       EXPECT_TRUE(LeerArchivoCifrado(ruta, "clave").huella.startsWith(QStringLiteral("error")));
                   });
}

// Dos páginas enteras, cada una con su IV y su MAC, cambiadas de lugar: el MAC cubre el
// número de la página.
TEST_F(ProveedorCifradoPrueba, AmbosRechazanPaginasCambiadasDeLugar)
{
    ConCadaPar(QString(), [&](ProveedorPrueba escritor, ProveedorPrueba lector, const QString& carpeta) {
        const QString ruta = RutaBaseCifrada(carpeta);
        {
            ConProveedorPrueba con(escritor);
            EscribirArchivoCifrado(ruta, "clave");
        }
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(archivo.seek(2 * kPaginaCifradoPrueba));
        const QByteArray paginas = archivo.read(2 * kPaginaCifradoPrueba);
        ASSERT_TRUE(archivo.seek(2 * kPaginaCifradoPrueba));
        archivo.write(paginas.mid(kPaginaCifradoPrueba) + paginas.left(kPaginaCifradoPrueba));
        archivo.close();
        ConProveedorPrueba con(lector);
        EXPECT_TRUE(LeerArchivoCifrado(ruta, "clave").huella.startsWith(QStringLiteral("error")));
    });
}

TEST_F(ProveedorCifradoPrueba, AmbosRechazanUnaClaveEquivocada)
{
    ConCadaPar(QString(), [&](ProveedorPrueba escritor, ProveedorPrueba lector, const QString& carpeta) {
        const QString ruta = RutaBaseCifrada(carpeta);
        {
            ConProveedorPrueba con(escritor);
            EscribirArchivoCifrado(ruta, "clave buena");
        }
        ConProveedorPrueba con(lector);
        BaseCifradaPrueba base(ruta, "clave mala");
        EXPECT_EQ(base.Texto("SELECT count(*) FROM sqlite_master"), QStringLiteral("error %1").arg(SQLITE_NOTADB));
    });
}

TEST_F(ProveedorCifradoPrueba, LaBaseDiceQueProveedorUsa)
{
    const QString ruta = Ruta(QStringLiteral("base.db"));
    {
        BaseCifradaPrueba base(ruta, "clave");
        EXPECT_EQ(base.Texto("PRAGMA cipher_provider"), QString::fromLatin1(ProveedorCifrado::kNombre));
        EXPECT_EQ(base.Texto("PRAGMA cipher"), QStringLiteral("AES-256-CBC"));
    }
    ConProveedorPrueba con(ProveedorPrueba::Biblioteca);
    BaseCifradaPrueba base(ruta, "clave");
    EXPECT_EQ(base.Texto("PRAGMA cipher_provider"), QStringLiteral("openssl"));
}

TEST(ProveedorCifradoVersion, SeInstalaSoloSobreLaVersionDeSuEstructura)
{
    struct Caso {
        const char* version;
        bool admitida;
    };
    const Caso casos[] = {
        {.version = "3.4.1", .admitida = true},   {.version = "3.4.2", .admitida = true},
        {.version = "3.40.0", .admitida = false}, {.version = "4.5.6 community", .admitida = false},
        {.version = "", .admitida = false},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(ProveedorCifrado::VersionAdmitida(QString::fromLatin1(caso.version)), caso.admitida) << caso.version;
}

// --- Un escritor cortado dentro de una transacción ---

constexpr const char* kRutaCorteCifrado = "QUMA_CIFRADO_CORTE_RUTA";
constexpr const char* kProveedorCorteCifrado = "QUMA_CIFRADO_CORTE_PROVEEDOR";

// El hijo escribe el archivo, abre una transacción que cambia todas las filas con una caché
// tan chica que vuelca páginas al archivo (el diario queda caliente) y se mata sin confirmar.
PRUEBA_HIJO(CorteHijoCifrado, EscritorMuereEnTransaccion, kRutaCorteCifrado)
{
    const QString ruta = qEnvironmentVariable(kRutaCorteCifrado);
    ElegirProveedorPrueba(qEnvironmentVariable(kProveedorCorteCifrado) == QStringLiteral("propio")
                              ? ProveedorPrueba::Propio
                              : ProveedorPrueba::Biblioteca);
    EscribirArchivoCifrado(ruta, "clave");
    BaseCifradaPrueba base(ruta, "clave");
    ASSERT_EQ(base.Ejecutar("PRAGMA cache_size = 8; BEGIN; UPDATE filas SET nombre = 'cambiada', valor = -1;"
                            "DELETE FROM filas WHERE id % 3 = 0;"),
              SQLITE_OK);
    std::raise(SIGKILL);
}

TEST_F(ProveedorCifradoPrueba, ElDiarioDeUnEscritorCortadoSeDeshaceConCualquierProveedor)
{
    const QString esperada = HuellaEsperadaCifrado();
    ConCadaPar(QString(), [&](ProveedorPrueba escritor, ProveedorPrueba lector, const QString& carpeta) {
        const QString ruta = RutaBaseCifrada(carpeta);
        CorrerProcesoHijo(QStringLiteral("CorteHijoCifrado.*"),
                          {{kRutaCorteCifrado, ruta}, {kProveedorCorteCifrado, NombreProveedorPrueba(escritor)}},
                          120000);
        ASSERT_TRUE(QFile::exists(ruta + QStringLiteral("-journal")));
        ConProveedorPrueba con(lector);
        const LecturaCifrada leida = LeerArchivoCifrado(ruta, "clave");
        EXPECT_EQ(leida.huella, esperada);
        EXPECT_EQ(leida.integridad, QStringLiteral("ok"));
        EXPECT_FALSE(QFile::exists(ruta + QStringLiteral("-journal")));
    });
}

// --- Ocho hilos, cada uno con su conexión y su archivo ---

struct LecturaHilo {
    QString proveedor;
    QString huella;
};

// Cada hilo escribe, cambia y borra filas en su archivo, y lo lee de vuelta.
std::vector<LecturaHilo> LeerEnOchoHilos(const QString& carpeta)
{
    std::vector<LecturaHilo> lecturas(8);
    std::vector<std::thread> hilos;
    for (int hilo = 0; hilo < 8; ++hilo)
        hilos.emplace_back([&, hilo] {
            const QString ruta = carpeta + QStringLiteral("/hilo%1.db").arg(hilo);
            const QByteArray clave = "clave del hilo " + QByteArray::number(hilo);
            {
                BaseCifradaPrueba base(ruta, clave);
                base.Ejecutar(kTablaCifradoPrueba);
                base.AgregarFilas(1, 1000 + 250 * hilo);
                base.Ejecutar(
                    "UPDATE filas SET valor = valor * 3, nombre = nombre || '+' WHERE id % 7 = 0;"
                    "DELETE FROM filas WHERE id % 11 = 0;");
                lecturas[hilo].proveedor = base.Texto("PRAGMA cipher_provider");
            }
            BaseCifradaPrueba base(ruta, clave);
            lecturas[hilo].huella = base.Huella() + base.Texto("PRAGMA integrity_check");
        });
    for (std::thread& hilo : hilos) hilo.join();
    return lecturas;
}

TEST_F(ProveedorCifradoPrueba, OchoHilosDanLoMismoQueConElProveedorDeLaBiblioteca)
{
    const std::vector<LecturaHilo> propias = LeerEnOchoHilos(Carpeta(QStringLiteral("propio")));
    std::vector<LecturaHilo> deBiblioteca;
    {
        ConProveedorPrueba con(ProveedorPrueba::Biblioteca);
        deBiblioteca = LeerEnOchoHilos(Carpeta(QStringLiteral("biblioteca")));
    }
    for (int hilo = 0; hilo < 8; ++hilo) {
        SCOPED_TRACE(hilo);
        EXPECT_EQ(propias[hilo].proveedor, QString::fromLatin1(ProveedorCifrado::kNombre));
        EXPECT_EQ(deBiblioteca[hilo].proveedor, QStringLiteral("openssl"));
        EXPECT_FALSE(propias[hilo].huella.startsWith(QStringLiteral("error")));
        EXPECT_TRUE(propias[hilo].huella.endsWith(QStringLiteral("ok")));
        EXPECT_EQ(propias[hilo].huella, deBiblioteca[hilo].huella);
    }
}

// --- El azar de las páginas, pedido al proveedor registrado como lo pide la biblioteca ---

// Las funciones del proveedor registrado que dan el azar (la estructura de SQLCipher 3.4:
// veinte punteros; se nombran sólo las que se usan).
struct FuncionesAzarPrueba {
    void* antes[4];
    int (*random)(void* ctx, void* buffer, int length);
    void* medio[11];
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    void* despues[2];
};
static_assert(sizeof(FuncionesAzarPrueba) == 20 * sizeof(void*));

// Un contexto de cifrado del proveedor propio, del que se piden bytes al azar.
class ContextoAzarPrueba {
public:
    ContextoAzarPrueba()
    {
        auto obtener = reinterpret_cast<FuncionesAzarPrueba* (*)()>(dlsym(RTLD_DEFAULT, "sqlcipher_get_provider"));
        if (obtener && obtener()) funciones_ = *obtener();
        if (funciones_.ctx_init && funciones_.ctx_init(&contexto_) != SQLITE_OK) contexto_ = nullptr;
    }
    ~ContextoAzarPrueba()
    {
        if (contexto_) funciones_.ctx_free(&contexto_);
    }
    ContextoAzarPrueba(const ContextoAzarPrueba&) = delete;
    ContextoAzarPrueba& operator=(const ContextoAzarPrueba&) = delete;

    bool Listo() const { return contexto_ != nullptr; }

    // Los próximos `largo` bytes, o vacío si el proveedor falló.
    QByteArray Sacar(int largo)
    {
        QByteArray bytes(largo, '\0');
        if (funciones_.random(contexto_, bytes.data(), largo) != SQLITE_OK) return QByteArray();
        return bytes;
    }

private:
    FuncionesAzarPrueba funciones_ = {};
    void* contexto_ = nullptr;
};

// Un proceso hijo que copia el contexto (con lo que tenga guardado) no da los bytes que da
// el padre a continuación.
TEST_F(ProveedorCifradoPrueba, TrasUnForkElHijoNoRepiteElAzarDelPadre)
{
    ContextoAzarPrueba contexto;
    ASSERT_TRUE(contexto.Listo());
    ASSERT_EQ(contexto.Sacar(48).size(), 48);
    int tubo[2];
    ASSERT_EQ(pipe(tubo), 0);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        close(tubo[0]);
        const QByteArray bytes = contexto.Sacar(48);
        const bool escrito = bytes.size() == 48 && write(tubo[1], bytes.constData(), 48) == 48;
        _exit(escrito ? 0 : 1);
    }
    close(tubo[1]);
    const QByteArray delPadre = contexto.Sacar(48);
    QByteArray delHijo(48, '\0');
    const ssize_t leidos = read(tubo[0], delHijo.data(), 48);
    close(tubo[0]);
    int estado = 0;
    ASSERT_EQ(waitpid(hijo, &estado, 0), hijo);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    ASSERT_EQ(leidos, 48);
    ASSERT_EQ(delPadre.size(), 48);
    EXPECT_NE(delHijo, delPadre);
    // Ni siquiera una parte: el IV son los primeros 16.
    EXPECT_NE(delHijo.left(16), delPadre.left(16));
}

// Dos contextos (el de lectura y el de escritura de una base, o dos bases) nunca dan los
// mismos bytes, ni uno repite los suyos, con pedidos de varios largos que agotan la tanda.
TEST_F(ProveedorCifradoPrueba, DosContextosNuncaDanElMismoAzar)
{
    const int largos[] = {16, 48, 1000, 5000};
    for (int largo : largos) {
        SCOPED_TRACE(largo);
        ContextoAzarPrueba uno;
        ContextoAzarPrueba otro;
        ASSERT_TRUE(uno.Listo() && otro.Listo());
        std::set<QByteArray> vistos;
        int pedidos = 0;
        for (int vuelta = 0; vuelta < 20000 / largo + 2; ++vuelta)
            for (ContextoAzarPrueba* contexto : {&uno, &otro}) {
                const QByteArray bytes = contexto->Sacar(largo);
                ASSERT_EQ(bytes.size(), largo);
                // Cada trozo de 16 (un IV) es nuevo.
                for (int desde = 0; desde + 16 <= largo; desde += 16) {
                    EXPECT_TRUE(vistos.insert(bytes.mid(desde, 16)).second) << "pedido " << pedidos;
                    ++pedidos;
                }
            }
    }
}

// --- El cifrado de una página, pedido al proveedor registrado como lo pide la biblioteca ---

// La estructura de SQLCipher 3.4: veinte punteros; se nombran sólo los que se usan.
struct FuncionesCifradoPrueba {
    void* antes[7];
    int (*cipher)(void* ctx, int mode, unsigned char* key, int key_sz, unsigned char* iv, unsigned char* in, int in_sz,
                  unsigned char* out);
    void* medio[8];
    int (*ctx_init)(void** ctx);
    int (*ctx_free)(void** ctx);
    void* despues[2];
};
static_assert(sizeof(FuncionesCifradoPrueba) == 20 * sizeof(void*));

// AES-256-CBC sin relleno con el IV dado, de una vez, para comparar.
QByteArray CifradoDeReferencia(bool cifra, const QByteArray& clave, const QByteArray& iv, const QByteArray& entrada)
{
    EVP_CIPHER_CTX* evp = EVP_CIPHER_CTX_new();
    QByteArray salida(entrada.size() + 16, '\0');
    int escrito = 0;
    int final = 0;
    const bool listo =
        EVP_CipherInit_ex(evp, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(clave.constData()),
                          reinterpret_cast<const unsigned char*>(iv.constData()), cifra ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(evp, 0) == 1 &&
        EVP_CipherUpdate(evp, reinterpret_cast<unsigned char*>(salida.data()), &escrito,
                         reinterpret_cast<const unsigned char*>(entrada.constData()), int(entrada.size())) == 1 &&
        EVP_CipherFinal_ex(evp, reinterpret_cast<unsigned char*>(salida.data()) + escrito, &final) == 1;
    EVP_CIPHER_CTX_free(evp);
    return listo ? salida.left(escrito + final) : QByteArray();
}

QByteArray Azar(int largo)
{
    QByteArray bytes(largo, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), largo);
    return bytes;
}

// Páginas de 1 KB, 4 KB y 512 bytes (sin la reserva de IV y MAC) y llamadas que no encadenan
// (vacías), seguidas en un mismo contexto: cada una da lo que da AES-CBC con su IV, también
// la que sigue a una que no encadenó.
TEST_F(ProveedorCifradoPrueba, CadaPaginaDaLoDeSuIvTrasCualquierLlamadaAnterior)
{
    ASSERT_TRUE(ProveedorCifrado::Instalar());
    auto obtener = reinterpret_cast<FuncionesCifradoPrueba* (*)()>(dlsym(RTLD_DEFAULT, "sqlcipher_get_provider"));
    ASSERT_TRUE(obtener && obtener());
    const FuncionesCifradoPrueba funciones = *obtener();
    const int largos[] = {976, 0, 976, 4048, 0, 4048, 464, 0, 0, 976};
    for (const bool cifra : {true, false}) {
        SCOPED_TRACE(cifra ? "cifrar" : "descifrar");
        void* contexto = nullptr;
        ASSERT_EQ(funciones.ctx_init(&contexto), SQLITE_OK);
        QByteArray clave = Azar(32);
        for (size_t llamada = 0; llamada < std::size(largos); ++llamada) {
            SCOPED_TRACE(llamada);
            const int largo = largos[llamada];
            QByteArray iv = Azar(16);
            QByteArray entrada = Azar(largo);
            QByteArray salida(largo, '\0');
            ASSERT_EQ(funciones.cipher(contexto, cifra ? 1 : 0, reinterpret_cast<unsigned char*>(clave.data()), 32,
                                       reinterpret_cast<unsigned char*>(iv.data()),
                                       reinterpret_cast<unsigned char*>(entrada.data()), largo,
                                       reinterpret_cast<unsigned char*>(salida.data())),
                      SQLITE_OK);
            EXPECT_EQ(salida, CifradoDeReferencia(cifra, clave, iv, entrada));
        }
        funciones.ctx_free(&contexto);
    }
}

}  // namespace
