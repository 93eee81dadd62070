/*
 * Tests the menus that are filled from the database and the session values: the status menu, the
 * grid menu and the pickers for programs, prestaciones and funding sources. AlAbrirMenu first
 * queues what the simulated user will do, a route of titles to choose and optionally a function
 * that looks at the open menu. The call under test then opens the menu and uses up that entry, and
 * the result is read from its return value or from shared values such as NumeroOpcionMenu. Entries
 * are used in the order they were queued, and one left over makes the fixture fail when it is
 * destroyed.
 */
#include "database/Filas.h"
#include "support/UsuarioSimulado.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/FrmOtrUsb.h"
#include "shell/Ventanas.h"
#include "support/EntornoPrueba.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace {

// El menú de estado se abre sobre la ventana principal, con ventanas de prueba para los
// códigos que sus opciones abren.
class MenusDatos : public PruebaQuma {
protected:
    // The order matters: the database is opened and the session values are set before FrmMdi is
    // built and its profile applied, because what the menu allows depends on EtapaActual.
    MenusDatos()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        for (const char* codigo : {"AdmRegUsu", "AdmRepAdm", "AdmHerCon"}) {
            const QString nombre = QString::fromLatin1(codigo);
            // RegistrarVentana returns the factory that was there before, which is kept to be put
            // back later. The name is captured by value because the loop variable is gone by the
            // time a window is opened.
            anteriores.emplace_back(nombre, RegistrarVentana(nombre, [this, nombre](const QString&) {
                                        abiertas << nombre;
                                        return new QWidget;
                                    }));
        }
        NombreUsuario = QStringLiteral("ANA");
        ClaseInstitucion = QStringLiteral("C.S.");
        NombreInstitucion = QStringLiteral("SAN JUAN");
        CodigoInstitucion = QStringLiteral("0101");
        GestionActual = 2026;
        // Turns on the alert lines of the status menu; with 0 they are not shown.
        OpcionesConfiguracion[1] = 1;
        EtapaActual = 5;
        TipoManejoInformacion = 0;
        mdi = std::make_unique<FrmMdi>();
        mdi->AplicarPerfilMenu();
        boton.setGeometry(300, 300, 100, 25);
        boton.show();
    }
    ~MenusDatos() override
    {
        // An entry still in the queue means that a menu the test expected was never opened.
        EXPECT_EQ(MenusSinAbrir(), 0);
        DescargarVentanas<FrmAyuMod>();
        DescargarVentanas<FrmOtrUsb>();
        mdi.reset();
        // The test factories hold a pointer to this fixture, so they must be replaced before it
        // disappears.
        for (auto& [codigo, fabrica] : anteriores) RegistrarVentana(codigo, fabrica);
    }

    // El clic derecho en el fondo: revisa el menú de estado y elige lo que diga la ruta.
    QMenu* Estado(const QStringList& ruta = {})
    {
        QMenu* visto = nullptr;
        QStringList titulos;
        // The titles are copied while the menu is open; the tests then work with that copy in
        // estado and not with the menu itself.
        AlAbrirMenu(ruta, [&](QMenu* menu) {
            titulos = TitulosVisibles(menu);
            visto = menu;
        });
        MostrarMenuDerecho(mdi.get(), QPoint(50, 50));
        estado = titulos;
        return visto;
    }

    static QString Titulo(const QMenu* menu, const char* opcion)
    {
        // The search starts at the menu's parent, so it also finds actions that live in submenus.
        // A missing action and a hidden one both give an empty string.
        const QAction* accion = menu->parentWidget()->findChild<QAction*>(QString::fromLatin1(opcion));
        return accion && accion->isVisible() ? accion->text() : QString();
    }

    void AgregarProgramas(int cantidad, int tipo)
    {
        // Program i gets id 100 + i and a sigla padded to two digits, so i = 7 gives 107 and P07.
        // A second call in the same test would repeat the ids from 101 on.
        for (int i = 1; i <= cantidad; ++i)
            EscribirBase(ConexionActual(),
                         "INSERT INTO TblProgramas (PrgId, PrgNom, PrgSgs, PrgTip, PrgAct) VALUES (?, ?, ?, ?, 1)",
                         {100 + i, QStringLiteral("Programa %1").arg(i),
                          QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), tipo});
    }

    // A pointer and not a plain member, so that a test can destroy the main window and build it
    // again under another stage.
    std::unique_ptr<FrmMdi> mdi;
    std::vector<std::pair<QString, FabricaVentana>> anteriores;
    // Codes of the test windows opened so far, in order.
    QStringList abiertas;
    QStringList estado;
    QPushButton boton;
};

