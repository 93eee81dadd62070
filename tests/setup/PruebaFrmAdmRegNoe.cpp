/*
 * Drives one registration window in its three variants (medicines, supplies and reagents) and
 * checks the result both on screen and in the database. A Gemela record carries what differs
 * between them: widget names, tables, code prefix and class number. Abrir stores that record and
 * looks up the widgets, so the other helpers of the fixture depend on it having run first.
 * Guardado puts rows straight into the tables, Registrar goes through the boxes and buttons, and
 * Registro reads back what was stored. Answers to the window's questions are queued in servicios
 * before the click that triggers them. The parameterised suites repeat a test per variant or per
 * case, while the plain tests choose their variants themselves.
 */
#include "ApoyoFrmAdmRegPrgNoe.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "setup/widgets/FrmAdmRegNoe.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Selecciones.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "support/UsuarioSimulado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Lo que la prueba necesita saber de cada gemela.
struct Gemela {
    // Opens the window and also names the parameterised test, so it must stay unique and hold only
    // letters, digits or underscores.
    const char* codigo;
    const char* ventana;
    const char* grilla;
    // Object names of the second and third boxes. Whatever they are called, their texts end up in
    // the Fof and Con columns.
    const char* segunda;
    const char* tercera;
    const char* registro;  // tabla propia
    const char* esencial;  // lista esencial de la clase
    const char* campo;     // prefijo de los campos
    const char* prefijo;   // del código
    // Goes to CodigoNuevoNoEsencial and into SelTip of TblSeleccion, so it has to match the class
    // the window registers.
    int clase;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as Gemela. Without it a failure would show the raw bytes of the struct.
void PrintTo(const Gemela& gemela, std::ostream* salida) { *salida << gemela.codigo; }

const Gemela kMedicamentos{"AdmRegMed",          "FrmAdmRegMed",    "VfxMed", "TxtFof", "TxtCon",
                           "TblMedicamentosNoe", "TblMedicamentos", "Med",    "OM",     4};
const Gemela kInsumos{"AdmRegIns",     "FrmAdmRegIns", "VfxIns", "TxtPre", "TxtUni",
                      "TblInsumosNoe", "TblInsumos",   "Ins",    "OI",     5};
const Gemela kReactivos{"AdmRegRea",       "FrmAdmRegRea", "VfxRea", "TxtPre", "TxtUni",
                        "TblReactivosNoe", "TblReactivos", "Rea",    "OR",     6};

// Holds the widgets of the variant opened last. The window owns them, so the pointers are useless
// once it is closed and until Abrir runs again.
class VentanaNoEsenciales : public RegistroPropioPrueba {
protected:
    void Abrir(const Gemela& gemela)
    {
        // Only the address is kept, so the record must outlive the test body. The constants above
        // and the reference from GetParam both do.
        g = &gemela;
        AbrirVentana(QString::fromLatin1(gemela.codigo));
        vfx = Control<Grilla>(gemela.grilla);
        txtNom = Control<QLineEdit>("TxtNom");
        txt2 = Control<QLineEdit>(gemela.segunda);
        txt3 = Control<QLineEdit>(gemela.tercera);
        aceptar = Control<QPushButton>("CmdAceptar");
        nuevo = Control<QPushButton>("CmdNuevo");
        cancelar = Control<QPushButton>("CmdCancelar");
    }

    // Una fila guardada en el registro propio (o en la lista esencial) de la gemela abierta.
    void Guardado(const QString& codigo, const QString& nombre, const QString& forma, const QString& concentracion,
                  bool esencial = false) const
    {
        const QString tabla = QString::fromLatin1(esencial ? g->esencial : g->registro);
        const QString c = QString::fromLatin1(g->campo);
        // Table and column names cannot be bound as SQL parameters, so they are inserted as text
        // and only the values are bound. For medicines this gives TblMedicamentosNoe (MedCod,
        // MedNom, MedFof, MedCon). The row skips the window's checks and its change to capitals,
        // which the duplicate test relies on to store mixed case.
        Ejecutar(QString("INSERT INTO %1 (%2Cod, %2Nom, %2Fof, %2Con) VALUES (?, ?, ?, ?)").arg(tabla, c).toStdString(),
                 {codigo, nombre, forma, concentracion});
    }

    // Sorted by insertion, not by code, so last() is the row just saved. Sorted as text, OM10
    // would come before OM2.
    QStringList Registro() const
    {
        const QString c = QString::fromLatin1(g->campo);
        return Filas(QString("SELECT %1Cod, %1Nom, %1Fof, %1Con FROM %2 ORDER BY rowid")
                         .arg(c, QString::fromLatin1(g->registro))
                         .toStdString());
    }

