/*
 * Drives the quarterly order window (CPT) with simulated clicks, keys and wheel turns, and checks
 * its messages, focus, colours, grid and saved rows. VentanaCpt prepares the data, opens the
 * window and offers helpers that follow the user's path: Nuevo, point, representative, quarter,
 * Generar, Aceptar. The order counts, because the window enables its controls step by step. Lists
 * and menus are answered by code prepared before the event that opens them. Messages collect in
 * servicios, which is cleared before a step whose messages are to be compared.
 */
#include "PruebaPedidoDatos.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "points/widgets/FrmQumPunCpt.h"
#include "shared/Colores.h"
#include "shared/ReceptorCpt.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/Ventanas.h"
#include "support/FilasPrueba.h"
#include "support/GrillaALaVista.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Los reportes de los puntos en lugar de los verdaderos: anotan lo que reciben.
QString reporteCargado;
// Registered under "QumPunRepCpt" by the test that needs it. The values received are joined with
// bars in a variable outside the object, because the object deletes itself and could not be asked
// afterwards.
struct Reporte : QWidget, ReceptorCpt {
    void CargarCptInd(int id, const QString& punto, const QString& trimestre, int registrados, int reportados,
                      int consolidados, const QString& maximo, const QString& minimo,
                      const QString& representante) override
    {
        reporteCargado =
            QStringList({QString::number(id), punto, trimestre, QString::number(registrados),
                         QString::number(reportados), QString::number(consolidados), maximo, minimo, representante})
                .join('|');
        // Deferred and not immediate, so the pointer is still good for the caller when this method
        // returns.
        deleteLater();
    }
};

// La ventana abierta, manejada como lo hace el usuario.
class VentanaCpt : public PruebaPedido {
protected:
    // The first argument of Linea is the id of an Imm and not a month: 1, 2 and 3 are April, May
    // and June. May has no line, hence the 0 among the consumptions. The window is made active at
    // the end because the focus checks depend on it.
    VentanaCpt()
    {
        // Punto 1: IMM de abril a junio; AMOXICILINA con consumos S 5, 0, 4 y PARACETAMOL sin nada.
        Imm(1, 1, 4);
        Linea(1, 1, {30, 0, 0}, {5, 0, 0});
        Imm(2, 1, 5);
        Imm(3, 1, 6);
        Linea(3, 1, {20, 2, 0}, {4, 0, 0});
        Linea(3, 2, {0, 0, 0}, {0, 0, 0});
        ImmPrograma(1, 4, 1, 6);
        LineaPrograma(1, 1, 2, 1);
        servicios.Limpiar();
        VentanaActual = "QumPunCpt";
        ventana = new FrmQumPunCpt("QumPunCpt");
        ventana->show();
        QApplication::setActiveWindow(ventana);
        grilla = Control<Grilla>("VfxCpt");
        trimestre = Control<QComboBox>("CboTri");
        generar = Control<QPushButton>("CmdGenerar");
        aceptar = Control<QPushButton>("CmdAceptar");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }
    // ventana is a QPointer: if the window was already destroyed, this deletes a null pointer,
    // which does nothing.
    ~VentanaCpt() override
    {
        delete ventana.data();
        VentanaActual = "Mdi";
    }

    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A
        // missing control is reported by name, and the null pointer still reaches the caller.
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    QString Caja(const char* nombre) const { return Control(nombre)->text(); }

