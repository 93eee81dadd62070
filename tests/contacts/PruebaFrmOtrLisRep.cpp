/*
 * Drives the representative selector and its registration window with simulated keys and clicks,
 * then compares the texts shown, the grid rows, the stored rows and the calls that reach a
 * receiver. The fixture seeds a fresh database for each test, and its helpers read that database
 * directly, so a window that shows one thing and stores another is caught. Replies to questions,
 * the menu option to pick and the callback for a nested window are set up before the click or key
 * that needs them. Tests clear the recorded texts between steps when the next comparison must hold
 * just the new ones.
 */
#include "contacts/widgets/FrmOtrLisRep.h"
#include "contacts/widgets/FrmOtrRegRep.h"

#include "contacts/PruebaContactos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ReceptorRepresentante.h"
#include "shared/ValoresIngreso.h"
#include "support/OtroProceso.h"
#include "support/PruebaSelector.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

namespace {

// The first prompt answers Aceptar when no row is chosen; the second answers the Modificar menu
// option in the same situation.
const QString kElegir = "Seleccionar el registro de la lista.";
const QString kElegirModificar = "Seleccionar el registro que desea modificar.";
const QString kInactivado = "El representante se inactivó correctamente.";

// Expected refusal for a row that may not be inactivated. The tests compare the whole string, so
// wording and punctuation here have to match the window exactly.
QString Necesario(const QString& nombre)
{
    return "No se puede inactivar el representante: (" + nombre +
           ") por que es un registro necesario para el Sistema QUMA.";
}
// First of the two questions asked before inactivating. A No here ends the matter, and
// Confirmacion follows only after a Yes.
QString Pregunta(const QString& nombre)
{
    return "¿Desea inactivar el representante: (" + nombre +
           ")?\n\nAVISO:\nSi más adelante desea activar el representante ir a:\n"
           "Administración > Modificaciones > Representantes.";
}
QString Confirmacion(const QString& nombre)
{
    return "¿Esta totalmente seguro que desea inactivar el representante: (" + nombre + ")?";
}

// Un receptor que anota cada llamada con sus argumentos.
class RepresentanteAnotador : public ReceptorRepresentante, public AnotadorContacto<FrmOtrLisRep> {
public:
    // The third value is RepSts, whether the data are complete, and not RepAct: LUIS is active and
    // arrives with 0, while JUAN is inactive and arrives with 1.
    void CargarRepresentante(int id, const QString& texto, int estado) override
    {
        Anotar(QString("CargarRepresentante(%1 | %2 | %3)").arg(id).arg(texto).arg(estado));
    }
    // Noted under the same name but with the id alone, so the recorded text also shows which
    // overload was called. The table expects this form for AdmModRep.
    void CargarRepresentante(int id) override { Anotar(QString("CargarRepresentante(%1)").arg(id)); }
};

}  // namespace

// GoogleTest builds a new fixture for each test, so the constructor's rows are the starting point
// everywhere: row 0 plus ids 1 to 3, four in total. Tests that count rows after a refused save
// expect that 4 again, and the next free id is 4.
class Representantes : public PruebaContacto<PruebaSelector, FrmOtrLisRep, FrmOtrRegRep> {
public:
    Representantes()
    {
        // The base has to exist before it is opened, and be open before the inserts below.
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        // DepCod is text, so '02' keeps its leading zero. The windows show DepSgs while the row
        // stores DepCod: choosing "SC" ends up as 07 in the table.
        EscribirBase(Base(),
                     "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('0', 'NINGUNO', 'SD'), "
                     "('02', 'LA PAZ', 'LP'), ('07', 'SANTA CRUZ', 'SC')");
        EscribirBase(Base(), "INSERT INTO TblCargos (CarId, CarNom) VALUES (0, 'OTRO'), (1, 'RESPONSABLE')");
        EscribirBase(Base(), "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'QUIMICO FARMACEUTICO')");
        // La fila 0 viene con la base (DepCod "0"); LUIS con datos incompletos; JUAN inactivo.
        Representante(1, "ANA", "PEREZ", "ROJAS", "123", "02", 1, 1);
        // Surname order differs from id order on purpose of the checks: ARCE (2), MAMANI (3),
        // PEREZ (1). A list sorted by surname reads 2, 3, 1 and cannot be mistaken for one sorted
        // by id.
        Representante(2, "LUIS", "ARCE", "VACA", "456", "07", 0, 1);
        Representante(3, "JUAN", "MAMANI", "QUISPE", "789", "02", 1, 0);
    }

    static void Representante(int id, const QString& nombres, const QString& paterno, const QString& materno,
                              const QString& documento, const QString& expedido, int estado, int activo)
    {
        EscribirBase(Base(),
                     "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, "
                     "RepCor, PrfId, CarId, RepSts, RepAct) VALUES (?, ?, ?, ?, ?, ?, '70000000', "
                     "'a@b.bo', 1, 1, ?, ?)",
                     {id, nombres, paterno, materno, documento, expedido, estado, activo});
    }
    // Reads the flag from the table rather than from the grid, so a row that merely vanished from
    // the list does not pass as inactivated. It is also handed to ComprobarEntrega as a function.
    static int Activo(int id)
    {
        return Base().Valor("SELECT RepAct FROM TblRepresentantes WHERE RepId = ?", {id}).toInt();
    }
    // The expected strings follow the column order of this SELECT, joined with " | ". Changing the
    // order or adding a column breaks each comparison made with Fila.
    static QString Fila(int id)
    {
        return FilaTexto(
            "SELECT RepNom, RepApe, RepApm, RepIde, DepCod, RepCel, RepCor, PrfId, CarId, RepSts, "
            "RepAct FROM TblRepresentantes WHERE RepId = ?",
            id);
    }

