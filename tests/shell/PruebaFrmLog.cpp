/*
 * Runs the login window from typed keys to the opened main window and checks who gets in, with
 * which menu, after which notices and with what written to the database. The main fixture creates
 * a fresh database and a visible FrmLog; its helpers seed stages, a year, administrative data and
 * accounts, and Ingresar then types, clicks and delivers the queued events. What is enabled in the
 * menu is compared with the set that the profile tables give for the expected stage. The closing
 * tests call Main itself and cover the lock file that tells a second copy of the program that the
 * database is in use. Questions take their answers from servicios, which must be queued before the
 * click, and the end of the program shows up as a ProgramaTerminado exception.
 */
#include "VentanasPrueba.h"

#include "database/Filas.h"
#include "setup/Usuarios.h"
#include "shared/BaseDatos.h"
#include "shared/BloqueoBaseDatos.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/Errores.h"
#include "shared/Etapas.h"
#include "shared/Programa.h"
#include "shared/Temporales.h"
#include "shared/ValoresConexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/Main.h"
#include "shell/PerfilesMenu.h"
#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Colours the boxes must show: yellow for the box with the focus or missing its value, red for a
// rejected value, white at rest.
const QColor kAmarillo(255, 255, 0);
const QColor kRojo(255, 0, 0);
const QColor kBlanco(255, 255, 255);

const QString kImplementacion = "¡Bienvenido! Estas en el proceso de implementación del Sistema QUMA.";

// Leaves a test with an open database and a login window but no main window; that one appears with
// a successful login. Stages, year and accounts are left for each test to add, since their absence
// is itself a case.
class VentanaIngresoPrueba : public PruebaQuma {
protected:
    VentanaIngresoPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        ingreso = new FrmLog;
        ingreso->show();
        // The focus checks need an active window, as hasFocus is false for widgets of an inactive
        // one.
        QApplication::setActiveWindow(ingreso);
    }

    ~VentanaIngresoPrueba() override
    {
        // Either window may be missing, depending on whether the login succeeded, and deleting
        // null does nothing. The pending deletions are delivered last so that they do not run
        // during the next test.
        delete FrmMdi::Principal();
        delete ingreso.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the database before handing out the connection, so a test can use it after closing the
    // database itself or after a login.
    BaseDatos& Base()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }

    QLineEdit* Caja(const char* nombre) { return ingreso->findChild<QLineEdit*>(nombre); }
    QPushButton* Boton(const char* nombre) { return ingreso->findChild<QPushButton*>(nombre); }
    QColor Fondo(const char* nombre) { return Caja(nombre)->palette().color(QPalette::Base); }

    // Types through key events, so the filters of the boxes apply. The keys add to what is already
    // there: a second attempt in the same window has to clear the boxes first.
    void Escribir(const QString& usuario, const QString& clave)
    {
        QTest::keyClicks(Caja("TxtUsu"), usuario);
        QTest::keyClicks(Caja("TxtCon"), clave);
    }

    void Ingresar(const QString& usuario, const QString& clave)
    {
        Escribir(usuario, clave);
        QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
        Procesar();
    }

    // Lo que quedó en cola (activar la ventana principal, descargar la de ingreso).
    void Procesar()
    {
        // processEvents does not deliver deferred deletions posted outside an event loop, hence
        // the separate call that follows.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A successful login destroys the window, so the null check has to come before asking whether
    // it is visible.
    bool LoginAbierto() { return !ingreso.isNull() && ingreso->isVisible(); }

    // Registers the stages in the order given, so the last number is the stage the next login
    // finds.
    void Etapas(std::initializer_list<int> etapas)
    {
        Base();
        for (int etapa : etapas) RegistrarEtapa(etapa);
    }

    // Departamento y responsable: sin ellos los datos administrativos no se cargan.
    void DatosAdministrativos(int tipo, const QDate& ultimoUso)
    {
        EscribirGuionBase(Base(),
                          "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('7', 'SANTA CRUZ', 'SC');"
                          "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'L', 'M', 'N');");
        // The type decides which menu entries are withheld and which notices appear; the last use
        // is compared with today's month for the new month notice.
        EscribirBase(Base(), "UPDATE TblAdministrativos SET DepCod = '7', ResId = 1, AdmTip = ?, AdmUlt = ?",
                     {tipo, ultimoUso});
    }

    // An active year dated 2 January. With one registered, the first login account is no longer
    // asked whether to start the system.
    void Gestion(int anio)
    {
        EscribirBase(Base(), "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES (1, ?, '0', ?, 1)",
                     {anio, QDate(anio, 1, 2)});
    }

    // Una cuenta con su persona; devuelve su UsuId.
    int Cuenta(const QString& nombre, const QString& clave, int activa = 1, int id = 1)
    {
        // The person gets the same id as the account, which joins them through DsrId. MARIA is the
        // name the greetings use.
        EscribirBase(Base(),
                     "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrAct) VALUES (?, 'MARIA', "
                     "'PEREZ', 'ROCA', 1)",
                     {id});
        // The password is stored as its digest. The favourites and alert flags have distinct
        // values so that a test can see them arrive in the session globals.
        EscribirBase(Base(),
                     "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuBus, DsrId, UsuVe1, UsuVe2, UsuVe3, "
                     "UsuVe4, UsuVe5, UsuVe6, UsuVto, UsuDis, UsuSdo, UsuCos, UsuAct) "
                     "VALUES (?, ?, ?, 1, ?, 'AlmRepSdo', '0', '0', '0', '0', 'SelGra', 0, 1, 0, 1, ?)",
                     {id, nombre, ResumenClave(clave), id, activa});
        return id;
    }

    // Lo que la ventana principal deja alcanzar del menú.
    QSet<QString> Habilitadas()
    {
        // Asks the main window about the entries of the profile table one by one, so it must not
        // be called before a login has created that window.
        QSet<QString> habilitadas;
        for (const FilaPerfil& fila : TablaPerfiles())
            for (const char* e : fila.entradas)
                if (FrmMdi::Principal()->EntradaHabilitada(e)) habilitadas.insert(e);
        return habilitadas;
    }

    // Builds the expected set: the entries of the profile minus those that the given type of
    // administrative data restricts.
    QSet<QString> Perfil_(Perfil perfil, int tipo = 0)
    {
        QSet<QString> esperadas = EntradasHabilitadas(perfil);
        for (const char* e : EntradasRestringidas(tipo)) esperadas.remove(e);
        return esperadas;
    }

    // Members are built before the constructor body runs, so this is in place when FrmLog is
    // created. The F1 and update tests rely on it when they cast the opened windows to
    // VentanaPrueba.
    VentanasDePrueba ventanas;
    // Guarded pointer, because the window disappears by itself after a successful login.
    QPointer<FrmLog> ingreso;
};

}  // namespace

