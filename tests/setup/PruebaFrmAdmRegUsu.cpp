/*
 * Drives the user registration window with key presses and clicks, then checks both what the
 * widgets show and what reached the database tables. The fixture prepares a database at stage 3
 * and a main window, and its helpers open the registration window, fill it, save, and deactivate
 * accounts. Abrir has to run before the helpers that use the window or its list, because it fills
 * the pointers they share. Answers to questions and password dialogs are queued before the click
 * or key that raises them, since the reply is needed while that event is still being handled.
 * Session data such as the current user and stage lives in shared variables, which the tests
 * compare alongside the tables.
 */
#include "setup/widgets/FrmAdmRegUsu.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Casillas.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/OperacionesClave.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/EntornoPrueba.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <ostream>

namespace {

// These texts are compared whole with what the window shows, so a changed accent or full stop in
// the window breaks the tests.
const QString kGuardadoUsuario = "Los registros se guardaron correctamente.";
const QString kInactivado = "El usuario se inactivó correctamente.";
const QString kUltimoActivo = "No se puede inactivar el último usuario activo del Sistema QUMA.";

// First of the two questions asked before deactivating. For LUIS it names "(LUIS - " followed by
// the mask, so the password itself is not expected in the message.
QString PreguntaInactivar(const QString& usuario)
{
    return "¿Desea inactivar el usuario: (" + usuario + " - " + kMascaraClave +
           ")?\n\nAVISO:\nSi desactiva el usuario, este quedará inactivo DEFINITIVAMENTE.";
}

// Second question, asked after a yes to the first; it repeats the account but not the notice about
// the change being permanent.
QString SeguroInactivar(const QString& usuario)
{
    return "¿Esta totalmente seguro que desea inactivar el usuario: (" + usuario + " - " + kMascaraClave + ")?";
}

// Una institución en la etapa 3 con sus listas de lugares, profesiones y cargos, y la
// ventana abierta desde el menú de la ventana principal.
class RegistroUsuarios : public PruebaQuma {
public:
    RegistroUsuarios()
    {
        CrearBasePrincipal();
        // Rows are inserted out of alphabetical order on purpose: SC precedes CH and MEDICO
        // precedes ENFERMERA, so a list that merely followed insertion order would be noticed.
        EscribirGuionBase(
            Base(),
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC'), "
            "('1', 'CHUQUISACA', 'CH');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'ENFERMERA');"
            "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA'), (2, 'DIRECTOR');"
            "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES (1, 2026, '0', '2026-01-02', 1);");
        // Leaves the stage at 3, the one from which the first registration moves on to 4.
        for (int etapa : {1, 2, 3}) RegistrarEtapa(etapa);
        // The session is set by hand instead of passing through the login window; 0 is the id of
        // the QUMA account that a new database already holds.
        UsuarioActual = 0;
        NombreUsuario = "QUMA";
        VentanaActual = "Mdi";
        mdi = new FrmMdi;
        mdi->show();
        // Qt gives keyboard focus only inside the active window, and several tests ask hasFocus().
        QApplication::setActiveWindow(mdi);
        mdi->AplicarPerfilMenu();
    }

    ~RegistroUsuarios() override
    {
        DescargarVentanas<FrmLog>();
        // Principal() is asked instead of using mdi, because Ingresar destroys that window and a
        // successful login puts another in its place. Deleting a null pointer would do no harm.
        delete FrmMdi::Principal();
        Descargar();
    }

    // Each call goes through AbrirBaseDatos before handing out the current connection, so callers
    // need not open it first. They receive a reference and do not own it.
    static BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }

