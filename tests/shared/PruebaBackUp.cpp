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

}  // namespace