TEST_F(VentanaIngresoPrueba, LaCuentaDelPrimerIngresoEnUnaBaseNuevaIniciaLaPrimeraGestion)
{
    // One answer for each of the two questions asked before the first year is created.
    servicios.Responder({true, true});
    CerrarBaseDatos();
    GestionCerradaAbierta = true;  // el ingreso la limpia antes de abrir la base
    BaseDatosGestion = "bdQuma.mdb";
    Ingresar("quma", "KEBU");  // escrito en minúsculas, se ingresa en mayúsculas
    ASSERT_EQ(servicios.Textos(),
              QStringList({"¿Desea iniciar el Sistema QUMA el mes de diciembre de la gestión 2026?",
                           "¿Esta totalmente seguro de iniciar el Sistema QUMA el mes de diciembre de la gestión 2026?",
                           "¡Bienvenido! Estas en el proceso de actualizaciones del Sistema QUMA."}));
    EXPECT_FALSE(LoginAbierto());
    ASSERT_NE(FrmMdi::Principal(), nullptr);
    EXPECT_TRUE(FrmMdi::Principal()->isVisible());
    // With no stage registered, the account gets the update profile.
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Actualizacion));
    EXPECT_EQ(FrmMdi::Principal()->windowTitle(), "QUMA");
    EXPECT_TRUE(FrmMdi::Principal()->PicSho()->hasFocus());
    EXPECT_EQ(NombreUsuario, "QUMA");
    // This account has no row in TblUsuarios, so the session keeps user 0.
    EXPECT_EQ(UsuarioActual, 0);
    EXPECT_FALSE(GestionCerradaAbierta);

    Consulta gestion(Base(), "SELECT GesId, GesNro, GesDir, GesFch, GesMee, GesAte, GesAct FROM TblGestion");
    ASSERT_TRUE(gestion.Siguiente());
    EXPECT_EQ(gestion.Entero("GesId"), 1);
    EXPECT_EQ(gestion.Entero("GesNro"), 2026);
    EXPECT_EQ(gestion.Texto("GesDir"), "0");
    // The year row is dated today, which agrees with the December 2026 named in the questions.
    EXPECT_EQ(gestion.Fecha("GesFch"), QDate(2026, 12, 13));
    EXPECT_EQ(gestion.Entero("GesMee"), 0);
    EXPECT_EQ(gestion.Entero("GesAte"), 0);
    EXPECT_EQ(gestion.Entero("GesAct"), 1);
    // A single row: the login must not create the year twice.
    EXPECT_FALSE(gestion.Siguiente());
    // The program version is written on entry; in a new database the column holds "0", as the next
    // test checks.
    EXPECT_EQ(Base().Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), "12.4.4");
}

