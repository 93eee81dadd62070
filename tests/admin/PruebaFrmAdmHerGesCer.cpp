/*
 * Drives the closed-years window with simulated keys and clicks on a shown main window, then
 * checks its texts, colours and focus, the dialogs, the global state and the files on disk. The
 * fixture sets the globals, creates the 2025 file and shows the main window. Ctrl+G then finds the
 * child window and its controls, and the helpers work on those stored pointers, so AbrirConCtrlG
 * or Listar has to run before them. Answers to dialogs are queued in servicios before the click or
 * key that needs them, and the texts shown are read back from it afterwards.
 */
#include "ApoyoGestionesCerradas.h"

#include "admin/widgets/FrmAdmHerGes.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Computadora.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/AlPedirClave.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const QString kPreguntaAbrir2025 = "¿Desea abrir la información de la gestión 2025?";
// Compared as a whole, line breaks included, so any change of wording in the window has to be
// repeated here.
const QString kAbierta2025 =
    "La información de la gestión 2025 se abrió correctamente.\n\nNOTA:\nPara volver a la gestión actual, debe salir "
    "del sistema he ingresar nuevamente.";

// "Administración > Herramientas > Abrir Gestiones Cerradas" (Ctrl+G) en la etapa 13, con
// los años 2023 a 2025 cerrados y el archivo de 2025 junto al programa.
class VentanaGestionesCerradas : public GestionCerradaPrueba {
protected:
    // The globals are set before FrmMdi is built, and the menu profile is applied last, on the
    // shown window. The profile follows EtapaActual at the time of the call, so a test that
    // changes the stage must call AplicarPerfilMenu again.
    VentanaGestionesCerradas()
    {
        VersionBaseDatos = 12;
        EtapaActual = 13;
        VentanaActual = "Mdi";
        NombreUsuario = "QUMA";
        CrearArchivoGestion("bdQuma_2025.mdb");
        // Como al ingresar: la principal toma el tamaño con que el programa la muestra.
        DetectarVersionWindows();
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        // Qt reports hasFocus only inside the active window, so the focus checks depend on this
        // activation.
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
    }

    ~VentanaGestionesCerradas() override
    {
        // The window goes first, then the objects it left for deferred deletion. Deleting one
        // object can schedule another, hence several rounds; leftovers could otherwise live on
        // into the next test.
        mdi.reset();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Ctrl+G sobre la ventana principal, como lo pulsa el usuario.
    bool AbrirConCtrlG()
    {
        // Cleared first so that a refused Ctrl+G cannot return the window of an earlier call. The
        // control pointers are renewed just on success.
        ventana = nullptr;
        QTest::keyClick(mdi.get(), Qt::Key_G, Qt::ControlModifier);
        // Whatever subwindow is active is taken, and the cast gives null when it is of another
        // class, which counts as not opened.
        if (QMdiSubWindow* hija = mdi->AreaVentanas()->activeSubWindow())
            ventana = qobject_cast<FrmAdmHerGes*>(hija->widget());
        if (!ventana) return false;
        txtGes = ventana->findChild<QLineEdit*>("TxtGes");
        vfxGes = ventana->findChild<Grilla*>("VfxGes");
        aceptar = ventana->findChild<QPushButton*>("CmdAceptar");
        nuevo = ventana->findChild<QPushButton*>("CmdNuevo");
        cancelar = ventana->findChild<QPushButton*>("CmdCancelar");
        return true;
    }

    // A dialog shown by the click may take the activation, so the main window gets it back before
    // focus is checked.
    void Clic(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton);
        QApplication::setActiveWindow(mdi.get());
    }

    // fila counts the heading as row 0, while the model holds just the data rows: fila 3 is model
    // row 2. The closing assertion confirms that the click landed there; when it fails it leaves
    // this helper, not the calling test.
    void ClicFila(int fila)
    {
        const QRect celda = vfxGes->visualRect(vfxGes->model()->index(fila - 1, 1));
        QTest::mouseClick(vfxGes->viewport(), Qt::LeftButton, {}, celda.center());
        QApplication::setActiveWindow(mdi.get());
        ASSERT_EQ(vfxGes->Fila(), fila);
    }

    // Focus is moved to the grid first because earlier clicks may have left it on a button. What
    // the key does depends on the state of the current row.
    void Tecla(Qt::Key tecla)
    {
        vfxGes->setFocus();
        QTest::keyClick(vfxGes, tecla);
        QApplication::setActiveWindow(mdi.get());
    }