    // Lo que un usuario escribe y elige en el registro.
    struct Escrito {
        // The tests fill this by position: names, two surnames, document, place of issue, then
        // whatever should differ from the defaults. Moving a member would silently shift those
        // lists. Combo values are the visible texts, not the stored codes; "COMPLETOS", for
        // example, is stored as 1.
        QString nombres, paterno, materno, documento, expedido, celular = "7654321", correo = "x@y.bo";
        QString profesion = "QUIMICO FARMACEUTICO", cargo = "RESPONSABLE", datos = "COMPLETOS";
    };
    // Gives the combo the focus before changing it, as a user would. findText returns -1 for a
    // text that is not an entry, which leaves the combo without a selection, so a misspelt text
    // looks like an unfilled field.
    static void Elegir(QWidget* registro, const char* combo, const QString& texto)
    {
        auto* cbo = Control<QComboBox>(registro, combo);
        cbo->setFocus();
        cbo->setCurrentIndex(cbo->findText(texto));
    }
    // Escribe caja por caja en el orden dado (la última cambiada decide la lista de parecidos).
    static void Escribir(QWidget* registro, const Escrito& e,
                         const QStringList& orden = {"TxtIde", "TxtNom", "TxtApe", "TxtApm"})
    {
        // Keyed by control name so that orden alone decides the typing sequence. A name in orden
        // that is not one of these four makes at() throw.
        const std::map<QString, QString> textos = {{"TxtNom", e.nombres},
                                                   {"TxtApe", e.paterno},
                                                   {"TxtApm", e.materno},
                                                   {"TxtIde", e.documento}};
        for (const QString& caja : orden) {
            auto* txt = Control(registro, caja.toLatin1().constData());
            // Empties the box with keystrokes instead of clear(), then types. Without this step,
            // text already in the box would be joined to the new text when a window is filled a
            // second time.
            txt->setFocus();
            txt->selectAll();
            QTest::keyClick(txt, Qt::Key_Backspace);
            Teclear(txt, textos.at(caja));
        }
        // The remaining fields come after the four boxes, so the last entry of orden stays the
        // last of those boxes to change.
        Elegir(registro, "CboExp", e.expedido);
        Control(registro, "TxtCel")->setFocus();
        Teclear(Control(registro, "TxtCel"), e.celular);
        Control(registro, "TxtCor")->setFocus();
        Teclear(Control(registro, "TxtCor"), e.correo);
        Elegir(registro, "CboPro", e.profesion);
        Elegir(registro, "CboCar", e.cargo);
        Elegir(registro, "CboDat", e.datos);
    }
    // Starts at row 0, since this grid is read without a heading row, unlike the main list. Blank
    // rows are skipped, so an empty result means that no similar representative is shown.
    static QStringList Similares(QWidget* registro)
    {
        QStringList lineas;
        auto* lista = Control<Grilla>(registro, "VfxSim");
        for (int fila = 0; fila < lista->Filas(); ++fila)
            if (!lista->Texto(fila, 0).isEmpty()) lineas << lista->Texto(fila, 0);
        return lineas;
    }
    // Serves both windows, as the button has the same name in each. In the registration window the
    // click runs the field checks and may then ask to save, so the reply has to be queued first.
    static void Aceptar(QWidget* ventana)
    {
        QTest::mouseClick(Control<QPushButton>(ventana, "CmdAceptar"), Qt::LeftButton);
    }
};

// ---------------------------------------------------------------- el selector por código

// Los ids en el orden de apellidos.
const QStringList kActivos = {"2", "1"};
// The delivered text is names and surnames, a comma, the document number and the abbreviation of
// the place of issue; RepSts follows as a separate argument.
const char* const kLuis = "CargarRepresentante(2 | LUIS ARCE VACA, 456 SC | 0)";
const char* const kAna = "CargarRepresentante(1 | ANA PEREZ ROJAS, 123 LP | 1)";

// Each entry holds the code, the ids listed in order, the id to take and the call expected. Most
// codes list active rows without row 0; QumPunCpt adds row 0, which sorts last; AdmHerSal and
// AlmRepEnt add the inactive JUAN as well; AdmModRep shows JUAN but not row 0.
const EntregaContacto kEntregasRepresentante[] = {
    {"AlmEnt", kActivos, "2", kLuis},
    {"AlmPos", kActivos, "1", kAna},
    {"AlmNeg", kActivos, "2", kLuis},
    {"DisDis", kActivos, "1", kAna},
    {"QumPunRegImm", kActivos, "2", kLuis},
    {"QumPunRegRaa", kActivos, "1", kAna},
    {"QumPunCpt", {"2", "1", "0"}, "0", "CargarRepresentante(0 | Sin Representante Definido, 0 SD | 1)"},
    {"AdmHerSal", {"2", "3", "1", "0"}, "3", "CargarRepresentante(3 | JUAN MAMANI QUISPE, 789 LP | 1)"},
    {"AdmModImm", kActivos, "2", kLuis},
    {"AdmModRaa", kActivos, "1", kAna},
    {"AdmModRep", {"2", "3", "1"}, "3", "CargarRepresentante(3)"},
    {"AlmRepEnt", {"2", "3", "1", "0"}, "1", ""},
};

