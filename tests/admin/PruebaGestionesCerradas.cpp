#include "ApoyoGestionesCerradas.h"

#include "admin/GestionesCerradas.h"
#include "database/Esquema.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Marcas.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/TestigoDisco.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <functional>

namespace {

const QString kDireccion2025 = QStringLiteral("\\bdQuma_2025.mdb");
const QString kPreguntaActualizar =
    "El archivo seleccionado no corresponde a la versión del Sistema QUMA.\n¿Desea que el Sistema QUMA actualice el "
    "archivo de la versión %1 a la 12?";
const QString kGestionActualizada = "El archivo se actualizó a la versión 12 correctamente.";

QByteArray LeerBytesGestion(const QString& ruta)
{
    QFile archivo(ruta);
    return QFileInfo(ruta).isFile() && archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

QString ConNombreGestion(const QString& texto, const QString& nombre) { return texto + "\n(" + nombre + ")."; }

class GestionesCerradas : public GestionCerradaPrueba {
protected:
    GestionesCerradas() { VersionBaseDatos = 12; }

    // El programa vuelve a la gestión actual, como al ingresar de nuevo.
    void VolverAGestionActual()
    {
        CerrarBaseDatos();
        GestionCerradaAbierta = false;
        BaseDatosGestion.clear();
        GestionActual = 2026;
        EtapaActual = 12;
        CodigoInstitucion = "123";
    }

    bool SinTemporales() const { return QDir(Ruta(".")).entryList({"*.quma-tmp"}, QDir::Files).isEmpty(); }

    // Si el archivo es de la versión 10 u 11, la apertura pregunta si se actualiza.
    bool PreguntaActualizar(const QString& ruta)
    {
        try {
            auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
            const int version = bd->Valor("SELECT AdmVer FROM TblAdministrativos LIMIT 1").toInt();
            return version == 10 || version == 11;
        } catch (const ErrorBaseDatos&) {
            return false;
        }
    }
};

// Cada comprobación, en su orden, con el nombre del archivo: nada cambia, ni los archivos
// ni la gestión en que trabaja el programa.
TEST_F(GestionesCerradas, CadaComprobacionRechazaConSuMensajeSinCambiarNada)
{
    const QString invalido = "El archivo no es valido o esta dañado.";
    const QString danado = "El archivo que intenta abrir esta dañado.";
    struct Caso {
        const char* nombre;
        std::function<void(BaseDatos&)> cambio;
        QString mensaje;
        IconoMensaje icono;
    } casos[] = {
        {"sin TblPuntos", [](BaseDatos& bd) { bd.EjecutarGuion("DROP TABLE TblPuntos"); }, invalido,
         IconoMensaje::Critico},
        // Un archivo de este sistema con un esquema que no es el que el programa crea está dañado.
        {"con una vista", [](BaseDatos& bd) { bd.EjecutarGuion("CREATE VIEW v AS SELECT 1"); }, danado,
         IconoMensaje::Critico},
        {"con una restricción",
         [](BaseDatos& bd) {
             bd.EjecutarGuion(
                 "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'AdmVSi TEXT COLLATE ES', "
                 "'AdmVSi TEXT COLLATE ES CHECK (length(AdmVSi) < 3)') WHERE name = 'TblAdministrativos'");
         },
         danado, IconoMensaje::Critico},
        {"con un índice que lleva otra sentencia",
         [](BaseDatos& bd) {
             bd.EjecutarGuion(
                 "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || '; DELETE FROM TblIMMCs' "
                 "WHERE name = 'IdxTblIMMCs_GesId_IMMCNro'");
         },
         danado, IconoMensaje::Critico},
        {"con una columna de más",
         [](BaseDatos& bd) { bd.EjecutarGuion("ALTER TABLE TblIMMCs ADD COLUMN IMMCOtra INTEGER"); }, danado,
         IconoMensaje::Critico},
        {"sin fila administrativa", [](BaseDatos& bd) { bd.EjecutarGuion("DELETE FROM TblAdministrativos"); }, danado,
         IconoMensaje::Critico},
        {"versión 9", [](BaseDatos& bd) { bd.EjecutarGuion("UPDATE TblAdministrativos SET AdmVer = 9"); },
         "El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada por el Sistema QUMA.",
         IconoMensaje::Exclamacion},
        {"sin una tabla de la versión", [](BaseDatos& bd) { bd.EjecutarGuion("DROP TABLE TblLotes"); }, danado,
         IconoMensaje::Critico},
        {"otra institución", [](BaseDatos& bd) { bd.EjecutarGuion("UPDATE TblAdministrativos SET AdmCod = '999'"); },
         "El archivo no corresponde a esta institución de salud.", IconoMensaje::Critico},
        // El programa carga la primera fila: otra institución ahí no se salva con una fila propia detrás.
        {"la primera fila es de otra institución",
         [](BaseDatos& bd) {
             bd.EjecutarGuion(
                 "INSERT INTO TblAdministrativos SELECT * FROM TblAdministrativos; UPDATE TblAdministrativos SET "
                 "AdmCod = '999' WHERE rowid = (SELECT min(rowid) FROM TblAdministrativos)");
         },
         danado, IconoMensaje::Critico},
        {"dos filas administrativas",
         [](BaseDatos& bd) {
             bd.EjecutarGuion(
                 "INSERT INTO TblAdministrativos SELECT * FROM TblAdministrativos; UPDATE TblAdministrativos SET "
                 "AdmCod = '999' WHERE rowid = last_insert_rowid()");
         },
         danado, IconoMensaje::Critico},
        // Una versión más nueva que la del programa no se sabe leer, aunque le falten tablas.
        {"versión 13",
         [](BaseDatos& bd) { bd.EjecutarGuion("UPDATE TblAdministrativos SET AdmVer = 13; DROP TABLE TblLotes"); },
         "El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada por el Sistema QUMA.",
         IconoMensaje::Exclamacion},
        {"la gestión no está abierta en el archivo",
         [](BaseDatos& bd) { bd.EjecutarGuion("UPDATE TblGestion SET GesAct = 0"); },
         "El archivo no contiene la gestión 2025.", IconoMensaje::Critico},
        {"sin IMMC de diciembre", [](BaseDatos& bd) { bd.EjecutarGuion("UPDATE TblIMMCs SET IMMCNro = 11"); },
         "El archivo no contiene todos los (IMMC) de la gestión 2025.", IconoMensaje::Exclamacion},
        {"sin RAAC de diciembre", [](BaseDatos& bd) { bd.EjecutarGuion("DELETE FROM TblRAACs"); },
         "El archivo no contiene todos los (RAAC) de la gestión 2025.", IconoMensaje::Exclamacion},
        {"sin CPTC del cuarto trimestre", [](BaseDatos& bd) { bd.EjecutarGuion("DELETE FROM TblCPTCs"); },
         "El archivo no contiene todos los (CPTC) de la gestión 2025.", IconoMensaje::Exclamacion},
    };
    std::vector<Caso> todos(std::begin(casos), std::end(casos));
    // Un valor administrativo que no cabe en su tipo haría fallar la carga ya dentro de la gestión.
    for (const char* columna : {"AdmTip", "AdmNiv", "AdmCt1", "AdmCt2", "AdmCt3", "AdmCt4", "AdmCt5"})
        todos.push_back({columna,
                         [columna](BaseDatos& bd) {
                             bd.EjecutarGuion(std::string("UPDATE TblAdministrativos SET ") + columna +
                                              " = 4294967297");
                         },
                         danado, IconoMensaje::Critico});
    for (const Caso& caso : todos) {
        SCOPED_TRACE(caso.nombre);
        CrearArchivoGestion("bdQuma_2025.mdb");
        caso.cambio(*Abrir("bdQuma_2025.mdb"));
        const QByteArray principal = Bytes("bdQuma.mdb");
        const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
        servicios.Limpiar();
        EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::NoHecho);
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].texto, ConNombreGestion(caso.mensaje, kDireccion2025));
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono);
        CerrarBaseDatos();
        EXPECT_EQ(Bytes("bdQuma.mdb"), principal);
        EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
        EXPECT_FALSE(GestionCerradaAbierta);
        EXPECT_TRUE(BaseDatosGestion.isEmpty());
        EXPECT_EQ(GestionActual, 2026);
        EXPECT_EQ(EtapaActual, 12);
        EXPECT_TRUE(SinTemporales());
    }

    // Lo que no es un archivo de base de datos, o un nombre fuera de la forma, no abre.
    const struct {
        const char* nombre;
        QString direccion;
        std::function<void()> preparar;
    } archivos[] = {
        {"texto", kDireccion2025, [this] { EscribirArchivo("bdQuma_2025.mdb", "no es una base"); }},
        {"carpeta", kDireccion2025,
         [this] {
             QFile::remove(Archivo2025());
             QDir().mkpath(Ruta("bdQuma_2025.mdb/dentro"));
         }},
        {"fuera de la carpeta", "\\..\\bdQuma_2025.mdb", [] {}},
        {"tubería", kDireccion2025,
         [this] {
             QDir(Archivo2025()).removeRecursively();
             ASSERT_EQ(mkfifo(QFile::encodeName(Archivo2025()).constData(), 0600), 0);
         }},
    };
    for (const auto& archivo : archivos) {
        SCOPED_TRACE(archivo.nombre);
        archivo.preparar();
        servicios.Limpiar();
        EXPECT_EQ(AbrirGestionCerrada(2025, archivo.direccion), ResultadoGestionCerrada::NoHecho);
        EXPECT_EQ(servicios.Textos(), QStringList{ConNombreGestion(invalido, archivo.direccion)});
        EXPECT_FALSE(GestionCerradaAbierta);
    }
}

