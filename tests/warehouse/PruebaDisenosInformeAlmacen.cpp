/*
 * Exports the monthly warehouse reports from their real templates and reads the resulting workbook
 * back. Each case sets the shared report values (month, source and classification), passes the
 * totals as parameters, exports made-up data rows and compares single cells. The shared values
 * must be set before ExportarReporte runs, because the heading is written during the export. The
 * number of data rows varies between cases to show that what lies under the data moves with it.
 */
#include "ApoyoFrmAlmRep.h"

#include "export/Exportar.h"
#include "export/ParametrosReporte.h"
#include "shared/ValoresReporteMensual.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Las cabeceras del IMMA y del IMMA-F leídas de vuelta con el contexto que deja el visor al
// imprimir: el mes, la fuente, la clasificación de la última carga y los totales valorizados.
struct CasoInforme {
    // Serves both as the name of the template and as the report key.
    const char* clave;
    int filaInicial;
    // Decides how far down the totals and the user name end up.
    int filas;  // filas de datos
    QString fuente;
    QString clasificacion;
    QStringList celdas;  // "celda=texto"
};

// Prepares the templates before each case; the document fixture supplies the rest of the setting.
class CabeceraInformeAlmacen : public DocumentosAlmacenPrueba, public ::testing::WithParamInterface<CasoInforme> {
protected:
    CabeceraInformeAlmacen()
    {
        // QUMA_RECURSOS is joined to the text at compile time, so it has to be defined as a string
        // literal.
        const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
        for (const QString& plantilla : recursos.entryList({"QumAlmRep*.zok"}, QDir::Files))
            QFile::copy(recursos.filePath(plantilla), Ruta("Reportes/" + plantilla));
    }
};

TEST_P(CabeceraInformeAlmacen, EscribeLaCabeceraYDebajoDeLosDatosLosTotalesYElUsuario)
{
    const CasoInforme& caso = GetParam();
    // The three values are assigned in each case, even when empty, so nothing set by an earlier
    // case can reach this heading.
    MesReportado = QStringLiteral("marzo");
    FuenteReportada = caso.fuente;
    ClasificacionReportada = caso.clasificacion;
    const char* totales[] = {"1,250.00", "300.50", "120.00", "0.00", "10.25", "1,420.25"};
    ParametrosReporte parametros;
    // The six totals take positions 1 to 6, because position 0 belongs to the value from the bar.
    // The first one, "1,250.00", goes to position 1 and is expected in column G of the valued
    // report.
    for (size_t i = 0; i < 6; ++i) parametros[i + 1] = QString::fromLatin1(totales[i]);
    // Lo que la impresión toma de la barra ya no llega a la cabecera.
    parametros[0] = QStringLiteral("DE LA BARRA");
    QStringList filas;
    // Builds one row per SELECT with the codes M01, M02 and so on; the pattern gives two digits
    // only up to nine rows.
    for (int i = 1; i <= caso.filas; ++i) filas << QStringLiteral("SELECT 'M0%1' AS Cod").arg(i);
    const QString ruta = ExportarReporte(filas.join(QStringLiteral(" UNION ALL ")), {},
                                         {.Plantilla = QStringLiteral("\\Reportes\\%1.zok").arg(caso.clave),
                                          .FilaInicial = caso.filaInicial,
                                          .ClaveReporte = QString::fromLatin1(caso.clave),
                                          .ProtegerHoja = true,
                                          .Parametros = &parametros});
    // An empty path means there is no workbook to open, so the test stops here.
    ASSERT_FALSE(ruta.isEmpty());
    const LectorXlsx libro(ruta);
    ASSERT_TRUE(libro.Abierto());
    // The first code must land exactly on the starting row, with no heading row written over it.
    EXPECT_EQ(libro.Texto("A" + QString::number(caso.filaInicial)), "M01");
    for (const QString& celda : caso.celdas) {
        // "V3=" splits into the cell and an empty text, so it demands that the cell reads empty.
        // An expected text cannot contain an equals sign itself.
        const QStringList partes = celda.split('=');
        EXPECT_EQ(libro.Texto(partes[0]), partes[1]) << celda.toStdString();
    }
    EXPECT_TRUE(libro.Protegida());
}

// The expected rows follow from the first row plus the number of data rows. In the first two
// reports the user goes three rows further: 12 + 2 + 3 = 17 and 15 + 1 + 3 = 19. In the valued one
// the totals come right after the data, 14 + 2 = 16, and the user four rows below them, at 20. The
// cases with three rows also check that the place used with two is left empty.
INSTANTIATE_TEST_SUITE_P(
    Informes, CabeceraInformeAlmacen,
    ::testing::Values(
        CasoInforme{.clave = "QumAlmRepImm",
                    .filaInicial = 12,
                    .filas = 2,
                    .fuente = {},
                    .clasificacion = "ANTIBIOTICOS",
                    .celdas = {"V3=ANTIBIOTICOS", "D5=LA PAZ", "L5=El Alto", "V5=Hospital del Norte",
                               "D6=Ana Mamani Quispe", "L6=Red Norte", "V6=marzo", "C17=Luis Choque Flores"}},
        CasoInforme{.clave = "QumAlmRepImm",
                    .filaInicial = 12,
                    .filas = 3,
                    .fuente = {},
                    .clasificacion = {},
                    .celdas = {"V3=", "C17=", "C18=Luis Choque Flores"}},
        CasoInforme{.clave = "QumAlmRepImf",
                    .filaInicial = 15,
                    .filas = 2,
                    .fuente = "SUMI (ITS)",
                    .clasificacion = {},
                    .celdas = {"C5=SUMI (ITS)", "J5=", "C7=LA PAZ", "J7=El Alto", "C8=Hospital del Norte",
                               "J8=Red Norte", "C9=Ana Mamani Quispe", "J9=marzo", "C20=Luis Choque Flores"}},
        CasoInforme{.clave = "QumAlmRepImf",
                    .filaInicial = 15,
                    .filas = 1,
                    .fuente = "TODAS",
                    .clasificacion = "VACUNAS",
                    .celdas = {"C5=TODAS", "J5=VACUNAS", "C19=Luis Choque Flores"}},
        CasoInforme{.clave = "QumAlmRepImfVal",
                    .filaInicial = 14,
                    .filas = 2,
                    .fuente = "TODAS",
                    .clasificacion = "VACUNAS",
                    .celdas = {"D5=TODAS", "O5=VACUNAS", "D7=LA PAZ", "I7=El Alto", "O7=Hospital del Norte",
                               "D8=Ana Mamani Quispe", "I8=Red Norte", "O8=marzo", "G16=1,250.00", "I16=300.50",
                               "K16=120.00", "M16=0.00", "O16=10.25", "Q16=1,420.25", "C20=Luis Choque Flores"}},
        // Con tres filas, los totales y el usuario bajan una fila.
        CasoInforme{.clave = "QumAlmRepImfVal",
                    .filaInicial = 14,
                    .filas = 3,
                    .fuente = "SUMI (ITS)",
                    .clasificacion = {},
                    .celdas = {"D5=SUMI (ITS)", "O5=", "G16=", "G17=1,250.00", "Q17=1,420.25",
                               "C21=Luis Choque Flores"}}));

}  // namespace
