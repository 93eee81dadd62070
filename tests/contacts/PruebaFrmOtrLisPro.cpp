/*
 * Drives the supplier list window and its registration window through simulated keys and buttons,
 * then checks the messages shown, the grid contents and the rows left in TblProveedores. The
 * fixture builds a database with row 0 plus four suppliers before every test, so the expected ids
 * and counts start from that set. A test usually queues its yes/no answers first, acts on a
 * window, and then compares the complete list of texts, which also proves that nothing else was
 * asked. Parameter tables cover what depends on the opening code and how a new key is chosen.
 */
#include "contacts/Proveedores.h"
#include "contacts/widgets/FrmOtrLisPro.h"
#include "contacts/widgets/FrmOtrRegPro.h"
#include "support/MenuGrillaPrueba.h"

#include "contacts/PruebaContactos.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ReceptorProveedor.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "support/OtroProceso.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

const QString kGuardado = "Los registros se guardaron correctamente.";
const QString kModificado = "Los registros se modificaron correctamente.";
const QString kRepetido = "Este proveedor ya fué registrado.";

// The tests compare the whole message, so the name has to appear exactly as stored: row 1 gives
// "Zeta Farma" in mixed case, not in capitals.
QString NoInactiva(const QString& nombre)
{
    return "No se puede inactivar el proveedor: (" + nombre +
           ") por que es un registro necesario para el Sistema QUMA.";
}
QString NoModifica(const QString& nombre)
{
    return "No se puede modificar el proveedor: (" + nombre +
           ") por que es un registro necesario para el Sistema QUMA.";
}

// La ventana que abrió el selector: anota cada llamada con sus argumentos.
class ProveedorAnotador : public ReceptorProveedor, public AnotadorContacto<FrmOtrLisPro> {
public:
    // This overload is the one expected for the Alm codes, which receive the name and the ProSts
    // value along with the id.
    void CargarProveedor(int id, const QString& nombre, int estado) override
    {
        Anotar(QString("CargarProveedor(%1 | %2 | %3)").arg(id).arg(nombre).arg(estado));
    }
    // The modification code AdmModPro is expected to use this overload, so its record reads
    // "CargarProveedor(4)" and can't be confused with the three-argument call.
    void CargarProveedor(int id) override { Anotar(QString("CargarProveedor(%1)").arg(id)); }
};

}  // namespace

// La fila 0 viene con la base; 1 y 2 llegaron con la referencia (tipo 2); 3 y 4 son del
// usuario: 3 con datos incompletos, 4 inactivo.
class Proveedores : public PruebaContacto<PruebaContactoDireccion, FrmOtrLisPro, FrmOtrRegPro> {
public:
    // The database has to be created and opened before the inserts, because they go through
    // Base(). Googletest builds a new fixture for each test, so the changes one test makes to
    // these rows don't reach the next.
    Proveedores()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        // Among the reference suppliers, name order (2, 1) is the reverse of id order (1, 2), so a
        // list sorted by id would fail the expected sequences.
        Proveedor(1, "Zeta Farma", 2, 1, 1, "zeta@farma.bo");
        Proveedor(2, "ALFA IMPORT", 2, 1, 1, "ventas@alfa.bo");
        Proveedor(3, "BETA SRL", 1, 1, 0, "beta@srl.bo");
        Proveedor(4, "CASA MEDICA", 1, 0, 1, "casa@medica.bo");
    }

    // Writes straight to the table, without the checks of the registration window, so a test can
    // plant whatever id and type it needs. Mind the order: the parameters run tipo, activo,
    // estado, but the statement binds estado, activo, tipo. Supplier 3, called with 1, 1, 0,
    // therefore gets ProSts 0, ProAct 1 and ProTip 1.
    static void Proveedor(int id, const QString& nombre, int tipo, int activo, int estado, const QString& correo)
    {
        EscribirBase(Base(),
                     "INSERT INTO TblProveedores (ProId, ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, "
                     "ProTip) VALUES (?, ?, 'CALLE 1', '2200', '2201', ?, ?, ?, ?)",
                     {id, nombre, correo, estado, activo, tipo});
    }
    // Static so that it can be handed to ComprobarEntrega as a plain function, which lets the
    // shared check read this table's active flag.
    static int Activo(int id)
    {
        return Base().Valor("SELECT ProAct FROM TblProveedores WHERE ProId = ?", {id}).toInt();
    }
    // Row 0 is counted too, so the untouched fixture gives 5.
    static int Cuantos() { return Base().Valor("SELECT count(*) FROM TblProveedores").toInt(); }
    static QString Fila(int id)
    {
        return FilaTexto(
            "SELECT ProNom, ProDir, ProTel, ProFax, ProCor, ProSts, ProAct, ProTip FROM TblProveedores "
            "WHERE ProId = ?",
            id);
    }
};

