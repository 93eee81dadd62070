/*
 * Exercises the FrmOtrCon window against a small seeded database and a simulated user. The fixture
 * fills the selection table and the query; a test adjusts either one, opens the window, drives it
 * with real key and mouse events, and then checks the widgets, the recorded messages, the returned
 * answer and the stored rows. Two things have to be ready beforehand: the query before the window
 * is built from it, and the simulated answers before the click or key that raises the questions.
 * The database and the message record are shared by the steps of a test, so several expectations
 * depend on the order of those steps.
 */
#include "points/widgets/FrmOtrCon.h"

#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class FrmOtrConPrueba : public PruebaQuma {
protected:
    FrmOtrConPrueba()
    {
        CrearBasePrincipal();
        BaseDatos& bd = Local();
        Transaccion transaccion(bd);
        // The first element alone names std::tuple; the other braced lists convert to the type
        // deduced from it, so their columns must keep the same order and types. Row 23 is
        // inactive, and row 24 repeats the texts of row 21 under class 5, so a lookup that ignored
        // the state or the class would show up in the expected lists and ids.
        for (auto [id, clase, codigo, nombre, forma, activo] : {std::tuple{21, 4, "OM1", "IBUPROFENO", "JARABE", 1},
                                                                {22, 4, "OM2", "PARACETAMOL", "GOTAS", 1},
                                                                {23, 4, "OM3", "ASPIRINA", "TABLETA", 0},
                                                                {24, 5, "OI1", "IBUPROFENO", "JARABE", 1}})
            Insertar(bd, "TblSeleccion",
                     {{"SelId", id},
                      {"SelTip", clase},
                      {"SelCod", codigo},
                      {"SelNom", nombre},
                      {"SelFof", forma},
                      {"SelCon", "100 mg"},
                      {"SelAct", activo}});
        // The rows must be committed before the connection closes, because the tests read them
        // through a connection opened later.
        transaccion.Confirmar();
        CerrarBaseDatos();
        consulta.TipoNoEsencial = 4;
        consulta.NombreSuministro = "IBUPROFENO";
        consulta.FormaSuministro = "JARABE";
        consulta.PuntosConsolidados = "100 mg";
        consulta.ObservacionAuxiliar = "2 / 3";
        consulta.mesTexto = "junio";
    }
    // Local and Filas open the connection again during a test, so it has to be closed once more at
    // the end.
    ~FrmOtrConPrueba() override { CerrarBaseDatos(); }

    BaseDatos& Local()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }
    // A row comes back as one string with its columns separated by spaces, for example "OM4
    // DICLOFENACO".
    QStringList Filas(std::string_view sql) { return LeerFilas(Local(), sql); }

    std::unique_ptr<FrmOtrCon> Abrir()
    {
        auto ventana = std::make_unique<FrmOtrCon>(consulta);
        ventana->show();
        // Qt gives keyboard focus to widgets of the active window, so without this the hasFocus
        // checks and the focus changes in Tomar would not work. Processing events then delivers
        // the pending show and activation events before the test goes on.
        QApplication::setActiveWindow(ventana.get());
        QCoreApplication::processEvents();
        return ventana;
    }
    template <class T = QLineEdit>
    static T* En(QWidget* ventana, const char* nombre)
    {
        // The lookup needs both the object name and the type to match. EXPECT_NE is used because
        // the ASSERT macros cannot appear in a function that returns a value.
        T* control = ventana->findChild<T*>(QString::fromLatin1(nombre));
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    static void Tecla(QWidget* control, int tecla)
    {
        QTest::keyClick(control, Qt::Key(tecla));
        QCoreApplication::processEvents();
    }
    static QStringList Lista(QWidget* ventana, int columna = 2)
    {
        Grilla* grilla = En<Grilla>(ventana, "VfxSum");
        QStringList textos;
        // Row 0 is the heading, so the texts start at row 1 and the index in the returned list is
        // one less than the grid row.
        for (int fila = 1; fila < grilla->Filas(); ++fila) textos << grilla->Texto(fila, columna);
        return textos;
    }
    // La fila con ese nombre, tomada en la lista como lo hace el usuario (el foco en ella).
    static void Tomar(QWidget* ventana, const QString& nombre)
    {
        Grilla* grilla = En<Grilla>(ventana, "VfxSum");
        // Adding 1 turns the list index into a grid row: PARACETAMOL at index 1 is row 2. A
        // missing name gives -1 + 1 = 0, the heading row, which the next check rejects.
        const int fila = Lista(ventana).indexOf(nombre) + 1;
        ASSERT_GT(fila, 0) << nombre.toStdString();
        grilla->FijarFila(fila);
        // Focus goes through another control first because setFocus on a widget that already has
        // it raises no focus event, and the row is taken when the grid receives focus. The grey
        // selection colour below confirms that it was.
        En(ventana, "TxtBu1")->setFocus();
        grilla->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(grilla->ColorSeleccion(), kColorGrisClaro);
    }
    static void Pulsar(QWidget* ventana, const char* boton)
    {
        QTest::mouseClick(En<QPushButton>(ventana, boton), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int Preguntas() const
    {
        int preguntas = 0;
        // Notices are recorded along with questions, so the flag is needed to count the questions
        // alone.
        for (const auto& mensaje : servicios.Mensajes()) preguntas += mensaje.pregunta ? 1 : 0;
        return preguntas;
    }

    // The window is built from this query in Abrir, so a test has to change its fields before that
    // call.
    ConsultaNoEsencial consulta;
};

TEST_F(FrmOtrConPrueba, MuestraElReportadoYLosElegidosActivosDeSuClase)
{
    // The apostrophe becomes a space and the outer spaces are trimmed, which gives the expected
    // "IBU PROFENO".
    consulta.NombreSuministro = " IBU'PROFENO ";
    auto ventana = Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Consolidación de Medicamentos NO Esenciales (junio)");
    EXPECT_EQ(En(ventana.get(), "TxtNom")->text(), "IBU PROFENO");
    EXPECT_EQ(En(ventana.get(), "TxtNro")->text(), "2 / 3");
    EXPECT_EQ(En<QComboBox>(ventana.get(), "CboCol")->currentText(), "Búsqueda Automática (F3, Q, A, Z)");
    EXPECT_TRUE(En(ventana.get(), "TxtBus")->isHidden());
    EXPECT_EQ(Lista(ventana.get()), QStringList({"IBUPROFENO", "PARACETAMOL"}));  // por nombre, sin inactivos
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(FrmOtrConPrueba, UnaClaseSinElegidosLoAvisaYSigueUsable)
{
    // No seeded row has class 6, so the list is empty on opening; registering stays enabled
    // because it is the way to fill it.
    consulta.TipoNoEsencial = 6;
    auto ventana = Abrir();
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay suministros NO esenciales seleccionados."}));
    EXPECT_TRUE(En<QPushButton>(ventana.get(), "CmdRegistrar")->isEnabled());
}

// Aceptar: sin preguntas si los textos son iguales; dos si difieren; una tercera si
// además difiere la primera letra de alguno. Un No deja la ventana abierta.
TEST_F(FrmOtrConPrueba, AceptarConfirmaSegunCuantoDifierenLosTextos)
{
    struct Caso {
        const char* reportado;
        std::initializer_list<bool> respuestas;
        int preguntas;
        bool aceptada;
    };
    // Against the listed IBUPROFENO, "IBUprofeno" differs but shares the capital I, which gives
    // two questions; "ibuprofeno" also differs in its first letter, which gives three. The last
    // case must stay "IBUprofeno", because the check after the loop reads the first message left
    // by the final pass.
    const Caso casos[] = {
        {"IBUPROFENO", {}, 0, true},
        {"IBUprofeno", {true, true}, 2, true},
        {"ibuprofeno", {true, true, true}, 3, true},
        {"ibuprofeno", {true, true, false}, 3, false},
        {"IBUprofeno", {true, false}, 2, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.reportado);
        servicios.Limpiar();
        consulta.NombreSuministro = QString::fromUtf8(caso.reportado);
        auto ventana = Abrir();
        servicios.Responder(caso.respuestas);
        Tomar(ventana.get(), "IBUPROFENO");
        Pulsar(ventana.get(), "CmdAceptar");
        EXPECT_EQ(Preguntas(), caso.preguntas);
        const RespuestaNoEsencial& r = ventana->Respuesta();
        EXPECT_EQ(r.ConsolidacionAceptada, caso.aceptada);
        EXPECT_EQ(ventana->isVisible(), !caso.aceptada);
        if (caso.aceptada) {
            // Row 24 has the same texts, so getting 21 also shows that the class was respected.
            EXPECT_EQ(r.IdSeleccionado, 21);
            EXPECT_EQ(r.CodigoSuministro, "OM1");
            EXPECT_EQ(r.NombreSuministro, "IBUPROFENO");
            EXPECT_FALSE(r.ConsolidacionCancelada);
        }
    }
    // La pregunta lleva lo reportado y lo de la lista, renglón por renglón.
    EXPECT_TRUE(servicios.Textos().value(0).startsWith(
        "¿Desea consolidar estos suministros?\n\nP./I. >> IBUprofeno\nQUMA >> IBUPROFENO\n\nP./I. >> JARABE"));
}

TEST_F(FrmOtrConPrueba, AceptarSinFilaTomadaPideElegirla)
{
    // The list has rows here, but none has been taken through focus, so accepting has nothing to
    // consolidate.
    auto ventana = Abrir();
    Pulsar(ventana.get(), "CmdAceptar");
    EXPECT_EQ(servicios.Textos(), QStringList({"Seleccione el suministro que desea consolidar."}));
    EXPECT_FALSE(ventana->Respuesta().ConsolidacionAceptada);
    EXPECT_TRUE(ventana->isVisible());
}

TEST_F(FrmOtrConPrueba, LosModosDeBusquedaFiltranLaLista)
{
    auto ventana = Abrir();
    QLineEdit* nombre = En(ventana.get(), "TxtBu1");
    // F3: los textos reportados, los tres iguales.
    Tecla(nombre, Qt::Key_F3);
    EXPECT_EQ(nombre->text(), "IBUPROFENO");
    EXPECT_EQ(Lista(ventana.get()), QStringList({"IBUPROFENO"}));
    // F4: el comienzo de cada texto; "%" y "_" se buscan tal cual.
    Tecla(nombre, Qt::Key_F4);
    EXPECT_EQ(nombre->text(), "");
    EXPECT_TRUE(nombre->hasFocus());
    // Lower-case text finds the upper-case name, so the match ignores case.
    QTest::keyClicks(nombre, "par");
    Tecla(nombre, Qt::Key_Return);
    EXPECT_EQ(Lista(ventana.get()), QStringList({"PARACETAMOL"}));
    nombre->clear();
    // As an SQL wildcard "%" would match both active rows; the empty list shows that it was
    // searched for literally.
    QTest::keyClicks(nombre, "%");
    Tecla(nombre, Qt::Key_Return);
    EXPECT_TRUE(Lista(ventana.get()).isEmpty());
    // Sin filas, flecha abajo no entra en la lista: "&Registrar" queda amarillo.
    Tecla(nombre, Qt::Key_Down);
    EXPECT_TRUE(nombre->hasFocus());
    // Código: el código empieza con el texto.
    auto* modos = En<QComboBox>(ventana.get(), "CboCol");
    modos->setCurrentIndex(0);
    // Qt emits activated for a user's choice and not for setCurrentIndex, so the test emits it to
    // make the window switch modes.
    emit modos->activated(0);
    QLineEdit* codigo = En(ventana.get(), "TxtBus");
    EXPECT_FALSE(codigo->isHidden());
    QTest::keyClicks(codigo, "om2");
    Tecla(codigo, Qt::Key_Return);
    EXPECT_EQ(Lista(ventana.get(), 1), QStringList({"OM2"}));
    // Esc en una caja cierra sin decidir nada.
    Tecla(codigo, Qt::Key_Escape);
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_FALSE(ventana->Respuesta().ConsolidacionAceptada || ventana->Respuesta().ConsolidacionCancelada);
}

TEST_F(FrmOtrConPrueba, RegistrarAgregaOVuelveAElegirElReportado)
{
    BaseDatos& bd = Local();
    Transaccion transaccion(bd);
    Insertar(bd, "TblMedicamentosNoe",
             {{"MedCod", "OM7"}, {"MedNom", "NAPROXENO"}, {"MedFof", "TABLETA"}, {"MedCon", "250 mg"}});
    transaccion.Confirmar();
    CerrarBaseDatos();
    struct Caso {
        const char* nombre;
        const char* forma;
        bool pregunta;
        const char* aviso;
        const char* fila;  // SelId, código y estado en la selección después
    };
    // The cases share one database and run in order, so the new ids 25 and 26 depend on it.
    // ASPIRINA reactivates its inactive row, NAPROXENO enters the selection with its existing code
    // OM7, and DICLOFENACO is in neither table and is added to both. Its code is OM4, the first
    // number free among OM1, OM2, OM3 and OM7, not OM8. IBUPROFENO is already active, so nothing
    // is asked or changed.
    const Caso casos[] = {
        {"ASPIRINA", "TABLETA", true, "El suministro se seleccionó correctamente.", "23 OM3 1"},
        {"NAPROXENO", "TABLETA", true, "El suministro se seleccionó correctamente.", "25 OM7 1"},
        {"DICLOFENACO", "AMPOLLA", true, "El suministro se registró y seleccionó correctamente.", "26 OM4 1"},
        {"IBUPROFENO", "JARABE", false, "El suministro ya se encuentra en la lista de selección.", "21 OM1 1"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        servicios.Limpiar();
        consulta.NombreSuministro = caso.nombre;
        consulta.FormaSuministro = caso.forma;
        // NAPROXENO needs "250 mg" to match the MedCon of the row inserted above.
        consulta.PuntosConsolidados = QString::fromUtf8(caso.nombre) == "NAPROXENO" ? "250 mg" : "100 mg";
        auto ventana = Abrir();
        if (caso.pregunta) servicios.Responder({true});
        Pulsar(ventana.get(), "CmdRegistrar");
        EXPECT_EQ(servicios.UltimoTexto(), caso.aviso);
        EXPECT_EQ(LeerFilas(Local(), "SELECT SelId, SelCod, SelAct FROM TblSeleccion WHERE SelTip = 4 AND SelNom = ?",
                            {QString::fromUtf8(caso.nombre)}),
                  QStringList({caso.fila}));
        // Los textos reportados pasan a la búsqueda: el registrado se elige de la lista.
        EXPECT_EQ(En(ventana.get(), "TxtBu1")->text(), caso.pregunta ? caso.nombre : "");
        EXPECT_TRUE(ventana->isVisible());
    }
    EXPECT_EQ(Filas("SELECT MedCod, MedNom FROM TblMedicamentosNoe WHERE MedNom = 'DICLOFENACO'"),
              QStringList({"OM4 DICLOFENACO"}));
}

TEST_F(FrmOtrConPrueba, QuitarDeLaListaSeNiegaConSaldoEnElKardex)
{
    {
        Transaccion transaccion(Local());
        // Row 22 gets a balance of 5 while row 21 has no movement, which gives one supply that
        // must stay and one that can be removed.
        Insertar(Local(), "TblMovimiento", {{"MovId", 1}, {"SelId", 22}, {"MovSdo", 5}});
        transaccion.Confirmar();
    }
    CerrarBaseDatos();
    auto ventana = Abrir();
    Grilla* lista = En<Grilla>(ventana.get(), "VfxSum");
    // Con saldo: dos preguntas, el aviso, y la fila queda roja.
    servicios.Responder({true, true});
    Tomar(ventana.get(), "PARACETAMOL");
    Tecla(lista, Qt::Key_Delete);
    EXPECT_EQ(servicios.UltimoTexto(), "No puede quitar este suministro por tener saldo en Kárdex Valorado.");
    EXPECT_EQ(lista->ColorSeleccion(), kColorRojo);
    EXPECT_EQ(Filas("SELECT SelAct FROM TblSeleccion WHERE SelId = 22"), QStringList({"1"}));
    // Un No deja todo como estaba.
    servicios.Limpiar();
    servicios.Responder({false});
    // Tomar also checks that the selection is grey again after the red left by the refused
    // removal.
    Tomar(ventana.get(), "IBUPROFENO");
    Tecla(lista, Qt::Key_Delete);
    EXPECT_EQ(Lista(ventana.get()).size(), 2);
    // Sin saldo se quita.
    servicios.Responder({true, true});
    Tomar(ventana.get(), "IBUPROFENO");
    Tecla(lista, Qt::Key_Delete);
    EXPECT_EQ(servicios.UltimoTexto(), "El suministro se quitó de la lista de selección correctamente.");
    // Messages were last cleared before the attempt answered No, whose question holds index 0, so
    // index 1 is the first question of this removal.
    EXPECT_EQ(servicios.Textos().value(1), "¿Desea quitar (IBUPROFENO, JARABE, 100 mg) de la lista de selección?");
    // Removing clears the active flag and keeps the row, which is what lets a later registration
    // reactivate it under the same id.
    EXPECT_EQ(Filas("SELECT SelAct FROM TblSeleccion WHERE SelId = 21"), QStringList({"0"}));
    EXPECT_EQ(Lista(ventana.get()), QStringList({"PARACETAMOL"}));
}

TEST_F(FrmOtrConPrueba, CancelarPideDosConfirmaciones)
{
    auto ventana = Abrir();
    // Agreeing to the first question and refusing the second must leave the window open and the
    // answer undecided.
    servicios.Responder({true, false});
    Pulsar(ventana.get(), "CmdCancelar");
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_FALSE(ventana->Respuesta().ConsolidacionCancelada);
    // Messages are not cleared between the two attempts, so index 0 below is still the first
    // question of the first one.
    servicios.Responder({true, true});
    Pulsar(ventana.get(), "CmdCancelar");
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_TRUE(ventana->Respuesta().ConsolidacionCancelada);
    EXPECT_FALSE(ventana->Respuesta().ConsolidacionAceptada);
    EXPECT_TRUE(servicios.Textos().value(0).startsWith(
        "¿Desea cancelar el proceso de consolidación de suministros NO esenciales?\n\nAVISO:\n"));
}

}  // namespace
