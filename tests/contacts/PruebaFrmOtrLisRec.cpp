/*
 * Exercises the recipient list window and its registration window, comparing messages, grid
 * contents and rows of TblReceptores after simulated input. The fixture prepares row 0 and three
 * recipients, one of them incomplete and another inactive. There is no reference type here, so row
 * 0 is the protected record and a new key is simply the highest one plus one. Tests that go
 * through the selector prepare a callback first, because the registration window is filled in
 * while the selector's button call is still running.
 */
#include "contacts/Receptores.h"
#include "contacts/widgets/FrmOtrLisRec.h"
#include "contacts/widgets/FrmOtrRegRec.h"

#include "contacts/PruebaContactos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ReceptorReceptor.h"
#include "shared/ValoresIngreso.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

const QString kRepetidoReceptor = "Este receptor ya fué registrado.";

// La ventana que abrió el selector: anota cada llamada con sus argumentos.
class ReceptorAnotador : public ReceptorReceptor, public AnotadorContacto<FrmOtrLisRec> {
public:
    // Expected from AlmNeg, which passes on the name and RecSts; the modification code AdmModRec
    // uses the overload with just the id.
    void CargarReceptor(int id, const QString& nombre, int estado) override
    {
        Anotar(QString("CargarReceptor(%1 | %2 | %3)").arg(id).arg(nombre).arg(estado));
    }
    void CargarReceptor(int id) override { Anotar(QString("CargarReceptor(%1)").arg(id)); }
};

}  // namespace

// La fila 0, "Sin Receptor", viene con la base; 2 con datos incompletos; 3 inactivo.
class Receptores : public PruebaContacto<PruebaContactoDireccion, FrmOtrLisRec, FrmOtrRegRec> {
public:
    // Creation and opening come first because the inserts below use Base(). The ids run against
    // name order: 3, 2, 1 is the alphabetical sequence, so sorting by id would be noticed.
    Receptores()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        Receptor(1, "HOSPITAL OBRERO", 1, 1, "obrero@hosp.bo");
        Receptor(2, "CENTRO SALUD NORTE", 1, 0, "norte@cs.bo");
        Receptor(3, "ALMACEN VIEJO", 0, 1, "viejo@alm.bo");
    }

    // The call gives activo before estado, while the statement binds estado first. Recipient 2,
    // called with 1, 0, is stored with RecSts 0 and RecAct 1.
    static void Receptor(int id, const QString& nombre, int activo, int estado, const QString& correo)
    {
        EscribirBase(Base(),
                     "INSERT INTO TblReceptores (RecId, RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct) "
                     "VALUES (?, ?, 'CALLE 1', '2200', '2201', ?, ?, ?)",
                     {id, nombre, correo, estado, activo});
    }
    static int Activo(int id) { return Base().Valor("SELECT RecAct FROM TblReceptores WHERE RecId = ?", {id}).toInt(); }
    // Includes row 0, so the fixture starts at 4.
    static int Cuantos() { return Base().Valor("SELECT count(*) FROM TblReceptores").toInt(); }
    // The text ends in RecSts and RecAct; this table has no type column, so the last figure is the
    // active flag.
    static QString Fila(int id)
    {
        return FilaTexto(
            "SELECT RecNom, RecDir, RecTel, RecFax, RecCor, RecSts, RecAct FROM TblReceptores "
            "WHERE RecId = ?",
            id);
    }
};

// ---------------------------------------------------------------- el selector por código

const EntregaContacto kEntregasReceptor[] = {
    {"AlmNeg", {"2", "1", "0"}, "0", "CargarReceptor(0 | Sin Receptor | 1)"},
    {"AlmNeg", {"2", "1", "0"}, "2", "CargarReceptor(2 | CENTRO SALUD NORTE | 0)"},
    {"AdmModRec", {"3", "2", "1"}, "3", "CargarReceptor(3)"},
    {"AlmPos", {"3", "2", "1", "0"}, "1", ""},
};

// AlmNeg appears twice to deliver both row 0 and a recipient with incomplete data, whose 0 must
// reach the receiver. AdmModRec leaves out row 0 and adds the inactive one; AlmPos lists the four.
class EntregaReceptorPorCodigo : public Receptores, public ::testing::WithParamInterface<EntregaContacto> {};

TEST_P(EntregaReceptorPorCodigo, ListaLosSuyosNoInactivaLaFilaCeroYEntregaAlReceptorDelCodigo)
{
    // The second argument is a code other than the one being tested, so a delivery to the wrong
    // receiver can be told apart.
    ComprobarEntrega<ReceptorReceptor, ReceptorAnotador>(
        GetParam(), GetParam().codigo == QString("AlmNeg") ? "AdmModRec" : "AlmNeg",
        {{"0",
          "No se puede inactivar el receptor: (Sin Receptor) por que es un registro necesario para el Sistema "
          "QUMA."}},
        Activo);
}

