/*
 * Takes the supplies monitor from its shortcut to the printed workbook and checks how its lists,
 * marks and column boxes behave on the way. Opening it here also presses CmdNuevo, so the tests
 * start with the lists already filled. Generating needs an institution, something to monitor and a
 * quarter; the other filters are optional, and later choices disable printing until the next
 * generation.
 */
#include "ApoyoVentanaMonitoreo.h"

#include "monitoring/widgets/FrmMonSum.h"
#include "platform/widgets/Grilla.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {

// Shares the helpers of the monitor windows; the opened monitor must be in ventana before they can
// find its controls.
class FrmMonSumPrueba : public VentanaMonitoreoPrueba {
protected:
    void AbrirMonitor()
    {
        PulsarAtajo(Qt::Key_S);
        ventana = mdi->findChild<FrmMonSum*>();
        ASSERT_NE(ventana, nullptr);
        Pulsar("CmdNuevo");
    }
    // The smallest set of choices that lets this monitor generate; places, supply and
    // classification stay as they were.
    void ElegirSaldoES()
    {
        Elegir("CboIns", "Establecimiento de Salud (ES)");
        Elegir("CboMon", "Saldo");
        Elegir("CboTri", "Todos");
    }
    Grilla* Vfx() const { return Control<Grilla>("VfxSum"); }
    QPushButton* Boton(const char* nombre) const { return Control<QPushButton>(nombre); }
};

TEST_F(FrmMonSumPrueba, ElPerfilDeLaEtapaDecideSiCtrlSAbre)
{
    PulsarAtajo(Qt::Key_S, 5);
    EXPECT_EQ(mdi->findChild<FrmMonSum*>(), nullptr);
    mdi.reset();
    PulsarAtajo(Qt::Key_S, 12);
    EXPECT_NE(mdi->findChild<FrmMonSum*>(), nullptr);
    EXPECT_EQ(VentanaActual, "MonSum");
}

TEST_F(FrmMonSumPrueba, UnSuministroConBlancoGeneraEImprimeSuVista)
{
    AbrirMonitor();
    EXPECT_EQ(ventana->windowTitle(), "Monitorear > Suministros");
    // The code "B 02" has a space inside it, so it cannot be cut from the text at the first space.
    // The grid and the workbook below must both show it whole.
    EXPECT_EQ(Elementos("CboSum"), (QStringList{"A01 Amoxicilina Cápsula 500 mg", "B 02 Gasa Paquete 10 cm", ""}));
    EXPECT_EQ(Elementos("CboMon").size(), 7);
    EXPECT_EQ(Elementos("CboTri"),
              (QStringList{"primer trimestre", "segundo trimestre", "tercer trimestre", "cuarto trimestre", "Todos"}));
    ElegirSaldoES();
    Elegir("CboSum", "B 02 Gasa Paquete 10 cm");
    Enter("CboSum");
    EXPECT_EQ(QApplication::focusWidget(), Combo("CboCla"));
    Pulsar("CmdGenerar");
    // Titles and one row: this monitor adds no count row at the end.
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Fila(Vfx(), 1), (QStringList{"Chuquisaca", "Red Norte", "Sucre", "0001", "Hospital Santa Bárbara", "B 02",
                                           "Gasa", "Paquete", "10 cm", "7"}));
    EXPECT_EQ(Vfx()->Texto(0, 9), " Saldo");

    Pulsar("CmdImprimir");
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 1);
    EXPECT_TRUE(servicios.ArchivosAbiertos().first().contains("MonSumSdoES"));
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("B5"), "Establecimiento de Salud (ES)");
    EXPECT_EQ(libro.Texto("I6"), "B 02 Gasa Paquete 10 cm");
    EXPECT_EQ(libro.Texto("B7"), "Todos");
    EXPECT_EQ(libro.Texto("F7"), "Saldo");
    EXPECT_EQ(libro.Texto("F10"), "B 02");
    // The balance is read back as a number, not as text; it comes from grid column 9, which is J.
    EXPECT_EQ(libro.Numero("J10"), 7.0);
    EXPECT_EQ(libro.Texto("B12"), "Luis Choque Flores");  // una fila: sube una
}

