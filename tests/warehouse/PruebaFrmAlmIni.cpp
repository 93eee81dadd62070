/*
 * Drives the initial inventory window with simulated keys and clicks, and checks its controls, its
 * messages and the rows it leaves in the database. The fixture fixes the date, prepares the
 * supplies and offers helpers that locate a control by its name and row number. A typical test
 * calls Abrir, then Empezar, which presses "CmdNuevo" and loads a supply, then EscribirFila, and
 * ends with Aceptar, which queues the answers to the coming questions before the click. That order
 * matters: the rows stay off until a supply is loaded, and a row that is off has empty combos. The
 * source names, the stage and the clock are global state, so the fixture sets them for each test.
 */
#include "ApoyoFrmAlmRep.h"

#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "selection/ListaSuministros.h"
#include "shared/Colores.h"
#include "shared/Programa.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shell/FrmMdi.h"
#include "support/Tinta.h"
#include "support/UsuarioSimulado.h"
#include "warehouse/widgets/FrmAlmIni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Una fila de lote como la escribe el usuario.
struct FilaTecleada {
    // The defaults make a row that passes the checks, so a test names only what it changes. In the
    // text fields up to "nacional", an empty value means that EscribirFila leaves that control
    // alone; it does not clear it.
    QString cantidad = "10";
    QString fuente = "SUS";
    QString programa{};
    QString lote = "L-1";
    QString generico = "SI";
    QString nacional = "NO";
    // A null date is still handed to the selector, which is how a test gets a row without expiry.
    // The day is not kept on saving: 15 June 2027 is stored as 30 June 2027.
    QDate vencimiento{2027, 6, 15};
    QString costo = "2.5";
};

