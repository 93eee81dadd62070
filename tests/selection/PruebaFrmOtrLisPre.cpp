/*
 * Drives the prestaciones selector through keys, clicks and text boxes, and checks what it lists,
 * what it hands to a registered receiver and what it leaves in the database. The fixture seeds the
 * catalogue and the selection and resets the globals the selector depends on. Nothing is passed to
 * the dialog itself: window code, source and program travel in globals that must be set before it
 * is created. Receivers are registered per window code, so the same Enter can end in a call or in
 * none, and the messages shown on the way are read back from servicios.
 */
#include "selection/widgets/FrmOtrLisPre.h"
#include "selection/widgets/FrmOtrSelPre.h"

#include "platform/widgets/Grilla.h"
#include "selection/Prestaciones.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorPrestacion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <ostream>

namespace {

const QString kElegir = "Seleccionar el registro de la lista.";
const QString kSinBusqueda = "No hay prestaciones con esa búsqueda.";

class ReceptorAnotador : public ReceptorPrestacion {
public:
    // Flattens the four arguments into one string so that a case can state a whole call as a
    // literal: id 2 with cost 125.5 becomes "2 | A11 | CONSULTA PRENATAL | 125.5".
    void CargarPrestacion(qint64 id, const QString& codigo, const QString& nombre, const QString& costo) override
    {
        llamadas << QStringList({QString::number(id), codigo, nombre, costo}).join(" | ");
        // Sampled during the call, because afterwards the selector is hidden whatever the order
        // was. The |= keeps the flag true once a selector has been seen on screen in some
        // delivery.
        for (auto* selector : VentanasDeClase<FrmOtrLisPre>()) selectorVisible |= selector->isVisible();
    }
    QStringList llamadas;
    bool selectorVisible = false;
};

// Prestaciones de la fuente S y de dos programas de la fuente P; la selección con una
// quitada y una cuyo catálogo es de otro programa.
class SelectorPrestaciones : public PruebaSelector {
public:
    SelectorPrestaciones()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        // These globals outlive a test, and one test below leaves ColumnaBusquedaPrestacion at 0,
        // so they are set again for each fixture. Column 1 is "Prestación" in CboCol.
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        ColumnaBusquedaPrestacion = 1;
        Ejecutar("INSERT INTO TblGrupos (GruCod, GruNom, GruSgs) VALUES (1, 'CONSULTA', 'C'), (2, 'LABORATORIO', 'L')");
        Ejecutar("INSERT INTO TblTipos (TipCod, TipNom, TipSgs) VALUES (1, 'AMBULATORIO', 'A')");
        Ejecutar("INSERT INTO TblNiveles (NivCod, NivNom, NivSgs) VALUES (1, 'Primero', 'A')");
        Catalogo("A10", "CONSULTA EXTERNA", "12", 1, 1, 0);
        Catalogo("A11", "CONSULTA PRENATAL", "125.5", 1, 1, 0);
        Catalogo("B10", "HEMOGRAMA", "8", 2, 1, 0);
        Catalogo("B11", "GLUCEMIA", "0", 2, 1, 0);
        // A10 exists in both sources with different names and costs. A lookup by code alone could
        // deliver the wrong one: selection 5 must give CONSULTA MALARIA and 3, not CONSULTA
        // EXTERNA and 12.
        Catalogo("A10", "CONSULTA MALARIA", "3", 1, 2, 101);
        Catalogo("C10", "BACILOSCOPIA", "4", 2, 2, 102);
        Elegida(1, "A10", 1, 0, 1);
        Elegida(2, "A11", 1, 0, 1);
        Elegida(3, "B10", 1, 0, 1);
        // The last argument is PreAct. With 0, B11 stays out of the lists although its catalogue
        // row exists, so source 1 yields A10, A11 and B10.
        Elegida(4, "B11", 1, 0, 0);
        Elegida(5, "A10", 2, 101, 1);
        Elegida(6, "C10", 2, 101, 1);  // su catálogo es del programa 102
        Elegida(7, "C10", 2, 102, 1);
    }
    // Abrir never deletes the dialogs it creates, and some tests end with one still on screen, so
    // they are unloaded here, before the base fixture is destroyed.
    ~SelectorPrestaciones() override
    {
        DescargarVentanas<FrmOtrLisPre>();
        DescargarVentanas<FrmOtrSelPre>();
    }

    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    // The values are bound to the question marks in order, so the list must follow the column
    // order of the statement.
    static void Ejecutar(const QString& sql, const QVariantList& valores = {})
    {
        EscribirBase(Base(), sql.toStdString(), valores);
    }
    static int Numero(const QString& sql) { return Base().Valor(sql.toStdString()).toInt(); }
    // Type and level are fixed at 1, the only rows seeded in TblTipos and TblNiveles. The group
    // varies: 1 is CONSULTA and 2 is LABORATORIO.
    static void Catalogo(const QString& codigo, const QString& nombre, const QString& costo, int grupo, int fuente,
                         int programa)
    {
        Ejecutar(
            "INSERT INTO TblPrestaciones (PreCod, FinId, PrgId, PreNom, PreCos, GruCod, TipCod, NivCod) "
            "VALUES (?, ?, ?, ?, ?, ?, 1, 1)",
            {codigo, fuente, programa, nombre, costo, grupo});
    }
    // PreNom is the same literal for every row and matches no catalogue name, so the names the
    // tests expect can only come from TblPrestaciones.
    static void Elegida(int preId, const QString& codigo, int fuente, int programa, int activa)
    {
        Ejecutar(
            "INSERT INTO TblPrestacion (PreId, PreCod, PreNom, FinId, PrgId, PreCla, PreAct) "
            "VALUES (?, ?, 'NOMBRE', ?, ?, 0, ?)",
            {preId, codigo, fuente, programa, activa});
    }