// Abierta, el programa trabaja sobre el archivo de la gestión sólo para leer: las marcas
// de los reportes y el estado de los lotes viven en la conexión, los guardados se
// rechazan con un solo mensaje y la preferencia de búsqueda va a la base principal.
TEST_F(GestionesCerradas, AbiertaElProgramaLeeLaGestionSinEscribirSuArchivo)
{
    CrearArchivoGestion("bdQuma_2025.mdb");
    Insertar(*Abrir("bdQuma_2025.mdb"), "TblSeleccion", {{"SelId", 7}, {"SelCod", "S7"}, {"SelCla", 0}});
    Insertar(*Abrir("bdQuma_2025.mdb"), "TblClasificacion", {{"ClaId", 3}, {"SelId", 7}});
    const QByteArray principal = Bytes("bdQuma.mdb");
    const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
    // Una importación pudo cambiar el código en memoria: vale el de la base principal.
    CodigoInstitucion = "999";
    UsuarioActual = 0;

    EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::Hecho);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
    EXPECT_TRUE(GestionCerradaAbierta);
    EXPECT_EQ(BaseDatosGestion, kDireccion2025 + ';');
    EXPECT_EQ(GestionActual, 2025);
    EXPECT_EQ(EtapaActual, 16);
    EXPECT_EQ(CodigoInstitucion, "123");

    AbrirBaseDatos();
    EXPECT_EQ(ConexionActual().Ruta(), Archivo2025());
    EXPECT_TRUE(ConexionActual().SoloLectura());
    MarcarGrupoSeleccion(ConexionActual(), "SUM", 3, ElementoMarca::Clasificacion);
    EXPECT_EQ(ConexionActual().Valor("SELECT SelCla FROM TblSeleccion WHERE SelId = 7").toInt(), 1);
    GuardarUltimoIngreso();
    EXPECT_FALSE(EjecutarOperacion([] { EscribirBase(ConexionActual(), "DELETE FROM TblIMMCs"); }));
    EXPECT_EQ(servicios.Textos(), QStringList{MensajeSoloLectura()});
    GuardarBusquedaUsuario(1);
    EXPECT_EQ(BusquedaUsuario, 1);

    CerrarBaseDatos();
    EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
    EXPECT_NE(Bytes("bdQuma.mdb"), principal);
    EXPECT_EQ(Abrir()->Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    EXPECT_TRUE(SinTemporales());
}

