/*
 * Drives the quotation request window from the main window's menu with simulated clicks and keys,
 * then checks its grid, boxes, messages and saved rows. The fixture seeds two quarterly orders,
 * one consolidated order, a stock report and the stock levels, and most expected figures derive
 * from them. A test normally opens the window, generates a list of supplies, analyses a row,
 * registers a quantity and accepts. Answers to the window's questions must be queued before the
 * click that raises them. The stage, the user and the levels are globals, so they are set before
 * the window opens, and the fixture resets the stage and levels afterwards.
 */
#include "ApoyoProgramacion.h"

#include "platform/widgets/Grilla.h"
#include "programming/widgets/FrmAdqCot.h"
#include "programming/widgets/FrmAdqRep.h"
#include "programming/widgets/FrmOtrGra.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorCotizacion.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"

#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// El reporte de cotizaciones de la prueba: guarda lo que F5 le pasa.
class ReporteCotizacionPrueba : public QWidget, public ReceptorCotizacion {
public:
    void CargarCotizaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                            const QString& fecha, const QString& tipo, const QString& lista, const QString& solicitados,
                            const QString& clasificacion) override
    {
        // Joining the nine values with bars lets a test compare one string; an empty value shows
        // up as two bars in a row or as a bar at the end.
        recibido = QStringList{QString::number(numero),
                               fuente,
                               programa,
                               punto,
                               fecha,
                               tipo,
                               lista,
                               solicitados,
                               clasificacion}
                       .join('|');
    }
    // Static because the window factory creates the widget and the test holds no pointer to it.
    // The text outlives the widget, so a test has to clear it before relying on it being empty.
    static inline QString recibido;
};

class PruebaFrmAdqCot : public PruebaProgramacion {
protected:
    PruebaFrmAdqCot()
    {
        // With supply 12 inactive, it can reach a list only through an order that names it, which
        // separates the selection list from the order list.
        EscribirBase(bd(), "UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 12");
        Lote(1, 10, "2.50");
        Cpt(1, 1, 2023, 4);
        LineaCpt(1, 10, {4, 5, 6});
        Cpt(2, 1, 2024, 1);
        LineaCpt(2, 10, {10, 12, 9});
        LineaCpt(2, 12, {1, 1, 1});  // suministro inactivo nombrado por un pedido
        // Gives both orders a monthly average of 10, so the expected results stay easy to work out
        // against a balance of 25.
        EscribirBase(bd(), "UPDATE TblCPT SET CPTCPMS = 10");
        Cptc(1, 7, 1);
        LineaCptc(1, 11, {3, 3, 3});
        Imm(1, 1, 10, 25);
        // The levels are texts. The maximum enters the quantity to request, and both levels decide
        // the colour of the months cell.
        NivelMaximo = QStringLiteral("4");
        NivelMinimo = QStringLiteral("2");
    }
    ~PruebaFrmAdqCot() override
    {
        // Destroys the windows while the stage and levels still hold the test's values; left to
        // the member's own destructor, this would happen after they are reset.
        mdi.reset();
        EtapaActual = 0;
        NivelMaximo.clear();
        NivelMinimo.clear();
    }

    // Returns nullptr when the menu entry does not run at that stage, and ventana then stays null,
    // so the other helpers cannot be used.
    FrmAdqCot* Abrir(int etapa = 6)
    {
        // Stage and user are set before the main window is built and its menu profile applied,
        // since the stage decides whether the entry opens.
        EtapaActual = etapa;
        NombreUsuario = QStringLiteral("ANA");
        mdi = std::make_unique<FrmMdi>();
        mdi->resize(1280, 900);
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
        if (!mdi->EjecutarEntrada(QStringLiteral("MnuAdqCot"))) return nullptr;
        ventana = mdi->findChild<FrmAdqCot*>();
        return ventana;
    }

