/*
 * Builds the popup menus whose contents depend on the database or on shared state, and wraps each
 * use in a free function. The constructor creates all the menus with placeholder titles and then,
 * according to OrigenMenu, fills in only those the caller is about to show. Background and grid
 * menus act directly or report through a flag; the selection menus leave their result in
 * NumeroOpcionMenu and CodigoOpcionMenu. The wrappers set OrigenMenu first, open the database
 * where it is queried, construct the object, show one menu and read the result.
 */
#include "shell/FrmOtrMnuVar.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Conteos.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/Fechas.h"
#include "shared/Lotes.h"
#include "shared/Programa.h"
#include "shared/ReportesOrden.h"
#include "shared/Saldos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmAyuMod.h"
#include "shell/FrmOtrUsb.h"
#include "shell/Ventanas.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace {

// Each nombre must also be a line of kLineasEstado, because the handlers are attached by looking
// the entry up by name. Several entries may share a code: MnuDerIns and MnuDerCod both open
// AdmRegAdm. Lines absent from this table get no window; MnuDerHerArc and MnuDerAyu are connected
// separately.
constexpr OpcionEstado kOpcionesEstado[] = {
    {"MnuDerUsu", "AdmRegUsu"},    {"MnuDerIns", "AdmRegAdm"},    {"MnuDerCod", "AdmRegAdm"},
    {"MnuDerReg", "AdmRepAdm"},    {"MnuDerMov", "AdmRepAdm"},    {"MnuDerGes", "AdmRepAdm"},
    {"MnuDerIma", "QumAlmRepImm"}, {"MnuDerImc", "QumRepImm"},    {"MnuDerRaa", "QumRepRaa"},
    {"MnuDerCpt", "QumRepCpt"},    {"MnuDerAleCer", "AlmRepSdo"}, {"MnuDerAleMin", "AlmRepSdo"},
    {"MnuDerAleVen", "AlmRepVen"}, {"MnuDerAleV13", "AlmRepVen"}, {"MnuDerAleV46", "AlmRepVen"},
    {"MnuDerAleV71", "AlmRepVen"}, {"MnuDerAleDes", "QumRepMed"}, {"MnuDerAleSob", "QumRepMed"},
    {"MnuDerHerCon", "AdmHerCon"},
};

// El menú de estado; los títulos con datos se completan al cargarlo.
constexpr LineaMenu kLineasEstado[] = {
    {1, "MnuDerUsu", "Usuario"},
    {1, "MnuDerIns", "Institución"},
    {1, "MnuDerCod", "Código PI"},
    {1, "MnuDerLin1", nullptr},
    {1, "MnuDerFch", "Fecha computadora"},
    {1, "MnuDerReg", "Último registro"},
    {1, "MnuDerMov", "Último movimiento"},
    {1, "MnuDerDia", "Días de Retraso"},
    {1, "MnuDerGes", "Gestión"},
    {1, "MnuDerLin2", nullptr},
    {1, "MnuDerIma", "Último IMMA"},
    {1, "MnuDerImc", "Último IMMC"},
    {1, "MnuDerRaa", "Último RAAC"},
    {1, "MnuDerCpt", "Último CPTC"},
    {1, "MnuDerLin3", nullptr},
    {1, "MnuDerAle", "Alertas", true},
    {2, "MnuDerAleCer", "Saldo Cero"},
    {2, "MnuDerAleMin", "Saldo Mínimo"},
    {2, "MnuDerAleLin1", nullptr},
    {2, "MnuDerAleVen", "Vencidos"},
    {2, "MnuDerAleV13", "Vencimiento 1 a 3 Meses"},
    {2, "MnuDerAleV46", "Vencimiento 4 a 6 Meses"},
    {2, "MnuDerAleV71", "Vencimiento 7 a 12 Meses"},
    {2, "MnuDerAleLin2", nullptr},
    {2, "MnuDerAleDes", "Desabastecidos"},
    {2, "MnuDerAleSob", "Sobreabastecidos"},
    {1, "MnuDerLin4", nullptr},
    {1, "MnuDerCve", "Colores de Ventana", true},
    {2, "MnuDerCvePlo", "Plomo: (Ventana Bloqueada)"},
    {2, "MnuDerCveBla", "Blanco: (Ventana Habilitada)"},
    {2, "MnuDerCveCel", "Celeste: (Ventana Guardada)"},
    {1, "MnuDerCre", "Colores de Registro", true},
    {2, "MnuDerCreAma", "Amarillo: (Posición del Enfoque)"},
    {2, "MnuDerCreBla", "Blanco: (Datos Completos)"},
    {2, "MnuDerCreRos", "Rosado: (Datos Incompletos)"},
    {2, "MnuDerCreRoj", "Rojo: (Error de Registro)"},
    {1, "MnuDerLin5", nullptr},
    {1, "MnuDerHer", "Herramientas", true},
    {2, "MnuDerHerArc", "Archivos ocultos USB"},
    {2, "MnuDerHerCon", "Configuraciones"},
    {2, "MnuDerHerLin", nullptr},
    {2, "MnuDerHerVen", "Ventana activa"},
    {1, "MnuDerLin6", nullptr},
    {1, "MnuDerAyu", "Ayuda"},
};