// Las versiones 10 y 11: tres comprobaciones, la pregunta, la copia actualizada, las otras
// cuatro; con No el archivo queda como estaba.
TEST_F(GestionesCerradas, LasVersionesAnterioresSeActualizanSoloConSi)
{
    for (int version : {10, 11}) {
        SCOPED_TRACE(version);
        VolverAGestionActual();
        CrearArchivoGestionAnterior("bdQuma_2025.mdb", version);
        const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
        servicios.Limpiar();
        servicios.Responder({false});
        EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::NoHecho);
        EXPECT_EQ(servicios.Textos(), QStringList{kPreguntaActualizar.arg(version)});
        EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
        EXPECT_FALSE(GestionCerradaAbierta);

        servicios.Limpiar();
        servicios.Responder({true});
        EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::Hecho);
        // Las versiones viejas no tienen los departamentos: el aviso de siempre sigue.
        EXPECT_EQ(servicios.Textos().mid(0, 2), (QStringList{kPreguntaActualizar.arg(version), kGestionActualizada}));
        EXPECT_EQ(EtapaActual, 16);
        EXPECT_EQ(GestionActual, 2025);
        EXPECT_EQ(VersionBaseDatos, 12);
        CerrarBaseDatos();
        EXPECT_EQ(Abrir("bdQuma_2025.mdb")->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
        EXPECT_TRUE(SinTemporales());
    }
}