INSTANTIATE_TEST_SUITE_P(Codigos, EntregaReceptorPorCodigo, ::testing::ValuesIn(kEntregasReceptor));

struct DisposicionReceptor {
    const char* codigo;
    QList<int> anchos;
    // Column 6 from top to bottom. In AdmModRec the empty box comes first because the inactive
    // ALMACEN VIEJO heads the alphabetical order.
    QStringList activos;
    bool registra;
};

// Lets googletest name the failing case by its code; it is found through the namespace of the
// type.
void PrintTo(const DisposicionReceptor& disposicion, std::ostream* salida) { *salida << disposicion.codigo; }

const DisposicionReceptor kDisposicionesReceptor[] = {
    {"AlmNeg", {0, 5800, 4500, 1500, 2000, 0, 0}, {"1", "1", "1"}, true},
    {"AdmModRec", {0, 5480, 4500, 1500, 2000, 0, 320}, {"☐", "☒", "☒"}, false},
};

class DisposicionReceptorPorCodigo : public Receptores, public ::testing::WithParamInterface<DisposicionReceptor> {};

TEST_P(DisposicionReceptorPorCodigo, ColumnasYBarra)
{
    const DisposicionReceptor& disposicion = GetParam();
    FrmOtrLisRec* selector = Abrir(disposicion.codigo);
    EXPECT_EQ(selector->windowTitle(), "Lista de Receptores");
    Grilla* lista = Lista(selector);
    // Stops the test here if the count differs, since the loop reads seven columns by index.
    ASSERT_EQ(lista->Columnas(), 7);
    QStringList titulos;
    QList<int> anchos;
    for (int columna = 0; columna < 7; ++columna) {
        titulos << lista->Texto(0, columna).trimmed();
        anchos << lista->AnchoColumna(columna);
    }
    // The active column has no title here, even when AdmModRec shows it with a width of 320.
    EXPECT_EQ(titulos, QStringList({"Id", "Nombre", "Dirección", "Teléfono", "Correo Electrónico", "RecSts", ""}));
    EXPECT_EQ(anchos, disposicion.anchos);
    EXPECT_EQ(Columna(selector, 6), disposicion.activos);
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    QStringList entradas;
    for (int i = 0; i < columnas->count(); ++i) entradas << columnas->itemText(i);
    EXPECT_EQ(entradas, QStringList({"Receptor", "Correo Electrónico"}));
    EXPECT_EQ(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled(), disposicion.registra);
    EXPECT_EQ(Ayuda(Control<QPushButton>(selector, "CmdRegistrar")), "Registrar o modificar un receptor.");
    // This list is expected to lack the export entry that the supplier list offers.
    EXPECT_FALSE(MenuDeLista(selector).contains("Exportar Grilla a Excel (F5)"));
}

INSTANTIATE_TEST_SUITE_P(Codigos, DisposicionReceptorPorCodigo, ::testing::ValuesIn(kDisposicionesReceptor));

// La fila 0 guarda "0" en su dirección, teléfono y correo: la lista los deja en blanco.
TEST_F(Receptores, LaFilaCeroNoMuestraSusCeros)
{
    Grilla* lista = Lista(Abrir("AlmNeg"));
    // Row 0 of the grid holds the titles, so the search for the record with id 0 begins at 1.
    int fila = 1;
    while (fila < lista->Filas() && lista->Texto(fila, 0).trimmed() != "0") ++fila;
    ASSERT_LT(fila, lista->Filas());
    EXPECT_EQ(lista->Texto(fila, 1).trimmed(), "Sin Receptor");
    for (int columna : {2, 3, 4}) EXPECT_EQ(lista->Texto(fila, columna).trimmed(), "") << columna;
    // An ordinary recipient keeps its address, so the blanks above are particular to the record
    // with id 0.
    EXPECT_EQ(lista->Texto(1, 2).trimmed(), "CALLE 1");
}

TEST_F(Receptores, BuscaPorNombreYPorCorreoSinDistinguirMayusculas)
{
    FrmOtrLisRec* selector = Abrir("AlmNeg");
    // HOSPITAL OBRERO is the one listed name with an H, typed here in lowercase.
    Buscar(selector, "TxtBu1", "h");
    EXPECT_EQ(Columna(selector, 0), QStringList({"1"}));
    // El nombre de la fila 0 tecleado en mayúsculas.
    Buscar(selector, "TxtBu1", "SIN");
    EXPECT_EQ(Columna(selector, 0), QStringList({"0"}));
    Control<QComboBox>(selector, "CboCol")->setCurrentIndex(1);
    // The box turns the text into capitals while the stored address is in lowercase, so a match
    // requires ignoring case.
    Buscar(selector, "TxtBus", "Norte@");
    EXPECT_EQ(Control(selector, "TxtBus")->text(), "NORTE@");
    EXPECT_EQ(Columna(selector, 0), QStringList({"2"}));
    servicios.Limpiar();
    // In SQL LIKE an underscore stands for one arbitrary character and would match the whole list;
    // here it must be searched for literally and find nothing.
    Buscar(selector, "TxtBus", "_");
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay receptores con esa búsqueda."}));
}

