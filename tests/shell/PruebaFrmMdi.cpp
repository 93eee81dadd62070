/*
 * Drives the main window FrmMdi through its menu, keys, child windows and exit, and compares what
 * it shows with the profile tables in PerfilesMenu and with shared globals. A fixture sets those
 * globals, builds the window and offers helpers that apply a stage, read the enabled entries, list
 * open children and send keys. Most scenarios run the same cycle: set a stage, trigger an action
 * or key, check VentanaActual and the open codes, then close and flush deferred deletions before
 * looking again. Dialog texts, answers and progress are read through servicios, and program exit
 * arrives as the exception ProgramaTerminado. Window factories and popup menus live in registries
 * outside the fixture, so a scenario that replaces one puts it back or clears it.
 */
#include "VentanasPrueba.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/ArbolMenu.h"
#include "shell/FrmMdi.h"
#include "shell/Ingreso.h"
#include "shell/PerfilesMenu.h"
#include "support/ArchivosHostiles.h"
#include "support/EntornoPrueba.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// A file that is missing or can't be opened gives an empty array, so comparing the result with
// expected bytes fails in that case too.
QByteArray Contenido(const QString& ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray();
}

// Descarga lo que se cerró (una ventana y después su marco).
void Descargar()
{
    // processEvents does not deliver deletions requested with deleteLater from the current loop
    // level, so they are sent here by type. Destroying one object may queue the deletion of
    // another, hence several passes rather than one.
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Qué sobra y qué falta, para leer una diferencia de conjuntos.
std::string Diferencia(const QSet<QString>& obtenidas, const QSet<QString>& esperadas)
{
    // Each list starts as a full copy of its set and loses what the other set contains. With {A,
    // B} obtained and {B, C} expected, A is left over and C is missing. The sort is needed because
    // QSet has no fixed iteration order, and the message should read the same on each run.
    QStringList sobran(obtenidas.begin(), obtenidas.end()), faltan(esperadas.begin(), esperadas.end());
    sobran.removeIf([&](const QString& e) { return esperadas.contains(e); });
    faltan.removeIf([&](const QString& e) { return obtenidas.contains(e); });
    sobran.sort();
    faltan.sort();
    return ("sobran: " + sobran.join(' ') + "; faltan: " + faltan.join(' ')).toStdString();
}

// Fixture shared by all the scenarios. The globals are assigned before FrmMdi is built, so its
// constructor already finds a user, a year and no favourites. The main window is shown and made
// active, because focus checks and key handling depend on an active window.
class VentanaPrincipalPrueba : public PruebaQuma {
protected:
    VentanaPrincipalPrueba()
    {
        GestionActual = 2026;
        NombreUsuario = "ANA";
        PrestacionesPVisibles = true;
        // The list holds pointers to the global favourite strings, so this writes to the globals
        // themselves. "0" is the value for a key with no favourite.
        for (QString* f : VentanasFavoritas()) *f = "0";
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->PicSho()->setFocus();
    }

    // The failed expectation records the name but does not stop the test, and null is still
    // returned; callers use the result directly, so the name must exist in the menu.
    QAction* Accion(const char* nombre)
    {
        QAction* accion = mdi->findChild<QAction*>(nombre);
        EXPECT_NE(accion, nullptr) << nombre;
        return accion;
    }

    // Sets both globals before applying the profile, since the profile reads the pair. Leaving out
    // the second argument writes 0: Etapa(11) after Etapa(11, 2) also drops the restrictions of
    // type 2.
    void Etapa(int etapa, int tipo = 0)
    {
        EtapaActual = etapa;
        TipoManejoInformacion = tipo;
        mdi->AplicarPerfilMenu();
    }

    // Collects the governed entries that the window reports as enabled. It asks EntradaHabilitada,
    // the stored state, instead of the QAction, and checks the two against each other on the way.
    QSet<QString> Habilitadas()
    {
        QSet<QString> habilitadas;
        for (const EntradaMenu& e : ArbolMenu())
            if (EsEntradaGobernada(e) && mdi->EntradaHabilitada(e.nombre)) {
                // The check is an implication: an entry that is visible must be enabled. A hidden
                // action passes whatever its own state, because Qt may report a hidden action as
                // disabled although the profile allows it.
                habilitadas.insert(e.nombre);
                // Lo que se ve coincide con lo guardado.
                EXPECT_TRUE(!Accion(e.nombre)->isVisible() || Accion(e.nombre)->isEnabled()) << e.nombre;
            }
        return habilitadas;
    }

    // Códigos de las ventanas hijas abiertas.
    QStringList Abiertas()
    {
        QStringList codigos;
        // Children whose widget is not a VentanaPrueba are skipped. The default order of
        // subWindowList is creation order, so the codes come out oldest first, whichever child is
        // active.
        for (QMdiSubWindow* hija : mdi->AreaVentanas()->subWindowList())
            if (auto* v = dynamic_cast<VentanaPrueba*>(hija->widget())) codigos << v->codigo;
        return codigos;
    }

    // Returns the child created last, not necessarily the active one, and null when there is none
    // or it is of another type. Check it before use wherever opening might have failed.
    VentanaPrueba* Abierta()
    {
        const auto hijas = mdi->AreaVentanas()->subWindowList();
        return hijas.isEmpty() ? nullptr : dynamic_cast<VentanaPrueba*>(hijas.last()->widget());
    }

    // Keys go to PicSho, which lies outside any child window, so they act as if pressed on the
    // main window. A key meant for a child must be sent to that child.
    void Tecla(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
    {
        QTest::keyClick(mdi->PicSho(), tecla, modificadores);
    }

    // Only the scenarios about leaving the program need a real database on disk, as the source of
    // the backup copy.
    void CrearBase()
    {
        auto bd = BaseDatos::Crear(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos());
        bd->EjecutarGuion(
            "CREATE TABLE TblAdministrativos (AdmVer INTEGER);"
            "CREATE TABLE TblUsuarios (UsuId INTEGER);"
            "INSERT INTO TblAdministrativos VALUES (12);");
    }

    // Declared before mdi on purpose: members are destroyed in reverse order, so the main window
    // goes first, while the test windows it may have open are still registered. It is also ready
    // before the constructor body creates FrmMdi.
    VentanasDePrueba ventanas;
    std::unique_ptr<FrmMdi> mdi;
};

}  // namespace

// Expected entries are computed from the tables, not listed by hand: the profile of the stage
// minus whatever the handling type restricts. A change in the tables therefore moves the
// expectation with it, and what is tested is that the window applies them.
TEST_F(VentanaPrincipalPrueba, LasEntradasHabilitadasSiguenElPerfilYElTipoDeManejo)
{
    struct Caso {
        int etapa, tipo;
    };
    // The stages stay within 0 to 16, because the result of PerfilEtapa is dereferenced without a
    // check. Stages 11 and 16 appear with several types, so the same profile is seen with
    // different subtractions.
    for (const Caso c : {Caso{0, 0},
                         {1, 0},
                         {3, 0},
                         {5, 2},
                         {6, 2},
                         {7, 0},
                         {8, 1},
                         {9, 0},
                         {11, 0},
                         {11, 1},
                         {11, 2},
                         {12, 0},
                         {13, 1},
                         {14, 2},
                         {15, 0},
                         {16, 0},
                         {16, 2}}) {
        Etapa(c.etapa, c.tipo);
        QSet<QString> esperadas = EntradasHabilitadas(*PerfilEtapa(c.etapa));
        for (const char* e : EntradasRestringidas(c.tipo)) esperadas.remove(e);
        EXPECT_TRUE(Habilitadas() == esperadas)
            << c.etapa << " tipo " << c.tipo << ": " << Diferencia(Habilitadas(), esperadas);
        // The help menu is checked apart from the set comparison, as it must stay on at each of
        // these stages and types.
        EXPECT_TRUE(Accion("MnuAyu")->isEnabled());
        EXPECT_TRUE(Accion("MnuAyuMod")->isEnabled());
        EXPECT_TRUE(Accion("MnuAyuRep")->isEnabled());
        EXPECT_EQ(VentanaActual, "Mdi");
    }
}

// Uses literal names, unlike the comparison by tables, so a wrong restriction table is noticed
// here. Going from type 2 to type 1 without a reset also shows that restrictions don't accumulate:
// MnuAlm is off after the first call and on after the second, while MnuAdq is off in both.
TEST_F(VentanaPrincipalPrueba, ElTipoDeManejoApagaSusMenusEnLaEtapaOnce)
{
    Etapa(11, 2);
    for (const char* e : {"MnuAlm", "MnuDis", "MnuAdq", "MnuQumAlm"}) EXPECT_FALSE(Accion(e)->isEnabled()) << e;
    for (const char* e : {"MnuPro", "MnuQumPun", "MnuMon"}) EXPECT_TRUE(Accion(e)->isEnabled()) << e;
    Etapa(11, 1);
    for (const char* e : {"MnuPro", "MnuAdq", "MnuQumPun", "MnuMon"}) EXPECT_FALSE(Accion(e)->isEnabled()) << e;
    for (const char* e : {"MnuAlm", "MnuDis", "MnuQumAlm"}) EXPECT_TRUE(Accion(e)->isEnabled()) << e;
}

TEST_F(VentanaPrincipalPrueba, ElInventarioInicialRehabilitadoSoloValeEnAlmacenYConsolidacion)
{
    Etapa(11, 0);
    EXPECT_FALSE(Accion("MnuAlmIni")->isEnabled());
    // The same stage is applied again after the flag changes, so the flag is the only difference
    // between the two results. It then has no effect with type 1 at stage 11, nor at stage 7 with
    // type 2.
    InventarioInicialHabilitado = true;
    Etapa(11, 0);
    EXPECT_TRUE(Accion("MnuAlmIni")->isEnabled());
    Etapa(11, 1);
    EXPECT_FALSE(Accion("MnuAlmIni")->isEnabled());
    Etapa(7, 2);
    EXPECT_FALSE(Accion("MnuAlmIni")->isEnabled());
}

TEST_F(VentanaPrincipalPrueba, TituloYTitulosDeMenuSeAjustanAlAplicarElPerfil)
{
    // The user name joins the title between stages 3 and 4, so this pair pins both sides of the
    // limit.
    Etapa(3);
    EXPECT_EQ(mdi->windowTitle(), "QUMA");
    Etapa(4);
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");

    EXPECT_EQ(Accion("MnuSelPrePrs")->text(), "Prestaciones S");
    EXPECT_EQ(Accion("MnuSelRepPrp")->text(), "Lista de Selección de Prestaciones P");
    EXPECT_EQ(Accion("MnuAdmRefPrs")->text(), "Lista de Prestaciones S");
    // The title shows the year after GestionActual: 2026 gives 2027 here, and 2018 gives 2019
    // further down.
    EXPECT_EQ(Accion("MnuAdmHerGes")->text(), "Abrir Gestión 2027");
    const QString disenado = Accion("MnuQumPunRepIfv")->text();

    // All these globals change before a single Etapa call, which must refresh names, year,
    // visibility and report title together.
    NombreFuenteS = "SUS";
    NombreFuenteP = "SPE";
    PrestacionesPVisibles = false;
    NivelConsolidacion = 4;
    GestionActual = 2018;
    Etapa(11);
    EXPECT_EQ(Accion("MnuSelPrePrs")->text(), "Prestaciones SUS");
    EXPECT_EQ(Accion("MnuSelPrePrp")->text(), "Prestaciones SPE");
    EXPECT_EQ(Accion("MnuAdmActPrp")->text(), "Prestaciones SPE");
    EXPECT_EQ(Accion("MnuAdmHerGes")->text(), "Abrir Gestión 2019");
    EXPECT_EQ(Accion("MnuQumPunRepIfv")->text(), "Inventario por Fecha de Vencimiento (IFV)\tShift+F");
    // The P entries are hidden, yet the texts checked above were updated all the same, so a later
    // change of visibility would not show an old name.
    for (const char* e : {"MnuSelPrePrp", "MnuSelRepPrp", "MnuAdmActPrp", "MnuAdmRefPrp"})
        EXPECT_FALSE(Accion(e)->isVisible()) << e;
    EXPECT_TRUE(Accion("MnuSelPrePrs")->isVisible());

    // Level 3 gives a different title from level 4, so the check with level 0 that follows can
    // tell "left as it was" from "set again".
    NivelConsolidacion = 3;
    Etapa(11);
    EXPECT_EQ(Accion("MnuQumPunRepIfv")->text(), "Inventario Físico Valorizado (IFV)\tShift+F");
    NivelConsolidacion = 0;  // sin nivel el título queda como estaba
    Etapa(11);
    EXPECT_EQ(Accion("MnuQumPunRepIfv")->text(), "Inventario Físico Valorizado (IFV)\tShift+F");
    EXPECT_NE(disenado, "");
}

TEST_F(VentanaPrincipalPrueba, UnaEtapaFueraDeRangoMuestraErrorYNoCambiaNada)
{
    Etapa(9);
    const QSet<QString> antes = Habilitadas();
    const QString titulo = mdi->windowTitle();
    // 17 and -1 are the first values beyond each end of the valid range.
    for (int etapa : {17, -1}) {
        // A code other than "Mdi" is planted first; otherwise the last check would pass even if
        // the failed call never touched VentanaActual.
        VentanaActual = "AlmEnt";
        Etapa(etapa);
        EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
        EXPECT_TRUE(Habilitadas() == antes) << Diferencia(Habilitadas(), antes);
        EXPECT_EQ(mdi->windowTitle(), titulo);
        EXPECT_EQ(VentanaActual, "Mdi");
    }
}

TEST_F(VentanaPrincipalPrueba, UnaOpcionAbreSuVentanaYAlCerrarVuelveElPerfil)
{
    Etapa(9);
    Accion("MnuAlmEnt")->trigger();
    EXPECT_EQ(VentanaActual, "AlmEnt");
    EXPECT_EQ(Abiertas(), QStringList{"AlmEnt"});
    EXPECT_EQ(mdi->windowTitle(), "QUMA");
    // Only the top-level menus are switched off while a child is open. The options inside keep
    // their own state, so being enabled is not enough for an option to open its window.
    for (const char* e : {"MnuSel", "MnuPro", "MnuAdq", "MnuAlm", "MnuDis", "MnuQum", "MnuMon", "MnuAdm", "MnuSal"})
        EXPECT_FALSE(Accion(e)->isEnabled()) << e;
    EXPECT_TRUE(Accion("MnuAyu")->isEnabled());
    EXPECT_TRUE(Accion("MnuAlmEnt")->isEnabled());  // las opciones quedan como estaban

    // Con una ventana abierta no se abre otra por ningún camino.
    Accion("MnuAlmPos")->trigger();
    // Calling the opening method directly must be refused too, and the refusal is reported by its
    // return value.
    EXPECT_FALSE(mdi->AbrirVentanaOpcion("AlmRepSdo"));
    EXPECT_EQ(Abiertas(), QStringList{"AlmEnt"});

    // "Ayuda" sigue abriendo sin tocar el código de la ventana abierta; otra vez, la reemplaza.
    Accion("MnuAyuMod")->trigger();
    Accion("MnuAyuMod")->trigger();
    Descargar();
    EXPECT_EQ(VentanaActual, "AlmEnt");
    // Help hangs directly from the main window and not from the MDI area, which is why Abiertas
    // does not count it. Searching direct children only leaves out the AlmEnt child, which sits
    // deeper under the same object name. One result after two triggers proves the replacement.
    const auto ayudas = mdi->findChildren<QWidget*>("VentanaPrueba", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(ayudas.size(), 1);
    // Help received the code of the open window, so it opens on the subject the user is working
    // with.
    EXPECT_EQ(static_cast<VentanaPrueba*>(ayudas.first())->codigo, "AlmEnt");

    // El cierre de siempre: la ventana aplica el perfil y se descarga.
    AplicarPerfilMenu();
    // The profile is applied before closing, the order a normal window follows. Closing without
    // that step is covered by a separate scenario.
    CerrarVentana(Abierta());
    Descargar();
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(Accion("MnuAlm")->isEnabled());
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");
    EXPECT_TRUE(mdi->PicSho()->hasFocus());
}

// Lo que guarda una ventana hija va por el camino del menú de su propia opción (la entrada
// con los menús que la contienen), también la que otra abre con F5; la que no tiene opción
// (la bajada a los documentos), por el de la que la abrió. Manda la hija activa; sin hija, o
// con una que no llegó a abrirse, no queda camino.
TEST_F(VentanaPrincipalPrueba, CadaVentanaGuardaPorElCaminoDeSuOpcion)
{
    // Registering returns the previous factory, which is kept so that it can be restored once the
    // document window is closed.
    const FabricaVentana documentos = RegistrarVentana("OtrMov", [](const QString&) { return new VentanaPrueba; });
    Etapa(9);
    Accion("MnuAlmEnt")->trigger();
    VentanaPrueba* entradas = Abierta();
    ASSERT_NE(entradas, nullptr);
    // A path runs from the option outwards to its top menu: MnuAlmRepEnt, then MnuAlmRep, then
    // MnuAlm.
    const QStringList caminoEntradas = {"MnuAlmEnt", "MnuAlm"};
    const QStringList caminoReporte = {"MnuAlmRepEnt", "MnuAlmRep", "MnuAlm"};
    EXPECT_EQ(CaminoVentanaAbierta, caminoEntradas);

    // Report windows may open on top of another child, unlike menu options, so three children end
    // up open at once here.
    QWidget* reporte = MostrarVentanaReporte("AlmRepEnt");
    EXPECT_EQ(CaminoVentanaAbierta, caminoReporte);
    QWidget* documento = MostrarVentanaReporte("OtrMov");
    EXPECT_EQ(CaminoVentanaAbierta, caminoReporte);
    // Vuelta a la ventana de entradas con las otras abiertas (Ctrl+Tab): guarda por la suya.
    mdi->AreaVentanas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(entradas->parentWidget()));
    EXPECT_EQ(CaminoVentanaAbierta, caminoEntradas);
    // The document keeps the path inherited from the report even after the entries window has been
    // active in between: the path belongs to each child, not to the last one opened.
    mdi->AreaVentanas()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(documento->parentWidget()));
    EXPECT_EQ(CaminoVentanaAbierta, caminoReporte);

    // These two close without applying the profile, since the entries window underneath is still
    // open and the menus must stay off. The path then falls back to the remaining child.
    CerrarVentanaSinPerfil(documento);
    CerrarVentanaSinPerfil(reporte);
    Descargar();
    RegistrarVentana("OtrMov", documentos);
    EXPECT_EQ(CaminoVentanaAbierta, caminoEntradas);

    AplicarPerfilMenu();
    CerrarVentana(entradas);
    Descargar();
    EXPECT_TRUE(CaminoVentanaAbierta.isEmpty());

    // The factory throws while the window is being opened, so the path that was about to apply
    // must be withdrawn along with it.
    const FabricaVentana anterior =
        RegistrarVentana("AlmEnt", [](const QString&) -> QWidget* { throw ErrorBaseDatos(1, "falla al leer"); });
    Accion("MnuAlmEnt")->trigger();
    RegistrarVentana("AlmEnt", anterior);
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_TRUE(CaminoVentanaAbierta.isEmpty());
}