    // Nuevo: la lista de las gestiones cerradas.
    void Listar()
    {
        ASSERT_TRUE(AbrirConCtrlG());
        Clic(nuevo);
        // The heading plus 2023, 2024 and 2025.
        ASSERT_EQ(vfxGes->Filas(), 4);
    }

    // Starts at row 1 to skip the heading, so element 0 of the result is grid row 1.
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < vfxGes->Filas(); ++fila) textos << vfxGes->Texto(fila, columna);
        return textos;
    }

    // Gives null for an unknown name, and the tests use the result directly, so the name must
    // match the action's object name.
    QAction* Opcion(const char* nombre) const { return mdi->findChild<QAction*>(QLatin1String(nombre)); }

    // Owns the main window. The raw pointers below belong to the child window and stop being valid
    // once it is destroyed; AbrirConCtrlG fetches them again.
    std::unique_ptr<FrmMdi> mdi;
    FrmAdmHerGes* ventana = nullptr;
    QLineEdit* txtGes = nullptr;
    Grilla* vfxGes = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

TEST_F(VentanaGestionesCerradas, CtrlGLaAbreSoloEnLasEtapas13A15)
{
    // 12 and 16 are the neighbours just outside the accepted range, so both limits are tested by
    // really pressing Ctrl+G.
    for (int etapa : {12, 16}) {
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        EXPECT_FALSE(AbrirConCtrlG()) << "etapa " << etapa;
    }
    // Inside the range just the menu option is checked; the window is then opened once, with the
    // stage left at 15 by the loop.
    for (int etapa : {13, 14, 15}) {
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        EXPECT_TRUE(Opcion("MnuAdmHerCer")->isEnabled()) << "etapa " << etapa;
    }
    ASSERT_TRUE(AbrirConCtrlG());
    EXPECT_EQ(VentanaActual, "AdmHerGesCer");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Herramientas > Abrir Gestiones Cerradas");
    EXPECT_TRUE(ventana->findChild<QLabel*>("LblTex")->text().startsWith(
        "La gestión que seleccione para abrir solo estará disponible para reportes"));
    EXPECT_EQ(aceptar->toolTip(), "Abrir gestiones cerradas.");
    EXPECT_EQ(nuevo->toolTip(), "Habilitar ventana para abrir una gestión cerrada.");
    // Nothing can be accepted until Nuevo has loaded the list.
    EXPECT_FALSE(aceptar->isEnabled());
}

// Nuevo lista los años cerrados, cada uno con el estado de su archivo, y el clic lo busca de
// nuevo. Aceptar pide una fila y no abre un año sin archivo; las teclas actúan sólo en su estado.
TEST_F(VentanaGestionesCerradas, ElClicMuestraElEstadoDelArchivoDeLaFila)
{
    Listar();
    EXPECT_EQ(vfxGes->Texto(1, 1), "2023");
    // El archivo de la carpeta del programa, con las barras del sistema.
    EXPECT_EQ(vfxGes->Texto(3, 2), "bdQuma_2025.mdb");
    EXPECT_EQ(vfxGes->Texto(3, 4), "Activa");
    EXPECT_EQ(ColorFondo(txtGes), kColorBlanco);
    EXPECT_TRUE(aceptar->hasFocus());
    EXPECT_FALSE(nuevo->isEnabled());

    // The list is loaded but no row has been clicked, so Aceptar has no year to open.
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccione la gestión que desea abrir."});

    ClicFila(3);
    EXPECT_EQ(vfxGes->Texto(3, 4), "Activa");
    EXPECT_EQ(txtGes->text(), "Abrir gestión 2025 (Base de datos Activa)");
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    Tecla(Qt::Key_Insert);  // sólo sobre "NO encontrada"
    ClicFila(1);
    EXPECT_EQ(vfxGes->Texto(1, 4), "NO encontrada");
    Tecla(Qt::Key_Delete);  // sólo sobre "Activa"
    // Drops the earlier message, so the next comparison covers just what Aceptar says about 2023.
    servicios.Limpiar();
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"La base de datos de la gestión 2023 no pudo ser encontrada."});
    // Row 2 was not clicked in this test: its state comes from the listing itself.
    EXPECT_EQ(vfxGes->Texto(2, 4), "NO encontrada");

    // Cancelar vuelve al inicio sin preguntar.
    Clic(cancelar);
    // Zero, not one: the heading row goes too. The window stays open and Nuevo can start another
    // round.
    EXPECT_EQ(vfxGes->Filas(), 0);
    EXPECT_TRUE(nuevo->isEnabled());
}

