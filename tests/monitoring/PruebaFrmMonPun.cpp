/*
 * Drives the information points monitor through the main window, with the shortcut, lists and
 * buttons a user would touch, and checks the grid, the exported workbook, the messages and the
 * focus. The usual path is to open the monitor, press CmdNuevo to fill the lists, choose filters,
 * generate and print. That order matters: the lists start disabled, and a choice made after
 * generating disables printing until the grid is generated again.
 */
#include "ApoyoVentanaMonitoreo.h"

#include "monitoring/widgets/FrmMonPun.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {

// Keeps the opened monitor in ventana, where the inherited helpers look for controls by name;
// until it is set, Control returns null.
class FrmMonPunPrueba : public VentanaMonitoreoPrueba {
protected:
    void AbrirMonitor()
    {
        // Uses the default stage 10. CmdNuevo is left to the tests, because one of them checks the
        // window as it is before that button.
        PulsarAtajo(Qt::Key_P);
        ventana = mdi->findChild<FrmMonPun*>();
        ASSERT_NE(ventana, nullptr);
    }
    Grilla* Vfx() const { return Control<Grilla>("VfxPun"); }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
};

TEST_F(FrmMonPunPrueba, ElPerfilDeLaEtapaDecideSiCtrlPAbre)
{
    PulsarAtajo(Qt::Key_P, 5);
    EXPECT_EQ(mdi->findChild<FrmMonPun*>(), nullptr);
    // Destroys the first main window so that the second search can only find a monitor opened in
    // stage 16.
    mdi.reset();
    PulsarAtajo(Qt::Key_P, 16);
    EXPECT_NE(mdi->findChild<FrmMonPun*>(), nullptr);
    EXPECT_EQ(VentanaActual, "MonPun");
}