// The exception must stop inside the main window: it becomes a message, and the state changed for
// the opening is undone. The factory is restored right after the trigger, before the checks.
TEST_F(VentanaPrincipalPrueba, UnaVentanaQueFallaAlCargarseAvisaYNoDejaLosMenusApagados)
{
    Etapa(9);
    const FabricaVentana anterior =
        RegistrarVentana("AlmEnt", [](const QString&) -> QWidget* { throw ErrorBaseDatos(1, "falla al leer"); });
    Accion("MnuAlmEnt")->trigger();
    RegistrarVentana("AlmEnt", anterior);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(Accion("MnuAlm")->isEnabled());
}

TEST_F(VentanaPrincipalPrueba, UnaVentanaQueSeVaSinAplicarElPerfilNoDejaLosMenusApagados)
{
    Etapa(9);
    Accion("MnuQumPunImp")->trigger();
    ASSERT_NE(Abierta(), nullptr);
    // Closes directly, without AplicarPerfilMenu, so it is up to the main window to notice the
    // departure, turn the menus back on and take the focus.
    Abierta()->close();
    Descargar();
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_TRUE(Accion("MnuQum")->isEnabled());
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(mdi->PicSho()->hasFocus());

    // Una ventana que aplica Actualizacion al cerrarse conserva ese perfil.
    Accion("MnuAdmHerBac")->trigger();
    // Here the child has set a profile of its own before leaving. The recovery tested above must
    // not overwrite it with the profile of stage 9.
    Actualizacion();
    CerrarVentana(Abierta());
    Descargar();
    EXPECT_TRUE(Habilitadas() == EntradasHabilitadas(Perfil::Actualizacion))
        << Diferencia(Habilitadas(), EntradasHabilitadas(Perfil::Actualizacion));
}

