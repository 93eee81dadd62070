/*
 * Drives the automatic supervision window through its real controls and checks the grid, the
 * messages and the rows left in the database. SupervisionPrueba seeds the institution, the person
 * and the questions, and its helpers act on whichever window the ventana pointer holds.
 * FrmQumSupSola opens that window directly over a small CPTC receiver, while CaminoSupervision
 * reaches it from a real FrmQumCpt and follows the save back into it. Replies to messages and the
 * password must be queued before the click that asks for them, because the whole exchange runs
 * inside that click.
 */
#include "ApoyoConsolidacionTrimestral.h"
#include "ApoyoFrmOtrSelPun.h"

#include "consolidation/ReceptorSupervision.h"
#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumCpt.h"
#include "consolidation/widgets/FrmQumSup.h"
#include "database/Filas.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Etapas.h"
#include "shared/Receptores.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/OperacionesClave.h"
#include "support/AlPedirClave.h"
#include "support/UsuarioSimulado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Plain text typed at the prompt. The user row stores ResumenClave(kClave), so changing this value
// changes both sides together.
const QString kClave = QStringLiteral("CLAVE1");

// La ventana del CPTC tal como la supervisión la ve: el primer trimestre y su guardado.
class CptSupervisado : public ReceptorSupervision {
public:
    int TrimestreSupervisado() const override { return 1; }
    QString TextoTrimestreSupervisado() const override { return QStringLiteral("primer trimestre"); }
    // With no CPTC rows the window still has to fill its automatic grid: the loading test expects
    // 16 rows there.
    std::vector<QStringList> FilasCPTC() const override { return {}; }
    void GuardarReportesCPTC() override { ++guardados; }
    // Tests that must stop before the CPTC is saved assert that this is still 0.
    int guardados = 0;
};

// Una instalación sólo de consolidación, nivel CRU, gestión 2024, con la persona de la
// cuenta 1 (documento 10234567) y dos preguntas logísticas: una de cantidad y una de opción.
class SupervisionPrueba : public PruebaConsolidacionTrimestral {
protected:
    // Runs before the constructors of the derived fixtures, so the data is already committed when
    // they open a window.
    SupervisionPrueba()
    {
        // Persona and Pregunta open their own Transaccion while this one is still open, so the
        // seeding depends on nested transactions being accepted.
        Transaccion transaccion(bd());
        EscribirBase(bd(),
                     "UPDATE TblAdministrativos SET AdmTip = 2, AdmNiv = 1, AdmCod = 'INS01', AdmMax = '4.5', "
                     "AdmMin = '1.5', AdmVSi = '3.0'");
        // These globals repeat by hand the values just written to TblAdministrativos. A test that
        // changes one side has to change the other, as the physical count test does with AdmTip.
        TipoManejoInformacion = 2;
        NivelConsolidacion = 1;
        CodigoInstitucion = QStringLiteral("INS01");
        NivelMaximo = QStringLiteral("4.5");
        NivelMinimo = QStringLiteral("1.5");
        InsertarFila(bd(), "TblDepartamentos", {{"DepCod", "02"}, {"DepNom", "LA PAZ"}, {"DepSgs", "LP"}});
        InsertarFila(bd(), "TblProfesiones", {{"PrfId", 3}, {"PrfNom", "BIOQUÍMICA"}});
        InsertarFila(bd(), "TblCargos", {{"CarId", 4}, {"CarNom", "RESPONSABLE DE FARMACIA"}});
        Persona("10234567");
        // DsrId 5 ties the account to the row that Persona writes; that is where the responsible
        // person's name and document come from.
        InsertarFila(bd(), "TblUsuarios",
                     {{"UsuId", 1}, {"UsuNom", "ANA"}, {"UsuPsw", ResumenClave(kClave)}, {"DsrId", 5}, {"UsuAct", 1}});
        // The last argument picks the editor: type 1 is answered in the number box, type 4 in the
        // list filled from the TblRespuestas rows whose RtaTip is also 4.
        Pregunta("L01", "Número de estantes del almacén", 1, 1);
        Pregunta("L02", "¿El almacén tiene ventilación?", 2, 4);
        InsertarFila(bd(), "TblRespuestas", {{"RtaId", 41}, {"RtaTip", 4}, {"RtaOpc", "Sí"}});
        InsertarFila(bd(), "TblRespuestas", {{"RtaId", 42}, {"RtaTip", 4}, {"RtaOpc", "No"}});
        transaccion.Confirmar();
    }
    // Members of the derived fixtures are already destroyed when this body runs, but the database
    // of the base fixture still exists, so the windows are discarded at this point. VentanaActual
    // is global and would otherwise carry its value into the next test.
    ~SupervisionPrueba() override
    {
        DescargarVentanas<FrmQumSup>();
        VentanaActual = QStringLiteral("Mdi");
    }