    static void Descargar()
    {
        // Objects released with deleteLater wait for an event loop, and none is running between
        // the steps of a test, so their deletion is delivered by hand. Several rounds give a turn
        // to deletions scheduled while other objects were being destroyed.
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Una cuenta con su persona, como la dejó una registración anterior.
    static void Cuenta(int id, const QString& nombre, const QString& clave, int activa)
    {
        // The same id serves person and account, so Cuenta(1, "LUIS", ...) links UsuId 1 to DsrId
        // 1. The person is stored active even when activa is 0: that flag belongs to the account
        // alone.
        EscribirBase(Base(),
                     "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrAct) VALUES (?, ?, 'PEREZ', "
                     "'ROCA', 1)",
                     {id, "PERSONA " + nombre});
        // The password is stored as its digest, as the window does, so tests can later type the
        // plain one in a dialog or at login.
        EscribirBase(Base(), "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, DsrId, UsuAct) VALUES (?, ?, ?, ?, ?)",
                     {id, nombre, ResumenClave(clave), id, activa});
    }

    // Reads a single value as an integer, so it also serves to fetch one column such as UsuAct,
    // not just counts.
    static int Contar(const char* sql) { return Base().Valor(sql).toInt(); }

    void Abrir()
    {
        // Goes through the menu option instead of constructing the window, then finds it as a
        // child of the main window. Control, Fila and Suprimir dereference the pointers set here,
        // so a test calls this first.
        ASSERT_TRUE(AbrirVentanaOpcion("AdmRegUsu"));
        ventana = mdi->findChild<FrmAdmRegUsu*>();
        ASSERT_NE(ventana, nullptr);
        lista = ventana->findChild<Grilla*>("VfxUsu");
    }

    template <class T = QLineEdit>
    T* Control(const char* nombre)
    {
        // Looks up by object name and by type together. Passing QWidget as T finds a field
        // whatever its class, useful where text boxes and combos are mixed. A missing control is
        // reported by name and null is returned.
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }

    static void Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
    void Nuevo() { Clic(Control<QPushButton>("CmdNuevo")); }
    void Aceptar() { Clic(Control<QPushButton>("CmdAceptar")); }

    void Escribir(const char* caja, const QString& texto)
    {
        // Emptying first makes the text replace what was there: writing CLAVE2 over an already
        // filled confirmation must not give CLAVE1CLAVE2.
        Control(caja)->clear();
        Teclear(Control(caja), texto);
    }

    // Elige con la flecha abajo, como el usuario, el elemento de esa posición.
    void Elegir(const char* combo, int posicion)
    {
        auto* control = Control<QComboBox>(combo);
        control->setFocus();
        // Moves downwards only, from the current position. After Nuevo the index is -1, so
        // reaching position 1 takes two presses (from -1 to 0, then to 1). A position above the
        // current one presses nothing and fails the check below.
        for (int i = control->currentIndex(); i < posicion; ++i) QTest::keyClick(control, Qt::Key_Down);
        EXPECT_EQ(control->currentIndex(), posicion);
    }

    // Todos los campos, como los llena quien registra a ANA.
    void Llenar(const QString& usuario = "ANA", const QString& clave = "CLAVE1")
    {
        // Spaces, lower case, accents and stray characters are typed on purpose, so that each
        // registration also passes through the filters of the boxes.
        Escribir("TxtNom", "  ana maría ");
        Escribir("TxtApe", "peña");
        Escribir("TxtApm", "rojas");
        Escribir("TxtIde", "45x67-89");
        // Positions follow the alphabetical order of the lists, not the ids: position 1 here is
        // code 7, and position 0 of CboCar is CarId 2. Saving a position in place of an id would
        // therefore show up.
        Elegir("CboExp", 1);  // SC
        Elegir("CboPro", 1);  // MEDICO
        Elegir("CboCar", 0);  // DIRECTOR
        Escribir("TxtCel", "7 123 456");
        Escribir("TxtCor", "Ana.Pena@Salud.BO");
        Escribir("TxtUsu", usuario);
        Escribir("TxtCo1", clave);
        Escribir("TxtCo2", clave);
    }

    void Registrar(const QString& usuario, const QString& clave = "CLAVE1")
    {
        Nuevo();
        Llenar(usuario, clave);
        // The yes is queued before Aceptar because the question is asked during that click. Nuevo
        // must be enabled on entry, which holds at the start and after a save.
        servicios.Responder({true});
        Aceptar();
    }

    QStringList Fila(int fila)
    {
        QStringList textos;
        // Row 0 returns the headings, and columns of width 0 are included, so the hidden id can be
        // compared too.
        for (int columna = 0; columna < lista->Columnas(); ++columna) textos << lista->Texto(fila, columna);
        return textos;
    }

    // Suprimir sobre la fila de la lista.
    void Suprimir(int fila)
    {
        // Row 0 holds the headings, so 1 is the first account.
        lista->FijarFila(fila);
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Delete);
    }

    // Cierra la sesión y entra por la ventana de ingreso con esa cuenta.
    void Ingresar(const QString& usuario, const QString& clave)
    {
        // The registration window and its list are children of the main window and go with it.
        // After this call mdi, ventana and lista no longer point to live objects, so a test should
        // look only at shared state and at Principal().
        delete FrmMdi::Principal();
        Descargar();
        // Drops the messages of earlier steps, so what remains afterwards comes from the login
        // alone; resetting the user likewise means a later id was set by the login.
        servicios.Limpiar();
        UsuarioActual = 0;
        auto* ingreso = new FrmLog;
        ingreso->show();
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtUsu"), usuario);
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtCon"), clave);
        Clic(ingreso->findChild<QPushButton*>("CmdAceptar"));
        Descargar();
    }

    FrmMdi* mdi = nullptr;
    // Both stay null until Abrir; they are borrowed from the main window and are not deleted here.
    FrmAdmRegUsu* ventana = nullptr;
    Grilla* lista = nullptr;
};