TEST_F(MenusDatos, ElMenuDeEstadoMuestraLaSesionLaInstitucionYElUltimoMovimiento)
{
    {
        Transaccion transaccion(ConexionActual());
        InsertarFila(ConexionActual(), "TblMovimiento", {{"MovId", 1}, {"MovFch", "2025-10-10"}});
        transaccion.Confirmar();
    }
    QString usuario, institucion, retraso, ventanaActiva, alertas;
    AlAbrirMenu({}, [&](QMenu* menu) {
        usuario = Titulo(menu, "MnuDerUsu");
        institucion = Titulo(menu, "MnuDerIns");
        retraso = Titulo(menu, "MnuDerDia");
        ventanaActiva = Titulo(menu, "MnuDerHerVen");
        alertas = Titulo(menu, "MnuDerAleCer");
        estado = TitulosVisibles(menu);
    });
    MostrarMenuDerecho(mdi.get(), QPoint(50, 50));
    EXPECT_EQ(usuario, "Usuario: ANA");
    EXPECT_EQ(institucion, "Institución: C.S. SAN JUAN");
    // Counted from the last movement, 2025-10-10, to the computer's date, 2026-12-13: one year
    // reaches 2026-10-10, two months 2026-12-10, and three days remain.
    EXPECT_EQ(retraso, "Días de Retraso (1a. 2m. 3d.)");
    EXPECT_EQ(ventanaActiva, "Ventana activa: (Mdi)");
    EXPECT_EQ(alertas, "Saldo Cero (0)");
    EXPECT_TRUE(estado.contains("Código PI: 0101"));
    EXPECT_TRUE(estado.contains("Fecha computadora: 13/12/2026"));
    EXPECT_TRUE(estado.contains("Último movimiento: 10/10/2025"));
    EXPECT_TRUE(estado.contains("Gestión: 2026"));
    EXPECT_TRUE(estado.contains("Último IMMA: Ninguno"));
    EXPECT_TRUE(estado.contains("Alertas"));
}

TEST_F(MenusDatos, SinMovimientosNiAlertasEsasLineasNoSeMuestran)
{
    OpcionesConfiguracion[1] = 0;
    Estado();
    // The whole list is compared, separators included as "-", so a hidden line that left two
    // separators together would also fail.
    EXPECT_EQ(estado, QStringList({"Usuario: ANA", "Institución: C.S. SAN JUAN", "Código PI: 0101", "-",
                                   "Fecha computadora: 13/12/2026", "Último registro: 13/12/2026 a horas: 10:30:00",
                                   "Gestión: 2026", "-", "Último IMMA: Ninguno", "Último IMMC: Ninguno",
                                   "Último RAAC: Ninguno", "Último CPTC: Ninguno", "-", "Colores de Ventana",
                                   "Colores de Registro", "-", "Herramientas", "-", "Ayuda"}));
}