    // Replaces row 5 instead of updating it, so it can be called repeatedly and also brings the
    // person back after a test has deleted the row. The document is a QVariant so that a null can
    // be stored as well as a text.
    void Persona(const QVariant& identidad)
    {
        Transaccion transaccion(bd());
        EscribirBase(bd(), "DELETE FROM TblDispensadores WHERE DsrId = 5");
        InsertarFila(bd(), "TblDispensadores",
                     {{"DsrId", 5},
                      {"DsrNom", "ANA"},
                      {"DsrApe", "QUISPE"},
                      {"DsrApm", "MAMANI"},
                      {"DsrIde", identidad},
                      {"DepCod", "02"},
                      {"PrfId", 3},
                      {"CarId", 4},
                      {"DsrCel", "71234567"},
                      {"DsrCor", "ana@salud.bo"},
                      {"DsrSts", 1},
                      {"DsrAct", 1}});
        transaccion.Confirmar();
    }
    // orden is also written as PtaId, so a new question needs a number not used yet; the
    // constructor takes 1 and 2. unidad goes to InsId. Questions must be added before Cargar,
    // which is when the grid is filled.
    void Pregunta(const QString& codigo, const QString& texto, int orden, int tipoRespuesta, int unidad = 2)
    {
        Transaccion transaccion(bd());
        InsertarFila(bd(), "TblPreguntas",
                     {{"PtaId", orden},
                      {"PtaCod", codigo},
                      {"PtaTip", 1},
                      {"PtaOrd", orden},
                      {"PtaNom", texto},
                      {"InsId", unidad},
                      {"RtaTip", tipoRespuesta},
                      {"PtaCla", 0}});
        transaccion.Confirmar();
    }
    // The argument is pasted into the SQL as it comes, so a caller may add a condition: "TblCPTCs
    // WHERE CPTCNro = 1" counts just those rows.
    int Filas(const char* tabla)
    {
        return bd().Valor(QString("SELECT count(*) FROM %1").arg(tabla).toStdString()).toInt();
    }

    // La ventana abierta (la que abrió la puerta del CPTC o una propia).
    void Abrir()
    {
        ventana = new FrmQumSup(QStringLiteral("OtrSup"));
        // Makes a closed window get deleted, which is what turns the QPointer null in the cancel
        // test.
        ventana->setAttribute(Qt::WA_DeleteOnClose);
        ventana->show();
        // Qt gives keyboard focus inside the active window, and the tests send keys and compare
        // focusWidget().
        QApplication::setActiveWindow(ventana);
    }
    // Looks the control up by object name and type. findChild gives nullptr when either does not
    // match, and the helpers use the result without checking it.
    template <typename T>
    T* Control(const char* nombre)
    {
        return ventana->findChild<T*>(nombre);
    }
    void Pulsar(const char* boton) { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }
    Grilla* Sup() { return Control<Grilla>("VfxSup"); }
    QString Caja(const char* nombre) { return Control<QLineEdit>(nombre)->text(); }