// Joins the seeded fixture with the table entry, so each code runs as a separate test on its own
// fresh rows.
class EntregaPorCodigo : public Representantes, public ::testing::WithParamInterface<EntregaContacto> {};

// The second code passed is chosen to differ from the one under test: AlmEnt is paired with
// AlmPos, and the other codes with AlmEnt. The pair with "0" ties row 0 to the refusal expected
// when someone tries to inactivate it.
TEST_P(EntregaPorCodigo, ListaLosSuyosRechazaInactivarLaFilaCeroYEntregaAlReceptorDelCodigo)
{
    // La fila 0, donde se lista, nunca se inactiva.
    ComprobarEntrega<ReceptorRepresentante, RepresentanteAnotador>(GetParam(),
                                                                   GetParam().codigo == QString("AlmEnt") ? "AlmPos"
                                                                                                          : "AlmEnt",
                                                                   {{"0", Necesario("Sin Representante Definido")}},
                                                                   Activo);
}

INSTANTIATE_TEST_SUITE_P(Codigos, EntregaPorCodigo, ::testing::ValuesIn(kEntregasRepresentante));

TEST_F(Representantes, LaVentanaSusColumnasYLaBarra)
{
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    EXPECT_EQ(selector->windowTitle(), "Lista de Representantes");
    Grilla* lista = Lista(selector);
    ASSERT_EQ(lista->Columnas(), 7);
    QStringList titulos;
    QList<int> anchos;
    for (int columna = 0; columna < 7; ++columna) {
        // Row 0 of the main list holds the headings, so a list with no representatives still
        // reports one row.
        titulos << lista->Texto(0, columna).trimmed();
        anchos << lista->AnchoColumna(columna);
    }
    EXPECT_EQ(titulos,
              QStringList({"Id", "Nombres", "Apelidos", "Doc. de Identidad", "Teléfono/Celular", "RepSts", "A"}));
    // The columns Id, RepSts and A have width 0 and so are not seen, but their cells keep values
    // that the tests read by column number.
    EXPECT_EQ(anchos, QList<int>({0, 3800, 6000, 2000, 2000, 0, 0}));
    // RepSts in list order: LUIS 0, then ANA 1.
    EXPECT_EQ(Columna(selector, 5), QStringList({"0", "1"}));
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    QStringList entradas;
    for (int i = 0; i < columnas->count(); ++i) entradas << columnas->itemText(i);
    EXPECT_EQ(entradas, QStringList({"Representante", "Documento de Identidad", "Teléfono/Celular"}));
    EXPECT_EQ(columnas->currentText(), "Representante");
    // La búsqueda lleva su rótulo, como en las demás listas.
    const auto rotulos = selector->findChildren<QLabel*>();
    const auto rotulo = std::find_if(rotulos.begin(), rotulos.end(),
                                     [](const QLabel* r) { return r->text() == QStringLiteral("Buscar por:"); });
    ASSERT_NE(rotulo, rotulos.end());
    // The buddy link makes the label belong to the column combo, so checking it proves more than
    // the label's mere presence.
    EXPECT_EQ((*rotulo)->buddy(), columnas);
    EXPECT_TRUE((*rotulo)->isVisible());
    // Searching by name uses the TxtBu boxes, and the other two search columns use the single
    // TxtBus. The combo decides which is visible, and it starts on Representante.
    EXPECT_TRUE(Control(selector, "TxtBu1")->isVisible());
    EXPECT_FALSE(Control(selector, "TxtBus")->isVisible());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled());
}

TEST_F(Representantes, BajoModificacionesSeVenLosActivosYNoSeRegistra)
{
    FrmOtrLisRep* selector = Abrir("AdmModRep");
    // The 320 given to the mark column is taken from the surnames: 6000 - 320 = 5680, so the total
    // width stays the same.
    EXPECT_EQ(Lista(selector)->AnchoColumna(2), 5680);
    EXPECT_EQ(Lista(selector)->AnchoColumna(6), 320);
    // In the order 2, 3, 1 the marks are active, inactive, active: the empty box is JUAN.
    EXPECT_EQ(Columna(selector, 6), QStringList({"☒", "☐", "☒"}));
    EXPECT_FALSE(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled());
}

