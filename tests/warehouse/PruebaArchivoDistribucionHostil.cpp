/*
 * Feeds mutated copies of a valid distribution file to the reader and has each outcome judged.
 * Leer follows the path of the warehouse entry, reading first and then matching lines to the
 * selection, and returns a fingerprint of the database plus whatever was read. The test takes two
 * references, the untouched database and the result of the valid file, and compares each mutant
 * with them.
 */
#include "PruebaArchivoDistribucionApoyo.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Fechas.h"
#include "support/ArchivosHostiles.h"
#include "warehouse/ArchivoDistribucion.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class ArchivoDistribucionHostil : public ArchivoDistribucionPrueba {
protected:
    // Lee el archivo como la entrada: lectura y atado a la selección. La huella es la de la
    // base y, si se leyó, lo que la entrada recibiría.
    bool Leer(const QString& ruta, QStringList& huella)
    {
        // Earlier messages must go, or the count of one on rejection would include them.
        servicios.Limpiar();
        DatosDistribucion datos;
        LineasAtadas atadas;
        const bool leido = LeerArchivoDistribucion(ruta, "20102", datos);
        if (leido) {
            AbrirBaseDatos();
            atadas = AtarLineasDistribucion(ConexionActual(), datos.lineas);
        } else {
            // Un rechazo se dice siempre, con un solo mensaje.
            EXPECT_EQ(servicios.Mensajes().size(), 1u);
        }
        // The fingerprint is taken after accepted and rejected reads alike, so a rejected file
        // that altered the database would show too.
        AbrirBaseDatos();
        huella = HuellaTablas(ConexionActual());
        if (leido) {
            const CabeceraDistribucion& c = datos.cabecera;
            huella << QStringList{QString::number(c.documento),
                                  QString::number(c.fuente),
                                  QString::number(c.programa),
                                  FechaIso(c.fecha),
                                  c.codigo,
                                  c.observacion}
                          .join('|');
            for (const QStringList& fila : atadas.filas) huella << fila.join('|');
            huella << atadas.sinSuministro;
        }
        return leido;
    }
};

TEST_F(ArchivoDistribucionHostil, NingunMutanteCuelgaNiCambiaLaBaseYLosMalosSeRechazan)
{
    GuardarDistribucion8();
    const QString valido = Ruta("valido.dis");
    Exportar(8, valido);
    AbrirBaseDatos();
    const QStringList original = HuellaTablas(ConexionActual());
    QStringList comoValido;
    ASSERT_TRUE(Leer(valido, comoValido)) << servicios.UltimoTexto().toStdString();
    // The extra rows are one for the header and one for each of the four lines: 1 + 4 = 5.
    ASSERT_EQ(comoValido.size(), original.size() + 5);

    const QString carpeta = Ruta("hostiles");
    QDir().mkpath(carpeta);
    const std::vector<CasoHostil> casos = GenerarArchivosHostiles(valido, carpeta, EsquemaDistribucion(), {});
    JuezHostil juez("archivo de distribución", original, comoValido);
    for (const CasoHostil& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        QStringList huella;
        bool leido = false;
        {
            // The inner block ends the watch before judging, so it covers just the read.
            Vigilante vigilante("archivo de distribución/" + caso.nombre, 60);
            leido = Leer(caso.ruta, huella);
        }
        juez.Juzgar(caso, leido, huella);
    }
    juez.Informar();
}

}  // namespace
