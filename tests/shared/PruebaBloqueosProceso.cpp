#include "shared/BackUp.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "support/EntornoPrueba.h"
#include "support/ProcesoCortado.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

// Dos programas sobre la misma base: mientras una conexión de este proceso la tiene tomada
// para escribir, lo que el programa hace con ese archivo (abrir otra conexión, copiarlo,
// mirarlo) no le suelta el bloqueo. El otro programa, un proceso hijo, espera o falla; nunca
// escribe en medio de la transacción.

namespace {

constexpr const char* kArchivoBloqueoHijo = "QUMA_BLOQUEO_HIJO_ARCHIVO";

QString ResultadoBloqueo(const QString& ruta) { return ruta + QStringLiteral(".resultado"); }

// El otro programa: intenta una escritura, con la espera corta de quma.ini, y anota qué pasó.
PRUEBA_HIJO(BloqueoHijo, Escribir, kArchivoBloqueoHijo)
{
    const QString ruta = qEnvironmentVariable(kArchivoBloqueoHijo);
    FijarCarpetaPrograma(QFileInfo(ruta).absolutePath());
    QByteArray resultado;
    try {
        auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
        bd->Ejecutar("UPDATE TblAdministrativos SET AdmIns = ?", {QStringLiteral("OTRO PROGRAMA")});
        resultado = "escribió";
    } catch (const ErrorBaseDatos& error) {
        resultado = error.EsBloqueo() ? "esperó" : error.Mensaje().toUtf8();
    }
    QFile archivo(ResultadoBloqueo(ruta));
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write(resultado);
}

class BloqueosProcesoPrueba : public PruebaQuma {
protected:
    BloqueosProcesoPrueba()
    {
        CrearBasePrincipal();
        EscribirConfiguracion("[BaseDatos]\nEsperaBloqueoMs=300\n");
        QFile::copy(Ruta("bdQuma.mdb"), Ruta("bdRespaldo.mdb"));
    }

    // Lo que hizo el otro programa al intentar escribir en ese archivo.
    QByteArray OtroProgramaEscribe(const QString& ruta)
    {
        QFile::remove(ResultadoBloqueo(ruta));
        CorrerProcesoHijo(QStringLiteral("BloqueoHijo.*"), {{kArchivoBloqueoHijo, ruta}}, -1);
        QFile archivo(ResultadoBloqueo(ruta));
        return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("sin resultado");
    }
};

TEST_F(BloqueosProcesoPrueba, LoQueElProgramaHaceConUnaBaseTomadaNoSueltaSuBloqueo)
{
    struct Caso {
        const char* nombre;
        const char* archivo;  // el que está tomado
        std::function<void()> operacion;
    };
    const Caso casos[] = {
        {"otra conexión de lectura", "bdQuma.mdb",
         [] { BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura); }},
        {"la conexión principal", "bdQuma.mdb", [] { AbrirBaseDatos(); }},
        {"la copia a través del motor", "bdQuma.mdb",
         [] {
             EXPECT_TRUE(CopiarBaseDatos(RutaBaseDatos(), RutaPrograma(QStringLiteral("copia.mdb")), {},
                                         Reemplazo::SinPreguntar));
         }},
        {"la copia de respaldo", "bdQuma.mdb", [] { EXPECT_TRUE(ActualizarRespaldo()); }},
        // La principal no abre con la clave: se mira si la copia de respaldo sí abre.
        {"la revisión de la clave", "bdRespaldo.mdb",
         [this] {
             QFile::remove(RutaBaseDatos());
             BaseDatos::Crear(RutaBaseDatos(), QStringLiteral("otraclave"))->EjecutarGuion("CREATE TABLE X (a)");
             servicios.Responder({false});
             EXPECT_THROW(AbrirBaseDatos(), ProgramaTerminado);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString tomado = Ruta(caso.archivo);
        auto propia = BaseDatos::Abrir(tomado, Configuracion::ClaveBaseDatos());
        propia->EjecutarGuion("BEGIN IMMEDIATE");
        propia->Ejecutar("UPDATE TblAdministrativos SET AdmIns = ?", {QString::fromUtf8(caso.nombre)});

        caso.operacion();
        EXPECT_EQ(OtroProgramaEscribe(tomado), QByteArray("esperó"));

        EXPECT_NO_THROW(propia->EjecutarGuion("COMMIT"));
        EXPECT_EQ(propia->Valor("SELECT AdmIns FROM TblAdministrativos").toString(), QString::fromUtf8(caso.nombre));
        EXPECT_EQ(propia->Valor("PRAGMA integrity_check").toString(), "ok");
        propia.reset();
        CerrarBaseDatos();
        servicios.Limpiar();
    }
}

}  // namespace