TEST_F(Representantes, BuscaPorNombresApellidosDocumentoYTelefonoConTextoLiteral)
{
    // A second PEREZ whose document, 1234, begins with ANA's 123. This makes the tie on the first
    // surname visible, with LUNA before ROJAS, and gives the document search two matches.
    Representante(4, "ANDRES", "PEREZ", "LUNA", "1234", "07", 1, 1);
    // A phone that contains a percent sign, needed to tell a literal search from an SQL pattern.
    EscribirBase(Base(), "UPDATE TblRepresentantes SET RepCel = '6%1' WHERE RepId = 4");
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    // Enter busca sin haber tecleado antes: los selectores no esperan al primer carácter.
    Control(selector, "TxtBu1")->setFocus();
    QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Return);
    EXPECT_EQ(Columna(selector, 0), QStringList({"2", "4", "1"}));

    // JUAN contains "AN" too but is inactive, so he stays out; LUIS does not match.
    Buscar(selector, "TxtBu1", "an");
    EXPECT_EQ(Columna(selector, 0), QStringList({"4", "1"}));
    // "LU" begins both LUIS and LUNA, yet only ANDRES is listed: the third box looks at the second
    // surname, not at the names.
    Buscar(selector, "TxtBu3", "LU");
    EXPECT_EQ(Columna(selector, 0), QStringList({"4"}));

    auto* columnas = Control<QComboBox>(selector, "CboCol");
    columnas->setCurrentIndex(1);
    EXPECT_TRUE(Control(selector, "TxtBus")->isVisible());
    // Matches by the beginning of the number, so both 123 and 1234 appear, still in surname order.
    Buscar(selector, "TxtBus", "123");
    EXPECT_EQ(Columna(selector, 0), QStringList({"4", "1"}));
    columnas->setCurrentIndex(2);
    Buscar(selector, "TxtBus", "6%");
    EXPECT_EQ(Columna(selector, 0), QStringList({"4"}));
    servicios.Limpiar();
    // As an SQL wildcard this would list everyone. Taken literally from the start of the phone it
    // matches nobody, since 6%1 has the sign in the middle. One row, the heading, is left.
    Buscar(selector, "TxtBus", "%");
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay representantes con esa búsqueda."}));
    // A search without results keeps the search controls enabled so another can be tried, unlike a
    // list that has no representatives at all.
    EXPECT_TRUE(Control<QComboBox>(selector, "CboCol")->isEnabled());
}

TEST_F(Representantes, ListaLosPrimeros50PorApellidosTambienAlBuscar)
{
    {
        // One transaction covers the 60 inserts, and nothing is kept unless Confirmar is reached.
        // The inner block ends the transaction object before the selector opens and queries the
        // base.
        Transaccion transaccion(Base());
        // The number is padded to two digits so that text order equals numeric order: "BENITEZ 02"
        // sorts before "BENITEZ 10". Ids run from 10 to 69.
        for (int i = 0; i < 60; ++i)
            Representante(10 + i, "ZOE", QString("BENITEZ %1").arg(i, 2, 10, QChar('0')), "X", QString::number(900 + i),
                          "02", 1, 1);
        transaccion.Confirmar();
    }
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    // Of 62 active rows, 50 are listed, plus the heading row. ARCE comes first, followed by
    // BENITEZ 00 and 01, which are ids 10 and 11.
    ASSERT_EQ(Lista(selector)->Filas(), 51);
    EXPECT_EQ(Columna(selector, 0).mid(0, 3), QStringList({"2", "10", "11"}));
    // All 60 ZOE rows match, so the limit of 50 has to apply to the search as well.
    Buscar(selector, "TxtBu1", "Z");
    EXPECT_EQ(Lista(selector)->Filas(), 51);
}

TEST_F(Representantes, AceptarSinLaFilaGrisAvisaYEscapeCierraSinEntregar)
{
    RepresentanteAnotador receptor;
    // Ties the receiver to the code for the life of this object. The receiver is declared first so
    // that it is destroyed last and outlives its registration.
    InscripcionReceptor<ReceptorRepresentante> inscripcion({"AlmEnt"}, &receptor);
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    // The search lists rows but chooses none, which is the state in which Aceptar must refuse and
    // keep the window open.
    Buscar(selector, "TxtBu1", "A");
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.UltimoTexto(), kElegir);
    EXPECT_TRUE(selector->isVisible());
    QTest::keyClick(Control(selector, "TxtBu1"), Qt::Key_Escape);
    EXPECT_FALSE(selector->isVisible());
    EXPECT_TRUE(receptor.llamadas.isEmpty());
}

// ---------------------------------------------------------------- inactivar

