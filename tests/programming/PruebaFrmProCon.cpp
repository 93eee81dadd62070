/*
 * Drives the historical consumption window through a real main window, with simulated clicks and
 * keys, and checks the grid, the messages and the database rows that result. The fixture seeds
 * lots and consumption requests and resets the shared stage value when it ends. A test first calls
 * Abrir, which fills the window pointer that the other helpers read, and then usually Generar,
 * which needs the New button to be enabled. Answers to questions are queued with Responder before
 * the click or key that triggers the question. The last tests follow a saved programme into its
 * report and open the chart of one supply.
 */
#include "ApoyoProgramacion.h"

#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "programming/widgets/FrmOtrGra.h"
#include "programming/widgets/FrmProCon.h"
#include "programming/widgets/FrmProRep.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorProgramacion.h"
#include "shared/Servicios.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"

#include "support/AlMostrarse.h"
#include "support/UsuarioSimulado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// El reporte de programaciones de la prueba: guarda lo que F5 le pasa.
class ReporteProgramacionPrueba : public QWidget, public ReceptorProgramacion {
public:
    // Joins the eight arguments with '|' so that a test can compare the whole call as one string.
    // An empty argument still keeps its place between two bars.
    void CargarProgramaciones(int numero, const QString& fuente, const QString& programa, const QString& punto,
                              const QString& periodo, const QString& programados, const QString& clasificacion,
                              const QString& fecha) override
    {
        recibido =
            QStringList{QString::number(numero), fuente, programa, punto, periodo, programados, clasificacion, fecha}
                .join('|');
    }
    // Static because the widget is created by a factory and the test holds no pointer to it. It
    // outlives each instance, so a test must clear it before relying on it being empty.
    static inline QString recibido;
};

// Los mensajes del guion, anotando los que salen con una caja de progreso abierta detrás.
class MensajesSobreProgreso : public ServicioMensajes {
public:
    // Takes over only the first service slot, the one for messages; the other three stay with the
    // script. The script is held by reference and must outlive this object.
    explicit MensajesSobreProgreso(ServiciosGuionados& guion) : guion_(guion)
    {
        Servicios::Instalar(this, &guion_, &guion_, &guion_);
    }
    // Puts the script back in the first slot, so the global services don't keep pointing to a
    // local object that is gone.
    ~MensajesSobreProgreso() override { Servicios::Instalar(&guion_, &guion_, &guion_, &guion_); }
    void Mostrar(IconoMensaje icono, const QString& texto) override
    {
        // The progress state is read before the message is passed on, so it is the state at the
        // moment the window asked for the message.
        if (guion_.ProgresoAbierto()) conProgreso << texto;
        guion_.Mostrar(icono, texto);
    }
    bool Preguntar(IconoMensaje icono, const QString& texto) override
    {
        if (guion_.ProgresoAbierto()) conProgreso << texto;
        return guion_.Preguntar(icono, texto);
    }
    QStringList conProgreso;

private:
    ServiciosGuionados& guion_;
};

// Owns the main window and watches the tested one through a QPointer, which becomes null by itself
// if the window is deleted.
class PruebaFrmProCon : public PruebaProgramacion {
protected:
    // The data is chosen so that each source gives different numbers. Supply 10 has two lots at
    // point 1, 2.50 and 3.00, which average 2.75. Its line in request 1 has three groups of
    // months: 10, 12, 9 for SUS, 1, 2, 3 for SUMI and 0, 0, 5 for VENTA. The programme request (7,
    // 0, 0) and the consolidated one (100, 0, 0) hold other figures, so reading the wrong table
    // shows up at once.
    PruebaFrmProCon()
    {
        Lote(1, 10, "2.50");
        Lote(1, 10, "3.00");
        Lote(1, 11, "1.5");
        Lote(1, 12, "0");  // costo "0": fuera del promedio y de la lista del punto
        Lote(0, 10, "4");
        Lote(0, 12, "1.25");
        Cpt(1, 1, 2024, 1);
        LineaCpt(1, 10, {10, 12, 9}, {1, 2, 3}, {0, 0, 5});
        LineaCpt(1, 11, {0, 0, 0});
        Cpt(2, 1, 2023, 4);
        LineaCpt(2, 10, {4, 5, 6});
        CptPrograma(1, 1, 4, 2024, 1);
        LineaCptPrograma(1, 10, {7, 0, 0});
        Cptc(1, 7, 1);
        LineaCptc(1, 10, {100, 0, 0});
        LineaCptc(1, 12, {11, 11, 11});
    }
    // The main window is destroyed here, while the base fixture is still alive; base members go
    // only after this body. The stage is global and would otherwise carry over to the next test.
    ~PruebaFrmProCon() override
    {
        mdi.reset();
        EtapaActual = 0;
    }