    // Abre la lista del botón, elige la fila que tiene ese texto y acepta.
    void ElegirDeLista(const char* boton, const QString& texto)
    {
        bool elegida = false;
        // The list is modal, so the click further down does not return until it closes. The choice
        // is queued beforehand and runs inside the list's event loop, while elegida is still
        // alive. A failed ASSERT leaves just this lambda, which is why elegida is checked after
        // the click.
        QTimer::singleShot(0, [&] {
            auto* lista = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(lista, nullptr);
            QApplication::setActiveWindow(lista);
            auto* filas = lista->findChild<Grilla*>("VfxLis");
            // Row 0 holds the titles. If several rows contain the text, the last one stays
            // selected.
            for (int fila = 1; fila < filas->Filas(); ++fila)
                for (int columna = 0; columna < filas->Columnas(); ++columna)
                    if (filas->Texto(fila, columna).contains(texto)) filas->FijarFila(fila);
            filas->setFocus();
            Clic(lista->findChild<QPushButton*>("CmdAceptar"));
            elegida = true;
            // If Aceptar did not close the list, it is closed here; otherwise the click waiting on
            // it would never return.
            if (lista->isVisible()) lista->close();
        });
        Clic(Control<QPushButton>(boton));
        EXPECT_TRUE(elegida) << boton;
        QApplication::setActiveWindow(ventana);
    }
    void ElegirPunto(const QString& nombre) { ElegirDeLista("CmdPunto", nombre); }
    void ElegirRepresentante() { ElegirDeLista("CmdRepresentante", "PEREZ"); }
    void ElegirTrimestre(int numero)
    {
        // numero goes from 1 to 4 and the list from 0, so quarter 2 is index 1.
        trimestre->setFocus();
        trimestre->setCurrentIndex(numero - 1);
    }
    // Nuevo, el punto, el representante, el trimestre y Generar.
    void GenerarTrimestre(const QString& punto, int numero)
    {
        // Nuevo has to be enabled for this to work: the window must be just opened, cancelled or
        // saved.
        Clic(nuevo);
        ElegirPunto(punto);
        ElegirRepresentante();
        ElegirTrimestre(numero);
        Clic(generar);
    }
    void Guardar()
    {
        // Cleared first and then given the yes for the question that Aceptar asks. Afterwards
        // servicios holds the messages of this save alone, the question included.
        servicios.Limpiar();
        servicios.Responder({true});
        Clic(aceptar);
    }
    QStringList Fila(int fila, std::initializer_list<int> columnas) const
    {
        QStringList celdas;
        for (int c : columnas) celdas << grilla->Texto(fila, c);
        return celdas;
    }
    int Filas(const char* tabla) { return Entero(QStringLiteral("SELECT count(*) FROM %1").arg(tabla)); }