TEST_F(RegistroUsuarios, SeAbreDesdeElMenuEnSuEstadoInicial)
{
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Registros > Usuarios");
    EXPECT_EQ(VentanaActual, "AdmRegUsu");
    EXPECT_TRUE(ExisteOperacionClave("AdmRegUsu"));
    for (const char* campo :
         {"TxtNom", "TxtApe", "TxtApm", "TxtIde", "TxtCel", "TxtCor", "TxtUsu", "TxtCo1", "TxtCo2"}) {
        SCOPED_TRACE(campo);
        EXPECT_FALSE(Control(campo)->isEnabled());
        EXPECT_EQ(ColorFondo(Control(campo)), kColorSombraBoton);
    }
    // The combos are filled by Nuevo, not on opening. The list has no rows either, not even the
    // headings.
    for (const char* combo : {"CboExp", "CboPro", "CboCar"}) EXPECT_EQ(Control<QComboBox>(combo)->count(), 0);
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_EQ(lista->Filas(), 0);
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(Control<QPushButton>("CmdAceptar")->toolTip(), "Guardar los datos registrados.");
    EXPECT_EQ(Control<QPushButton>("CmdNuevo")->toolTip(), "Habilitar ventana para registrar datos.");
    EXPECT_EQ(Control<QPushButton>("CmdCancelar")->toolTip(), "Cancelar ventana.");
}

