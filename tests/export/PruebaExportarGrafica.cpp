/*
 * Exports a grid through a chart template and inspects the resulting workbook, including the raw
 * XML of its sheet, chart and drawing. The fixture copies the template into the program folder,
 * and the tests then vary the report key, the presence of the template and the availability of the
 * desktop. The last test uses a template of its own to show how a chart tied to the data rows
 * follows them when their number changes.
 */
#include "ApoyoExportar.h"

#include "export/Exportar.h"

#include <QFile>
#include <QRegularExpression>

namespace {

class PruebaExportarGrafica : public PruebaExportar {
protected:
    // The export looks for the template in the program folder, so it has to be there before a test
    // body starts.
    PruebaExportarGrafica() { CopiarRecurso("Graficas/SelGraSelGra.zok"); }

    // La grilla de la gráfica de selección: Nro (oculta), la clase y tres totales.
    static GrillaPrueba Seleccion()
    {
        // Row 0 holds the titles, so the export has four data rows. With the first at sheet row 6
        // they end at row 9, which is where the ranges checked below come from.
        return GrillaPrueba(
            {{"Nro", "Selección", "Seleccionados Total", "Seleccionados Esenciales", "Seleccionados NO Esenciales"},
             {"1", "Suministros", "120", "100", "20"},
             {"2", "Medicamentos", "80", "70", "10"},
             {"3", "Insumos", "30", "25", "5"},
             {"4", "Reactivos", "10", "5", "5"}});
    }
};

TEST_F(PruebaExportarGrafica, LaGraficaDibujaLosDatosExportados)
{
    const QString ruta = ExportarGrafica(Seleccion(), {.Plantilla = "\\Graficas\\SelGraSelGra.zok",
                                                       .FilaInicial = 6,
                                                       .EscribirCabecera = false,
                                                       .ClaveReporte = "SelGraSel",
                                                       .ProtegerHoja = true});
    ASSERT_FALSE(ruta.isEmpty());
    // The name is that of the template, not of the report key, followed by the date and time; the
    // exact comparison needs the test clock to stand still.
    EXPECT_TRUE(ruta.endsWith("Exportados/SelGraSelGra_20261213-103000.xlsx"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("A6"), "Suministros");
    EXPECT_EQ(libro.Texto("A9"), "Reactivos");
    EXPECT_EQ(libro.Numero("D6"), 120.0);  // números, para que la gráfica los dibuje
    EXPECT_EQ(libro.Numero("F9"), 5.0);
    EXPECT_FALSE(libro.TieneValor("B6"));  // la columna 0 de la grilla no se lee
    // Las columnas B y C no reciben nada: van ocultas y la tabla impresa no tiene huecos.
    const QByteArray hoja = libro.Archivo("xl/worksheets/sheet1.xml");
    // Columns count from one in the sheet XML, so 2 to 3 means B and C.
    EXPECT_TRUE(QString::fromUtf8(hoja).contains(QRegularExpression(R"(<col min="2" max="3"[^>]*hidden="1")")))
        << hoja.left(600).toStdString();
    EXPECT_EQ(libro.Texto("D5"), "Seleccionados Total");
    EXPECT_TRUE(libro.Protegida());

    // Stops the test here if there is no chart, because first() below needs a non-empty list.
    ASSERT_EQ(libro.Graficas().size(), 1);
    const QString grafica = QString::fromUtf8(libro.Archivo(libro.Graficas().first()));
    EXPECT_TRUE(grafica.contains("<c:barChart>"));
    EXPECT_TRUE(grafica.contains("QUMA!$A$6:$A$9"));
    // One series per total, in columns D, E and F, over the same rows 6 to 9 as the categories.
    for (const char* serie : {"QUMA!$D$6:$D$9", "QUMA!$E$6:$E$9", "QUMA!$F$6:$F$9"})
        EXPECT_TRUE(grafica.contains(serie)) << serie;
}

// Keys are case-sensitive: "selgrasel" does not match "SelGraSel", so no rows are written, yet the
// workbook still opens with the template's title and chart.
TEST_F(PruebaExportarGrafica, SinClaveConocidaNoEscribeDatosPeroMuestraLaPlantilla)
{
    ExportarGrafica(Seleccion(),
                    {.Plantilla = "\\Graficas\\SelGraSelGra.zok", .FilaInicial = 6, .ClaveReporte = "selgrasel"});
    const LectorXlsx libro = UltimoLibro();
    EXPECT_FALSE(libro.TieneValor("A6"));
    EXPECT_EQ(libro.Texto("A2"), "Selección de Suministros");
    EXPECT_FALSE(libro.Protegida());
    EXPECT_EQ(libro.Graficas().size(), 1);
}

TEST_F(PruebaExportarGrafica, SinPlantillaAvisaConElMensajeDeLaGrafica)
{
    // Undoes the copy made by the fixture. Without a template the export returns an empty path,
    // shows the message and leaves no file behind.
    QFile::remove(Ruta("Graficas/SelGraSelGra.zok"));
    EXPECT_TRUE(ExportarGrafica(Seleccion(), {.Plantilla = "\\Graficas\\SelGraSelGra.zok",
                                              .FilaInicial = 6,
                                              .EscribirCabecera = false,
                                              .ClaveReporte = "SelGraSel",
                                              .ProtegerHoja = true})
                    .isEmpty());
    EXPECT_EQ(servicios.Textos(), QStringList{"No se puede imprimir esta gráfica, por que su computadora no tiene "
                                              "instalado Microsoft Office Excel."});
    EXPECT_TRUE(Exportados().isEmpty());

    // Forgets the first message, so the count at the end belongs to the second export alone.
    servicios.Limpiar();
    CopiarRecurso("Graficas/SelGraSelGra.zok");
    // With the template back but no desktop, the export still returns its path; the user gets one
    // message.
    servicios.FijarEscritorioDisponible(false);
    EXPECT_FALSE(ExportarGrafica(Seleccion(), {.Plantilla = "\\Graficas\\SelGraSelGra.zok",
                                               .FilaInicial = 6,
                                               .EscribirCabecera = false,
                                               .ClaveReporte = "SelGraSel",
                                               .ProtegerHoja = true})
                     .isEmpty());
    EXPECT_EQ(servicios.Textos().size(), 1);
}

// Una gráfica sobre las filas de datos de un reporte crece con ellas y baja con lo de abajo.
TEST_F(PruebaExportarGrafica, UnaGraficaSobreLasFilasDeDatosCreceConEllas)
{
    // The template's chart covers two data rows, 10 and 11, and is anchored at A13.
    EscribirPlantilla("Reportes/ConGrafica.zok", R"({
      "datos": {"filaInicial": 10, "columnas": [{"columnas": "B", "tipo": "entero"}]},
      "graficas": [{"tipo": "barra", "celda": "A13", "series": [{"categorias": "A10:A11", "valores": "B10:B11"}]}]
    })");
    // Four rows are two more than the template has, so the ranges grow from 10:11 to 10:13 and the
    // anchor moves from A13 to A15, which the drawing XML, counting from zero, records as row 14.
    ExportarGrilla(GrillaPrueba::Generada(4, 2),
                   {.Plantilla = "\\Reportes\\ConGrafica.zok", .FilaInicial = 10, .ClaveReporte = "OtrRep"});
    const LectorXlsx libro = UltimoLibro();
    const QString grafica = QString::fromUtf8(libro.Archivo(libro.Graficas().value(0)));
    EXPECT_TRUE(grafica.contains("QUMA!$A$10:$A$13"));
    EXPECT_TRUE(grafica.contains("QUMA!$B$10:$B$13"));
    EXPECT_TRUE(QString::fromUtf8(libro.Archivo("xl/drawings/drawing1.xml")).contains("<xdr:row>14</xdr:row>"));
}

}  // namespace
