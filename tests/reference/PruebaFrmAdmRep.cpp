/*
 * Exercises the administrative report lists through their window: loading, searching, cell help,
 * the class menu and printing to a spreadsheet. A table of cases runs the common path (empty list,
 * first load, search with and without results) over each list, and the tests after it cover what
 * is particular to one list. These later tests share a fixture that loads the data first. A
 * typical test then opens a list by its code, acts on named buttons and boxes, and compares the
 * grid, the recorded messages or the exported workbook with literal values.
 */
#include "DatosListas.h"
#include "support/ApoyoListas.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "reference/widgets/FrmAdmRep.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresMenu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

// Must stay above the case table: the titles there are built from it during static initialization,
// which follows the order of definition within one source file.
const QString kReportes = "Administración > Reportes > ";

// Stays empty on purpose: WithParamInterface only adds GetParam() to the shared fixture, and the
// data are not loaded here, unlike in the fixture used by the TEST_F cases.
class ListaAdministrativaPrueba : public PruebaListas, public ::testing::WithParamInterface<CasoLista> {};

// AdmRepSum appears four times, told apart by the menu option. The row counts must agree with each
// other: the Suministros list expects 4 because it joins 2 medicamentos, 1 insumo and 1 reactivo.
// An entry with three values in cajas searches by a column split into three boxes. Lower-case
// searches such as "om" also check that case is ignored, since OM1 and OM2 are expected.
// Designated initializers have to follow the order in which CasoLista declares its fields.
const CasoLista kCasosRepresentantes[] = {
    {.codigo = "AdmRepPun",
     .menus = {},
     .titulo = kReportes + "Lista de Puntos de Información (PI)",
     .primeraVacia = "No hay puntos de información (PI) registrados.",
     .filas = 3,
     .entrada = 1,
     .columna = "Nombre",
     .cajas = {"peñ"},
     .encontrados = {"3"},
     .sinResultado = "No hay puntos de información (PI) con esa búsqueda."},
    {.codigo = "AdmRepPrg",
     .menus = {},
     .titulo = kReportes + "Lista de Programas de Salud",
     .primeraVacia = "No hay programas de salud registrados.",
     .filas = 2,
     .entrada = 0,
     .columna = "Código",
     .cajas = {"1"},
     .encontrados = {"11", "10"},
     .sinResultado = "No hay programas de salud con esa búsqueda."},
    {.codigo = "AdmRepSum",
     .menus = {"Suministros"},
     .titulo = kReportes + "Lista de Suministros NO Esenciales",
     .primeraVacia = "No hay suministros NO esenciales registrados.",
     .filas = 4,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"om"},
     .encontrados = {"OM1", "OM2"},
     .sinResultado = "No hay suministros NO esenciales con esa búsqueda."},
    {.codigo = "AdmRepSum",
     .menus = {"Medicamentos"},
     .titulo = kReportes + "Lista de Medicamentos NO Esenciales",
     .primeraVacia = "No hay medicamentos NO esenciales registrados.",
     .filas = 2,
     .entrada = 1,
     .columna = "Medicamento",
     .cajas = {"IBU", "", ""},
     .encontrados = {"OM1"},
     .sinResultado = "No hay medicamentos NO esenciales con esa búsqueda."},
    {.codigo = "AdmRepSum",
     .menus = {"Insumos"},
     .titulo = kReportes + "Lista de Insumos NO Esenciales",
     .primeraVacia = "No hay insumo NO esenciales registrados.",
     .filas = 1,
     .entrada = 1,
     .columna = "Insumo",
     .cajas = {"GA", "RO", "10"},
     .encontrados = {"OI1"},
     .sinResultado = "No hay insumo NO esenciales con esa búsqueda."},
    {.codigo = "AdmRepSum",
     .menus = {"Reactivos"},
     .titulo = kReportes + "Lista de Reactivos NO Esenciales",
     .primeraVacia = "No hay reactivos NO esenciales registrados.",
     .filas = 1,
     .entrada = 1,
     .columna = "Código",
     .cajas = {"OR"},
     .encontrados = {"OR1"},
     .sinResultado = "No hay reactivos NO esenciales con esa búsqueda."},
    {.codigo = "AdmRepGes",
     .menus = {},
     .titulo = kReportes + "Lista de Gestiones Cerradas",
     .primeraVacia = "No hay gestiones cerradas.",
     .filas = 2,
     .entrada = 0,
     .columna = "Gestión",
     .cajas = {"2025"},
     .encontrados = {"2"},
     .sinResultado = "No hay gestiones cerradas con esa búsqueda."},
    {.codigo = "AdmRepMod",
     .menus = {},
     .titulo = kReportes + "Lista de Modificaciones y Eliminaciones",
     .primeraVacia = "No hay modificaciones o eliminaciones registradas.",
     .filas = 3,
     .entrada = 1,
     .columna = "Nombre del Registro",
     .cajas = {"lot"},
     .encontrados = {"2"},
     .sinResultado = "No hay modificaciones o eliminaciones con esa búsqueda."},
};

}  // namespace