    // Becomes null when the window is destroyed, so a test can ask whether it still exists.
    QPointer<FrmQumPunCpt> ventana;
    Grilla* grilla = nullptr;
    QComboBox* trimestre = nullptr;
    QPushButton* generar = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

// Follows one window from opening to closing. Each part starts from the state left by the one
// before, so the steps cannot be reordered freely.
TEST_F(VentanaCpt, DeNuevoAGuardadoConF5YCancelarQueCierra)
{
    EXPECT_EQ(ventana->windowTitle(), "QUMA > Puntos de Información > Consolidado de Pedido Trimestral (CPT)");
    EXPECT_FALSE(trimestre->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdPunto")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtMin")), kColorSombraBoton);
    EXPECT_TRUE(nuevo->isEnabled());

    Clic(nuevo);
    EXPECT_EQ(trimestre->count(), 4);
    EXPECT_EQ(trimestre->itemText(1), "segundo trimestre");
    EXPECT_EQ(trimestre->currentIndex(), -1);
    EXPECT_EQ(grilla->Columnas(), 31);
    EXPECT_EQ(grilla->Texto(0, ColCpt::CsT), "      CS  T");
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtRet")), kColorBlanco);

    ElegirPunto("NORTE");
    EXPECT_EQ(Caja("TxtPun"), "C.S. NORTE (7)");
    EXPECT_EQ(QStringList({Caja("TxtMax"), Caja("TxtMin")}), QStringList({"3", "1.5"}));
    EXPECT_TRUE(Control<QPushButton>("CmdRepresentante")->hasFocus());
    ElegirRepresentante();
    EXPECT_EQ(Caja("TxtRet"), "ANA PEREZ ROJAS, 123 LP");
    EXPECT_TRUE(trimestre->hasFocus());

    // Aceptar sin generar no guarda.
    ElegirTrimestre(2);
    Clic(aceptar);
    EXPECT_EQ(servicios.UltimoTexto(), "Falta generar la información.");
    EXPECT_TRUE(generar->hasFocus());

    servicios.Limpiar();
    Clic(generar);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join(" / ").toStdString();
    EXPECT_EQ(servicios.Progresos().size(), 1u);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    ASSERT_EQ(grilla->Filas(), 3);
    // The figures fit together. For source S, 20 - 4 = 16, and the 2 of P make 18. The
    // consumptions 5, 0 and 4 add up to 9, and CpmS is 5, as 9 / 2 = 4.5 rounded up gives, not 9 /
    // 3 = 3. Then 18 / 5 = 3.6 months, 5 x 3 (the maximum) = 15, and the order is 15 - 16 = -1 for
    // S and 15 - 18 = -3 in total.
    EXPECT_EQ(Fila(1, {ColCpt::Codigo, ColCpt::SfpS, ColCpt::SfpP, ColCpt::SfpT, ColCpt::Cs1, ColCpt::Cs2, ColCpt::Cs3,
                       ColCpt::CpmS, ColCpt::Med, ColCpt::CmS, ColCpt::CsS, ColCpt::CsT}),
              QStringList({"M-1", "16", "2", "18", "5", "0", "4", "5", "3.6", "15", "-1", "-3"}));
    EXPECT_EQ(QStringList({Caja("TxtReg"), Caja("TxtRep"), Caja("TxtCon")}), QStringList({"5", "4", "3"}));
    EXPECT_EQ(ventana->Pedido().cpp, FilasTexto({{"1", "1", "1", "0", "0", "1", "1", "1.0", "3"}}));
    // Generating locks the quarter, but the representative can still be changed before saving.
    EXPECT_FALSE(trimestre->isEnabled());
    EXPECT_FALSE(generar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdRepresentante")->isEnabled());
    EXPECT_TRUE(aceptar->hasFocus());
    // Desplazada a la derecha, la grilla deja el código y el nombre a la vista junto a sus cifras.
    EXPECT_TRUE(SiguenALaVista(grilla, ColCpt::Suministro + 1));
    // F5 antes de guardar no llega a los reportes.
    const FabricaVentana anterior = RegistrarVentana("QumPunRepCpt", [](const QString&) { return new Reporte; });
    // Emptied before the key press, so text from an earlier report cannot pass for a new one.
    reporteCargado.clear();
    QTest::keyClick(cancelar, Qt::Key_F5);
    EXPECT_TRUE(reporteCargado.isEmpty());

    Guardar();
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar el (CPT) del segundo trimestre?",
                                               "El (CPT) del segundo trimestre se guardó correctamente.",
                                               "Tambien se guardaron los (CPTP) de 1 programas de salud."}));
    EXPECT_EQ(Filas("TblCPTs"), 1);
    EXPECT_EQ(Filas("TblCPT"), 1);  // PARACETAMOL es una fila de ceros: no se guarda
    EXPECT_EQ(Entero("SELECT RepId FROM TblCPTs"), 1);
    EXPECT_EQ(Entero("SELECT count(*) FROM TblCPTPs WHERE CPTPId = 1 AND PrgId = 4 AND CPTPNro = 2"), 1);
    EXPECT_EQ(Filas("TblCPTP"), 1);
    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
    EXPECT_EQ(ColorFondo(Control("TxtPun")), kColorCeleste);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("ChkNom")->isEnabled());
    EXPECT_TRUE(nuevo->hasFocus());

    QTest::keyClick(nuevo, Qt::Key_F5);
    EXPECT_TRUE(ImpresionDirecta);
    EXPECT_EQ(reporteCargado, "1|C.S. NORTE (7)|segundo trimestre|5|4|3|3|1.5|ANA PEREZ ROJAS, 123 LP");
    // Reporte does not put ImpresionDirecta back, as cancelling the real viewer does, so the test
    // does it. The former factory is restored as well, because the registration would outlive this
    // window.
    ImpresionDirecta = false;
    RegistrarVentana("QumPunRepCpt", anterior);
    EXPECT_FALSE(ventana.isNull());

    // El trimestre siguiente ya es el tercero.
    Clic(nuevo);
    ElegirPunto("NORTE");
    ElegirTrimestre(2);
    servicios.Limpiar();
    // No representative was chosen this time and the refusal comes all the same: Generar judges
    // the quarter without asking for one.
    Clic(generar);
    EXPECT_EQ(servicios.Textos(), QStringList({"Este (CPT) ya fue reportado."}));

    // Cancelar vuelve al inicio sin preguntar y después cierra.
    Clic(cancelar);
    EXPECT_FALSE(ventana.isNull());
    EXPECT_FALSE(trimestre->isEnabled());
    EXPECT_TRUE(Caja("TxtPun").isEmpty());
    Clic(cancelar);
    QApplication::processEvents();
    // The window may be destroyed or just hidden by now; both count as closed.
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