    // "&Nuevo" con el Sí a las dos preguntas y la contraseña.
    void Cargar(const QStringList& claves = {kClave})
    {
        // The two replies are consumed in order: yes to being the responsible person, then yes to
        // the data shown. Only after both does the password prompt appear.
        servicios.Responder({true, true});
        AlPedirClave clave(claves);
        Pulsar("CmdNuevo");
        EXPECT_TRUE(clave.Atendida());
        // The password prompt can take the activation, so it is given back before the test sends
        // more keys or looks at the focus.
        QApplication::setActiveWindow(ventana);
    }
    // Un clic en la celda de la respuesta de la fila, como el usuario.
    void ClicRespuesta(int fila)
    {
        // The model has no header row: grid row 1 is model row 0. Column 3 holds the answer.
        const QRect celda = Sup()->visualRect(Sup()->model()->index(fila - 1, 3));
        // The click goes to the viewport because that is the widget of an item view that receives
        // mouse events in cell coordinates.
        QTest::mouseClick(Sup()->viewport(), Qt::LeftButton, {}, celda.center());
    }
    // For questions answered with a number. On a row already answered the typed text has to
    // replace the old one: after "8", typing "0" must leave "0" and not "80".
    void Responder(int fila, const QString& numero)
    {
        ClicRespuesta(fila);
        QTest::keyClicks(Control<QLineEdit>("TxtRes"), numero);
        QTest::keyClick(Control<QLineEdit>("TxtRes"), Qt::Key_Return);
    }
    // La opción de esa posición elegida con un clic en la lista desplegada.
    void ElegirEnLista(int fila, int posicion)
    {
        // fila counts from 1 as in the grid, but posicion counts from 0 as in the list. Enter on
        // the selected row opens the combo, the keyboard counterpart of ClicRespuesta.
        Sup()->FijarFila(fila);
        QTest::keyClick(Sup(), Qt::Key_Return);
        auto* combo = Control<QComboBox>("CboRes");
        // A fatal assertion leaves this helper, not the test that called it; the caller carries on
        // and its own checks fail afterwards.
        ASSERT_TRUE(combo->isVisible());
        combo->showPopup();
        QAbstractItemView* lista = combo->view();
        // The rectangle is asked for once the popup is open, when the list has its final layout.
        const QPoint punto = lista->visualRect(lista->model()->index(posicion, 0)).center();
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, punto);
        EXPECT_FALSE(lista->isVisible());
    }
    // The columns read by the tests are code, question, answer type, answer shown, answer id,
    // numeric value and, for a physical count, the balance in the system. That is why mid(3, 3)
    // gives answer, id and value.
    QStringList Fila(int fila)
    {
        QStringList textos;
        for (int columna = 0; columna < Sup()->Columnas(); ++columna) textos << Sup()->Texto(fila, columna);
        return textos;
    }

    // Becomes null by itself when the window is destroyed, so isNull() tells whether it was really
    // closed.
    QPointer<FrmQumSup> ventana;
};

// --- Con la ventana del CPTC de prueba detrás.

class FrmQumSupSola : public SupervisionPrueba {
protected:
    // Members are initialised before this body runs, so the receiver is already registered as
    // "QumCpt" when the window opens, although it is declared further down.
    FrmQumSupSola() { Abrir(); }
    CptSupervisado cpt;
    // Declared after cpt so that it is destroyed first: the registration never outlives the object
    // it points to.
    InscripcionReceptor<ReceptorSupervision> inscripcion{{"QumCpt"}, &cpt};
};

// Before the password is confirmed the window offers just "&Nuevo"; the counter box has the grey
// of a disabled control and the two auxiliary grids stay hidden.
TEST_F(FrmQumSupSola, AlAbrirseEsperaNuevoConLaGrillaBloqueada)
{
    EXPECT_EQ(ventana->windowTitle(), "Supervisión Automática");
    EXPECT_LE(ventana->width(), FrmMdi::TamanoDisenio().width());
    EXPECT_EQ(VentanaActual, "OtrSup");
    EXPECT_TRUE(ExisteOperacionClave("OtrSup"));
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Sup()->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtNro")), kColorSombraBoton);
    EXPECT_FALSE(Control<Grilla>("VfxAut")->isVisible());
    EXPECT_FALSE(Control<Grilla>("VfxMon")->isVisible());
}

