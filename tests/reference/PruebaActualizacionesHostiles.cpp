/*
 * Runs a series of generated variants of a valid update file through the update and judges each by
 * the table fingerprint it leaves. Correr applies the untouched file first, which yields the two
 * reference states, before and after, that JuezHostil receives. The tests supply only the contents
 * and the tables read.
 */
#include "ActualizacionAjena.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/Conexion.h"
#include "support/ArchivosHostiles.h"

#include <QDir>

namespace {

class ActualizacionesHostiles : public ActualizacionAjena {
protected:
    void Correr(const ContenidoActualizacion& contenido, const QStringList& tablasLeidas)
    {
        const TipoActualizacion& tipo = *BuscarTipoActualizacion(contenido.tipo);
        const QString valido = Ruta(contenido.tipo + ".act");
        EscribirArchivoActualizacion(valido, contenido);
        AbrirBaseDatos();
        const QStringList original = HuellaTablas(ConexionActual());
        bool aplicado = false;
        const QStringList comoValido = Probar(tipo, valido, aplicado);
        ASSERT_TRUE(aplicado) << servicios.UltimoTexto().toStdString();
        // If the valid file changed nothing, both reference states would be equal and an applied
        // variant could not be told from a refused one.
        ASSERT_NE(comoValido, original);

        QDir().mkpath(Ruta("hostiles"));
        OpcionesHostiles opciones;
        opciones.tablasLeidas = tablasLeidas;
        // Los proveedores de otro departamento no se leen.
        opciones.camposFiltro = {"TblProveedores.DepCod"};
        const std::vector<CasoHostil> casos =
            GenerarArchivosHostiles(valido, Ruta("hostiles"), EsquemaActualizacion(contenido.tipo), opciones);
        JuezHostil juez(contenido.tipo, original, comoValido);
        for (const CasoHostil& caso : casos) {
            SCOPED_TRACE(caso.nombre.toStdString());
            servicios.Limpiar();
            QStringList huella;
            {
                // Limited to this block, so the judging below does not run under the Vigilante.
                Vigilante vigilante(contenido.tipo + '/' + caso.nombre, 60);
                huella = Probar(tipo, caso.ruta, aplicado);
            }
            juez.Juzgar(caso, aplicado, huella);
        }
        juez.Informar();
    }
};

TEST_F(ActualizacionesHostiles, Medicamentos) { Correr(MedicamentosAjenos(), {"TblActualizacion", "TblMedicamentos"}); }

TEST_F(ActualizacionesHostiles, Parametros) { Correr(ParametrosAjenos(), {}); }

}  // namespace