// Las leyendas de la grilla y sus columnas de doble clic: cuántas dice la descripción.
int CantidadLeyendas(const QString& texto)
{
    // The position in the list gives the count: "TresColores" is at index 2 and yields 3. An empty
    // or unknown text yields 0, which the caller takes as no legend.
    static const char* const kCantidades[] = {"UnColor", "DosColores", "TresColores", "CuatroColores", "CincoColores"};
    for (int i = 0; i < 5; ++i)
        if (texto == QLatin1String(kCantidades[i])) return i + 1;
    return 0;
}

int CantidadColumnas(const QString& texto)
{
    // Same scheme, up to four: "DosColumnas" is at index 1 and yields 2.
    static const char* const kCantidades[] = {"UnaColumna", "DosColumnas", "TresColumnas", "CuatroColumnas"};
    for (int i = 0; i < 4; ++i)
        if (texto == QLatin1String(kCantidades[i])) return i + 1;
    return 0;
}

// La clase de programas que ofrece la ventana: "Pre" los que llevan prestaciones de la
// fuente P, "Mod" los que se modifican; vacío si la ventana no elige programas.
QString ClaseProgramas(const QString& ventana)
{
    // The comparison is exact, so a new window that chooses programs has to be added here or
    // ElegirPrograma returns false for it.
    for (const char* codigo : {"SelPrePrp", "SelRepPrp", "AdmActPrp", "AdmRefPrp"})
        if (ventana == QLatin1String(codigo)) return QStringLiteral("Pre");
    if (ventana == QLatin1String("AdmModPrg")) return QStringLiteral("Mod");
    return QString();
}

QString NombreOpcion(const char* prefijo, int numero)
{
    // Pads to two digits, so 7 gives "MnuPrgP07" and 25 gives "MnuPrgP25". Creation and loading
    // both build the name here and so agree on it.
    return QString::fromLatin1(prefijo) + QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0'));
}

// Only active programs of type 3. PrgId > 0 matters beyond the filter: the id becomes
// NumeroOpcionMenu, where 0 means nothing chosen. The aliases Cod and Sgs are the names
// CargarMenuProgramas reads.
const char* const kSqlProgramasPre =
    "SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
    "WHERE a.PrgId > 0 AND a.PrgTip = 3 AND a.PrgAct = 1 ORDER BY a.PrgTip, a.PrgSgs";
// Type 1 this time, and without the PrgAct condition, so inactive programs are listed as well.
const char* const kSqlProgramasMod =
    "SELECT a.PrgId AS Cod, a.PrgSgs AS Sgs FROM TblProgramas AS a "
    "WHERE a.PrgId > 0 AND a.PrgTip = 1 ORDER BY a.PrgTip, a.PrgSgs";
// The limit of three keeps the fourth entry of MnuFue free for "TODAS".
const char* const kSqlFuentes =
    "SELECT a.FinId AS Cod, a.FinNom AS Sgs FROM TblFinanciamiento AS a WHERE a.FinId > 0 ORDER BY 1 LIMIT 3";

// El clic derecho en el fondo de la ventana principal.
[[maybe_unused]] const bool kMenuEstado = [] {
    // Runs during static initialisation, so the handler is registered without an explicit call
    // from elsewhere.
    RegistrarMenuEmergente(QStringLiteral("MnuDer"), MostrarMenuDerecho);
    return true;
}();