// La ventana del inventario inicial abierta desde el menú, hoy 10 de marzo de 2026, con los
// suministros 1 a 4 todavía sin costo valorizado y sin movimientos.
class VentanaInventario : public DocumentosAlmacenPrueba, public ManejoDocumento {
protected:
    VentanaInventario()
    {
        // The expiry checks and the date proposed by "CmdNuevo" depend on today, so the tests need
        // a fixed moment to give the same result on any day.
        FijarAhora(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
        EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '0' WHERE SelId > 0");
        // The year's row has id 99; the test of the closed month hangs its monthly report from
        // that same id.
        EscribirBase(bd(), "INSERT INTO TblGestion (GesId, GesNro) VALUES (99, 2026)");
        // These globals are the texts the tests look for in the source combos and in the
        // confirmation message, so they have to be set before the window is opened.
        NombreFuenteS = QStringLiteral("SUS");
        NombreFuenteP = QStringLiteral("SUMI");
        NombreFuenteV = QStringLiteral("VENTA");
    }
    // Passes an empty moment so that the date fixed in the constructor does not carry over to the
    // tests that run afterwards.
    ~VentanaInventario() override { FijarAhora({}); }

    QWidget* Vista() const override { return ventana.data(); }

    // The stage is set once the main window is open and before the menu profile is applied, so
    // that the profile is worked out under the stage the test asks for. Stage 6 is the one that
    // moves on to 7 when an inventory is saved.
    void Abrir(int etapa = 6)
    {
        AbrirPrincipal();
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        ASSERT_TRUE(mdi->EjecutarEntrada("MnuAlmIni"));
        ventana = mdi->findChild<FrmAlmIni*>();
        ASSERT_NE(ventana.data(), nullptr);
        QApplication::setActiveWindow(mdi.get());
        ProcesarEventos();
    }
    // "&Nuevo" y el suministro elegido en el selector.
    void Empezar(int suministro = 1, const QString& codigo = "M-002")
    {
        Clic("CmdNuevo");
        Cargar(suministro, codigo);
    }
    // Hands the supply straight to the window, without going through the selector dialog. The name
    // is made up from the code, so it differs from the one the list later shows, which comes from
    // the database.
    void Cargar(int suministro, const QString& codigo)
    {
        ventana->CargarSuministro(suministro, codigo, "SUMINISTRO " + codigo);
        ProcesarEventos();
    }
    // The controls of a row share a prefix and end in the row number: "TxtCa" and 2 give "TxtCa2".
    // Rows count from 1 to 8.
    template <class T>
    T* DeFila(const char* nombre, int fila) const
    {
        return Control<T>((QString::fromLatin1(nombre) + QString::number(fila)).toLatin1().constData());
    }
    // This overload hides the one-argument Caja of the base class, which is why the boxes that
    // belong to no row are requested as ManejoDocumento::Caja.
    QLineEdit* Caja(const char* nombre, int fila) const { return DeFila<QLineEdit>(nombre, fila); }
    QComboBox* Combo(const char* nombre, int fila) const { return DeFila<QComboBox>(nombre, fila); }
    QCheckBox* Marca(int fila) const { return DeFila<QCheckBox>("Chk", fila); }
    SelectorFecha* Vence(int fila) const { return DeFila<SelectorFecha>("DtpVt", fila); }
    // El control con el foco; el de un selector de fecha es el selector.
    static QWidget* Enfocado()
    {
        QWidget* foco = QApplication::focusWidget();
        // The null check comes first because focusWidget() returns null when no widget of the
        // application has the focus.
        if (foco && qobject_cast<SelectorFecha*>(foco->parentWidget())) return foco->parentWidget();
        return foco;
    }
    QString Texto(const char* caja) const { return ManejoDocumento::Caja(caja)->text(); }
    Grilla* Lista() const { return Control<Grilla>("VfxIni"); }

    // Types as a user would, so the box's own filters and limits apply. Backspace over the whole
    // selection does the clearing, so an empty text leaves the box empty.
    void Escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
        Teclear(caja, texto);
    }
    // The text has to be in the combo already: findText gives -1 when it is not, and that index
    // removes the selection. The combos of a row that is off have no items, so the row must be
    // turned on first.
    void Elegir(QComboBox* combo, const QString& texto)
    {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(texto));
        ProcesarEventos();
    }
    // Enciende o apaga la fila con la barra espaciadora sobre su casilla.
    void Cambiar(int fila)
    {
        QTest::keyClick(Marca(fila), Qt::Key_Space);
        ProcesarEventos();
    }
    // The space bar toggles the box, so it is pressed only if the row is off; otherwise it would
    // empty the row. The source goes before the program because the source decides whether the
    // program combo is enabled.
    void EscribirFila(int fila, const FilaTecleada& datos)
    {
        if (!Marca(fila)->isChecked()) Cambiar(fila);
        if (!datos.cantidad.isEmpty()) Escribir(Caja("TxtCa", fila), datos.cantidad);
        if (!datos.fuente.isEmpty()) Elegir(Combo("CboFi", fila), datos.fuente);
        if (!datos.programa.isEmpty()) Elegir(Combo("CboPr", fila), datos.programa);
        if (!datos.lote.isEmpty()) Escribir(Caja("TxtLo", fila), datos.lote);
        if (!datos.generico.isEmpty()) Elegir(Combo("CboGe", fila), datos.generico);
        if (!datos.nacional.isEmpty()) Elegir(Combo("CboNa", fila), datos.nacional);
        Vence(fila)->FijarFecha(datos.vencimiento);
        Escribir(Caja("TxtCo", fila), datos.costo);
    }
    // Clears the earlier messages, queues the answers and only then clicks, since the questions
    // are asked during the click. The list needs one answer per question: a plain save takes two,
    // and a row rejected by the checks takes none. An answer left over fails the test.
    void Aceptar(std::initializer_list<bool> respuestas)
    {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        Clic("CmdAceptar");
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }
    static int Contar(const char* tabla) { return bd().Valor(std::string("SELECT count(*) FROM ") + tabla).toInt(); }
    // n filas de inventario de los suministros 1 (las primeras 40) y 4, con costos "1.5" y
    // "1.50" alternados.
    static void Inventarios(int cantidad)
    {
        Transaccion transaccion(bd());
        // With 60 rows, supply 1 gets 40 and supply 4 gets 20; the 30 odd rows cost "1.5" and the
        // 30 even ones "1.50". The searches in the list test count on this split.
        for (int i = 1; i <= cantidad; ++i)
            InsertarFila(bd(), "TblMovimiento",
                         {{"MovId", i},
                          {"MvsId", 20},
                          {"SelId", i <= 40 ? 1 : 4},
                          {"FinId", 1},
                          {"PrgId", 0},
                          {"EntId", 0},
                          {"PosId", 1},
                          {"SalId", 0},
                          {"NegId", 0},
                          {"MovEnt", 0},
                          {"MovPos", 1},
                          {"MovSal", 0},
                          {"MovNeg", 0},
                          {"MovSdo", i},
                          {"MovCos", i % 2 ? "1.5" : "1.50"},
                          {"MovVal", "0"},
                          {"LotId", 1},
                          {"MovRec", 0},
                          {"MovFch", QDate(2026, 3, 2)},
                          {"UsuId", 0}});
        transaccion.Confirmar();
        // Leaves both supplies with the cost a saved inventory would have given them, so that a
        // deletion has something to set back to "0".
        EscribirBase(bd(), "UPDATE TblSeleccion SET SelCos = '1.5' WHERE SelId IN (1, 4)");
    }
    // Row 0 of the grid holds the titles, so the rows that can be deleted start at 1. As in
    // Aceptar, the answers are queued before the key is pressed and none may be left over.
    void EliminarFila(int fila, std::initializer_list<bool> respuestas)
    {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        Lista()->setFocus();
        Lista()->FijarFila(fila);
        QTest::keyClick(Lista(), Qt::Key_Delete);
        ProcesarEventos();
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    }

    // Becomes null when the window is destroyed; that is how the tests tell a window that closed
    // from one that was only reset.
    QPointer<FrmAlmIni> ventana;
};