// ---------------------------------------------------------------- el selector por código

// Los de la referencia primero, cada grupo por nombre (sin distinguir mayúsculas).
const EntregaContacto kEntregas[] = {
    {"AlmEnt", {"2", "1", "3"}, "3", "CargarProveedor(3 | BETA SRL | 0)"},
    {"AlmPos", {"2", "1", "3", "0"}, "0", "CargarProveedor(0 | Sin Proveedor | 1)"},
    {"AdmModPro", {"3", "4"}, "4", "CargarProveedor(4)"},
    {"AlmNeg", {"2", "1", "3", "4", "0"}, "1", ""},
};

// Runs once per row of kEntregas. AlmEnt lists the active suppliers without row 0, AlmPos adds row
// 0, AdmModPro lists just those of type 1 including the inactive one, and AlmNeg lists the five
// rows.
class EntregaProveedorPorCodigo : public Proveedores, public ::testing::WithParamInterface<EntregaContacto> {};

// The second argument is a code other than the one under test: AlmPos when testing AlmEnt, and
// AlmEnt for the rest. That makes it possible to tell the receiver of the right code from another
// one.
TEST_P(EntregaProveedorPorCodigo, ListaLosSuyosProtegeLaReferenciaYLaFilaCeroYEntregaAlReceptorDelCodigo)
{
    // Ni la fila 0 ni los de la referencia se inactivan, donde se listen.
    ComprobarEntrega<ReceptorProveedor, ProveedorAnotador>(GetParam(),
                                                           GetParam().codigo == QString("AlmEnt") ? "AlmPos" : "AlmEnt",
                                                           {{"0", NoInactiva("Sin Proveedor")},
                                                            {"1", NoInactiva("Zeta Farma")}},
                                                           Activo);
}

INSTANTIATE_TEST_SUITE_P(Codigos, EntregaProveedorPorCodigo, ::testing::ValuesIn(kEntregas));

// Las columnas, sus anchos y lo que cambia bajo la ventana de modificaciones.
struct DisposicionProveedor {
    const char* codigo;
    // One width per column, in grid order; 0 keeps a column out of sight. AdmModPro shows column 6
    // with 320 and takes that space from the name: 5800 - 320 = 5480.
    QList<int> anchos;
    // Texts of column 6 from top to bottom. AlmEnt holds the raw "1" of its three active rows in a
    // zero-width column, while AdmModPro draws boxes: ticked for supplier 3 and empty for the
    // inactive 4.
    QStringList activos;
    // Whether CmdRegistrar is enabled; under the modification code it must be off.
    bool registra;
};

// Googletest finds this overload through the parameter's namespace and prints the code when a case
// fails, instead of dumping the bytes of the structure. It must stay in the same namespace as the
// type.
void PrintTo(const DisposicionProveedor& disposicion, std::ostream* salida) { *salida << disposicion.codigo; }

const DisposicionProveedor kDisposiciones[] = {
    {"AlmEnt", {0, 5800, 4500, 1500, 2000, 0, 0, 0}, {"1", "1", "1"}, true},
    {"AdmModPro", {0, 5480, 4500, 1500, 2000, 0, 320, 0}, {"☒", "☐"}, false},
};

class DisposicionProveedorPorCodigo : public Proveedores, public ::testing::WithParamInterface<DisposicionProveedor> {};