TEST_F(FrmMonPunPrueba, NuevoCascadaClasificacionGenerarImprimirYCancelarDosVeces)
{
    AbrirMonitor();
    EXPECT_EQ(ventana->windowTitle(), "Monitorear > Puntos de Información (PI)");
    EXPECT_FALSE(Combo("CboIns")->isEnabled());
    EXPECT_FALSE(Boton("CmdGenerar")->isEnabled());
    EXPECT_EQ(Control<QCheckBox>("ChkCoo")->toolTip(), "Mostrar/Ocultar Columna (Coordinación de Red).");

    Pulsar("CmdNuevo");
    EXPECT_EQ(Elementos("CboIns").size(), 7);
    EXPECT_EQ(Elementos("CboIns").last(), "Almacén (CRU/MUU/MUR/CRR/SEDES)");
    EXPECT_EQ(Elementos("CboMes").size(), 13);
    EXPECT_EQ(Elementos("CboMes").last(), "Todos");
    EXPECT_EQ(Elementos("CboCla"), (QStringList{"HOS", "-------------------------", "Grupo Sur", ""}));
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());

    Elegir("CboIns", "Establecimiento de Salud (ES)");
    EXPECT_EQ(Elementos("CboMon"), (QStringList{"Archivo de Consolidación (AC)", "Registro Manual (RM)", "Todos"}));
    Elegir("CboMon", "Todos");
    // Places are chosen from the department down, because entering a higher list clears what was
    // chosen below it, as the end of this test shows.
    Elegir("CboDep", "Chuquisaca");
    Elegir("CboCoo", "Red Norte");
    EXPECT_EQ(Elementos("CboCoo"), (QStringList{"Red Norte", "Red Sur"}));
    Elegir("CboMun", "Sucre");
    EXPECT_EQ(Elementos("CboMun"), (QStringList{"Sucre", "Yotala"}));
    Enter("CboMun");  // pasa al establecimiento, que se llena al entrar
    EXPECT_EQ(QApplication::focusWidget(), Combo("CboEst"));
    // Los establecimientos del municipio, de toda red.
    EXPECT_EQ(Elementos("CboEst"),
              (QStringList{"Centro Lajastambo (0002)", "Centro Sur (0004)", "Hospital Santa Bárbara (0001)"}));
    Elegir("CboCla", "HOS");
    // Choosing the classification marks at once, before generating, and ignores the chosen places:
    // 0005 is marked although it is not among the establishments of Sucre listed above.
    EXPECT_EQ(Marcados(), (QStringList{"0001", "0005"}));
    Elegir("CboMes", "Todos");
    Enter("CboMes");
    EXPECT_EQ(QApplication::focusWidget(), Boton("CmdGenerar"));

    Pulsar("CmdGenerar");
    Grilla* vfx = Vfx();
    ASSERT_EQ(vfx->Filas(), 4);  // títulos, dos reportes y la cuenta
    // HOS marks 0001 and 0005, and Sucre leaves only 0001. Its reports of marzo and abril fill
    // rows 1 and 2, and row 3 holds their count, 2, in column 4.
    EXPECT_EQ(Fila(vfx, 1).mid(0, 7),
              (QStringList{"Chuquisaca", "Red Norte", "Sucre", "0001", "Hospital Santa Bárbara", "1", "marzo"}));
    EXPECT_EQ(vfx->Texto(2, 6), "abril");
    EXPECT_EQ(vfx->Texto(3, 4), "2");
    EXPECT_EQ(vfx->ColorFondoCelda(3, 0), 0xC07000u);
    EXPECT_EQ(vfx->ColorTextoCelda(3, 8), kColorBlanco);
    EXPECT_TRUE(vfx->NegritaCelda(3, 4));
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    // CmdNuevo stays disabled after generating; it takes CmdCancelar to enable it again.
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(servicios.ProgresoAbierto());

    Pulsar("CmdImprimir");
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 1);
    EXPECT_TRUE(servicios.ArchivosAbiertos().first().contains("MonPunES"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("I3"), "HOS");
    EXPECT_EQ(libro.Texto("B5"), "Establecimiento de Salud (ES)");
    EXPECT_EQ(libro.Texto("G5"), "Chuquisaca");
    EXPECT_EQ(libro.Texto("B6"), "Red Norte");
    EXPECT_EQ(libro.Texto("G6"), "Sucre");
    EXPECT_EQ(libro.Texto("G7"), "Todos");
    // Grid row 1 lands on sheet row 10 and grid column 0 on column A, so the code in column 3 is
    // D10 and the second month, in column 6, is G11.
    EXPECT_EQ(libro.Texto("D10"), "0001");
    EXPECT_EQ(libro.Texto("G11"), "abril");
    EXPECT_FALSE(libro.TieneValor("E12"));  // la fila de cuenta no se imprime
    // Two rows of data leave the printing user in B13, its place in the layout.
    EXPECT_EQ(libro.Texto("B13"), "Luis Choque Flores");

    // La ayuda de una fila: sus columnas 1 a 3; sobre los títulos, ninguna.
    emit vfx->mouseMoved(1, 0);
    EXPECT_EQ(vfx->toolTip(), "Red Norte, Sucre, 0001");
    emit vfx->mouseMoved(0, 2);
    EXPECT_EQ(vfx->toolTip(), "");

    // Entrar al departamento vacía la red elegida: lo impreso ya no sería lo generado.
    Combo("CboDep")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Combo("CboCoo")->count(), 0);
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    // With the network cleared the remaining filters still allow generating, which enables
    // printing again for the next check.
    Pulsar("CmdGenerar");
    ASSERT_TRUE(Boton("CmdImprimir")->isEnabled());
    Elegir("CboMes", "marzo");  // toda elección deshabilita la impresión
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());

    // The first press empties the lists and the grid but leaves the window open; the second one
    // closes it.
    Pulsar("CmdCancelar");
    EXPECT_EQ(Combo("CboIns")->count(), 0);
    EXPECT_FALSE(Combo("CboIns")->isEnabled());
    EXPECT_EQ(Vfx()->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Marcados(), (QStringList{"0001", "0005"}));  // las marcas quedan
    Pulsar("CmdCancelar");
    // Runs the pending deferred deletions now. ventana is a QPointer and becomes null if the
    // window was deleted, so the next check accepts either a deleted window or a hidden one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(FrmMonPunPrueba, EnLaEtapaDeSoloReportesLaClasificacionMarcaSinTocarElArchivo)
{
    PulsarAtajo(Qt::Key_P, 16);
    ventana = mdi->findChild<FrmMonPun*>();
    ASSERT_NE(ventana, nullptr);
    Pulsar("CmdNuevo");
    Elegir("CboIns", "Establecimiento de Salud (ES)");
    Elegir("CboCla", "HOS");
    EXPECT_EQ(Marcados(), (QStringList{"0001", "0005"}));
    EXPECT_TRUE(servicios.Mensajes().empty());

    // Las marcas viven en la sesión: el archivo de la base sigue sin ninguna.
    const auto archivo =
        BaseDatos::Abrir(RutaBaseDatos(), Configuracion::ClaveBaseDatos(), BaseDatos::Modo::SoloLectura);
    // This connection reads the database file apart from the session in which Marcados saw two
    // codes. A count returns one row even when nothing matches, so Siguiente must succeed and the
    // value must be 0.
    Consulta marcadas(*archivo, "SELECT count(*) FROM TblEstablecimientos WHERE EstCla = 1");
    ASSERT_TRUE(marcadas.Siguiente());
    EXPECT_EQ(marcadas.Entero(0), 0);
}

