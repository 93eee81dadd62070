/*
 * Checks that an update file altered by hand is refused when a stored value does not fit its
 * field, and still applied when it just fits. Cambiado writes a valid file and changes one value
 * in it by SQL; Probar then runs the update and reports through aplicado whether it took effect.
 * The message shown to the user is read from servicios, which the loops clear before each case so
 * that an earlier text cannot satisfy the check.
 */
#include "ActualizacionAjena.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "support/ArchivosHostiles.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

using ActualizacionesAjenas = ActualizacionAjena;

// The placeholder takes the bare file name, as in (nombre251.act), not the full path.
const QString kDanado = QStringLiteral("El archivo seleccionado esta dañado.\n(%1).");

// Un archivo válido cambiado a mano con SQL (como lo haría quien lo arma fuera).
QString Cambiado(const QString& ruta, const ContenidoActualizacion& contenido, const std::string& sql,
                 const QVariantList& valores = {})
{
    EscribirArchivoActualizacion(ruta, contenido);
    // The update file is itself a database that opens with the key from Configuracion, so plain
    // SQL can change it once it has been written. The handle is a temporary of this statement and
    // is gone before the path is returned.
    BaseDatos::Abrir(ruta, Configuracion::ClaveBaseDatos())->Ejecutar(sql, valores);
    return ruta;
}

// Un texto más largo que su campo no se guarda: el archivo está dañado. Justo el largo
// del campo sí se aplica.
TEST_F(ActualizacionesAjenas, UnTextoMasLargoQueSuCampoEsDanio)
{
    const TipoActualizacion& medicamentos = *BuscarTipoActualizacion("AdmActMed");
    // Here largo is how many letters N are bound to the placeholder. The pair 250 and 251 pins the
    // limit of MedNom from both sides, and the ten million letters show that a huge text gets the
    // same answer as one letter too many.
    const struct {
        const char* archivo;
        const char* sql;
        int largo;
        bool aplica;
    } casos[] = {
        {"nombre250.act", "UPDATE TblMedicamentos SET MedNom = ? WHERE MedCod = 'M00001'", 250, true},
        {"nombre251.act", "UPDATE TblMedicamentos SET MedNom = ? WHERE MedCod = 'M00001'", 251, false},
        {"nombre10m.act", "UPDATE TblMedicamentos SET MedNom = ? WHERE MedCod = 'M00001'", 10'000'000, false},
        {"codigo21.act", "UPDATE TblMedicamentos SET MedCod = ? WHERE MedCod = 'M00002'", 21, false},
        {"encabezado84.act", "UPDATE TblActualizacion SET ActNom = ?", 84, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        servicios.Limpiar();
        const QString ruta = Cambiado(Ruta(caso.archivo), MedicamentosAjenos(), caso.sql, {QString(caso.largo, 'N')});
        bool aplicado = false;
        Probar(medicamentos, ruta, aplicado);
        EXPECT_EQ(aplicado, caso.aplica);
        if (!caso.aplica) {
            EXPECT_EQ(servicios.UltimoTexto(), kDanado.arg(caso.archivo));
        }
    }
}

// Los enteros de un archivo ajeno son exactos y caben: 1 + 2^32 no es 1, ni 1.9 es 1.
TEST_F(ActualizacionesAjenas, UnNumeroQueNoEsEnteroExactoEsDanio)
{
    const TipoActualizacion& medicamentos = *BuscarTipoActualizacion("AdmActMed");
    const TipoActualizacion& parametros = *BuscarTipoActualizacion("AdmActPar");
    // The large numbers are chosen for what a careless 32-bit conversion would make of them: 2^32
    // + 10 would become 10 and 2^40 would become 0, both plausible values. The text "40 años"
    // would read as 40 in a lax conversion, the very id it replaces, and go unnoticed.
    const struct {
        const char* archivo;
        const TipoActualizacion& tipo;
        const ContenidoActualizacion contenido;
        const char* sql;
        QVariant valor;
    } casos[] = {
        {"cod_grande.act", medicamentos, MedicamentosAjenos(), "UPDATE TblActualizacion SET ActCod = ?",
         qint64(1) + (qint64(1) << 32)},
        {"cod_fraccion.act", medicamentos, MedicamentosAjenos(), "UPDATE TblActualizacion SET ActCod = ?", 1.9},
        {"nivel_grande.act", medicamentos, MedicamentosAjenos(), "UPDATE TblMedicamentos SET NivCod = ?",
         qint64(1) << 40},
        {"mvs_grande.act", parametros, ParametrosAjenos(), "UPDATE TblMovimientos SET MvsId = ? WHERE MvsId = 40",
         (qint64(1) << 32) + 10},
        {"mvs_texto.act", parametros, ParametrosAjenos(), "UPDATE TblMovimientos SET MvsId = ? WHERE MvsId = 40",
         "40 años"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.archivo);
        servicios.Limpiar();
        // Starts as true, so the test also fails if Probar leaves it untouched.
        bool aplicado = true;
        Probar(caso.tipo, Cambiado(Ruta(caso.archivo), caso.contenido, caso.sql, {caso.valor}), aplicado);
        EXPECT_FALSE(aplicado);
        EXPECT_EQ(servicios.UltimoTexto(), kDanado.arg(caso.archivo));
    }
    // El mismo archivo con números exactos se aplica (un decimal entero cuenta como entero).
    bool aplicado = false;
    // Same column as the 1.9 case, so the refusal there is shown to come from the fraction and not
    // from the decimal type.
    Probar(medicamentos,
           Cambiado(Ruta("cod_exacto.act"), MedicamentosAjenos(), "UPDATE TblActualizacion SET ActCod = 1.0"),
           aplicado);
    EXPECT_TRUE(aplicado) << servicios.UltimoTexto().toStdString();
}

// Una tubería con nombre de archivo de actualización no cuelga el programa.
TEST_F(ActualizacionesAjenas, UnArchivoQueNoEsComunNoCuelga)
{
#ifdef Q_OS_WIN
    GTEST_SKIP();
#else
    const QString tuberia = Ruta("tuberia.act");
    // Opening a pipe for reading normally blocks until somebody opens it for writing, and nobody
    // does here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    bool aplicado = true;
    {
        Vigilante vigilante("tuberia.act", 60);
        Probar(*BuscarTipoActualizacion("AdmActMed"), tuberia, aplicado);
    }
    EXPECT_FALSE(aplicado);
    // The pipe is reported as a file without the expected data, not as a damaged one, so kDanado
    // does not apply.
    EXPECT_EQ(servicios.UltimoTexto(),
              "El archivo seleccionado no contiene información de Medicamentos "
              "Esenciales.\n(tuberia.act).");
#endif
}

}  // namespace