TEST_F(RegistroUsuarios, NuevoListaLasCuentasSinLaPersonaCeroYSinNadaDeLaContrasena)
{
    // One active and one inactive account: both must be listed, told apart by the mark in the last
    // column. With the headings that makes 3 rows.
    Cuenta(1, "LUIS", "OTRA2", 1);
    Cuenta(2, "PEPE", "VIEJA3", 0);
    Abrir();
    Nuevo();
    EXPECT_TRUE(lista->isEnabled());
    EXPECT_EQ(lista->Columnas(), 7);
    EXPECT_EQ(Fila(0), QStringList({" UsuId", " Nombres", " Apellido Paterno", " Apellido Materno", " Usuario",
                                    " Contraseña", " A"}));
    // The id travels in the list but is kept out of sight with a width of 0.
    EXPECT_EQ(lista->AnchoColumna(0), 0);
    // La cuenta QUMA de la persona 0 no se lista.
    ASSERT_EQ(lista->Filas(), 3);
    EXPECT_EQ(lista->AvisoVisible(), "");
    // The mask has a fixed length: OTRA2 has five characters and VIEJA3 six, yet both rows show
    // six marks, so nothing about the password can be read from it.
    EXPECT_EQ(Fila(1), QStringList({"1", "PERSONA LUIS", "PEREZ", "ROCA", "LUIS", "??????", QString(kMarcaLlena)}));
    EXPECT_EQ(Fila(2), QStringList({"2", "PERSONA PEPE", "PEREZ", "ROCA", "PEPE", "??????", QString(kMarcaVacia)}));
    EXPECT_EQ(lista->Fila(), 1);

    EXPECT_EQ(Control<QComboBox>("CboExp")->count(), 2);
    EXPECT_EQ(Control<QComboBox>("CboExp")->itemText(0), "CH");
    // ENFERMERA has PrfId 2 but comes first, which shows that the list is sorted by name.
    EXPECT_EQ(Control<QComboBox>("CboPro")->itemText(0), "ENFERMERA");
    EXPECT_EQ(Control<QComboBox>("CboCar")->itemText(0), "DIRECTOR");
    for (const char* combo : {"CboExp", "CboPro", "CboCar"}) EXPECT_EQ(Control<QComboBox>(combo)->currentIndex(), -1);
    EXPECT_TRUE(Control("TxtNom")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtApe")), kColorBlanco);
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
}

// Sin cuentas registradas (sólo la del primer ingreso) la lista vacía lo dice.
TEST_F(RegistroUsuarios, SinCuentasLaListaLoDice)
{
    Abrir();
    // The notice must wait until the accounts have been loaded; before Nuevo, an empty list says
    // nothing about whether there are any.
    EXPECT_EQ(lista->AvisoVisible(), "");
    Nuevo();
    ASSERT_EQ(lista->Filas(), 1);
    EXPECT_EQ(lista->AvisoVisible(), "No hay usuarios registrados.");
}

TEST_F(RegistroUsuarios, LasCajasFiltranYConviertenLoQueSeTeclea)
{
    Abrir();
    Nuevo();
    // The underscore must vanish and the digit must stay, giving ANA1Ñ. The ñ becomes Ñ and keeps
    // its tilde, unlike the accented í of the name.
    Llenar("ana_1ñ", "clave1");
    EXPECT_EQ(Control("TxtNom")->text(), "  ANA MARIA ");  // la "í" se vuelve "I", sin la tilde
    EXPECT_EQ(Control("TxtApe")->text(), "PEÑA");
    // Typed as 45x67-89: the letter and the hyphen are dropped. The phone box below, in contrast,
    // keeps its spaces.
    EXPECT_EQ(Control("TxtIde")->text(), "456789");
    EXPECT_EQ(Control("TxtCel")->text(), "7 123 456");
    EXPECT_EQ(Control("TxtCor")->text(), "ana.pena@salud.bo");
    EXPECT_EQ(Control("TxtUsu")->text(), "ANA1Ñ");
    EXPECT_EQ(Control("TxtCo1")->text(), "CLAVE1");
    EXPECT_EQ(Control("TxtCo1")->displayText(), "??????");
    // Twelve letters are typed and ten remain.
    Escribir("TxtUsu", "ABCDEFGHIJKL");
    EXPECT_EQ(Control("TxtUsu")->text(), "ABCDEFGHIJ");
}

TEST_F(RegistroUsuarios, RegistrarEscribeLaPersonaYSuCuentaConLaContrasenaComoResumen)
{
    Abrir();
    Registrar("ñandu");
    ASSERT_EQ(servicios.Textos(), QStringList({"¿Desea guardar los registros del usuario (ÑANDU)?", kGuardadoUsuario}));

    // DsrId > 0 skips person 0, which exists from the start. The last Siguiente() must then fail,
    // proving that a single person was added.
    Consulta persona(Base(),
                     "SELECT DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, "
                     "DsrSts, DsrAct FROM TblDispensadores WHERE DsrId > 0");
    ASSERT_TRUE(persona.Siguiente());
    EXPECT_EQ(persona.Entero("DsrId"), 1);
    // The outer spaces still present while typing are gone once stored.
    EXPECT_EQ(persona.Texto("DsrNom"), "ANA MARIA");
    EXPECT_EQ(persona.Texto("DsrApe"), "PEÑA");
    EXPECT_EQ(persona.Texto("DsrApm"), "ROJAS");
    EXPECT_EQ(persona.Texto("DsrIde"), "456789");
    // SC was chosen at position 1, and what is stored is its code, 7; in the same way, DIRECTOR at
    // position 0 is stored as CarId 2.
    EXPECT_EQ(persona.Texto("DepCod"), "7");
    EXPECT_EQ(persona.Entero("PrfId"), 1);
    EXPECT_EQ(persona.Entero("CarId"), 2);
    EXPECT_EQ(persona.Texto("DsrCel"), "7 123 456");
    EXPECT_EQ(persona.Texto("DsrCor"), "ana.pena@salud.bo");
    EXPECT_EQ(persona.Entero("DsrSts"), 1);
    EXPECT_EQ(persona.Entero("DsrAct"), 1);
    EXPECT_FALSE(persona.Siguiente());

    Consulta cuenta(Base(),
                    "SELECT UsuId, UsuNom, UsuPsw, UsuBus, DsrId, UsuVe1, UsuVe6, UsuVto, UsuDis, UsuSdo, "
                    "UsuCos, UsuFch, UsuAct FROM TblUsuarios WHERE UsuId > 0");
    ASSERT_TRUE(cuenta.Siguiente());
    EXPECT_EQ(cuenta.Entero("UsuId"), 1);
    EXPECT_EQ(cuenta.Texto("UsuNom"), "ÑANDU");
    // The column must hold a digest, and that digest must accept the password as it was left in
    // upper case by the box.
    EXPECT_TRUE(EsResumenClave(cuenta.Texto("UsuPsw")));
    EXPECT_EQ(VerificarClave("CLAVE1", cuenta.Texto("UsuPsw")), ResultadoClave::Correcta);
    EXPECT_EQ(cuenta.Entero("DsrId"), 1);
    EXPECT_EQ(cuenta.Texto("UsuVe1"), "0");
    EXPECT_EQ(cuenta.Texto("UsuVe6"), "0");
    for (const char* interruptor : {"UsuBus", "UsuVto", "UsuDis", "UsuSdo", "UsuCos", "UsuAct"})
        EXPECT_EQ(cuenta.Entero(interruptor), 1) << interruptor;
    EXPECT_EQ(cuenta.Fecha("UsuFch"), QDate(2026, 12, 13));

    // La cuenta nueva es la del usuario actual; la etapa 4 queda escrita una vez.
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_EQ(NombreUsuario, "ÑANDU");
    EXPECT_EQ(EtapaActual, 4);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion WHERE RstCod = 4"), 1);

    // Guardada: la fila con su máscara y su marca, los campos celestes y Nuevo listo.
    ASSERT_EQ(lista->Filas(), 2);
    EXPECT_EQ(Fila(1), QStringList({"1", "ANA MARIA", "PEÑA", "ROJAS", "ÑANDU", "??????", QString(kMarcaLlena)}));
    EXPECT_FALSE(lista->isEnabled());
    EXPECT_EQ(lista->ColorFondo(), kColorCeleste);
    EXPECT_FALSE(Control("TxtUsu")->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtUsu")), kColorCeleste);
    EXPECT_EQ(Control<QComboBox>("CboPro")->currentText(), "MEDICO");
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ColorFondo(Control<QPushButton>("CmdNuevo")), kColorAmarillo);

    // Otra registración en la etapa 4 no escribe otra etapa.
    Registrar("LUIS");
    // The second account takes the next id, and its person advances in step with it.
    EXPECT_EQ(UsuarioActual, 2);
    EXPECT_EQ(Base().Valor("SELECT DsrId FROM TblUsuarios WHERE UsuId = 2").toInt(), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion"), 5);  // la 0 de la base nueva y 1 a 4
    EXPECT_EQ(lista->Filas(), 3);
}

TEST_F(RegistroUsuarios, FueraDeLaEtapaTresNoSeEscribeEtapa)
{
    // Stage 4 is already on record before the window opens, so a count of 1 at the end means that
    // registering did not write it again, and the current stage must not fall back from 5 to 4.
    RegistrarEtapa(4);
    RegistrarEtapa(5);
    Abrir();
    Registrar("ANA");
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadoUsuario);
    EXPECT_EQ(EtapaActual, 5);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion WHERE RstCod = 4"), 1);
}

TEST_F(RegistroUsuarios, LaCuentaNuevaIngresaPorLaVentanaDeIngreso)
{
    Abrir();
    Registrar("ANA", "CLAVE1");
    // The name is typed in lower case although it was stored as ANA. Ingresar destroyed the
    // previous main window, so the one found below was created by this login.
    Ingresar("ana", "CLAVE1");
    EXPECT_FALSE(servicios.Textos().contains("Este usuario no esta registrado en el Sistema QUMA."));
    EXPECT_FALSE(servicios.Textos().contains("La contraseña no es correcta."));
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_NE(FrmMdi::Principal(), nullptr);
}

// One way of spoiling a correctly filled form, with the control that must receive the focus, the
// message and the background colour expected.
struct CasoRechazoUsuario {
    const char* nombre;
    std::function<void(RegistroUsuarios&)> cambio;  // sobre los campos llenos
    const char* control;
    QString mensaje;
    quint32 color;
};

TEST_F(RegistroUsuarios, CadaComprobacionRechazaConSuMensajeYColorSinEscribirNada)
{
    Cuenta(1, "LUIS", "OTRA2", 0);  // inactiva: su nombre sigue tomado
    // The inner function captures the name by value because it runs after the outer one has
    // returned; capturing the parameter by reference would leave it dangling.
    auto vaciar = [](const char* caja) { return [caja](RegistroUsuarios& p) { p.Control(caja)->clear(); }; };
    auto sinElegir = [](const char* combo) {
        return [combo](RegistroUsuarios& p) { p.Control<QComboBox>(combo)->setCurrentIndex(-1); };
    };
    const std::vector<CasoRechazoUsuario> casos = {
        {.nombre = "nombres en blanco",
         .cambio = [](RegistroUsuarios& p) { p.Escribir("TxtNom", "   "); },
         .control = "TxtNom",
         .mensaje = "Registrar el o los nombres.",
         .color = kColorAmarillo},
        {.nombre = "apellido paterno",
         .cambio = vaciar("TxtApe"),
         .control = "TxtApe",
         .mensaje = "Registrar el apellido paterno.",
         .color = kColorAmarillo},
        {.nombre = "apellido materno",
         .cambio = vaciar("TxtApm"),
         .control = "TxtApm",
         .mensaje = "Registrar el apellido materno.",
         .color = kColorAmarillo},
        {.nombre = "identidad",
         .cambio = vaciar("TxtIde"),
         .control = "TxtIde",
         .mensaje = "Registrar el número de documento de identidad.",
         .color = kColorAmarillo},
        {.nombre = "expedición",
         .cambio = sinElegir("CboExp"),
         .control = "CboExp",
         .mensaje = "Seleccionar el lugar de expedición.",
         .color = kColorAmarillo},
        {.nombre = "profesión",
         .cambio = sinElegir("CboPro"),
         .control = "CboPro",
         .mensaje = "Seleccionar la profesión.",
         .color = kColorAmarillo},
        {.nombre = "cargo",
         .cambio = sinElegir("CboCar"),
         .control = "CboCar",
         .mensaje = "Seleccionar el cargo.",
         .color = kColorAmarillo},
        {.nombre = "celular",
         .cambio = vaciar("TxtCel"),
         .control = "TxtCel",
         .mensaje = "Registrar el número de teléfono o celular.",
         .color = kColorAmarillo},
        {.nombre = "correo",
         .cambio = vaciar("TxtCor"),
         .control = "TxtCor",
         .mensaje = "Registrar la dirección de correo electrónico.",
         .color = kColorAmarillo},
        {.nombre = "usuario",
         .cambio = vaciar("TxtUsu"),
         .control = "TxtUsu",
         .mensaje = "Registrar el nombre de usuario.",
         .color = kColorAmarillo},
        {.nombre = "usuario de una cuenta inactiva en minúsculas",
         .cambio = [](RegistroUsuarios& p) { p.Control("TxtUsu")->setText("luis"); },
         .control = "TxtUsu",
         .mensaje = "EL nombre de usuario (luis) ya fue registrado.",
         .color = kColorRojo},
        // Un nombre pegado con comilla es sólo texto: no coincide con "QUMA" y sigue la comprobación.
        {.nombre = "usuario con comilla",
         .cambio =
             [](RegistroUsuarios& p) {
                 // setText skips the conversion done while typing, which is how the quote gets in
                 // and why the previous case expects "luis" in lower case in its message.
                 p.Control("TxtUsu")->setText("QUMA' --");
                 // Emptying the password gives the following check something to reject: a
                 // complaint about TxtCo1 shows that the name got past the duplicate check.
                 p.Control("TxtCo1")->clear();
             },
         .control = "TxtCo1",
         .mensaje = "Registrar la contraseña.",
         .color = kColorAmarillo},
        {.nombre = "contraseña",
         .cambio = vaciar("TxtCo1"),
         .control = "TxtCo1",
         .mensaje = "Registrar la contraseña.",
         .color = kColorAmarillo},
        {.nombre = "confirmación",
         .cambio = vaciar("TxtCo2"),
         .control = "TxtCo2",
         .mensaje = "Registrar la confirmación de la contraseña.",
         .color = kColorAmarillo},
        {.nombre = "confirmación distinta",
         .cambio = [](RegistroUsuarios& p) { p.Escribir("TxtCo2", "CLAVE2"); },
         .control = "TxtCo2",
         .mensaje = "La contraseña de confirmación es incorrecta.",
         .color = kColorAmarillo},
    };
    Abrir();
    // The cases share one window, so each must leave it as it found it: Nuevo enables the fields
    // and Cancelar at the end goes back to the initial state.
    for (const CasoRechazoUsuario& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Nuevo();
        Llenar();
        caso.cambio(*this);
        // Cleared just before Aceptar, so exactly one text is expected: the first failing check
        // stops the process and the question about saving is not reached.
        servicios.Limpiar();
        Aceptar();
        EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
        QWidget* control = Control<QWidget>(caso.control);
        EXPECT_EQ(ColorFondo(control), caso.color);
        EXPECT_TRUE(control->hasFocus());
        // Person 0 and LUIS; the same two are expected among the accounts.
        EXPECT_EQ(Contar("SELECT count(*) FROM TblDispensadores"), 2);
        EXPECT_EQ(Contar("SELECT count(*) FROM TblUsuarios"), 2);
        EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
        Clic(Control<QPushButton>("CmdCancelar"));
    }
    EXPECT_EQ(EtapaActual, 3);
}

TEST_F(RegistroUsuarios, ConNoALaPreguntaNadaSeEscribeYLaVentanaSigueAbierta)
{
    Abrir();
    Nuevo();
    Llenar();
    servicios.Responder({false});
    Aceptar();
    // Only the initial account 0 remains.
    EXPECT_EQ(Contar("SELECT count(*) FROM TblUsuarios"), 1);
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(Control("TxtNom")->text(), "ANA MARIA");  // recortado al comprobar
    EXPECT_EQ(UsuarioActual, 0);
}

TEST_F(RegistroUsuarios, UnFalloAlGuardarDeshaceLaPersonaYLaCuentaYLaEtapa)
{
    // In SQLite, RAISE(ABORT) undoes the failing statement but not the earlier ones of the
    // transaction. A person written before the account would survive unless the window itself
    // rolls back, which is what the counts below check.
    EscribirGuionBase(Base(),
                      "CREATE TRIGGER FalloCuenta BEFORE INSERT ON TblUsuarios "
                      "BEGIN SELECT RAISE(ABORT, 'falla de prueba'); END;");
    Abrir();
    Registrar("ANA");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    // One person and one account are those with id 0 from the new database. The stage and user
    // held in memory must also stay as they were.
    EXPECT_EQ(Contar("SELECT count(*) FROM TblDispensadores"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblUsuarios"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblRestriccion WHERE RstCod = 4"), 0);
    EXPECT_EQ(EtapaActual, 3);
    EXPECT_EQ(UsuarioActual, 0);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

TEST_F(RegistroUsuarios, CancelarVuelveAlInicioYDespuesCierraConElPerfilDeLaEtapa)
{
    Abrir();
    Nuevo();
    Escribir("TxtNom", "ANA");
    // In the new state the first Cancelar clears the form without asking and leaves the window
    // open.
    Clic(Control<QPushButton>("CmdCancelar"));
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Control("TxtNom")->text(), "");
    EXPECT_FALSE(Control("TxtNom")->isEnabled());
    EXPECT_EQ(Control<QComboBox>("CboExp")->count(), 0);
    EXPECT_EQ(lista->Filas(), 0);
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());

    Registrar("ANA");
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadoUsuario);
    EXPECT_EQ(EtapaActual, 4);
    EXPECT_NE(mdi->windowTitle(), "QUMA - [Usuario:ANA]");  // el perfil nuevo sólo al cerrar
    // After a save there is nothing to discard, so this same button closes the window.
    Clic(Control<QPushButton>("CmdCancelar"));
    // Delivers the pending deletion, because findChild would keep returning the window until it is
    // really destroyed.
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmRegUsu*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
    // El perfil de la etapa 4, con la cuenta nueva como usuario.
    EXPECT_EQ(mdi->windowTitle(), "QUMA - [Usuario:ANA]");
}