    // La ventana principal en esa etapa y la opción del menú.
    FrmProCon* Abrir(int etapa = 11)
    {
        // Stage and user are globals and are set before the main window is built and its menu
        // profile applied. With stage 10 the menu entry doesn't run, and the method returns null
        // with the window pointer still empty.
        EtapaActual = etapa;
        NombreUsuario = QStringLiteral("ANA");
        mdi = std::make_unique<FrmMdi>();
        mdi->resize(1280, 800);
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
        if (!mdi->EjecutarEntrada(QStringLiteral("MnuProCon"))) return nullptr;
        ventana = mdi->findChild<FrmProCon*>();
        return ventana;
    }

    template <class T>
    T* Control(const char* nombre)
    {
        // Needs a window opened by Abrir. A name that isn't found is recorded as a failure and
        // null is returned; the test isn't stopped here.
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    void Clic(const char* boton)
    {
        // The main window is activated again before the click, because several tests check
        // focusWidget afterwards and another window may have been active.
        QApplication::setActiveWindow(mdi.get());
        QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton);
    }
    Grilla* Vfx() { return Control<Grilla>("VfxCon"); }
    QString Caja(const char* nombre) { return Control<QLineEdit>(nombre)->text(); }
    QComboBox* Combo(const char* nombre) { return Control<QComboBox>(nombre); }

    // Elige con las flechas el elemento de ese texto.
    void Elegir(const char* combo, const QString& texto)
    {
        QComboBox* c = Combo(combo);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Home);
        // Home goes to the first element and Down advances one at a time, so the window reacts as
        // it does to a user. The counter limits the presses to count() + 1, so a text that isn't
        // in the list ends in a failed check and not in an endless loop. ASSERT_EQ leaves only
        // this helper; the calling test goes on.
        for (int vez = 0; vez <= c->count() && c->currentText() != texto; ++vez) QTest::keyClick(c, Qt::Key_Down);
        ASSERT_EQ(c->currentText(), texto) << combo;
    }
    // Fills the filters in the order the window demands. The source goes before the programme
    // because the source decides whether the programme list is enabled; pass an empty programme
    // for sources that leave it off. The year is fixed at 2024 and the classification is not
    // touched.
    void Generar(const QString& fuente, const QString& programa, const QString& punto,
                 const QString& periodo = QStringLiteral("enero - diciembre"))
    {
        Clic("CmdNuevo");
        Elegir("CboFin", fuente);
        if (!programa.isEmpty()) Elegir("CboPrg", programa);
        Elegir("CboPun", punto);
        Elegir("CboAno", QStringLiteral("2024"));
        Elegir("CboPer", periodo);
        Clic("CmdGenerar");
    }
    // Una fila de la grilla, columnas desde..hasta unidas por "|".
    QString Fila(int fila, int desde, int hasta)
    {
        QStringList celdas;
        for (int c = desde; c <= hasta; ++c) celdas << Vfx()->Texto(fila, c);
        return celdas.join('|');
    }
    int FilaDe(const QString& nombre)
    {
        // Row 0 holds the headings, so the search starts at 1. Column 2 is the supply name; -1
        // means that no row has it.
        for (int fila = 1; fila < Vfx()->Filas(); ++fila)
            if (Vfx()->Texto(fila, 2) == nombre) return fila;
        return -1;
    }
    void Tecla(QWidget* control, int tecla) { QTest::keyClick(control, Qt::Key(tecla)); }
    void ElegirFila(int fila)
    {
        Vfx()->setFocus();
        Vfx()->FijarFila(fila);
    }
    // Questions and plain messages share one list, so this may return either. It gives an empty
    // string when nothing has been shown.
    QString UltimoMensaje() { return servicios.Textos().isEmpty() ? QString() : servicios.Textos().last(); }
    static QString Texto(const char* sql) { return bd().Valor(sql).toString(); }

    std::unique_ptr<FrmMdi> mdi;
    QPointer<FrmProCon> ventana;
};