TEST_F(VentanaIngresoPrueba, SinConfirmarLaPrimeraGestionNoSeEscribeNada)
{
    // The first round refuses the first question; the second accepts it and refuses the
    // confirmation. Both must leave the database untouched.
    for (auto respuestas : {std::initializer_list<bool>{false}, std::initializer_list<bool>{true, false}}) {
        servicios.Responder(respuestas);
        Ingresar("QUMA", "KEBU");
        EXPECT_TRUE(LoginAbierto());
        EXPECT_EQ(FrmMdi::Principal(), nullptr);
        EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblGestion").toInt(), 0);
        EXPECT_EQ(Base().Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), "0");
        // The window stays open with its text, and the next round would type after it.
        Caja("TxtUsu")->clear();
        Caja("TxtCon")->clear();
    }
    // Con una gestión ya registrada no pregunta.
    Gestion(2026);
    Ingresar("QUMA", "KEBU");
    EXPECT_FALSE(LoginAbierto());
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Actualizacion));
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblGestion").toInt(), 1);
}

TEST_F(VentanaIngresoPrueba, LaCuentaDelPrimerIngresoSegunLaEtapa)
{
    Gestion(2026);
    // Stage 2 is the latest one, so it picks the profile and the notice that the system is still
    // being set up.
    Etapas({1, 2});
    Ingresar("QUMA", "KEBU");
    EXPECT_EQ(servicios.Textos(), QStringList{kImplementacion});
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Segunda));
    EXPECT_EQ(EtapaActual, 2);
}

TEST_F(VentanaIngresoPrueba, LaCuentaDelPrimerIngresoDespuesDeRegistrarUsuariosQuedaBloqueada)
{
    Gestion(2026);
    // From stage 5 on this account is treated as inactive: it gets in, but with the blocked
    // profile.
    Etapas({1, 2, 3, 4, 5});
    Ingresar("QUMA", "KEBU");
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Ingresaste al Sistema QUMA con un usuario inactivo.\nSi olvidaste el usuario/contraseña "
                          "intenta recordarlo, en ultimo caso regístrate nuevamente."});
    EXPECT_EQ(EtapaActual, 0);
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Bloqueado));
    // The table still says 5 while the session says 0, since the block is not stored.
    EXPECT_EQ(Base().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 5);

    // Regístrate nuevamente: la etapa 0 de este perfil vive sólo en memoria, no la cambió
    // otra sesión, y el registro se guarda sin avisos.
    servicios.Limpiar();
    // Registering a user from this state must pass the stage check although memory (0) and table
    // (5) differ.
    EXPECT_TRUE(EjecutarOperacion([] {
        RegistrarUsuario(
            {.nombres = "ANA", .apellidoPaterno = "ROJAS", .identidad = "123", .usuario = "ANA", .clave = "CLAVE1"});
    }));
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblUsuarios WHERE UsuNom = 'ANA'").toInt(), 1);
}

// Con un valor que la sesión no admite nadie trabajaría: una etapa que el programa no
// guarda, una cuenta sin clave entera. El ingreso lee la sesión entera antes de abrir la
// ventana principal y se queda con el error de sistema.
TEST_F(VentanaIngresoPrueba, UnaSesionConUnValorQueNoAdmiteNoAbreLaVentanaPrincipal)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    Cuenta("ANA", "CLAVE1");
    // The file is copied with the database closed, so the copy holds everything written above.
    CerrarBaseDatos();
    ASSERT_TRUE(QFile::copy(Ruta("bdQuma.mdb"), Ruta("sana.mdb")));
    // Three stages that may not be stored and an account without an id. Stage 16 is a real one,
    // but it exists in memory alone, during reports mode, so finding it in the table is as wrong
    // as 99 or -1.
    const char* const danos[] = {
        "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (20, 99)",
        "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (20, 16)",
        "INSERT INTO TblRestriccion (RstId, RstCod) VALUES (20, -1)",
        "UPDATE TblUsuarios SET UsuId = NULL WHERE UsuNom = 'ANA'",
    };
    for (const char* dano : danos) {
        SCOPED_TRACE(dano);
        // Every round starts from the healthy copy, so one damage does not add to the previous
        // one. The database is closed before its file is replaced.
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        ASSERT_TRUE(QFile::copy(Ruta("sana.mdb"), Ruta("bdQuma.mdb")));
        // The damage goes in through a connection of its own, leaving the program's connection for
        // the login to open.
        BaseDatos::Abrir(Ruta("bdQuma.mdb"), Configuracion::ClaveBaseDatos())->EjecutarGuion(dano);
        // A new window gives empty boxes; the previous one stayed open because its login failed.
        delete ingreso.data();
        ingreso = new FrmLog;
        ingreso->show();
        servicios.Limpiar();
        Ingresar("ANA", "CLAVE1");
        EXPECT_EQ(servicios.Textos(),
                  QStringList{"Error de sistema, por favor cancele la ventana y vuelva a intentarlo."});
        EXPECT_TRUE(LoginAbierto());
        EXPECT_EQ(FrmMdi::Principal(), nullptr);
    }
}