    // Sends the text as typing, so the window's own handling of keys takes part. It does not clear
    // the box: a test that retypes one clears it first.
    static void Escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        Teclear(caja, texto);
    }

    // Fills the boxes in screen order. An empty text still gives its box the focus.
    void Escribir(const QString& nombre, const QString& segundo, const QString& tercero)
    {
        Escribir(txtNom, nombre);
        Escribir(txt2, segundo);
        Escribir(txt3, tercero);
    }

    // Escribe, acepta y responde Sí a la pregunta.
    void Registrar(const QString& nombre, const QString& segundo, const QString& tercero)
    {
        Clic(nuevo);
        Escribir(nombre, segundo, tercero);
        // The question is asked inside the click on Aceptar, so the answer has to be waiting
        // before it.
        servicios.Responder({true});
        Clic(aceptar);
    }

    const Gemela* g = nullptr;
    Grilla* vfx = nullptr;
    QLineEdit* txtNom = nullptr;
    QLineEdit* txt2 = nullptr;
    QLineEdit* txt3 = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

class CadaGemela : public VentanaNoEsenciales, public ::testing::WithParamInterface<Gemela> {};

}  // namespace

// Follows a complete registration: locked at first, saved with the texts trimmed and in capitals,
// then locked again with the saved values in view.
TEST_P(CadaGemela, RegistraConCodigoPropioYQuedaGuardadaSinSeleccionar)
{
    Abrir(GetParam());
    const QString p = QString::fromLatin1(g->prefijo);
    EXPECT_EQ(ventana->objectName(), g->ventana);
    EXPECT_FALSE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txt3), kColorSombraBoton);

    Registrar("  uno  ", " dos ", "tres ");
    // Position 0 is the question and position 1 the confirmation. value() gives an empty text if
    // the second never came, so the test fails without an out-of-range access.
    EXPECT_EQ(servicios.Textos().value(1), "Los registros se guardaron correctamente.");
    EXPECT_EQ(Registro(), QStringList{p + "1|UNO|DOS|TRES"});
    EXPECT_EQ(Filas("SELECT AdmUlt FROM TblAdministrativos"), QStringList{"2026-12-13"});
    // Registering adds to the variant's own table only; the item still has to be selected
    // elsewhere.
    EXPECT_EQ(Filas("SELECT count(*) FROM TblSeleccion WHERE SelId > 0"), QStringList{"0"});
    EXPECT_EQ(FilasGrilla(vfx), QStringList{p + "1|UNO|DOS|TRES"});
    EXPECT_EQ(txtNom->text(), "UNO");
    EXPECT_EQ(ColorFondo(txt2), kColorCeleste);
    EXPECT_FALSE(txt2->isEnabled());
    EXPECT_FALSE(vfx->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->hasFocus());

    // Con nueve registrados el siguiente lleva 10, sin ceros delante.
    for (int n = 2; n <= 9; ++n) Guardado(p + QString::number(n), "N" + QString::number(n), "F", "C");
    Registrar("DIEZ", "F", "C");
    EXPECT_EQ(Registro().last(), p + "10|DIEZ|F|C");

    // Cancelar en el estado guardado cierra la ventana sin preguntar.
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegNoe*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

// The next number follows the highest one found in both the register and the selection. Here the
// register holds 1 and 3 and the selection holds 4, so the result is 5. Counting rows would give
// 3, and looking at the register alone would give 4, both already taken.
TEST_P(CadaGemela, UnRegistroQuitadoNoHaceRepetirUnCodigo)
{
    Abrir(GetParam());
    const QString p = QString::fromLatin1(g->prefijo);
    // Tres registrados, uno quitado fuera del sistema, y el que sigue ya elegido en la selección.
    Guardado(p + "1", "A", "F", "C");
    Guardado(p + "3", "B", "F", "C");
    Ejecutar(
        "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelCos, SelPor, SelSal, "
        "SelDis, SelCla, SelAct) VALUES (1, ?, ?, 'X', 'F', 'C', '0', 10, 0, 0, 0, 0)",
        {g->clase, p + "4"});
    AbrirBaseDatos();
    // Asking for a code does not reserve it: the registration that follows still receives 5.
    EXPECT_EQ(CodigoNuevoNoEsencial(ConexionActual(), g->clase), p + "5");
    Registrar("NUEVO", "F", "C");
    EXPECT_EQ(Registro().last(), p + "5|NUEVO|F|C");
}

