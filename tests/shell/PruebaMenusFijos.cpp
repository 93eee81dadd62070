/*
 * Tests the menus of FrmOtrMnuFij, whose options are fixed, and the help menu of the login window
 * built on them. A choice leaves its result in two shared values, NumeroOpcionMenu and
 * CodigoOpcionMenu, which the caller reads once the menu has closed. The simulated user's route is
 * queued with AlAbrirMenu before the menu is shown. Each use creates its own FrmOtrMnuFij, so
 * texts and visibility changed by one caller end with that object.
 */
#include "support/UsuarioSimulado.h"

#include "shared/Configuracion.h"
#include "shared/ValoresMenu.h"
#include "shell/FrmOtrMnuFij.h"
#include "support/EntornoPrueba.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

class MenusFijos : public PruebaQuma {
protected:
    MenusFijos()
    {
        boton.setText(QStringLiteral("&Nuevo"));
        boton.setGeometry(300, 300, 100, 25);
        boton.show();
    }
    // A route that no menu used up means that the expected menu did not open.
    ~MenusFijos() override { EXPECT_EQ(MenusSinAbrir(), 0); }

    // Lo que hace la ventana que llama: carga, muestra sobre su botón y cierra.
    void Elegir(const char* menu, const QStringList& ruta)
    {
        // The object lives only for this call, so the chosen option has to be read from the shared
        // values and not from the menu.
        FrmOtrMnuFij menus;
        AlAbrirMenu(ruta);
        menus.MostrarSobreBoton(QString::fromLatin1(menu), &boton);
    }

    QPushButton boton;
};

// The title is UTF-8 because it carries accents, and it is converted as such; the codes are plain
// letters.
struct CasoFijo {
    const char* menu;
    const char* titulo;
    int numero;
    const char* codigo;
};

TEST_F(MenusFijos, CadaOpcionAnotaSuNumeroYSuCodigo)
{
    // Menus differ in what they report: MnuSum gives a number and leaves the code at "0", MnuReg
    // gives a code and leaves the number at 0, and MnuEnt gives both.
    const CasoFijo casos[] = {
        {.menu = "MnuSum", .titulo = "Medicamentos Esenciales", .numero = 1, .codigo = "0"},
        {.menu = "MnuSum", .titulo = "Insumos NO Esenciales", .numero = 5, .codigo = "0"},
        {.menu = "MnuSum", .titulo = "Reactivos NO Esenciales", .numero = 6, .codigo = "0"},
        {.menu = "MnuEnt", .titulo = "Registro Manual", .numero = 1, .codigo = "Manual"},
        {.menu = "MnuEnt", .titulo = "Archivo de Distribución", .numero = 2, .codigo = "Archivo"},
        {.menu = "MnuImp", .titulo = "Gráfica", .numero = 2, .codigo = "Grafica"},
        {.menu = "MnuReg", .titulo = "Nuevo", .numero = 0, .codigo = "Nuevo"},
        {.menu = "MnuReg", .titulo = "Modificar", .numero = 0, .codigo = "Modificar"},
        {.menu = "MnuPro", .titulo = "Proveedor/Suministros (Pos.)", .numero = 0, .codigo = "Positivos"},
        {.menu = "MnuRec", .titulo = "Receptor/Suministros (Neg.)", .numero = 0, .codigo = "Negativos"},
        {.menu = "MnuRep", .titulo = "Representante/Suministros (Ent.)", .numero = 0, .codigo = "Entradas"},
        {.menu = "MnuNoe", .titulo = "Reactivos", .numero = 0, .codigo = "Reactivos"},
        {.menu = "MnuSol", .titulo = "Solicitud de Compra", .numero = 0, .codigo = "Compra"},
        {.menu = "MnuCos", .titulo = "Costo Valorizado", .numero = 0, .codigo = "Valorizado"},
        {.menu = "MnuRet", .titulo = "Agrupado", .numero = 0, .codigo = "Agrupado"},
        {.menu = "MnuDis", .titulo = "Archivo de Distribución", .numero = 0, .codigo = "Archivo"},
        {.menu = "MnuCon", .titulo = "Eliminar Consolidación", .numero = 2, .codigo = "0"},
        {.menu = "MnuOpc", .titulo = "Opción número 3", .numero = 3, .codigo = "Tres"},
    };
    for (const CasoFijo& caso : casos) {
        SCOPED_TRACE(caso.titulo);
        // Neither -1 nor "x" is an expected result, so an option that failed to write one of the
        // two values would be noticed.
        NumeroOpcionMenu = -1;
        CodigoOpcionMenu = QStringLiteral("x");
        Elegir(caso.menu, {QString::fromUtf8(caso.titulo)});
        EXPECT_EQ(NumeroOpcionMenu, caso.numero);
        EXPECT_EQ(CodigoOpcionMenu, QString::fromLatin1(caso.codigo));
    }
}