// Otra copia del programa, en otro proceso, movió la etapa con el selector abierto: inactivar
// se niega con un solo aviso y el representante sigue activo.
TEST_F(Representantes, InactivarConLaEtapaMovidaPorOtroProcesoNoEscribeNada)
{
    // The order of these steps builds the conflict: stage 6 is stored and loaded by this process,
    // the selector opens, and then another process records 7. Recording it earlier would leave
    // nothing out of step with the open window.
    EscribirBase(Base(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 6, '2026-01-01')");
    CargarEtapa();
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    OtroProcesoRegistraEtapa(RutaBaseDatos(), 7);
    // Both questions get a Yes, so the refusal appears as the third text: the stage is compared
    // after the user has confirmed, just when the write is due.
    servicios.Responder({true, true});
    Tomar(selector, "2");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    const QString luis = "LUIS ARCE VACA";
    EXPECT_EQ(servicios.Textos(),
              QStringList({Pregunta(luis), Confirmacion(luis),
                           "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
                           "No se guardó nada: ingrese nuevamente al Sistema QUMA."}));
    EXPECT_EQ(Activo(2), 1);
    EXPECT_EQ(Columna(selector, 0), kActivos);
}

TEST_F(Representantes, InactivarPideLasDosRespuestasYSacaLaFila)
{
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    const QString luis = "LUIS ARCE VACA";
    // Covers a No to the first question and a No to the second. The first element names its type
    // because a bare brace list gives auto nothing to deduce.
    for (const auto& respuestas : {std::initializer_list<bool>{false}, {true, false}}) {
        servicios.Limpiar();
        servicios.Responder(respuestas);
        Tomar(selector, "2");
        QTest::keyClick(Lista(selector), Qt::Key_Delete);
        // After either No the row is still active, still listed and still highlighted in grey.
        EXPECT_EQ(Activo(2), 1);
        EXPECT_EQ(Columna(selector, 0), kActivos);
        EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);
    }
    servicios.Limpiar();
    servicios.Responder({true, true});
    // Tomar is not called again: the row chosen in the last round is still selected after the No,
    // and Supr acts on it.
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(), QStringList({Pregunta(luis), Confirmacion(luis), kInactivado}));
    EXPECT_EQ(Activo(2), 0);
    EXPECT_EQ(Columna(selector, 0), QStringList({"1"}));
    // With the row gone, the selection, the focus and Aceptar remain usable, so the user can carry
    // on with ANA.
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);
    EXPECT_TRUE(Lista(selector)->hasFocus());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdAceptar")->isEnabled());
}

TEST_F(Representantes, SinFilasSeDeshabilitaLaListaYRegistrarSigueHastaListarElNuevo)
{
    // Leaves ANA as the sole active row, so that inactivating her empties the list.
    EscribirBase(Base(), "UPDATE TblRepresentantes SET RepAct = 0 WHERE RepId = 2");
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    ASSERT_EQ(Columna(selector, 0), QStringList({"1"}));
    servicios.Responder({true, true});
    Tomar(selector, "1");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    // CmdRegistrar is missing from these names because it has to stay enabled: it is the way out
    // of an empty list, and is clicked further down.
    for (const char* nombre :
         {"CboCol", "TxtBus", "TxtBu1", "TxtBu2", "TxtBu3", "CmdBuscar", "ChkBus", "VfxLis", "CmdAceptar"})
        EXPECT_FALSE(Control<QWidget>(selector, nombre)->isEnabled()) << nombre;
    auto* cancelar = Control<QPushButton>(selector, "CmdCancelar");
    EXPECT_TRUE(cancelar->hasFocus());
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);
    // Aceptar gives up its default role along with being disabled, and the focus and the yellow
    // move to Cancelar.
    EXPECT_FALSE(Control<QPushButton>(selector, "CmdAceptar")->isDefault());

    // Un primer representante desde la lista vacía.
    RepresentanteAnotador receptor;
    InscripcionReceptor<ReceptorRepresentante> inscripcion({"AlmEnt"}, &receptor);
    servicios.Limpiar();
    servicios.Responder({true});
    // The expectations inside the callback count for nothing if the window never appears, so this
    // flag proves that the callback ran.
    bool registrado = false;
    CuandoSeMuestre<FrmOtrRegRep>([&](FrmOtrRegRep* registro) {
        EXPECT_EQ(registro->windowTitle(), "Registrar Representante");
        Escribir(registro, {"ROSA", "VARGAS", "LIMA", "555", "SC"});
        Aceptar(registro);
        registrado = true;
    });
    AlAbrirMenuOpcion("Nuevo", [](QMenu* menu) {
        // Both options are offered even though there is no row to modify.
        EXPECT_EQ(TitulosVisibles(menu), QStringList({"Nuevo", "Modificar"}));
    });
    QTest::mouseClick(Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
    ASSERT_TRUE(registrado);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del representante. (ROSA VARGAS LIMA)?",
                                               "Los registros se guardaron correctamente."}));
    // The highest id was 3, so the new row is 4. It is listed without a new search, and that
    // brings the disabled controls back.
    EXPECT_EQ(Columna(selector, 0), QStringList({"4"}));
    EXPECT_TRUE(Lista(selector)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdAceptar")->isEnabled());
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);
    // Un solo botón amarillo: "&Aceptar", el que Enter pulsa.
    QStringList amarillos;
    for (const QPushButton* boton : selector->findChildren<QPushButton*>())
        if (ColorFondo(boton) == kColorAmarillo) amarillos << boton->objectName();
    EXPECT_EQ(amarillos, QStringList({"CmdAceptar"}));
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarRepresentante(4 | ROSA VARGAS LIMA, 555 SC | 1)"}));
}

TEST_F(Representantes, SinRepresentantesAvisaAlAbrir)
{
    // Row 0 is made inactive too, leaving no active representative for any code.
    EscribirBase(Base(), "UPDATE TblRepresentantes SET RepAct = 0");
    FrmOtrLisRep* selector = Abrir("DisDis");
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay representantes registrados."}));
    EXPECT_FALSE(Lista(selector)->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled());
    // Supr sobre la lista sin filas no hace nada.
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    // The count is still the single notice from opening, so Supr asked nothing.
    EXPECT_EQ(servicios.Textos().size(), 1);
}