    // The three globals go first because the constructor receives nothing. Activating the window
    // and processing events lets the show and the focus take effect before the test sends keys.
    static FrmOtrLisPre* Abrir(const QString& codigo, int fuente, int programa)
    {
        VentanaActual = codigo;
        FuenteSeleccionada = fuente;
        ProgramaSeleccionado = programa;
        auto* selector = new FrmOtrLisPre;
        selector->show();
        QApplication::setActiveWindow(selector);
        QApplication::processEvents();
        return selector;
    }
    // Column 1 of the grid is "Código"; column 0 holds the Id and has width 0.
    static void Tomar(QWidget* selector, const QString& codigo) { TomarFila(selector, 1, codigo); }
};

// Qué lista cada fuente y programa, y qué recibe el receptor de cada código.
struct EntregaPre {
    const char* codigo;
    int fuente;
    int programa;
    // Compared as an ordered list, so a case fixes the order of the rows as well as their
    // presence.
    QStringList listados;
    const char* elegido;
    const char* llamada;  // vacía: nadie recibe
};

// GoogleTest uses this to print the parameter of a failing case. The program is included because
// two cases share the code AdmModRaa.
void PrintTo(const EntregaPre& entrega, std::ostream* salida) { *salida << entrega.codigo << "/" << entrega.programa; }

// Program 101 lists A10 alone although selection 6 also places C10 there, because the catalogue
// row of C10 belongs to 102. The ids 5 and 7 in the expected calls show which selection row was
// taken. The last case lists and closes like the others but must call nobody.
const EntregaPre kEntregasPre[] = {
    {"QumPunRegRaa", 1, 0, {"A10", "A11", "B10"}, "A11", "2 | A11 | CONSULTA PRENATAL | 125.5"},
    {"AdmModRaa", 2, 101, {"A10"}, "A10", "5 | A10 | CONSULTA MALARIA | 3"},
    {"AdmModRaa", 2, 102, {"C10"}, "C10", "7 | C10 | BACILOSCOPIA | 4"},
    {"QumPunRegImm", 1, 0, {"A10", "A11", "B10"}, "B10", ""},
};

class EntregaPrestacion : public SelectorPrestaciones, public ::testing::WithParamInterface<EntregaPre> {};

TEST_P(EntregaPrestacion, ListaSuFuenteYProgramaYEntregaAlReceptor)
{
    const EntregaPre& entrega = GetParam();
    ReceptorAnotador receptor;
    // The receiver is registered under all three codes, so the empty result for QumPunRegImm means
    // the selector made no call, not that nobody was listening.
    InscripcionReceptor<ReceptorPrestacion> inscripcion({"QumPunRegRaa", "AdmModRaa", "QumPunRegImm"}, &receptor);
    FrmOtrLisPre* selector = Abrir(entrega.codigo, entrega.fuente, entrega.programa);
    EXPECT_EQ(Columna(selector, 1), entrega.listados);
    Tomar(selector, entrega.elegido);
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    // Dereferencing the literal reads its first character: "" gives an empty list, other text a
    // list of exactly one call, so a repeated delivery fails as well.
    EXPECT_EQ(receptor.llamadas, *entrega.llamada ? QStringList{entrega.llamada} : QStringList());
    EXPECT_FALSE(receptor.selectorVisible) << "el selector se oculta antes de llamar";
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Codigos, EntregaPrestacion, ::testing::ValuesIn(kEntregasPre));