// El estado se ve al listar, sin clic: el año cuyo archivo se borró dice "NO encontrada" en
// cuanto aparece.
TEST_F(VentanaGestionesCerradas, AlListarCadaAnioDiceSiSuArchivoEsta)
{
    Listar();
    EXPECT_EQ(Columna(4), QStringList({"NO encontrada", "NO encontrada", "Activa"}));
    // The stored text can be complete while the column cuts it, so the visible text is checked as
    // well.
    EXPECT_EQ(vfxGes->TextoVisible(1, 4), "NO encontrada");
    Clic(cancelar);
    // The file disappears between two listings of the same window. The second Nuevo must look at
    // the disk again; a remembered state would still say "Activa".
    ASSERT_TRUE(QFile::remove(Ruta("bdQuma_2025.mdb")));
    Clic(nuevo);
    EXPECT_EQ(Columna(4), QStringList({"NO encontrada", "NO encontrada", "NO encontrada"}));
}

// Con la principal del tamaño con que el programa la abre, la fila de un año sin archivo
// se lee entera, "NO encontrada" incluido, y la grilla cabe en la ventana: con las fechas
// guardadas y con años de los que sólo quedó el número.
TEST_F(VentanaGestionesCerradas, ElEstadoYLasDemasColumnasSeLeenEnterasSinDesplazarse)
{
    // The pass with dates goes first because the updates of the second one are not undone.
    for (const bool conFechas : {true, false}) {
        if (!conFechas) {
            // Every year loses its dates, but 2025 keeps GesDir, so its row must still show the
            // file name in both passes.
            EscribirBase(*Abrir(), "UPDATE TblGestion SET GesFch = NULL");
            EscribirBase(*Abrir(), "UPDATE TblGestion SET GesDir = NULL WHERE GesNro < 2025");
        }
        Listar();
        // The widths checked below depend on this size, so the test stops here if it differs.
        ASSERT_EQ(mdi->size(), QSize(1030, 690));
        ClicFila(3);
        ClicFila(1);
        ASSERT_EQ(vfxGes->Texto(1, 4), "NO encontrada");
        ASSERT_EQ(vfxGes->Texto(3, 2), "bdQuma_2025.mdb");
        EXPECT_EQ(vfxGes->TextoVisible(1, 4), "NO encontrada") << conFechas;
        // Starts at row 0, so the headings must fit as well.
        for (int fila = 0; fila < vfxGes->Filas(); ++fila)
            for (int columna = 0; columna < vfxGes->Columnas(); ++columna)
                EXPECT_EQ(vfxGes->TextoVisible(fila, columna), vfxGes->Texto(fila, columna))
                    << conFechas << ": " << fila << "," << columna;
        // Las columnas llenan la grilla justo: ni se desplazan ni dejan una franja vacía.
        const int ultima = vfxGes->Columnas() - 1;
        // The right edge of the last column is its position plus its width. With a position of 700
        // and a width of 100 the viewport would have to measure exactly 800: less would need
        // scrolling, more would leave a gap.
        EXPECT_EQ(vfxGes->columnViewportPosition(ultima) + vfxGes->columnWidth(ultima), vfxGes->viewport()->width())
            << conFechas;
        // The first Cancelar empties the list and the second leaves the window, so the next pass
        // starts again from Ctrl+G.
        Clic(cancelar);
        Clic(cancelar);
    }
}