TEST_P(ListaAdministrativaPrueba, PrimeraCargaBusquedaYResultadoVacio)
{
    // The loader is handed over uncalled, so the helper decides when the rows appear and can check
    // the message for an empty list before that.
    ProbarCaso(GetParam(), CargarAdministrativos);
}

// Creates one test per table entry, so adding an entry is enough to cover another list. Without
// this line the TEST_P body would have no values to run with.
INSTANTIATE_TEST_SUITE_P(Listas, ListaAdministrativaPrueba, ::testing::ValuesIn(kCasosRepresentantes));

namespace {

class FrmAdmRepPrueba : public PruebaListas {
protected:
    // googletest builds a new fixture object for each test, so the loader runs before each TEST_F
    // body.
    FrmAdmRepPrueba() { CargarAdministrativos(); }
};

}  // namespace

TEST_F(FrmAdmRepPrueba, LosPuntosMuestranClaseYNombreYSuMarcaDeActivo)
{
    AbrirCargada("AdmRepPun");
    EXPECT_EQ(Lista()->Columnas(), 9);
    // Ordenados por envío, clase y nombre; una clase que falta cuenta como vacía.
    EXPECT_EQ(Filas(3), QStringList({"2|E02|HOSP. DEL NORTE", "3|E05| PEÑAS", "1|E01|C.S. VILLA ADELA"}));
    // The marks follow the row order 2, 3, 1 checked above, so the empty one belongs to point 2. A
    // change in sorting breaks this line too.
    EXPECT_EQ(Columna(8), QStringList({QString(kMarcaVacia), QString(kMarcaLlena), QString(kMarcaLlena)}));
    EXPECT_EQ(Lista()->Texto(0, 5), " Envío de Información");
    // La entrada del buscador se escribe sin la tilde del título.
    Buscar("Envio de Información", "REG");
    EXPECT_EQ(Columna(0), QStringList({"3", "1"}));
}

TEST_F(FrmAdmRepPrueba, LosProgramasPropiosTienenCincoColumnas)
{
    AbrirCargada("AdmRepPrg");
    EXPECT_EQ(Lista()->Columnas(), 5);
    // The fifth column counts in Columnas() but has zero width, so the user does not see it. That
    // is why the rows below are compared by their first four columns only.
    EXPECT_EQ(Lista()->AnchoColumna(4), 0);
    EXPECT_EQ(Combo("CboCol")->currentText(), "Código");
    EXPECT_EQ(Filas(4), QStringList({"11|ADULTO MAYOR|AM|" + QString(kMarcaVacia),
                                     "10|SALUD ESCOLAR|SE|" + QString(kMarcaLlena)}));
}