TEST_F(VentanaInventario, AbreReiniciadaYNuevoSoloDejaElegirElSuministro)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Almacenamiento > Inventario Fisíco Inicial");
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdCancelar")->isEnabled());
    for (const char* nombre : {"CmdAceptar", "CmdSuministro", "CmdBuscar"})
        EXPECT_FALSE(Boton(nombre)->isEnabled()) << nombre;
    EXPECT_FALSE(Marca(1)->isEnabled());
    EXPECT_EQ(ColorFondo(Caja("TxtCa", 1)), kColorSombraBoton);
    EXPECT_EQ(ColorFondo(ManejoDocumento::Caja("TxtCod")), kColorSombraBoton);

    // Sin inventarios guardados la lista y la búsqueda siguen bloqueadas.
    Clic("CmdNuevo");
    EXPECT_TRUE(Boton("CmdSuministro")->isEnabled());
    EXPECT_EQ(Enfocado(), Boton("CmdSuministro"));
    EXPECT_TRUE(Control<SelectorFecha>("DtpFch")->isEnabled());
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 3, 10));
    EXPECT_FALSE(Control<QComboBox>("CboCol")->isEnabled());
    EXPECT_FALSE(Lista()->isEnabled());
    // One row means just the titles. After a reset the grid has none at all, which the test of
    // "CmdCancelar" checks.
    EXPECT_EQ(Lista()->Filas(), 1);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Marca(1)->isEnabled());
    EXPECT_EQ(ColorFondo(ManejoDocumento::Caja("TxtCod")), kColorBlanco);
}

TEST_F(VentanaInventario, UnSuministroConMovimientosSeRechazaYLaVentanaQuedaComoEstaba)
{
    // Gives supply 2 a movement, so that loading it below is refused while supplies 1 and 3 are
    // still accepted.
    Entrada({.id = 1, .numero = "F-1", .lineas = {{2, 1, 10}}});
    Abrir();
    Empezar(1, "M-002");
    Escribir(Caja("TxtCa", 1), "7");
    servicios.Limpiar();
    Cargar(2, "M-001");
    EXPECT_EQ(servicios.Textos(), QStringList{"Este suministro ya tiene movimientos registrados."});
    EXPECT_EQ(Texto("TxtCod"), "M-002");
    EXPECT_EQ(Caja("TxtCa", 1)->text(), "7");

    // Otro suministro sin movimientos reemplaza al anterior con sus filas vacías.
    Cambiar(2);
    // Row 2 was turned on just before, to show that a new supply goes back to the starting state:
    // row 1 on and empty, the others off.
    Cargar(3, "I-001");
    EXPECT_EQ(Texto("TxtCod"), "I-001");
    EXPECT_EQ(Caja("TxtCa", 1)->text(), "");
    EXPECT_TRUE(Marca(1)->isChecked());
    EXPECT_FALSE(Marca(2)->isChecked());
    EXPECT_EQ(Enfocado(), Caja("TxtCa", 1));
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
}

TEST_F(VentanaInventario, LosTotalesSiguenLasFilasQueSeEscribenEnciendenYApagan)
{
    Abrir();
    Empezar();
    EXPECT_EQ(Texto("TxtSal"), "");
    EscribirFila(1, {.cantidad = "10", .fuente = "SUS", .costo = "2.5"});
    // La barra espaciadora en el costo enciende la fila siguiente y lleva el foco a su cantidad.
    QTest::keyClick(Caja("TxtCo", 1), Qt::Key_Space);
    EXPECT_TRUE(Marca(2)->isChecked());
    EXPECT_EQ(Enfocado(), Caja("TxtCa", 2));
    // The space acts as a command and is not typed, so the cost keeps its text.
    EXPECT_EQ(Caja("TxtCo", 1)->text(), "2.5");
    EscribirFila(2, {.cantidad = "5", .fuente = "SUMI", .programa = "ITS", .costo = "4"});
    // No source is chosen here, so the 3 units count in the overall quantity (10 + 5 + 3 = 18) but
    // in none of the three subtotals.
    EscribirFila(3, {.cantidad = "3", .fuente = "", .costo = "3"});

    // Joins the three subtotals by source, the quantity, the highest cost and the total into one
    // text, so that a single comparison covers all six boxes.
    const auto totales = [this] {
        QStringList textos;
        for (const char* caja : {"TxtSeg", "TxtPro", "TxtVen", "TxtSal", "TxtCos", "TxtTot"}) textos << Texto(caja);
        return textos.join('|');
    };
    EXPECT_EQ(Caja("TxtTo", 1)->text(), "25.00");
    EXPECT_EQ(Caja("TxtTo", 2)->text(), "20.00");
    EXPECT_EQ(Caja("TxtTo", 3)->text(), "9.00");
    // El total va al costo más alto (18 × 4), no es la suma de las filas.
    EXPECT_EQ(totales(), "10|5|0|18|4.00|72.00");
    // La fuente pasa la cantidad a su subtotal sin tocar el costo.
    Elegir(Combo("CboFi", 3), "VENTA");
    EXPECT_EQ(totales(), "10|5|3|18|4.00|72.00");

    // Apagar la fila del costo más alto la vacía y el costo baja al de las demás.
    Cambiar(2);
    // Without row 2 there remain 10 + 3 = 13 units, and the highest cost is the greater of 2.5 and
    // 3, so the total is 13 × 3 = 39.
    EXPECT_EQ(totales(), "10|0|3|13|3.00|39.00");
    EXPECT_EQ(Caja("TxtCa", 2)->text(), "");
    EXPECT_EQ(Combo("CboFi", 2)->count(), 0);
    EXPECT_FALSE(Combo("CboPr", 2)->isEnabled());
    EXPECT_TRUE(Vence(2)->Vacio());
    EXPECT_EQ(ColorFondo(Caja("TxtCa", 2)), kColorSombraBoton);

    // Encendida otra vez está vacía; su cantidad toma a lo sumo siete dígitos.
    Cambiar(2);
    EXPECT_TRUE(Vence(2)->Vacio());
    Escribir(Caja("TxtCa", 2), "123456789");
    EXPECT_EQ(Caja("TxtCa", 2)->text(), "1234567");
    // El lote pasa a mayúsculas y deja fuera lo que no es de un código.
    Escribir(Caja("TxtLo", 2), "ab-ñ.1_/x");
    EXPECT_EQ(Caja("TxtLo", 2)->text(), "AB-Ñ1/X");

    // La tercera fuente después de la segunda vacía y apaga el programa.
    Elegir(Combo("CboFi", 2), "SUMI");
    EXPECT_TRUE(Combo("CboPr", 2)->isEnabled());
    Elegir(Combo("CboPr", 2), "ITS");
    Elegir(Combo("CboFi", 2), "VENTA");
    EXPECT_FALSE(Combo("CboPr", 2)->isEnabled());
    EXPECT_EQ(Combo("CboPr", 2)->count(), 0);

    // En la fila 8 la barra espaciadora no hace nada; en una fila cuya siguiente ya está encendida, tampoco.
    Cambiar(8);
    QTest::keyClick(Caja("TxtCo", 8), Qt::Key_Space);
    QTest::keyClick(Caja("TxtCo", 1), Qt::Key_Space);
    EXPECT_TRUE(Marca(2)->isChecked());
    // Had the space on row 1 turned row 2 on again, this quantity would have been emptied.
    EXPECT_EQ(Caja("TxtCa", 2)->text(), "1234567");
}