TEST_P(DisposicionProveedorPorCodigo, ColumnasBarraYMenuDeLaGrilla)
{
    const DisposicionProveedor& disposicion = GetParam();
    FrmOtrLisPro* selector = Abrir(disposicion.codigo);
    EXPECT_EQ(selector->windowTitle(), "Lista de Proveedores");
    Grilla* lista = Lista(selector);
    // Asserted, not just expected, because the loop below reads eight columns by index.
    ASSERT_EQ(lista->Columnas(), 8);
    QStringList titulos;
    QList<int> anchos;
    for (int columna = 0; columna < 8; ++columna) {
        // Grid row 0 holds the titles, so data starts at row 1. The texts are trimmed because
        // padding is not part of what is checked.
        titulos << lista->Texto(0, columna).trimmed();
        anchos << lista->AnchoColumna(columna);
    }
    EXPECT_EQ(titulos,
              QStringList({"Id", "Nombre", "Dirección", "Teléfono", "Correo Electrónico", "ProSts", "A", "ProTip"}));
    EXPECT_EQ(anchos, disposicion.anchos);
    EXPECT_EQ(Columna(selector, 6), disposicion.activos);
    auto* columnas = Control<QComboBox>(selector, "CboCol");
    QStringList entradas;
    for (int i = 0; i < columnas->count(); ++i) entradas << columnas->itemText(i);
    EXPECT_EQ(entradas, QStringList({"Proveedor", "Correo Electrónico"}));
    // With the first entry of CboCol chosen, searching uses the separate boxes such as TxtBu1, and
    // TxtBus stays hidden until the e-mail entry is picked.
    EXPECT_TRUE(Control(selector, "TxtBu1")->isVisible());
    EXPECT_FALSE(Control(selector, "TxtBus")->isVisible());
    EXPECT_EQ(Control<QPushButton>(selector, "CmdRegistrar")->isEnabled(), disposicion.registra);
    EXPECT_EQ(Ayuda(Control<QPushButton>(selector, "CmdRegistrar")), "Registrar o modificar un proveedor.");
    EXPECT_TRUE(MenuDeLista(selector).contains("Exportar Grilla a Excel (F5)"));
}

INSTANTIATE_TEST_SUITE_P(Codigos, DisposicionProveedorPorCodigo, ::testing::ValuesIn(kDisposiciones));

// La fila 0 guarda "0" en su dirección, teléfono y correo: la lista los deja en blanco.
TEST_F(Proveedores, LaFilaCeroNoMuestraSusCeros)
{
    // AlmPos is used because its list includes row 0; AlmEnt leaves it out.
    Grilla* lista = Lista(Abrir("AlmPos"));
    // Starts below the titles and stops at the last row, so a missing row 0 ends the search and is
    // reported by the assertion that follows.
    int fila = 1;
    while (fila < lista->Filas() && lista->Texto(fila, 0).trimmed() != "0") ++fila;
    ASSERT_LT(fila, lista->Filas());
    EXPECT_EQ(lista->Texto(fila, 1).trimmed(), "Sin Proveedor");
    for (int columna : {2, 3, 4}) EXPECT_EQ(lista->Texto(fila, columna).trimmed(), "") << columna;
    // The first data row, supplier 2, must still show its address, which proves that the blanks
    // belong to row 0 and not to the whole column.
    EXPECT_EQ(lista->Texto(1, 2).trimmed(), "CALLE 1");
}