// The third argument names each test after its window code instead of its position.
INSTANTIATE_TEST_SUITE_P(Gemelas, CadaGemela, ::testing::Values(kMedicamentos, kInsumos, kReactivos),
                         [](const auto& info) { return std::string(info.param.codigo); });

TEST_F(VentanaNoEsenciales, NuevoListaLosPrimeros20YCancelarVuelveAlInicio)
{
    Abrir(kMedicamentos);
    // Inserted from 25 down to 1 so that insertion order cannot pass for name order. The two-digit
    // padding makes text order match the numbers: M02 comes before M10, whereas M2 would not.
    for (int n = 25; n >= 1; --n)
        Guardado("OM" + QString::number(n), QString("M%1").arg(n, 2, 10, QLatin1Char('0')), "F", "C");
    Clic(nuevo);
    const QStringList filas = FilasGrilla(vfx);
    ASSERT_EQ(filas.size(), 20);
    EXPECT_EQ(filas.first(), "OM1|M01|F|C");
    EXPECT_EQ(filas.last(), "OM20|M20|F|C");
    // Row 0 holds the headings, which FilasGrilla leaves out, since its first entry is OM1.
    EXPECT_EQ(vfx->Texto(0, 1), " Nombre Genérico");
    EXPECT_TRUE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txtNom), kColorBlanco);
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());

    Escribir(txtNom, "M1");
    // During entry Cancelar discards the text without asking and returns to the initial state.
    // Only the second click, from that state, closes the window.
    Clic(cancelar);
    EXPECT_EQ(txtNom->text(), "");
    EXPECT_FALSE(txtNom->isEnabled());
    EXPECT_EQ(ColorFondo(txtNom), kColorSombraBoton);
    EXPECT_EQ(vfx->Filas(), 0);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    EXPECT_TRUE(servicios.Textos().isEmpty());
    Clic(cancelar);
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegNoe*>(), nullptr);
}

TEST_F(VentanaNoEsenciales, LaBusquedaSigueLoEscritoHastaElSeptimoCaracterDelNombre)
{
    Abrir(kMedicamentos);
    Guardado("OM1", "PARACETAMOL", "JARABE", "120 MG");
    Guardado("OM2", "PARACETAMOL", "TABLETA", "500 MG");
    Guardado("OM3", "IBUPROFENO", "TABLETA", "400 MG");
    Guardado("OM4", "PAR%CIAL", "TABLETA", "1 MG");
    Clic(nuevo);
    ASSERT_EQ(FilasGrilla(vfx).size(), 4);

    // Exactly seven letters, the last length that still searches, typed in lower case to match
    // names stored in capitals.
    Escribir(txtNom, "paracet");
    EXPECT_EQ(FilasGrilla(vfx), QStringList({"OM1|PARACETAMOL|JARABE|120 MG", "OM2|PARACETAMOL|TABLETA|500 MG"}));
    // Both boxes filter together: two names match, but only one of them has a form starting with
    // TA.
    Escribir(txt2, "ta");
    EXPECT_EQ(FilasGrilla(vfx), QStringList{"OM2|PARACETAMOL|TABLETA|500 MG"});

    // La octava letra del nombre no busca: uno nuevo que empieza igual no aparece hasta
    // volver a siete letras.
    Guardado("OM5", "PARACETAMOL", "TABLETA", "100 MG");
    txtNom->setFocus();
    // Puts the cursor at the end with nothing selected, so the next key adds an eighth letter
    // instead of replacing the text.
    txtNom->end(false);
    Teclear(txtNom, "A");
    // OM5 is already stored and its name also begins with these eight letters, so a list that
    // stays at one row shows that no query ran.
    EXPECT_EQ(FilasGrilla(vfx).size(), 1);
    QTest::keyClick(txtNom, Qt::Key_Backspace);
    EXPECT_EQ(FilasGrilla(vfx).size(), 2);

    // La tercera letra de la forma tampoco busca.
    Guardado("OM6", "PARACETAMOL", "TABLETA", "650 MG");
    txt2->setFocus();
    txt2->end(false);
    Teclear(txt2, "B");
    // OM6 matches TAB as well; it is missing because the list was not read again.
    EXPECT_EQ(FilasGrilla(vfx).size(), 2);

    // Lo escrito se busca literal: "%" no es un comodín.
    txtNom->selectAll();
    Teclear(txtNom, "PAR%");
    // Without this the T would be added to the TAB left from before.
    txt2->clear();
    Escribir(txt2, "T");
    // As a wildcard, PAR% would also bring the PARACETAMOL tablets OM2, OM5 and OM6.
    EXPECT_EQ(FilasGrilla(vfx), QStringList{"OM4|PAR%CIAL|TABLETA|1 MG"});
}