TEST_F(Receptores, SinReceptoresAvisaYRegistrarSigue)
{
    // Row 0 is inactivated as well, so AlmNeg has nothing left to list.
    EscribirBase(Base(), "UPDATE TblReceptores SET RecAct = 0");
    FrmOtrLisRec* selector = Abrir("AlmNeg");
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay receptores registrados."}));
    EXPECT_FALSE(Lista(selector)->isEnabled());
    // Registering stays available with an empty list, otherwise the first recipient could not be
    // added from here.
    EXPECT_TRUE(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled());
}

TEST_F(Receptores, ModificarRechazaSinReceptorSinAbrirElRegistro)
{
    FrmOtrLisRec* selector = Abrir("AlmNeg");
    Tomar(selector, "0");
    Registrar(selector, "Modificar");
    EXPECT_EQ(servicios.Textos(), QStringList({"No se puede modificar el receptor: (Sin Receptor) por que es un "
                                               "registro necesario para el Sistema QUMA."}));
    // The refusal must come before the registration window is created, not after closing it.
    EXPECT_TRUE(VentanasDeClase<FrmOtrRegRec>().isEmpty());
}

TEST_F(Receptores, UnInactivoSeVuelveAInactivarConLasDosPreguntasYSaleDeLaLista)
{
    // Opened with the modification code because AlmNeg doesn't list inactive recipients.
    FrmOtrLisRec* selector = Abrir("AdmModRec");
    servicios.Responder({true, true});
    Tomar(selector, "3");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea inactivar el receptor: (ALMACEN VIEJO)?\n\nAVISO:\nSi más adelante desea activar "
                           "el receptor ir a:\nAdministración > Modificaciones > Receptores.",
                           "¿Esta totalmente seguro que desea inactivar el receptor: (ALMACEN VIEJO)?",
                           "El receptor se inactivó correctamente."}));
    // The flag was already 0, so this value alone proves little; the messages and the shortened
    // list show that the whole procedure ran again.
    EXPECT_EQ(Activo(3), 0);
    // The row leaves the open list even though this code shows inactive recipients when it is
    // opened.
    EXPECT_EQ(Columna(selector, 0), QStringList({"2", "1"}));
}

// ---------------------------------------------------------------- registrar

TEST_F(Receptores, ElPrimeroTomaLaClaveUnoYElSelectorLoEntregaConEnter)
{
    // With just row 0 left, the highest key is 0 and the new recipient gets 0 + 1 = 1.
    EscribirBase(Base(), "DELETE FROM TblReceptores WHERE RecId > 0");
    ReceptorAnotador receptor;
    // Ties the receiver to AlmNeg. It is declared second so that it is destroyed before the
    // receiver it points to.
    InscripcionReceptor<ReceptorReceptor> inscripcion({"AlmNeg"}, &receptor);
    FrmOtrLisRec* selector = Abrir("AlmNeg");
    servicios.Responder({true});
    bool registrado = false;
    // Must be in place before Registrar is called, which opens the window and lets this code fill
    // it in.
    CuandoSeMuestre<FrmOtrRegRec>([&](FrmOtrRegRec* registro) {
        EXPECT_EQ(registro->windowTitle(), "Registrar Receptor");
        // Un nombre que empieza como otro sólo llena la lista de parecidos.
        Escribir(registro, {"SIN", "AV. ARCE 5", "2 44", "2 45", "rec@x.bo", "INCOMPLETOS"});
        // "SIN" is the beginning of "Sin Receptor" regardless of case. It informs but doesn't
        // block, because the complete names differ.
        EXPECT_EQ(Similares(registro), QStringList({"Sin Receptor"}));
        Aceptar(registro);
        registrado = true;
    });
    Registrar(selector, "Nuevo");
    ASSERT_TRUE(registrado);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del receptor. (SIN)?",
                                               "Los registros se guardaron correctamente."}));
    EXPECT_EQ(Fila(1), "SIN | AV. ARCE 5 | 2 44 | 2 45 | rec@x.bo | 0 | 1");
    EXPECT_EQ(Columna(selector, 0), QStringList({"1"}));
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarReceptor(1 | SIN | 0)"}));
}

