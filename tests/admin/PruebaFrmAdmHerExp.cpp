/*
 * Checks the export of a month's consolidation file through the window, from the shortcut that
 * opens it to the file written. Tests seed the monthly reports first, press CmdNuevo to fill the
 * window, pick a month and press CmdAceptar. The checks follow a fixed order: month, IMMC, RAAC,
 * CPTC, institution code and final confirmation. A test that aims at a later step must therefore
 * seed or answer what the earlier ones ask for.
 */
#include "ApoyoFrmAdmHerExp.h"

#include "admin/widgets/FrmAdmHerExp.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// La ventana abierta con Ctrl+A desde la ventana principal, como la abre el usuario.
class VentanaExportacion : public ExportacionPrueba {
protected:
    // The user and current window are set before the main window is built, and it is active with
    // its menu profile applied before the shortcut is sent.
    VentanaExportacion()
    {
        VentanaActual = "Mdi";
        NombreUsuario = "ANA";
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
        QTest::keyClick(mdi->PicSho(), Qt::Key_A, Qt::ControlModifier);
        ventana = mdi->findChild<FrmAdmHerExp*>();
        // If the shortcut opens nothing, the other pointers stay null. That is why each test
        // begins with an ASSERT on ventana.
        if (!ventana) return;
        cboMes = ventana->findChild<QComboBox*>("CboMes");
        txtCod = ventana->findChild<QLineEdit*>("TxtCod");
        txtImm = ventana->findChild<QLineEdit*>("TxtImm");
        txtRep = ventana->findChild<QLineEdit*>("TxtRep");
        txtCpt = ventana->findChild<QLineEdit*>("TxtCpt");
        vfxInd = ventana->findChild<Grilla*>("VfxInd");
        aceptar = ventana->findChild<QPushButton*>("CmdAceptar");
        nuevo = ventana->findChild<QPushButton*>("CmdNuevo");
        cancelar = ventana->findChild<QPushButton*>("CmdCancelar");
    }

    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

    // Elige el mes con el teclado: desde el mes anterior, una flecha abajo.
    void ElegirMes(int mes)
    {
        cboMes->setFocus();
        // Month numbers start at 1 and list positions at 0: for May, position 3 (April) is set and
        // the arrow moves to 4. The key matters because QComboBox emits activated for a user's
        // choice and not for setCurrentIndex.
        cboMes->setCurrentIndex(mes - 2);
        QTest::keyClick(cboMes, Qt::Key_Down);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(cboMes->currentIndex(), mes - 1);
    }

    // Owns the main window. The pointers below refer to widgets inside it and must not be deleted
    // separately.
    std::unique_ptr<FrmMdi> mdi;
    FrmAdmHerExp* ventana = nullptr;
    QComboBox* cboMes = nullptr;
    QLineEdit* txtCod = nullptr;
    QLineEdit* txtImm = nullptr;
    QLineEdit* txtRep = nullptr;
    QLineEdit* txtCpt = nullptr;
    Grilla* vfxInd = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

// Covers the window before and after CmdNuevo. Accepting is enabled without a month, because the
// missing choice is reported on the click.
TEST_F(VentanaExportacion, NuevoPreparaLaVentanaYSinMesPideElegirlo)
{
    ASSERT_NE(ventana, nullptr);
    EXPECT_EQ(ventana->windowTitle(), "Administración > Herramientas > Exportar Archivo de Conslolidación (AC)");
    // El título sólo en la franja: ningún otro rótulo lo repite.
    for (const QLabel* rotulo : ventana->findChildren<QLabel*>()) {
        if (rotulo->objectName() == "PicTit") continue;
        EXPECT_FALSE(rotulo->text().contains("Archivo de Consolidación")) << rotulo->text().toStdString();
    }
    EXPECT_FALSE(cboMes->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_EQ(ColorFondo(txtImm), kColorSombraBoton);
    EXPECT_EQ(aceptar->toolTip(), "Exportar archivo de consolidación (AC).");

    Clic(nuevo);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
    EXPECT_EQ(cboMes->count(), 12);
    // Position 2 is the third month.
    EXPECT_EQ(cboMes->itemText(2), "marzo");
    EXPECT_EQ(ventana->findChild<QLineEdit*>("TxtGes")->text(), "2026");
    EXPECT_EQ(txtCod->text(), "123");
    EXPECT_EQ(vfxInd->Filas(), 16);
    EXPECT_EQ(vfxInd->Texto(9, 1), "Número de Prestaciones " + NombreFuenteS + " para reportar");
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());

    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccione el mes que desea exportar."});
    EXPECT_EQ(ColorFondo(cboMes), kColorAmarillo);
}

// Only the RAAC is seeded for May, and the missing IMMC alone is enough to refuse the export. The
// CPTC is not needed in May, whereas March asks for it.
TEST_F(VentanaExportacion, UnMesSinIMMCSeRechazaAunqueTengaRAAC)
{
    ASSERT_NE(ventana, nullptr);
    SembrarRAAC(5, 1);
    Clic(nuevo);
    ElegirMes(5);
    EXPECT_EQ(txtImm->text(), "Falta Generar");
    EXPECT_EQ(txtRep->text(), "Generado");
    EXPECT_EQ(txtCpt->text(), "No necesita");
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Falta generar el (IMMC) del mes de mayo."});
}

// The missing RAAC is a question the user may pass over, but the missing CPTC ends the export. No
// returns the focus to the month list, and Yes moves on to the next check.
TEST_F(VentanaExportacion, MarzoPreguntaPorElRAACYLuegoRechazaSinElCPTC)
{
    ASSERT_NE(ventana, nullptr);
    SembrarIMMC(3, {1});
    Clic(nuevo);
    ElegirMes(3);
    const QString pregunta =
        "Falta generar el (RAAC) del mes de marzo.\n¿Desea exportar el archivo de consolidación "
        "(AC) de todas formas?";
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_TRUE(cboMes->hasFocus());

    // The messages are cleared because the same question appears again and the list is compared
    // whole.
    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{pregunta, "Falta generar el (CPTC) del mes de correspondiente."}));
}