TEST_F(PruebaFrmProCon, SeAbreDesdeElMenuSoloDesdeLaEtapa11)
{
    EXPECT_EQ(Abrir(10), nullptr);
    ASSERT_NE(Abrir(11), nullptr);
    EXPECT_EQ(VentanaActual, "ProCon");
    EXPECT_EQ(ventana->windowTitle(), "Programación > Consumo Historico");
    // En la carga sólo "&Nuevo" y "&Cancelar"; "&Cancelar" la cierra.
    EXPECT_FALSE(Combo("CboFin")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    Clic("CmdCancelar");
    // Lets the closing finish before the checks. The window may then be deleted or merely hidden,
    // and both are accepted below.
    QApplication::processEvents();
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

TEST_F(PruebaFrmProCon, GenerarCompruebaLosFiltrosEnOrden)
{
    Abrir();
    Clic("CmdNuevo");
    EXPECT_EQ(Caja("TxtNro"), "1");
    // The box reads programmed supplies / supplies in the grid: 0/0 here, 0/2 after generating two
    // rows and 1/2 once one of them has an increment.
    EXPECT_EQ(Caja("TxtPro"), "0/0");
    EXPECT_EQ(Combo("CboFin")->itemText(3), "TODAS");
    EXPECT_EQ(Combo("CboPun")->itemText(2), "TODOS");
    EXPECT_EQ(Combo("CboAno")->count(), 2);
    EXPECT_EQ(Combo("CboAno")->itemText(0), "2024");
    EXPECT_EQ(Combo("CboPer")->count(), 12);
    // Element 0 is blank and the percentages start after it, so index 2 is "1 %" and index 16 is
    // "15 %".
    EXPECT_EQ(Combo("CboInc")->count(), 302);
    EXPECT_FALSE(Combo("CboPrg")->isEnabled());
    const struct {
        const char* combo;
        QString texto;
        const char* aviso;
    } pasos[] = {
        {"CboFin", "SUMI", "Seleccionar la fuente de reposición."},
        {"CboPrg", "ITS", "Seleccionar el programa de salud."},
        {"CboPun", "C.S. Punto 1", "Seleccionar el punto de información."},
        {"CboAno", "2024", "Seleccionar el año."},
        {"CboPer", "julio - junio", "Seleccionar el periodo."},
    };
    // Each turn presses Generate with one more filter filled than the turn before. The message and
    // the focus must point to the first filter still missing, and a grid of one row means that
    // only the headings are there. The choice is made after the checks, which leaves the next
    // filter as the first one missing. SUMI comes first because it makes the programme compulsory.
    for (const auto& paso : pasos) {
        Clic("CmdGenerar");
        EXPECT_EQ(UltimoMensaje(), paso.aviso);
        EXPECT_EQ(ventana->focusWidget(), Combo(paso.combo)) << paso.combo;
        EXPECT_EQ(Vfx()->Filas(), 1);
        Elegir(paso.combo, paso.texto);
    }
    // Otra fuente quita el programa elegido.
    Elegir("CboFin", "SUS");
    EXPECT_FALSE(Combo("CboPrg")->isEnabled());
    EXPECT_EQ(Combo("CboPrg")->currentIndex(), -1);
    // Clears the earlier warnings so that an empty list proves that this last click gave none. SUS
    // needs no programme, so the two supplies appear below the headings.
    servicios.Limpiar();
    Clic("CmdGenerar");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Vfx()->Filas(), 3);
}

TEST_F(PruebaFrmProCon, EnterPasaDeFiltroEnFiltro)
{
    Abrir();
    Clic("CmdNuevo");
    // Sends Enter to the named control and returns the object name of whichever control has the
    // focus afterwards, or an empty string if there is none.
    const auto enter = [this](const char* desde) {
        Tecla(ventana->findChild<QWidget*>(QString::fromLatin1(desde)), Qt::Key_Return);
        return ventana->focusWidget() ? ventana->focusWidget()->objectName() : QString();
    };
    // Sin la segunda fuente el programa está apagado; sin clasificaciones, también su lista.
    Elegir("CboFin", "SUS");
    EXPECT_EQ(enter("CboFin"), "CboPun");
    Elegir("CboFin", "SUMI");
    EXPECT_EQ(enter("CboFin"), "CboPrg");
    EXPECT_EQ(enter("CboPrg"), "CboPun");
    EXPECT_EQ(enter("CboPun"), "CboAno");
    // The date takes no turn of its own in the chain; Enter on it leads to the year, the same
    // place the information point leads to.
    EXPECT_EQ(enter("DtpFch"), "CboAno");
    EXPECT_EQ(enter("CboAno"), "CboPer");
    EXPECT_EQ(enter("CboPer"), "CmdGenerar");
}

// Sin nada que programar, el aviso sale cuando la caja de progreso ya se cerró: no queda
// una caja vacía detrás del mensaje.
TEST_F(PruebaFrmProCon, SinSuministrosElAvisoSaleConElProgresoYaCerrado)
{
    Abrir();
    // Removes the quarterly requests after the window is open, so the filters can still be chosen
    // and generating finds nothing to read.
    EscribirBase(bd(), "DELETE FROM TblCPT");
    // Installed before Generar so that it catches the warning. It is a local object and gives the
    // slot back at the end of the test, while the script still exists.
    MensajesSobreProgreso mensajes(servicios);
    Generar("SUS", QString(), "C.S. Punto 2");
    EXPECT_EQ(UltimoMensaje(), "No hay CPT de los puntos de información registrados.");
    EXPECT_TRUE(mensajes.conProgreso.isEmpty()) << mensajes.conProgreso.join('\n').toStdString();
    EXPECT_FALSE(servicios.ProgresoAbierto());
}

// The period starts in December, so the first month comes from request 2, the fourth quarter of
// the previous year: its third value, 6. Request 1 follows with 10, 12 and 9. The sum is 37, 37 /
// 4 = 9.25 rises to 10, and column 19 is 10 x 12 = 120. Columns 20 to 24 stay empty until
// something is programmed.
TEST_F(PruebaFrmProCon, GeneraLosMesesElCPMYElTotalDeUnPunto)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1", "diciembre - noviembre");
    ASSERT_EQ(Vfx()->Filas(), 3);
    EXPECT_EQ(Vfx()->Columnas(), 25);
    // Mes 1 es diciembre de 2023; el CPM es el techo de 37 / 4.
    EXPECT_EQ(Fila(1, 1, 24), "S10|Amoxicilina|TAB|1 mg|2.75|6|10|12|9|0|0|0|0|0|0|0|0|10|120|||||");
    EXPECT_EQ(Fila(2, 2, 19), "Gasa|TAB|1 mg|1.50|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(Caja("TxtPro"), "0/2");
    EXPECT_EQ(Control<QLineEdit>("TxtPro")->alignment(), Qt::AlignCenter);
    EXPECT_FALSE(servicios.ProgresoAbierto());
    EXPECT_FALSE(Combo("CboFin")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdGenerar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Vfx());
    EXPECT_EQ(Vfx()->Fila(), 1);
}

TEST_F(PruebaFrmProCon, CadaFuenteProgramaYPuntoLeeSusPedidos)
{
    Abrir();
    const struct {
        const char* fuente;
        const char* programa;
        const char* punto;
        const char* filas;  // nombre, costo y los tres primeros meses de cada fila
    } casos[] = {
        {"SUS", "", "C.S. Punto 1", "Amoxicilina|2.75|10|12|9 Gasa|1.50|0|0|0"},
        {"SUMI", "ITS", "C.S. Punto 1", "Amoxicilina|2.75|7|0|0 Gasa|1.50|0|0|0"},
        {"SUMI", "TODOS", "C.S. Punto 1", "Amoxicilina|2.75|1|2|3 Gasa|1.50|0|0|0"},
        {"VENTA", "", "C.S. Punto 1", "Amoxicilina|2.75|0|0|5 Gasa|1.50|0|0|0"},
        {"TODAS", "", "C.S. Punto 1", "Amoxicilina|2.75|11|14|17 Gasa|1.50|0|0|0"},
        {"SUS", "", "TODOS", "Amoxicilina|4.00|100|0|0 Zinc|1.25|11|11|11"},
        {"SUS", "", "C.S. Punto 2", "Amoxicilina|0|0|0|0 Gasa|0|0|0|0"},  // sin lotes: los de los CPT
    };
    for (const auto& c : casos) {
        // Accept is enabled only while a generated grid is pending. Cancelling it asks for
        // confirmation, so the answer is queued first; after that New can be pressed again by
        // Generar.
        if (Control<QPushButton>("CmdAceptar")->isEnabled()) {
            servicios.Responder({true});
            Clic("CmdCancelar");
        }
        Generar(c.fuente, c.programa, c.punto);
        QStringList filas;
        for (int fila = 1; fila < Vfx()->Filas(); ++fila)
            filas << Vfx()->Texto(fila, 2) + '|' + Vfx()->Texto(fila, 5) + '|' + Fila(fila, 6, 8);
        EXPECT_EQ(filas.join(' '), c.filas) << c.fuente << " " << c.programa << " " << c.punto;
    }
    // Checks the last case, where the twelve months are zero: the average and the total must both
    // come out as 0.
    EXPECT_EQ(Fila(FilaDe("Amoxicilina"), 18, 19), "0|0");
    // Sin ningún pedido trimestral, el aviso nombra el informe que falta y la ventana queda
    // generada vacía.
    EscribirBase(bd(), "DELETE FROM TblCPT");
    servicios.Responder({true});
    Clic("CmdCancelar");
    Generar("SUS", "", "C.S. Punto 2");
    EXPECT_EQ(UltimoMensaje(), "No hay CPT de los puntos de información registrados.");
    EXPECT_EQ(Vfx()->Filas(), 1);
    EXPECT_EQ(Caja("TxtPro"), "0/0");
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

TEST_F(PruebaFrmProCon, LaClasificacionLimitaLaListaYLasCasillasMuestranColumnas)
{
    EscribirBase(bd(),
                 "INSERT INTO TblClasificaciones (ClaId, ClaTip, ClaNom, ClaSgs) VALUES (3, 1, 'ANTIBIOTICOS', 'ATB')");
    // Puts supply 11, Gasa, in the new classification, while the next statement marks supply 10 as
    // if by an earlier selection. Choosing the classification has to clear that old mark.
    EscribirBase(bd(), "INSERT INTO TblClasificacion (ClaId, SelId, PreId, EstCod) VALUES (3, 11, 0, '0')");
    EscribirBase(bd(), "UPDATE TblSeleccion SET SelCla = 1 WHERE SelId = 10");
    Abrir();
    Clic("CmdNuevo");
    // Otra fecha que la de hoy no se acepta.
    auto* fecha = Control<SelectorFecha>("DtpFch");
    // One day before the simulated current date. The picker must warn and go back to the current
    // day.
    fecha->FijarFecha(QDate(2026, 12, 12));
    EXPECT_EQ(UltimoMensaje(), "Si desea cambiar esta fecha, primero debe cambiar la fecha de la computadora.");
    EXPECT_EQ(fecha->Fecha(), QDate(2026, 12, 13));
    Elegir("CboFin", "SUS");
    Elegir("CboPun", "C.S. Punto 1");
    Elegir("CboAno", "2024");
    Elegir("CboPer", "enero - diciembre");
    Elegir("CboCla", "ATB");
    // Checked before generating, because choosing the classification is what rewrites the marks.
    // The joined list equals 11 only if supply 10 has lost its mark.
    EXPECT_EQ(Contar("SELECT group_concat(SelId) FROM TblSeleccion WHERE SelCla = 1"), 11);
    Clic("CmdGenerar");
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Vfx()->Texto(1, 2), "Gasa");
    EXPECT_EQ(Combo("CboCla")->currentText(), "ATB");

    EXPECT_EQ(Control<QCheckBox>("ChkCos")->toolTip(), "Mostrar/Ocultar Columna (Costo unitario).");
    QTest::mouseClick(Control<QCheckBox>("ChkMen"), Qt::LeftButton);
    // Columns 6 to 17 are the twelve months. Hiding means width 0, and column 18, the average,
    // must not be affected.
    for (int columna = 6; columna <= 17; ++columna) EXPECT_EQ(Vfx()->AnchoColumna(columna), 0) << columna;
    EXPECT_GT(Vfx()->AnchoColumna(18), 0);
    QTest::mouseClick(Control<QCheckBox>("ChkMen"), Qt::LeftButton);
    EXPECT_EQ(Vfx()->AnchoColumna(6), 800);
}

TEST_F(PruebaFrmProCon, ElIncrementoSeEligePorTeclasOClicYEscapeNoEscribe)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    auto* inc = static_cast<QComboBox*>(Combo("CboInc"));
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_Return);
    ASSERT_TRUE(inc->isVisible());
    EXPECT_EQ(inc->currentIndex(), -1);  // la primera vez, sin elemento
    // The list starts with no element, so the first Down lands on the blank at index 0 and the
    // seventeenth on index 16, "15 %".
    for (int vez = 0; vez < 17; ++vez) Tecla(inc, Qt::Key_Down);
    EXPECT_EQ(inc->currentText(), "15 %");
    EXPECT_EQ(Vfx()->Texto(1, 20), "");  // las flechas no escriben
    // Enter is what writes. The twelve months give 31 / 3 = 10.33, which rises to 11, and 11 x 12
    // = 132. The row turns blue, the totals are updated and the selection moves down to row 2.
    Tecla(inc, Qt::Key_Return);
    EXPECT_FALSE(inc->isVisible());
    // 132 + 19.8 al par = 152; por 2.75.
    EXPECT_EQ(Fila(1, 19, 23), "132|15 %|15|152|418.00");
    EXPECT_EQ(Vfx()->ColorFondoCelda(1, 1), 0xC07000u);
    EXPECT_EQ(Vfx()->Fila(), 2);
    EXPECT_EQ(Caja("TxtPro"), "1/2");
    EXPECT_EQ(Caja("TxtTot"), "418.00");

    // Con la lista desplegada, el clic en un elemento escribe y la fila no cambia.
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_I);
    // On later openings the list starts at the blank, even though this row already has 15 %.
    EXPECT_EQ(inc->currentIndex(), 0);  // se abre en el blanco
    inc->showPopup();
    QAbstractItemView* lista = inc->view();
    // The popup must be open for its rectangle to be valid. Index 2 is "1 %".
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(lista->model()->index(2, 0)).center());
    EXPECT_FALSE(lista->isVisible());
    // The new increment replaces the old one and is worked out from 132, not from 152: 132 + 1.32
    // rounds to 133, and 133 x 2.75 = 365.75.
    EXPECT_EQ(Fila(1, 20, 23), "1 %|1|133|365.75");
    EXPECT_EQ(Vfx()->Fila(), 1);

    // Escape no escribe nada.
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_Return);
    Tecla(inc, Qt::Key_Down);
    Tecla(inc, Qt::Key_Down);
    Tecla(inc, Qt::Key_Escape);
    EXPECT_FALSE(inc->isVisible());
    EXPECT_EQ(Fila(1, 20, 23), "1 %|1|133|365.75");

    // Enter en el blanco quita el incremento, la observación y el azul.
    Vfx()->FijarTexto(1, 24, "URGENTE");
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_Return);
    Tecla(inc, Qt::Key_Return);
    // The percentage column goes to 0 while the text, quantity, cost and observation columns
    // become empty. The counter and the total cost drop back as well.
    EXPECT_EQ(Fila(1, 20, 24), "|0|||");
    EXPECT_EQ(Vfx()->ColorFondoCelda(1, 1), 0u);
    EXPECT_EQ(Caja("TxtPro"), "0/2");
    EXPECT_EQ(Caja("TxtTot"), "0.00");
}

