/*
 * Builds the popup menus whose entries are known at compile time from two static tables, and turns
 * a click into a pair of shared values, NumeroOpcionMenu and CodigoOpcionMenu. The constructor
 * first puts that pair in its nothing-chosen state, then creates the menus, then the entries with
 * one handler each. A caller constructs the object, shows one menu by name and reads the pair
 * afterwards. The login help menu is built here too, with entries that only display text.
 */
#include "shell/FrmOtrMnuFij.h"

#include "shared/Configuracion.h"
#include "shared/ValoresMenu.h"
#include "shell/Ventanas.h"

#include <QAction>
#include <QMenu>

namespace {

// nombre is the key by which the menu is looked up later; titulo is UTF-8 text for the screen.
struct MenuFijo {
    const char* nombre;
    const char* titulo;
};

// menu holds the nombre of the parent MenuFijo. numero and codigo are what a click leaves in the
// shared pair. Each row differs from 0 and "0" in at least one of them, so a choice can be told
// from no choice: MnuEntReg leaves 1 and "Manual", MnuRegNue leaves 0 and "Nuevo", MnuSumMedNoe
// leaves 4 and "0". A caller therefore has to test the value that varies in its own menu.
struct OpcionFija {
    const char* menu;
    const char* nombre;
    const char* titulo;
    int numero;
    const char* codigo;
};

constexpr MenuFijo kMenus[] = {
    {"MnuSum", "Suministros"},   {"MnuEnt", "Entradas"},   {"MnuImp", "Imprimir"},       {"MnuReg", "Registrar"},
    {"MnuPro", "Proveedores"},   {"MnuRec", "Receptores"}, {"MnuRep", "Representantes"}, {"MnuNoe", "No Esenciales"},
    {"MnuSol", "Solicitud"},     {"MnuCos", "Costos"},     {"MnuRet", "Reporte"},        {"MnuDis", "Distribución"},
    {"MnuCon", "Consolidación"}, {"MnuOpc", "Opciones"},
};

// El orden en pantalla de MnuSum no es el de los números: cada número es la clase del
// suministro seleccionado.
constexpr OpcionFija kOpciones[] = {
    {"MnuSum", "MnuSumMedEse", "Medicamentos Esenciales", 1, "0"},
    {"MnuSum", "MnuSumMedNoe", "Medicamentos NO Esenciales", 4, "0"},
    {"MnuSum", "MnuSumInsEse", "Insumos Esenciales", 2, "0"},
    {"MnuSum", "MnuSumInsNoe", "Insumos NO Esenciales", 5, "0"},
    {"MnuSum", "MnuSumReaEse", "Reactivos Esenciales", 3, "0"},
    {"MnuSum", "MnuSumReaNoe", "Reactivos NO Esenciales", 6, "0"},
    {"MnuEnt", "MnuEntReg", "Registro Manual", 1, "Manual"},
    {"MnuEnt", "MnuEntArc", "Archivo de Distribución", 2, "Archivo"},
    {"MnuImp", "MnuImpDat", "Datos", 1, "Datos"},
    {"MnuImp", "MnuImpGra", "Gráfica", 2, "Grafica"},
    {"MnuReg", "MnuRegNue", "Nuevo", 0, "Nuevo"},
    {"MnuReg", "MnuRegMod", "Modificar", 0, "Modificar"},
    {"MnuPro", "MnuProLis", "Lista de Proveedores", 0, "Lista"},
    {"MnuPro", "MnuProEnt", "Proveedor/Suministros (Ent.)", 0, "Entradas"},
    {"MnuPro", "MnuProPos", "Proveedor/Suministros (Pos.)", 0, "Positivos"},
    {"MnuRec", "MnuRecLis", "Lista de Receptores", 0, "Lista"},
    {"MnuRec", "MnuRecNeg", "Receptor/Suministros (Neg.)", 0, "Negativos"},
    {"MnuRep", "MnuRepLis", "Lista de Representantes", 0, "Lista"},
    {"MnuRep", "MnuRepEnt", "Representante/Suministros (Ent.)", 0, "Entradas"},
    {"MnuRep", "MnuRepPos", "Representante/Suministros (Pos.)", 0, "Positivos"},
    {"MnuRep", "MnuRepNeg", "Representante/Suministros (Neg.)", 0, "Negativos"},
    {"MnuNoe", "MnuNoeSum", "Suministros", 0, "Suministros"},
    {"MnuNoe", "MnuNoeMed", "Medicamentos", 0, "Medicamentos"},
    {"MnuNoe", "MnuNoeIns", "Insumos", 0, "Insumos"},
    {"MnuNoe", "MnuNoeRea", "Reactivos", 0, "Reactivos"},
    {"MnuSol", "MnuSolCot", "Solicitud de Cotización", 0, "Cotizacion"},
    {"MnuSol", "MnuSolCom", "Solicitud de Compra", 0, "Compra"},
    {"MnuCos", "MnuCosLot", "Costo Lote", 0, "Lote"},
    {"MnuCos", "MnuCosPro", "Costo Promedio", 0, "Promedio"},
    {"MnuCos", "MnuCosVal", "Costo Valorizado", 0, "Valorizado"},
    {"MnuRet", "MnuRetInd", "Individual", 0, "Individual"},
    {"MnuRet", "MnuRetAgr", "Agrupado", 0, "Agrupado"},
    {"MnuDis", "MnuDisImp", "Imprimir", 0, "Imprimir"},
    {"MnuDis", "MnuDisArc", "Archivo de Distribución", 0, "Archivo"},
    {"MnuCon", "MnuConCon", "Continuar Consolidación", 1, "0"},
    {"MnuCon", "MnuConEli", "Eliminar Consolidación", 2, "0"},
    {"MnuOpc", "MnuOpcNr1", "Opcion número 1", 1, "Uno"},
    {"MnuOpc", "MnuOpcNr2", "Opcion número 2", 2, "Dos"},
    {"MnuOpc", "MnuOpcNr3", "Opción número 3", 3, "Tres"},
    {"MnuOpc", "MnuOpcNr4", "Opción número 4", 4, "Cuatro"},
};

// Ninguna contraseña se muestra en pantalla: el menú nombra las formas de ingresar y el
// usuario de la cuenta inicial. El par del modo de reportes es todo él la contraseña de
// ese modo (no hay cuenta detrás), así que tampoco se muestra su usuario.
const char* const kClaveOculta = "Contraseña: ?????";

// El clic derecho en el fondo de la ventana de ingreso.
[[maybe_unused]] const bool kMenuIngreso = [] {
    // The handler drops the widget it receives, since the login menu needs only the point. The
    // bool exists so that its initialiser runs the registration; its value is not read.
    RegistrarMenuEmergente(QStringLiteral("MnuIng"),
                           [](QWidget*, const QPoint& posicion) { MostrarMenuIngreso(posicion); });
    return true;
}();

}  // namespace

