/*
 * Checks the list of classifications on its own, without the main window, against three supply
 * classifications and one of another class. The window code set before the form is built decides
 * which class is listed, and the same code is used to register the receiver that gets the chosen
 * row. Tests open the list, search or delete in it, and then compare the grid, the simulated
 * messages or the tables. The global user values and the database are set up by the fixture before
 * a list is opened.
 */
#include "admin/widgets/FrmOtrLisCla.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorClasificacion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

// Stands in for the form that receives the choice. Each loader writes its own prefix, so a test
// can tell which one was called, and comparing the whole list also shows that it was called once.
class ClasificacionAnotada : public ReceptorClasificacion {
public:
    void CargarSumunistros(int numero, const QString& nombre, const QString& siglas) override
    {
        // Name and initials are passed in one call so that a percent sign inside the name is not
        // taken as a place for the initials.
        recibidas << QStringLiteral("SUM %1 %2 %3").arg(numero).arg(nombre, siglas);
    }
    void CargarPrestaciones(int numero, const QString& nombre, const QString& siglas) override
    {
        recibidas << QStringLiteral("PRE %1 %2 %3").arg(numero).arg(nombre, siglas);
    }
    void CargarEstablecimientos(int numero, const QString& nombre, const QString& siglas) override
    {
        recibidas << QStringLiteral("EST %1 %2 %3").arg(numero).arg(nombre, siglas);
    }
    QStringList recibidas;
};

}  // namespace

// Tres clasificaciones de suministros (la 1 con un miembro inactivo, la 2 sin miembros) y
// una de prestaciones.
class ListaClasificacionesPrueba : public PruebaSelector {
protected:
    ListaClasificacionesPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        // Classification 1 has two member rows, one of them for the inactive M02, 3 has one and 2
        // has none. Classification 4 is of type 2 and must stay out of the supply list.
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblSeleccion (SelId, SelCod, SelNom, SelAct) VALUES (1, 'M01', 'A', 1), (2, 'M02', 'B', 0);"
            "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (1, 1, 'ANALGESICOS', 'ANALG'), "
            "(2, 1, 'VACIA', 'VAC'), (3, 1, 'BASICOS', 'BAS'), (4, 2, 'MATERNAS', 'MAT');"
            "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (1, 1, 0, '0'), (1, 2, 0, '0'), "
            "(3, 1, 0, '0'), (4, 0, 1, '0');");
    }
    ~ListaClasificacionesPrueba() override { DescargarVentanas<FrmOtrLisCla>(); }

    // The window code is set before the form is created because the listed class depends on it.
    // Activating the window lets key presses and focus checks work.
    static FrmOtrLisCla* Abrir(const char* codigo = "AdmModClaSum")
    {
        VentanaActual = codigo;
        auto* lista = new FrmOtrLisCla;
        lista->show();
        QApplication::setActiveWindow(lista);
        QApplication::processEvents();
        return lista;
    }
    // Picks the search column by position: 0 is the number and 1 the name. The list opens on the
    // initials.
    static void Elegir(FrmOtrLisCla* lista, int posicion)
    {
        Control<QComboBox>(lista, "CboCol")->setCurrentIndex(posicion);
    }
    static void Suprimir(FrmOtrLisCla* lista, const QString& numero)
    {
        TomarFila(lista, 0, numero);
        QTest::keyClick(Lista(lista), Qt::Key_Delete);
    }
};

// Order is by initials, ANALG, BAS, VAC, hence 1, 3, 2. The member counts 2, 1, 0 follow the same
// order.
TEST_F(ListaClasificacionesPrueba, LasDeLaClaseConSusMiembrosPorSiglas)
{
    FrmOtrLisCla* lista = Abrir();
    EXPECT_EQ(lista->windowTitle(), "Lista de Clasificaciones");
    EXPECT_EQ(Control<QComboBox>(lista, "CboCol")->currentText(), "Siglas");
    // La de un miembro inactivo cuenta todas sus filas; la que no tiene ninguna se lista con 0.
    EXPECT_EQ(Columna(lista, 0), QStringList({"1", "3", "2"}));
    EXPECT_EQ(Columna(lista, 3), QStringList({"2", "1", "0"}));
    EXPECT_EQ(Columna(lista, 2), QStringList({"ANALG", "BAS", "VAC"}));
    Buscar(lista, "TxtBus", "VA");
    EXPECT_EQ(Columna(lista, 0), QStringList({"2"}));
    Elegir(lista, 1);
    Buscar(lista, "TxtBus", "B");
    EXPECT_EQ(Columna(lista, 1), QStringList({"BASICOS"}));

    // "&Aceptar" sin pasar por la grilla avisa; Enter en la grilla entrega por el cargador de la clase.
    ClasificacionAnotada receptor;
    // Registered under the code the list was opened with. It is declared after the receiver, so it
    // is destroyed first and never outlasts it.
    InscripcionReceptor<ReceptorClasificacion> inscripcion({"AdmModClaSum"}, &receptor);
    QTest::mouseClick(Control<QPushButton>(lista, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"Seleccionar el registro de la lista."});
    TomarFila(lista, 0, "3");
    QTest::keyClick(Lista(lista), Qt::Key_Return);
    // The supply code leads to the supply loader, with number, name and initials of the row.
    EXPECT_EQ(receptor.recibidas, QStringList{"SUM 3 BASICOS BAS"});
}