TEST_F(Proveedores, BuscaPorNombreDireccionTelefonoYCorreoSinDistinguirMayusculas)
{
    // Gives one reference supplier (1) and one of the user's (3) the same address, leaving 2 with
    // CALLE 1, so the address search has both a hit in each group and a row to discard.
    EscribirBase(Base(), "UPDATE TblProveedores SET ProDir = 'AV. ARCE 5' WHERE ProId IN (1, 3)");
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    // Of the three names listed, ALFA IMPORT, Zeta Farma and BETA SRL, one has a B, and it is
    // found from a lowercase letter.
    Buscar(selector, "TxtBu1", "b");
    EXPECT_EQ(Columna(selector, 0), QStringList({"3"}));
    // Los de la referencia primero también al buscar.
    Buscar(selector, "TxtBu1", "");
    Buscar(selector, "TxtBu2", "AV");
    EXPECT_EQ(Columna(selector, 0), QStringList({"1", "3"}));
    // The address text is still in TxtBu2, so both conditions apply together. The three phones are
    // 2200, and "22" alone would bring back supplier 2 as well.
    Buscar(selector, "TxtBu3", "22");
    EXPECT_EQ(Columna(selector, 0), QStringList({"1", "3"}));

    // El correo se guarda en minúsculas y la caja escribe mayúsculas: igual lo encuentra.
    Control<QComboBox>(selector, "CboCol")->setCurrentIndex(1);
    EXPECT_TRUE(Control(selector, "TxtBus")->isVisible());
    // Supplier 2 doesn't match the "AV" used before, so finding it here also shows that the
    // address condition no longer counts once the e-mail search is chosen.
    Buscar(selector, "TxtBus", "ventas");
    EXPECT_EQ(Control(selector, "TxtBus")->text(), "VENTAS");
    EXPECT_EQ(Columna(selector, 0), QStringList({"2"}));
    servicios.Limpiar();
    // The percent sign must be looked up as an ordinary character. Taken as an SQL LIKE wildcard
    // it would match the three suppliers; instead, just the title row remains.
    Buscar(selector, "TxtBus", "%");
    EXPECT_EQ(Lista(selector)->Filas(), 1);
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay proveedores con esa búsqueda."}));
    // Supr sin filas de datos no hace nada.
    servicios.Limpiar();
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(Proveedores, UnNombreConApostrofoPegadoEnLaBusquedaLoEncuentraEntero)
{
    // The apostrophe also delimits SQL strings, so this name would break a query that pasted the
    // search text between quotes.
    Proveedor(5, "O'HIGGINS SRL", 1, 1, 1, "ohiggins@srl.bo");
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    QLineEdit* nombre = Control(selector, "TxtBu1");
    nombre->setFocus();
    // The text arrives through the clipboard, a different path from typing, and the box must keep
    // the apostrophe.
    QGuiApplication::clipboard()->setText("O'HIGGINS");
    QTest::keyClick(nombre, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(nombre->text(), "O'HIGGINS");
    // Cleared just before the search, so an empty list afterwards means that it produced neither a
    // database error nor a "no results" notice.
    servicios.Limpiar();
    QTest::keyClick(nombre, Qt::Key_Return);
    EXPECT_EQ(Columna(selector, 0), QStringList({"5"}));
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
}

// Supr no se ve: la ayuda de la lista y su menú lo ofrecen, y el menú hace lo mismo que Supr
// sobre la fila que señala (aquí una de la referencia, que no se inactiva).
TEST_F(Proveedores, LaListaOfreceQuitarConSuprEnSuAyudaYSuMenu)
{
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    // The removal hint is expected as the last line of the help text, hence section with -1.
    EXPECT_EQ(AyudaVistaGrilla(Lista(selector)).section('\n', -1), "Supr quita de la lista el registro elegido.");
    ASSERT_EQ(Columna(selector, 0), QStringList({"2", "1", "3"}));
    servicios.Limpiar();
    // Returns the menu entries and also triggers the named one: the refusal expected below comes
    // from this call. It falls on the first row, ALFA IMPORT, and no confirmation is asked.
    const QStringList opciones = OpcionesMenuGrilla(Lista(selector), "Eliminar (Supr)");
    EXPECT_TRUE(opciones.contains("Eliminar (Supr)"));
    EXPECT_EQ(servicios.Textos(), QStringList({NoInactiva("ALFA IMPORT")}));
    EXPECT_EQ(Columna(selector, 0), QStringList({"2", "1", "3"}));
}

TEST_F(Proveedores, ModificarRechazaLaFilaCeroYLaReferenciaSinAbrirElRegistro)
{
    FrmOtrLisPro* selector = Abrir("AlmPos");
    // One protected row of each kind: row 0, and a supplier of type 2. AlmPos lists both.
    const std::pair<const char*, const char*> protegidos[] = {{"0", "Sin Proveedor"}, {"2", "ALFA IMPORT"}};
    for (const auto& [id, nombre] : protegidos) {
        servicios.Limpiar();
        Tomar(selector, id);
        Registrar(selector, "Modificar");
        // A single text means that the refusal came at once, with no earlier question, and the
        // next check confirms that no registration window was opened.
        EXPECT_EQ(servicios.Textos(), QStringList({NoModifica(nombre)})) << id;
        EXPECT_TRUE(VentanasDeClase<FrmOtrRegPro>().isEmpty());
    }
    EXPECT_EQ(Fila(2), "ALFA IMPORT | CALLE 1 | 2200 | 2201 | ventas@alfa.bo | 1 | 1 | 2");
}

TEST_F(Proveedores, UnoDelUsuarioSeInactivaYAlModificarloVuelveAEstarActivo)
{
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    // Two answers for the two questions. The third text is a notice and takes no answer.
    servicios.Responder({true, true});
    Tomar(selector, "3");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea inactivar el proveedor: (BETA SRL)?\n\nAVISO:\nSi más adelante desea activar el "
                           "proveedor ir a:\nAdministración > Modificaciones > Proveedores.",
                           "¿Esta totalmente seguro que desea inactivar el proveedor: (BETA SRL)?",
                           "El proveedor se inactivó correctamente."}));
    EXPECT_EQ(Activo(3), 0);
    // AlmEnt lists active suppliers, so number 3 drops out as soon as its flag is 0.
    EXPECT_EQ(Columna(selector, 0), QStringList({"2", "1"}));

    // La ventana de modificaciones lo edita por el registro: sin cambiar el nombre no se compara.
    servicios.Limpiar();
    servicios.Responder({true});
    // The first argument chooses the mode: false opens an existing supplier for modification, true
    // starts a new one. The second is its id.
    FrmOtrRegPro* registro = AbrirRegistro(false, 3);
    EXPECT_EQ(registro->windowTitle(), "Modificar Proveedor");
    EXPECT_EQ(Control(registro, "TxtNom")->text(), "BETA SRL");
    EXPECT_EQ(Control<QComboBox>(registro, "CboDat")->currentText(), "INCOMPLETOS");
    Reescribir(registro, "TxtTel", "7777");
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea guardar las modificaciones del proveedor. (BETA SRL)?", kModificado}));
    // Just the phone was rewritten, yet ProAct goes from 0 back to 1: saving a modification
    // reactivates the supplier. ProSts remains 0 because the data is still marked INCOMPLETOS.
    EXPECT_EQ(Fila(3), "BETA SRL | CALLE 1 | 7777 | 2201 | beta@srl.bo | 0 | 1 | 1");
}