TEST_F(PruebaFrmProCon, LaObservacionSeEscribeConEnterEnMayusculasYFiltrada)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    auto* obs = Control<QLineEdit>("TxtObs");
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_O);
    ASSERT_TRUE(obs->isVisible());
    // The typed text covers three rules: both kinds of quotes are dropped, é loses its accent and
    // ñ is kept, in capitals.
    Teclear(obs, QString::fromUtf8("urgente 'ñé\"x"));
    EXPECT_EQ(obs->text(), QString::fromUtf8("URGENTE ÑEX"));
    Tecla(obs, Qt::Key_Return);
    EXPECT_EQ(Vfx()->Texto(1, 24), QString::fromUtf8("URGENTE ÑEX"));
    EXPECT_EQ(Vfx()->Fila(), 2);
    EXPECT_FALSE(obs->isVisible());
    // Escape no escribe.
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_O);
    // Opening the box again loads the stored observation, so typing adds to it or edits it; Escape
    // then leaves the cell as it was.
    EXPECT_EQ(obs->text(), QString::fromUtf8("URGENTE ÑEX"));
    QTest::keyClicks(obs, "otra");
    Tecla(obs, Qt::Key_Escape);
    EXPECT_EQ(Vfx()->Texto(1, 24), QString::fromUtf8("URGENTE ÑEX"));
    EXPECT_FALSE(obs->isVisible());
}