TEST_F(FrmAdmRepPrueba, LaFechaYElUsuarioSeBuscanEnTresPartes)
{
    AbrirCargada("AdmRepMod");
    // The order is by descending number, not by date: row 3 comes first although its date,
    // 01/11/2025, is the oldest of the three. The time appears only in the row that expects one.
    EXPECT_EQ(Filas(), QStringList({"3|Suministros|Modificación|7|01/11/2025|Luis Choque Flores",
                                    "2|Lotes|Eliminación|12|15/10/2026|Luis Choque Flores",
                                    "1|Usuarios|Modificación|3|05/01/2026 10:00:00|Luis Choque Flores"}));
    // Both entries replace the single box with the split ones. Choosing "Acción" afterwards must
    // bring the single box back.
    for (const char* entrada : {"Fecha", "Usuario"}) {
        ElegirColumna(entrada);
        EXPECT_TRUE(Caja("TxtBu1")->isVisible()) << entrada;
        EXPECT_FALSE(Caja("TxtBus")->isVisible()) << entrada;
    }
    ElegirColumna("Acción");
    EXPECT_TRUE(Caja("TxtBus")->isVisible());

    struct Caso {
        const char* dia;
        const char* mes;
        const char* anio;
        QStringList encontrados;
    };
    // Each part is compared with the start of the unpadded number, and an empty part does not
    // filter. Day "5" finds only row 1 (05/01/2026) and not row 2, whose day 15 merely ends in 5,
    // while day "1" finds both 1 and 15.
    const Caso casos[] = {
        {.dia = "1", .mes = "", .anio = "", .encontrados = {"3", "2"}},       // días 1 y 15
        {.dia = "", .mes = "1", .anio = "", .encontrados = {"3", "2", "1"}},  // enero, octubre y noviembre
        {.dia = "05", .mes = "", .anio = "", .encontrados = {}},              // sin ceros a la izquierda
        {.dia = "5", .mes = "", .anio = "", .encontrados = {"1"}},
        {.dia = "", .mes = "", .anio = "20", .encontrados = {"3", "2", "1"}},
        {.dia = "", .mes = "", .anio = "2025", .encontrados = {"3"}},
        {.dia = "", .mes = "", .anio = "", .encontrados = {"3", "2", "1"}},
    };
    for (const Caso& caso : casos) {
        // The cases share the same EXPECT line, so the trace tells which date failed. The
        // std::string comes first because two plain char pointers cannot be joined with +.
        SCOPED_TRACE(std::string(caso.dia) + "/" + caso.mes + "/" + caso.anio);
        servicios.Limpiar();
        BuscarTres("Fecha", caso.dia, caso.mes, caso.anio);
        EXPECT_EQ(Columna(0), caso.encontrados);
    }
    // The boxes take the given name and the two surnames in that order. The three rows belong to
    // the same person, so the count is 3 here and drops to 0 once that person's second surname is
    // NULL.
    BuscarTres("Usuario", "LU", "CHO", "");
    EXPECT_EQ(FilasDatos(), 3);
    // Sin segundo apellido la persona no se encuentra, ni con la tercera caja vacía.
    Ejecutar("UPDATE TblDispensadores SET DsrApm = NULL WHERE DsrId = 5");
    BuscarTres("Usuario", "LU", "", "");
    EXPECT_EQ(FilasDatos(), 0);
}

TEST_F(FrmAdmRepPrueba, LasGestionesExplicanSusTitulosCortos)
{
    AbrirCargada("AdmRepGes");
    EXPECT_EQ(Lista()->Columnas(), 20);
    EXPECT_EQ(Columna(0), QStringList({"1", "2"}));
    EXPECT_EQ(Lista()->Texto(1, 19), "02/01/2024");
    // The arguments are row and column, and row 0 is the header. Some short titles have a longer
    // explanation, columns 0 and 1 have none, and a data cell gives back its own text, such as
    // "2025" in row 2.
    EXPECT_EQ(AyudaSobre(0, 11), "Recetario/Recibo SUMI registrados en la gestión.");
    EXPECT_EQ(AyudaSobre(0, 8), "Prestaciones SUS seleccionadas en la gestión.");
    EXPECT_EQ(AyudaSobre(0, 13), "Estradas registradas en la gestión.");
    EXPECT_EQ(AyudaSobre(0, 0), "");
    EXPECT_EQ(AyudaSobre(0, 1), "");
    EXPECT_EQ(AyudaSobre(2, 7), "2025");
}