    template <class T>
    T* Control(const char* nombre)
    {
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        // This expectation does not stop the test: a wrong name is reported here and the caller
        // still receives nullptr.
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Clic(const char* boton)
    {
        // Qt gives keyboard focus only inside the active window, and many checks look at the focus
        // after a click.
        QApplication::setActiveWindow(mdi.get());
        QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton);
    }
    Grilla* Cot() { return Control<Grilla>("VfxCot"); }
    Grilla* Dat() { return Control<Grilla>("VfxDat"); }
    QLineEdit* Can() { return Control<QLineEdit>("TxtCan"); }
    QString Caja(const char* nombre) { return Control<QLineEdit>(nombre)->text(); }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }
    // Chooses with the keyboard as a user would: Home, then Down until the text matches. The count
    // of presses is bounded, so a missing text ends the loop and fails the assertion, which leaves
    // this helper but not the calling test.
    void Elegir(const char* combo, const QString& texto)
    {
        QComboBox* c = Combo(combo);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        for (int vez = 0; vez <= c->count() && c->currentText() != texto; ++vez) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), texto) << combo;
    }
    // Leaves the programme combo alone because the source "SUS" does not ask for one; with "SUMI"
    // the window demands it.
    void Generar(const QString& punto, const QString& lista = QStringLiteral("Lista (CPT)"))
    {
        Clic("CmdNuevo");
        Elegir("CboFin", "SUS");
        Elegir("CboPun", punto);
        Elegir("CboTip", "Trimestral");
        Elegir("CboSum", lista);
        Clic("CmdGenerar");
    }
    QStringList Columna(Grilla* g, int columna)
    {
        QStringList textos;
        // Row 0 holds the headings, so a grid whose Filas() is 1 gives an empty list.
        for (int fila = 1; fila < g->Filas(); ++fila) textos << g->Texto(fila, columna);
        return textos;
    }
    // Both column limits are included: 5 to 7 yields three cells.
    QString Fila(Grilla* g, int fila, int desde, int hasta)
    {
        QStringList celdas;
        for (int c = desde; c <= hasta; ++c) celdas << g->Texto(fila, c);
        return celdas.join('|');
    }
    // El análisis de la fila por doble clic.
    void Analizar(int fila)
    {
        QApplication::setActiveWindow(mdi.get());
        // Grid rows count the heading and model rows do not, hence the minus one. The mouse events
        // go to the viewport because that is where an item view receives them.
        const QRect celda = Cot()->visualRect(Cot()->model()->index(fila - 1, 2));
        QTest::mouseClick(Cot()->viewport(), Qt::LeftButton, {}, celda.center());
        QTest::mouseDClick(Cot()->viewport(), Qt::LeftButton, {}, celda.center());
    }
    void Registrar(const QString& cantidad)
    {
        // Selecting the old text first makes the typed digits replace a quantity already shown
        // instead of being added to it.
        Can()->selectAll();
        QTest::keyClicks(Can(), cantidad);
        QTest::keyClick(Can(), Qt::Key_Return);
        Clic("CmdAgregar");
    }
    // The check for an empty list is needed because last() must not be called on one.
    QString UltimoMensaje() { return servicios.Textos().isEmpty() ? QString() : servicios.Textos().last(); }

    std::unique_ptr<FrmMdi> mdi;
    QPointer<FrmAdqCot> ventana;
};