TEST_F(VentanaNoEsenciales, LosDuplicadosDelRegistroYDeLaListaEsencialSeRechazan)
{
    Abrir(kMedicamentos);
    // Stored in mixed case and typed below in capitals, so the comparison has to ignore case.
    Guardado("OM1", "Amoxicilina", "Capsula", "500 mg");
    Guardado("A1", "Paracetamol", "Tableta", "500 mg", true);
    Clic(nuevo);

    Escribir("AMOXICILINA", "CAPSULA", "500 MG");
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Este medicamento ya se encuentra registrado."});
    EXPECT_TRUE(txtNom->hasFocus());

    servicios.Limpiar();
    for (QLineEdit* caja : {txtNom, txt2, txt3}) caja->clear();
    Escribir("PARACETAMOL", "TABLETA", "500 MG");
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{"Este medicamento ya se encuentra registrado en el menú: Selección > "
                                              "Medicamentos > Medicamentos Esenciales."});
    EXPECT_TRUE(txtNom->hasFocus());
    // Still only the row placed at the start: neither rejection wrote anything.
    EXPECT_EQ(Registro().size(), 1);

    // El mismo nombre con otra forma sí se registra.
    servicios.Limpiar();
    // Only the form changes, so a duplicate needs name, form and concentration to match together.
    // The new code is OM2 because A1, in the essential list, does not count for the numbering.
    txt2->clear();
    Escribir(txt2, "JARABE");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(Registro().last(), "OM2|PARACETAMOL|JARABE|500 MG");
}

// The same item is placed in the essential list of each variant, and the message must name that
// variant's own menu.
TEST_F(VentanaNoEsenciales, LosDuplicadosDeInsumosYReactivosMiranSuPropiaLista)
{
    for (const Gemela* gemela : {&kInsumos, &kReactivos}) {
        Abrir(*gemela);
        Guardado("X1", "GASA", "PAQUETE", "UNIDAD", true);
        Clic(nuevo);
        Escribir("GASA", "PAQUETE", "UNIDAD");
        // Drops messages left from the previous round, so the list compared holds just those of
        // this click.
        servicios.Limpiar();
        Clic(aceptar);
        const QString menu = gemela == &kInsumos ? "Este insumo ya se encuentra registrado en el menú: Selección > "
                                                   "Insumos > Insumos Esenciales."
                                                 : "Este reactivo ya se encuentra registrado en el menú: Selección > "
                                                   "Reactivos > Reactivos Esenciales.";
        EXPECT_EQ(servicios.Textos(), QStringList{menu});
        // The first click leaves the entry state and the second closes the window, so the next
        // variant starts with none open.
        Clic(cancelar);
        Clic(cancelar);
        Descargar();
    }
}

// Las comprobaciones de Aceptar, en el orden de cada gemela: el primer mensaje, la caja
// que queda con el foco y si se llega a la pregunta (respondida No).
struct CasoRevision {
    const Gemela* gemela;
    const char* nombre;
    const char* segundo;
    const char* tercero;
    const char* mensaje;
    // Not looked at when the message is a question, because then no box was rejected.
    int caja;  // 0 nombre, 1 segunda, 2 tercera
};

class RevisionesNoEsencial : public VentanaNoEsenciales, public ::testing::WithParamInterface<CasoRevision> {};

// Expecting exactly one message proves that the checks stop at the first rejection.
TEST_P(RevisionesNoEsencial, MuestraElPrimerRechazoEnSuOrden)
{
    const CasoRevision& caso = GetParam();
    Abrir(*caso.gemela);
    Clic(nuevo);
    Escribir(QString::fromUtf8(caso.nombre), QString::fromUtf8(caso.segundo), QString::fromUtf8(caso.tercero));
    // An opening question mark tells a case that passes the checks from one that is rejected. The
    // No queued for it keeps the register empty, so the same expectations serve both kinds.
    const bool pregunta = QString::fromUtf8(caso.mensaje).startsWith(QStringLiteral("¿"));
    if (pregunta) servicios.Responder({false});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos(), QStringList{QString::fromUtf8(caso.mensaje)});
    EXPECT_TRUE(Registro().isEmpty());
    EXPECT_TRUE(aceptar->isEnabled());
    if (pregunta) return;
    QLineEdit* caja = QList<QLineEdit*>{txtNom, txt2, txt3}[caso.caja];
    EXPECT_TRUE(caja->hasFocus());
    EXPECT_EQ(ColorFondo(caja), kColorAmarillo);
}