TEST_F(FrmAdmRepPrueba, LasOtrasListasMuestranElTextoDeLaCelda)
{
    AbrirCargada("AdmRepMod");
    // Row 1 is the newest modification, number 3, whose column 1 reads "Suministros". The header
    // gives no help in this list, unlike in the one for gestiones.
    EXPECT_EQ(AyudaSobre(1, 1), "Suministros");
    EXPECT_EQ(AyudaSobre(0, 1), "");
}

TEST_F(FrmAdmRepPrueba, LaGrillaNoTieneTeclasPropias)
{
    AbrirCargada("AdmRepMod");
    Lista()->setFocus();
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);
    // The grid has the focus before the key is sent, so a shortcut that moved to another control
    // would show up in the focusWidget() check.
    Tecla(Lista(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), Lista());
}

TEST_F(FrmAdmRepPrueba, SinClaseElegidaNuevoNoCargaYVuelveAPreguntar)
{
    // Abrir is used instead of AbrirCargada because the test needs the window before any class has
    // been chosen.
    Abrir("AdmRepSum");
    EXPECT_EQ(ventana->windowTitle(), kReportes + "Lista de Suministros NO Esenciales");
    QStringList opciones;
    // Has to be registered before the click, since the menu opens while the click is handled. The
    // empty option leaves the menu without a choice, and the lambda only copies the texts offered.
    AlAbrirMenuOpcion("", [&opciones](QMenu* menu) {
        for (QAction* accion : menu->actions()) opciones << accion->text();
    });
    Clic("CmdNuevo");
    EXPECT_EQ(opciones, QStringList({"Suministros", "Medicamentos", "Insumos", "Reactivos"}));
    // With no class chosen the window stays as before loading: the button can be pressed again,
    // the search box is disabled and no message is shown.
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Boton("CmdNuevo")), kColorAmarillo);
    EXPECT_FALSE(Caja("TxtBus")->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty());

    AlAbrirMenuOpcion("Medicamentos");
    Clic("CmdNuevo");
    EXPECT_EQ(ventana->windowTitle(), kReportes + "Lista de Medicamentos NO Esenciales");
    // Las tres cajas de la entrada por omisión, a la vista desde el principio.
    EXPECT_EQ(Combo("CboCol")->currentText(), "Medicamento");
    EXPECT_TRUE(Caja("TxtBu1")->isVisible());
    // Cancelling must keep the chosen class: the title and the split boxes remain those of
    // Medicamentos.
    Clic("CmdCancelar");
    EXPECT_EQ(ventana->windowTitle(), kReportes + "Lista de Medicamentos NO Esenciales");
    EXPECT_TRUE(Caja("TxtBu1")->isVisible());
}

TEST_F(FrmAdmRepPrueba, OtroMenuQueSeAbreDespuesNoCambiaLaListaCargada)
{
    AbrirCargada("AdmRepSum", {"Insumos"});
    ASSERT_EQ(FilasDatos(), 1);
    // This variable is shared by the button menus, so the window has to remember its own class. If
    // it read the variable again, the search or the export name below would no longer match
    // Insumos.
    CodigoOpcionMenu = "Datos";  // otro menú de botón ya eligió
    Buscar("Código", "OI");
    EXPECT_EQ(FilasDatos(), 1);
    Clic("CmdImprimir");
    ASSERT_EQ(Exportados().size(), 1);
    EXPECT_TRUE(Exportados().first().startsWith("AdmRepIns_"));
}