// ---------------------------------------------------------------- registrar desde el selector

TEST_F(Representantes, ModificarSinFilaElegidaAvisaYSinElegirNadaElBotonQuedaAmarillo)
{
    FrmOtrLisRep* selector = Abrir("AlmEnt");
    auto* registrar = Control<QPushButton>(selector, "CmdRegistrar");
    // Puts the focus away from the grid first, so that finding it there afterwards proves the
    // warning moved it.
    Control(selector, "TxtBu1")->setFocus();
    AlAbrirMenuOpcion("Modificar");
    QTest::mouseClick(registrar, Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList({kElegirModificar}));
    // Asks the window for its focus widget instead of using hasFocus(), which would also require
    // the window to be the active one.
    EXPECT_EQ(selector->focusWidget(), Lista(selector));
    EXPECT_TRUE(VentanasDeClase<FrmOtrRegRep>().isEmpty());

    AlAbrirMenuOpcion("");
    QTest::mouseClick(registrar, Qt::LeftButton);
    // Confirms that the expected menus did open; otherwise a click that showed no menu could pass
    // the focus check below.
    EXPECT_EQ(MenusSinAbrir(), 0);
    EXPECT_EQ(selector->focusWidget(), registrar);
    EXPECT_EQ(ColorFondo(registrar), kColorAmarillo);
}

TEST_F(Representantes, ModificarUnInactivoLoActivaYElSelectorMuestraSoloEse)
{
    RepresentanteAnotador receptor;
    InscripcionReceptor<ReceptorRepresentante> inscripcion({"AdmHerSal"}, &receptor);
    FrmOtrLisRep* selector = Abrir("AdmHerSal");
    Tomar(selector, "3");
    servicios.Responder({true});
    bool modificado = false;
    CuandoSeMuestre<FrmOtrRegRep>([&](FrmOtrRegRep* registro) {
        EXPECT_EQ(registro->windowTitle(), "Modificar Representante");
        EXPECT_EQ(Control(registro, "TxtNom")->text(), "JUAN");
        EXPECT_EQ(Control<QComboBox>(registro, "CboExp")->currentText(), "LP");
        EXPECT_EQ(Control<QComboBox>(registro, "CboCar")->currentText(), "RESPONSABLE");
        EXPECT_EQ(Control<QComboBox>(registro, "CboDat")->currentText(), "COMPLETOS");
        // El número sin cambiar no se compara, aunque ya esté registrado.
        Control(registro, "TxtCel")->setFocus();
        // Teclear adds to what is there, so the stored 70000000 has to be removed before typing
        // 222.
        Control(registro, "TxtCel")->clear();
        Teclear(Control(registro, "TxtCel"), "222");
        Aceptar(registro);
        modificado = true;
    });
    AlAbrirMenuOpcion("Modificar");
    QTest::mouseClick(Control<QPushButton>(selector, "CmdRegistrar"), Qt::LeftButton);
    ASSERT_TRUE(modificado);
    // The saved id is left in IdSeleccionado.
    EXPECT_EQ(IdSeleccionado, 3);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar las modificaciones del representante. (JUAN MAMANI QUISPE)?",
                           "Los registros se modificaron correctamente."}));
    // The last value is RepAct. JUAN started with 0 and nobody touched that field, so saving a
    // modification is what activates him.
    EXPECT_EQ(Fila(3), "JUAN | MAMANI | QUISPE | 789 | 02 | 222 | a@b.bo | 1 | 1 | 1 | 1");
    // The list shrinks from four rows to the modified one, and its phone column already shows the
    // new value.
    EXPECT_EQ(Columna(selector, 0), QStringList({"3"}));
    EXPECT_EQ(Columna(selector, 4), QStringList({"222"}));
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarRepresentante(3 | JUAN MAMANI QUISPE, 789 LP | 1)"}));
}

// ---------------------------------------------------------------- el registro

TEST_F(Representantes, NuevoConNombresParecidosSeRechazaConLosCuatroCamposRojos)
{
    // true opens the window for a new representative; false, used further on, opens the one whose
    // id follows.
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    // TxtNom is typed last so that it is the box deciding the list of similar ones.
    Escribir(registro, {"ANABEL", "PEREZ", "ROJAS", "999", "LP"}, {"TxtIde", "TxtApe", "TxtApm", "TxtNom"});
    EXPECT_TRUE(Similares(registro).isEmpty());
    // "ANABEL" no empieza como "ANA": la lista queda vacía; "AN" sí.
    Control(registro, "TxtNom")->setFocus();
    Control(registro, "TxtNom")->clear();
    Teclear(Control(registro, "TxtNom"), "AN");
    // The stored name has to begin with what was typed: ANA begins with "AN" but not with
    // "ANABEL". Both surnames match as well.
    EXPECT_EQ(Similares(registro), QStringList({"ANA, PEREZ ROJAS, 123"}));
    // Refused although document 999 is new: the match on names is enough. No question is asked, so
    // no reply is queued.
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({"Este representante ya fué registrado."}));
    for (const char* nombre : {"TxtNom", "TxtApe", "TxtApm", "TxtIde"})
        EXPECT_EQ(ColorFondo(Control(registro, nombre)), kColorRojo) << nombre;
    EXPECT_TRUE(Control<QPushButton>(registro, "CmdAceptar")->hasFocus());
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblRepresentantes").toInt(), 4);

    // Los inactivos también cuentan, por el comienzo del documento.
    Control(registro, "TxtIde")->setFocus();
    Control(registro, "TxtIde")->clear();
    // Typing in TxtIde switches the comparison to the document: "78" finds 789 even though the
    // names in the other boxes belong to someone else.
    Teclear(Control(registro, "TxtIde"), "78");
    EXPECT_EQ(Similares(registro), QStringList({"JUAN, MAMANI QUISPE, 789"}));
    // Un número que empieza con 0 sólo vacía la lista.
    Control(registro, "TxtIde")->clear();
    Teclear(Control(registro, "TxtIde"), "07");
    EXPECT_TRUE(Similares(registro).isEmpty());
}