// Otra copia del programa, en otro proceso, movió la etapa mientras el selector estaba abierto:
// inactivar se niega sin escribir nada, y mientras el aviso espera al usuario la base ya está
// suelta (el otro proceso escribe en ese momento sin esperar).
TEST_F(Proveedores, InactivarConLaEtapaMovidaPorOtroProcesoNoEscribeYAvisaConLaBaseSuelta)
{
    // The stage is stored before CargarEtapa reads it, so this process holds 6 in EtapaActual. The
    // other process then registers 7, and the selector is left working with an outdated value.
    EscribirBase(Base(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 6, '2026-01-01')");
    CargarEtapa();
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    OtroProcesoRegistraEtapa(RutaBaseDatos(), 7);
    // Counted after the other process has moved the stage, so anything that step adds is already
    // in the starting figure.
    const int observaciones = Base().Valor("SELECT count(*) FROM TblObservaciones").toInt();
    bool escribio = false;
    // Runs whenever a message is shown, so it filters by the opening words and writes just during
    // the stage notice. The flag proves that this moment was reached; without it, a missing notice
    // would leave the write untested.
    servicios.AlMostrar([&] {
        if (servicios.UltimoTexto().startsWith("Otra sesión")) {
            OtroProcesoEscribeEnSeguida(RutaBaseDatos());
            escribio = true;
        }
    });
    servicios.Responder({true, true});
    Tomar(selector, "3");
    QTest::keyClick(Lista(selector), Qt::Key_Delete);
    // The callback captures local variables by reference, so it is removed once the action is
    // over.
    servicios.AlMostrar({});
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Desea inactivar el proveedor: (BETA SRL)?\n\nAVISO:\nSi más adelante desea activar el "
                           "proveedor ir a:\nAdministración > Modificaciones > Proveedores.",
                           "¿Esta totalmente seguro que desea inactivar el proveedor: (BETA SRL)?",
                           "Otra sesión del Sistema QUMA cambió la etapa mientras esta ventana estaba abierta.\n"
                           "No se guardó nada: ingrese nuevamente al Sistema QUMA."}));
    EXPECT_TRUE(escribio);
    EXPECT_EQ(Activo(3), 1);
    EXPECT_EQ(EtapaActual, 6);
    // The one extra row is the other process's write during the notice, since the refused
    // inactivation leaves nothing behind. EtapaActual also stays at 6: the notice asks the user to
    // enter again, and the new stage is not picked up here.
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblObservaciones").toInt(), observaciones + 1);
    EXPECT_FALSE(Base().EnTransaccion());
}