// La recuperación: las mismas comprobaciones con el nombre del Back Up, que nunca cambia;
// el archivo de la gestión sólo se escribe si todavía no existe.
TEST_F(GestionesCerradas, RecuperarPoneElBackUpComprobadoSinReemplazarNada)
{
    QDir().mkpath(Ruta("r"));
    CrearArchivoGestion("r/2024.qum", 2024);
    CrearArchivoGestion("r/otra.qum");
    Abrir("r/otra.qum")->Ejecutar("UPDATE TblAdministrativos SET AdmCod = '555'");
    CrearArchivoGestion("r/primera.qum");
    Abrir("r/primera.qum")
        ->EjecutarGuion(
            "INSERT INTO TblAdministrativos SELECT * FROM TblAdministrativos; UPDATE TblAdministrativos SET AdmCod = "
            "'555' WHERE rowid = (SELECT min(rowid) FROM TblAdministrativos)");
    CrearArchivoGestion("r/v13.qum");
    Abrir("r/v13.qum")->EjecutarGuion("UPDATE TblAdministrativos SET AdmVer = 13; DROP TABLE TblIMMC");
    CrearArchivoGestion("r/valido.qum");
    CrearArchivoGestionAnterior("r/antiguo.qum", 11);
    const QByteArray antiguo = Bytes("r/antiguo.qum");
    // Uno viejo con un índice que lleva otra sentencia: la actualización no llega a ejecutarla.
    CrearArchivoGestionAnterior("r/v11indice.qum", 11);
    Abrir("r/v11indice.qum")
        ->EjecutarGuion(
            "CREATE INDEX i ON TblIMMAs (IMMAId); PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = sql || "
            "'; DELETE FROM TblIMMCs' WHERE name = 'i'");

    struct {
        const char* respaldo;
        QString mensaje;
    } rechazos[] = {{"2024.qum", "El archivo no contiene la gestión 2025."},
                    {"otra.qum", "El archivo no corresponde a esta institución de salud."},
                    {"primera.qum", "El archivo que intenta abrir esta dañado."},
                    {"v11indice.qum", "El archivo que intenta abrir esta dañado."},
                    {"v13.qum",
                     "El archivo que intenta abrir no corresponde a una versión que pueda ser actualizada "
                     "por el Sistema QUMA."}};
    for (const auto& rechazo : rechazos) {
        servicios.Limpiar();
        EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/") + rechazo.respaldo), ResultadoGestionCerrada::NoHecho);
        EXPECT_EQ(servicios.Textos(), QStringList{ConNombreGestion(rechazo.mensaje, rechazo.respaldo)});
        EXPECT_FALSE(QFileInfo::exists(Archivo2025()));
    }

    servicios.Limpiar();
    EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/valido.qum")), ResultadoGestionCerrada::Hecho);
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Bytes("bdQuma_2025.mdb"), Bytes("r/valido.qum"));
    EXPECT_FALSE(GestionCerradaAbierta);
    EXPECT_EQ(EtapaActual, 12);

    // Ya existe: no se reemplaza.
    servicios.Limpiar();
    EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/2024.qum")), ResultadoGestionCerrada::NoHecho);
    servicios.Limpiar();
    EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/valido.qum")), ResultadoGestionCerrada::NoHecho);
    EXPECT_EQ(servicios.Textos(),
              QStringList{"No se recuperó la base de datos de la gestión 2025: el archivo \"\\bdQuma_2025.mdb\" ya "
                          "existe."});

    ASSERT_TRUE(QFile::remove(Archivo2025()));
    servicios.Limpiar();
    servicios.Responder({true});
    EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/antiguo.qum")), ResultadoGestionCerrada::Hecho);
    EXPECT_EQ(servicios.Textos(), (QStringList{kPreguntaActualizar.arg(11), kGestionActualizada}));
    EXPECT_EQ(Bytes("r/antiguo.qum"), antiguo);
    EXPECT_EQ(Abrir("bdQuma_2025.mdb")->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
    EXPECT_EQ(EtapaActual, 12);
    EXPECT_EQ(GestionActual, 2026);
    EXPECT_TRUE(SinTemporales());
}