TEST_F(Representantes, ElDocumentoEsUnicoPorLugarDeExpedicionSalvoElCero)
{
    // Three replies for three saves: ROSA in SC, PEDRO and MARIO. The first attempt is refused
    // before any question and uses none. The replies have to outlast the Limpiar further down, and
    // the last line checks that none is left over.
    servicios.Responder({true, true, true});
    // 123 ya es de ANA en LP; en SC se puede.
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"ROSA", "VARGAS", "LIMA", "123", "LP"});
    // The last box typed was TxtApm, so the list compares names and does not reveal the repeated
    // document; it is the check in Aceptar that finds it.
    EXPECT_TRUE(Similares(registro).isEmpty());
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({"Este documento de identidad ya fue registrado."}));
    EXPECT_TRUE(Control(registro, "TxtIde")->hasFocus());
    EXPECT_EQ(ColorFondo(Control<QComboBox>(registro, "CboExp")), kColorAmarillo);
    EXPECT_TRUE(registro->isVisible());

    // Changing the place alone is enough: 123 with 07 is a different pair from ANA's 123 with 02.
    Elegir(registro, "CboExp", "SC");
    servicios.Limpiar();
    Aceptar(registro);
    EXPECT_FALSE(registro->isVisible());
    EXPECT_EQ(Fila(4), "ROSA | VARGAS | LIMA | 123 | 07 | 7654321 | x@y.bo | 1 | 1 | 1 | 1");

    // "0", la persona sin documento, dos veces en el mismo lugar.
    for (const auto& [id, nombres] : {std::pair{5, "PEDRO"}, std::pair{6, "MARIO"}}) {
        FrmOtrRegRep* otro = AbrirRegistro(true, 0);
        Escribir(otro, {nombres, "SOSA", "CRUZ", "0", "SD", "1", "p@q.bo", "OTRO", "OTRO", "INCOMPLETOS"});
        Aceptar(otro);
        EXPECT_FALSE(otro->isVisible()) << nombres;
        // SD, OTRO, OTRO and INCOMPLETOS are each stored as 0, while RepAct is 1: incomplete data
        // do not make a new representative inactive.
        EXPECT_EQ(Fila(id), QString(nombres) + " | SOSA | CRUZ | 0 | 0 | 1 | p@q.bo | 0 | 0 | 0 | 1");
    }
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
}

TEST_F(Representantes, ModificarCambiandoElNumeroLoComparaConLosDemas)
{
    FrmOtrRegRep* registro = AbrirRegistro(false, 1);
    EXPECT_EQ(Control<QComboBox>(registro, "CboDat")->currentText(), "COMPLETOS");
    Control(registro, "TxtIde")->setFocus();
    Control(registro, "TxtIde")->clear();
    // 456 with SC is exactly LUIS's pair, so the save is refused. With LP the same number is free.
    Teclear(Control(registro, "TxtIde"), "456");
    Elegir(registro, "CboExp", "SC");
    // En modificar no hay lista de parecidos.
    EXPECT_TRUE(Similares(registro).isEmpty());
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({"Este documento de identidad ya fue registrado."}));

    Elegir(registro, "CboExp", "LP");
    servicios.Limpiar();
    servicios.Responder({true});
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar las modificaciones del representante. (ANA PEREZ ROJAS)?",
                           "Los registros se modificaron correctamente."}));
    // Document changed, place still 02, and the fields nobody touched keep their seeded values.
    EXPECT_EQ(Fila(1), "ANA | PEREZ | ROJAS | 456 | 02 | 70000000 | a@b.bo | 1 | 1 | 1 | 1");
}