TEST_F(RegistroUsuarios, InactivarPideDosVecesYLaContrasenaDeLaCuenta)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Cuenta(2, "PEPE", "VIEJA3", 1);
    Abrir();
    Nuevo();
    // Must exist before Suprimir: it attends the password dialog while the key press is still
    // being processed.
    AlPedirClave clave("OTRA2");
    servicios.Responder({true, true});
    Suprimir(1);
    EXPECT_TRUE(clave.Atendida());
    EXPECT_EQ(clave.Usuario(), "LUIS");
    EXPECT_EQ(servicios.Textos(), QStringList({PreguntaInactivar("LUIS"), SeguroInactivar("LUIS"), kInactivado}));
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Pregunta);
    EXPECT_EQ(servicios.Mensajes()[1].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1"), 0);
    // Deactivating touches the account and not its person, and PEPE's account keeps its state.
    EXPECT_EQ(Contar("SELECT DsrAct FROM TblDispensadores WHERE DsrId = 1"), 1);
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 2"), 1);
    EXPECT_EQ(lista->Texto(1, 6), QString(kMarcaVacia));
    EXPECT_EQ(lista->Fila(), 1);
    EXPECT_EQ(lista->ColorSeleccion(), kColorGrisClaro);
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());  // sigue en nuevo

    // Ya inactiva: sólo el aviso.
    servicios.Limpiar();
    // No answers are queued this time, since the notice must come before any question.
    Suprimir(1);
    EXPECT_EQ(servicios.Textos(), QStringList{"Este usuario ya fué desactivado."});
}