// La base principal elegida como gestión cerrada (por un enlace con el nombre del archivo
// de la gestión) o como Back Up que recuperar no se copia por sus bytes, que soltaría los
// bloqueos del programa sobre ella: es un archivo que no sirve. Tampoco un Back Up con un
// WAL a su lado, cuyo contenido no está entero en el archivo.
TEST_F(GestionesCerradas, LaBaseMismaOUnArchivoConWalNoSeAbreNiSeRecupera)
{
    const QString invalido = "El archivo no es valido o esta dañado.";
    const QByteArray principal = Bytes("bdQuma.mdb");
    QDir().mkpath(Ruta("r"));
    CrearArchivoGestion("r/conwal.qum");
    {
        QFile wal(Ruta("r/conwal.qum-wal"));
        ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
        wal.write(QByteArray(4096, 'x'));
    }
    ASSERT_TRUE(QFile::link(Ruta("bdQuma.mdb"), Archivo2025()));
    AbrirBaseDatos();
    servicios.Limpiar();
    EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::NoHecho);
    EXPECT_EQ(servicios.Textos(), QStringList{ConNombreGestion(invalido, kDireccion2025)});
    EXPECT_FALSE(GestionCerradaAbierta);
    ASSERT_TRUE(QFile::remove(Archivo2025()));
    for (const QString& respaldo : {Ruta("bdQuma.mdb"), Ruta("r/conwal.qum")}) {
        SCOPED_TRACE(respaldo.toStdString());
        servicios.Limpiar();
        EXPECT_EQ(RecuperarGestionCerrada(2025, respaldo), ResultadoGestionCerrada::NoHecho);
        EXPECT_EQ(servicios.Textos(), QStringList{ConNombreGestion(invalido, QFileInfo(respaldo).fileName())});
        EXPECT_FALSE(QFileInfo::exists(Archivo2025()));
    }
    CerrarBaseDatos();
    EXPECT_EQ(Bytes("bdQuma.mdb"), principal);
    EXPECT_TRUE(SinTemporales());
}

TEST_F(GestionesCerradas, EliminarQuitaElArchivoOAvisaSiNoPuede)
{
    CrearArchivoGestion("bdQuma_2025.mdb");
    EXPECT_TRUE(ExisteArchivoGestion(kDireccion2025));
    EXPECT_EQ(EliminarArchivoGestion(2025), ResultadoGestionCerrada::Hecho);
    EXPECT_FALSE(ExisteArchivoGestion(kDireccion2025));
    // Ya no está: cuenta como eliminado.
    EXPECT_EQ(EliminarArchivoGestion(2025), ResultadoGestionCerrada::Hecho);
    EXPECT_TRUE(servicios.Textos().isEmpty());

    QDir().mkpath(Ruta("bdQuma_2025.mdb/dentro"));
    EXPECT_EQ(EliminarArchivoGestion(2025), ResultadoGestionCerrada::NoHecho);
    ASSERT_EQ(servicios.Textos().size(), 1);
    EXPECT_TRUE(servicios.Textos()[0].startsWith("No se pudo eliminar la base de datos de la gestión 2025.\n"));
    EXPECT_TRUE(ExisteArchivoGestion(kDireccion2025));
    EXPECT_FALSE(ExisteArchivoGestion("\\bdQuma_20255.mdb"));
}

