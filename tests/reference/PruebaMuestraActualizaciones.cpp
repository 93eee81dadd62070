/*
 * Builds the sample update databases twice from a data folder and checks their tables and a few
 * values, then tries LeerCsv on small files written on the spot. Malformed text must raise an
 * exception whose message starts with the file path.
 */
#include "ApoyoReferencia.h"

#include "database/ArchivosBaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"

#include <QDir>
#include <QFile>

namespace {

class MuestraPrueba : public PruebaQuma {
protected:
    QString EscribirCsv(const QString& nombre, const QByteArray& texto)
    {
        EscribirArchivo(nombre, texto);
        return Ruta(nombre);
    }
};

}  // namespace

TEST_F(MuestraPrueba, ElConjuntoDeMuestraSeArmaConSusTablasYSeRehace)
{
    const QString datos = QStringLiteral(QUMA_RECURSOS "/../tools/actualizaciones/datos");
    const QString destino = Ruta("Actualizaciones");
    // The second round finds the files of the first already in destino, so it also tests replacing
    // them.
    for (int vez = 0; vez < 2; ++vez) {
        const QStringList archivos = EscribirActualizacionesMuestra(datos, destino);
        ASSERT_EQ(archivos.size(), 8);
        for (const QString& archivo : archivos) {
            SCOPED_TRACE(archivo.toStdString());
            EXPECT_TRUE(ComprobarArchivoBaseDatos(archivo, {"TblActualizacion"}));
        }
    }
    EXPECT_EQ(QDir(destino).entryList(QDir::Files).size(), 8);  // nada de archivos a medio armar
    auto medicamentos = BaseDatos::Abrir(QDir(destino).filePath("MedicamentosEsenciales.act"),
                                         Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    // In SQL a null in any joined column makes the whole text null, so one comparison covers the
    // three columns.
    EXPECT_EQ(medicamentos->Valor("SELECT ActCod || '|' || ActNom || '|' || ActFch FROM TblActualizacion").toString(),
              "1|Lista de Medicamentos Esenciales 2025|2025-01-15");
    // typeof gives the type of the stored value: a level kept as the text '1' would fail here.
    EXPECT_EQ(medicamentos->Valor("SELECT typeof(NivCod) FROM TblMedicamentos LIMIT 1").toString(), "integer");
}

TEST_F(MuestraPrueba, ElCsvLeeComillasSaltosYFilasEnBlanco)
{
    // CRLF and bare LF both end a row, while the LF inside quotes stays in its field; the blank
    // line adds no row.
    const TablaArchivo tabla = LeerCsv(EscribirCsv("a.csv",
                                                   "Cod,Nom\r\n"
                                                   "1,\"Uno, dos\"\r\n"
                                                   "\r\n"
                                                   "2,\"Dice \"\"hola\"\"\nen dos líneas\"\n"
                                                   "3,\n"));
    EXPECT_EQ(tabla.campos, QStringList({"Cod", "Nom"}));
    ASSERT_EQ(tabla.filas.size(), 3u);
    EXPECT_EQ(tabla.filas[0], QVariantList({"1", "Uno, dos"}));
    EXPECT_EQ(tabla.filas[1], QVariantList({"2", "Dice \"hola\"\nen dos líneas"}));
    EXPECT_EQ(tabla.filas[2], QVariantList({"3", ""}));
}

TEST_F(MuestraPrueba, UnCsvMalFormadoDiceArchivoYLinea)
{
    // Without an exception the result is an empty string, which matches none of the expected
    // messages.
    const auto error = [](const QString& ruta) {
        try {
            LeerCsv(ruta);
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The header counts as row 1, so the short row "2" is row 3.
    EXPECT_EQ(error(EscribirCsv("b.csv", "Cod,Nom\n1,uno\n2\n")),
              Ruta("b.csv") + ", fila 3: tiene 1 campos y se esperaban 2");
    EXPECT_EQ(error(EscribirCsv("c.csv", "Cod,Nom\n1,\"uno\n")), Ruta("c.csv") + ": comillas sin cerrar");
    EXPECT_EQ(error(EscribirCsv("d.csv", "Cod,Nom\n1,un\"o\"\n")),
              Ruta("d.csv") + ", línea 2: comilla en medio de un campo");
}