TEST_F(RegistroUsuarios, SinConfirmarONiLaContrasenaCorrectaNoSeInactivaNada)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Abrir();
    Nuevo();
    // Two rounds: the first says no to the initial question, the second accepts it and says no to
    // the next. Neither gets as far as the password.
    for (auto respuestas : {std::initializer_list<bool>{false}, std::initializer_list<bool>{true, false}}) {
        servicios.Responder(respuestas);
        Suprimir(1);
        EXPECT_EQ(lista->ColorSeleccion(), kColorGrisClaro);
    }
    {
        // Una contraseña ajena, o la de la sesión, no sirve; el diálogo cancelado no hace nada.
        AlPedirClave clave(QStringList{"KEBU", "CLAVE1"});
        servicios.Responder({true, true});
        Suprimir(1);
        EXPECT_TRUE(clave.Atendida());
    }
    // Checked after all three attempts, so none of them may have changed the account or its mark
    // in the list.
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1"), 1);
    EXPECT_FALSE(servicios.Textos().contains(kInactivado));
    EXPECT_EQ(lista->Texto(1, 6), QString(kMarcaLlena));
}

TEST_F(RegistroUsuarios, SeInactivaLaCuentaConfirmadaAunqueLaListaSeHayaMovido)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Cuenta(2, "PEPE", "VIEJA3", 1);
    Abrir();
    Nuevo();
    // While the password is being asked for, the selection jumps to row 2. The account must
    // therefore be fixed when Delete is pressed: reading the current row afterwards would
    // deactivate PEPE with LUIS's confirmation.
    AlPedirClave clave(QStringList{"OTRA2"}, [this] { lista->FijarFila(2); });
    servicios.Responder({true, true});
    Suprimir(1);
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1"), 0);
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 2"), 1);
}