TEST_F(PruebaFrmAdqCot, GenerarCompruebaLosFiltrosEnOrdenDesdeElMenuDeLaEtapa6)
{
    // Stage 5 does not open the entry, so the same call has to succeed at stage 6 for the rest of
    // the test.
    EXPECT_EQ(Abrir(5), nullptr);
    ASSERT_NE(Abrir(6), nullptr);
    EXPECT_EQ(VentanaActual, "AdqCot");
    EXPECT_EQ(ventana->windowTitle(), "Adquisición > Solicitud de Cotización");
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
    // Fails only if the button has neither a tooltip nor an icon; one of the two is enough.
    EXPECT_FALSE(Control<QPushButton>("CmdAgregar")->toolTip().isEmpty() &&
                 Control<QPushButton>("CmdAgregar")->icon().isNull());
    Clic("CmdNuevo");
    EXPECT_EQ(Caja("TxtNro"), "1");
    EXPECT_EQ(Combo("CboPun")->itemText(Combo("CboPun")->count() - 1), "TODOS");
    EXPECT_EQ(Combo("CboTip")->itemText(1), "Emergencia");
    const struct {
        const char* combo;
        QString texto;
        const char* aviso;
    } pasos[] = {
        {"CboFin", "SUMI", "Seleccionar la fuente de reposición."},
        {"CboPrg", "ITS", "Seleccionar el programa de salud."},
        {"CboPun", "C.S. Punto 1", "Seleccionar el punto de información."},
        {"CboTip", "Emergencia", "Seleccionar el tipo de solicitud."},
        {"CboSum", "Lista Selección", "Seleccionar la lista de suministros."},
    };
    // Each round presses the button before filling its combo, so the warning must be about the
    // first filter still empty. Reordering the steps would break the expected messages.
    for (const auto& paso : pasos) {
        Clic("CmdGenerar");
        EXPECT_EQ(UltimoMensaje(), paso.aviso);
        EXPECT_EQ(ventana->focusWidget(), Combo(paso.combo)) << paso.combo;
        EXPECT_EQ(Cot()->Filas(), 1);
        Elegir(paso.combo, paso.texto);
    }
    servicios.Limpiar();
    Clic("CmdGenerar");
    EXPECT_TRUE(servicios.Textos().isEmpty()) << UltimoMensaje().toStdString();
    // Zinc is absent because the constructor made it inactive and this list does not come from the
    // orders.
    EXPECT_EQ(Columna(Cot(), 2), QStringList({"Amoxicilina", "Gasa"}));
    EXPECT_EQ(Caja("TxtSol"), "0/2");
    EXPECT_FALSE(Combo("CboFin")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
}

TEST_F(PruebaFrmAdqCot, LasListasDeUnPuntoYDeTodos)
{
    Abrir();
    Generar("C.S. Punto 1");
    // Una vez cada suministro, también el inactivo que nombra un pedido.
    EXPECT_EQ(Columna(Cot(), 2), QStringList({"Amoxicilina", "Zinc"}));
    EXPECT_EQ(Fila(Cot(), 1, 0, 4), "10|S10|Amoxicilina|TAB|1 mg");
    // The reply is queued before the click because the question is answered while the click is
    // being handled.
    servicios.Responder({false});
    Clic("CmdCancelar");  // sin cantidades: pregunta igual, hay filas
    EXPECT_EQ(UltimoMensaje(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(Cot()->Filas(), 3);
    servicios.Responder({true});
    Clic("CmdCancelar");
    Generar("TODOS");
    EXPECT_EQ(Columna(Cot(), 2), QStringList({"Gasa"}));
    servicios.Responder({true});
    Clic("CmdCancelar");
    // Point 2 has no orders, so generating warns and leaves the counter at "0/0"; accepting then
    // stops at the empty list.
    Generar("C.S. Punto 2");
    EXPECT_EQ(UltimoMensaje(), "No hay suministros registrados en algún (CPT).");
    EXPECT_EQ(Caja("TxtSol"), "0/0");
    servicios.Limpiar();
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "No hay suministros registrados.");
}

TEST_F(PruebaFrmAdqCot, ElAnalisisLlenaElPanelYLasCajas)
{
    Abrir();
    Generar("C.S. Punto 1");
    // Sin filas de análisis nada se abre: sólo "&Nuevo" cambió la grilla.
    Analizar(1);
    EXPECT_EQ(ventana->focusWidget(), Can());
    EXPECT_EQ(Cot()->ColorSeleccion(), kColorAmarillo);
    EXPECT_TRUE(Control<QPushButton>("CmdAgregar")->isEnabled());
    EXPECT_EQ(Caja("TxtPro"), "2.50");
    EXPECT_EQ(Caja("TxtMax"), "4");
    EXPECT_EQ(Caja("TxtSge"), "25");
    EXPECT_EQ(Caja("TxtSfu"), "25");
    EXPECT_EQ(Caja("TxtUni"), "2.50");
    // The heading plus nine rows: four for quarterly orders and five for periods from 6 to 36
    // months.
    ASSERT_EQ(Dat()->Filas(), 10);
    EXPECT_EQ(Fila(Dat(), 0, 1, 3), " Consumo Promedio Mensual| Meses de Existencia Disp.| Cantidad a Solicitar");
    // Average 10, balance 25 and maximum 4 give 25 / 10 = 2.5 months and 10 × 4 - 25 = 15 units.
    // The six month row starts from its rounded average: 25 / 8 = 3.1 and 8 × 4 - 25 = 7.
    EXPECT_EQ(Fila(Dat(), 1, 0, 3), "(CPT) 1T 2024|10|2.5|15");
    EXPECT_EQ(Fila(Dat(), 2, 0, 3), "(CPT) 4T 2023|10|2.5|15");
    EXPECT_EQ(Fila(Dat(), 3, 0, 3), "-|-|-|-");
    // Seis meses: 9, 12, 10, 6, 5, 4 -> 46 / 6 = 7.67.
    EXPECT_EQ(Fila(Dat(), 5, 0, 3), "6 Meses atrás:|8|3.1|7");
    // Two quarterly orders cover six months, so the twelve month row stays as dashes.
    EXPECT_EQ(Fila(Dat(), 6, 0, 3), "-|-|-|-");
    // Entre los niveles blanco, bajo el mínimo naranja, sobre el máximo amarillo claro.
    const quint32 blanco = Dat()->ColorFondoCelda(1, 1);
    // 2.5 months lies between the levels 2 and 4, so the cell keeps the background of its
    // neighbour.
    EXPECT_EQ(Dat()->ColorFondoCelda(1, 2), blanco);
    EscribirBase(bd(), "UPDATE TblIMM SET IMMSMS = 0");
    // The panel keeps the figures it read, so the analysis is left and run again to pick up the
    // new balance. Zero stock gives 0.0 months, below the minimum, and 10 × 4 = 40 units.
    QTest::keyClick(Can(), Qt::Key_Escape);
    Analizar(1);
    EXPECT_EQ(Fila(Dat(), 1, 0, 3), "(CPT) 1T 2024|10|0.0|40");
    EXPECT_EQ(Dat()->ColorFondoCelda(1, 2), kColorNaranja);
    // 41 / 10 = 4.1 months passes the maximum of 4, and 10 × 4 - 41 makes the quantity -1.
    EscribirBase(bd(), "UPDATE TblIMM SET IMMSMS = 41");
    QTest::keyClick(Can(), Qt::Key_Up);
    Analizar(1);
    EXPECT_EQ(Fila(Dat(), 1, 2, 3), "4.1|-1");
    EXPECT_EQ(Dat()->ColorFondoCelda(1, 2), kColorAmarilloClaro);
    EXPECT_EQ(Dat()->ColorFondoCelda(3, 2), blanco);  // "-" sin color
    // Un suministro sin pedidos: todo "-", las cajas igual.
    QTest::keyClick(Can(), Qt::Key_Down);
    // Moving off the quantity box with an arrow key drops the analysis: the panel loses even its
    // heading, the box is disabled and the selection turns grey.
    EXPECT_EQ(Dat()->Filas(), 0);
    EXPECT_FALSE(Can()->isEnabled());
    EXPECT_EQ(Cot()->ColorSeleccion(), kColorGrisClaro);
    // The order line is removed after the list was generated, so Zinc is still in the grid but has
    // nothing to analyse.
    EscribirBase(bd(), "DELETE FROM TblCPT WHERE SelId = 12");
    servicios.Limpiar();
    Analizar(2);
    EXPECT_EQ(Columna(Dat(), 1), QStringList(9, "-"));
    EXPECT_EQ(Caja("TxtSge"), "0");
    // El panel de guiones dice qué pedido falta, y la cantidad se puede teclear igual.
    EXPECT_EQ(servicios.Textos(), QStringList{"No hay CPT del punto de información registrados para este suministro."});
    EXPECT_TRUE(Can()->isEnabled());
}

TEST_F(PruebaFrmAdqCot, RegistrarCambiarBorrarYQuitarCantidades)
{
    Abrir();
    Generar("C.S. Punto 1");
    Analizar(1);
    // Return moves on even with an empty box; the missing quantity is noticed when the button is
    // pressed, which sends the focus back.
    QTest::keyClick(Can(), Qt::Key_Return);
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAgregar"));
    Clic("CmdAgregar");
    EXPECT_EQ(UltimoMensaje(), "Registrar la cantidad.");
    EXPECT_EQ(ventana->focusWidget(), Can());
    // The letter is dropped, leaving 12, and the total follows the typing: 12 × 2.50 = 30.00.
    QTest::keyClicks(Can(), "1a2");  // sólo dígitos
    EXPECT_EQ(Caja("TxtTtl"), "30.00");
    QTest::keyClick(Can(), Qt::Key_Return);
    Clic("CmdAgregar");
    // El costo y el total como el dinero del total de la solicitud, no "2.5" y "30" junto a "30.00".
    EXPECT_EQ(Fila(Cot(), 1, 5, 7), "12|2.50|30.00");
    // The coloured cell marks a row that has a quantity; deleting the quantity later brings it
    // back to the background of column 2.
    EXPECT_EQ(Cot()->ColorFondoCelda(1, 1), 0xC07000u);
    EXPECT_EQ(Caja("TxtSol"), "1/2");
    EXPECT_EQ(Caja("TxtTot"), "30.00");
    EXPECT_EQ(Cot()->Fila(), 2);  // baja a la siguiente
    EXPECT_EQ(Dat()->Filas(), 0);
    EXPECT_EQ(Caja("TxtPro"), "");

    // Otra vez la fila: muestra su cantidad y la reemplaza; "007" vale 7.
    Analizar(1);
    EXPECT_EQ(Caja("TxtCan"), "12");
    EXPECT_EQ(Caja("TxtTtl"), "30.00");
    Registrar("007");
    // 7 × 2.50 = 17.50. The counter stays at "1/2" because replacing a quantity does not count the
    // row again.
    EXPECT_EQ(Fila(Cot(), 1, 5, 7), "7|2.50|17.50");
    EXPECT_EQ(Caja("TxtSol"), "1/2");
    // Sólo ceros borran la fila como "0".
    Analizar(1);
    Registrar("00");
    // Quantity, cost and total are all emptied, while the supply itself stays in the list.
    EXPECT_EQ(Fila(Cot(), 1, 5, 7), "||");
    EXPECT_EQ(Cot()->ColorFondoCelda(1, 1), Cot()->ColorFondoCelda(1, 2));
    EXPECT_EQ(Caja("TxtSol"), "0/2");

    // En la última fila se queda en ella.
    Analizar(2);
    Registrar("3");
    EXPECT_EQ(Cot()->Fila(), 2);
    // Suprimir en "&Agregar" durante un análisis: pregunta, y el panel se vacía igual.
    Analizar(1);
    servicios.Responder({false});
    QTest::keyClick(Control<QPushButton>("CmdAgregar"), Qt::Key_Delete);
    EXPECT_EQ(UltimoMensaje(), "¿Desea eliminar (Amoxicilina) de la grilla?");
    EXPECT_EQ(Cot()->Filas(), 3);
    EXPECT_EQ(Dat()->Filas(), 0);
    EXPECT_FALSE(Can()->isEnabled());
    EXPECT_EQ(Cot()->ColorSeleccion(), kColorGrisClaro);
    // Suprimir en la grilla con Sí quita la fila y rehace los totales.
    Cot()->FijarFila(2);
    servicios.Responder({true});
    QTest::keyClick(Cot(), Qt::Key_Delete);
    EXPECT_EQ(Columna(Cot(), 2), QStringList({"Amoxicilina"}));
    // Zinc held the one registered quantity, so removing its row lowers both halves of the
    // counter, from "1/2" to "0/1".
    EXPECT_EQ(Caja("TxtSol"), "0/1");
    EXPECT_EQ(Caja("TxtTot"), "0.00");
    // Enter con la selección gris analiza.
    Cot()->setFocus();
    QTest::keyClick(Cot(), Qt::Key_Return);
    EXPECT_EQ(Dat()->Filas(), 10);
}

TEST_F(PruebaFrmAdqCot, AceptarCompruebaEnOrdenYGuardaLaSolicitud)
{
    // Swaps in the recording report and keeps the previous factory, which must be put back at the
    // end or later tests would open this one.
    const FabricaVentana anterior =
        RegistrarVentana(QStringLiteral("AdqRepCot"), [](const QString&) { return new ReporteCotizacionPrueba; });
    ReporteCotizacionPrueba::recibido.clear();
    Abrir();
    Clic("CmdNuevo");
    const struct {
        const char* combo;
        QString texto;
        const char* aviso;
    } pasos[] = {
        {"CboFin", "SUMI", "Seleccionar la fuente de reposición."},
        {"CboPrg", "ITS", "Seleccionar el programa de salud."},
        {"CboTip", "Trimestral", "Seleccione el tipo de solicitud."},
        {"CboSum", "Lista (CPT)", "Seleccionar la lista de suministros."},
    };
    // As with generating, each round provokes the warning and then fills that combo. The
    // information point is not among the steps: the warnings go from the programme straight to the
    // type.
    for (const auto& paso : pasos) {
        Clic("CmdAceptar");
        EXPECT_EQ(UltimoMensaje(), paso.aviso);
        EXPECT_EQ(ventana->focusWidget(), Combo(paso.combo)) << paso.combo;
        Elegir(paso.combo, paso.texto);
    }
    // With those combos filled, the next obstacle is that no list has been generated.
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "Falta generar información para la solicitud.");
    servicios.Limpiar();
    Clic("CmdCancelar");
    Generar("C.S. Punto 1");
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "No hay suministros solicitados.");
    Analizar(1);
    Registrar("12");
    // An analysis left open on the second row blocks the save, even though the first row already
    // has its quantity.
    Analizar(2);
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(),
              "¡Hay un suministro en proceso de registro de cantidad requerida!\n\nRegistre la "
              "cantidad y presiones el botón agregar o presione (ESCAPE) para cancelarlo.");
    EXPECT_EQ(ventana->focusWidget(), Can());
    QTest::keyClick(Can(), Qt::Key_Escape);

    // Un fallo no escribe nada y deja la solicitud como estaba.
    bd().Ejecutar(
        "CREATE TEMP TRIGGER FallaCotizacion BEFORE INSERT ON TblCotizacion BEGIN SELECT RAISE(ABORT, 'x'); "
        "END");
    // The trigger aborts the insert of a line, so the reply must be yes to get as far as writing.
    // The header count is then checked to show that no request without lines is left behind.
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCotizaciones"), 0);
    // The button stays enabled, so the same request can be accepted again once the cause is gone.
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    bd().Ejecutar("DROP TRIGGER temp.FallaCotizacion");

    // F5 antes de guardar no hace nada; No a la pregunta tampoco escribe.
    QTest::keyClick(Control<QPushButton>("CmdCancelar"), Qt::Key_F5);
    EXPECT_TRUE(ReporteCotizacionPrueba::recibido.isEmpty());
    servicios.Responder({false});
    Clic("CmdAceptar");
    // The failed attempt used up no number: the request is still 1.
    EXPECT_EQ(UltimoMensaje(), "¿Desea guardar los registros de la solicitud de cotización Nº: 1?");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCotizaciones"), 0);
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "Los registros de la solicitud de cotización Nº: 1 se guardaron correctamente.");
    EXPECT_EQ(bd().Valor("SELECT CotId || '|' || FinId || '|' || PrgId || '|' || CotPun || '|' || CotTip || '|' || "
                         "CotLis || '|' || CotSol || '|' || CotCla FROM TblCotizaciones")
                  .toString(),
              "1|1|0|C.S. Punto 1|Trimestral|Lista (CPT)|1/2|0");
    // Just the row with a quantity is written; Zinc is left out. The cost is stored as "2.5"
    // although the grid shows "2.50".
    EXPECT_EQ(bd().Valor("SELECT SelId || ':' || CotCan || ':' || CotCos FROM TblCotizacion").toString(), "10:12:2.5");
    EXPECT_EQ(Cot()->ColorSeleccion(), kColorCeleste);
    // Once saved, the mark on rows with a quantity is gone, and a different selection colour shows
    // the new state.
    EXPECT_EQ(Cot()->ColorFondoCelda(1, 1), Cot()->ColorFondoCelda(1, 2));
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdNuevo"));
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    EXPECT_TRUE(ImpresionDirecta);
    // The programme is empty because "SUS" has none, and the classification is handed over empty
    // even though the table holds 0.
    EXPECT_EQ(ReporteCotizacionPrueba::recibido, "1|SUS||C.S. Punto 1|13/12/2026|Trimestral|Lista (CPT)|1/2|");
    RegistrarVentana(QStringLiteral("AdqRepCot"), anterior);
    // Guardada, "&Cancelar" cierra sin preguntar.
    servicios.Limpiar();
    Clic("CmdCancelar");
    QApplication::processEvents();
    EXPECT_TRUE(servicios.Textos().isEmpty());
    // Closing may delete the window or merely hide it, so both outcomes are accepted; the guarded
    // pointer makes the first one visible.
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

