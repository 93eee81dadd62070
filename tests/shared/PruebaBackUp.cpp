#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QFile>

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
    ConexionActual().Ejecutar("UPDATE TblAdministrativos SET AdmIns = ?", {"Hospital"});
    ConexionActual().EjecutarGuion("CREATE TABLE Relleno (t TEXT)");
    for (int i = 0; i < 300; ++i) ConexionActual().Ejecutar("INSERT INTO Relleno VALUES (?)", {QString(500, 'r')});
    ConexionActual().Ejecutar("DELETE FROM Relleno");
    const qint64 antes = QFileInfo(Ruta("bdQuma.mdb")).size();
    EscribirArchivo("bdQumaTem.mdb", "restos de otra vez");

    EXPECT_TRUE(CompactarBaseDatos(Ruta("bdQuma.mdb"), Ruta("bdQumaTem.mdb")));
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(QFileInfo::exists(Ruta("bdQumaTem.mdb")));
    EXPECT_LT(QFileInfo(Ruta("bdQuma.mdb")).size(), antes);
    AbrirBaseDatos();
    EXPECT_EQ(ConexionActual().Valor("SELECT AdmIns FROM TblAdministrativos").toString(), "Hospital");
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

}  // namespace
