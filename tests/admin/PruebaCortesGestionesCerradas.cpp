#include "ApoyoGestionesCerradas.h"

#include "admin/GestionesCerradas.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) mientras actualiza el archivo de una gestión
// cerrada de la versión 11, al abrirla o al recuperarla de un Back Up: el archivo de la
// gestión es el de antes (o falta, al recuperar) o el nuevo entero, el Back Up no cambia y
// el próximo inicio no encuentra restos.

namespace {

constexpr const char* kCarpetaCorteGestion = "QUMA_CORTE_GESTION_CERRADA_CARPETA";
constexpr const char* kModoCorteGestion = "QUMA_CORTE_GESTION_CERRADA_MODO";

PRUEBA_HIJO(CorteHijoGestionCerrada, Actualizar, kCarpetaCorteGestion)
{
    FijarCarpetaPrograma(qEnvironmentVariable(kCarpetaCorteGestion));
    ServiciosGuionados servicios;
    VersionBaseDatos = 12;
    EtapaActual = 13;
    servicios.Responder({true});
    const bool recuperar = qEnvironmentVariable(kModoCorteGestion) == QLatin1String("recuperar");
    const ResultadoGestionCerrada resultado = recuperar
                                                  ? RecuperarGestionCerrada(2025, RutaPrograma("r/2025.qum"))
                                                  : AbrirGestionCerrada(2025, QStringLiteral("\\bdQuma_2025.mdb"));
    EXPECT_EQ(resultado, ResultadoGestionCerrada::Hecho);
}

class CortesGestionCerrada : public GestionCerradaPrueba {
protected:
    CortesGestionCerrada()
    {
        CrearArchivoGestionAnterior("plantilla.mdb", 11);
        CerrarBaseDatos();
        anterior_ = Bytes("plantilla.mdb");
    }

    QString Preparar(const QString& nombre, bool recuperar)
    {
        const QString corrida = Ruta(QStringLiteral("corridas/") + nombre);
        QDir().mkpath(corrida + "/r");
        QFile::copy(Ruta("bdQuma.mdb"), corrida + "/bdQuma.mdb");
        QFile::copy(Ruta("plantilla.mdb"), corrida + (recuperar ? "/r/2025.qum" : "/bdQuma_2025.mdb"));
        return corrida;
    }

    qint64 Correr(const QString& corrida, bool recuperar, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijoGestionCerrada.*"),
                                 {{kCarpetaCorteGestion, corrida},
                                  {kModoCorteGestion, recuperar ? "recuperar" : "abrir"}},
                                 corte);
    }

    // El próximo inicio borra los restos; el archivo de la gestión falta (sólo al recuperar),
    // es el de antes o está entero en la versión 12. Devuelve si quedó actualizado.
    bool Revisar(const QString& corrida, bool recuperar)
    {
        FijarCarpetaPrograma(corrida);
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        if (recuperar) {
            QFile respaldo(corrida + "/r/2025.qum");
            EXPECT_TRUE(respaldo.open(QIODevice::ReadOnly) && respaldo.readAll() == anterior_);
        }
        const QString archivo = corrida + "/bdQuma_2025.mdb";
        if (recuperar && !QFileInfo::exists(archivo)) return false;
        QFile gestion(archivo);
        if (gestion.open(QIODevice::ReadOnly) && gestion.readAll() == anterior_) return false;
        auto bd = BaseDatos::Abrir(archivo, Configuracion::ClaveBaseDatos());
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(bd->Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
        return true;
    }

    QByteArray anterior_;
};

TEST_F(CortesGestionCerrada, ElArchivoQuedaElDeAntesOElNuevoEntero)
{
    for (bool recuperar : {false, true}) {
        SCOPED_TRACE(recuperar ? "recuperar" : "abrir");
        const QString nombre = recuperar ? QStringLiteral("r") : QStringLiteral("a");
        const QString completa = Preparar(nombre + "completa", recuperar);
        const qint64 duracion = Correr(completa, recuperar, -1);
        EXPECT_TRUE(Revisar(completa, recuperar));
        int i = 0;
        for (const int corte : MomentosCorte(duracion, recuperar ? 65 : 66)) {
            SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
            const QString corrida = Preparar(nombre + QString::number(i++), recuperar);
            Correr(corrida, recuperar, corte);
            Revisar(corrida, recuperar);
        }
    }
}

}  // namespace
