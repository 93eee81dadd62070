/*
 * Feeds altered copies of one valid backup to the restore and collects the outcome of each. The
 * test first restores the valid file to get a reference fingerprint, then runs the generated cases
 * through the same helper. The judge receives, per case, whether a version came back and the
 * resulting fingerprint, and was built with the fingerprints before and after the valid restore.
 */
#include "RespaldoConfiable.h"

#include "database/Esquema.h"
#include "database/Respaldos.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "support/ArchivosHostiles.h"

#include <QDir>
#include <QFile>

namespace {

class RespaldosHostiles : public RespaldoConfiable {
protected:
    // Pone la base de antes, restaura el archivo y devuelve la huella de la base.
    QStringList Probar(const QString& ruta, const QByteArray& base, int& version)
    {
        // The connection is closed before the file is replaced, and the same bytes are written
        // back each time, so no case inherits what an earlier restore left.
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        QFile archivo(Ruta("bdQuma.mdb"));
        archivo.open(QIODevice::WriteOnly);
        archivo.write(base);
        archivo.close();
        QDir(Ruta("Seguridad")).removeRecursively();
        GestionActual = 2026;
        servicios.Limpiar();
        servicios.Responder({true, true});
        version = RestaurarRespaldo(ruta);
        return HuellaTablas(Ruta("bdQuma.mdb"));
    }
};

TEST_F(RespaldosHostiles, CadaMutanteSeRechazaOSeRestauraEntero)
{
    GuardarBackUp("r/valido.qum");
    // The backup holds 'Antes' while the live base now says 'Después'. Without this change both
    // reference fingerprints would match, and a rejected file could not be told from a restored
    // one.
    Abrir("bdQuma.mdb")->Ejecutar("UPDATE TblAdministrativos SET AdmIns = 'Después'");
    const QByteArray base = Contenido("bdQuma.mdb");
    const QStringList original = HuellaTablas(Ruta("bdQuma.mdb"));
    int version = 0;
    const QStringList comoValido = Probar(Ruta("r/valido.qum"), base, version);
    ASSERT_EQ(version, 12);
    ASSERT_NE(comoValido, original);

    QDir().mkpath(Ruta("hostiles"));
    OpcionesHostiles opciones;
    // Siempre las tablas y campos sin los que nadie ingresa, y una muestra de los demás.
    opciones.muestra = 3;
    opciones.revisaValores = false;
    opciones.cortes = 3;
    opciones.inversiones = 4;
    std::vector<CasoHostil> casos =
        GenerarArchivosHostiles(Ruta("r/valido.qum"), Ruta("hostiles"), EsquemaVersion12(), opciones);
    OpcionesHostiles esenciales;
    esenciales.tablasLeidas = {"TblUsuarios"};
    esenciales.revisaValores = false;
    esenciales.cortes = 0;
    esenciales.inversiones = 0;
    // From this second pass, limited to TblUsuarios, only cases whose name starts with "sin" join
    // the list.
    for (CasoHostil& caso :
         GenerarArchivosHostiles(Ruta("r/valido.qum"), Ruta("hostiles"), EsquemaVersion12(), esenciales))
        if (caso.nombre.startsWith("sin")) casos.push_back(caso);

    JuezHostil juez("Back Up", original, comoValido);
    for (const CasoHostil& caso : casos) {
        SCOPED_TRACE(caso.nombre.toStdString());
        QStringList huella;
        {
            // The inner scope ends the watch before the checks below run.
            Vigilante vigilante("Back Up/" + caso.nombre, 120);
            huella = Probar(caso.ruta, base, version);
        }
        EXPECT_TRUE(QDir(Ruta(".")).entryList({"*.quma-tmp"}, QDir::Files).isEmpty());
        juez.Juzgar(caso, version != 0, huella);
    }
    juez.Informar();
}

}  // namespace