TEST_F(PruebaFrmAdqCot, F5AbreLaGuardadaEnElReporteYUnCancelarVuelveALaSolicitud)
{
    Abrir();
    Generar("C.S. Punto 1");
    Analizar(1);
    Registrar("12");
    servicios.Responder({true});
    Clic("CmdAceptar");
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    QApplication::processEvents();
    QPointer<FrmAdqRep> reporte = mdi->findChild<FrmAdqRep*>();
    ASSERT_NE(reporte.data(), nullptr);
    EXPECT_EQ(VentanaActual, "AdqRepCot");
    auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    EXPECT_EQ(cabecera->Texto(6, 1), "1/2");
    EXPECT_EQ(cabecera->Texto(7, 1), "0");
    auto* lineas = reporte->findChild<Grilla*>("VfxRep");
    // The heading plus one line, since only Amoxicilina was given a quantity; its amount is 12 ×
    // 2.5 = 30.00.
    ASSERT_EQ(lineas->Filas(), 2);
    EXPECT_EQ(lineas->Texto(1, 4), "12");
    EXPECT_EQ(lineas->Texto(1, 6), "30.00");
    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    QApplication::processEvents();
    // Processing events does not by itself run deferred deletions, so they are sent explicitly
    // before checking that the report is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporte.isNull());
    EXPECT_EQ(VentanaActual, "AdqCot");
    // F5 switched direct printing on, and cancelling the report must switch it off again as well
    // as restore the current window's name.
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_FALSE(ventana.isNull());
}

