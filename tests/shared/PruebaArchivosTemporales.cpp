#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "support/EntornoPrueba.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using TemporalesPrueba = PruebaQuma;

QStringList Archivos(const QString& carpeta)
{
    QStringList lista;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) lista << QDir(carpeta).relativeFilePath(it.next());
    lista.sort();
    return lista;
}

// Lo que deja un programa cortado a mitad de una copia se borra al iniciar: sólo
// nuestros nombres, en nuestras carpetas o anotados por nosotros.
TEST_F(TemporalesPrueba, ElInicioBorraSoloLosRestosPropios)
{
    QTemporaryDir usuario;
    QDir().mkpath(Ruta("Seguridad"));
    QDir().mkpath(Ruta("Otra"));
    QDir().mkpath(Ruta("carpeta.quma-tmp"));
    for (const char* nombre : {"bdQumaAbrir.quma-tmp", "bdQumaAbrir.quma-tmp-journal", "Seguridad/x.qum.quma-tmp",
                               "bdQuma.mdb", "bdQuma.tmp", "Otra/suelto.quma-tmp", "nota.txt"})
        EscribirArchivo(nombre, "x");
    // Un temporal fuera de la carpeta, anotado mientras existía, como lo deja un corte.
    const QString fuera = QDir(usuario.path()).filePath("respaldo.qum.quma-tmp");
    const QString ajeno = QDir(usuario.path()).filePath("ajeno.quma-tmp");
    auto* temporal = new ArchivoTemporal(fuera);  // nunca se destruye: el programa se cortó
    for (const QString& ruta : {fuera, ajeno}) {
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }

    LimpiarTemporales();

    EXPECT_EQ(Archivos(carpeta.path()), (QStringList{"Otra", "Otra/suelto.quma-tmp", "Seguridad", "bdQuma.mdb",
                                                     "bdQuma.tmp", "carpeta.quma-tmp", "nota.txt"}));
    EXPECT_EQ(Archivos(usuario.path()), QStringList{"ajeno.quma-tmp"});
    temporal->Soltar();
    delete temporal;
}

// Un temporal que termina bien no deja nada anotado.
TEST_F(TemporalesPrueba, UnTemporalSoltadoNoQuedaAnotado)
{
    QTemporaryDir usuario;
    {
        ArchivoTemporal temporal(QDir(usuario.path()).filePath("a.quma-tmp"));
        EXPECT_FALSE(Archivos(carpeta.path()).isEmpty());
    }
    EXPECT_TRUE(Archivos(carpeta.path()).isEmpty());
}

// Una clave equivocada en quma.ini no llama dañada a la base ni ofrece reemplazarla.
TEST_F(TemporalesPrueba, UnaClaveEquivocadaNoOfreceRestaurar)
{
    CrearBasePrincipal();
    ASSERT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), Ruta("bdRespaldo.mdb")));
    const QByteArray antes = [&] {
        QFile archivo(Ruta("bdQuma.mdb"));
        archivo.open(QIODevice::ReadOnly);
        return archivo.readAll();
    }();
    EscribirConfiguracion("[BaseDatos]\nClave=otraclave\n");
    EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_FALSE(servicios.Mensajes()[0].pregunta);
    EXPECT_EQ(servicios.UltimoTexto(),
              "La clave configurada no abre la base de datos del Sistema QUMA.\n"
              "Revise la clave en \"quma.ini\"; la base de datos no se modificó.");
    QFile archivo(Ruta("bdQuma.mdb"));
    archivo.open(QIODevice::ReadOnly);
    EXPECT_EQ(archivo.readAll(), antes);
}

// El aviso de una base ocupada está en castellano, no en el inglés del motor.
TEST_F(TemporalesPrueba, CompactarUnaBaseOcupadaDiceQueEstaEnUso)
{
    CrearBasePrincipal();
    EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=20\n");
    auto otroPrograma = BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
    otroPrograma->EjecutarGuion("BEGIN EXCLUSIVE; UPDATE TblAdministrativos SET AdmVer = 12;");
    EXPECT_FALSE(CompactarBaseDatos(Ruta("bdQuma.mdb"), Ruta("bdQumaTem.mdb")));
    EXPECT_EQ(servicios.UltimoTexto(), MensajeBaseOcupada());
    otroPrograma->EjecutarGuion("ROLLBACK");
}

TEST_F(TemporalesPrueba, LaEsperaDeUnaBaseOcupadaTieneTope)
{
    const std::pair<const char*, int> casos[] = {{"", 5000},           {"250", 250}, {"60000", 60000},
                                                 {"999999999", 60000}, {"-1", 5000}, {"mucho", 5000}};
    for (const auto& [valor, esperado] : casos) {
        SCOPED_TRACE(valor);
        EscribirConfiguracion(QStringLiteral("[BaseDatos]\nEsperaBloqueoMs=%1\n").arg(valor));
        EXPECT_EQ(Configuracion::EsperaBloqueoMs(), esperado);
    }
}

}  // namespace