TEST_F(FrmMonSumPrueba, LosSedesNoTienenFamiliaYNoDejanNadaParaImprimir)
{
    AbrirMonitor();
    ElegirSaldoES();
    Pulsar("CmdGenerar");
    // A filled grid comes first, so that finding zero rows later proves that the rejected attempt
    // cleared it.
    ASSERT_EQ(Vfx()->Filas(), 3);
    Elegir("CboIns", "Servicio Departamental (SEDES)");
    Elegir("CboTri", "primer trimestre");
    // Clears the recorded messages because the next check compares the whole list, not just the
    // last one.
    servicios.Limpiar();
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Las supervisiones de esta institución de salud no tienen suministros trazadores."});
    EXPECT_EQ(Vfx()->Filas(), 0);
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
}

TEST_F(FrmMonSumPrueba, UnGrupoMarcaPorCodigoYElSeparadorNoCambiaNada)
{
    AbrirMonitor();
    Elegir("CboCla", "Grupo Sur");
    EXPECT_EQ(Marcados(), (QStringList{"0004"}));
    Elegir("CboCla", "-------------------------");
    EXPECT_EQ(Marcados(), (QStringList{"0004"}));
    Elegir("CboCla", "HOS");
    // A new classification replaces the previous marks instead of adding to them: 0004 is gone.
    // The separator and the empty entry leave the marks as they are.
    EXPECT_EQ(Marcados(), (QStringList{"0001", "0005"}));
    Elegir("CboCla", "");
    EXPECT_EQ(Marcados(), (QStringList{"0001", "0005"}));
}

TEST_F(FrmMonSumPrueba, CadaEleccionDelPanelDeshabilitaImprimir)
{
    AbrirMonitor();
    ElegirSaldoES();
    Elegir("CboDep", "Chuquisaca");
    const char* listas[] = {"CboIns", "CboMon", "CboDep", "CboCoo", "CboMun", "CboEst", "CboSum", "CboCla", "CboTri"};
    for (const char* lista : listas) {
        SCOPED_TRACE(lista);
        // Generating at the start of each round enables printing, so the later check can only pass
        // if this round's choice disabled it.
        Pulsar("CmdGenerar");
        ASSERT_TRUE(Boton("CmdImprimir")->isEnabled());
        QComboBox* combo = Combo(lista);
        combo->setFocus(Qt::TabFocusReason);  // entrar recarga las listas de lugares
        // A place list can still be empty after entering it, when nothing is chosen above; there
        // is then nothing to select.
        if (combo->count() == 0) continue;
        // Moves to a different entry: from index 0 to 1 in a list of two or more, and from another
        // index, -1 included, to 0. The remainder keeps the index within a list of one entry.
        combo->setCurrentIndex(combo->currentIndex() == 0 ? 1 % combo->count() : 0);
        EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
        // Restores the three required choices, which this round may have changed or cleared, so
        // that the next one can generate.
        ElegirSaldoES();
    }
}

TEST_F(FrmMonSumPrueba, LasCasillasActuanSobreLasColumnasDeLaClase)
{
    AbrirMonitor();
    Elegir("CboIns", "Coordinación de Red Urbana (CRU)");
    Elegir("CboMon", "Saldo");
    Elegir("CboTri", "Todos");
    // The box is cleared before there is a grid, so generating has to take its state into account.
    QTest::mouseClick(Control<QCheckBox>("ChkCod"), Qt::LeftButton);
    Pulsar("CmdGenerar");
    ASSERT_EQ(Vfx()->Filas(), 2);
    // Hiding a column does not empty it: the code 010 is still there under a width of zero, and
    // checking the box restores 680.
    EXPECT_EQ(Vfx()->Texto(1, 1), "010");
    EXPECT_EQ(Vfx()->AnchoColumna(1), 0);                             // el código de la red, oculto por su casilla
    QTest::mouseClick(Control<QCheckBox>("ChkCoo"), Qt::LeftButton);  // en las redes no hace nada
    EXPECT_EQ(Vfx()->AnchoColumna(2), 2000);
    QTest::mouseClick(Control<QCheckBox>("ChkCod"), Qt::LeftButton);
    EXPECT_EQ(Vfx()->AnchoColumna(1), 680);
}

}  // namespace