TEST_F(SelectorPrestaciones, LaVentanaSusColumnasYLaColumnaRecordada)
{
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 2, 101);
    EXPECT_EQ(selector->windowTitle(), "Lista de Selección de Prestaciones PROGRAMA");
    Grilla* lista = Lista(selector);
    QStringList titulos;
    QList<int> anchos;
    // Row 0 is the heading row; trimmed() lets the headings carry padding without affecting the
    // comparison.
    for (int columna = 0; columna < lista->Columnas(); ++columna) {
        titulos << lista->Texto(0, columna).trimmed();
        anchos << lista->AnchoColumna(columna);
    }
    EXPECT_EQ(titulos, QStringList({"Id", "Código", "Prestación", "Costo", "Grupo", "Tipo"}));
    EXPECT_EQ(anchos, QList<int>({0, 700, 7500, 600, 3500, 1500}));
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    ASSERT_EQ(columnas->count(), 3);
    EXPECT_EQ(columnas->itemText(2), "Costo");
    EXPECT_EQ(columnas->currentText(), "Prestación");
    EXPECT_TRUE(Control(selector, "TxtBu1")->isVisible());
    EXPECT_FALSE(Control(selector, "TxtBus")->isVisible());

    // Choosing "Código" brings up the single box TxtBus and stores the index in the global, which
    // is what the second selector below starts from.
    columnas->setCurrentIndex(0);
    EXPECT_EQ(ColumnaBusquedaPrestacion, 0);
    EXPECT_TRUE(Control(selector, "TxtBus")->isVisible());
    QTest::keyClick(Control(selector, "TxtBus"), Qt::Key_Escape);
    EXPECT_FALSE(selector->isVisible());

    // Source 1 drops the suffix from the title. The combo opens on "Código" because the 0 stored
    // by the first selector outlives its closing.
    FrmOtrLisPre* otro = Abrir("QumPunRegRaa", 1, 0);
    EXPECT_EQ(otro->windowTitle(), "Lista de Selección de Prestaciones");
    EXPECT_EQ(Control<QComboBox>(otro, "CboCol")->currentText(), "Código");
}

// La franja del título lleva el título y, cuando está entre los archivos del programa, la
// imagen de su fuente; sin la imagen queda la franja sola.
TEST_F(SelectorPrestaciones, LaFranjaDelTituloLlevaLaImagenDeSuFuente)
{
    QDir().mkpath(Ruta("Imagenes"));
    // An empty file is enough, since the test looks for the file name in the style sheet and not
    // for a drawn picture. The temporary QFile closes at the end of the statement.
    QFile(Ruta("Imagenes/OtrLisPrePrp.jpg")).open(QIODevice::WriteOnly);
    const struct {
        int fuente;
        int programa;
        const char* titulo;
        const char* imagen;  // vacía: no está entre los archivos
    } casos[] = {
        {2, 101, "Lista de Selección de Prestaciones PROGRAMA", "OtrLisPrePrp.jpg"},
        {1, 0, "Lista de Selección de Prestaciones", ""},
    };
    for (const auto& caso : casos) {
        FrmOtrLisPre* selector = Abrir("QumPunRegRaa", caso.fuente, caso.programa);
        auto* franja = Control<QLabel>(selector, "PicTit");
        EXPECT_TRUE(franja->isVisible()) << caso.fuente;
        EXPECT_EQ(franja->text(), caso.titulo);
        if (*caso.imagen) EXPECT_TRUE(franja->styleSheet().contains(caso.imagen)) << franja->styleSheet().toStdString();
        else EXPECT_FALSE(franja->styleSheet().contains("url(")) << franja->styleSheet().toStdString();
        selector->close();
    }
    // Asked directly, because the second case cannot reveal this name: with no such file on disk
    // its strip carries no url at all.
    EXPECT_EQ(ImagenListaPrestaciones(1), "Imagenes/OtrLisPrePrs.jpg");
}