TEST_F(Proveedores, ModificarConElNombreDeOtroSeRechaza)
{
    // No answer is queued because the duplicate name must be rejected before the save question
    // appears.
    FrmOtrRegPro* registro = AbrirRegistro(false, 4);
    Reescribir(registro, "TxtNom", "ALFA IMPORT");
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({kRepetido}));
    EXPECT_EQ(ColorFondo(Control(registro, "TxtNom")), kColorRojo);
    EXPECT_TRUE(Control<QPushButton>(registro, "CmdAceptar")->hasFocus());
    // Saving would have set the flag to 1, so a 0 confirms that the inactive supplier was left
    // untouched.
    EXPECT_EQ(Activo(4), 0);
}

// ---------------------------------------------------------------- registrar

TEST_F(Proveedores, UnNuevoDesdeElSelectorTomaLaSiguienteClaveLibreYSeEntregaConEnter)
{
    // La regla da 5 (el mayor de tipo 1 más uno), pero la referencia ya lo tiene.
    Proveedor(5, "DELTA", 2, 1, 1, "d@d.bo");
    // Declared before its registration so that it is destroyed after it: C++ destroys locals in
    // reverse order.
    ProveedorAnotador receptor;
    InscripcionReceptor<ReceptorProveedor> inscripcion({"AlmEnt"}, &receptor);
    FrmOtrLisPro* selector = Abrir("AlmEnt");
    servicios.Responder({true});
    bool registrado = false;
    // Set up before pressing Nuevo because the window has to be filled in while Registrar is still
    // running. The flag tells whether the callback ran at all.
    CuandoSeMuestre<FrmOtrRegPro>([&](FrmOtrRegPro* registro) {
        EXPECT_EQ(registro->windowTitle(), "Registrar Proveedor");
        // La lista de parecidos sólo informa: un nombre que empieza como otro se guarda.
        Escribir(registro, {"BETA", "AV. 6 DE AGOSTO", "2 44", "2 45", "b@b.bo", "INCOMPLETOS"});
        EXPECT_EQ(Similares(registro), QStringList({"BETA SRL"}));
        Aceptar(registro);
        registrado = true;
    });
    Registrar(selector, "Nuevo");
    ASSERT_TRUE(registrado);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del proveedor. (BETA)?", kGuardado}));
    // Key 6 follows from the fixture: the highest type 1 key is 4, which gives 5, DELTA holds 5,
    // and the next free one is 6. The new row is active and of type 1.
    EXPECT_EQ(Fila(6), "BETA | AV. 6 DE AGOSTO | 2 44 | 2 45 | b@b.bo | 0 | 1 | 1");
    EXPECT_EQ(Fila(5), "DELTA | CALLE 1 | 2200 | 2201 | d@d.bo | 1 | 1 | 2");
    // After saving, the list is narrowed to the new supplier, so Enter delivers it without another
    // search.
    EXPECT_EQ(Columna(selector, 0), QStringList({"6"}));
    EXPECT_EQ(Columna(selector, 7), QStringList({"1"}));
    EXPECT_EQ(Lista(selector)->ColorSeleccion(), kColorGrisClaro);
    QTest::keyClick(Lista(selector), Qt::Key_Return);
    EXPECT_EQ(receptor.llamadas, QStringList({"CargarProveedor(6 | BETA | 0)"}));
}

// Las claves de tipo 2 no cuentan para la regla, pero ninguna clave se repite.
struct CasoClaveProveedor {
    const char* caso;
    std::vector<std::pair<int, int>> filas;  // ProId, ProTip, además de la fila 0
    // Key expected both from SiguienteProveedor and from the actual save.
    int siguiente;
};

void PrintTo(const CasoClaveProveedor& caso, std::ostream* salida) { *salida << caso.caso; }