TEST_F(FrmQumSupSola, LaContrasenaConfirmadaCargaElCuestionario)
{
    Cargar();
    EXPECT_EQ(Caja("TxtPer"), "ANA QUISPE MAMANI");
    EXPECT_EQ(Caja("TxtNro"), "0/2");
    // Three rows for two questions, because Filas() includes the header.
    ASSERT_EQ(Sup()->Filas(), 3);
    EXPECT_EQ(Fila(1), QStringList({"L01", "Número de estantes del almacén", "1", "", "", "", ""}));
    EXPECT_EQ(Sup()->Texto(2, 2), "4");
    // The header is taken off here too: 17 rows are 16 automatic lines, the same 16 that the full
    // path later finds saved.
    EXPECT_EQ(Control<Grilla>("VfxAut")->Filas() - 1, 16);
    EXPECT_EQ(Control<Grilla>("VfxAut")->Texto(1, 0), "I060");
    EXPECT_TRUE(Sup()->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QLineEdit>("TxtNro")), kColorBlanco);
}

// Covers three wrong passwords and an empty list of passwords. In both the prompt does appear, but
// the grid keeps its header alone and the focus returns to "&Nuevo".
TEST_F(FrmQumSupSola, SinLaContrasenaNoSeCargaNada)
{
    for (const QStringList& claves : {QStringList{"MALA", "MALA", "MALA"}, QStringList{}}) {
        // Drops the messages and replies of the previous turn so that the two replies queued by
        // Cargar are the ones used.
        servicios.Limpiar();
        Cargar(claves);
        EXPECT_EQ(Sup()->Filas(), 1);
        EXPECT_EQ(Caja("TxtNro"), "");
        EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
        EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
        EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdNuevo"));
    }
    // "&Nuevo" se puede volver a pulsar.
    Cargar();
    EXPECT_EQ(Caja("TxtNro"), "0/2");
}

// Walks through the checks made before the password, with one obstacle per case. Wherever it
// stops, the prompt must not have appeared, the grid must still be empty and "&Nuevo" must be
// ready for another try.
TEST_F(FrmQumSupSola, NuevoSeDetieneEnCadaComprobacion)
{
    // Begins with "10234567 LP", which is 11 characters long. The cases cut it with mid(11) and
    // put their own document in front, for example "9999 LP".
    const QString datos =
        "10234567 LP\n\nProfesión: BIOQUÍMICA\n\nCargo: RESPONSABLE DE FARMACIA\n\n"
        "Teléfono/Celular: 71234567\n\nCorreo Electrónico: ana@salud.bo\n\nNOTA:\n";
    const QString incompletos = "El Sistema a detectado que existen datos incompletos.\n\nDocuemnto de Identidad: ";
    const QString pie = "Para completar estos datos ir a:\nAdministración > Modificaciones > Usuarios.";
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        // Replies queued for the case; their number marks how far the flow is expected to get. An
        // empty list means that it stops before the first question.
        std::initializer_list<bool> respuestas;
        QString ultimo;  // el último mensaje mostrado
    };
    const Caso casos[] = {
        {"actualización pendiente",
         [&] {
             Transaccion transaccion(bd());
             // The update is pending because its ActFch, 1 March, is later than its ActAct, 1
             // January.
             InsertarFila(bd(), "TblActualizaciones",
                          {{"ActId", 1},
                           {"ActNom", "Medicamentos"},
                           {"ActFch", QDate(2024, 3, 1)},
                           {"ActAct", QDate(2024, 1, 1)}});
             transaccion.Confirmar();
         },
         {},
         "¡No se puede iniciar la Supervisión Automática sin las actualizaciones correspondientes!\n\nVea "
         "actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11)."},
        {"no es el responsable", [] {}, {false}, ""},
        {"documento 9999", [&] { Persona("9999"); }, {true}, incompletos + "9999 LP" + datos.mid(11) + pie},
        {"documento vacío", [&] { Persona(QVariant()); }, {true}, incompletos + " LP" + datos.mid(11) + pie},
        {"sin persona",
         [&] { EscribirBase(bd(), "DELETE FROM TblDispensadores WHERE DsrId = 5"); },
         {true},
         incompletos + " \n\nProfesión: \n\nCargo: \n\nTeléfono/Celular: \n\nCorreo Electrónico: \n\nNOTA:\n" + pie},
        // Con el documento los datos que faltan no detienen: se muestran vacíos.
        {"sin departamento ni cargo",
         [&] { EscribirGuionBase(bd(), "DELETE FROM TblDepartamentos; DELETE FROM TblCargos;"); },
         {true, false},
         ""},
    };
    // La pregunta de los datos, con la persona completa.
    servicios.Responder({true, false});
    // Yes to being the responsible person and no to the data: the second message can be compared
    // in full without going on to the password.
    Pulsar("CmdNuevo");
    EXPECT_EQ(servicios.Textos().at(0).count("(ANA QUISPE MAMANI)"), 2);
    EXPECT_EQ(servicios.UltimoTexto(),
              "¿Son correctos estos datos, los cuales serán anexados a la supervisión "
              "automática?\n\nResponsable: ANA QUISPE MAMANI\n\nDocumento de Identidad: " +
                  datos +
                  "Si desea modificar algún dato ir a:\nAdministración > "
                  "Modificaciones > Usuarios.");
    // A case has to be undone at the end of its turn. Departments and positions are not put back,
    // so the case that deletes them must remain the last one.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.preparar();
        servicios.Limpiar();
        servicios.Responder(c.respuestas);
        // Kept ready although it should not be used: Atendida() staying false proves that the flow
        // stopped before the prompt.
        AlPedirClave clave(kClave);
        Pulsar("CmdNuevo");
        EXPECT_FALSE(clave.Atendida());
        // A reply left in the queue would mean that the flow stopped earlier than the case
        // expects.
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        // An empty ultimo skips the comparison; it does not require an empty message.
        if (!c.ultimo.isEmpty()) {
            EXPECT_EQ(servicios.UltimoTexto(), c.ultimo);
        }
        EXPECT_EQ(Sup()->Filas(), 1);
        EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
        EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdNuevo"));
        EscribirGuionBase(bd(), "DELETE FROM TblActualizaciones;");
        Persona("10234567");
    }
}