// Guardado, la grilla queda apagada (no se elige ni se cambia nada en ella) pero se sigue
// leyendo entera: su barra y la rueda la llevan a las columnas que no caben en la ventana.
TEST_F(VentanaCpt, ElCptGuardadoSeDesplazaConSuBarraYLaRueda)
{
    GenerarTrimestre("NORTE", 2);
    Guardar();
    ASSERT_FALSE(grilla->isEnabled());
    QScrollBar* barra = grilla->horizontalScrollBar();
    // Without a visible bar the steps below would prove nothing, so the test stops here if the
    // columns fit.
    ASSERT_TRUE(barra->isVisible()) << "las columnas caben en la ventana";
    EXPECT_TRUE(barra->isEnabled());
    const int fila = grilla->Fila();

    // La flecha derecha de la barra.
    QTest::mouseClick(barra, Qt::LeftButton, {}, QPoint(barra->width() - 3, barra->height() / 2));
    EXPECT_GT(barra->value(), 0);
    const int llevada = barra->value();
    // La rueda de lado sobre las celdas la devuelve.
    const QPoint centro = grilla->viewport()->rect().center();
    // A positive horizontal angle scrolls to the left, so the value of the bar has to fall below
    // the one the arrow reached.
    QWheelEvent rueda(centro, grilla->viewport()->mapToGlobal(centro), {}, QPoint(120, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(grilla->viewport(), &rueda);
    EXPECT_LT(barra->value(), llevada);
    // Un clic en una celda no elige otra fila.
    QTest::mouseClick(grilla->viewport(), Qt::LeftButton, {},
                      grilla->visualRect(grilla->model()->index(1, 3)).center());
    // Row 1 of the model is row 2 of the grid, whose row 0 holds the titles. The click there must
    // leave Fila() as it was.
    EXPECT_EQ(grilla->Fila(), fila);
    EXPECT_EQ(grilla->ColorSeleccion(), kColorCeleste);
}

// Reporte is not registered here, so F5 opens the real viewer. The test goes there and back: the
// viewer changes VentanaActual and ImpresionDirecta, and closing it has to restore both.
TEST_F(VentanaCpt, F5SobreElCptGuardadoLoMuestraEnElVisorDeReportesYCancelarVuelve)
{
    GenerarTrimestre("NORTE", 2);
    Guardar();
    ASSERT_EQ(Filas("TblCPTs"), 1);
    QTest::keyClick(nuevo, Qt::Key_F5);
    QApplication::processEvents();
    // El visor se abre como ventana propia: no hay ventana principal.
    QWidget* reporte = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FrmQumPunRep" && w->isVisible()) reporte = w;
    ASSERT_NE(reporte, nullptr);
    EXPECT_TRUE(ImpresionDirecta);
    EXPECT_EQ(VentanaActual, "QumPunRepCpt");
    auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    auto* lineas = reporte->findChild<Grilla*>("VfxRep");
    EXPECT_EQ(cabecera->Texto(2, 1), "segundo trimestre");
    EXPECT_EQ(cabecera->Texto(8, 1), "01/04/2026");
    // The titles and M-1. PARACETAMOL was a row of zeros and was not saved, so the report has one
    // supply where the grid had two.
    ASSERT_EQ(lineas->Filas(), 2);
    EXPECT_EQ(lineas->Texto(1, 0), "M-1");
    EXPECT_EQ(lineas->Texto(1, 21), "3.6");  // MED
    EXPECT_EQ(lineas->Texto(1, 26), "-1");   // lo que se pide de la fuente S
    // El primer "&Cancelar" la cierra y devuelve el código a la ventana del CPT.
    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents leaves pending the objects marked with deleteLater, so their deletion is asked
    // for by its event type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VentanaActual, "QumPunCpt");
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_FALSE(ventana.isNull());
}
// The first quarter close of NORTE is June, so the second quarter is due and both 1 and 3 are
// refused. SUR already has its fourth: asking for it again brings a message, while asking for 2 is
// refused in silence.
TEST_F(VentanaCpt, LosRechazosDeGenerarDejanTodoComoEstabaSinTrimestre)
{
    Cpt(1, 2, 4);
    Imm(10, 2, 12);
    Linea(10, 3, {1, 0, 0}, {0, 0, 0});
    struct Caso {
        const char* punto;
        int trimestre;
        QStringList mensajes;
    };
    const Caso casos[] = {
        {.punto = "NORTE",
         .trimestre = 1,
         .mensajes = {"El (CPT) que corresponde generar es el (CPT) del segundo trimestre."}},
        {.punto = "NORTE",
         .trimestre = 3,
         .mensajes = {"El (CPT) que corresponde generar es el (CPT) del segundo trimestre."}},
        {.punto = "SUR", .trimestre = 4, .mensajes = {"Este (CPT) ya fue reportado."}},
        {.punto = "SUR", .trimestre = 2, .mensajes = {}},  // después del cuarto, sin aviso
    };
    for (const Caso& c : casos) {
        Clic(nuevo);
        ElegirPunto(c.punto);
        ElegirRepresentante();
        ElegirTrimestre(c.trimestre);
        servicios.Limpiar();
        Clic(generar);
        EXPECT_EQ(servicios.Textos(), c.mensajes) << c.punto << c.trimestre;
        // The refusal takes back the quarter and nothing else: point and representative stay, the
        // grid is down to its titles, and Generar can be pressed again after another choice.
        EXPECT_EQ(trimestre->currentIndex(), -1);
        EXPECT_TRUE(trimestre->hasFocus());
        EXPECT_EQ(ColorFondo(trimestre), kColorAmarillo);
        EXPECT_TRUE(Caja("TxtPun").contains(c.punto));
        EXPECT_FALSE(Caja("TxtRet").isEmpty());
        EXPECT_EQ(grilla->Filas(), 1);
        EXPECT_TRUE(generar->isEnabled());
        // Returns to the start, because Nuevo stays disabled while an order is being prepared.
        Clic(cancelar);
    }
    // Sin trimestre elegido.
    Clic(nuevo);
    // Neither point nor quarter is chosen, and Generar asks for the quarter. Aceptar in this same
    // state asks for the point first.
    servicios.Limpiar();
    Clic(generar);
    EXPECT_EQ(servicios.Textos(), QStringList({"Seleccione el trimestre a reportar."}));
}

TEST_F(VentanaCpt, UnTrimestreSinElIMMDeSuUltimoMes)
{
    // With June gone the second quarter has no closing month, and the March IMM added next makes
    // the first quarter the one due.
    EscribirBase(bd(), "DELETE FROM TblIMMs WHERE IMMNro = 6");
    Imm(4, 1, 3);
    Clic(nuevo);
    ElegirPunto("NORTE");
    ElegirTrimestre(2);
    Clic(generar);
    // El primer cierre con IMM es marzo.
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPT) que corresponde generar es el (CPT) del primer trimestre.");
    EscribirBase(bd(), "DELETE FROM TblIMMs WHERE IMMNro = 3");
    // With March removed and the first quarter recorded as reported, the second is due, but April
    // and May do not suffice without June. The point is still chosen after the refusal; the
    // quarter was cleared and must be set again.
    Cpt(5, 1, 1);
    ElegirTrimestre(2);
    Clic(generar);
    EXPECT_EQ(servicios.UltimoTexto(), "Este trimestre no tiene los (IMM) correpondientes.");
    EXPECT_EQ(grilla->Filas(), 1);
}

// Levels 1 and 4 paint the grid, 5 and 6 do not; programmes are saved at 1, 4 and 5 but not at 6.
// The messages follow from that: question, confirmation and the line about programmes make three,
// or two when there are no programmes.
TEST_F(VentanaCpt, LosNivelesDecidenColoresYProgramas)
{
    struct Caso {
        int nivel;
        bool coloreada;
        int programas;
        int mensajes;
    };
    const Caso casos[] = {
        {.nivel = 1, .coloreada = true, .programas = 1, .mensajes = 3},
        {.nivel = 4, .coloreada = true, .programas = 1, .mensajes = 3},
        {.nivel = 5, .coloreada = false, .programas = 1, .mensajes = 3},
        {.nivel = 6, .coloreada = false, .programas = 0, .mensajes = 2},
    };
    for (const Caso& c : casos) {
        NivelConsolidacion = c.nivel;
        // Quarter 2 has to be due again in each round. With the previous order still stored,
        // Generar would answer that it was already reported.
        for (const char* tabla : {"TblCPTs", "TblCPT", "TblCPTPs", "TblCPTP"})
            EscribirBase(bd(), QStringLiteral("DELETE FROM %1").arg(tabla).toStdString());
        GenerarTrimestre("NORTE", 2);
        ASSERT_EQ(grilla->Filas(), 3) << c.nivel;
        // MED 3.6 sobre el máximo 3: amarillo claro; PARACETAMOL "0": rojo.
        EXPECT_EQ(grilla->ColorFondoCelda(1, ColCpt::Codigo), c.coloreada ? kColorAmarilloClaro : 0u) << c.nivel;
        EXPECT_EQ(grilla->ColorFondoCelda(2, ColCpt::Med), c.coloreada ? kColorRojo : 0u) << c.nivel;
        EXPECT_EQ(ventana->Pedido().prg.size(), c.programas) << c.nivel;
        Guardar();
        EXPECT_EQ(int(servicios.Textos().size()), c.mensajes) << c.nivel;
        EXPECT_EQ(Filas("TblCPTPs"), c.programas) << c.nivel;
        EXPECT_EQ(Filas("TblCPTP"), c.programas) << c.nivel;
        // El aspecto guardado quita los colores.
        EXPECT_EQ(grilla->ColorFondoCelda(1, ColCpt::Codigo), 0u) << c.nivel;
    }
}

TEST_F(VentanaCpt, OtroGuardadoDelMismoTrimestreSeVeAlGuardarYUnErrorNoDejaNada)
{
    GenerarTrimestre("NORTE", 2);
    ASSERT_FALSE(generar->isEnabled());

    // The trigger breaks the save at the programme lines. The four tables must then be empty, so
    // headers, lines and programmes have to be written as one transaction.
    EscribirBase(bd(), "CREATE TRIGGER Falla BEFORE INSERT ON TblCPTP BEGIN SELECT RAISE(ABORT, 'disco'); END");
    Guardar();
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblCPTs", "TblCPT", "TblCPTPs", "TblCPTP"}) EXPECT_EQ(Filas(tabla), 0) << tabla;
    // The generated order outlives the failure: the next Guardar works from it without generating
    // again.
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_TRUE(ventana->isEnabled());
    EscribirBase(bd(), "DROP TRIGGER Falla");

    // Otra ventana guardó el mismo CPT después de esta generación.
    Cpt(9, 1, 2);
    // The duplicate is discovered when saving, after the question is answered. The one row in
    // TblCPTs is the one Cpt wrote, and the empty TblCPT shows that no lines were added to it.
    Guardar();
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar el (CPT) del segundo trimestre?", "Este (CPT) ya fue reportado."}));
    EXPECT_EQ(Filas("TblCPTs"), 1);
    EXPECT_EQ(Filas("TblCPT"), 0);
    EXPECT_EQ(Filas("TblCPTPs"), 0);
    EXPECT_NE(grilla->ColorSeleccion(), kColorCeleste);
}

// The steps pile up: each one supplies what the previous message asked for, and Aceptar then names
// the next thing missing and moves the focus to its control. The order of the table is therefore
// the order of the checks.
TEST_F(VentanaCpt, LasComprobacionesDeAceptar)
{
    Clic(nuevo);
    struct Paso {
        std::function<void()> hacer;
        QString mensaje;
        const char* foco;
    };
    const Paso pasos[] = {
        {.hacer = [] {},
         .mensaje = "Seleccione un punto de información (PI) de la lista de puntos de información.",
         .foco = "CmdPunto"},
        {.hacer = [this] { ElegirPunto("NORTE"); },
         .mensaje = "Seleccione un representante de la lista de representantes.",
         .foco = "CmdRepresentante"},
        {.hacer = [this] { ElegirRepresentante(); },
         .mensaje = "Seleccione el trimestre a reportar.",
         .foco = "CboTri"},
        {.hacer = [this] { ElegirTrimestre(2); }, .mensaje = "Falta generar la información.", .foco = "CmdGenerar"},
    };
    for (const Paso& paso : pasos) {
        paso.hacer();
        servicios.Limpiar();
        Clic(aceptar);
        EXPECT_EQ(servicios.Textos(), QStringList({paso.mensaje}));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), paso.foco);
    }
    Clic(generar);
    servicios.Limpiar();
    // A no must leave the tables untouched and Aceptar ready for another try.
    servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(Filas("TblCPTs"), 0);
    EXPECT_TRUE(aceptar->isEnabled());
}