// La ventana principal es quien abre las ventanas: sólo lo que el perfil en vigor deja.
void AbrirDesdeEstado(const QString& codigo)
{
    // Tested when the entry is clicked, not when the menu is built: with another window current,
    // the click does nothing.
    if (VentanaActual != QLatin1String("Mdi")) return;
    AbrirVentanaOpcion(codigo);
}

}  // namespace

FrmOtrMnuVar::FrmOtrMnuVar()
{
    // All the menus are created whatever OrigenMenu says, because the loaders and the wrappers
    // look entries up by name and need them to exist already.
    CrearMenuDerecho();
    CrearMenuGrilla();
    CrearMenusEleccion();

    // Lo que los menús leen de la base es una operación del usuario: un error se avisa y el
    // menú sale con lo que alcanzó a cargar.
    EjecutarOperacion([this] {
        // CargarMenuDerecho may return early when alerts are off, but that leaves only that
        // method, so the active window title is still set afterwards.
        if (OrigenMenu == QLatin1String("Fondo")) {
            CargarMenuDerecho();
            Opcion("MnuDerHerVen")->setText(QStringLiteral("Ventana activa: (") + VentanaActual + QStringLiteral(")"));
        } else if (OrigenMenu == QLatin1String("Grilla")) {
            CargarMenuGrilla();
        } else {
            // Only this branch resets the pair, so the background and grid menus leave an earlier
            // choice untouched. It happens before the queries: if one of them fails, the state
            // already reads as nothing chosen.
            NumeroOpcionMenu = 0;
            CodigoOpcionMenu = QStringLiteral("0");
            Opcion("MnuPreLis")->setText(QStringLiteral("Prestaciones ") + NombreFuenteS);
            Opcion("MnuPrePre")
                ->setText(QStringLiteral("Prestaciones ") + NombreFuenteS + QStringLiteral(" Relacionadas"));
            Opcion("MnuPreLip")->setText(QStringLiteral("Prestaciones ") + NombreFuenteP);
            Opcion("MnuPrePrp")
                ->setText(QStringLiteral("Prestaciones ") + NombreFuenteP + QStringLiteral(" Relacionadas"));
            // For windows that choose no program the query is skipped and the program entries keep
            // their placeholders.
            const QString clase = ClaseProgramas(VentanaActual);
            if (!clase.isEmpty()) CargarMenuProgramas(clase);
            CargarMenuFuentes();
        }
    });
}

void FrmOtrMnuVar::CrearMenuDerecho()
{
    CrearLineas(CrearMenu(QStringLiteral("MnuDer"), QStringLiteral("Derecho")), kLineasEstado);
    // Sólo se muestra: la tecla F9 es de la ventana principal.
    QAction* configuraciones = Opcion(QStringLiteral("MnuDerHerCon"));
    configuraciones->setShortcut(QKeySequence(Qt::Key_F9));
    // With the default window-wide context this action could compete with the main window for F9,
    // and Qt activates neither action when a shortcut is ambiguous. The widget context keeps the
    // key text visible without that conflict.
    configuraciones->setShortcutContext(Qt::WidgetShortcut);

    for (const OpcionEstado& opcion : kOpcionesEstado) {
        const QString codigo = QString::fromLatin1(opcion.codigo);
        // Opcion finds the action by the table's name; the code travels in the lambda as a copy.
        connect(Opcion(QString::fromLatin1(opcion.nombre)), &QAction::triggered, this,
                [codigo] { AbrirDesdeEstado(codigo); });
    }
    // Las dos herramientas actúan siempre, sin tocar VentanaActual ni el menú principal.
    connect(Opcion(QStringLiteral("MnuDerHerArc")), &QAction::triggered, this, [] { FrmOtrUsb::Mostrar(); });
    connect(Opcion(QStringLiteral("MnuDerAyu")), &QAction::triggered, this, [] { FrmAyuMod::Mostrar(nullptr); });
}