// In the fifth case the highest type 1 key is 4, so the rule gives 5; 5 and 6 are taken and the
// result is 7, with 8 playing no part. With no type 1 rows the count starts at 1, which is why
// references on 1 and 2 lead to 3. Gaps below the highest key are not filled: 3 and 4 give 5.
const CasoClaveProveedor kClaves[] = {
    {"sin proveedores", {}, 1},
    {"la referencia con claves altas", {{7, 2}, {9, 2}}, 1},
    {"la referencia con la 1 y la 2", {{1, 2}, {2, 2}}, 3},
    {"el mayor del usuario mas uno aunque haya huecos", {{3, 1}, {4, 1}}, 5},
    {"la siguiente libre sobre la de la regla", {{4, 1}, {5, 2}, {6, 2}, {8, 2}}, 7},
    {"una fila 0 de tipo 1 de una base actualizada", {{-1, 1}}, 1},
};

class ClaveNuevaProveedor : public Proveedores, public ::testing::WithParamInterface<CasoClaveProveedor> {};

TEST_P(ClaveNuevaProveedor, SiguienteProveedor)
{
    // Row 0 is kept, as in a base with no suppliers registered.
    EscribirBase(Base(), "DELETE FROM TblProveedores WHERE ProId > 0");
    for (const auto& [id, tipo] : GetParam().filas) {
        // A negative id is a mark of this table, not a key: it changes the type of row 0 instead
        // of inserting. Row 0 then counts as type 1, and 0 + 1 still gives 1.
        if (id < 0) EscribirBase(Base(), "UPDATE TblProveedores SET ProTip = ? WHERE ProId = 0", {tipo});
        else Proveedor(id, QString("P%1").arg(id), tipo, 1, 1, "p@p.bo");
    }
    AbrirBaseDatos();
    EXPECT_EQ(SiguienteProveedor(), GetParam().siguiente);
    // The calculation and the save are checked separately, so the key announced and the key
    // written cannot drift apart.
    const int guardado = GuardarProveedor({"NUEVO", "CALLE", "1", "2", "n@n.bo", 1});
    EXPECT_EQ(guardado, GetParam().siguiente);
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblProveedores WHERE ProId = ?", {guardado}).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, ClaveNuevaProveedor, ::testing::ValuesIn(kClaves));

TEST_F(Proveedores, UnNombreYaRegistradoSeRechazaSeaDeLaReferenciaInactivoOLaFilaCero)
{
    FrmOtrRegPro* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"X"});
    // ZETA FARMA is stored as "Zeta Farma" and row 0 as "Sin Proveedor", so the comparison must
    // ignore case; CASA MEDICA shows that inactive suppliers also block a name.
    for (const char* nombre : {"ZETA FARMA", "CASA MEDICA", "SIN PROVEEDOR"}) {
        servicios.Limpiar();
        Reescribir(registro, "TxtNom", nombre);
        Aceptar(registro);
        EXPECT_EQ(servicios.Textos(), QStringList({kRepetido})) << nombre;
        EXPECT_EQ(ColorFondo(Control(registro, "TxtNom")), kColorRojo) << nombre;
        EXPECT_TRUE(Control<QPushButton>(registro, "CmdAceptar")->hasFocus()) << nombre;
    }
    EXPECT_EQ(Cuantos(), 5);
    EXPECT_TRUE(registro->isVisible());
}