TEST_F(VentanaIngresoPrueba, UnUsuarioRegistradoEntraConElPerfilDeSuEtapaYLosAvisos)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The last use was on 30 November and today is 13 December, so a month has changed and the
    // notice is due.
    DatosAdministrativos(1, QDate(2026, 11, 30));
    Cuenta("ANA", "CLAVE1");
    Ingresar("ana", "CLAVE1");
    EXPECT_EQ(servicios.Textos(), QStringList{"Estimado/a MARIA:\nEstas por iniciar un nuevo mes en el Sistema QUMA."});
    EXPECT_FALSE(LoginAbierto());
    EXPECT_EQ(UsuarioActual, 1);
    // The favourites come from UsuVe1 and UsuVe6 of the account, and the alerts from its UsuVto
    // and UsuCos.
    EXPECT_EQ(VentanaFavorita1, "AlmRepSdo");
    EXPECT_EQ(VentanaFavorita6, "SelGra");
    EXPECT_EQ(AlertaVencimiento, 0);
    EXPECT_EQ(AlertaCosto, 1);
    EXPECT_EQ(TipoManejoInformacion, 1);
    EXPECT_EQ(FrmMdi::Principal()->windowTitle(), "QUMA - [Usuario:ANA]");
    // Profile of stage 9 without the entries restricted for type 1.
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Novena, 1));
    EXPECT_EQ(VentanaActual, "Mdi");
    EXPECT_TRUE(FrmMdi::Principal()->PicSho()->hasFocus());
    EXPECT_EQ(Base().Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), "12.4.4");
    // La entrada normal no escribe el sello de uso.
    EXPECT_EQ(Base().Valor("SELECT AdmUlt FROM TblAdministrativos").toDate(), QDate(2026, 11, 30));
}

TEST_F(VentanaIngresoPrueba, LosAvisosDeEtapaSiguenAlTipoYAlUltimoUso)
{
    // One login: the stage reached, the type of administrative data, the date of last use and the
    // notices expected, in order.
    struct Caso {
        int etapa, tipo;
        QDate ultimoUso;
        QStringList avisos;
    };
    const QString nuevoMes = "Estimado/a MARIA:\nEstas por iniciar un nuevo mes en el Sistema QUMA.";
    const QString cierre =
        "Estimado/a MARIA:\nEnhorabuena se a cerrado la gestión 2026, el Sistema QUMA esta listo para abrir la "
        "gestión 2027.\n\nAVISO:\nPara abrir una nueva gestión ir a:\nAdministración > Herramientas > Abrir Gestión "
        "2027";
    const QString gestionNueva = "Estimado/a MARIA:\nEstas por iniciar la gestión 2026 en el Sistema QUMA.";
    // At stage 6 the setup notice depends on the type: type 0 still gets it, type 2 does not. At
    // stage 7 the date decides: 30 November is in an earlier month than today, 1 December is not.
    // Stage 12 adds the closing of the year after the new month notice, and stage 13 announces the
    // year even when the last use was today.
    const QList<Caso> casos = {
        {5, 2, QDate(2026, 12, 1), {kImplementacion}},
        {6, 2, QDate(2026, 12, 1), {}},
        {6, 0, QDate(2026, 11, 1), {kImplementacion}},
        {7, 0, QDate(2026, 11, 30), {nuevoMes}},
        {7, 0, QDate(2026, 12, 1), {}},
        {12, 0, QDate(2026, 10, 5), {nuevoMes, cierre}},
        {13, 0, QDate(2026, 12, 13), {gestionNueva}},
        {13, 2, QDate(2026, 12, 13), {gestionNueva}},
    };
    for (const Caso& c : casos) {
        QFile::remove(Ruta("bdQuma.mdb"));
        CerrarBaseDatos();
        CrearBasePrincipal();
        QList<int> etapas;
        for (int e = 1; e <= c.etapa; ++e) etapas << e;
        Base();
        // La base es nueva: su etapa es la que lee el ingreso siguiente, no la del caso anterior
        // (y la que comprueba lo que se escribe para armar el caso).
        CargarEtapa();
        Gestion(2026);
        for (int e : etapas) RegistrarEtapa(e);
        DatosAdministrativos(c.tipo, c.ultimoUso);
        Cuenta("ANA", "CLAVE1");
        // Removes the main window left by the previous case, so the one seen after this login
        // belongs to this case.
        delete FrmMdi::Principal();
        delete ingreso.data();
        ingreso = new FrmLog;
        ingreso->show();
        servicios.Limpiar();
        Ingresar("ANA", "CLAVE1");
        // The stage and type are added to the failure text, since the loop hides which case was
        // running.
        EXPECT_EQ(servicios.Textos(), c.avisos) << c.etapa << " tipo " << c.tipo;
    }
}