// Shows that the limit of fifty applies to what is shown, not to what is searched.
TEST_F(ListaClasificacionesPrueba, ElNumeroSeBuscaPorPrefijoYLaListaSeCortaEnCincuenta)
{
    EscribirBase(ConexionActual(), "DELETE FROM TblClasificaciones");
    // Initials run against the number: 120 gets S880 and 1 gets S999. The list therefore starts
    // with 120, and its first fifty rows stop at 71.
    for (int numero = 1; numero <= 120; ++numero)
        EscribirBase(ConexionActual(),
                     "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (?, 1, ?, ?)",
                     {numero, QStringLiteral("C%1").arg(numero), QStringLiteral("S%1").arg(1000 - numero)});
    FrmOtrLisCla* lista = Abrir();
    // Fifty rows plus the heading.
    EXPECT_EQ(Lista(lista)->Filas(), 51);
    EXPECT_EQ(Lista(lista)->Texto(1, 0), "120");
    Elegir(lista, 0);
    Buscar(lista, "TxtBus", "1");
    // Prefix "1" matches 1, 10 to 19 and 100 to 120, 32 in all and below the limit. The numbers up
    // to 19 were not among the first fifty, so the search must go back to the table.
    QStringList esperados = {"1"};
    for (int numero = 10; numero <= 19; ++numero) esperados << QString::number(numero);
    for (int numero = 100; numero <= 120; ++numero) esperados << QString::number(numero);
    QStringList numeros = Columna(lista, 0);
    // Sorted as numbers because the list comes ordered by initials.
    std::sort(numeros.begin(), numeros.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(numeros, esperados);
    // Una búsqueda que trae más de 50 también se corta.
    Elegir(lista, 1);
    Buscar(lista, "TxtBus", "C");
    EXPECT_EQ(Lista(lista)->Filas(), 51);
}

// Refuses once at the second question, then deletes all three, including the one without members.
TEST_F(ListaClasificacionesPrueba, SuprimirPreguntaDosVecesYBorraMiembrosYCabecera)
{
    FrmOtrLisCla* lista = Abrir();
    servicios.Responder({true, false});
    Suprimir(lista, "1");
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea eliminar la clasificación: (ANALGESICOS)?",
                                               "¿Esta totalmente seguro que desea eliminar la clasificación: "
                                               "(ANALGESICOS)?"}));
    // A no to the second question leaves the list, the member rows and the tables' contents in
    // place.
    EXPECT_EQ(Columna(lista, 0), QStringList({"1", "3", "2"}));
    EXPECT_EQ(Lista(lista)->ColorSeleccion(), kColorGrisClaro);
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblClasificacion WHERE ClaId = 1").toInt(), 2);

    for (const char* numero : {"1", "3", "2"}) {
        // Messages are cleared and both answers queued again for each deletion, so the last text
        // belongs to that one.
        servicios.Limpiar();
        servicios.Responder({true, true});
        Suprimir(lista, numero);
        EXPECT_EQ(servicios.Textos().last(), "La clasificación se eliminó correctamente.");
    }
    // Classification 4 belongs to another class and survives in both tables. Comparing the joined
    // numbers also shows that no member row of the others is left.
    EXPECT_EQ(ConexionActual().Valor("SELECT group_concat(ClaId) FROM TblClasificaciones").toString(), "4");
    EXPECT_EQ(ConexionActual().Valor("SELECT group_concat(ClaId) FROM TblClasificacion").toString(), "4");
    // Sin filas sólo "&Cancelar" funciona.
    EXPECT_FALSE(Control<QPushButton>(lista, "CmdAceptar")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(lista, "CboCol")->isEnabled());
    EXPECT_FALSE(Lista(lista)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(lista, "CmdCancelar")->hasFocus());
}

// The fixture has no classification for this code, so the notice appears on opening, before any
// key or click.
TEST_F(ListaClasificacionesPrueba, SinClasificacionesDeLaClaseSoloCancelar)
{
    FrmOtrLisCla* lista = Abrir("AdmModClaEst");
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay clasificaciones registradas."});
    EXPECT_FALSE(Control<QPushButton>(lista, "CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(lista, "CmdCancelar")->isEnabled());
}
