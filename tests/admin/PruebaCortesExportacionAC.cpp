#include "ApoyoFrmAdmHerExp.h"

#include "admin/ExportacionAC.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) en cualquier momento de la exportación del AC:
// el destino queda con el archivo anterior o con el nuevo completo, la base propia no
// cambia y el próximo inicio no encuentra restos.

namespace {

constexpr const char* kCarpeta = "QUMA_CORTE_AC_CARPETA";
constexpr int kLineas = 20000;
const QByteArray kAnterior = "el AC del envío anterior";

QString Destino(const QString& corrida) { return corrida + QStringLiteral("/envios/2026-04.con"); }

// La exportación del proceso hijo, como la pide la ventana, con el reemplazo aceptado.
PRUEBA_HIJO(CorteHijoAC, Exportar, kCarpeta)
{
    const QString corrida = qEnvironmentVariable(kCarpeta);
    FijarCarpetaPrograma(corrida + QStringLiteral("/programa"));
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
    ServiciosGuionados servicios;
    servicios.ElegirArchivos({Destino(corrida)});
    servicios.Responder({true});
    AbrirBaseDatos();
    CargarDatosAdministrativos();
    CargarNombresFuentes();
    CerrarBaseDatos();
    GestionActual = 2026;
    EtapaActual = 10;
    UsuarioActual = 1;
    EXPECT_EQ(ExportarArchivoConsolidacion(4), ResultadoExportacionAC::Exportado);
}

class CortesExportacionAC : public ExportacionPrueba {
protected:
    CortesExportacionAC()
    {
        SembrarIMMC(4, QList<int>(kLineas, 1));
        antes_ = HuellaTablas(Ruta(QStringLiteral("bdQuma.mdb")));
    }

    // Una corrida nueva: la carpeta del programa con su base y el envío anterior al lado.
    QString Preparar(const QString& nombre)
    {
        const QString corrida = Ruta(QStringLiteral("corridas/") + nombre);
        QDir().mkpath(corrida + QStringLiteral("/programa"));
        QDir().mkpath(corrida + QStringLiteral("/envios"));
        QFile::copy(Ruta(QStringLiteral("bdQuma.mdb")), corrida + QStringLiteral("/programa/bdQuma.mdb"));
        QFile anterior(Destino(corrida));
        anterior.open(QIODevice::WriteOnly);
        anterior.write(kAnterior);
        return corrida;
    }

    qint64 Correr(const QString& corrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijoAC.*"), {{kCarpeta, corrida}}, corte);
    }

    // El próximo inicio borra los restos; la base propia está sana y como antes, o con la
    // fecha de uso que la exportación anota como todo ingreso.
    QStringList Reiniciar(const QString& corrida)
    {
        FijarCarpetaPrograma(corrida + QStringLiteral("/programa"));
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        auto bd = Abrir(corrida + QStringLiteral("/programa/bdQuma.mdb"));
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        return HuellaTablas(*bd);
    }

    // El destino: el archivo anterior intacto (false) o el AC nuevo entero (true).
    bool DestinoNuevo(const QString& corrida)
    {
        if (Contenido(Destino(corrida)) == kAnterior) return false;
        auto ac = Abrir(Destino(corrida));
        EXPECT_EQ(ac->Valor("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(ac->Valor("SELECT count(*) FROM TblIMMC").toInt(), kLineas);
        EXPECT_EQ(ac->Valor("SELECT count(*) FROM TblUsuarios WHERE ifnull(UsuPsw, '') <> ''").toInt(), 0);
        return true;
    }

    QStringList antes_;
};

TEST_F(CortesExportacionAC, ElDestinoQuedaConElArchivoAnteriorOConElNuevoEntero)
{
    const QString completa = Preparar(QStringLiteral("completa"));
    const qint64 duracion = Correr(completa, -1);
    const QStringList despues = Reiniciar(completa);
    QStringList cambiadas;
    for (const QString& tabla : despues)
        if (!antes_.contains(tabla)) cambiadas << tabla.section(':', 0, 0);
    EXPECT_EQ(cambiadas.join(' '), QStringLiteral("TblAdministrativos"));
    EXPECT_TRUE(DestinoNuevo(completa));

    int i = 0;
    for (const int corte : MomentosCorte(duracion, 53)) {
        SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QString::number(i++));
        Correr(corrida, corte);
        const QStringList huella = Reiniciar(corrida);
        EXPECT_TRUE(huella == antes_ || huella == despues);
        DestinoNuevo(corrida);
    }
}

}  // namespace