void FrmOtrMnuVar::CrearMenuGrilla()
{
    // Everything beyond rows and columns starts hidden, and each separator precedes the block it
    // belongs to. CargarMenuGrilla then only has to reveal what the grid describes.
    QMenu* grilla = CrearMenu("MnuGri", QStringLiteral("Grillas"));
    CrearOpcion(grilla, "MnuGriFil", QStringLiteral("Filas"));
    CrearOpcion(grilla, "MnuGriCol", QStringLiteral("Columnas"));
    CrearSeparador(grilla, "MnuGriLi1")->setVisible(false);
    QMenu* visual = CrearMenu("MnuGriVis", QStringLiteral("Colores de Información Visual"), grilla);
    // A submenu is shown or hidden through the action that represents it in its parent. While that
    // is hidden, the first colour, created visible, cannot be seen either.
    visual->menuAction()->setVisible(false);
    for (int i = 1; i <= 5; ++i)
        CrearOpcion(visual, QStringLiteral("MnuGriVisCo%1").arg(i), QStringLiteral("Color%1").arg(i))
            ->setVisible(i == 1);
    CrearSeparador(grilla, "MnuGriLi2")->setVisible(false);
    CrearOpcion(grilla, "MnuGriExp", QStringLiteral("Exportar Grilla a Excel (F5)"))->setVisible(false);
    CrearSeparador(grilla, "MnuGriLi3")->setVisible(false);
    QMenu* doble = CrearMenu("MnuGriDob", QStringLiteral("Doble Clic (Columna)"), grilla);
    doble->menuAction()->setVisible(false);
    for (int i = 1; i <= 4; ++i)
        CrearOpcion(doble, QStringLiteral("MnuGriDobCn%1").arg(i), QStringLiteral("Columna%1").arg(i))
            ->setVisible(i == 1);
    // Lo que la tecla Supr hace en la lista, a la vista; sólo en las listas que eliminan.
    CrearSeparador(grilla, "MnuGriLi4")->setVisible(false);
    CrearOpcion(grilla, "MnuGriEli", QStringLiteral("Eliminar (Supr)"))->setVisible(false);
}

void FrmOtrMnuVar::CrearMenusEleccion()
{
    QMenu* programas = CrearMenu("MnuPrg", QStringLiteral("Programas"));
    // All the slots are created up front and only the first is visible; CargarMenuProgramas
    // reveals one per row. With no rows the first would still show "Programa01", which is why
    // ElegirPrograma counts before showing the menu.
    for (int i = 1; i <= kMaximoProgramas; ++i) {
        QAction* opcion = CrearOpcion(programas, NombreOpcion("MnuPrgP", i), NombreOpcion("Programa", i));
        opcion->setVisible(i == 1);
        // The arrays are read at the click, not here, because they are filled after these
        // connections are made. Slot i uses element i - 1.
        connect(opcion, &QAction::triggered, this, [this, i] {
            Elegir(idsProgramas_[i - 1], siglasProgramas_[i - 1]);
            // Kept apart from the shared pair because the next menu to be constructed resets that
            // pair. ElegirListaPrestaciones relies on this: it needs the program's initials after
            // building its second menu.
            ProgramaSeleccionado = idsProgramas_[i - 1];
            SiglaProgramaSeleccionado = siglasProgramas_[i - 1];
        });
    }

    // Las opciones S y P devuelven lo mismo: quien llama sabe qué par dejó a la vista.
    QMenu* prestaciones = CrearMenu("MnuPre", QStringLiteral("Prestaciones"));
    struct OpcionPrestacion {
        const char* nombre;
        int numero;
        const char* codigo;
    };
    for (const OpcionPrestacion& opcion :
         {OpcionPrestacion{"MnuPreLis", 1, "Pre"}, OpcionPrestacion{"MnuPrePre", 2, "Rel"},
          OpcionPrestacion{"MnuPreLip", 1, "Pre"}, OpcionPrestacion{"MnuPrePrp", 2, "Rel"}}) {
        const int numero = opcion.numero;
        const QString codigo = QString::fromLatin1(opcion.codigo);
        // The name serves as a provisional title; the constructor replaces it once the names of
        // the S and P sources are to be shown.
        connect(CrearOpcion(prestaciones, QString::fromLatin1(opcion.nombre), QString::fromLatin1(opcion.nombre)),
                &QAction::triggered, this, [this, numero, codigo] { Elegir(numero, codigo); });
    }

    QMenu* fuentes = CrearMenu("MnuFue", QStringLiteral("Fuentes"));
    // The result is the entry's position, 1 to 4, carried in the number alone; the code stays at
    // "0".
    for (int i = 1; i <= 4; ++i)
        connect(CrearOpcion(fuentes, QStringLiteral("MnuFueFu%1").arg(i), QStringLiteral("Fuente%1").arg(i)),
                &QAction::triggered, this, [this, i] { Elegir(i, QStringLiteral("0")); });
}