TEST_F(RegistroUsuarios, LaUltimaCuentaActivaNoSeInactivaPeroLaPropiaSi)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Cuenta(2, "PEPE", "VIEJA3", 1);
    // With the QUMA account off, two active ones remain. Otherwise it would still count as active
    // and LUIS could never be the last.
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId = 0");
    UsuarioActual = 2;
    NombreUsuario = "PEPE";
    Abrir();
    Nuevo();
    {
        // La propia, mientras quede otra activa.
        AlPedirClave clave("VIEJA3");
        servicios.Responder({true, true});
        Suprimir(2);
    }
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 2"), 0);
    // Deactivating one's own account does not end the session.
    EXPECT_EQ(UsuarioActual, 2);
    {
        servicios.Limpiar();
        AlPedirClave clave("OTRA2");
        servicios.Responder({true, true});
        Suprimir(1);
    }
    // Only the last text is compared, so the refusal may come before or after the questions. LUIS
    // must stay active, because PEPE's deactivation left him as the only one.
    EXPECT_EQ(servicios.UltimoTexto(), kUltimoActivo);
    EXPECT_EQ(servicios.Mensajes().back().icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1"), 1);
    EXPECT_EQ(lista->Texto(1, 6), QString(kMarcaLlena));
}

TEST_F(RegistroUsuarios, SuprimirSinFilasOFueraDelEstadoNuevoNoHaceNada)
{
    Abrir();
    Nuevo();
    ASSERT_EQ(lista->Filas(), 1);
    // With just the headings in the list, row 1 does not exist.
    Suprimir(1);
    Registrar("ANA");
    // Removes the messages of the registration, so the empty list below speaks for the Delete key
    // alone.
    servicios.Limpiar();
    QTest::keyClick(lista, Qt::Key_Delete);  // guardada: la lista está deshabilitada
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Contar("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1"), 1);
}

