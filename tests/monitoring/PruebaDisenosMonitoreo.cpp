/*
 * Checks the cell layouts of the monitoring reports from two sides. One test pins the exact cells
 * of sixteen keys and the order in which they are written; the other two read the template files
 * and require the cells of the matching key to be among the fixed cells of the template. The same
 * helper turns a key into cell names in the three tests, so moving a cell means changing the
 * layout, the literal table and the templates together.
 */
#include "export/DisenosExportacion.h"
#include "export/Plantilla.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Las celdas de cada clave, en el orden en que se escriben.
QStringList CeldasDiseno(const QString& clave)
{
    const DisenoCabecera* diseno = BuscarDisenoReporte(clave);
    // An unknown key gives an empty list, which the literal table below rejects because each of
    // its rows expects cells.
    if (!diseno) return {};
    QStringList celdas;
    for (const EscrituraCelda& e : *diseno) celdas << NombreCelda(e.fila, e.columna);
    return celdas;
}

TEST(DisenosMonitoreo, CadaClaveEscribeSusCeldasEnSuOrden)
{
    struct Caso {
        const char* clave;
        QStringList celdas;
    };
    const Caso casos[] = {
        {"MonSumES", {"I3", "B5", "F5", "I5", "B6", "F6", "I6", "B7", "F7", "B13"}},
        {"MonSumMU", {"H3", "B5", "E5", "H5", "B6", "E6", "H6", "B7", "E7", "B13"}},
        {"MonSumCR", {"G3", "B5", "D5", "G5", "B6", "D6", "G6", "B7", "D7", "B13"}},
        {"MonPunES", {"I3", "B5", "G5", "B6", "G6", "B7", "G7", "B13"}},
        {"MonPunCRU", {"H3", "B5", "F5", "B6", "F6", "B7", "F7", "B13"}},
        {"MonPunMUU", {"G3", "B5", "E5", "B6", "E6", "B7", "E7", "B13"}},
        {"MonPunMUR", {"H3", "B5", "F5", "B6", "F6", "B7", "F7", "B13"}},
        {"MonPunCRR", {"G3", "B5", "E5", "B6", "E6", "B7", "E7", "B13"}},
        {"MonPunSEDES", {"F3", "B5", "D5", "B6", "D6", "B7", "D7", "B13"}},
        {"MonSupInd", {"B5", "B6", "B7", "B8", "B10", "B11", "B17"}},
        {"MonSupAgrES", {"H3", "B5", "G5", "B6", "G6", "B8", "G8", "B9", "H9", "B15"}},
        {"MonSupAgrCRU", {"G3", "B5", "F5", "B6", "F6", "B8", "F8", "B9", "G9", "B15"}},
        {"MonSupAgrMUU", {"F3", "B5", "E5", "B6", "E6", "B8", "E8", "B9", "F9", "B15"}},
        {"MonSupAgrMUR", {"G3", "B5", "F5", "B6", "F6", "B8", "F8", "B9", "G9", "B15"}},
        {"MonSupAgrCRR", {"F3", "B5", "E5", "B6", "E6", "B8", "E8", "B9", "F9", "B15"}},
        {"MonSupAgrSEDES", {"E3", "B5", "D5", "B6", "D6", "B8", "D8", "B9", "E9", "B15"}},
    };
    // Comparing whole lists checks the order as well as the content: for "MonSumES", I3 must come
    // first and B13 last.
    for (const Caso& caso : casos) EXPECT_EQ(CeldasDiseno(caso.clave), caso.celdas) << caso.clave;
}

// Las 24 plantillas se leen, empiezan los datos en la fila 10 y tienen cada celda de su clave.
TEST(DisenosMonitoreo, LasPlantillasTienenLasCeldasDeSuClave)
{
    const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    const QStringList nombres = recursos.entryList({"MonPun*.zok", "MonSum*.zok"}, QDir::Files);
    // The exact count keeps the loop from passing over an empty or incomplete folder.
    ASSERT_EQ(nombres.size(), 24);
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        const Plantilla plantilla = LeerPlantilla(recursos.filePath(nombre));
        EXPECT_EQ(plantilla.filaInicial, 9);  // la fila 10 de Excel
        // Drops the four characters of ".zok". A "MonPun" name is then already the key, while a
        // "MonSum" name also says what is monitored and keeps only its class: "MonSumSdoES" gives
        // "MonSumES".
        const QString base = nombre.chopped(4);
        const QString clave =
            base.startsWith(QLatin1String("MonPun")) ? base : QStringLiteral("MonSum") + base.right(2);
        QStringList enPlantilla;
        for (const CeldaFija& celda : plantilla.celdas)
            enPlantilla << NombreCelda(celda.posicion.fila, celda.posicion.columna);
        // The check goes one way: the template may hold fixed cells that the key does not write.
        for (const QString& celda : CeldasDiseno(clave))
            EXPECT_TRUE(enPlantilla.contains(celda)) << celda.toStdString();
    }
}

// Las siete de la supervisión: una unidad desde la fila 14, las listas desde la 12.
TEST(DisenosMonitoreo, LasPlantillasDeSupervisionTienenLasCeldasDeSuClave)
{
    const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    const QStringList nombres = recursos.entryList({"MonSup*.zok"}, QDir::Files);
    ASSERT_EQ(nombres.size(), 7);
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        const Plantilla plantilla = LeerPlantilla(recursos.filePath(nombre));
        const QString clave = nombre.chopped(4);
        // Rows count from zero here, so 13 is row 14 for the single unit and 11 is row 12 for the
        // lists.
        EXPECT_EQ(plantilla.filaInicial, clave == QLatin1String("MonSupInd") ? 13 : 11);
        QStringList enPlantilla;
        for (const CeldaFija& celda : plantilla.celdas)
            enPlantilla << NombreCelda(celda.posicion.fila, celda.posicion.columna);
        for (const QString& celda : CeldasDiseno(clave))
            EXPECT_TRUE(enPlantilla.contains(celda)) << celda.toStdString();
    }
}

}  // namespace