// El vencimiento de una fila (mes y año) se teclea con o sin barra y con el mes de uno o dos
// dígitos; un mes que no existe se rechaza y deja el que tenía.
TEST_F(VentanaInventario, ElVencimientoDeUnaFilaSeTecleaConOSinBarra)
{
    struct Caso {
        const char* teclas;
        QDate mes;                         // nulo: se rechaza
        QDate desde = QDate(2030, 6, 30);  // el vencimiento que muestra antes
    };
    // Two accepted cases start from a day the typed month does not have: 31 January before
    // 02/2028, and 29 February before 2/2027. The old day must not spoil the new month. In 12/2051
    // the month exists and it is the year that is refused.
    const Caso casos[] = {
        {"03/2028", QDate(2028, 3, 1)},
        {"3/2028", QDate(2028, 3, 1)},
        {"032028", QDate(2028, 3, 1)},
        {"1/2029", QDate(2029, 1, 1)},
        {"12/2027", QDate(2027, 12, 1)},
        {"13/2028", {}},
        {"02/2028", QDate(2028, 2, 1), QDate(2030, 1, 31)},
        {"2/2027", QDate(2027, 2, 1), QDate(2028, 2, 29)},
        {"12/2051", {}, QDate(2050, 12, 31)},
        {"0/2030", {}, QDate(2030, 1, 31)},
    };
    Abrir();
    Empezar();
    if (!Marca(1)->isChecked()) Cambiar(1);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.teclas);
        Vence(1)->FijarFecha(caso.desde);
        // Writing the quantity also takes the focus away from the date, so that each case enters
        // the selector afresh instead of going on from where the previous one stopped.
        Escribir(Caja("TxtCa", 1), "4");
        Vence(1)->setFocus(Qt::TabFocusReason);
        servicios.Limpiar();
        // Stops at the first message, because a wrong date may be refused before its last key, and
        // the remaining keys would then start another entry.
        for (const char* tecla = caso.teclas; *tecla && servicios.Textos().isEmpty(); ++tecla)
            QTest::keyClicks(Vence(1), QString(QChar(*tecla)));
        if (caso.mes.isValid()) {
            QTest::keyClick(Vence(1), Qt::Key_Return);
            EXPECT_EQ(Enfocado(), Caja("TxtCo", 1));
            EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
            // The text has the form dd/MM/yyyy, so dropping three characters leaves month and
            // year: "30/06/2027" gives "06/2027".
            EXPECT_EQ(Vence(1)->Texto().mid(3), caso.mes.toString("MM/yyyy"));
        } else {
            EXPECT_EQ(servicios.Textos(), QStringList{"La fecha registrada es incorrecta."});
            EXPECT_EQ(Vence(1)->Texto().mid(3), caso.desde.toString("MM/yyyy"));
        }
    }
}