TEST_F(VentanaIngresoPrueba, ElAvisoDeGestionNuevaCallaCuandoElKardexYaEmpezo)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    DatosAdministrativos(0, QDate(2026, 12, 13));
    Cuenta("ANA", "CLAVE1");
    // Sólo el saldo traído (ajuste positivo 1) y un movimiento ajeno: el aviso sigue.
    {
        // The block ends the transaction before the login starts; without Confirmar the row would
        // not be kept.
        Transaccion transaccion(Base());
        InsertarFila(Base(), "TblMovimiento", {{"MovId", 1}, {"EntId", 0}, {"PosId", 1}, {"SalId", 0}, {"NegId", 0}});
        transaccion.Confirmar();
    }
    Ingresar("ANA", "CLAVE1");
    EXPECT_EQ(servicios.Textos(),
              QStringList{"Estimado/a MARIA:\nEstas por iniciar la gestión 2026 en el Sistema QUMA."});

    delete FrmMdi::Principal();
    {
        Transaccion transaccion(Base());
        // This movement has SalId 1 and the other references at 0, so unlike the earlier one it
        // counts as activity of the year and silences the notice.
        InsertarFila(Base(), "TblMovimiento", {{"MovId", 2}, {"EntId", 0}, {"PosId", 0}, {"SalId", 1}, {"NegId", 0}});
        transaccion.Confirmar();
    }
    ingreso = new FrmLog;
    ingreso->show();
    servicios.Limpiar();
    Ingresar("ANA", "CLAVE1");
    EXPECT_TRUE(servicios.Textos().isEmpty());
}

TEST_F(VentanaIngresoPrueba, FaltanActualizacionesAvisaAlFinal)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    // Stage 7 with a last use in the current month gives no notice of its own, so the one about
    // updates appears alone.
    DatosAdministrativos(0, QDate(2026, 12, 2));
    Cuenta("ANA", "CLAVE1");
    EscribirBase(Base(),
                 "INSERT INTO TblActualizaciones (ActId, ActNom, ActFch, ActAct) VALUES (6, 'Parámetros', ?, ?)",
                 {QDate(2020, 1, 1), QDate(2021, 1, 1)});
    Ingresar("ANA", "CLAVE1");
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¡El Sistema QUMA no tiene las actualizaciones necesarias para su correcto funcionamiento!"
                          "\n\nVea actualizaciones en:\nAdministración > Acerca del Sistema QUMA o presione (F11)."});
}

TEST_F(VentanaIngresoPrueba, ElModoDeReportesSoloDesdeLaEtapaSiete)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    // No account with this name was created: the pair is recognised before the search in
    // TblUsuarios.
    Ingresar("KWOTE", "KWOTE");
    EXPECT_EQ(servicios.Textos(), QStringList{"El Sistema QUMA no esta disponible aun para el modo REPORTES."});
    EXPECT_TRUE(LoginAbierto());
    EXPECT_EQ(FrmMdi::Principal(), nullptr);

    Etapas({7});
    servicios.Limpiar();
    // The refused login kept the text in both boxes, so pressing the button again is enough.
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(servicios.Textos(), QStringList{"¡Bienvenido! Estas ingresando al Sistema QUMA en modo REPORTES."});
    EXPECT_FALSE(LoginAbierto());
    // Reports mode replaces the stored stage 7 with 16 for this session.
    EXPECT_EQ(EtapaActual, 16);
    EXPECT_EQ(UsuarioActual, 0);
    EXPECT_EQ(NombreUsuario, "KWOTE");
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::DecimaSexta));
    EXPECT_EQ(FrmMdi::Principal()->windowTitle(), "QUMA - [Usuario:KWOTE]");
    // La etapa 16 sólo vive en memoria.
    EXPECT_EQ(Base().Valor("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1").toInt(), 7);
}

TEST_F(VentanaIngresoPrueba, ElParDeReportesGanaAUnaCuentaDeIgualNombreYSoloConAmbasCajas)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7, 8});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    // The account shares its name with the reports user but not its password. As the pair needs
    // both boxes to match, this login enters as an ordinary user at stage 8.
    Cuenta("KWOTE", "OTRA");
    Ingresar("KWOTE", "OTRA");  // misma cuenta con otra contraseña: la búsqueda de siempre
    EXPECT_EQ(UsuarioActual, 1);
    EXPECT_EQ(EtapaActual, 8);
}

TEST_F(VentanaIngresoPrueba, ElParDeReportesSaleDeLaConfiguracion)
{
    // Written after the fixture has built the window and still effective, so the pair is not fixed
    // when the window is created.
    EscribirConfiguracion("[Ingreso]\nUsuarioReportes=LECTOR\nClaveReportes=LEE123\n");
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    Ingresar("KWOTE", "KWOTE");
    // Once another pair is configured, the default one is just an unknown user.
    EXPECT_EQ(servicios.UltimoTexto(), "Este usuario no esta registrado en el Sistema QUMA.");
    Caja("TxtUsu")->clear();
    Caja("TxtCon")->clear();
    Ingresar("LECTOR", "LEE123");
    EXPECT_EQ(EtapaActual, 16);
    EXPECT_FALSE(LoginAbierto());
}