TEST_F(Representantes, LasComprobacionesVanEnOrdenYLosNombresSeRecortan)
{
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    // One step: the control to fill, what to put in it, the message Aceptar must then give, and
    // the control that must receive the focus.
    struct Caso {
        const char* caja;
        const char* texto;
        const char* mensaje;
        const char* foco;
    };
    // Cada caso llena un campo más; el mensaje es el del primer campo que falta.
    const Caso casos[] = {
        {"TxtNom", "  ", "Registrar el o los nombres.", "TxtNom"},
        {"TxtNom", " ROSA ", "Registrar el apellido paterno.", "TxtApe"},
        {"TxtApe", "VARGAS", "Registrar el apellido materno.", "TxtApm"},
        {"TxtApm", "LIMA", "Registrar el número de documento de identidad.", "TxtIde"},
        {"TxtIde", "555", "Seleccionar el lugar de expedición.", "CboExp"},
        {"CboExp", "SC", "Registrar el número de celular.", "TxtCel"},
        {"TxtCel", "7", "Registrar la dirección de correo electrónico.", "TxtCor"},
        {"TxtCor", "r@v.bo", "Seleccionar la profesión.", "CboPro"},
        {"CboPro", "OTRO", "Seleccionar el cargo.", "CboCar"},
        {"CboCar", "OTRO", "Seleccionar de que manera se registraron los datos.", "CboDat"},
    };
    // The same window serves for the whole table, so each step builds on the previous ones and the
    // entries cannot be reordered or run alone. Blanks alone count as missing: after the first
    // step the names are still requested.
    for (const Caso& caso : casos) {
        // The prefix of the control name decides between picking an entry and typing.
        if (QString(caso.caja).startsWith("Cbo")) {
            Elegir(registro, caso.caja, caso.texto);
        } else {
            Control(registro, caso.caja)->setFocus();
            Teclear(Control(registro, caso.caja), caso.texto);
        }
        servicios.Limpiar();
        Aceptar(registro);
        EXPECT_EQ(servicios.Textos(), QStringList({caso.mensaje})) << caso.caja;
        EXPECT_EQ(registro->focusWidget(), Control<QWidget>(registro, caso.foco)) << caso.caja;
    }
    // The spaces typed around the name in the first two steps are gone from the box itself, not
    // just from the saved value.
    EXPECT_EQ(Control(registro, "TxtNom")->text(), "ROSA");
    // Un No a la pregunta no guarda nada y deja "&Aceptar" amarillo.
    Elegir(registro, "CboDat", "INCOMPLETOS");
    servicios.Limpiar();
    servicios.Responder({false});
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del representante. (ROSA VARGAS LIMA)?"}));
    EXPECT_EQ(ColorFondo(Control<QPushButton>(registro, "CmdAceptar")), kColorAmarillo);
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblRepresentantes").toInt(), 4);
}

TEST_F(Representantes, LasTeclasDeCadaCajaYEnterPasaAlSiguiente)
{
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    Control(registro, "TxtNom")->setFocus();
    Teclear(Control(registro, "TxtNom"), "ñandú 1");
    // Letters become capitals, the accent on ú is dropped but Ñ is kept, the space stays and the
    // digit is rejected.
    EXPECT_EQ(Control(registro, "TxtNom")->text(), "ÑANDU ");
    QTest::keyClick(Control(registro, "TxtNom"), Qt::Key_Return);
    EXPECT_TRUE(Control(registro, "TxtApe")->hasFocus());
    Control(registro, "TxtIde")->setFocus();
    Teclear(Control(registro, "TxtIde"), "12a 3");
    // Letters and spaces are rejected in the document box, leaving 123.
    EXPECT_EQ(Control(registro, "TxtIde")->text(), "123");
    Control(registro, "TxtCor")->setFocus();
    Teclear(Control(registro, "TxtCor"), "Ana Q@x.BO");
    // The mail box works the other way round: it lowers the capitals and drops the space.
    EXPECT_EQ(Control(registro, "TxtCor")->text(), "anaq@x.bo");
    Elegir(registro, "CboDat", "COMPLETOS");
    QTest::keyClick(Control<QComboBox>(registro, "CboDat"), Qt::Key_Return);
    EXPECT_TRUE(Control<QPushButton>(registro, "CmdAceptar")->hasFocus());
    // Enter on the last field moves to Aceptar without pressing it, so the window is still open.
    EXPECT_TRUE(registro->isVisible());
}

// La clave nueva se lee dentro de la transacción del guardado: la mayor más uno.
TEST_F(Representantes, ElNuevoTomaLaClaveMayorMasUno)
{
    // Leaves ids 0, 1, 2 and 40. The expected 41 tells the highest id plus one apart from the
    // number of rows, 4, and from the first gap, 3.
    EscribirBase(Base(), "UPDATE TblRepresentantes SET RepId = 40 WHERE RepId = 3");
    servicios.Responder({true});
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"ROSA", "VARGAS", "LIMA", "555", "SC"});
    Aceptar(registro);
    EXPECT_EQ(Base().Valor("SELECT RepId FROM TblRepresentantes WHERE RepNom = 'ROSA'").toInt(), 41);
}

// Un fallo de la base a mitad del guardado no deja nada escrito y la ventana sigue.
TEST_F(Representantes, UnFalloAlGuardarNoDejaNadaYMuestraACError)
{
    // The trigger aborts updates on TblAdministrativos, a table the save also writes to. That
    // makes the save fail from inside the base with no change to the program.
    EscribirBase(Base(),
                 "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'disco'); END");
    servicios.Responder({true});
    FrmOtrRegRep* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"ROSA", "VARGAS", "LIMA", "555", "SC"});
    Aceptar(registro);
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // Still the four seeded rows: ROSA is not left behind when another part of the same save
    // fails.
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblRepresentantes").toInt(), 4);
    EXPECT_TRUE(registro->isVisible());
    // The window has to be enabled again after the error, or the user could neither retry nor
    // cancel.
    EXPECT_TRUE(registro->isEnabled());
}
