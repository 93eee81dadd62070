/*
 * Opens the "SelGra" window on a test database and checks the counts it shows per class, the menus
 * of its buttons and the workbooks it exports. Each test prepares a menu choice first and clicks
 * afterwards, because the click is what opens the menu. CmdNuevo takes a snapshot of the active
 * rows of TblSeleccion into the grid, and CmdImprimir sends it to one of two templates, plain data
 * or a chart. The first CmdCancelar empties the grid and the next one closes the window.
 */
#include "DatosFrmSelRep.h"
#include "support/ApoyoListas.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Configuracion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>

namespace {

class FrmSelGraPrueba : public PruebaListas {
protected:
    FrmSelGraPrueba()
    {
        // The folder has to exist before the templates go in, because QFile::copy does not create
        // folders.
        QDir().mkpath(Ruta("Graficas"));
        for (const char* plantilla : {"SelGraSelDat.zok", "SelGraSelGra.zok"})
            QFile::copy(QStringLiteral(QUMA_RECURSOS "/Graficas/") + plantilla, Ruta("Graficas/") + plantilla);
    }

    Grilla* Conteos() const { return ventana->findChild<Grilla*>("VfxGra"); }

    QStringList FilasConteos() const
    {
        // Builds one text per row, skipping the title row but keeping the hidden column 0, so each
        // expected row starts with "1|". With 0 rows, as after CmdCancelar, the list is empty.
        QStringList filas;
        for (int fila = 1; fila < Conteos()->Filas(); ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < Conteos()->Columnas(); ++columna) celdas << Conteos()->Texto(fila, columna);
            filas << celdas.join('|');
        }
        return filas;
    }

    void NuevoGrafica()
    {
        AlAbrirMenuOpcion("Selección de Suministros");
        Clic("CmdNuevo");
    }

    void Imprimir(const QString& opcion)
    {
        AlAbrirMenuOpcion(opcion);
        Clic("CmdImprimir");
    }
};

}  // namespace

TEST_F(FrmSelGraPrueba, CuentaLosActivosPorClaseYLasSumasCuadran)
{
    // This load leaves 6 active rows, as the chart test reads in D6. The active M04 and I03 raise
    // the total to 8, while M05 has SelAct 0 and counts nowhere.
    CargarSeleccionReportes();
    // Más filas para que ninguna cuenta se repita: dos esenciales de la clase 1 (una
    // quitada) y un insumo no esencial.
    Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelAct) VALUES "
        "(8, 1, 'M04', 'A', 1), (9, 1, 'M05', 'B', 0), (10, 5, 'I03', 'C', 1)");
    Abrir("SelGra");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Gráficas");
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());

    // The list is filled while the menu is open, so it can be checked only after the click.
    QStringList opciones;
    AlAbrirMenuOpcion("Selección de Suministros", [&opciones](QMenu* menu) {
        for (QAction* accion : menu->actions())
            if (accion->isVisible()) opciones << accion->text();
    });
    Clic("CmdNuevo");
    EXPECT_EQ(opciones, QStringList({"Selección de Suministros"}));
    EXPECT_EQ(ventana->windowTitle(), "Selección > Gráficas > Selección de Suministros");
    EXPECT_EQ(FilasConteos(),
              QStringList({"1|Suministros|8|4|4", "1|Medicamentos|3|2|1", "1|Insumos|3|1|2", "1|Reactivos|2|1|1"}));
    EXPECT_EQ(Conteos()->Texto(0, 4), " Seleccionados NO Esenciales");
    EXPECT_EQ(Conteos()->AnchoColumna(0), 0);
    // The first row must be the sum of the three classes: in column 2, 3 + 3 + 2 = 8. The next
    // loop checks each row across, such as 8 = 4 + 4.
    for (int columna = 2; columna <= 4; ++columna) {
        int clases = 0;
        for (int fila = 2; fila <= 4; ++fila) clases += Conteos()->Texto(fila, columna).toInt();
        EXPECT_EQ(Conteos()->Texto(1, columna).toInt(), clases) << columna;
    }
    for (int fila = 1; fila <= 4; ++fila)
        EXPECT_EQ(Conteos()->Texto(fila, 2).toInt(),
                  Conteos()->Texto(fila, 3).toInt() + Conteos()->Texto(fila, 4).toInt());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    // Los conteos no siguen los cambios hasta "&Cancelar" y "&Nuevo".
    Ejecutar("UPDATE TblSeleccion SET SelAct = 0 WHERE SelTip = 3");
    EXPECT_EQ(Conteos()->Texto(4, 2), "2");
    Clic("CmdCancelar");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Gráficas > Selección de Suministros");
    EXPECT_EQ(Conteos()->Filas(), 0);
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    NuevoGrafica();
    // With type 3 turned off, "2|1|1" becomes "1|0|1", because the new snapshot reads the table
    // again.
    EXPECT_EQ(FilasConteos().value(3), "1|Reactivos|1|0|1");

    Clic("CmdCancelar");
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
}