// Elegido el suministro, el vencimiento de la fila que empieza encendida y el de la que se
// enciende con su casilla se ven en blanco, aunque se haga clic en ellos: sin fecha no hay
// 01/1900 que mostrar. Lo tecleado sí se ve, y lo que falta teclear sigue en blanco.
TEST_F(VentanaInventario, UnVencimientoSinFechaSeVeEnBlancoAunqueSeHagaClicEnEl)
{
    Abrir();
    Empezar();
    const auto clic = [](QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton);
        ProcesarEventos();
    };
    // Looks at what is painted and not at the text: it counts the columns of the inner box that
    // have ink, so a date that is held but not drawn counts as blank.
    const auto columnas = [this](int fila) { return ColumnasConTinta(Vence(fila)->findChild<QLineEdit*>()); };
    // Con el foco, a lo sumo el cursor: una o dos columnas de puntos.
    clic(Vence(1)->findChild<QLineEdit*>());
    ASSERT_EQ(Enfocado(), Vence(1));
    EXPECT_LE(columnas(1), 2);
    clic(Marca(2));
    clic(Vence(2)->findChild<QLineEdit*>());
    ASSERT_EQ(Enfocado(), Vence(2));
    EXPECT_LE(columnas(2), 2);
    // Row 1 no longer has the focus, so not even the cursor is left in it; rows 3 and 8 were never
    // turned on.
    for (int fila : {1, 3, 8}) EXPECT_EQ(columnas(fila), 0) << fila;

    // Lo que aún no se tecleó sigue en blanco.
    QTest::keyClicks(Vence(2), "03");
    EXPECT_EQ(Vence(2)->findChild<QLineEdit*>()->text().trimmed(), "03/");
    QTest::keyClicks(Vence(2), "2028");
    QTest::keyClick(Vence(2), Qt::Key_Tab);
    ProcesarEventos();
    EXPECT_EQ(Vence(2)->Texto().mid(3), "03/2028");
    EXPECT_GT(columnas(2), 2);
}

TEST_F(VentanaInventario, EnterRecorreLaFilaYSaltaElProgramaSinLaSegundaFuente)
{
    Abrir();
    Empezar();
    // Presses Enter on a control and returns the one that then has the focus, so each line below
    // checks one step of the path.
    const auto enter = [](QWidget* desde) {
        QTest::keyClick(desde, Qt::Key_Return);
        return Enfocado();
    };
    Escribir(Caja("TxtCa", 1), "4");
    EXPECT_EQ(enter(Caja("TxtCa", 1)), Combo("CboFi", 1));
    Elegir(Combo("CboFi", 1), "SUS");
    EXPECT_EQ(enter(Combo("CboFi", 1)), Caja("TxtLo", 1));
    Elegir(Combo("CboFi", 1), "SUMI");
    EXPECT_EQ(enter(Combo("CboFi", 1)), Combo("CboPr", 1));
    EXPECT_EQ(enter(Combo("CboPr", 1)), Caja("TxtLo", 1));
    EXPECT_EQ(enter(Caja("TxtLo", 1)), Combo("CboGe", 1));
    EXPECT_EQ(enter(Combo("CboGe", 1)), Combo("CboNa", 1));
    EXPECT_EQ(enter(Combo("CboNa", 1)), Vence(1));
    EXPECT_EQ(enter(Vence(1)), Caja("TxtCo", 1));
    // Enter leaves the row for "CmdAceptar" even though more rows could be filled; going on to the
    // next row is what the space bar does.
    EXPECT_EQ(enter(Caja("TxtCo", 1)), Boton("CmdAceptar"));
}