TEST_F(FrmQumSupSola, LaCajaDelNumeroTomaSoloDigitosYEnterEscribe)
{
    Cargar();
    ClicRespuesta(1);
    auto* caja = Control<QLineEdit>("TxtRes");
    ASSERT_TRUE(caja->isVisible());
    EXPECT_TRUE(caja->alignment() & Qt::AlignHCenter);
    // Model row 0 is grid row 1, the one just clicked. The box has to cover the cell exactly, so
    // both rectangles must be in the same coordinates.
    const QRect celda = Sup()->visualRect(Sup()->model()->index(0, 3));
    EXPECT_EQ(caja->geometry(), celda);
    EXPECT_EQ(Sup()->ColorSeleccion(), kColorAmarillo);
    // Letters, the minus sign and the point are dropped, leaving ten digits; the box keeps nine,
    // so the final 8 is lost and 071234567 remains.
    QTest::keyClicks(caja, "0a7-.x12345678");
    EXPECT_EQ(caja->text(), "071234567");
    QTest::keyClick(caja, Qt::Key_Return);
    // The answer is stored as a number, so the leading zero goes: 071234567 becomes 71234567, both
    // as shown and as value.
    EXPECT_EQ(Fila(1).mid(3, 3), QStringList({"71234567", "1001", "71234567"}));
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(Sup()->ColorFondoCelda(1, 0), 0xC07000u);
    EXPECT_EQ(Caja("TxtNro"), "1/2");
    // After Enter the selection moves to the next question and the grid takes the focus, so the
    // user can go on with the keyboard.
    EXPECT_EQ(Sup()->Fila(), 2);
    EXPECT_EQ(ventana->focusWidget(), Sup());

    // Escape no cambia la respuesta; una nueva la reemplaza sin contar dos veces; Enter
    // en la caja vacía responde 0.
    ClicRespuesta(1);
    QTest::keyClicks(caja, "5");
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_EQ(Sup()->Texto(1, 3), "71234567");
    ClicRespuesta(1);
    // The box reopens with the stored answer; the 5 typed before Escape left no trace.
    EXPECT_EQ(caja->text(), "71234567");
    caja->clear();
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_EQ(Fila(1).mid(3, 3), QStringList({"0", "1001", "0"}));
    // A 0 counts as an answer, and replacing one does not raise the counter.
    EXPECT_EQ(Caja("TxtNro"), "1/2");
}

