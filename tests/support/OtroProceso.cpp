/*
 * Writes one row to a database from a child process. The two public functions run the same child
 * test and pass it the path, and optionally a stage, in environment variables.
 */
#include "support/OtroProceso.h"

#include "shared/BaseDatos.h"
#include "shared/Configuracion.h"
#include "shared/Programa.h"
#include "support/ProcesoCortado.h"

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

constexpr const char* kBaseOtroProceso = "QUMA_BASE_OTRO_PROCESO";
constexpr const char* kEtapaOtroProceso = "QUMA_ETAPA_OTRO_PROCESO";

PRUEBA_HIJO(OtroProcesoEscritor, Escribir, kBaseOtroProceso)
{
    const QString ruta = qEnvironmentVariable(kBaseOtroProceso);
    FijarCarpetaPrograma(QFileInfo(ruta).absolutePath());
    auto bd = BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos());
    // With no wait, a lock held by another connection makes the write fail at once.
    sqlite3_busy_timeout(bd->Manejador(), 0);
    const QString etapa = qEnvironmentVariable(kEtapaOtroProceso);
    // The stage variable picks the table: with it, a TblRestriccion row; without it, an
    // observation.
    if (!etapa.isEmpty())
        bd->Ejecutar(
            "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) "
            "SELECT max(RstId) + 1, ?, '2026-12-13' FROM TblRestriccion",
            {etapa.toInt()});
    else
        bd->Ejecutar(
            "INSERT INTO TblObservaciones (ObsId, ObsTxt) "
            "SELECT coalesce(max(ObsId), 0) + 1, 'otro proceso' FROM TblObservaciones");
}

}  // namespace

void OtroProcesoRegistraEtapa(const QString& ruta, int etapa)
{
    CorrerProcesoHijo(QStringLiteral("OtroProcesoEscritor.*"),
                      {{kBaseOtroProceso, ruta}, {kEtapaOtroProceso, QString::number(etapa)}}, -1);
}

void OtroProcesoEscribeEnSeguida(const QString& ruta)
{
    CorrerProcesoHijo(QStringLiteral("OtroProcesoEscritor.*"), {{kBaseOtroProceso, ruta}}, -1);
}
