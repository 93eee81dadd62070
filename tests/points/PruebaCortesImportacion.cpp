#include "points/ArchivoConsolidacion.h"

#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivoConsolidacionPrueba.h"
#include "support/EntornoPrueba.h"
#include "support/ProcesoCortado.h"
#include "support/ServiciosGuionados.h"

#include <QDir>
#include <QFile>

// El programa cortado de golpe (kill -9) mientras importa un archivo de consolidación: la
// copia privada del archivo queda donde el próximo inicio la encuentra y la borra, y nada
// queda en la carpeta temporal del sistema.

namespace {

constexpr const char* kCarpetaCorteImportacion = "QUMA_CORTE_IMPORTACION";
constexpr int kGestionCorteImportacion = 2024;
constexpr int kVueltasCorteImportacion = 12;

DatosImportacion DatosCorteImportacion()
{
    DatosImportacion d;
    d.origen = kSistemaQuma;
    d.nivel = 4;
    d.nivelEmisor = 2;
    d.mes = 6;
    d.gestion = kGestionCorteImportacion;
    d.puntoId = 8;
    d.codigoPunto = QStringLiteral("PI-08");
    d.mesTexto = NombreMes(6);
    return d;
}

// El trabajo del hijo: importa el mismo archivo varias veces seguidas, así el corte cae casi
// siempre con una copia privada abierta.
PRUEBA_HIJO(CorteImportacionHijo, Importar, kCarpetaCorteImportacion)
{
    const QString carpeta = qEnvironmentVariable(kCarpetaCorteImportacion);
    FijarCarpetaPrograma(carpeta);
    ServiciosGuionados servicios;
    GestionActual = kGestionCorteImportacion;
    for (int i = 0; i < kVueltasCorteImportacion; ++i) {
        ArchivoConsolidacion copia;
        TablasImportacion t;
        ASSERT_TRUE(copia.Preparar(QDir(carpeta).filePath("punto.con")));
        ImportarInformacion(copia, DatosCorteImportacion(), t);
    }
    CerrarBaseDatos();
}

class CortesImportacion : public PruebaQuma {
protected:
    CortesImportacion()
    {
        CrearBasePrincipal();
        ArchivoConsolidacionPrueba a(Ruta("punto.con"), OrigenConsolidacion::Quma, kGestionCorteImportacion);
        a.Responsable(1, "ROSA", "4444");
        a.Dispensador(1, "JUAN", "123");
        for (int selId = 1; selId <= 200; ++selId) {
            a.Suministro(selId, 1, QStringLiteral("A%1").arg(selId), QStringLiteral("SUMINISTRO %1").arg(selId));
            a.LineaImm(6, selId, selId);
        }
    }

    // Una carpeta de programa nueva con la base, el archivo y su carpeta temporal del sistema.
    QString Preparar(const QString& nombre)
    {
        const QString destino = Ruta("corridas/" + nombre);
        QDir().mkpath(destino + "/tmp");
        for (const char* archivo : {"bdQuma.mdb", "punto.con"}) QFile::copy(Ruta(archivo), destino + '/' + archivo);
        return destino;
    }

    qint64 Correr(const QString& corrida, int corte)
    {
        return CorrerProcesoHijo(QStringLiteral("CorteImportacionHijo.*"),
                                 {{kCarpetaCorteImportacion, corrida}, {"TMPDIR", corrida + "/tmp"}}, corte);
    }

    // El próximo inicio borra los restos: no queda ninguna copia, ni aquí ni en el temporal.
    void Reiniciar(const QString& corrida)
    {
        FijarCarpetaPrograma(corrida);
        LimpiarTemporales();
        FijarCarpetaPrograma(carpeta.path());
        EXPECT_EQ(RestosCorte(corrida), QStringList());
        // Qt deja ahí su carpeta de ejecución ("runtime-<usuario>"), que no es nuestra.
        QStringList ajenos = QDir(corrida + "/tmp").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        ajenos.removeIf([](const QString& nombre) { return nombre.startsWith(QLatin1String("runtime-")); });
        EXPECT_EQ(ajenos, QStringList());
    }
};

TEST_F(CortesImportacion, UnaImportacionCortadaNoDejaCopiaPrivada)
{
    const QString completa = Preparar("completa");
    const qint64 duracion = Correr(completa, -1);
    Reiniciar(completa);
    int i = 0;
    for (const int corte : MomentosCorte(duracion, 23)) {
        SCOPED_TRACE(QStringLiteral("cortada a los %1 ms").arg(corte).toStdString());
        const QString corrida = Preparar(QString::number(i++));
        Correr(corrida, corte);
        Reiniciar(corrida);
    }
}

}  // namespace