TEST_F(FrmQumSupSola, LaListaTomaUnaOpcionSoloElegidaONuncaConLasFlechas)
{
    Cargar();
    Sup()->FijarFila(2);
    QTest::keyClick(Sup(), Qt::Key_Return);
    auto* combo = Control<QComboBox>("CboRes");
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->count(), 2);
    // Nothing is preselected, so an option that the user has not picked cannot be taken by
    // accident.
    EXPECT_EQ(combo->currentIndex(), -1);
    // Enter sin opción elegida no responde.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(Sup()->Texto(2, 3), "");
    // Las flechas muestran otra opción sin tomarla.
    QTest::keyClick(combo, Qt::Key_Down);
    // The first Down goes from no selection to "Sí" and the second to "No".
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), "No");
    EXPECT_EQ(Sup()->Texto(2, 3), "");
    EXPECT_EQ(Caja("TxtNro"), "0/2");
    // Enter toma la que se ve.
    QTest::keyClick(combo, Qt::Key_Return);
    // An option stores its text, its RtaId (42) and 0 as numeric value, whereas a number question
    // stores the typed value.
    EXPECT_EQ(Fila(2).mid(3, 3), QStringList({"No", "42", "0"}));
    EXPECT_FALSE(combo->isVisible());
    // La elección en la lista desplegada la toma.
    ElegirEnLista(2, 0);
    EXPECT_EQ(Fila(2).mid(3, 3), QStringList({"Sí", "41", "0"}));
    // Row 2 went from "No" to "Sí", so there is still one question answered.
    EXPECT_EQ(Caja("TxtNro"), "1/2");
}

TEST_F(FrmQumSupSola, UnConteoFisicoGuardaElPorcentajeDeError)
{
    // The global and the table row change together, before the questionnaire is loaded.
    TipoManejoInformacion = 0;
    EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmTip = 0");
    Suministro(10, 1, "Amoxicilina");
    for (int mov : {1, 2}) Movimiento(mov, 10, QDate(2024, 2, mov));  // saldo 10
    // The stored question is just the supply code S10; loading turns it into the full sentence
    // checked below and puts the balance of 10 in column 6.
    Pregunta("E01", "S10", 5, 3, 1);
    Cargar();
    ASSERT_GE(Sup()->Filas(), 2);
    EXPECT_EQ(Sup()->Texto(1, 1), "Registre el saldo físico de (S10) Amoxicilina, TAB, 1 mg");
    EXPECT_EQ(Sup()->Texto(1, 6), "10");
    Responder(1, "8");
    // The error is the difference over the counted amount: (10 - 8) / 8 = 25.00. Dividing by the
    // balance would give 20.00.
    EXPECT_EQ(Fila(1).mid(3, 3), QStringList({"8", "3001", "25.00"}));
    Responder(1, "0");
    // A count of 0 cannot be the divisor, so the percentage is set to 0 although the balance is
    // 10.
    EXPECT_EQ(Fila(1).mid(3, 3), QStringList({"0", "3001", "0"}));
}

TEST_F(FrmQumSupSola, AceptarPideTodasLasRespuestas)
{
    // Answer type 0 has no editor, which leaves the questionnaire at two answers out of three with
    // no way to complete it.
    Pregunta("L03", "Pregunta sin forma de respuesta", 3, 0);
    Cargar();
    Responder(1, "3");
    ElegirEnLista(2, 0);
    ClicRespuesta(3);  // sin editor: no se puede responder
    EXPECT_FALSE(Control<QLineEdit>("TxtRes")->isVisible());
    EXPECT_FALSE(Control<QComboBox>("CboRes")->isVisible());
    Pulsar("CmdAceptar");
    // No reply is queued for this click: the missing answer is detected before the user is asked
    // whether to save.
    EXPECT_EQ(servicios.UltimoTexto(), "No se puede guardar la supervisión sin antes responder todas las preguntas.");
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));
    EXPECT_EQ(Filas("TblSupervisiones"), 0);
    EXPECT_EQ(cpt.guardados, 0);
}