// Delete works in two stages. While there are rows without consumption it offers to remove them
// together, here Gasa; only when none is left does it ask about the current row. Refusing leaves
// the grid as it was.
TEST_F(PruebaFrmProCon, SuprQuitaLosSinConsumoYDespuesLaFilaActual)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    ElegirFila(1);
    servicios.Responder({false});
    Tecla(Vfx(), Qt::Key_Delete);
    EXPECT_EQ(UltimoMensaje(), "¿Desea eliminar todos los suministros sin consumo histórico?");
    EXPECT_EQ(Vfx()->Filas(), 3);
    servicios.Responder({true});
    Tecla(Vfx(), Qt::Key_Delete);
    ASSERT_EQ(Vfx()->Filas(), 2);
    EXPECT_EQ(Vfx()->Texto(1, 2), "Amoxicilina");
    EXPECT_EQ(Caja("TxtPro"), "0/1");
    // Sin filas de CPM 0, la fila actual, en rojo mientras se pregunta.
    quint32 colorPregunta = 0;
    // The selection colour has to be read while the question is open, since it is red only during
    // that time. The callback runs at that point and copies it out.
    servicios.AlPreguntar([&] { colorPregunta = Vfx()->ColorSeleccion(); });
    servicios.Responder({true});
    Tecla(Vfx(), Qt::Key_Delete);
    EXPECT_EQ(UltimoMensaje(), "¿Desea eliminar el suministro (Amoxicilina, TAB, 1 mg)?");
    EXPECT_EQ(colorPregunta, kColorRojo);
    EXPECT_EQ(Vfx()->Filas(), 1);
    EXPECT_EQ(Caja("TxtPro"), "0/0");
    // With no rows left the grid can't keep the focus, and it goes to Cancel.
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdCancelar"));
}