// Sin bandera de tecleo: Enter busca aunque no se haya tecleado; el costo es entero salvo
// con la búsqueda automática.
TEST_F(SelectorPrestaciones, BuscaPorCodigoNombreYCostoSinBanderaDeTecleo)
{
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 1, 0);
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    columnas->setCurrentIndex(0);
    // setText involves no key press and QLineEdit does not emit textEdited for it, so this is text
    // that nobody typed; Enter must search all the same.
    Control(selector, "TxtBus")->setText("A");
    QTest::keyClick(Control(selector, "TxtBus"), Qt::Key_Return);
    EXPECT_EQ(Columna(selector, 1), QStringList({"A10", "A11"}));

    columnas->setCurrentIndex(2);
    Control(selector, "TxtBus")->setText("12");
    QTest::keyClick(Control(selector, "TxtBus"), Qt::Key_Return);
    // Without automatic search the cost must match whole: 12 finds A10, while the 125.5 of A11 is
    // left out.
    EXPECT_EQ(Columna(selector, 1), QStringList({"A10"}));
    Control(selector, "TxtBus")->setText("%");
    servicios.Limpiar();
    QTest::keyClick(Control(selector, "TxtBus"), Qt::Key_Return);
    // The heading row counts, so 1 means no results. Had "%" worked as a wildcard, the three
    // active rows would be here.
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList{kSinBusqueda});
    // Con la búsqueda automática cada cambio busca, y el costo es un prefijo.
    Control<QCheckBox>(selector, "ChkBus")->setChecked(true);
    // No Enter is sent: the change of text alone runs the search. As a prefix, 12 now matches both
    // 12 and 125.5.
    Control(selector, "TxtBus")->setText("12");
    EXPECT_EQ(Columna(selector, 1), QStringList({"A10", "A11"}));
    // Ticking the box is also saved in the row of user 0, the UsuarioActual set by the fixture.
    EXPECT_EQ(Numero("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0"), 1);

    // Las tres cajas de "Prestación": la del grupo sola.
    Control<QCheckBox>(selector, "ChkBus")->setChecked(false);
    columnas->setCurrentIndex(1);
    // LAB begins LABORATORIO, the group of B10 and B11; B11 is removed, so one row comes back.
    Control(selector, "TxtBu2")->setText("LAB");
    QTest::keyClick(Control(selector, "TxtBu2"), Qt::Key_Return);
    EXPECT_EQ(Columna(selector, 1), QStringList({"B10"}));
}

TEST_F(SelectorPrestaciones, LosPrimeros50PorNombreTambienAlBuscar)
{
    for (int i = 0; i < 60; ++i) {
        // The zero padding makes text order equal to numeric order; without it "ZETA 10" would
        // sort before "ZETA 2".
        const QString codigo = QString("Z%1").arg(i, 2, 10, QChar('0'));
        Catalogo(codigo, QString("ZETA %1").arg(i, 2, 10, QChar('0')), "1", 1, 1, 0);
        Elegida(100 + i, codigo, 1, 0, 1);
    }
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 1, 0);
    EXPECT_EQ(Columna(selector, 1).size(), 50);
    EXPECT_EQ(Columna(selector, 1).first(), "A10");
    Control(selector, "TxtBu1")->setText("ZETA");
    QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Return);
    EXPECT_EQ(Columna(selector, 1).size(), 50);
    // The limit applies after the filter. Cutting to 50 first would leave the three seeded rows
    // and ZETA 00 to ZETA 46, so the search would give 47 rows ending at Z46.
    EXPECT_EQ(Columna(selector, 1).last(), "Z49");
}

TEST_F(SelectorPrestaciones, AceptarTrasTeclearSeRechaza)
{
    ReceptorAnotador receptor;
    InscripcionReceptor<ReceptorPrestacion> inscripcion({"QumPunRegRaa"}, &receptor);
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 1, 0);
    Tomar(selector, "A10");
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);
    Control(selector, "TxtBu1")->setFocus();
    // Typing undoes the choice made in the grid even though no search has run yet, so Aceptar has
    // no row to deliver and only warns.
    Teclear(Control(selector, "TxtBu1"), "CON");
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), kElegir);
    EXPECT_TRUE(selector->isVisible());
    EXPECT_TRUE(receptor.llamadas.isEmpty());
    QTest::keyClick(Lista(selector), Qt::Key_Escape);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(receptor.llamadas.isEmpty());
}

TEST_F(SelectorPrestaciones, SuprQuitaLaPrestacionYSinFilaNoHaceNada)
{
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 1, 0);
    Tomar(selector, "A11");
    // The answer is queued before the key press, because the question appears while that key is
    // being handled.
    servicios.Responder({false});
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 2"), 1);
    // After a "no" the row is still chosen, which is why the next Supr needs no new Tomar.
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);

    servicios.Limpiar();
    servicios.Responder({true});
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea quitar esta prestación de la lista de selección?",
                                               "La prestación se quitó correctamente."}));
    // Removing clears a flag and keeps the row, so the check reads PreAct and not the number of
    // rows.
    EXPECT_EQ(Numero("SELECT PreAct FROM TblPrestacion WHERE PreId = 2"), 0);
    EXPECT_EQ(Columna(selector, 1), QStringList({"A10", "B10"}));

    // Una búsqueda sin resultado: Supr no pregunta ni escribe.
    Control(selector, "TxtBu1")->setText("NADA");
    QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Return);
    ASSERT_EQ(Lista(selector)->Filas(), 1);
    Lista(selector)->setFocus();
    servicios.Limpiar();
    // The total is compared instead of one id, so a change to the active state of a single row,
    // whichever it is, would show.
    const int activas = Numero("SELECT count(*) FROM TblPrestacion WHERE PreAct = 1");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Numero("SELECT count(*) FROM TblPrestacion WHERE PreAct = 1"), activas);
}

