#include "ApoyoAperturaGestion.h"

#include "admin/AperturaGestion.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresCompartidos.h"
#include "support/ArchivosHostiles.h"
#include "support/ProcesoCortado.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) en cualquier momento de la apertura de la gestión:
// la base principal queda sana con la gestión de antes o con la nueva, el archivo de la
// gestión cerrada y la copia de respaldo faltan o están enteros, y el próximo inicio no
// encuentra restos.

namespace {

constexpr const char* kCarpetaCorteApertura = "QUMA_CORTE_APERTURA_CARPETA";
const QByteArray kRespaldoAnterior = "la copia de respaldo de antes";

TEST(CorteHijoApertura, Abrir)
{
    if (!EsProcesoHijo(kCarpetaCorteApertura)) GTEST_SKIP() << "sólo corre como proceso hijo";
    FijarCarpetaPrograma(qEnvironmentVariable(kCarpetaCorteApertura));
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
    ServiciosGuionados servicios;
    TipoManejoInformacion = 0;
    UsuarioActual = 1;
    const auto apertura = PrepararApertura();
    ASSERT_TRUE(apertura.has_value());
    EXPECT_EQ(AbrirGestionSiguiente(*apertura), ResultadoApertura::Abierta);
}

class CortesApertura : public AperturaPrueba {
protected:
    CortesApertura()
    {
        SembrarReportesFinAnio();
        // Un libro y reportes de varios miles de filas, para que la apertura tarde algo.
        Abrir()->EjecutarGuion(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) SELECT i, 1, 'S' || i, 'SUM ' || i, 1 "
            "FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct, LotGen, LotNac) "
            "SELECT i, 'L' || i, '2028-06-30', '1.25', 1, 1, 0 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
            "INSERT INTO TblMovimiento (MovId, MvsId, SelId, FinId, PrgId, EntId, PosId, SalId, NegId, MovEnt, MovPos, "
            "MovSal, MovNeg, MovSdo, MovCos, MovVal, LotId, MovRec, MovFch, UsuId) "
            "SELECT i, 10, (i % 2000) / 5 + 1, 1 + i % 3, 0, i, 0, 0, 0, 3, 0, 0, 0, 0, '1.25', '0', i % 2000 + 1, 0, "
            "'2026-' || substr('0' || (1 + i % 12), -2) || '-10', 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
            "INSERT INTO TblIMM (IMMId, SelId) SELECT 1 + i % 12, i % 400 + 1 FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
            "INSERT INTO TblIMMs (IMMId, PunId, IMMNro, IMMGes) SELECT i, 1, i, 2026 FROM n;");
        CerrarBaseDatos();
        antes_ = HuellaTablas(Ruta("bdQuma.mdb"));
    }

    QString Preparar(const QString& nombre)
    {
        const QString corrida = Ruta(QStringLiteral("corridas/") + nombre);
        QDir().mkpath(corrida);
        QFile::copy(Ruta("bdQuma.mdb"), corrida + "/bdQuma.mdb");
        QFile respaldo(corrida + "/bdRespaldo.mdb");
        respaldo.open(QIODevice::WriteOnly);
        respaldo.write(kRespaldoAnterior);
        return corrida;
    }

    qint64 Correr(const QString& corrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijoApertura.*"), {{kCarpetaCorteApertura, corrida}}, corte);
    }

    // El próximo inicio borra los restos; la base principal está sana.
    QStringList Reiniciar(const QString& corrida)
    {
        FijarCarpetaPrograma(corrida);
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        auto bd = BaseDatos::Abrir(corrida + "/bdQuma.mdb", Configuracion::ClaveBaseDatos());
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        return HuellaTablas(*bd);
    }

    // Un archivo que falta, el de antes, o una copia entera de la base de antes.
    void ComprobarCopia(const QString& ruta, const QByteArray& anterior = {})
    {
        QFile archivo(ruta);
        if (!archivo.exists()) return;
        if (!anterior.isEmpty() && archivo.open(QIODevice::ReadOnly) && archivo.readAll() == anterior) return;
        EXPECT_EQ(HuellaTablas(ruta), antes_) << ruta.toStdString();
    }

    QStringList antes_;
};

TEST_F(CortesApertura, LaBaseQuedaConUnaGestionUOtraYLasCopiasEnteras)
{
    const QString completa = Preparar(QStringLiteral("completa"));
    const qint64 duracion = Correr(completa, -1);
    const QStringList despues = Reiniciar(completa);
    ASSERT_NE(despues, antes_);
    EXPECT_EQ(HuellaTablas(completa + "/bdQuma_2026.mdb"), antes_);
    EXPECT_EQ(HuellaTablas(completa + "/bdRespaldo.mdb"), antes_);

    int i = 0;
    for (const int corte : MomentosCorte(duracion, 64)) {
        SCOPED_TRACE(QStringLiteral("cortado a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QString::number(i++));
        Correr(corrida, corte);
        const QStringList huella = Reiniciar(corrida);
        EXPECT_TRUE(huella == antes_ || huella == despues);
        ComprobarCopia(corrida + "/bdQuma_2026.mdb");
        ComprobarCopia(corrida + "/bdRespaldo.mdb", kRespaldoAnterior);
    }
}

}  // namespace