TEST_F(FrmAdmRepPrueba, LosPrimerosCincuentaDeCadaLista)
{
    Transaccion transaccion(ConexionActual());
    // Adds 59 points to the 3 already loaded, which gives the 62 expected later. Numbers in the
    // names are padded to three digits so that text order and numeric order agree.
    for (int i = 4; i <= 62; ++i)
        Ejecutar(
            "INSERT INTO TblPuntos (PunId, PunCod, PunNom, PunCla, PunEnv, PunAct) VALUES (?, ?, ?, 'C.S.', 'Registro "
            "Manual', 1)",
            {i, QString("P%1").arg(i), QString("PUNTO %1").arg(i, 3, 10, QChar('0'))});
    for (int i = 5; i <= 70; ++i)
        Ejecutar(
            "INSERT INTO TblModificaciones (ModId, ModNom, ModTip, ModNro, ModFch, UsuId) "
            "VALUES (?, 'Lotes', 'Modificación', 0, '2026-12-01', 0)",
            {i});
    // The codes start at OI2 because OI1 already exists. That leaves 56 insumos, enough to pass
    // the limit of 50.
    for (int i = 1; i <= 55; ++i)
        Ejecutar("INSERT INTO TblInsumosNoe (InsCod, InsNom, InsFof, InsCon) VALUES (?, ?, 'U', 'U')",
                 {QString("OI%1").arg(i + 1), QString("INSUMO %1").arg(i, 3, 10, QChar('0'))});
    // The inserts are confirmed together, before the first window reads the tables.
    transaccion.Confirmar();

    AbrirCargada("AdmRepPun");
    EXPECT_EQ(FilasDatos(), 50);
    // The limit applies to the first load only: a search with empty text brings all 62 points.
    Buscar("Nombre", "");
    EXPECT_EQ(FilasDatos(), 62);
    delete ventana.data();

    // Las 50 más nuevas, la mayor primero.
    AbrirCargada("AdmRepMod");
    EXPECT_EQ(FilasDatos(), 50);
    EXPECT_EQ(Lista()->Texto(1, 0), "70");
    EXPECT_EQ(Lista()->Texto(50, 0), "21");
    delete ventana.data();

    // Hasta 50 de cada clase, ordenadas juntas.
    AbrirCargada("AdmRepSum", {"Suministros"});
    // The limit is taken per class, so 50 of the 56 insumos do not push out the 2 medicamentos and
    // the reactivo.
    EXPECT_EQ(FilasDatos(), 50 + 2 + 1);
    EXPECT_EQ(Lista()->Texto(1, 1), "GASA");
}

TEST_F(FrmAdmRepPrueba, ImprimirUnaListaVaciaSeRechaza)
{
    AbrirCargada("AdmRepGes");
    Buscar("Gestión", "1999");
    // The search for 1999 finds nothing and leaves its own message. Clearing it ensures that the
    // text checked next comes from the print button.
    servicios.Limpiar();
    Clic("CmdImprimir");
    EXPECT_EQ(servicios.UltimoTexto(), "No hay registros para imprimir.");
    EXPECT_TRUE(Exportados().isEmpty());
}

TEST_F(FrmAdmRepPrueba, LosPuntosSeImprimenDesdeLaGrilla)
{
    AbrirCargada("AdmRepPun");
    Clic("CmdImprimir");
    ASSERT_EQ(Exportados().size(), 1);
    EXPECT_TRUE(Exportados().first().startsWith("AdmRepPun_"));
    // Titles are in row 9 and data start in row 10, in grid order, so A10 is point 2. I12 holds
    // the same mark as the grid, not a number. The closing name goes four rows below the last
    // record: three points end in row 12, hence C16.
    const LectorXlsx libro = UltimoLibro();
    EXPECT_EQ(libro.Texto("C5"), "LA PAZ");
    EXPECT_EQ(libro.Texto("F5"), "Red Norte");
    EXPECT_EQ(libro.Texto("C6"), "El Alto");
    EXPECT_EQ(libro.Texto("F6"), "Hospital del Norte");
    EXPECT_EQ(libro.Texto("C7"), "Ana Mamani Quispe");
    EXPECT_EQ(libro.Texto("A9"), "Nº");
    EXPECT_EQ(libro.Texto("A10"), "2");
    EXPECT_EQ(libro.Texto("C11"), " PEÑAS");
    EXPECT_EQ(libro.Texto("I12"), QString(kMarcaLlena));
    EXPECT_EQ(libro.Texto("C16"), "Luis Choque Flores");
    EXPECT_FALSE(libro.Protegida());
}