void FrmOtrMnuVar::Elegir(int numero, const QString& codigo)
{
    // Both values are global so that the wrappers can read them once the menu has closed, and they
    // outlive this object.
    NumeroOpcionMenu = numero;
    CodigoOpcionMenu = codigo;
}

void FrmOtrMnuVar::CargarMenuDerecho()
{
    // Uses the connection already in force, so the caller must have opened it; MostrarMenuDerecho
    // does so before constructing the object.
    BaseDatos& bd = ConexionActual();
    const QDate ultimoMovimiento = UltimaFechaMovimiento(bd);
    const QDate hoy = Hoy();
    Opcion("MnuDerUsu")->setText(QStringLiteral("Usuario: ") + NombreUsuario);
    Opcion("MnuDerIns")
        ->setText(QStringLiteral("Institución: ") + ClaseInstitucion + QLatin1Char(' ') + NombreInstitucion);
    Opcion("MnuDerCod")->setText(QStringLiteral("Código PI: ") + CodigoInstitucion);
    Opcion("MnuDerFch")->setText(QStringLiteral("Fecha computadora: ") + FechaTexto(hoy));
    Opcion("MnuDerReg")->setText(QStringLiteral("Último registro: ") + UltimoIngresoTexto());
    // Without a valid last movement there is no delay to compute, so both lines are hidden instead
    // of showing an empty date.
    if (ultimoMovimiento.isValid()) {
        Opcion("MnuDerMov")->setText(QStringLiteral("Último movimiento: ") + FechaTexto(ultimoMovimiento));
        Opcion("MnuDerDia")
            ->setText(QStringLiteral("Días de Retraso (") + CalcularTiempoTranscurrido(ultimoMovimiento, hoy) +
                      QStringLiteral(")"));
    } else {
        Opcion("MnuDerMov")->setVisible(false);
        Opcion("MnuDerDia")->setVisible(false);
    }
    Opcion("MnuDerGes")->setText(QStringLiteral("Gestión: ") + QString::number(GestionActual));
    Opcion("MnuDerIma")->setText(QStringLiteral("Último IMMA: ") + UltimoReporteTexto(QStringLiteral("IMMA")));
    Opcion("MnuDerImc")->setText(QStringLiteral("Último IMMC: ") + UltimoReporteTexto(QStringLiteral("IMMC")));
    Opcion("MnuDerRaa")->setText(QStringLiteral("Último RAAC: ") + UltimoReporteTexto(QStringLiteral("RAAC")));
    Opcion("MnuDerCpt")->setText(QStringLiteral("Último CPTC: ") + UltimoReporteTexto(QStringLiteral("CPTC")));

    // Con las alertas apagadas en la configuración no se muestran ni se cuentan.
    if (OpcionesConfiguracion[1] != 1) {
        // The separator is hidden along with the submenu because MnuDerLin4 follows it, and two
        // separators would otherwise be left in a row. Returning here also skips all the counts
        // below.
        Opcion("MnuDerLin3")->setVisible(false);
        Opcion("MnuDerAle")->setVisible(false);
        return;
    }
    // Adds the count in brackets: "Vencidos" and 4 give "Vencidos (4)".
    const auto conCuenta = [](const QString& titulo, int cuenta) {
        return titulo + QStringLiteral(" (") + QString::number(cuenta) + QStringLiteral(")");
    };
    const AlertasSaldo saldos = ContarAlertasSaldo(bd);
    Opcion("MnuDerAleCer")->setText(conCuenta(QStringLiteral("Saldo Cero"), saldos.cero));
    Opcion("MnuDerAleMin")->setText(conCuenta(QStringLiteral("Saldo Mínimo"), saldos.minimo));
    Opcion("MnuDerAleVen")->setText(conCuenta(QStringLiteral("Vencidos"), ContarLotesVencimiento(bd, "Ven")));
    Opcion("MnuDerAleV13")
        ->setText(conCuenta(QStringLiteral("Vencimiento 1 a 3 Meses"), ContarLotesVencimiento(bd, "1a3")));
    Opcion("MnuDerAleV46")
        ->setText(conCuenta(QStringLiteral("Vencimiento 4 a 6 Meses"), ContarLotesVencimiento(bd, "4a6")));
    Opcion("MnuDerAleV71")
        ->setText(conCuenta(QStringLiteral("Vencimiento 7 a 12 Meses"), ContarLotesVencimiento(bd, "7a1")));
    Opcion("MnuDerAleDes")->setText(conCuenta(QStringLiteral("Desabastecidos"), ContarSuministrosCPTC("Des")));
    Opcion("MnuDerAleSob")->setText(conCuenta(QStringLiteral("Sobreabastecidos"), ContarSuministrosCPTC("Sob")));
}