TEST_F(MenusFijos, CerrarSinElegirDejaNadaElegidoAunqueHubieraUnaEleccionAnterior)
{
    Elegir("MnuEnt", {QStringLiteral("Archivo de Distribución")});
    ASSERT_EQ(CodigoOpcionMenu, "Archivo");
    // The earlier choice left 2 and "Archivo". Closing without choosing must not let them through,
    // or the caller would act on an old answer.
    Elegir("MnuEnt", {});
    EXPECT_EQ(NumeroOpcionMenu, 0);
    EXPECT_EQ(CodigoOpcionMenu, "0");
}

TEST_F(MenusFijos, ElOrdenDeLasClasesDeSuministroEsElDeLaPantalla)
{
    FrmOtrMnuFij menus;
    // The menu is looked up by name and read without being shown, so nothing is queued for the
    // user.
    EXPECT_EQ(TitulosVisibles(menus.Menu("MnuSum")),
              QStringList({"Medicamentos Esenciales", "Medicamentos NO Esenciales", "Insumos Esenciales",
                           "Insumos NO Esenciales", "Reactivos Esenciales", "Reactivos NO Esenciales"}));
}

TEST_F(MenusFijos, LosCambiosDeUnLlamadorNoSobrevivenAlSiguienteUso)
{
    {
        FrmOtrMnuFij menus;
        // Opcion gives the live action, so the change is seen when the menu opens. Only the text
        // changes: the option still answers "Uno".
        menus.Opcion("MnuOpcNr1")->setText(QStringLiteral("Selección de Suministros"));
        for (const char* oculta : {"MnuOpcNr2", "MnuOpcNr3", "MnuOpcNr4"}) menus.Opcion(oculta)->setVisible(false);
        QStringList vistos;
        AlAbrirMenu({QStringLiteral("Selección de Suministros")}, [&](QMenu* menu) { vistos = TitulosVisibles(menu); });
        menus.MostrarSobreBoton(QStringLiteral("MnuOpc"), &boton);
        EXPECT_EQ(vistos, QStringList({"Selección de Suministros"}));
        EXPECT_EQ(CodigoOpcionMenu, "Uno");
    }
    FrmOtrMnuFij menus;
    EXPECT_EQ(TitulosVisibles(menus.Menu("MnuOpc")),
              QStringList({"Opcion número 1", "Opcion número 2", "Opción número 3", "Opción número 4"}));
}

TEST_F(MenusFijos, ElMenuSeAbreEncimaDelBoton)
{
    FrmOtrMnuFij menus;
    QRect donde;
    // The geometry is taken while the menu is open, in screen coordinates, hence the mapToGlobal
    // of the button below.
    AlAbrirMenu({}, [&](QMenu* menu) { donde = menu->geometry(); });
    menus.MostrarSobreBoton(QStringLiteral("MnuImp"), &boton);
    const QPoint arribaBoton = boton.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(donde.left(), arribaBoton.x());
    // QRect::bottom is the last row inside the menu: for a button whose top is at y = 300, a menu
    // resting on it ends at 299.
    EXPECT_LE(donde.bottom(), arribaBoton.y());
}

TEST_F(MenusFijos, LaAyudaDelIngresoNombraLasEntradasSinMostrarContrasenas)
{
    EscribirConfiguracion(QStringLiteral("[Ingreso]\nUsuarioInicial=PRIMERO\nClaveInicial=SECRETA\n"));
    // Values unlike those of an empty choice, to show below that loading the menu sets them back
    // to 0 and "0".
    NumeroOpcionMenu = 7;
    CodigoOpcionMenu = QStringLiteral("Antes");
    QStringList entradas;
    QStringList primera;
    QStringList reportes;
    AlAbrirMenu({QStringLiteral("Ingresar por primera vez (QUMA, Recién instalado)"),
                 QStringLiteral("Usuario: PRIMERO")},
                [&](QMenu* menu) {
                    entradas = TitulosVisibles(menu);
                    FrmOtrMnuFij* ventana = qobject_cast<FrmOtrMnuFij*>(menu->parentWidget());
                    // Inside the function this only leaves the function; the test goes on, and the
                    // lists still empty make the later checks fail.
                    ASSERT_TRUE(ventana);
                    primera = TitulosVisibles(ventana->Menu("MnuIngPri"));
                    reportes = TitulosVisibles(ventana->Menu("MnuIngRep"));
                });
    MostrarMenuIngreso(QPoint(100, 100));
    EXPECT_EQ(entradas, QStringList({"Ingresar por primera vez (QUMA, Recién instalado)",
                                     "Ingreso habitual (QUMA, Implementado)", "Ingresar en modo reportes"}));
    // The initial user comes from the configuration, but its password is replaced by question
    // marks even though the configuration holds one.
    EXPECT_EQ(primera, QStringList({"Usuario: PRIMERO", "Contraseña: ?????"}));
    EXPECT_EQ(reportes, QStringList({"Usuario: ?????", "Contraseña: ?????"}));
    // Elegir una línea de ayuda no cambia nada más que la carga del menú.
    EXPECT_EQ(NumeroOpcionMenu, 0);
    EXPECT_EQ(CodigoOpcionMenu, "0");
}

}  // namespace