// El archivo de una gestión cerrada que se recupera, se actualiza al abrirlo o se elimina
// queda así en el disco antes de que el programa siga: su contenido primero, y después la
// carpeta con el nombre puesto o quitado. Un corte de luz no lo devuelve a como estaba.
TEST_F(GestionesCerradas, ElArchivoDeLaGestionQuedaEnElDiscoComoLoDejoElPrograma)
{
    QDir().mkpath(Ruta("r"));
    CrearArchivoGestion("r/valido.qum");
    const struct {
        const char* camino;
        std::function<void()> cambiar;
    } casos[] = {
        {"recuperado de un Back Up",
         [&] { EXPECT_EQ(RecuperarGestionCerrada(2025, Ruta("r/valido.qum")), ResultadoGestionCerrada::Hecho); }},
        {"eliminado", [&] { EXPECT_EQ(EliminarArchivoGestion(2025), ResultadoGestionCerrada::Hecho); }},
        {"actualizado al abrirlo",
         [&] {
             CrearArchivoGestionAnterior("bdQuma_2025.mdb", 11);
             servicios.Responder({true});
             EXPECT_EQ(AbrirGestionCerrada(2025, kDireccion2025), ResultadoGestionCerrada::Hecho);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.camino);
        VolverAGestionActual();
        servicios.Limpiar();
        TestigoDisco testigo({Archivo2025()});
        caso.cambiar();
        EXPECT_TRUE(testigo.QuedoEnDisco(Archivo2025()));
    }
}

// Los archivos hostiles, como archivo de la gestión y como Back Up que se recupera: nada
// se cuelga ni se rompe, y ni la base principal ni el archivo cambian al rechazarse.
TEST_F(GestionesCerradas, LosArchivosHostilesSeRechazanSinCambiarNada)
{
    QDir().mkpath(Ruta("h"));
    CrearArchivoGestion("h/valido.qum");
    OpcionesHostiles opciones;
    opciones.tablasLeidas = {"TblPuntos", "TblAdministrativos", "TblGestion", "TblIMMCs", "TblRAACs", "TblCPTCs"};
    opciones.muestra = 6;
    opciones.revisaValores = false;
    opciones.cortes = 3;
    opciones.inversiones = 4;
    const std::vector<CasoHostil> casos =
        GenerarArchivosHostiles(Ruta("h/valido.qum"), Ruta("h"), EsquemaVersion12(), opciones);
    const QByteArray principal = Bytes("bdQuma.mdb");
    for (const CasoHostil& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        Vigilante vigilante("Gestión cerrada/" + caso.nombre, 120);
        const bool comun = QFileInfo(caso.ruta).isFile();
        const QByteArray elegido = LeerBytesGestion(caso.ruta);
        for (bool recuperar : {false, true}) {
            VolverAGestionActual();
            QFile::remove(Archivo2025());
            // Una tubería no se copia: como archivo de la gestión ya se prueban la carpeta y la tubería.
            if (!recuperar && (!comun || !QFile::copy(caso.ruta, Archivo2025()))) continue;
            const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
            if (comun && PreguntaActualizar(caso.ruta)) servicios.Responder({false});
            servicios.Limpiar();
            const ResultadoGestionCerrada resultado =
                recuperar ? RecuperarGestionCerrada(2025, caso.ruta) : AbrirGestionCerrada(2025, kDireccion2025);
            CerrarBaseDatos();
            if (caso.espera == EsperaHostil::Rechazo) {
                EXPECT_EQ(resultado, ResultadoGestionCerrada::NoHecho);
            }
            if (resultado == ResultadoGestionCerrada::NoHecho) {
                EXPECT_FALSE(servicios.Textos().isEmpty());
                EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
            }
            EXPECT_EQ(LeerBytesGestion(caso.ruta), elegido);
            EXPECT_EQ(Bytes("bdQuma.mdb"), principal);
            EXPECT_TRUE(SinTemporales());
        }
    }
}

}  // namespace