TEST_F(VentanaIngresoPrueba, CajasVaciasUsuarioDesconocidoYContraseniaErrada)
{
    // Las dos vacías: sólo el aviso del usuario.
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"Registrar el USUARIO."});
    EXPECT_EQ(Fondo("TxtUsu"), kAmarillo);
    EXPECT_TRUE(Caja("TxtUsu")->hasFocus());

    servicios.Limpiar();
    QTest::keyClicks(Caja("TxtUsu"), "ANA");
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"Registrar la CONTRASEÑA."});
    EXPECT_EQ(Fondo("TxtCon"), kAmarillo);
    EXPECT_TRUE(Caja("TxtCon")->hasFocus());

    servicios.Limpiar();
    // Both boxes are filled now, so the check reaches the search for the account, which does not
    // exist yet.
    QTest::keyClicks(Caja("TxtCon"), "CLAVE1");
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"Este usuario no esta registrado en el Sistema QUMA."});
    EXPECT_EQ(Fondo("TxtUsu"), kRojo);
    EXPECT_TRUE(Caja("TxtUsu")->hasFocus());
    // A rejected name stays in the box to be corrected.
    EXPECT_EQ(Caja("TxtUsu")->text(), "ANA");
    // El rojo queda al irse el foco; el amarillo vuelve a blanco.
    Caja("TxtCon")->setFocus();
    EXPECT_EQ(Fondo("TxtUsu"), kRojo);
    Caja("TxtUsu")->setFocus();
    EXPECT_EQ(Fondo("TxtUsu"), kAmarillo);
    Boton("CmdCancelar")->setFocus();
    EXPECT_EQ(Fondo("TxtUsu"), kBlanco);

    // Creating the account moves the failure from the user to the password.
    Cuenta("ANA", "CLAVE1");
    servicios.Limpiar();
    // setText replaces the content, whereas typed keys would be added to CLAVE1.
    Caja("TxtCon")->setText("CLAVE2");
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(), QStringList{"La contraseña no es correcta."});
    EXPECT_EQ(Fondo("TxtCon"), kRojo);
    EXPECT_EQ(Fondo("TxtUsu"), kBlanco);
    EXPECT_TRUE(Caja("TxtCon")->hasFocus());
    EXPECT_EQ(Caja("TxtCon")->text(), "CLAVE2");
    EXPECT_EQ(UsuarioActual, 0);  // la cuenta no es del usuario sin su contraseña
    EXPECT_TRUE(LoginAbierto());
}

TEST_F(VentanaIngresoPrueba, UnaCuentaInactivaNoEstaRegistrada)
{
    // The password is right and the account exists, but with UsuAct at 0 the answer is the same as
    // for an unknown user.
    Cuenta("ANA", "CLAVE1", 0);
    Ingresar("ANA", "CLAVE1");
    EXPECT_EQ(servicios.Textos(), QStringList{"Este usuario no esta registrado en el Sistema QUMA."});
}

TEST_F(VentanaIngresoPrueba, UnaContraseniaGuardadaEnClaroQuedaComoResumen)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    Cuenta("ANA", "CLAVE1");
    // Replaces the digest with the password itself, the state from which the login has to convert
    // it.
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuPsw = 'CLAVE1' WHERE UsuId = 1");
    Ingresar("ANA", "CLAVE1");
    EXPECT_FALSE(LoginAbierto());
    const QString guardada = Base().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString();
    // One successful login is enough to store the digest, and the same password must still verify
    // against it.
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("CLAVE1", guardada), ResultadoClave::Correcta);
}

TEST_F(VentanaIngresoPrueba, LasCajasSoloTomanLetrasYDigitosEnMayusculas)
{
    QTest::keyClicks(Caja("TxtUsu"), "ab-1 ");
    // The ñ is sent as a key event built by hand that carries the character as its text; it must
    // be accepted and turned into a capital.
    QKeyEvent enie(QEvent::KeyPress, Qt::Key_Ntilde, Qt::NoModifier, "ñ");
    QApplication::sendEvent(Caja("TxtUsu"), &enie);
    QTest::keyClicks(Caja("TxtUsu"), "'x.");
    EXPECT_EQ(Caja("TxtUsu")->text(), "AB1ÑX");
    Caja("TxtCon")->setFocus();
    QApplication::clipboard()->setText("c'o n");
    QTest::keyClick(Caja("TxtCon"), Qt::Key_V, Qt::ControlModifier);  // lo pegado tampoco pasa
    // The apostrophe and the space are dropped from the pasted text and the rest becomes capitals.
    EXPECT_EQ(Caja("TxtCon")->text(), "CON");
    QTest::keyClicks(Caja("TxtCon"), "123456789");
    // CON plus nine digits would be 12 characters; the box stops at 10.
    EXPECT_EQ(Caja("TxtCon")->text().size(), 10);
    EXPECT_EQ(Caja("TxtCon")->displayText(), QString(10, '?'));
}

TEST_F(VentanaIngresoPrueba, IntroPasaDeCajaEnCajaYAlBoton)
{
    Caja("TxtUsu")->setFocus();
    QTest::keyClick(Caja("TxtUsu"), Qt::Key_Return);
    EXPECT_TRUE(Caja("TxtCon")->hasFocus());
    EXPECT_EQ(Fondo("TxtCon"), kAmarillo);
    QTest::keyClick(Caja("TxtCon"), Qt::Key_Return);
    EXPECT_TRUE(Boton("CmdAceptar")->hasFocus());
    EXPECT_EQ(Boton("CmdAceptar")->palette().color(QPalette::Button), kAmarillo);
    QTest::keyClick(Boton("CmdAceptar"), Qt::Key_Return);
    // Return on the focused button presses it, which the warning about the empty user box proves.
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar el USUARIO.");
}