TEST_F(Proveedores, LasComprobacionesVanEnOrdenConLosTextosRecortados)
{
    FrmOtrRegPro* registro = AbrirRegistro(true, 0);
    // The offending text goes between the marks with its sign included: "-CALLE 1" is shown as
    // >>|-CALLE 1|<<.
    const QString signos = "No puede registrar signos al comienzo o al final del texto.\n\n>>|%1|<<";
    struct Caso {
        const char* caja;
        const char* texto;
        QString mensaje;
        // Box that must have the focus after the message, which is where the user has to correct
        // or continue.
        const char* foco;
    };
    // Cada caso cambia una caja; el mensaje es el del primer dato que falta o no sirve.
    const Caso casos[] = {
        {"TxtNom", "  ", "Registrar el nombre.", "TxtNom"},
        {"TxtNom", " NUEVA ", "Registrar la dirección.", "TxtDir"},
        {"TxtDir", "-CALLE 1", signos.arg("-CALLE 1"), "TxtDir"},
        {"TxtDir", "CALLE 1.", signos.arg("CALLE 1."), "TxtDir"},
        {"TxtDir", " CALLE 1 ", "Registrar el número de teléfono.", "TxtTel"},
        {"TxtTel", "   ", "Registrar el número de teléfono.", "TxtTel"},
        {"TxtTel", "22 33", "Registrar el número de teléfono fax.", "TxtFax"},
        {"TxtFax", "  ", "Registrar el número de teléfono fax.", "TxtFax"},
        {"TxtFax", "44", "Registrar la dirección de correo electrónico.", "TxtCor"},
        {"TxtCor", "a@b.bo", "Seleccionar de que manera se registraron los datos.", "CboDat"},
    };
    // The cases build on one another, because each box keeps its last text. Once " NUEVA " is
    // accepted, the following cases get past the name and stop at the address, so changing their
    // order changes the expected messages.
    for (const Caso& caso : casos) {
        Reescribir(registro, caso.caja, caso.texto);
        servicios.Limpiar();
        Aceptar(registro);
        EXPECT_EQ(servicios.Textos(), QStringList({caso.mensaje})) << caso.caja << " " << caso.texto;
        EXPECT_EQ(registro->focusWidget(), Control<QWidget>(registro, caso.foco)) << caso.caja << " " << caso.texto;
    }
    // The trimmed text is written back to the box, not just used for the check: " NUEVA " was
    // typed and "NUEVA" remains.
    EXPECT_EQ(Control(registro, "TxtNom")->text(), "NUEVA");
    EXPECT_EQ(Control(registro, "TxtDir")->text(), "CALLE 1");
    // Un No a la pregunta no guarda nada y deja "&Aceptar" amarillo.
    Elegir(registro, "CboDat", "COMPLETOS");
    servicios.Limpiar();
    servicios.Responder({false});
    Aceptar(registro);
    EXPECT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del proveedor. (NUEVA)?"}));
    EXPECT_EQ(ColorFondo(Control<QPushButton>(registro, "CmdAceptar")), kColorAmarillo);
    EXPECT_EQ(Cuantos(), 5);
}

TEST_F(Proveedores, LasTeclasDeCadaCajaSusLargosYEnterPasaAlSiguiente)
{
    FrmOtrRegPro* registro = AbrirRegistro(true, 0);
    // The name box raises letters, including the ñ, keeps the digit and drops the apostrophe.
    Reescribir(registro, "TxtNom", "farmacia ñ'1");
    EXPECT_EQ(Control(registro, "TxtNom")->text(), "FARMACIA Ñ1");
    QTest::keyClick(Control(registro, "TxtNom"), Qt::Key_Return);
    EXPECT_TRUE(Control(registro, "TxtDir")->hasFocus());
    // The phone box discards the letter but keeps the space; the e-mail box below does the
    // opposite with spaces and lowers the capitals.
    Reescribir(registro, "TxtTel", "2a 3");
    EXPECT_EQ(Control(registro, "TxtTel")->text(), "2 3");
    Reescribir(registro, "TxtCor", "Ana Q@x.BO");
    EXPECT_EQ(Control(registro, "TxtCor")->text(), "anaq@x.bo");
    const std::pair<const char*, int> largos[] = {{"TxtNom", 45},
                                                  {"TxtDir", 45},
                                                  {"TxtTel", 10},
                                                  {"TxtFax", 200},
                                                  {"TxtCor", 50}};
    for (const auto& [caja, largo] : largos) EXPECT_EQ(Control(registro, caja)->maxLength(), largo) << caja;
    Elegir(registro, "CboDat", "COMPLETOS");
    QTest::keyClick(Control<QComboBox>(registro, "CboDat"), Qt::Key_Return);
    EXPECT_TRUE(Control<QPushButton>(registro, "CmdAceptar")->hasFocus());
}

// Un fallo de la base a mitad del guardado no deja nada escrito y la ventana sigue.
TEST_F(Proveedores, UnFalloAlGuardarNoDejaNadaYMuestraACError)
{
    // Makes an UPDATE of TblAdministrativos fail, a table that the save also touches. The count
    // staying at 5 shows that the supplier's own insert was undone with it.
    EscribirBase(Base(),
                 "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'disco'); END");
    servicios.Responder({true});
    FrmOtrRegPro* registro = AbrirRegistro(true, 0);
    Escribir(registro, {"NUEVA"});
    Aceptar(registro);
    // Just the last text is compared, because the save question comes before the error.
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Cuantos(), 5);
    EXPECT_TRUE(registro->isVisible());
    EXPECT_TRUE(registro->isEnabled());
}