void FrmOtrMnuVar::CargarMenuGrilla()
{
    // MenuGrilla is read by position: 0 and 1 are the row and column texts, 3 the number of
    // legends and 4 to 8 their texts, 10 the export mark, 11 the double-click mark, 12 the number
    // of columns and 13 to 16 their titles. A grid that fills it must respect these positions.
    Opcion("MnuGriFil")->setText(MenuGrilla[0]);
    Opcion("MnuGriCol")->setText(MenuGrilla[1]);
    if (const int leyendas = CantidadLeyendas(MenuGrilla[3])) {
        Opcion("MnuGriLi1")->setVisible(true);
        Opcion("MnuGriVis")->setVisible(true);
        for (int i = 1; i <= leyendas; ++i) {
            QAction* color = Opcion(QStringLiteral("MnuGriVisCo%1").arg(i));
            // With "TresColores" at position 3, i runs from 1 to 3 and takes the texts at 4, 5 and
            // 6.
            color->setText(MenuGrilla[3 + i]);
            color->setVisible(true);
        }
    }
    if (MenuGrilla[10] == QLatin1String("Exportar")) {
        Opcion("MnuGriLi2")->setVisible(true);
        Opcion("MnuGriExp")->setVisible(true);
    }
    if (MenuGrilla[11] == QLatin1String("DobleClic")) {
        Opcion("MnuGriLi3")->setVisible(true);
        Opcion("MnuGriDob")->setVisible(true);
        for (int i = 1; i <= CantidadColumnas(MenuGrilla[12]); ++i) {
            QAction* columna = Opcion(QStringLiteral("MnuGriDobCn%1").arg(i));
            // With "DosColumnas" at position 12, the titles come from 13 and 14.
            columna->setText(MenuGrilla[12 + i]);
            columna->setVisible(true);
        }
    }
    // La próxima grilla describe su menú desde cero.
    MenuGrilla.fill(QString());
}

void FrmOtrMnuVar::CargarMenuProgramas(const QString& clase)
{
    // Any class other than "Pre" gets the second query; the constructor does not call this with an
    // empty class.
    Consulta programas(ConexionActual(), clase == QLatin1String("Pre") ? kSqlProgramasPre : kSqlProgramasMod);
    // Sólo los primeros 25 por tipo y sigla; el resto se lee y se deja.
    for (int n = 1; programas.Siguiente() && n <= kMaximoProgramas; ++n) {
        QAction* opcion = Opcion(NombreOpcion("MnuPrgP", n));
        opcion->setVisible(true);
        opcion->setText(programas.Texto("Sgs"));
        // Id and initials go to the same index as the entry, n - 1, which is where its click
        // handler looks for them.
        idsProgramas_[n - 1] = programas.Entero("Cod");
        siglasProgramas_[n - 1] = programas.Texto("Sgs");
    }
}

void FrmOtrMnuVar::CargarMenuFuentes()
{
    Consulta fuentes(ConexionActual(), kSqlFuentes);
    for (int n = 1; fuentes.Siguiente(); ++n) {
        // n cannot pass 3 because of the LIMIT in the query, so this loop does not reach the entry
        // for all sources.
        QAction* opcion = Opcion(QStringLiteral("MnuFueFu%1").arg(n));
        opcion->setVisible(true);
        opcion->setText(fuentes.Texto("Sgs"));
    }
    QAction* todas = Opcion(QStringLiteral("MnuFueFu4"));
    todas->setVisible(true);
    todas->setText(QStringLiteral("TODAS"));
}

// The span points into a constant static array, so it stays valid for the whole run.
std::span<const OpcionEstado> OpcionesMenuEstado() { return kOpcionesEstado; }