TEST_F(VentanaExportacion, ElCodigoCeroSeRechazaDespuesDeLosReportes)
{
    ASSERT_NE(ventana, nullptr);
    Abrir(Ruta("bdQuma.mdb"))->Ejecutar("UPDATE TblAdministrativos SET AdmCod = '0'");
    // April needs its IMMC and RAAC, or the export would stop at them before looking at the code.
    SembrarIMMC(4, {1});
    SembrarRAAC(4, 1);
    Clic(nuevo);
    // El código se lee de nuevo y, fuera de la red de salud, queda en rojo sin impedir nada.
    EXPECT_EQ(servicios.Textos(), QStringList{"EL código PI (0) no se encuentra registrado en la estructura de redes "
                                              "de salud del SNIS-VE."});
    EXPECT_EQ(ColorFondo(txtCod), kColorRojo);
    servicios.Limpiar();
    ElegirMes(4);
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"El código PI es incorrecto."});
}

TEST_F(VentanaExportacion, LasBandasDeColorSeCambianConElMes)
{
    ASSERT_NE(ventana, nullptr);
    // Parentheses, not braces: this builds 51 elements of value 4, whereas {51, 4} would be a list
    // of two.
    QList<int> clases(51, 4);
    SembrarIMMC(4, clases);
    SembrarIMMC(5, {1});
    Clic(nuevo);
    ElegirMes(4);
    // The 51 rows of class 4 appear as a count in this cell and colour its band. May has one row
    // of class 1, so the count falls to 0 and the band must lose its colour.
    EXPECT_EQ(vfxInd->Texto(4, 2), "51");
    EXPECT_EQ(vfxInd->ColorFondoCelda(4, 1), kColorNaranja);
    EXPECT_EQ(vfxInd->ColorFondoCelda(2, 2), kColorNaranja);
    ElegirMes(5);
    EXPECT_EQ(vfxInd->Texto(4, 2), "0");
    EXPECT_NE(vfxInd->ColorFondoCelda(4, 1), kColorNaranja);
    EXPECT_EQ(ColorFondo(cboMes), kColorAmarillo);
}

// The complete path for April, which needs no CPTC. The file name is given without an extension
// and the export adds .con; the two seeded IMMC rows must be inside.
TEST_F(VentanaExportacion, UnMesCompletoSeExportaYCancelarCierraLaVentana)
{
    ASSERT_NE(ventana, nullptr);
    SembrarIMMC(4, {1, 4});
    SembrarRAAC(4, 1);
    Clic(nuevo);
    ElegirMes(4);
    servicios.ElegirArchivos({Ruta("abril")});
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea exportar el archivo de consolidación (AC) de abril de 2026?",
                                               "El archivo de consolidación (AC) de abril se exporto correctamente."}));
    EXPECT_TRUE(QFileInfo::exists(Ruta("abril.con")));
    EXPECT_EQ(Abrir(Ruta("abril.con"))->Valor("SELECT count(*) FROM TblIMMC").toInt(), 2);
    EXPECT_EQ(ColorFondo(txtImm), kColorCeleste);
    // Once exported, the window is locked and only CmdNuevo starts another export.
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(cboMes->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_EQ(txtImm->text(), "Generado");
    EXPECT_TRUE(cancelar->hasFocus());

    Clic(cancelar);
    // deleteLater just posts an event. Several rounds are run because destroying one object may
    // post the deletion of another.
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->findChild<FrmAdmHerExp*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VentanaExportacion, UnaExportacionFallidaNoMuestraExitoYLaVentanaSigue)
{
    ASSERT_NE(ventana, nullptr);
    SembrarIMMC(4, {1});
    SembrarRAAC(4, 1);
    Clic(nuevo);
    ElegirMes(4);
    // Una carpeta que no existe: no se puede escribir el archivo de trabajo.
    servicios.ElegirArchivos({Ruta("no/existe/abril")});
    servicios.Responder({true});
    Clic(aceptar);
    // The confirmation and the failure notice, with no success message after them.
    ASSERT_EQ(servicios.Textos().size(), 2);
    EXPECT_TRUE(servicios.Textos()[1].startsWith("No se pudo exportar el archivo de consolidación (AC)."));
    // The missing folder must not be created on the way.
    EXPECT_EQ(QDir(Ruta("no")).exists(), false);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
}

}  // namespace