TEST_F(FrmQumSupSola, UnErrorAlGuardarNoEscribeNadaYLaVentanaSigue)
{
    Cargar();
    Responder(1, "3");
    ElegirEnLista(2, 1);
    // Falla la segunda tabla: la cabecera y el representante ya escritos se deshacen.
    EscribirGuionBase(bd(),
                      "CREATE TRIGGER Falla BEFORE INSERT ON TblSupervision BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    // A single yes is enough, as the failure comes before any question about the CPTC.
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    for (const char* tabla : {"TblSupervisiones", "TblSupervision", "TblMonitorear"})
        EXPECT_EQ(Filas(tabla), 0) << tabla;
    // The representative is written by the same save, so its absence shows that the rollback
    // reaches beyond the supervision tables.
    EXPECT_EQ(Filas("TblRepresentantes WHERE RepIde = '10234567'"), 0);
    // Fatal on purpose, since the checks below dereference the window.
    ASSERT_FALSE(ventana.isNull());
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(VentanaActual, "OtrSup");
    EXPECT_EQ(cpt.guardados, 0);
}

TEST_F(FrmQumSupSola, CancelarNoEscribeNadaYDevuelveElCPTC)
{
    Cargar();
    Responder(1, "3");
    ElegirEnLista(2, 1);
    // A no keeps the window open with its answers, and the focus stays on the button that was
    // pressed.
    servicios.Responder({false});
    Pulsar("CmdCancelar");
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdCancelar"));
    // Cerrar la ventana por su marco es lo mismo que "&Cancelar".
    servicios.Responder({true});
    ventana->close();
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea cancelar el registro de supervisión automática?");
    // Deletion on close is deferred by Qt, so the pointer becomes null only when these events are
    // delivered. Tests have no running event loop to do it for them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "QumCpt");
    for (const char* tabla : {"TblSupervisiones", "TblSupervision", "TblMonitorear"})
        EXPECT_EQ(Filas(tabla), 0) << tabla;
    EXPECT_EQ(cpt.guardados, 0);
    EXPECT_FALSE(ExisteOperacionClave("OtrSup"));
}

// --- El camino entero: el CPTC generado, su puerta, la supervisión y el guardado del CPTC.

class CaminoSupervision : public SupervisionPrueba {
protected:
    // Seeds one point and one supply with its monthly CPT, then opens the CPTC window.
    // RegistrarEtapa(10) sets the stage from which the final save has to advance to 11.
    CaminoSupervision()
    {
        Punto(1, true, false);
        Suministro(10, 1, "Amoxicilina");
        Cpt(1, 1, 1);
        LineaCpt(1, 10, {40, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0});
        RegistrarEtapa(10);
        cptc = new FrmQumCpt("QumCpt");
        cptc->show();
        QApplication::setActiveWindow(cptc);
    }
    // Destroys the CPTC window before the base destructor discards the supervision. If the window
    // is already gone the QPointer gives null, and deleting null does nothing.
    ~CaminoSupervision() override { delete cptc.data(); }

    void PulsarCpt(const char* boton) { QTest::mouseClick(cptc->findChild<QPushButton*>(boton), Qt::LeftButton); }
    // Genera el primer trimestre con todos los puntos y abre la supervisión desde "&Aceptar".
    void AbrirDesdeCptc()
    {
        PulsarCpt("CmdNuevo");
        auto* trimestres = cptc->findChild<QComboBox*>("CboTri");
        trimestres->setFocus();
        // Down from the initial state of the combo selects the first quarter, the one named in the
        // messages checked later.
        QTest::keyClick(trimestres, Qt::Key_Down);
        // Must exist before "CmdGenerar" is pressed, because the dialog for choosing points opens
        // during that click.
        AlElegirPuntos eleccion([](FrmOtrSelPun* d) {
            PulsarEnDialogo(d, "CmdTodos");
            PulsarEnDialogo(d, "CmdAceptar");
        });
        PulsarCpt("CmdGenerar");
        servicios.Responder({true, true});
        PulsarCpt("CmdAceptar");
        const QList<FrmQumSup*> abiertas = VentanasDeClase<FrmQumSup>();
        ASSERT_EQ(abiertas.size(), 1);
        // Takes over the window opened by the CPTC, so that the inherited helpers work on it just
        // as if Abrir had created it.
        ventana = abiertas.first();
        QApplication::setActiveWindow(ventana);
    }

    QPointer<FrmQumCpt> cptc;
};

TEST_F(CaminoSupervision, GuardaLaSupervisionYDespuesElCPTC)
{
    AbrirDesdeCptc();
    EXPECT_FALSE(cptc->isEnabled());
    Cargar();
    // The leading zeros are there to check that 7 is what reaches the database.
    Responder(1, "007");
    ElegirEnLista(2, 0);
    EXPECT_EQ(Caja("TxtNro"), "2/2");
    // Leaves the message list empty, so the comparison below covers just the messages of the save.
    servicios.Limpiar();
    // The first yes saves the supervision and the second, asked after that save is reported, saves
    // the CPTC.
    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar la supervisión automática?",
                                               "La supervisión automática se guardó correctamente.",
                                               "¿Desea guardar el (CPTC) del primer trimestre?",
                                               "El (CPTC) del primer trimestre se guardó correctamente."}));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
    EXPECT_EQ(VentanaActual, "QumCpt");
    EXPECT_TRUE(cptc->isEnabled());

    const int repId = bd().Valor(
                              "SELECT RepId FROM TblRepresentantes WHERE RepIde = '10234567' AND RepNom = 'ANA' "
                              "AND RepSts = 1 AND RepAct = 1")
                          .toInt();
    EXPECT_GT(repId, 0);
    EXPECT_EQ(bd().Valor("SELECT count(*) FROM TblSupervisiones WHERE SupId = 1 AND PunId = 0 AND InsId = 2 AND "
                         "InsCod = 'INS01' AND SupNro = 1 AND SupTri = 'primer trimestre' AND SupGes = 2024 "
                         "AND RepId = ?",
                         {repId})
                  .toInt(),
              1);
    // Each item reads question:answer id:value. The number question keeps its typed 7 under id
    // 1001, and the option question keeps id 41 with value 0.
    EXPECT_EQ(bd().Valor("SELECT group_concat(PtaCod || ':' || RtaId || ':' || RtaSup, ' ') FROM "
                         "(SELECT * FROM TblSupervision WHERE PtaCod LIKE 'L%' ORDER BY PtaCod)")
                  .toString(),
              "L01:1001:7 L02:41:0");
    // The automatic lines share the table with the answers and are told apart by a code that does
    // not start with L.
    EXPECT_EQ(Filas("TblSupervision WHERE SupId = 1 AND PtaCod NOT LIKE 'L%'"), 16);
    EXPECT_EQ(Filas("TblCPTCs WHERE CPTCNro = 1"), 1);
    EXPECT_EQ(EtapaActual, 11);
}