TEST_F(PruebaFrmAdqCot, ElPanelAbreLaGraficaDelSuministroAnalizado)
{
    Abrir();
    Generar("C.S. Punto 1");
    Analizar(1);
    GraficaConsumo vista;
    // The handler has to be in place before the key that opens the chart. It copies the chart's
    // data, because the window is gone afterwards, and closes it so that the test can go on.
    AlMostrarse<FrmOtrGra> grafica([&vista](FrmOtrGra* g) {
        vista = g->Grafica();
        QTest::keyClick(g->findChild<QPushButton*>("CmdCancelar"), Qt::Key_Escape);
    });
    // F2 takes the focus from the quantity box to the panel, and Return there opens the chart.
    QTest::keyClick(Can(), Qt::Key_F2);
    EXPECT_EQ(ventana->focusWidget(), Dat());
    QTest::keyClick(Dat(), Qt::Key_Return);
    EXPECT_TRUE(grafica.Atendido());
    // 12 is the highest monthly consumption in the two orders of the supply.
    EXPECT_EQ(vista.maximo, 12);
    ASSERT_EQ(vista.linea.size(), 12u);
    // The line starts at the newest month: x = 12 carries the 9 units of the third month of the
    // latest order.
    EXPECT_EQ(vista.linea[0], QPointF(12, 9));
}

}  // namespace