TEST_F(VentanaCpt, UnPuntoSinSuministros)
{
    Clic(nuevo);
    ElegirPunto("SUR");
    // An IMM for March without any line: the first quarter has its closing month and passes that
    // check, but there is nothing to consolidate.
    Imm(20, 2, 3);
    ElegirTrimestre(1);
    servicios.Limpiar();
    Clic(generar);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"No hay suministros seleccionados.", "No hay suministros que se puedan consolidar."}));
    // Cancelar is the way out of this state. It enables Nuevo again and leaves the window open.
    for (QPushButton* boton : {generar, aceptar, nuevo, Control<QPushButton>("CmdPunto")})
        EXPECT_FALSE(boton->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
    Clic(cancelar);
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_FALSE(ventana.isNull());
}

TEST_F(VentanaCpt, CasillasAyudasYLeyendaDeLaGrilla)
{
    GenerarTrimestre("NORTE", 2);
    auto casilla = [this](const char* nombre) { return Control<QCheckBox>(nombre); };
    EXPECT_TRUE(casilla("ChkFof")->isChecked());
    EXPECT_TRUE(casilla("ChkTot")->isChecked());
    EXPECT_EQ(casilla("ChkPro")->toolTip(), "Mostrar/Ocultar Columnas (Movimientos " + NombreFuenteP + ")");

    struct Caso {
        const char* casilla;
        int columna;
        int oculta;
        int mostrada;
    };
    const Caso casos[] = {
        {.casilla = "ChkNom", .columna = ColCpt::Suministro, .oculta = 0, .mostrada = 2300},
        {.casilla = "ChkFof", .columna = ColCpt::Forma, .oculta = 0, .mostrada = 1700},
        {.casilla = "ChkTot", .columna = ColCpt::SfpT, .oculta = 0, .mostrada = 1000},
        {.casilla = "ChkVen", .columna = ColCpt::CsV, .oculta = 0, .mostrada = 800},
        {.casilla = "ChkSum", .columna = ColCpt::Cs2, .oculta = 0, .mostrada = 800},
    };
    // The first click hides the column and the second shows it, so the boxes must begin ticked and
    // end as they began.
    for (const Caso& c : casos) {
        Clic(casilla(c.casilla));
        EXPECT_EQ(grilla->AnchoColumna(c.columna), c.oculta) << c.casilla;
        Clic(casilla(c.casilla));
        EXPECT_EQ(grilla->AnchoColumna(c.columna), c.mostrada) << c.casilla;
    }

    // La ayuda: el título nombra la columna, una fila dice el suministro.
    const auto mover = [](QWidget* sobre, const QPoint& punto) {
        // The movement goes straight to the widget, without a real pointer. The points are in
        // viewport coordinates; three pixels past the left edge of a column fall inside it.
        QMouseEvent movimiento(QEvent::MouseMove, punto, sobre->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(sobre, &movimiento);
    };
    QHeaderView* titulos = grilla->horizontalHeader();
    mover(titulos->viewport(), QPoint(titulos->sectionViewportPosition(ColCpt::Cp2) + 3, 5));
    EXPECT_EQ(grilla->toolTip(), "Consumo " + NombreFuenteP + " (IMM-2).");
    mover(titulos->viewport(), QPoint(titulos->sectionViewportPosition(ColCpt::Med) + 3, 5));
    EXPECT_EQ(grilla->toolTip(), "Meses de Existencia Disponble.");
    mover(titulos->viewport(), QPoint(titulos->sectionViewportPosition(ColCpt::Codigo) + 3, 5));
    EXPECT_EQ(grilla->toolTip(), "");
    // Row 0 of the model is the first supply, since the titles are not one of its rows. That is
    // why the help expected here is the one for M-1.
    const QRect celda = grilla->visualRect(grilla->model()->index(0, ColCpt::Med));
    mover(grilla->viewport(), celda.center());
    EXPECT_EQ(grilla->toolTip(), "M-1, AMOXICILINA, TAB, 500 mg");

    QStringList opciones;
    QStringList leyenda;
    // Prepared before the event is sent, so that the titles are copied while the menu exists.
    AlAbrirMenuOpcion("", [&](QMenu* menu) {
        opciones = TitulosVisibles(menu);
        if (auto* colores = menu->findChild<QMenu*>("MnuGriVis")) leyenda = TitulosVisibles(colores);
    });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, celda.center(), grilla->viewport()->mapToGlobal(celda.center()));
    QApplication::sendEvent(grilla->viewport(), &clic);
    // The menu gives one less than Filas() and Columnas(), which are 3 and 31 for this order.
    EXPECT_TRUE(opciones.contains("Número de Filas: 2")) << opciones.join(", ").toStdString();
    EXPECT_TRUE(opciones.contains("Número de Columnas: 30"));
    EXPECT_FALSE(opciones.contains("Exportar Grilla a Excel (F5)"));
    EXPECT_EQ(leyenda, QStringList({"Blanco: (MED Adecuado)", "Amarillo: (MED Sobre el Nivel Máximo)",
                                    "Naranja: (MED Bajo el Nivel Mínimo)"}));
    EXPECT_EQ(MenusSinAbrir(), 0);

    // Después de Cancelar y Nuevo la columna desmarcada sigue oculta y las demás vuelven a su
    // ancho de siempre.
    Clic(casilla("ChkNom"));
    Clic(cancelar);
    Clic(nuevo);
    EXPECT_EQ(grilla->AnchoColumna(ColCpt::Suministro), 0);
    // Nuevo brings SfpT back at 800 and not at the 1000 that ticking ChkTot gives it, so the two
    // paths have separate expected widths.
    EXPECT_EQ(grilla->AnchoColumna(ColCpt::SfpT), 800);
    EXPECT_FALSE(casilla("ChkNom")->isChecked());
}