TEST_F(VentanaInventario, DosFilasConUnaApagadaEntreEllasSeGuardanSeguidasYQuedaCeleste)
{
    Abrir(6);
    Empezar();
    EscribirFila(1, {.cantidad = "10", .costo = "2.5"});
    // Row 2 holds the largest quantity and the highest cost, and is then turned off. If it still
    // counted, the message below would not say 15 units at 2.50.
    EscribirFila(2, {.cantidad = "99", .costo = "9"});
    Cambiar(2);
    EscribirFila(3, {.cantidad = "5", .fuente = "SUMI", .programa = "ITS", .lote = "L-3", .costo = "2"});
    Aceptar({true, true});
    EXPECT_EQ(servicios.Textos(), (QStringList{"¿Desea guardar el inventario de este suministro?",
                                               "¿Esta totalmente seguro que desea guardar estos datos?\n\n"
                                               "SUS = 10\n\nSUMI = 5\n\nVENTA = 0\n___________________\n"
                                               "TOTAL = 15\n\nCosto Valorizado = 2.50 Bs.",
                                               "Los registros se guardaron correctamente."}));
    // The rows are numbered 1 and 2 with no gap for the one that is off, and share one PosId.
    // MovSdo accumulates 10 and then 10 + 5 = 15. MovVal is that balance by the highest cost of
    // the supply, not by the row's own: 10 × 2.5 = 25 and 15 × 2.5 = 37.5.
    EXPECT_EQ(Correr({"SELECT a.MovId, a.MvsId, a.PosId, a.FinId, a.PrgId, a.MovPos, a.MovSdo, a.MovCos, a.MovVal, "
                      "b.LotNro, b.LotVto, b.LotCos FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId "
                      "ORDER BY a.MovId",
                      {}},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
              (QStringList{"1|20|1|1|0|10|10|2.5|25|L-1|2027-06-30|2.5", "2|20|1|2|4|5|15|2|37.5|L-3|2027-06-30|2"}));
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "2.5");
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblPositivos WHERE PosId = 1").toInt(), 1);
    EXPECT_EQ(bd().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
    EXPECT_EQ(EtapaActual, 7);

    // Guardada: la lista con las dos filas, todo celeste y sólo "&Nuevo" y "&Cancelar".
    EXPECT_EQ(Filas(Lista(), 11),
              (QStringList{"1|1|M-002|PARACETAMOL, TABLETA, 500 mg|SUS||L-1|30/06/2027|10|10|2.50",
                           "2|1|M-002|PARACETAMOL, TABLETA, 500 mg|SUMI|ITS|L-3|30/06/2027|5|15|2.00"}));
    EXPECT_EQ(ColorFondo(ManejoDocumento::Caja("TxtCod")), kColorCeleste);
    EXPECT_EQ(ColorFondo(Caja("TxtCa", 1)), kColorCeleste);
    EXPECT_FALSE(Caja("TxtCa", 1)->isEnabled());
    EXPECT_FALSE(Marca(1)->isEnabled());
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdSuministro")->isEnabled());
    EXPECT_FALSE(Boton("CmdBuscar")->isEnabled());
    EXPECT_EQ(Enfocado(), Boton("CmdNuevo"));
    // The window counts as reset although its data is still shown, so the next "CmdCancelar"
    // closes it instead of clearing it.
    EXPECT_TRUE(ventana->VentanaReiniciada());
    // Lo guardado sigue a la vista; "&Cancelar" cierra sin preguntar.
    EXPECT_EQ(Texto("TxtSal"), "15");
    servicios.Limpiar();
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(VentanaInventario, LasFilasSeRevisanEnOrdenYNadaSeGuardaHastaQuePasen)
{
    Abrir();
    Clic("CmdNuevo");
    // Each case spoils a single field of row 2 and gives the start of the expected message and the
    // object name of the control that must receive the focus.
    const struct {
        const char* caso;
        FilaTecleada fila;
        const char* mensaje;
        const char* control;
    } casos[] = {
        {.caso = "sin cantidad", .fila = {.cantidad = "0"}, .mensaje = "Registrar la cantidad.", .control = "TxtCa2"},
        {.caso = "sin fuente",
         .fila = {.fuente = ""},
         .mensaje = "Seleccionar la fuente de reposición.",
         .control = "CboFi2"},
        {.caso = "segunda fuente sin programa",
         .fila = {.fuente = "SUMI"},
         .mensaje = "Seleccionar el programa de salud.",
         .control = "CboPr2"},
        {.caso = "sin lote", .fila = {.lote = ""}, .mensaje = "Registrar el Nº de lote.", .control = "TxtLo2"},
        {.caso = "sin genérico",
         .fila = {.generico = ""},
         .mensaje = "Seleccionar si el lote es genérico.",
         .control = "CboGe2"},
        {.caso = "sin nacional",
         .fila = {.nacional = ""},
         .mensaje = "Seleccionar si el lote es nacional.",
         .control = "CboNa2"},
        {.caso = "sin vencimiento",
         .fila = {.vencimiento = {}},
         .mensaje = "Seleccionar la fecha de vencimiento.",
         .control = "DtpVt2"},
        {.caso = "costo cero",
         .fila = {.costo = "0.0"},
         .mensaje = "Registrar el costo unitario del lote.",
         .control = "TxtCo2"},
        {.caso = "costo mal formado",
         .fila = {.costo = "1.2.3"},
         .mensaje = "El costo registrado es incorrecto.",
         .control = "TxtCo2"},
    };
    for (const auto& caso : casos) {
        // Loading the supply again empties the rows of the previous case. EscribirFila skips empty
        // texts, so without this a "missing" field would keep its old value. It is accepted each
        // time because no case saves anything.
        Cargar(1, "M-002");
        EscribirFila(1, {});
        EscribirFila(2, caso.fila);
        // The empty list also checks that the rejection comes before the first question.
        Aceptar({});
        EXPECT_TRUE(servicios.UltimoTexto().startsWith(QString::fromUtf8(caso.mensaje))) << caso.caso;
        EXPECT_EQ(servicios.Textos().size(), 1) << caso.caso;
        EXPECT_EQ(Enfocado()->objectName(), caso.control) << caso.caso;
        // La fila 1 ya revisada quedó con su vencimiento a fin de mes.
        EXPECT_EQ(Vence(1)->Texto(), "30/06/2027") << caso.caso;
        EXPECT_EQ(Contar("TblMovimiento"), 0) << caso.caso;
    }
}

TEST_F(VentanaInventario, SinCantidadesSePideElInventarioEnLaPrimeraFila)
{
    Abrir();
    Empezar();
    // Loading the supply turned row 1 on; this turns it off, so that no row is on when accepting.
    // The window then has to turn it on by itself.
    Cambiar(1);
    EXPECT_FALSE(Marca(1)->isChecked());
    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"Registrar el inventario para este suministro."});
    EXPECT_TRUE(Marca(1)->isChecked());
    EXPECT_EQ(Enfocado(), Caja("TxtCa", 1));
    EXPECT_EQ(ColorFondo(Caja("TxtCa", 1)), kColorAmarillo);
}