FrmOtrMnuFij::FrmOtrMnuFij()
{
    // Reset before a menu can be shown, so that closing it without a click does not leave an
    // earlier choice behind.
    NumeroOpcionMenu = 0;
    CodigoOpcionMenu = QStringLiteral("0");

    // The menus come first because the next loop finds each parent by name. Names are plain ASCII
    // while titles carry accents, hence the two conversions.
    for (const MenuFijo& menu : kMenus) CrearMenu(QString::fromLatin1(menu.nombre), QString::fromUtf8(menu.titulo));
    for (const OpcionFija& opcion : kOpciones) {
        QAction* accion = CrearOpcion(Menu(QString::fromLatin1(opcion.menu)), QString::fromLatin1(opcion.nombre),
                                      QString::fromUtf8(opcion.titulo));
        const int numero = opcion.numero;
        const QString codigo = QString::fromLatin1(opcion.codigo);
        // Number and code are captured by copy. With this as context the connection ends with the
        // object, but the chosen pair is global and outlives it.
        connect(accion, &QAction::triggered, this, [numero, codigo] {
            NumeroOpcionMenu = numero;
            CodigoOpcionMenu = codigo;
        });
    }

    // These entries get no handler here, so clicking one leaves the pair at 0 and "0".
    QMenu* ingresos = CrearMenu("MnuIng", QStringLiteral("Ingresos"));
    QMenu* primera =
        CrearMenu("MnuIngPri", QStringLiteral("Ingresar por primera vez (QUMA, Recién instalado)"), ingresos);
    CrearOpcion(primera, "MnuIngPriUsu", QStringLiteral("Usuario: ") + Configuracion::UsuarioInicial());
    CrearOpcion(primera, "MnuIngPriCon", QString::fromUtf8(kClaveOculta));
    QMenu* habitual = CrearMenu("MnuIngImp", QStringLiteral("Ingreso habitual (QUMA, Implementado)"), ingresos);
    CrearOpcion(habitual, "MnuIngImpUsu", QStringLiteral("Usuario: ?????"));
    CrearOpcion(habitual, "MnuIngImpCon", QString::fromUtf8(kClaveOculta));
    QMenu* reportes = CrearMenu("MnuIngRep", QStringLiteral("Ingresar en modo reportes"), ingresos);
    CrearOpcion(reportes, "MnuIngRepUsu", QStringLiteral("Usuario: ?????"));
    CrearOpcion(reportes, "MnuIngRepCon", QString::fromUtf8(kClaveOculta));
}

void MostrarMenuIngreso(const QPoint& posicionGlobal)
{
    // Constructing the object also resets the shared pair, so a choice made in an earlier menu has
    // to be used before this runs.
    FrmOtrMnuFij menus;
    menus.Mostrar(QStringLiteral("MnuIng"), posicionGlobal);
}