TEST_F(PruebaFrmProCon, GuardaLaProgramacionNormalYLaDeSoloConsumos)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    // No row has an increment yet, so the window offers to save consumption only. Refusing must
    // leave the table empty.
    servicios.Responder({false});
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(),
              "No hay suministros programados.\n¿Desea guardar la programación Nº 1 de solo consumos?");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProgramaciones"), 0);
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_Return);
    for (int vez = 0; vez < 17; ++vez) Tecla(Combo("CboInc"), Qt::Key_Down);
    Tecla(Combo("CboInc"), Qt::Key_Return);
    // Writing the increment moved the selection to row 2, so row 1 is selected again before the
    // observation is typed.
    ElegirFila(1);
    Tecla(Vfx(), Qt::Key_O);
    QTest::keyClicks(Control<QLineEdit>("TxtObs"), "urgente");
    Tecla(Control<QLineEdit>("TxtObs"), Qt::Key_Return);
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar la programación Nº 1?", "La programación se guardó correctamente."}));
    EXPECT_EQ(Texto("SELECT PgsId || '|' || PgsTip || '|' || FinId || '|' || PrgId || '|' || PgsPer || '|' || "
                    "PgsPro || '|' || PgsCla || '|' || PgsPun || '|' || PgsFch FROM TblProgramaciones"),
              "1|1|1|0|enero - diciembre, 2024|1/2|0|C.S. Punto 1|2026-12-13");
    // Only one detail row is expected: in a normal programme the supplies without an increment,
    // here Gasa, are not stored. The increment is saved as the percentage, 15, and not as the
    // resulting 152.
    EXPECT_EQ(Texto("SELECT group_concat(PgsId || '|' || SelId || '|' || PgmCos || '|' || PgmMs1 || '|' || PgmMs3 || "
                    "'|' || PgmMs12 || '|' || PgmCPM || '|' || PgmCon || '|' || PgmInc || '|' || PgmObs, ' ') "
                    "FROM TblProgramacion"),
              "1|10|2.75|10|9|0|11|132|15|URGENTE");
    // The types matter as well as the values: months and increment are stored as integers and the
    // cost as text, which keeps its two decimals.
    EXPECT_EQ(Texto("SELECT typeof(PgmMs1) || typeof(PgmInc) || typeof(PgmCos) FROM TblProgramacion"),
              "integerintegertext");
    EXPECT_EQ(Texto("SELECT AdmUlt FROM TblAdministrativos"), "2026-12-13");
    // After saving, the grid and Accept are disabled so that the same programme can't be saved
    // twice, and the focus waits on New.
    EXPECT_EQ(Vfx()->ColorSeleccion(), kColorCeleste);
    EXPECT_FALSE(Vfx()->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdNuevo"));

    // Desde la guardada "&Nuevo" da el número siguiente; sin programados, de solo consumos.
    Generar("SUMI", "TODOS", "TODOS");
    EXPECT_EQ(Caja("TxtNro"), "2");
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"No hay suministros programados.\n¿Desea guardar la programación Nº 2 de solo consumos?",
                           "La programación se guardó correctamente."}));
    EXPECT_EQ(Texto("SELECT FinId || '|' || PrgId || '|' || PgsPro || '|' || PgsPun FROM TblProgramaciones "
                    "WHERE PgsId = 2"),
              "2|0|Solo consumos|TODOS");
    // A consumption-only programme stores both rows of the grid, with 0 as increment and also 0 as
    // observation.
    EXPECT_EQ(Texto("SELECT group_concat(SelId || '|' || PgmInc || '|' || PgmObs, ' ') FROM TblProgramacion "
                    "WHERE PgsId = 2"),
              "10|0|0 12|0|0");
}