TEST_F(VentanaInventario, UnLoteConDosMesesDeVencimientoSeRechazaYEnElMismoMesComparteLote)
{
    Abrir();
    Empezar();
    EscribirFila(1, {.lote = "A-1", .vencimiento = {2027, 6, 3}});
    EscribirFila(2, {.cantidad = "4", .lote = "A-1", .vencimiento = {2027, 7, 3}});
    Aceptar({});
    EXPECT_EQ(servicios.Textos(), QStringList{"Hay un número de lote con fecha de vencimiento incorrecta."});
    EXPECT_EQ(Contar("TblMovimiento"), 0);

    // Only the month has to agree: 3 June and 20 June both become 30 June 2027, so the two
    // movements point to the same lot.
    Vence(2)->FijarFecha({2027, 6, 20});
    Aceptar({true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.");
    EXPECT_EQ(Vence(2)->Texto(), "30/06/2027");
    EXPECT_EQ(bd().Valor("SELECT count(DISTINCT LotId) FROM TblMovimiento").toInt(), 1);
}

TEST_F(VentanaInventario, UnVencimientoCumplidoSeGuardaSoloSiSeConfirma)
{
    Abrir();
    Empezar();
    // The 4th is six days before the fixed today, 10 March 2026. Once confirmed it is stored as
    // the end of its month, 31 March.
    EscribirFila(1, {.vencimiento = {2026, 3, 4}});
    // Two texts but one answer: the first is a notice and only the second asks.
    Aceptar({false});
    EXPECT_EQ(servicios.Textos(),
              (QStringList{"La fecha de vencimiento esta expirada.", "¿Desea registrar esta fecha de todas formas?"}));
    EXPECT_EQ(Enfocado(), Vence(1));
    EXPECT_EQ(Contar("TblMovimiento"), 0);

    // The three answers are for the expired date, for saving and for the final confirmation.
    Aceptar({true, true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.");
    EXPECT_EQ(Correr({"SELECT b.LotVto FROM TblMovimiento AS a JOIN TblLotes AS b ON b.LotId = a.LotId", {}}, {0}),
              QStringList{"2026-03-31"});
}

TEST_F(VentanaInventario, EnOtraEtapaNoSeRegistraEtapa)
{
    Abrir(8);
    // Counted before saving and compared afterwards, so the test does not depend on how many
    // stages the database already has.
    const int etapas = Contar("TblRestriccion");
    Empezar();
    EscribirFila(1, {});
    Aceptar({true, true});
    EXPECT_EQ(Contar("TblMovimiento"), 1);
    EXPECT_EQ(Contar("TblRestriccion"), etapas);
    EXPECT_EQ(EtapaActual, 8);
}

TEST_F(VentanaInventario, LaListaMuestraLasCincuentaPrimerasYLaBusquedaTodas)
{
    Inventarios(60);
    Abrir();
    Clic("CmdNuevo");
    ASSERT_EQ(Lista()->Filas(), 51);
    EXPECT_EQ(Lista()->Texto(1, 0), "1");
    EXPECT_EQ(Lista()->Texto(50, 0), "50");
    EXPECT_TRUE(Lista()->isEnabled());
    auto* columnas = Control<QComboBox>("CboCol");
    EXPECT_EQ(columnas->count(), 10);
    EXPECT_EQ(columnas->currentText(), "Suministro");
    EXPECT_TRUE(ManejoDocumento::Caja("TxtBu1")->isVisible());

    // Empty search boxes match everything, and a search has no limit of fifty: the 60 movements
    // and the title row.
    Buscar("Suministro", {"", "", ""});
    EXPECT_EQ(Lista()->Filas(), 61);
    // The 20 movements of supply 4 and the title row.
    Buscar("Código", {"N"});
    EXPECT_EQ(Lista()->Filas(), 21);

    // El costo exacto al pulsar Enter; su comienzo sólo con la búsqueda automática.
    Buscar("Costo Unitario", {"1.5"});
    // The exact cost leaves out "1.50" although it is worth the same, because the comparison is by
    // text: 30 odd rows and the title.
    EXPECT_EQ(Lista()->Filas(), 31);
    servicios.Limpiar();
    Buscar("Costo Unitario", {"1."});
    EXPECT_EQ(Lista()->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay suministros con esa búsqueda."});
    QTest::mouseClick(Control<QCheckBox>("ChkBus"), Qt::LeftButton);
    EXPECT_TRUE(Control<QCheckBox>("ChkBus")->isChecked());
    EXPECT_EQ(bd().Valor("SELECT UsuBus FROM TblUsuarios WHERE UsuId = 0").toInt(), 1);
    // La casilla deja el foco en la caja con su texto elegido: se escribe al final.
    ManejoDocumento::Caja("TxtBus")->end(false);
    Teclear(ManejoDocumento::Caja("TxtBus"), "5");
    EXPECT_EQ(ManejoDocumento::Caja("TxtBus")->text(), "1.5");
    // As a beginning, "1.5" also matches "1.50", so the 60 rows return.
    EXPECT_EQ(Lista()->Filas(), 61);

    // Reiniciada y abierta otra vez, la lista vuelve a sus primeras y las columnas no se repiten.
    Clic("CmdCancelar");
    Clic("CmdNuevo");
    EXPECT_EQ(columnas->count(), 10);
    EXPECT_EQ(Lista()->Filas(), 51);
}

TEST_F(VentanaInventario, EliminarSeNiegaConOtrosMovimientosOMesCerradoYSiNoDevuelveElSuministro)
{
    Inventarios(3);
    Abrir();
    Clic("CmdNuevo");
    ASSERT_EQ(Lista()->Filas(), 4);

    // "No" no cambia nada.
    EliminarFila(1, {false});
    EXPECT_EQ(Contar("TblMovimiento"), 3);
    EXPECT_EQ(Lista()->ColorSeleccion(), kColorGrisClaro);

    Entrada({.id = 1, .numero = "F-1", .lineas = {{1, 1, 2}}});
    // Moves the id of the new entry past those of the inventory rows, which are 1 to 3.
    EscribirBase(bd(), "UPDATE TblMovimiento SET MovId = 10 WHERE MvsId = 10");
    EliminarFila(1, {true});
    EXPECT_EQ(servicios.UltimoTexto(),
              "No se puede eliminar este suministro por que ya tiene registrados otros movimientos.");
    EXPECT_EQ(Contar("TblMovimiento"), 4);
    EscribirBase(bd(), "DELETE FROM TblMovimiento WHERE MvsId = 10");

    // A monthly report for March 2026 closes the month in which the inventory rows are dated, the
    // 2nd of March.
    EscribirBase(bd(), "INSERT INTO TblIMMAs (IMMAId, IMMANro, IMMAMes, GesId) VALUES (1, 3, 'marzo', 99)");
    EliminarFila(1, {true});
    EXPECT_EQ(servicios.UltimoTexto(),
              "No puede guardar registros el mes de marzo  sin antes elimiar el (IMMA) de marzo.");
    EXPECT_EQ(Contar("TblMovimiento"), 3);
    EscribirBase(bd(), "DELETE FROM TblIMMAs");

    // Con la ventana abierta para un inventario nuevo, lo escrito se descarta.
    Cargar(2, "M-001");
    Escribir(Caja("TxtCa", 1), "8");
    // Deleting one row removes the whole inventory of its supply: the three movements go, not just
    // the second. The supply loaded for a new inventory is a different one, and its unsaved data
    // is discarded too.
    EliminarFila(2, {true});
    EXPECT_EQ(servicios.UltimoTexto(), "El inventario se eliminó correctamente.");
    EXPECT_EQ(Contar("TblMovimiento"), 0);
    EXPECT_EQ(Lista()->Filas(), 1);
    EXPECT_EQ(bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "0");
    // With no movements left, the supply is offered again in the list from which this window
    // picks.
    EXPECT_TRUE(Correr(SentenciaListaSuministros(bd(), "AlmIni", {}), {1}).contains("M-002"));
    EXPECT_EQ(Texto("TxtCod"), "");
    EXPECT_EQ(Caja("TxtCa", 1)->text(), "");
    EXPECT_FALSE(Marca(1)->isChecked());
    EXPECT_FALSE(Marca(1)->isEnabled());
    EXPECT_EQ(ColorFondo(ManejoDocumento::Caja("TxtCod")), kColorSombraBoton);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
}

TEST_F(VentanaInventario, CancelarReiniciaSinPreguntarYDespuesCierra)
{
    Abrir();
    Empezar();
    EscribirFila(1, {});
    Cambiar(2);
    servicios.Limpiar();
    // The first click only resets, because there is an inventory under way; the second one, on a
    // window already reset, closes it.
    Clic("CmdCancelar");
    EXPECT_FALSE(ventana.isNull());
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Texto("TxtSeg"), "0");
    EXPECT_EQ(Texto("TxtSal"), "");
    EXPECT_EQ(Texto("TxtCod"), "");
    EXPECT_FALSE(Marca(1)->isChecked());
    EXPECT_TRUE(Vence(1)->Vacio());
    EXPECT_EQ(Lista()->Filas(), 0);
    EXPECT_FALSE(Lista()->isEnabled());
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("CmdSuministro")->isEnabled());
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(ManejoDocumento::Caja("TxtCod")), kColorSombraBoton);
    EXPECT_EQ(Contar("TblMovimiento"), 0);
    Clic("CmdCancelar");
    EXPECT_TRUE(ventana.isNull());
}

TEST_F(VentanaInventario, UnFalloAlGuardarMuestraACErrorYNoDejaNada)
{
    Abrir(6);
    Empezar();
    EscribirFila(1, {});
    EscribirFila(2, {.lote = "L-2", .costo = "3"});
    // Saving updates the cost of the supply, and this trigger makes that update fail. The
    // movements and the document must then be absent as well, which shows that they are saved
    // together or not at all.
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE UPDATE ON TblSeleccion BEGIN SELECT RAISE(ABORT, 'falla'); END");
    Aceptar({true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Contar("TblMovimiento"), 0);
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblPositivos WHERE PosId = 1").toInt(), 0);
    EXPECT_EQ(EtapaActual, 6);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    bd().Ejecutar("DROP TRIGGER temp.Falla");
    // Once the trigger is gone the same data is accepted without typing it again, so the failure
    // must leave the rows as they were.
    Aceptar({true, true});
    EXPECT_EQ(Contar("TblMovimiento"), 2);
}

}  // namespace