TEST_F(SelectorPrestaciones, SinPrestacionesQuedanSoloSeleccionarYCancelar)
{
    servicios.Limpiar();
    // Program 103 has no selection, so the warning comes while the selector opens, before a key is
    // pressed.
    FrmOtrLisPre* selector = Abrir("QumPunRegRaa", 2, 103);
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay prestaciones seleccionadas."});
    for (const char* nombre : {"CboCol", "TxtBu1", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
        EXPECT_FALSE(Control<QWidget>(selector, nombre)->isEnabled()) << nombre;
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdSeleccionar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdCancelar")->isEnabled());
}

// "&Seleccionar" cierra el selector y abre la selección modal de la misma fuente y
// programa; lo agregado allí se lista al abrir el selector de nuevo.
TEST_F(SelectorPrestaciones, SeleccionarAbreLaSeleccionModalYLoAgregadoSeListaDespues)
{
    // In the catalogue of program 101 but not yet selected, so it can only reach the list through
    // the dialog opened below.
    Catalogo("D10", "DOSAJE", "6", 2, 2, 101);
    ReceptorAnotador receptor;
    InscripcionReceptor<ReceptorPrestacion> inscripcion({"QumPunRegRaa"}, &receptor);
    VentanaActual = "QumPunRegRaa";
    FuenteSeleccionada = 2;
    ProgramaSeleccionado = 101;
    // ASSERT_ inside a lambda leaves only the lambda. This flag tells the test that the inner
    // steps ran to the end.
    bool revisada = false;
    // Elegir blocks in its modal loop, so the steps are queued beforehand and run inside it. The
    // inner timer is set before the click for the same reason: the click does not return until the
    // second dialog closes.
    QTimer::singleShot(0, [&] {
        auto selectores = VentanasDeClase<FrmOtrLisPre>();
        ASSERT_EQ(selectores.size(), 1);
        QTimer::singleShot(0, [&] {
            auto abiertas = VentanasDeClase<FrmOtrSelPre>();
            ASSERT_EQ(abiertas.size(), 1);
            FrmOtrSelPre* seleccion = abiertas.first();
            for (auto* s : VentanasDeClase<FrmOtrLisPre>()) EXPECT_FALSE(s->isVisible());
            EXPECT_EQ(seleccion->windowTitle(), "Selección de Prestaciones " + NombreFuenteP);
            auto* catalogo = seleccion->findChild<Grilla*>("VfxPre");
            // Stays at -1 when D10 is not offered, which the ASSERT_GE turns into a failure. The
            // search starts at 1 to skip the headings.
            int fila = -1;
            for (int f = 1; f < catalogo->Filas(); ++f)
                if (catalogo->Texto(f, 0) == "D10") fila = f;
            ASSERT_GE(fila, 1);
            QApplication::setActiveWindow(seleccion);
            catalogo->FijarFila(fila);
            catalogo->setFocus();
            QApplication::processEvents();
            QTest::mouseClick(seleccion->findChild<QPushButton*>("CmdAgregar"), Qt::LeftButton);
            // Cancelling closes the dialog and lets the blocked calls return; it does not undo
            // what was added, as the list at the end shows.
            QTest::mouseClick(seleccion->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
            revisada = true;
        });
        QTest::mouseClick(Control<QPushButton>(selectores.first(), "CmdSeleccionar"), Qt::LeftButton);
    });
    FrmOtrLisPre::Elegir();
    EXPECT_TRUE(revisada);
    EXPECT_TRUE(receptor.llamadas.isEmpty());
    EXPECT_TRUE(VentanasDeClase<FrmOtrLisPre>().isEmpty());

    FrmOtrLisPre* nuevo = Abrir("QumPunRegRaa", 2, 101);
    // Sorted by name, CONSULTA MALARIA before DOSAJE. C10 of selection 6 is still left out.
    EXPECT_EQ(Columna(nuevo, 1), QStringList({"A10", "D10"}));
}

}  // namespace
