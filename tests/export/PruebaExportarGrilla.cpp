/*
 * Drives the export of grids to Excel from both ends: the generic F5 export, which asks the user
 * before and during the work, and the export with a report key, which fills a given template.
 * Answers are queued in the simulated services beforehand, the export consumes them as it asks,
 * and the test then reads the last workbook opened along with the recorded messages. Most tests
 * use an in-memory grid whose texts name their own row and column, so a misplaced value is easy to
 * trace; the last one presses F5 on a real widget.
 */
#include "ApoyoExportar.h"

#include "export/Exportar.h"
#include "export/Plantilla.h"
#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/Grilla.h"
#include "shared/ValoresIngreso.h"
#include "shared/widgets/GrillaApariencia.h"

#include <QTest>
#include <QWidget>

namespace {

class PruebaExportarGrilla : public PruebaExportar {
protected:
    // Builds the question expected when the export pauses, for instance with (100 de 350) after
    // the first hundred rows.
    QString Pregunta(int hechas, int total) const
    {
        return QString("Ya se exportaron (%1 de %2) registros.\n\n¿desea continuar exportando más registros?")
            .arg(hechas)
            .arg(total);
    }
};

TEST_F(PruebaExportarGrilla, F5PreguntaConElTamanoDeLaGrilla)
{
    struct Caso {
        int filas;
        IconoMensaje icono;
        const char* demora;
    };
    // The pairs 600/601, 999/1000 and 2999/3000 pin the exact limits where the icon or the
    // estimated time changes. The larger sizes check the text for a value inside its range, not
    // the edge of that range.
    const Caso casos[] =
        {{.filas = 0, .icono = IconoMensaje::Pregunta, .demora = ""},
         {.filas = 600, .icono = IconoMensaje::Pregunta, .demora = ""},
         {.filas = 601, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 2 a 5 minutos."},
         {.filas = 999, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 2 a 5 minutos."},
         {.filas = 1000, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 5 a 10 minutos."},
         {.filas = 2999, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 5 a 10 minutos."},
         {.filas = 3000, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 8 a 12 minutos."},
         {.filas = 5000, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 10 a 15 minutos."},
         {.filas = 9999, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría de 10 a 15 minutos."},
         {.filas = 12500, .icono = IconoMensaje::Exclamacion, .demora = " Exportarlos tomaría más de 15 minutos."}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.filas);
        // Messages pile up between cases, so they are cleared for the count of one below to hold.
        servicios.Limpiar();
        // Refusing at the first question keeps the case cheap even with 12500 rows, since the
        // message is what matters here.
        servicios.Responder({false});
        ExportarGrillaExcel(GrillaPrueba::Generada(caso.filas, 2), "Ventana");
        // Has to be an ASSERT because the following lines index the first message.
        ASSERT_EQ(servicios.Mensajes().size(), 1u);
        EXPECT_EQ(servicios.Mensajes()[0].icono, caso.icono);
        EXPECT_EQ(servicios.Mensajes()[0].texto,
                  QString("Esta grilla contiene (%1) registros.%2\n\n¿desea exportar estos registros a Excel?")
                      .arg(caso.filas)
                      .arg(QString::fromUtf8(caso.demora)));
    }
    // No: nada se exporta.
    EXPECT_TRUE(Exportados().isEmpty());
}

// Fixes the generic sheet: window title in A2, column titles in row 4 and data from row 5. With n
// rows the last one is 4 + n, so three rows end at row 7.
TEST_F(PruebaExportarGrilla, F5ExportaElTituloLosTitulosYLasFilas)
{
    servicios.Responder({true});
    ExportarGrillaExcel(GrillaPrueba::Generada(3, 4), "Proveedores");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("A2"), "Proveedores");
    EXPECT_EQ(libro.Texto("A4"), "C0");
    EXPECT_EQ(libro.Texto("D4"), "C3");
    EXPECT_FALSE(libro.TieneValor("E4"));  // los títulos sobrantes quedan vacíos
    EXPECT_EQ(libro.Texto("A5"), "f1c0");
    EXPECT_EQ(libro.Texto("D7"), "f3c3");
    // Sólo las columnas de la grilla llevan formato: nada de columnas vacías al imprimir.
    EXPECT_TRUE(libro.TieneFormato("D4"));
    EXPECT_TRUE(libro.TieneFormato("D7"));
    EXPECT_FALSE(libro.TieneFormato("E4"));
    EXPECT_FALSE(libro.TieneFormato("E5"));
    EXPECT_EQ(libro.UltimaFilaConValor(), 7);
    EXPECT_FALSE(libro.Protegida());
    EXPECT_TRUE(Exportados().value(0).startsWith("OtrRep_20261213-103000"));
}

TEST_F(PruebaExportarGrilla, LaGrillaGenericaExportaHastaTreintaColumnas)
{
    // Una grilla más ancha ya no termina el programa: se exportan sus 30 primeras columnas.
    for (const int columnas : {10, 11, 21, 30, 31, 39, 45}) {
        SCOPED_TRACE(columnas);
        servicios.Responder({true});
        ExportarGrillaExcel(GrillaPrueba::Generada(2, columnas), "Ancha");
        const LectorXlsx libro = UltimoLibro();
        // Thirty columns reach from A to AD, so AE4 must be empty for any width. With 45 columns
        // the last title is C29, in AD4.
        const int exportadas = std::min(columnas, 30);
        // NombreCelda counts from zero: row 3 is the title row 4 of the sheet, and row 5 is sheet
        // row 6, the second data row.
        EXPECT_EQ(libro.Texto(NombreCelda(3, exportadas - 1)), QString("C%1").arg(exportadas - 1));
        EXPECT_EQ(libro.Texto(NombreCelda(5, exportadas - 1)), QString("f2c%1").arg(exportadas - 1));
        EXPECT_FALSE(libro.TieneValor(NombreCelda(5, exportadas)));
        EXPECT_FALSE(libro.TieneValor("AE4"));
    }
}

TEST_F(PruebaExportarGrilla, LaGrillaGenericaPreguntaSiSigueALas100Y300Filas)
{
    const GrillaPrueba grande = GrillaPrueba::Generada(350, 2);
    struct Caso {
        std::initializer_list<bool> respuestas;
        int exportadas;
    };
    // The first answer accepts the export and the next ones reply to the pauses at 100 and 300
    // rows. Thus {true, false} leaves 100 rows, while three times true writes the full 350.
    for (const Caso& caso : {Caso{{true, false}, 100}, Caso{{true, true, false}, 300}, Caso{{true, true, true}, 350}}) {
        SCOPED_TRACE(caso.exportadas);
        servicios.Limpiar();
        servicios.Responder(caso.respuestas);
        ExportarGrillaExcel(grande, "Grande");
        // A leftover answer would mean that the export asked fewer questions than expected.
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        const LectorXlsx libro = UltimoLibro();
        // Four rows come before the data, so 300 exported rows end at row 304, whose first cell
        // reads "f300c0".
        EXPECT_EQ(libro.UltimaFilaConValor(), 4 + caso.exportadas);
        EXPECT_EQ(libro.Texto(QString("A%1").arg(4 + caso.exportadas)), QString("f%1c0").arg(caso.exportadas));
        EXPECT_EQ(servicios.Textos().value(1), Pregunta(100, 350));
        EXPECT_EQ(servicios.Mensajes().at(1).icono, IconoMensaje::Pregunta);
    }
    // Still reads the messages of the last case, the one that passes the pause at 300 rows; index
    // 0 is the initial question and index 1 the pause at 100.
    EXPECT_EQ(servicios.Textos().value(2), Pregunta(300, 350));

    // Con 100 filas no hay pregunta.
    servicios.Limpiar();
    // One answer is enough: the hundredth row is also the last, so there is nothing left to ask
    // about, and the data ends at row 104.
    servicios.Responder({true});
    ExportarGrillaExcel(GrillaPrueba::Generada(100, 2), "Cien");
    EXPECT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_EQ(UltimoLibro().UltimaFilaConValor(), 104);
}

// Separates two kinds of empty grid: one that still has its title row, and one without any rows at
// all.
TEST_F(PruebaExportarGrilla, UnaGrillaSinFilasExportaSoloLosTitulos)
{
    servicios.Responder({true});
    ExportarGrillaExcel(GrillaPrueba::Generada(0, 3), "Vacía");
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("A2"), "Vacía");
    EXPECT_EQ(libro.Texto("C4"), "C2");
    EXPECT_EQ(libro.UltimaFilaConValor(), 4);

    // Una grilla vaciada del todo, sin fila de títulos.
    GrillaPrueba sinFilas;
    // With no first row to measure, the test grid reports the width set here.
    sinFilas.FijarColumnas(3);
    servicios.Responder({true});
    ExportarGrillaExcel(sinFilas, "Sin filas");
    // The services were not cleared after the first export, so the question of this one is the
    // last text, not the first.
    EXPECT_EQ(servicios.Textos().last(),
              "Esta grilla contiene (0) registros.\n\n¿desea exportar estos registros a Excel?");
    EXPECT_EQ(UltimoLibro().Texto("A2"), "Sin filas");
    EXPECT_FALSE(UltimoLibro().TieneValor("A4"));
}

// La lista de puntos de información: cabecera con un pie en C15 que baja con las filas.
const QByteArray kAdmRepPun = R"({
  "celdas": [{"celda": "B15", "texto": "Impreso por:"}],
  "datos": {"filaInicial": 10, "columnas": [{"columnas": "A:I", "formato": "dato"}]},
  "formatos": {"dato": {"borde": 1}}
})";

TEST_F(PruebaExportarGrilla, LaCabeceraDeLaClaveVaEnSusCeldasYElPieBajaConLasFilas)
{
    EscribirPlantilla("Reportes/AdmRepPun.zok", kAdmRepPun);
    PrepararInstitucion();
    // La cabecera muestra siempre lo recargado, no lo que quedó de antes.
    DepartamentoInstitucion = "viejo";
    // Spoiled after PrepararInstitucion() on purpose: finding "La Paz" and "Luis Choque Flores" in
    // the sheet then proves that the export reloaded them.
    NombreDispensador = "viejo";
    struct Caso {
        int filas;
        int pie;
    };
    // The template leaves rows 10 and 11 for data and has its foot at row 15. The foot therefore
    // lands at 13 + rows: one row pulls it up to 14, two leave it at 15 and four push it down to
    // 17.
    for (const Caso caso : {Caso{1, 14}, Caso{2, 15}, Caso{4, 17}}) {
        SCOPED_TRACE(caso.filas);
        ExportarGrilla(GrillaPrueba::Generada(caso.filas, 9),
                       {.Plantilla = "\\Reportes\\AdmRepPun.zok", .FilaInicial = 10, .ClaveReporte = "AdmRepPun"});
        const LectorXlsx libro = UltimoLibro();
        EXPECT_EQ(libro.Texto("C5"), "La Paz");
        EXPECT_EQ(libro.Texto("F5"), "Red Norte");
        EXPECT_EQ(libro.Texto("C6"), "El Alto");
        EXPECT_EQ(libro.Texto("F6"), "Hospital del Norte");
        EXPECT_EQ(libro.Texto("C7"), "Ana Mamani Quispe");
        EXPECT_EQ(libro.Texto(QString("B%1").arg(caso.pie)), "Impreso por:");
        EXPECT_EQ(libro.Texto(QString("C%1").arg(caso.pie)), "Luis Choque Flores");
        EXPECT_EQ(libro.Texto(QString("I%1").arg(9 + caso.filas)), QString("f%1c8").arg(caso.filas));
    }

    // Sin cabecera no se escribe ninguna celda de la clave, pero sí las filas.
    ExportarGrilla(GrillaPrueba::Generada(3, 9), {.Plantilla = "\\Reportes\\AdmRepPun.zok",
                                                  .FilaInicial = 10,
                                                  .EscribirCabecera = false,
                                                  .ClaveReporte = "AdmRepPun"});
    EXPECT_FALSE(UltimoLibro().TieneValor("C5"));
    // With three rows the foot would be at row 16, so this is where the user's name would have
    // appeared.
    EXPECT_FALSE(UltimoLibro().TieneValor("C16"));
    EXPECT_EQ(UltimoLibro().Texto("A12"), "f3c0");
}

TEST_F(PruebaExportarGrilla, CadaClaveRecorreSusColumnas)
{
    // The template declares no columns of its own, so what reaches the sheet depends on the key
    // alone.
    EscribirPlantilla("Reportes/Prueba.zok", R"({"datos": {"filaInicial": 10}})");
    struct Caso {
        const char* clave;
        QStringList fila;  // lo que queda en A10, B10, ...
    };
    const Caso casos[] = {
        {"AlmGraTus", {"f1c0", "f1c2", "f1c3"}},       // la columna 1 oculta no se exporta
        {"AlmRepSdo", {"f1c0", "f1c1", "f1c2"}},       // A recibe el identificador
        {"AdmAce", {"", "f1c1", "", "", "f1c2", ""}},  // sólo B y E
        {"OtraClave", {"", "", ""}},                   // sin diseño: filas vacías
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.clave);
        // Fourteen columns give the layouts more than they read, so an empty cell means that the
        // key skips it, not that the grid ran out.
        ExportarGrilla(GrillaPrueba::Generada(3, 14),
                       {.Plantilla = "\\Reportes\\Prueba.zok", .FilaInicial = 10, .ClaveReporte = caso.clave});
        const LectorXlsx libro = UltimoLibro();
        // Row 9 counted from zero is sheet row 10, the first data row; a cell without a value
        // reads as empty text.
        for (int c = 0; c < caso.fila.size(); ++c) EXPECT_EQ(libro.Texto(NombreCelda(9, c)), caso.fila[c]) << c;
    }
}

// F5 en una grilla de verdad, dentro de su ventana.
TEST_F(PruebaExportarGrilla, F5EnUnaGrillaDeLaVentanaLaExporta)
{
    QWidget ventana;
    ventana.setWindowTitle("Registro de proveedores");
    // The window is its parent and deletes it, so the test must not.
    auto* grilla = new Grilla(&ventana);
    IniciarGrilla(grilla, {"Código", "Proveedor", "Teléfono"});
    std::vector<QStringList> filas;
    for (int i = 1; i <= 150; ++i) filas.push_back({QString("P%1").arg(i), QString("Proveedor %1").arg(i), "2845000"});
    grilla->AgregarFilas(std::move(filas));
    grilla->FijarExportable(true);
    // Connects the grid's F5 key with the export; it must be in place before the key is pressed.
    InstalarExportacionGrillas();

    // Sí a exportar, No a seguir después de las 100 primeras.
    servicios.Responder({true, false});
    // keyClick() delivers the key synchronously, so the questions have been answered and the
    // workbook written when it returns. The answers therefore have to be queued first.
    QTest::keyClick(grilla, Qt::Key_F5);
    // The registration is shared by the whole class Grilla, so it is removed to keep it from
    // reaching later tests.
    Grilla::RegistrarExportacion(nullptr);

    EXPECT_EQ(servicios.Textos().value(0),
              "Esta grilla contiene (150) registros.\n\n¿desea exportar estos registros a Excel?");
    EXPECT_EQ(servicios.Textos().value(1), Pregunta(100, 150));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("A2"), "Registro de proveedores");
    EXPECT_EQ(libro.Texto("B4"), " Proveedor");  // el título como lo muestra la grilla
    // Data starts at row 5, so the hundredth of the 150 suppliers is in row 104.
    EXPECT_EQ(libro.Texto("B104"), "Proveedor 100");
    EXPECT_EQ(libro.UltimaFilaConValor(), 104);  // exactamente 100 filas
}

}  // namespace