TEST_F(FrmSelGraPrueba, SinElegirNadaQuedaEnSuEstadoInicial)
{
    Abrir("SelGra");
    AlAbrirMenuOpcion("");
    Clic("CmdNuevo");
    EXPECT_EQ(ventana->windowTitle(), "Selección > Gráficas");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdNuevo"));
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(FrmSelGraPrueba, LosDatosSeImprimenConLaInstitucionYSinProteger)
{
    // Una selección vacía da cuatro filas de ceros, que se imprimen.
    Abrir("SelGra");
    NuevoGrafica();
    EXPECT_EQ(FilasConteos(),
              QStringList({"1|Suministros|0|0|0", "1|Medicamentos|0|0|0", "1|Insumos|0|0|0", "1|Reactivos|0|0|0"}));
    Imprimir("Datos");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    // ASSERT stops the test if there is no workbook, since the next line reads the first export.
    ASSERT_EQ(Exportados().size(), 1);
    EXPECT_TRUE(Exportados()[0].startsWith("SelGraSelDat_"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_FALSE(libro.Protegida());
    EXPECT_EQ(libro.Texto("B5"), "LA PAZ");
    EXPECT_EQ(libro.Texto("D5"), "Red Norte");
    EXPECT_EQ(libro.Texto("B6"), "El Alto");
    EXPECT_EQ(libro.Texto("D6"), "Hospital del Norte");
    EXPECT_EQ(libro.Texto("B7"), "Ana Mamani Quispe");
    EXPECT_EQ(libro.Texto("A10"), "Suministros");
    EXPECT_EQ(libro.Texto("D13"), "0");
    EXPECT_EQ(libro.Texto("A13"), "Reactivos");
    EXPECT_EQ(libro.Texto("B15"), "Luis Choque Flores");
    EXPECT_EQ(ventana->focusWidget(), Boton("CmdImprimir"));
}

TEST_F(FrmSelGraPrueba, LaGraficaVaEnUnaHojaProtegida)
{
    CargarSeleccionReportes();
    Abrir("SelGra");
    NuevoGrafica();
    Imprimir("Gráfica");
    ASSERT_EQ(Exportados().size(), 1);
    EXPECT_TRUE(Exportados()[0].startsWith("SelGraSelGra_"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_FALSE(libro.Graficas().isEmpty());
    EXPECT_TRUE(libro.Protegida());
    EXPECT_EQ(libro.ClaveProteccion(), LectorXlsx::HashClave(Configuracion::ClaveProteccionHoja()));
    // The chart sheet has its rows at 6 to 9 and its counts in D, E and F. Without the extra rows
    // of the first test the total is 6, and 3 of them are essential.
    EXPECT_EQ(libro.Texto("A6"), "Suministros");
    EXPECT_EQ(libro.Texto("D6"), "6");
    EXPECT_EQ(libro.Texto("E6"), "3");
    EXPECT_EQ(libro.Texto("F9"), "1");
    EXPECT_EQ(libro.Texto("B6"), "");

    // Cerrado el menú sin elegir, no se exporta nada.
    AlAbrirMenuOpcion("");
    Clic("CmdImprimir");
    EXPECT_EQ(Exportados().size(), 1);
}