// Cada casilla dice si sus columnas se ven: al abrir, al generar y cuando la grilla se arma de
// nuevo con otro punto; la Forma y la Concentración no se muestran con su casilla vacía.
TEST_F(VentanaCpt, CadaCasillaDiceSiSusColumnasSeVen)
{
    // One column speaks for the group of its checkbox, and a width of 0 counts as hidden.
    const std::pair<const char*, int> casillas[] = {{"ChkNom", ColCpt::Suministro},    {"ChkFof", ColCpt::Forma},
                                                    {"ChkCon", ColCpt::Concentracion}, {"ChkSum", ColCpt::SfpS},
                                                    {"ChkPro", ColCpt::SfpP},          {"ChkVen", ColCpt::SfpV},
                                                    {"ChkTot", ColCpt::SfpT}};
    const auto coinciden = [&](const char* momento) {
        for (const auto& [nombre, columna] : casillas)
            EXPECT_EQ(Control<QCheckBox>(nombre)->isChecked(), grilla->AnchoColumna(columna) > 0)
                << momento << ": " << nombre;
    };
    GenerarTrimestre("NORTE", 2);
    coinciden("generado");
    // The click reverses the box from whichever state it had, and the change has to survive
    // Cancelar, Nuevo and the choice of a point.
    Clic(Control<QCheckBox>("ChkCon"));
    Clic(cancelar);
    Clic(nuevo);
    coinciden("nuevo");
    ElegirPunto("NORTE");
    coinciden("otro punto");
}

}  // namespace

