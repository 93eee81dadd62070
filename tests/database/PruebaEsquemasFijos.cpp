#include "database/ActualizarVersion10.h"
#include "database/ActualizarVersion11.h"
#include "database/CrearBaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"

#include <QFile>

#include <functional>

namespace {

// Lo que sqlite_master guardaba de cada esquema cuando se fijó: una línea por tabla o
// índice, como la da EsquemaGuardado. Una base nueva, una actualizada o una de las
// versiones viejas que arman las pruebas tiene que seguir saliendo igual, texto por texto:
// los archivos viajan entre instalaciones.
QStringList EsquemaFijado(const QString& nombre)
{
    QFile archivo(QStringLiteral(QUMA_FIXTURES "/esquemas/") + nombre + QStringLiteral(".txt"));
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text)) return {QStringLiteral("falta ") + archivo.fileName()};
    return QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class EsquemasFijosPrueba : public PruebaQuma {
protected:
    // La base vieja en el lugar de la principal, abierta como la deja el ingreso.
    void AbrirVieja(const std::function<void(const QString&)>& crear)
    {
        crear(Ruta("bdQuma.mdb"));
        AbrirBaseDatos();
        CargarVersionBaseDatos();
        CargarVersionSistema();
    }
};

TEST_F(EsquemasFijosPrueba, CadaBaseGuardaElEsquemaFijado)
{
    struct Caso {
        const char* nombre;
        std::function<void()> armar;
        const char* fijado;
    };
    const Caso casos[] = {
        {.nombre = "nueva",
         .armar =
             [this] {
                 CrearBaseDatos(Ruta("bdQuma.mdb"));
                 AbrirBaseDatos();
             },
         .fijado = "version12"},
        {.nombre = "versión 10 sin actualizar",
         .armar = [this] { AbrirVieja([](const QString& ruta) { CrearBaseVersion10(ruta); }); },
         .fijado = "version10"},
        {.nombre = "versión 11 sin actualizar",
         .armar = [this] { AbrirVieja([](const QString& ruta) { CrearBaseVersion11(ruta); }); },
         .fijado = "version11"},
        {.nombre = "versión 10 actualizada",
         .armar =
             [this] {
                 AbrirVieja([](const QString& ruta) { CrearBaseVersion10(ruta); });
                 ASSERT_TRUE(ActualizarVersion10());
             },
         .fijado = "version12"},
        {.nombre = "versión 11 de 2013 actualizada",
         .armar =
             [this] {
                 AbrirVieja([](const QString& ruta) { CrearBaseVersion11(ruta, 2013); });
                 ASSERT_TRUE(ActualizarVersion11(2013));
             },
         .fijado = "version12"},
        {.nombre = "versión 11 de 2014 actualizada",
         .armar =
             [this] {
                 AbrirVieja([](const QString& ruta) { CrearBaseVersion11(ruta, 2014); });
                 ASSERT_TRUE(ActualizarVersion11(2014));
             },
         .fijado = "version12"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        caso.armar();
        EXPECT_EQ(EsquemaGuardado(ConexionActual()), EsquemaFijado(QString::fromLatin1(caso.fijado)));
    }
}

}  // namespace