TEST_F(VentanaIngresoPrueba, CancelarLimpiaUnaVentanaEscritaYTerminaEnUnaLimpia)
{
    Escribir("ANA", "X");
    QTest::mouseClick(Boton("CmdCancelar"), Qt::LeftButton);
    EXPECT_EQ(Caja("TxtUsu")->text(), "");
    EXPECT_EQ(Caja("TxtCon")->text(), "");
    EXPECT_TRUE(LoginAbierto());
    // With both boxes already empty, the same button ends the program.
    EXPECT_THROW(QTest::mouseClick(Boton("CmdCancelar"), Qt::LeftButton), ProgramaTerminado);
}

TEST_F(VentanaIngresoPrueba, EscapeEnUnaVentanaLimpiaTerminaYEnUnaEscritaLimpia)
{
    QTest::keyClicks(Caja("TxtUsu"), "A");
    QTest::keyClick(Caja("TxtUsu"), Qt::Key_Escape);
    EXPECT_EQ(Caja("TxtUsu")->text(), "");
    EXPECT_TRUE(LoginAbierto());
    // Escape follows the rule of the cancel button: the first press clears, the second ends the
    // program.
    EXPECT_THROW(QTest::keyClick(Caja("TxtUsu"), Qt::Key_Escape), ProgramaTerminado);
}

TEST_F(VentanaIngresoPrueba, F1MuestraLaAyudaDelIngreso)
{
    QTest::keyClick(Caja("TxtCon"), Qt::Key_F1);
    // The help is a direct child of the login window, so it is destroyed with it, yet it opens as
    // a window of its own. The cast below relies on the object name searched for here.
    const auto ayudas = ingreso->findChildren<QWidget*>("VentanaPrueba", Qt::FindDirectChildrenOnly);
    ASSERT_EQ(ayudas.size(), 1);
    EXPECT_EQ(static_cast<VentanaPrueba*>(ayudas.first())->codigo, "Log");
    EXPECT_TRUE(ayudas.first()->isWindow());
    EXPECT_TRUE(LoginAbierto());
}

TEST_F(VentanaIngresoPrueba, CerrarLaVentanaSinIngresarTerminaElPrograma)
{
    // Closing the window without having entered counts as leaving the program.
    EXPECT_THROW(ingreso->close(), ProgramaTerminado);
}

TEST_F(VentanaIngresoPrueba, UnaVersionDesconocidaPregunta)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    DatosAdministrativos(0, QDate(2026, 12, 2));
    Cuenta("ANA", "CLAVE1");
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmVer = 9");
    const QString pregunta =
        "La versión de la Base de Datos que intenta abrir no corresponde a la versión del "
        "Sistema QUMA.\n¿Desea ingresar al sistema de todas formas?";

    servicios.Responder({false});
    // Only types: the click has to sit inside EXPECT_THROW, because refusing the question ends the
    // program.
    Escribir("ANA", "CLAVE1");
    EXPECT_THROW(QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton), ProgramaTerminado);
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});

    servicios.Limpiar();
    servicios.Responder({true});
    // The window and its text outlive the exception, so the same login can be repeated with the
    // other answer.
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    EXPECT_EQ(servicios.Textos(),
              QStringList({pregunta,
                           "¡AVISO IMPORTANTE!\nEstas iniciando el Sistema QUMA con una base de datos no "
                           "recomendada.\nEs probable que se presenten errores que eviten el correcto "
                           "funcionamiento del sistema."}));
    // Accepting lets the user in with the normal profile of the stage, after a second warning.
    EXPECT_EQ(Habilitadas(), Perfil_(Perfil::Septima));
    // Ni la versión ni los datos administrativos se tocan.
    EXPECT_EQ(Base().Valor("SELECT AdmVSi FROM TblAdministrativos").toString(), "0");
}

TEST_F(VentanaIngresoPrueba, LaCuentaDelPrimerIngresoConUnaVersionDesconocidaSoloAvisa)
{
    // For this account a wrong version brings a notice and no question, so no answer is queued and
    // the login stays open.
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmVer = 0");
    Ingresar("QUMA", "KEBU");
    EXPECT_EQ(servicios.Textos(),
              QStringList{"¡AVISO IMPORTANTE!\nEl Sistema QUMA se instaló con una base de datos no recomendada.\nEs "
                          "probable que se presenten errores que eviten el correcto funcionamiento del sistema.\n\n"
                          "Por favor desinstale el sistema y vuelva a instalarlo."});
    EXPECT_TRUE(LoginAbierto());
}