TEST_F(VentanaGestionesCerradas, AceptarAbreLaGestionParaReportesHastaSalir)
{
    // Taken before opening and compared at the end, to prove that consulting the year leaves its
    // file unchanged byte for byte.
    const QByteArray cerrada = Bytes("bdQuma_2025.mdb");
    Listar();
    ClicFila(3);
    servicios.Limpiar();
    // One answer for two texts: the first is a question, the second a notice.
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{kPreguntaAbrir2025, kAbierta2025}));
    EXPECT_TRUE(GestionCerradaAbierta);
    EXPECT_EQ(GestionActual, 2025);
    // Opening moves the stage from 13 to 16, outside the range that enables this option, which is
    // why MnuAdmHerCer ends up disabled below.
    EXPECT_EQ(EtapaActual, 16);
    EXPECT_EQ(ColorFondo(txtGes), kColorCeleste);
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorCeleste);
    EXPECT_FALSE(vfxGes->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
    // La principal nombra la gestión desde que se abre, con esta ventana todavía a la vista.
    EXPECT_EQ(mdi->windowTitle(),
              "QUMA - Gestión cerrada 2025 - [Administración > Herramientas > Abrir Gestiones Cerradas]");

    // One Cancelar is enough once a year is open; with a list merely loaded, the first one just
    // empties it.
    Clic(cancelar);
    EXPECT_EQ(mdi->AreaVentanas()->subWindowList().size(), 0);
    // El título dice qué gestión se ve, también con una ventana abierta.
    EXPECT_TRUE(mdi->windowTitle().endsWith(" - Gestión cerrada 2025")) << mdi->windowTitle().toStdString();
    // Asserted because the next lines take the first subwindow, which would be null if nothing had
    // opened.
    ASSERT_TRUE(mdi->EjecutarEntrada("MnuAdmRepGes"));
    EXPECT_TRUE(mdi->windowTitle().startsWith("QUMA - Gestión cerrada 2025 - [")) << mdi->windowTitle().toStdString();
    mdi->CerrarVentana(mdi->AreaVentanas()->subWindowList().value(0)->widget());
    EXPECT_TRUE(mdi->windowTitle().endsWith(" - Gestión cerrada 2025")) << mdi->windowTitle().toStdString();
    EXPECT_FALSE(Opcion("MnuAdmHerCer")->isEnabled());
    EXPECT_FALSE(Opcion("MnuAdmHerGes")->isEnabled());
    EXPECT_TRUE(Opcion("MnuAdmHerExp")->isEnabled());
    // Los reportes leen la gestión cerrada.
    AbrirBaseDatos();
    // AbrirBaseDatos follows the open year, so the path must be that of the 2025 file and not the
    // main one. The connection is closed before the bytes are compared.
    EXPECT_EQ(ConexionActual().Ruta(), Archivo2025());
    CerrarBaseDatos();
    EXPECT_EQ(Bytes("bdQuma_2025.mdb"), cerrada);
}

// Un archivo rechazado o un No dejan al programa en la gestión actual, y la ventana sigue.
TEST_F(VentanaGestionesCerradas, UnRechazoDejaElProgramaEnLaGestionActual)
{
    // Changes the institution code inside the 2025 file so that it no longer matches the main
    // database, which is what gets the file rejected after the Yes.
    Abrir("bdQuma_2025.mdb")->Ejecutar("UPDATE TblAdministrativos SET AdmCod = '777'");
    const QByteArray principal = Bytes("bdQuma.mdb");
    Listar();
    ClicFila(3);
    servicios.Limpiar();
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{kPreguntaAbrir2025});
    servicios.Limpiar();
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), (QStringList{kPreguntaAbrir2025,
                                               "El archivo no corresponde a esta institución de salud.\n"
                                               "(\\bdQuma_2025.mdb)."}));
    // Colour and button stay as before the attempt, so the user can choose again. Stage 13 and
    // year 2026 show that nothing was switched halfway.
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(GestionCerradaAbierta);
    EXPECT_EQ(EtapaActual, 13);
    EXPECT_EQ(GestionActual, 2026);
    Clic(cancelar);
    Clic(cancelar);
    EXPECT_TRUE(Opcion("MnuAdmHerCer")->isEnabled());
    CerrarBaseDatos();
    EXPECT_EQ(Bytes("bdQuma.mdb"), principal);
}