void MostrarMenuDerecho(QWidget*, const QPoint& posicionGlobal)
{
    OrigenMenu = QStringLiteral("Fondo");
    // Opening the database is inside the operation too: if it fails, the menu is not constructed.
    // Errors while loading are handled by the constructor's own operation, so the menu can still
    // be shown with partial data.
    EjecutarOperacion([&posicionGlobal] {
        AbrirBaseDatos();
        FrmOtrMnuVar menus;
        menus.Mostrar(QStringLiteral("MnuDer"), posicionGlobal);
    });
}

void MostrarMenuGrilla(const QPoint& posicionGlobal, const std::function<void()>& eliminar)
{
    // The database is not opened here because the grid branch runs no query; its contents come
    // from MenuGrilla.
    OrigenMenu = QStringLiteral("Grilla");
    bool eliminarElegido = false;
    {
        // The block limits the life of the menu: it is destroyed before the deletion callback
        // runs. The flag is declared outside because the click handler holds a reference to it.
        FrmOtrMnuVar menus;
        // An empty std::function tests as false, so a list that does not delete keeps the entry
        // and its separator hidden.
        if (eliminar) {
            menus.Opcion(QStringLiteral("MnuGriLi4"))->setVisible(true);
            QAction* opcion = menus.Opcion(QStringLiteral("MnuGriEli"));
            opcion->setVisible(true);
            QObject::connect(opcion, &QAction::triggered, [&eliminarElegido] { eliminarElegido = true; });
        }
        menus.Mostrar(QStringLiteral("MnuGri"), posicionGlobal);
    }
    // Con el menú ya cerrado, como si se hubiera pulsado Supr en la lista.
    if (eliminarElegido) eliminar();
}

bool ElegirPrograma(const QAbstractButton* boton)
{
    const QString clase = ClaseProgramas(VentanaActual);
    OrigenMenu = QStringLiteral("Boton");
    AbrirBaseDatos();
    // Both early exits leave the shared pair as it was, so callers should rely on the returned
    // value and not on NumeroOpcionMenu.
    if (clase.isEmpty() || ContarProgramas(clase) == 0) return false;
    FrmOtrMnuVar menus;
    menus.MostrarSobreBoton(QStringLiteral("MnuPrg"), boton);
    // The ids come from queries with PrgId > 0, so any chosen program is non-zero. On false,
    // ProgramaSeleccionado keeps its earlier value.
    return NumeroOpcionMenu != 0;
}

QString ElegirListaPrestaciones(const QAbstractButton* boton, bool fuenteP)
{
    // La fuente P elige antes el programa, en un uso aparte del menú.
    if (fuenteP && !ElegirPrograma(boton)) return QStringLiteral("0");
    // From here a second menu is used. Constructing it puts the code back to "0", which discards
    // the program id left by the first menu; the program survives only in ProgramaSeleccionado and
    // SiglaProgramaSeleccionado.
    OrigenMenu = QStringLiteral("Boton");
    AbrirBaseDatos();
    FrmOtrMnuVar menus;
    if (fuenteP) {
        menus.Opcion("MnuPreLis")->setVisible(false);
        menus.Opcion("MnuPrePre")->setVisible(false);
        // Replaces the general title of the P source, set by the constructor, with the initials of
        // the program just chosen.
        menus.Opcion("MnuPreLip")->setText(QStringLiteral("Prestaciones ") + SiglaProgramaSeleccionado);
        menus.Opcion("MnuPrePrp")
            ->setText(QStringLiteral("Prestaciones ") + SiglaProgramaSeleccionado + QStringLiteral(" Relacionadas"));
    } else {
        menus.Opcion("MnuPreLip")->setVisible(false);
        menus.Opcion("MnuPrePrp")->setVisible(false);
    }
    menus.MostrarSobreBoton(QStringLiteral("MnuPre"), boton);
    // Still "0" if the menu was closed without a choice. Reading it here depends on the previous
    // call returning only after the menu closes.
    return CodigoOpcionMenu;
}

int ElegirFuente(const QAbstractButton* boton)
{
    OrigenMenu = QStringLiteral("Boton");
    AbrirBaseDatos();
    FrmOtrMnuVar menus;
    menus.MostrarSobreBoton(QStringLiteral("MnuFue"), boton);
    return NumeroOpcionMenu;
}