TEST_F(RegistroUsuarios, UnaCuentaInactivaYaNoIngresa)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Abrir();
    Nuevo();
    {
        AlPedirClave clave("OTRA2");
        servicios.Responder({true, true});
        Suprimir(1);
    }
    // The password is the right one, yet the message is the one for an unknown user: login treats
    // an inactive account as if it did not exist.
    Ingresar("LUIS", "OTRA2");
    EXPECT_EQ(servicios.Textos(), QStringList{"Este usuario no esta registrado en el Sistema QUMA."});
}

TEST_F(RegistroUsuarios, EnterRecorreLosCamposYLaListaMuestraSuMenu)
{
    Cuenta(1, "LUIS", "OTRA2", 1);
    Abrir();
    Nuevo();
    // The order in which Enter must move the focus, combos included. Nuevo has to leave it on the
    // first one.
    const char* orden[] = {"TxtNom", "TxtApe", "TxtApm", "TxtIde", "CboExp", "CboPro",
                           "CboCar", "TxtCel", "TxtCor", "TxtUsu", "TxtCo1", "TxtCo2"};
    for (size_t i = 0; i < std::size(orden); ++i) {
        SCOPED_TRACE(orden[i]);
        QWidget* campo = Control<QWidget>(orden[i]);
        // Stops at the first break in the chain, since the keys that follow would be sent to
        // fields without the focus.
        ASSERT_TRUE(campo->hasFocus());
        EXPECT_EQ(ColorFondo(campo), kColorAmarillo);
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(ColorFondo(campo), kColorBlanco);
    }
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->hasFocus());

    lista->setFocus();
    EXPECT_EQ(lista->ColorSeleccion(), kColorGrisClaro);
    // From the list, Enter goes back to the first field.
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_TRUE(Control("TxtNom")->hasFocus());

    QStringList opciones;
    // Registered before the event is sent, because the menu opens while sendEvent is still running
    // and its titles have to be read then.
    AlAbrirMenuOpcion("", [&opciones](QMenu* menu) { opciones = TitulosVisibles(menu); });
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20), lista->viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(lista->viewport(), &clic);
    // One less than the 2 rows and 7 columns the list holds, which include the heading row and the
    // id column of width 0.
    EXPECT_EQ(opciones, QStringList({"Número de Filas: 1", "Número de Columnas: 6", "-", "Eliminar (Supr)"}));
}

TEST_F(RegistroUsuarios, ElMenuDelFondoAbreLaVentanaSinOtraAbierta)
{
    // Abrir is not called here: the menu option itself must open the window, so it is looked up
    // through mdi, and ventana stays null.
    AlAbrirMenuOpcion("Usuario: QUMA");
    MostrarMenuEmergente("MnuDer", mdi, mdi->mapToGlobal(QPoint(50, 50)));
    EXPECT_EQ(MenusSinAbrir(), 0);
    EXPECT_NE(mdi->findChild<FrmAdmRegUsu*>(), nullptr);
    EXPECT_EQ(VentanaActual, "AdmRegUsu");
}

}  // namespace