TEST_F(VentanaIngresoPrueba, UnaBaseDeLaVersionOnceOfreceLaActualizacion)
{
    Gestion(2026);
    Etapas({1, 2, 3, 4, 5, 6, 7});
    Cuenta("ANA", "CLAVE1");
    // Version 11 is the one that can be converted, so the question offers the update instead of
    // asking whether to enter anyway.
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmVer = 11");
    const QString pregunta =
        "La versión de la Base de Datos que intenta abrir no corresponde a la versión del "
        "Sistema QUMA.\n¿Desea que el Sistema QUMA actualice la Base de Datos de la versión 11 a "
        "la 12?";
    servicios.Responder({false});
    Ingresar("ANA", "CLAVE1");
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    // Refusing the update returns to the login, while refusing an unknown version ends the
    // program.
    EXPECT_TRUE(LoginAbierto());

    servicios.Limpiar();
    servicios.Responder({true});
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    Procesar();
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_FALSE(LoginAbierto());
    ASSERT_NE(FrmMdi::Principal(), nullptr);
    EXPECT_TRUE(ExisteVersionSistema);
    // The update opens as the one child window of the main window's area, in place of a normal
    // session.
    const auto hijas = FrmMdi::Principal()->AreaVentanas()->subWindowList();
    ASSERT_EQ(hijas.size(), 1);
    EXPECT_EQ(static_cast<VentanaPrueba*>(hijas.first()->widget())->codigo, "Mdi");
}

// Runs without the fixture, so it has to delete the window and release the lock by itself.
TEST(Inicio, MainMuestraLaVentanaDeIngreso)
{
    Main();
    FrmLog* ingreso = nullptr;
    // Main hands back no window, so the visible login is looked up among the top level widgets.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* log = qobject_cast<FrmLog*>(w); log && log->isVisible()) ingreso = log;
    ASSERT_NE(ingreso, nullptr);
    EXPECT_EQ(ingreso->windowTitle(), "QUMA");
    EXPECT_EQ(VersionPrograma(), "12.4.4");
    Main();  // no crea otra
    int visibles = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<FrmLog*>(w) && w->isVisible()) ++visibles;
    EXPECT_EQ(visibles, 1);
    delete ingreso;
    // Main took the database lock; keeping it would make later tests find the database in use.
    SoltarBloqueoBaseDatos();
}

// Otra copia del programa con la misma base en esta computadora: la segunda lo dice y deja
// elegir; seguir no borra lo que la primera tiene a medias.
class SegundaCopia : public PruebaQuma {
protected:
    ~SegundaCopia() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmLog*>(w)) delete w;
        SoltarBloqueoBaseDatos();
    }
    // Tells whether Main went as far as showing the login, which must not happen after a no.
    static bool IngresoVisible()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmLog*>(w) && w->isVisible()) return true;
        return false;
    }
    const QString pregunta =
        "La base de datos del Sistema QUMA ya está abierta en otra ventana de esta "
        "computadora.\n¿Desea continuar de todos modos?";
};

TEST_F(SegundaCopia, LaPrimeraTomaElBloqueoSinPreguntar)
{
    Main();
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_TRUE(IngresoVisible());
    EXPECT_TRUE(QFileInfo::exists(RutaPrograma("bdQuma.mdb.lck")));
    // Otra copia de esta computadora no lo toma.
    QLockFile otra(RutaPrograma("bdQuma.mdb.lck"));
    // A wait of 0 returns at once; the failure shows that Main is holding the lock.
    EXPECT_FALSE(otra.tryLock(0));
}

TEST_F(SegundaCopia, LaSegundaPreguntaYNoSigueSinUnSi)
{
    // Held by the test until unlock, this is the first copy that Main runs into.
    QLockFile primera(RutaPrograma("bdQuma.mdb.lck"));
    ASSERT_TRUE(primera.tryLock(0));
    // A temporary file of the first copy, created empty. Its presence later tells whether Main
    // cleaned up the temporaries.
    const QString enUso = RutaTemporal(RutaPrograma("bdRespaldo.mdb"));
    QFile(enUso).open(QIODevice::WriteOnly);

    servicios.Responder({false});
    // The no ends the program before any login window is shown.
    EXPECT_THROW(Main(), ProgramaTerminado);
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_FALSE(IngresoVisible());

    servicios.Limpiar();
    servicios.Responder({true});
    // With a yes, Main goes on although the other copy keeps the lock, and therefore leaves the
    // temporaries alone.
    Main();
    EXPECT_EQ(servicios.Textos(), QStringList{pregunta});
    EXPECT_TRUE(IngresoVisible());
    EXPECT_TRUE(QFileInfo::exists(enUso));  // lo de la primera copia queda

    // Terminada la primera, la que sigue abre sin preguntar.
    primera.unlock();
    // Drops what the earlier call to Main left of its lock, so the next one tries to take it from
    // the start.
    SoltarBloqueoBaseDatos();
    servicios.Limpiar();
    Main();
    EXPECT_TRUE(servicios.Textos().isEmpty());
    // Now that Main owns the lock nobody else can be using the temporaries, and the leftover file
    // is deleted.
    EXPECT_FALSE(QFileInfo::exists(enUso));
}