TEST_F(VentanaPrincipalPrueba, LaVentanaAcercaDeDesdeElMenuAbreEnModoNormal)
{
    Etapa(0);
    // Set to true beforehand so that the change to false can only come from opening the window
    // through the menu key.
    ExisteVersionSistema = true;
    Tecla(Qt::Key_F11);
    EXPECT_EQ(Abiertas(), QStringList{"AdmAce"});
    EXPECT_FALSE(ExisteVersionSistema);
}

// These two actions are enabled and can be triggered but open nothing. The main window must not
// take them for an opening, which would leave the menus off with no child to close.
TEST_F(VentanaPrincipalPrueba, LasOpcionesSinEfectoNoHacenNada)
{
    Etapa(9);
    for (const char* e : {"MnuDisPro", "MnuDisRepPro"}) {
        Accion(e)->trigger();
        EXPECT_TRUE(Abiertas().isEmpty());
        EXPECT_EQ(VentanaActual, "Mdi");
        EXPECT_TRUE(Accion("MnuDis")->isEnabled());
        EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");
    }
    for (const char* e : {"MnuAdqCua", "MnuAdqAdj", "MnuAdqRepCua", "MnuAdqRepAct"})
        EXPECT_FALSE(Accion(e)->isVisible()) << e;
}

TEST_F(VentanaPrincipalPrueba, UnaOpcionSinVentanaQuedaDeshabilitada)
{
    // Both codes are withdrawn before the profile is applied. MnuAlmPos, whose window remains,
    // shows that only the affected options go off and not the whole menu.
    ventanas.Quitar("AlmEnt");
    ventanas.Quitar("AyuRep");
    Etapa(9);
    EXPECT_FALSE(Accion("MnuAlmEnt")->isEnabled());
    EXPECT_FALSE(Accion("MnuAyuRep")->isEnabled());
    EXPECT_TRUE(Accion("MnuAlmPos")->isEnabled());
    EXPECT_FALSE(mdi->AbrirVentanaOpcion("AlmEnt"));
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_TRUE(Accion("MnuAlm")->isEnabled());
}