TEST_F(FrmAdmRepPrueba, LasDemasListasSeImprimenProtegidasConSuCabecera)
{
    struct Caso {
        const char* codigo;
        QStringList clase;
        const char* plantilla;
        QStringList celdas;  // celda=texto
    };
    // The closing name follows the same distance as in the points report: two programas end in row
    // 11 and give B15, four suministros end in row 13 and give B17. Here the active flag is
    // written as 1 (D11 of AdmRepPrg), not as the grid mark.
    const Caso casos[] = {
        {.codigo = "AdmRepPrg",
         .clase = {},
         .plantilla = "AdmRepPrg_",
         .celdas = {"B5=LA PAZ", "D5=Red Norte", "B6=El Alto", "D6=Hospital del Norte", "B7=Ana Mamani Quispe",
                    "A10=11", "C11=SE", "D11=1", "B15=Luis Choque Flores"}},
        {.codigo = "AdmRepSum",
         .clase = {"Suministros"},
         .plantilla = "AdmRepSum_",
         .celdas = {"B5=LA PAZ", "A10=OI1", "B13=IBUPROFENO", "C13=SUSPENSIÓN", "D13=", "B17=Luis Choque Flores"}},
        {.codigo = "AdmRepSum",
         .clase = {"Medicamentos"},
         .plantilla = "AdmRepMed_",
         .celdas = {"A10=OM1", "A11=OM2", "B15=Luis Choque Flores"}},
        {.codigo = "AdmRepSum",
         .clase = {"Insumos"},
         .plantilla = "AdmRepIns_",
         .celdas = {"A10=OI1", "B14=Luis Choque Flores"}},
        {.codigo = "AdmRepSum",
         .clase = {"Reactivos"},
         .plantilla = "AdmRepRea_",
         .celdas = {"A10=OR1", "B14=Luis Choque Flores"}},
        {.codigo = "AdmRepGes",
         .clase = {},
         .plantilla = "AdmRepGes_",
         .celdas = {"F5=LA PAZ", "O5=Red Norte", "F6=El Alto", "O6=Hospital del Norte", "F7=Ana Mamani Quispe",
                    "B10=2024", "S11=4700", "D15=Luis Choque Flores"}},
        {.codigo = "AdmRepMod",
         .clase = {},
         .plantilla = "AdmRepMod_",
         .celdas = {"B5=LA PAZ", "F5=Red Norte", "B6=El Alto", "F6=Hospital del Norte", "B7=Ana Mamani Quispe", "A10=3",
                    "F12=Luis Choque Flores", "B16=Luis Choque Flores"}},
    };
    for (const Caso& caso : casos) {
        // The trace uses the file prefix because the code AdmRepSum is repeated and would not tell
        // the cases apart.
        SCOPED_TRACE(caso.plantilla);
        servicios.Limpiar();
        AbrirCargada(caso.codigo, caso.clase);
        Clic("CmdImprimir");
        // value() returns an empty string for an index out of range, so if no file was opened the
        // name check fails instead of the access going past the list.
        const QString ruta = servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1);
        EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(caso.plantilla)) << ruta.toStdString();
        const LectorXlsx libro(ruta);
        EXPECT_TRUE(libro.Protegida());
        for (const QString& celda : caso.celdas) {
            const QString nombre = celda.section('=', 0, 0);
            // Takes everything after the first "=", so the expected text may itself contain that
            // sign. "D13=" therefore expects an empty cell.
            EXPECT_EQ(libro.Texto(nombre), celda.section('=', 1)) << nombre.toStdString();
        }
        EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
        // Each case opens its own window, so the current one is destroyed before the next turn.
        delete ventana.data();
    }
}