TEST_F(MenusDatos, UnaOpcionDeEstadoAbreSuVentanaSoloSinVentanaAbiertaYSiElPerfilLaDeja)
{
    // Con una ventana abierta sólo informa.
    VentanaActual = QStringLiteral("AlmRepSdo");
    // VentanaActual holds something other than "Mdi", which is what counts as having a window
    // open, so the choice has no effect.
    Estado({QStringLiteral("Usuario: ANA")});
    EXPECT_TRUE(abiertas.isEmpty());

    VentanaActual = QStringLiteral("Mdi");
    Estado({QStringLiteral("Usuario: ANA")});
    // The option reached the factory registered in the constructor, and opening it also moved
    // VentanaActual from "Mdi" to the new code.
    EXPECT_EQ(abiertas, QStringList({"AdmRegUsu"}));
    EXPECT_EQ(VentanaActual, "AdmRegUsu");
    EXPECT_EQ(mdi->windowTitle(), "QUMA");  // Desactivar corrió

    // Lo que el perfil apaga no se abre por el menú de estado (etapa 2: sin usuarios).
    mdi.reset();
    EtapaActual = 2;
    // The stage was changed with no main window alive; building a new one and applying the profile
    // is what makes stage 2 take effect.
    mdi = std::make_unique<FrmMdi>();
    mdi->AplicarPerfilMenu();
    Estado({QStringLiteral("Usuario: ANA")});
    // Still the single opening from the first half of the test.
    EXPECT_EQ(abiertas.size(), 1);
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(MenusDatos, LaAyudaYLaHerramientaUsbSeAbrenSiempre)
{
    // With this value an ordinary status option would do nothing, as the previous test shows. Help
    // and the USB tool must open anyway, and leave VentanaActual as it was.
    VentanaActual = QStringLiteral("AlmEnt");
    Estado({QStringLiteral("Ayuda")});
    Estado({QStringLiteral("Herramientas"), QStringLiteral("Archivos ocultos USB")});
    ASSERT_EQ(VentanasDeClase<FrmAyuMod>().size(), 1);
    EXPECT_TRUE(VentanasDeClase<FrmAyuMod>().first()->isVisible());
    ASSERT_EQ(VentanasDeClase<FrmOtrUsb>().size(), 1);
    EXPECT_TRUE(VentanasDeClase<FrmOtrUsb>().first()->isVisible());
    EXPECT_EQ(VentanaActual, "AlmEnt");
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(MenusDatos, ElMenuDeLaGrillaSigueSuDescripcionYLaVacia)
{
    // The description is read by position and by keyword: "CincoColores" is followed by its five
    // colour lines and "DosColumnas" by the two titles of the double click submenu.
    MenuGrilla = {"Número de Filas: 3",
                  "Número de Columnas: 2",
                  "",
                  "CincoColores",
                  "Rojo: (Saldo Cero)",
                  "Naranja: (Saldo Mínimo)",
                  "Blanco: (MED Adecuado)",
                  "Celeste: (Sobre)",
                  "Rojo: (Vencido)",
                  "",
                  "Exportar",
                  "DobleClic",
                  "DosColumnas",
                  "Entradas",
                  "Salidas",
                  "",
                  ""};
    QStringList grilla;
    QStringList colores;
    QStringList dobles;
    AlAbrirMenu({}, [&](QMenu* menu) {
        grilla = TitulosVisibles(menu);
        colores = TitulosVisibles(menu->findChild<QMenu*>("MnuGriVis"));
        dobles = TitulosVisibles(menu->findChild<QMenu*>("MnuGriDob"));
    });
    MostrarMenuGrilla(QPoint(50, 50));
    EXPECT_EQ(grilla, QStringList({"Número de Filas: 3", "Número de Columnas: 2", "-", "Colores de Información Visual",
                                   "-", "Exportar Grilla a Excel (F5)", "-", "Doble Clic (Columna)"}));
    EXPECT_EQ(colores.size(), 5);
    EXPECT_EQ(colores.value(4), "Rojo: (Vencido)");
    EXPECT_EQ(dobles, QStringList({"Entradas", "Salidas"}));
    // Showing the menu empties the description, so whoever opens it again must fill it first.
    for (const QString& elemento : MenuGrilla) EXPECT_TRUE(elemento.isEmpty());

    MenuGrilla[0] = "Número de Filas: 1";
    MenuGrilla[1] = "Número de Columnas: 1";
    AlAbrirMenu({}, [&](QMenu* menu) { grilla = TitulosVisibles(menu); });
    MostrarMenuGrilla(QPoint(50, 50));
    // With only the two counts filled in, the separators, the export line and both submenus are
    // left out.
    EXPECT_EQ(grilla, QStringList({"Número de Filas: 1", "Número de Columnas: 1"}));
}

TEST_F(MenusDatos, ElMenuDeProgramasMuestraLosPrimerosVeinticincoYDevuelveLaClave)
{
    AgregarProgramas(30, 3);
    VentanaActual = QStringLiteral("SelPrePrp");
    QStringList programas;
    AlAbrirMenu({QStringLiteral("P07")}, [&](QMenu* menu) { programas = TitulosVisibles(menu); });
    EXPECT_TRUE(ElegirPrograma(&boton));
    // Thirty programs exist, but the menu stops at 25, so P26 to P30 cannot be chosen from it.
    EXPECT_EQ(programas.size(), 25);
    EXPECT_EQ(programas.first(), "P01");
    EXPECT_EQ(programas.last(), "P25");
    // The number is the PrgId of the chosen program (100 + 7), not its position in the menu.
    EXPECT_EQ(NumeroOpcionMenu, 107);
    EXPECT_EQ(CodigoOpcionMenu, "P07");
    EXPECT_EQ(ProgramaSeleccionado, 107);
    EXPECT_EQ(SiglaProgramaSeleccionado, "P07");

    // Sin programas de la clase no hay menú.
    VentanaActual = QStringLiteral("AdmModPrg");
    // No user action is queued here: the function must return false without opening anything.
    EXPECT_FALSE(ElegirPrograma(&boton));
}

TEST_F(MenusDatos, LasPrestacionesDeLaFuentePEligenAntesElPrograma)
{
    AgregarProgramas(2, 3);
    VentanaActual = QStringLiteral("SelRepPrp");
    NombreFuenteS = QStringLiteral("SUS");
    QStringList prestaciones;
    // Dos menús, uno después del otro: el programa y la lista.
    AlAbrirMenu({QStringLiteral("P02")});
    // This entry waits behind the previous one and serves the second menu, whose titles already
    // carry the sigla chosen in the first.
    AlAbrirMenu({QStringLiteral("Prestaciones P02 Relacionadas")},
                [&](QMenu* menu) { prestaciones = TitulosVisibles(menu); });
    // With true the program is asked for first and its sigla names the lists; with false, further
    // down, a single menu opens and uses NombreFuenteS.
    EXPECT_EQ(ElegirListaPrestaciones(&boton, true), "Rel");
    EXPECT_EQ(prestaciones, QStringList({"Prestaciones P02", "Prestaciones P02 Relacionadas"}));
    // After two menus, the number belongs to the last one (second line, 2), while the program from
    // the first stays in ProgramaSeleccionado.
    EXPECT_EQ(NumeroOpcionMenu, 2);
    EXPECT_EQ(ProgramaSeleccionado, 102);

    AlAbrirMenu({QStringLiteral("Prestaciones SUS")}, [&](QMenu* menu) { prestaciones = TitulosVisibles(menu); });
    EXPECT_EQ(ElegirListaPrestaciones(&boton, false), "Pre");
    EXPECT_EQ(prestaciones, QStringList({"Prestaciones SUS", "Prestaciones SUS Relacionadas"}));
}

TEST_F(MenusDatos, LaFuenteTodasDevuelveCuatroYCerrarSinElegirCero)
{
    EscribirBase(ConexionActual(), "DELETE FROM TblFinanciamiento");
    EscribirBase(ConexionActual(),
                 "INSERT INTO TblFinanciamiento (FinId, FinNom) VALUES (1, 'SUS'), (2, 'SALUD'), (3, 'OTRA')");
    QStringList fuentes;
    AlAbrirMenu({QStringLiteral("TODAS")}, [&](QMenu* menu) { fuentes = TitulosVisibles(menu); });
    // TODAS is not a row of the table: it is added after the three sources and answers 4, one more
    // than the last FinId.
    EXPECT_EQ(ElegirFuente(&boton), 4);
    EXPECT_EQ(fuentes, QStringList({"SUS", "SALUD", "OTRA", "TODAS"}));
    // An empty route closes the menu without choosing, which gives 0 and the code "0".
    AlAbrirMenu({});
    EXPECT_EQ(ElegirFuente(&boton), 0);
    EXPECT_EQ(CodigoOpcionMenu, "0");
}

}  // namespace