TEST_F(VentanaGestionesCerradas, SuprEliminaElArchivoTrasDosPreguntasYLaContrasena)
{
    const QString eliminar = "¿Desea eliminar la base de datos de la gestión 2025?";
    const QString seguro = "¿Esta totalmente seguro de eliminar la base de datos de la gestión 2025?";
    Listar();
    ClicFila(3);
    // First pass: No to the first question, one text. Second pass: Yes and then No, two texts.
    // Both must leave the file in place.
    for (bool segunda : {false, true}) {
        servicios.Limpiar();
        if (segunda) servicios.Responder({true, false});
        else servicios.Responder({false});
        Tecla(Qt::Key_Delete);
        EXPECT_EQ(servicios.Textos(), (segunda ? QStringList{eliminar, seguro} : QStringList{eliminar}));
        EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
        EXPECT_TRUE(QFileInfo::exists(Archivo2025()));
    }
    {
        // Created before the key press because the password is requested while keyClick is still
        // running. The block ends its life before the next handler is made.
        AlPedirClave cancelada("");
        servicios.Responder({true, true});
        Tecla(Qt::Key_Delete);
        EXPECT_TRUE(cancelada.Atendida());
    }
    // Stopping at the password leaves the row red, unlike a No, which leaves it grey. Another
    // click on the row is needed before Supr works again.
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorRojo);
    EXPECT_TRUE(QFileInfo::exists(Archivo2025()));
    Tecla(Qt::Key_Delete);  // roja: nada

    ClicFila(3);
    servicios.Limpiar();
    {
        AlPedirClave clave(Configuracion::ClaveInicial());
        servicios.Responder({true, true});
        Tecla(Qt::Key_Delete);
        EXPECT_TRUE(clave.Atendida());
    }
    EXPECT_EQ(servicios.Textos(), (QStringList{eliminar, seguro, "La base de datos se eliminó correctamente."}));
    EXPECT_FALSE(QFileInfo::exists(Archivo2025()));
    EXPECT_EQ(vfxGes->Texto(3, 4), "Eliminada");
    EXPECT_EQ(txtGes->text(), "Abrir gestión 2025 (Base de datos Eliminada)");
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    // The year stays in the list although its file is gone.
    EXPECT_EQ(vfxGes->Filas(), 4);

    // Un archivo que no se puede eliminar: el error y la fila como estaba.
    QDir().mkpath(Ruta("bdQuma_2025.mdb/dentro"));
    // The folder just created bears the file's name: the click takes it as present, but it cannot
    // be removed as a file.
    ClicFila(3);
    servicios.Limpiar();
    {
        AlPedirClave clave(Configuracion::ClaveInicial());
        servicios.Responder({true, true});
        Tecla(Qt::Key_Delete);
    }
    // Two questions and the error; the size is asserted before reading element 2.
    ASSERT_EQ(servicios.Textos().size(), 3);
    EXPECT_TRUE(servicios.Textos()[2].startsWith("No se pudo eliminar la base de datos de la gestión 2025."));
    EXPECT_EQ(vfxGes->Texto(3, 4), "Activa");
}

TEST_F(VentanaGestionesCerradas, InsertRecuperaElArchivoDesdeUnBackUp)
{
    const QString recuperar = "¿Desea recuperar la base de datos de la gestión 2025?";
    QDir().mkpath(Ruta("r"));
    // Moving the real file away leaves 2025 without one and provides the backup at the same time.
    ASSERT_TRUE(QFile::rename(Archivo2025(), Ruta("r/2025.qum")));
    Listar();
    ClicFila(3);
    ASSERT_EQ(vfxGes->Texto(3, 4), "NO encontrada");

    servicios.Responder({false});
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    // The Yes leads to the file dialog this time, and the row must still end grey with no file
    // created.
    servicios.Limpiar();
    servicios.Responder({true});
    servicios.ElegirArchivos({""});
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(servicios.Textos(), QStringList{recuperar});
    EXPECT_EQ(servicios.TitulosDialogos().last(), "Recuperar (Gestión Cerrada)");
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    EXPECT_FALSE(QFileInfo::exists(Archivo2025()));

    servicios.Limpiar();
    servicios.Responder({true});
    servicios.ElegirArchivos({Ruta("r/2025.qum")});
    Tecla(Qt::Key_Insert);
    EXPECT_EQ(servicios.Textos(), (QStringList{recuperar, "La base de datos se recupero correctamente."}));
    // "Recuperada" lasts until the next click on the row, which checks the disk again and shows
    // "Activa".
    EXPECT_EQ(vfxGes->Texto(3, 4), "Recuperada");
    EXPECT_EQ(txtGes->text(), "Abrir gestión 2025 (Base de datos Recuperada)");
    EXPECT_EQ(QApplication::focusWidget(), cancelar);
    // Equal bytes in both places: the backup is copied and stays where it was. Recovering does not
    // open the year either.
    EXPECT_EQ(Bytes("bdQuma_2025.mdb"), Bytes("r/2025.qum"));
    EXPECT_FALSE(GestionCerradaAbierta);
    ClicFila(3);
    EXPECT_EQ(vfxGes->Texto(3, 4), "Activa");
}

}  // namespace