TEST_F(FrmMonPunPrueba, SinReportesLaCuentaDiceCeroYNoSeImprime)
{
    AbrirMonitor();
    Pulsar("CmdNuevo");
    Elegir("CboIns", "Servicio Departamental (SEDES)");
    // For SEDES the monitoring and network lists are disabled, so institution and month are enough
    // to generate.
    EXPECT_FALSE(Combo("CboMon")->isEnabled());
    EXPECT_FALSE(Combo("CboCoo")->isEnabled());
    Elegir("CboMes", "abril");
    Pulsar("CmdGenerar");
    // Only the titles and the count row remain; in this class the count goes in column 1.
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Vfx()->Texto(1, 1), "0");
    // Printing is enabled even with a count of zero; the refusal comes on pressing the button, as
    // a message and with no file opened.
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    Pulsar("CmdImprimir");
    EXPECT_EQ(servicios.Textos().last(), "No hay registros para imprimir.");
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
}

TEST_F(FrmMonPunPrueba, GenerarPideLoQueFalta)
{
    AbrirMonitor();
    Pulsar("CmdNuevo");
    // The missing data are asked for one at a time, in the order institution, monitoring and
    // month, so each step below fills one gap and expects the message of the next.
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos().last(), "Seleccionar la institución de salud.");
    Elegir("CboIns", "Almacén (CRU/MUU/MUR/CRR/SEDES)");
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos().last(), "Seleccionar lo que desea monitorear.");
    Elegir("CboMon", "Almacén (MUR)");
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos().last(), "Seleccionar el mes.");
    EXPECT_EQ(QApplication::focusWidget(), Combo("CboMes"));
    // None of the rejected attempts leaves rows in the grid, not even titles.
    EXPECT_EQ(Vfx()->Filas(), 0);
}

TEST_F(FrmMonPunPrueba, LasCasillasYAgruparSiguenALaClaseYQuedanTrasGenerar)
{
    AbrirMonitor();
    Pulsar("CmdNuevo");
    // El almacén de los municipios rurales usa el diseño de su clase: la red en la columna 1.
    Elegir("CboIns", "Almacén (CRU/MUU/MUR/CRR/SEDES)");
    Elegir("CboMon", "Almacén (MUR)");
    Elegir("CboMes", "Todos");
    Pulsar("CmdGenerar");
    // Titles, one report and the count, which this class places in column 3.
    ASSERT_EQ(Vfx()->Filas(), 3);
    EXPECT_EQ(Fila(Vfx(), 1).mid(0, 4), (QStringList{"Chuquisaca", "Red Norte", "0102", "Yotala"}));
    EXPECT_EQ(Vfx()->Texto(2, 3), "1");
    QTest::mouseClick(Control<QCheckBox>("ChkCoo"), Qt::LeftButton);
    // A column is hidden by giving it zero width. Generating rebuilds the grid, so the state of
    // the box has to be applied again; checking it brings back the width of 2000.
    EXPECT_EQ(Vfx()->AnchoColumna(1), 0);
    Pulsar("CmdGenerar");
    EXPECT_EQ(Vfx()->AnchoColumna(1), 0);  // sigue oculta con la casilla sin marcar
    QTest::mouseClick(Control<QCheckBox>("ChkCoo"), Qt::LeftButton);
    EXPECT_EQ(Vfx()->AnchoColumna(1), 2000);

    Elegir("CboIns", "Coordinación de Red Urbana (CRU)");
    // Grouping is switched on before generating and must reach the new grid. In this class it
    // merges columns 0 and 1 and leaves column 2 alone.
    QTest::mouseClick(Control<QCheckBox>("ChkAgr"), Qt::LeftButton);
    Pulsar("CmdGenerar");
    EXPECT_TRUE(Vfx()->CombinarCeldas());
    EXPECT_TRUE(Vfx()->CombinarColumna(0));
    EXPECT_TRUE(Vfx()->CombinarColumna(1));
    EXPECT_FALSE(Vfx()->CombinarColumna(2));
    QTest::mouseClick(Control<QCheckBox>("ChkMun"), Qt::LeftButton);  // en CRU el municipio es la 1
    EXPECT_EQ(Vfx()->AnchoColumna(1), 0);
    // Switching grouping off acts on the grid at once, without generating again.
    QTest::mouseClick(Control<QCheckBox>("ChkAgr"), Qt::LeftButton);
    EXPECT_FALSE(Vfx()->CombinarCeldas());
}

}  // namespace