TEST_F(VentanaPrincipalPrueba, LasTeclasAbrenSoloLoQueElPerfilDeja)
{
    Etapa(9);
    Tecla(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_EQ(Abiertas(), QStringList{"QumPunRegImm"});
    // Each window has to be closed and flushed before the next key, because with one open no other
    // would open and the following check would see the old code.
    CerrarVentana(Abierta());
    Descargar();

    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers mod;
        const char* codigo;
    };
    // F12 appears with and without Ctrl because both combinations lead to the same window.
    for (const Caso c : {Caso{Qt::Key_W, Qt::ControlModifier, "QumPunImp"},
                         {Qt::Key_I, Qt::ShiftModifier, "QumPunRepImm"},
                         {Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier, "QumAlmRepImm"},
                         {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, "QumAlmImm"},
                         {Qt::Key_F12, Qt::NoModifier, "AdmRepAdm"},
                         {Qt::Key_F12, Qt::ControlModifier, "AdmRepAdm"}}) {
        Tecla(c.tecla, c.mod);
        EXPECT_EQ(Abiertas(), QStringList{c.codigo}) << c.codigo;
        CerrarVentana(Abierta());
        Descargar();
    }
    // Sin fila en la tabla de teclas: nada.
    for (const Caso c : {Caso{Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier, ""},
                         {Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier, ""},
                         {Qt::Key_M, Qt::NoModifier, ""}}) {
        Tecla(c.tecla, c.mod);
        EXPECT_TRUE(Abiertas().isEmpty());
    }

    // En el modo de reportes el registro manual está apagado: Shift+M no lo abre.
    Etapa(16);
    // The same key opened a window at stage 9, so the difference comes from the profile alone.
    Tecla(Qt::Key_M, Qt::ShiftModifier);
    EXPECT_TRUE(Abiertas().isEmpty());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(VentanaPrincipalPrueba, LosFavoritosRespetanElPerfil)
{
    Etapa(9);
    // The stored favourite "SelPrePre" opens the window "SelPrePrs": the saved code and the window
    // code differ, and the favourite has to be translated.
    VentanaFavorita1 = "SelPrePre";
    VentanaFavorita4 = "AlmRepSdo";
    VentanaFavorita5 = "AdmRegErr";
    Tecla(Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_EQ(Abiertas(), QStringList{"SelPrePrs"});
    EXPECT_EQ(VentanaActual, "SelPrePrs");
    CerrarVentana(Abierta());
    Descargar();

    Tecla(Qt::Key_F5);
    EXPECT_EQ(Abiertas(), QStringList{"AlmRepSdo"});
    CerrarVentana(Abierta());
    Descargar();

    // Sin favorito o con un código desconocido: nada.
    for (const char* codigo : {"0", "", "almrepsdo", "AlmEnt"}) {
        VentanaFavorita2 = codigo;
        Tecla(Qt::Key_F3);
        EXPECT_TRUE(Abiertas().isEmpty()) << codigo;
        EXPECT_TRUE(Accion("MnuSel")->isEnabled());
    }

    // Un favorito apagado por el perfil no abre (la etapa 2 no tiene reportes de almacén).
    Etapa(2);
    // Favourite 4 still holds "AlmRepSdo", which this same key opened at stage 9.
    Tecla(Qt::Key_F5);
    EXPECT_TRUE(Abiertas().isEmpty());
    // Un favorito oculto tampoco.
    Etapa(9);
    PrestacionesPVisibles = false;
    VentanaFavorita3 = "SelPrePrp";
    Etapa(9);
    Tecla(Qt::Key_F4);
    EXPECT_TRUE(Abiertas().isEmpty());
}

TEST_F(VentanaPrincipalPrueba, F7SinSextoFavoritoAbreElRegistroDeErrores)
{
    Etapa(9);
    Tecla(Qt::Key_F7);
    // The search goes through all levels, so a size of 1 also rules out a second copy inside the
    // MDI area. The window is a child object of the main one but a top-level window on screen, and
    // therefore leaves VentanaActual alone.
    const auto independientes = mdi->findChildren<QWidget*>("VentanaPrueba");
    ASSERT_EQ(independientes.size(), 1);
    EXPECT_TRUE(independientes.first()->isWindow());
    EXPECT_EQ(VentanaActual, "Mdi");
    independientes.first()->close();
    Descargar();

    VentanaFavorita6 = "AlmRepLot";
    Tecla(Qt::Key_F7);
    EXPECT_EQ(Abiertas(), QStringList{"AlmRepLot"});
}

// The option behind Ctrl+O is itself enabled at stage 9; it is the menu containing it that is off.
// Qt checks only the action, so the main window has to stop the shortcut.
TEST_F(VentanaPrincipalPrueba, UnAtajoDelMenuNoCorreConSuMenuApagado)
{
    Etapa(9);
    Tecla(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(Abiertas().size(), 1);
    Abierta()->setFocus();
    QTest::keyClick(Abierta(), Qt::Key_O, Qt::ControlModifier);  // Ctrl+O, ajustes positivos
    EXPECT_EQ(Abiertas(), QStringList{"AlmEnt"});
    EXPECT_EQ(VentanaActual, "AlmEnt");
}

TEST_F(VentanaPrincipalPrueba, AltLetraDeUnMenuApagadoPulsaElBotonDeLaVentana)
{
    Etapa(9);
    Tecla(Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(Abiertas().size(), 1);
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), Abierta());
    auto* rotulo = new QLabel(QStringLiteral("&Documento:"), Abierta());
    auto* documento = new QLineEdit(Abierta());
    rotulo->setBuddy(documento);
    // Widgets added to a parent that is already visible stay hidden until shown, and a hidden
    // control does not answer to its Alt+letter.
    for (QWidget* control : std::initializer_list<QWidget*>{aceptar, rotulo, documento}) control->show();
    int pulsaciones = 0;
    QObject::connect(aceptar, &QPushButton::clicked, [&] { ++pulsaciones; });
    // Without both menus off, the presses below would prove nothing, so the test stops here if
    // they are on.
    ASSERT_FALSE(Accion("MnuAlm")->isEnabled());
    ASSERT_FALSE(Accion("MnuDis")->isEnabled());

    // "&Almacenamiento" y "&Distribución" están apagados: Alt+A y Alt+D son de la ventana.
    QTest::keyClick(aceptar, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(pulsaciones, 1);
    EXPECT_EQ(mdi->menuBar()->activeAction(), nullptr);
    // La vez siguiente Qt ya no la ve repetida y la da al botón, que se hunde para pulsarse.
    QTest::keyClick(aceptar, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(aceptar->isDown());
    EXPECT_EQ(mdi->menuBar()->activeAction(), nullptr);
    QTest::keyClick(aceptar, Qt::Key_D, Qt::AltModifier);
    // The label has no action of its own: its letter passes the focus to its buddy, the line edit.
    EXPECT_TRUE(documento->hasFocus());

    // Cerrada la ventana, el menú vuelve a encenderse y Alt+A lo abre.
    AplicarPerfilMenu();
    CerrarVentana(Abierta());
    Descargar();
    ASSERT_TRUE(Accion("MnuAlm")->isEnabled());
    QTest::keyClick(mdi->PicSho(), Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(mdi->menuBar()->activeAction(), Accion("MnuAlm"));
}

TEST_F(VentanaPrincipalPrueba, CtrlMayusSuprTerminaSinPreguntarNiCopiar)
{
    // With a valid database in place, the missing backup at the end means that no copy was
    // attempted, not that there was nothing to copy.
    CrearBase();
    Etapa(9);
    EXPECT_THROW(Tecla(Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier), ProgramaTerminado);
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_FALSE(QFile::exists(Ruta("bdRespaldo.mdb")));
}

TEST_F(VentanaPrincipalPrueba, SalirPreguntaYRenuevaLaCopiaDeRespaldo)
{
    CrearBase();
    Etapa(9);
    servicios.Responder({false});
    Accion("MnuSal")->trigger();
    EXPECT_EQ(servicios.UltimoTexto(), "¿Esta seguro que desea salir?");
    EXPECT_FALSE(QFile::exists(Ruta("bdRespaldo.mdb")));

    // An old backup with recognisable content is placed first, so the comparison below proves
    // replacement and not mere creation.
    EscribirArchivo("bdRespaldo.mdb", "vieja");
    servicios.Responder({true});
    EXPECT_THROW(Accion("MnuSal")->trigger(), ProgramaTerminado);
    // La copia sale del motor (compactada y comprobada): el mismo contenido, no los mismos bytes.
    EXPECT_EQ(HuellaTablas(Ruta("bdRespaldo.mdb")), HuellaTablas(Ruta("bdQuma.mdb")));
    // One question per trigger, the refused one and the accepted one; a successful copy adds no
    // message.
    EXPECT_EQ(servicios.Mensajes().size(), 2u);
    // La copia tarda en una base grande: se ve que se guarda.
    ASSERT_FALSE(servicios.Progresos().empty());
    EXPECT_EQ(servicios.Progresos().back().first, "Guardando copia de respaldo...");
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

TEST_F(VentanaPrincipalPrueba, LasTeclasEscritasEnLosTitulosSeLeenComoLosAtajos)
{
    // La tecla que un título trae escrita va a la columna de los atajos, con su mismo nombre.
    const auto atajo = [](const char* teclas) {
        // Native text depends on the platform, so the expected string is built with the same
        // conversion instead of being written out.
        return QKeySequence(QString::fromLatin1(teclas)).toString(QKeySequence::NativeText);
    };
    EXPECT_EQ(Accion("MnuQumPunRegImm")->text(), "Informe Mensual de Movimiento (IMM)\t" + atajo("Shift+M"));
    EXPECT_EQ(Accion("MnuQumAlmImm")->text(), "IMM de Almacén (IMMA)\t" + atajo("Ctrl+Shift+M"));
    EXPECT_EQ(Accion("MnuAlmEnt")->text(), "Entradas");
    // This shortcut is a real one on the action and its text stays plain, unlike the titles above,
    // which carry the key after a tab.
    EXPECT_EQ(Accion("MnuAlmEnt")->shortcut(), QKeySequence("Ctrl+E"));
    for (const EntradaMenu& entrada : ArbolMenu()) {
        const QString texto = Accion(entrada.nombre)->text();
        // Looks for a key still separated by two blanks, as in "Title  Ctrl+X". A converted title
        // has a single tab there and does not match.
        EXPECT_FALSE(texto.contains(QRegularExpression("\\s{2}(Ctrl|Shift|Alt)\\+"))) << entrada.nombre;
    }
}

TEST_F(VentanaPrincipalPrueba, SalirConLaBaseDaniadaNoTocaLaCopiaDeRespaldo)
{
    // These bytes are not a database, so the copy must fail. The program still ends, but only
    // after a warning, and the earlier backup keeps its content.
    EscribirArchivo("bdQuma.mdb", QByteArray(4096, 'x'));
    EscribirArchivo("bdRespaldo.mdb", "buena");
    Etapa(9);
    servicios.Responder({true});
    EXPECT_THROW(Accion("MnuSal")->trigger(), ProgramaTerminado);
    EXPECT_EQ(Contenido(Ruta("bdRespaldo.mdb")), "buena");
    EXPECT_TRUE(servicios.UltimoTexto().startsWith("No se actualizó la copia de respaldo"));
}

TEST_F(VentanaPrincipalPrueba, NoSeCierraYSeAgrandaConSusHijasEnSuTamanio)
{
    Etapa(9);
    EXPECT_EQ(mdi->size(), FrmMdi::TamanoDisenio());
    // The event is sent directly so that its accepted flag can be read afterwards; an ignored
    // close leaves the window visible.
    QCloseEvent cierre;
    QApplication::sendEvent(mdi.get(), &cierre);
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(mdi->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(mdi->minimumSize().width(), mdi->maximumSize().width());

    // La hija abre en su tamaño de diseño, el del área con la principal en el suyo.
    Accion("MnuAlmEnt")->trigger();
    QMdiSubWindow* hija = mdi->AreaVentanas()->subWindowList().value(0);
    ASSERT_NE(hija, nullptr);
    // Taken before any resizing, as the reference for the later checks: the main window grows to
    // 1400 by 900 and is then maximised, while the child keeps this rectangle.
    const QRect disenio = hija->geometry();
    EXPECT_EQ(disenio.topLeft(), QPoint(0, 0));
    EXPECT_EQ(disenio.size(), mdi->AreaVentanas()->size());

    mdi->resize(1400, 900);
    QCoreApplication::processEvents();
    EXPECT_EQ(mdi->size(), QSize(1400, 900));
    EXPECT_EQ(hija->geometry(), disenio);
    mdi->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(mdi->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(hija->geometry(), disenio);
    mdi->showNormal();
}

// La principal maximizada abre así en el próximo ingreso; devuelta a su tamaño, abre en él.
TEST_F(VentanaPrincipalPrueba, ElProximoIngresoAbreLaPrincipalComoQuedo)
{
    // The order matters: the second round starts from a window that opened maximised, so returning
    // to normal is a real change that has to be remembered.
    for (const bool maximizada : {true, false}) {
        if (maximizada) mdi->showMaximized();
        else mdi->showNormal();
        QCoreApplication::processEvents();
        ASSERT_EQ(mdi->isMaximized(), maximizada);
        // The old window is destroyed before the new one is built. Assigning alone would create
        // the new one first, before the old one had gone.
        mdi.reset();
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(mdi->isMaximized(), maximizada);
    }
    EXPECT_EQ(mdi->size(), FrmMdi::TamanoDisenio());
}

TEST_F(VentanaPrincipalPrueba, ElClicDerechoEnElFondoMuestraElMenuDeEstado)
{
    QString mostrado;
    // The handler writes to a local variable by reference, so it must be removed before the test
    // ends; the empty registration on the last line does that.
    RegistrarMenuEmergente("MnuDer", [&](QWidget* ventana, const QPoint&) {
        mostrado = ventana ? ventana->objectName() : QString();
    });
    Etapa(9);
    // The left click goes first as a control: the handler must not run, and the text stays empty.
    // Clicks go to the viewport because a scroll area receives its mouse events there.
    QTest::mouseClick(mdi->AreaVentanas()->viewport(), Qt::LeftButton);
    EXPECT_EQ(mostrado, "");
    QTest::mouseClick(mdi->AreaVentanas()->viewport(), Qt::RightButton);
    EXPECT_EQ(mostrado, "FrmMdi");
    RegistrarMenuEmergente("MnuDer", {});
}