TEST_F(CaminoSupervision, UnNoAlCPTCDejaLaSupervisionGuardadaYElCPTCSinGuardar)
{
    AbrirDesdeCptc();
    Cargar();
    Responder(1, "2");
    ElegirEnLista(2, 1);
    // Yes to the supervision and no to the CPTC. The supervision is already stored when the second
    // question appears, so the no does not undo it.
    servicios.Responder({true, false});
    Pulsar("CmdAceptar");
    EXPECT_EQ(Filas("TblSupervisiones"), 1);
    EXPECT_EQ(Filas("TblCPTCs"), 0);
    EXPECT_TRUE(cptc->isEnabled());
    EXPECT_EQ(cptc->focusWidget(), cptc->findChild<QPushButton*>("CmdAceptar"));
}

TEST_F(CaminoSupervision, CancelarDevuelveElCPTCQueVuelveAOfrecerLaSupervision)
{
    AbrirDesdeCptc();
    servicios.Responder({true});
    Pulsar("CmdCancelar");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
    EXPECT_TRUE(cptc->isEnabled());
    EXPECT_EQ(Filas("TblSupervisiones"), 0);
    EXPECT_EQ(Filas("TblCPTCs"), 0);
    servicios.Limpiar();
    // The same two replies as the first time lead to the supervision again, because the cancelled
    // one left nothing recorded.
    servicios.Responder({true, true});
    PulsarCpt("CmdAceptar");
    EXPECT_EQ(VentanasDeClase<FrmQumSup>().size(), 1);
}

}  // namespace