TEST_F(PruebaFrmProCon, UnFalloNoEscribeNadaYUnNumeroTomadoPasaAlSiguiente)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    // Makes the insertion of a detail row fail. The header table must also be empty afterwards, so
    // header and details are written together or not at all, and Accept stays enabled for another
    // try.
    bd().Ejecutar("CREATE TEMP TRIGGER Falla BEFORE INSERT ON TblProgramacion BEGIN SELECT RAISE(ABORT, 'x'); END");
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProgramaciones"), 0);
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    bd().Ejecutar("DROP TRIGGER temp.Falla");

    // Otra computadora guardó la programación 1 entretanto.
    EscribirBase(bd(), "INSERT INTO TblProgramaciones (PgsId, PgsTip, FinId, PrgId) VALUES (1, 1, 1, 0)");
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(UltimoMensaje(), "La programación se guardó correctamente.");
    EXPECT_EQ(Caja("TxtNro"), "2");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblProgramacion WHERE PgsId = 2"), 2);
}

TEST_F(PruebaFrmProCon, F5LlevaLaGuardadaASuReporteYCancelarPreguntaSoloConFilasPendientes)
{
    const FabricaVentana anterior =
        RegistrarVentana(QStringLiteral("ProRepCon"), [](const QString&) { return new ReporteProgramacionPrueba; });
    ReporteProgramacionPrueba::recibido.clear();
    Abrir();
    Clic("CmdNuevo");
    // Recién empezada se vacía sin preguntar; F5 no hace nada.
    Tecla(Control<QPushButton>("CmdCancelar"), Qt::Key_F5);
    EXPECT_TRUE(ReporteProgramacionPrueba::recibido.isEmpty());
    Clic("CmdCancelar");
    EXPECT_TRUE(servicios.Textos().isEmpty());
    Generar("SUS", QString(), "C.S. Punto 1");
    // Now there are rows not yet saved, so Cancel asks; refusing keeps the headings and both
    // supplies.
    servicios.Responder({false});
    Clic("CmdCancelar");
    EXPECT_EQ(UltimoMensaje(), "¿Desea cancelar los datos registrados?");
    EXPECT_EQ(Vfx()->Filas(), 3);
    servicios.Responder({true});
    Clic("CmdAceptar");
    Tecla(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    EXPECT_TRUE(ImpresionDirecta);
    // The empty places are the programme and the classification, which were not chosen. The report
    // receives the counter as shown on screen, 0/2, and the date as day/month/year.
    EXPECT_EQ(ReporteProgramacionPrueba::recibido, "1|SUS||C.S. Punto 1|enero - diciembre, 2024|0/2||13/12/2026");
    RegistrarVentana(QStringLiteral("ProRepCon"), anterior);
}

TEST_F(PruebaFrmProCon, F5AbreLaGuardadaEnElReporteYUnCancelarVuelveALaProgramacion)
{
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    servicios.Responder({true});
    Clic("CmdAceptar");
    Tecla(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    QApplication::processEvents();
    QPointer<FrmProRep> reporte = mdi->findChild<FrmProRep*>();
    ASSERT_NE(reporte.data(), nullptr);
    EXPECT_EQ(VentanaActual, "ProRepCon");
    auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    EXPECT_EQ(cabecera->Texto(0, 1), "SUS");
    EXPECT_EQ(cabecera->Texto(5, 1), "0/2");
    EXPECT_EQ(reporte->findChild<Grilla*>("VfxRep")->Filas(), 3);
    EXPECT_FALSE(reporte->findChild<QPushButton*>("CmdNuevo")->isEnabled());
    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents doesn't carry out deferred deletions when called directly from a test with no
    // event loop running, so they are sent explicitly. Without this the report pointer would not
    // yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reporte.isNull());
    EXPECT_EQ(VentanaActual, "ProCon");
    EXPECT_FALSE(ImpresionDirecta);
    EXPECT_FALSE(ventana.isNull());
}

// A third request, the second quarter with 30, 20 and 15, is added before opening so that the
// chart has a clear maximum and a newest key.
TEST_F(PruebaFrmProCon, ElDobleClicAbreLaGraficaDelSuministro)
{
    Cpt(3, 1, 2024, 2);
    LineaCpt(3, 10, {30, 20, 15});
    Abrir();
    Generar("SUS", QString(), "C.S. Punto 1");
    GraficaConsumo vista;
    // Must exist before the double click, because it acts when the chart window appears: it copies
    // the chart data and then closes the window with Escape. The copy is what the checks below
    // read.
    AlMostrarse<FrmOtrGra> grafica([&vista](FrmOtrGra* g) {
        vista = g->Grafica();
        QTest::keyClick(g->findChild<QPushButton*>("CmdCancelar"), Qt::Key_Escape);
    });
    // Model row 0 is the first supply, which Texto counts as row 1, because the headings are not
    // part of the model.
    const QRect celda = Vfx()->visualRect(Vfx()->model()->index(0, 2));
    QTest::mouseDClick(Vfx()->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_TRUE(grafica.Atendido());
    // El pedido más nuevo (clave 3) primero: su mes 3 es el elemento 1, en x 12.
    EXPECT_EQ(vista.maximo, 30);
    EXPECT_EQ(vista.paso, 3);
    ASSERT_EQ(vista.linea.size(), 12u);
    EXPECT_EQ(vista.linea[0], QPointF(12, 15));
    EXPECT_EQ(vista.linea[2], QPointF(10, 30));
    // Requests go by descending key and not by calendar: after request 3 comes request 2, whose
    // third month is 6, although request 1 belongs to a later quarter. The x value falls by one
    // per element, from 12 to 9 here.
    EXPECT_EQ(vista.linea[3], QPointF(9, 6));
}

}  // namespace
