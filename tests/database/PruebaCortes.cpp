#include "RespaldoConfiable.h"

#include "database/Respaldos.h"
#include "reference/AplicarActualizacion.h"
#include "reference/ArchivoActualizacion.h"
#include "reference/ExamenActualizacion.h"
#include "reference/TiposActualizacion.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Etapas.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"
#include "support/ProcesoCortado.h"
#include "support/ServiciosGuionados.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) en cualquier momento de una restauración, de un
// Back Up o de la aplicación de una actualización: la base queda sana y con su contenido
// de antes o el de después, y el próximo inicio no encuentra restos.

namespace {

const QDate kFecha(2025, 1, 15);
constexpr const char* kTarea = "QUMA_CORTE_TAREA";
constexpr const char* kCarpeta = "QUMA_CORTE_CARPETA";

// El trabajo del proceso hijo, en la carpeta que le dieron; el padre lo corta.
void Trabajar(const QString& tarea, const QString& carpeta)
{
    FijarCarpetaPrograma(carpeta);
    FijarAhora(QDateTime(QDate(2026, 12, 13), QTime(10, 30, 0)));
    ServiciosGuionados servicios;
    servicios.Responder({true, true, true, true});
    GestionActual = 2026;
    EtapaActual = 1;
    CodigoInstitucion = QStringLiteral("INS-01");
    if (tarea == "respaldo") {
        servicios.ElegirArchivos({QDir(carpeta).filePath("r/nuevo.qum")});
        GuardarRespaldo({ClaseRespaldo::AntesCerrarGestion});
    } else if (tarea == "restaurar") {
        RestaurarRespaldo(QDir(carpeta).filePath("r/valido.qum"));
    } else {
        const TipoActualizacion& tipo = *BuscarTipoActualizacion("AdmActMed");
        AbrirBaseDatos();
        CargarEtapa();
        ExamenActualizacion examen;
        if (ExaminarArchivoActualizacion(tipo, QDir(carpeta).filePath("r/medicamentos.act"), 0,
                                         ConsultarFechaRequerida(tipo.idLista), examen) == ResultadoExamen::Aceptado)
            AplicarActualizacion(tipo, examen, 0);
    }
    CerrarBaseDatos();
}

PRUEBA_HIJO(CorteHijo, Trabajar, kTarea) { Trabajar(qEnvironmentVariable(kTarea), qEnvironmentVariable(kCarpeta)); }

class Cortes : public RespaldoConfiable {
protected:
    Cortes()
    {
        {
            auto bd = Abrir("bdQuma.mdb");
            EscribirBase(*bd,
                         "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (1, 'Lista', "
                         "'2000-01-01', ?)",
                         {kFecha});
        }
        QDir().mkpath(Ruta("Seguridad"));
        GuardarBackUp("r/valido.qum");
        Abrir("bdQuma.mdb")->Ejecutar("UPDATE TblAdministrativos SET AdmIns = 'Después'");
        ContenidoActualizacion contenido{"AdmActMed", -1, "Medicamentos", kFecha, false, {}};
        TablaArchivo tabla{{"MedCod", "MedNom", "MedFof", "MedCon", "MedCos", "NivCod"}, {}};
        for (int i = 1; i <= 300; ++i)
            tabla.filas.push_back({QStringLiteral("M%1").arg(i), QStringLiteral("Medicamento %1").arg(i), "Comprimido",
                                   "1 mg", "0.5", 1});
        contenido.tablas.emplace("TblMedicamentos", tabla);
        EscribirArchivoActualizacion(Ruta("r/medicamentos.act"), contenido);
    }

    // Una carpeta de programa nueva con la base y los archivos de la prueba.
    QString Preparar(const QString& nombre)
    {
        const QString destino = Ruta("corridas/" + nombre);
        QDir().mkpath(destino + "/r");
        QDir().mkpath(destino + "/Seguridad");
        for (const char* archivo : {"bdQuma.mdb", "r/valido.qum", "r/medicamentos.act"})
            QFile::copy(Ruta(archivo), destino + '/' + archivo);
        return destino;
    }

    qint64 Correr(const QString& tarea, const QString& carpetaCorrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteHijo.*"), {{kTarea, tarea}, {kCarpeta, carpetaCorrida}}, corte);
    }

    // El próximo inicio: borra los restos y abre la base, que debe estar sana.
    QStringList Reiniciar(const QString& carpetaCorrida)
    {
        FijarCarpetaPrograma(carpetaCorrida);
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(carpetaCorrida), QStringList());
        auto bd = BaseDatos::Abrir(carpetaCorrida + "/bdQuma.mdb", Configuracion::ClaveBaseDatos());
        EXPECT_EQ(bd->Valor("PRAGMA integrity_check").toString(), "ok");
        return HuellaTablas(*bd);
    }

    void Cortar(const QString& tarea)
    {
        const QString completa = Preparar(tarea + "_completa");
        const QStringList antes = HuellaTablas(completa + "/bdQuma.mdb");
        const qint64 duracion = Correr(tarea, completa, -1);
        const QStringList despues = Reiniciar(completa);
        // La restauración deja la base del Back Up y luego anota en ella la versión del programa.
        const QStringList intermedia = HuellaTablas(Ruta("r/valido.qum"));

        int i = 0;
        for (const int corte : MomentosCorte(duracion, 19)) {
            SCOPED_TRACE(QStringLiteral("%1 cortado a los %2 ms").arg(tarea).arg(corte).toStdString());
            const QString corrida = Preparar(QStringLiteral("%1_%2").arg(tarea).arg(i++));
            Correr(tarea, corrida, corte);
            const QStringList huella = Reiniciar(corrida);
            if (tarea == "respaldo") {
                EXPECT_TRUE(huella == antes);
                // El Back Up está entero o no está.
                if (QFile::exists(corrida + "/r/nuevo.qum")) {
                    EXPECT_TRUE(HuellaTablas(corrida + "/r/nuevo.qum") == antes);
                }
            } else {
                EXPECT_TRUE(huella == antes || huella == despues || (tarea == "restaurar" && huella == intermedia));
            }
        }
    }
};

TEST_F(Cortes, Restaurar) { Cortar("restaurar"); }
TEST_F(Cortes, GuardarBackUp) { Cortar("respaldo"); }
TEST_F(Cortes, AplicarActualizacion) { Cortar("actualizar"); }

}  // namespace