// The cases fix how the variants differ. Medicines refuse signs at the ends of the name and the
// form, and do so before asking for a later box: TAB. is reported although the concentration is
// empty. Supplies and reagents look at signs only in the second box, so GASA. with /UNIDAD/
// reaches the question while #PAQ does not. Text made of spaces counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Gemelas, RevisionesNoEsencial,
    ::testing::Values(CasoRevision{&kMedicamentos, "", "", "", "Registrar el nombre genérico.", 0},
                      CasoRevision{&kMedicamentos, "   ", "F", "C", "Registrar el nombre genérico.", 0},
                      CasoRevision{&kMedicamentos, "-ASPIRINA", "", "",
                                   "No puede registrar signos al comienzo o al final del "
                                   "texto.\n\n>>|-ASPIRINA|<<",
                                   0},
                      CasoRevision{&kMedicamentos, "ASPIRINA", "", "", "Registrar la forma farmacéutica.", 1},
                      CasoRevision{&kMedicamentos, "ASPIRINA", "TAB.", "",
                                   "No puede registrar signos al comienzo o al final del "
                                   "texto.\n\n>>|TAB.|<<",
                                   1},
                      CasoRevision{&kMedicamentos, "ASPIRINA", "TABLETA", " ", "Registrar la concentración.", 2},
                      CasoRevision{&kInsumos, "GASA.", "", "", "Registrar la presentación.", 1},
                      CasoRevision{&kInsumos, "GASA", "PAQ", "", "Registrar la unidad de manejo.", 2},
                      CasoRevision{&kInsumos, "GASA", "#PAQ", "UNIDAD",
                                   "No puede registrar signos al comienzo o al final del "
                                   "texto.\n\n>>|#PAQ|<<",
                                   1},
                      CasoRevision{&kInsumos, "GASA.", "PAQ", "/UNIDAD/",
                                   "¿Desea guardar los registros del insumo no esencial?", 0},
                      CasoRevision{&kReactivos, "", "", "", "Registrar el nombre.", 0},
                      CasoRevision{&kReactivos, "REACTIVO-", "KIT/", "ML",
                                   "No puede registrar signos al comienzo o al final del "
                                   "texto.\n\n>>|KIT/|<<",
                                   1},
                      CasoRevision{&kReactivos, "REACTIVO-", "KIT", "ML.",
                                   "¿Desea guardar los registros del reactivo no esencial?", 0}));

TEST_F(VentanaNoEsenciales, LasCajasPasanAMayusculasYNoAceptanComasNiComillasNiAcentos)
{
    Abrir(kMedicamentos);
    Clic(nuevo);
    // La vocal con tilde entra sin ella.
    Escribir(txtNom, "añil, d'oro é");
    // The comma and the apostrophe are dropped, while the Ñ is a letter of its own and stays.
    EXPECT_EQ(txtNom->text(), "AÑIL DORO E");
    Escribir(txt2, QString(60, QLatin1Char('X')));
    // Typing stops at 50 characters; the other ten are ignored.
    EXPECT_EQ(txt2->text().size(), 50);
    Enter(txtNom);
    EXPECT_TRUE(txt2->hasFocus());
    // From the last box Enter only moves the focus to Aceptar. It does not press it, as the empty
    // message list shows.
    Enter(txt3);
    EXPECT_TRUE(aceptar->hasFocus());
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

// The new row and the last-use stamp are saved together or not at all. With the stamp's table
// renamed, the row must not remain either.
TEST_F(VentanaNoEsenciales, UnFalloAlGuardarDeshaceTodoYLaVentanaSigueUsable)
{
    Abrir(kInsumos);
    Clic(nuevo);
    Escribir("GASA", "PAQUETE", "UNIDAD");
    // Sin la fila de la institución el sello de último uso falla después de escribir la fila.
    Ejecutar("ALTER TABLE TblAdministrativos RENAME TO TblAdministrativosAparte");
    servicios.Responder({true});
    Clic(aceptar);
    EXPECT_EQ(servicios.Textos().value(1), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_TRUE(Registro().isEmpty());
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    // The text survives the failure, so the next attempt needs no retyping.
    EXPECT_EQ(txtNom->text(), "GASA");

    Ejecutar("ALTER TABLE TblAdministrativosAparte RENAME TO TblAdministrativos");
    servicios.Responder({true});
    Clic(aceptar);
    // The failed attempt used up no number: the first row saved is still OI1.
    EXPECT_EQ(Registro(), QStringList{"OI1|GASA|PAQUETE|UNIDAD"});
}
