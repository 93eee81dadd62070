#include "admin/Herramientas.h"
#include "database/Respaldos.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/EntornoPrueba.h"
#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) mientras mueve un programa de salud, después del
// Back Up o dentro de la transacción: la base queda sana con todo movido o nada, y el Back Up
// falta o está entero.

namespace {

constexpr const char* kCarpetaCorteMover = "QUMA_CORTE_MOVER_CARPETA";

QString RespaldoCorteMover(const QString& corrida) { return corrida + QStringLiteral("/respaldos/AntesMover.qum"); }

// Lo que hace la ventana una vez confirmadas las preguntas: el Back Up y el cambio.
PRUEBA_HIJO(CorteHijoMover, Mover, kCarpetaCorteMover)
{
    const QString corrida = qEnvironmentVariable(kCarpetaCorteMover);
    FijarCarpetaPrograma(corrida + QStringLiteral("/programa"));
    ServiciosGuionados servicios;
    servicios.ElegirArchivos({RespaldoCorteMover(corrida)});
    AbrirBaseDatos();
    CargarDatosAdministrativos();
    UsuarioActual = 1;
    ASSERT_EQ(GuardarRespaldo(PedidoRespaldo(ClaseRespaldo::AntesMoverInformacion, "MAL", "TBC")),
              ResultadoRespaldo::Guardado);
    AbrirBaseDatos();
    EXPECT_EQ(MoverPrograma(100, QStringLiteral("MAL"), 101, QStringLiteral("TBC")), QString());
}

class CortesMoverPrograma : public PruebaQuma {
protected:
    CortesMoverPrograma()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        // Un libro de decenas de miles de filas del programa, para que el cambio tarde algo.
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (100, 'MALARIA', 'MAL', 1, 1), "
            "(101, 'TUBERCULOSIS', 'TBC', 1, 1);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
            "MovSal, MovNeg, MovSdo, LotId, MovFch, UsuId) "
            "SELECT i, 10, i % 300 + 1, 1 + i % 3, 100, i, 0, 0, 0, 3, 0, 0, 0, 0, i % 500 + 1, '2026-03-10', 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
            "INSERT INTO TblIMMAPs (IMMAPId, PrgId, IMMAPNro, GesId) SELECT i, 100, i, 1 FROM n;");
        CerrarBaseDatos();
        antes_ = HuellaTablas(Ruta(QStringLiteral("bdQuma.mdb")));
    }

    QString Preparar(const QString& nombre)
    {
        const QString corrida = Ruta(QStringLiteral("corridas/") + nombre);
        QDir().mkpath(corrida + QStringLiteral("/programa/Seguridad"));
        QDir().mkpath(corrida + QStringLiteral("/respaldos"));
        QFile::copy(Ruta(QStringLiteral("bdQuma.mdb")), corrida + QStringLiteral("/programa/bdQuma.mdb"));
        return corrida;
    }

    qint64 Correr(const QString& corrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijoMover.*"), {{kCarpetaCorteMover, corrida}}, corte);
    }

    // El próximo inicio borra los restos; la base está sana y movida entera o nada.
    bool Movido(const QString& corrida)
    {
        FijarCarpetaPrograma(corrida + QStringLiteral("/programa"));
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        auto bd = BaseDatos::Abrir(corrida + QStringLiteral("/programa/bdQuma.mdb"), Configuracion::ClaveBaseDatos());
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        const QString estado =
            QStringLiteral("%1 %2 %3 %4")
                .arg(bd->Valor("SELECT count(*) FROM TblMovimiento WHERE FinId = 2 AND PrgId = 100").toInt())
                .arg(bd->Valor("SELECT count(*) FROM TblIMMAPs WHERE PrgId = 100").toInt())
                .arg(bd->Valor("SELECT PrgAct FROM TblProgramas WHERE PrgId = 100").toInt())
                .arg(bd->Valor("SELECT count(*) FROM TblModificaciones").toInt());
        const bool movido = estado == QLatin1String("0 0 0 1");
        if (!movido) {
            EXPECT_EQ(HuellaTablas(*bd), antes_);
        }
        // El Back Up falta o es una copia entera de la base de antes.
        if (QFile::exists(RespaldoCorteMover(corrida))) {
            EXPECT_EQ(HuellaTablas(RespaldoCorteMover(corrida)), antes_);
        }
        return movido;
    }

    QStringList antes_;
};

TEST_F(CortesMoverPrograma, LaBaseQuedaConTodoMovidoONada)
{
    const QString completa = Preparar(QStringLiteral("completa"));
    const qint64 duracion = Correr(completa, -1);
    ASSERT_TRUE(Movido(completa));
    EXPECT_TRUE(QFile::exists(RespaldoCorteMover(completa)));

    int i = 0;
    for (const int corte : MomentosCorte(duracion, 88)) {
        SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QString::number(i++));
        Correr(corrida, corte);
        Movido(corrida);
    }
}

}  // namespace