TEST_F(Receptores, ElNuevoTomaLaClaveMayorMasUnoAunqueHayaHuecos)
{
    // Moves key 3 to 40, leaving 3 to 39 free. The new recipient must still take 40 + 1 = 41.
    EscribirBase(Base(), "UPDATE TblReceptores SET RecId = 40 WHERE RecId = 3");
    servicios.Responder({true});
    FrmOtrRegRec* registro = AbrirRegistro(true, 0);
    // Just the name is given; Escribir fills the other boxes with its own sample data, which is
    // what the row compared below contains.
    Escribir(registro, {"POSTA SUR"});
    Aceptar(registro);
    EXPECT_FALSE(registro->isVisible());
    EXPECT_EQ(Fila(41), "POSTA SUR | AV. BOLIVAR 12 | 2441122 | 2441123 | ventas@x.bo | 1 | 1");
}

TEST_F(Receptores, UnNombreYaRegistradoSeRechazaAunInactivoOLaFilaCero)
{
    FrmOtrRegRec* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"X"});
    // One name belongs to an inactive recipient and the other to row 0, typed in capitals although
    // it is stored in mixed case.
    for (const char* nombre : {"ALMACEN VIEJO", "SIN RECEPTOR"}) {
        servicios.Limpiar();
        Reescribir(registro, "TxtNom", nombre);
        Aceptar(registro);
        EXPECT_EQ(servicios.Textos(), QStringList({kRepetidoReceptor})) << nombre;
        EXPECT_EQ(ColorFondo(Control(registro, "TxtNom")), kColorRojo) << nombre;
    }
    // Still row 0 plus three: neither attempt wrote a record.
    EXPECT_EQ(Cuantos(), 4);
}

TEST_F(Receptores, ModificarDesdeElSelectorSinCambiarElNombreNoLoCompara)
{
    FrmOtrLisRec* selector = Abrir("AlmNeg");
    Tomar(selector, "2");
    // One answer is enough for the two attempts to save, because the duplicate name is rejected
    // before the question.
    servicios.Responder({true});
    bool modificado = false;
    CuandoSeMuestre<FrmOtrRegRec>([&](FrmOtrRegRec* registro) {
        EXPECT_EQ(registro->windowTitle(), "Modificar Receptor");
        EXPECT_EQ(Control<QComboBox>(registro, "CboDat")->currentText(), "INCOMPLETOS");
        // When modifying, the list of similar names stays empty, both on opening and after typing
        // another recipient's name.
        EXPECT_TRUE(Similares(registro).isEmpty());
        // Con el nombre de otro se rechaza; vuelto al suyo, se guarda.
        Reescribir(registro, "TxtNom", "HOSPITAL OBRERO");
        EXPECT_TRUE(Similares(registro).isEmpty());
        Aceptar(registro);
        EXPECT_EQ(servicios.Textos(), QStringList({kRepetidoReceptor}));
        // Drops the rejection so that the final comparison sees just the question and the notice
        // of the successful save.
        servicios.Limpiar();
        Reescribir(registro, "TxtNom", "CENTRO SALUD NORTE");
        // Changing this to COMPLETOS is what turns RecSts from 0 to 1 in the row checked at the
        // end.
        Elegir(registro, "CboDat", "COMPLETOS");
        Aceptar(registro);
        modificado = true;
    });
    Registrar(selector, "Modificar");
    ASSERT_TRUE(modificado);
    EXPECT_EQ(IdSeleccionado, 2);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar las modificaciones del receptor. (CENTRO SALUD NORTE)?",
                                               "Los registros se modificaron correctamente."}));
    EXPECT_EQ(Fila(2), "CENTRO SALUD NORTE | CALLE 1 | 2200 | 2201 | norte@cs.bo | 1 | 1");
    // After the modification the list is narrowed to the edited recipient, with its id also left
    // in IdSeleccionado.
    EXPECT_EQ(Columna(selector, 0), QStringList({"2"}));
}

TEST_F(Receptores, ElCorreoAdmite45CaracteresYLosRotulosNombranAlReceptor)
{
    FrmOtrRegRec* registro = AbrirRegistro(true, 0);
    // The limit is 45 here, against 50 in the supplier window, so the two registrations can't
    // share one figure.
    EXPECT_EQ(Control(registro, "TxtCor")->maxLength(), 45);
    QStringList rotulos;
    // Searches the labels by text and not by object name, so the check holds wherever the label
    // sits in the window.
    for (const QLabel* rotulo : registro->findChildren<QLabel*>()) rotulos << rotulo->text();
    EXPECT_TRUE(rotulos.contains("Los datos del Receptor están:"));
}