// VentanaCpt belongs to the unnamed namespace closed above and can still be used here because this
// is the same source file.
TEST_F(VentanaCpt, LosNombresLargosSeLeenEnterosEnLaGrillaQueSeDesplaza)
{
    // Suministros de verdad: nombres largos junto a formas y concentraciones cortas. La grilla
    // no cabe en la ventana y se desplaza de todos modos.
    const NombresSuministro suministros[] = {
        {.id = 1, .nombre = "SALES DE REHIDRATACION ORAL", .forma = "SOBRE", .concentracion = "27.9 g"},
        {.id = 2, .nombre = "PARACETAMOL", .forma = "Jarabe", .concentracion = "120 mg/5 mL"},
    };
    // The names have to be in the database before Generar fills the grid with them.
    NombrarSuministros(bd(), suministros);
    GenerarTrimestre("NORTE", 2);
    // The titles and two supplies. With the titles alone, the loop would pass without comparing
    // anything.
    ASSERT_EQ(grilla->Filas(), 3);
    // A text cut short on screen differs from the full one in the cell, so equality means that it
    // can be read whole.
    for (int fila = 1; fila < grilla->Filas(); ++fila)
        for (int columna : {ColCpt::Codigo, ColCpt::Suministro, ColCpt::Forma, ColCpt::Concentracion})
            EXPECT_EQ(grilla->TextoVisible(fila, columna), grilla->Texto(fila, columna)) << fila << "," << columna;
}
