/*
 * Checks the password dialog that stands between a request and the operation it protects. The
 * operation is registered under a window code together with an owner object; the dialog takes the
 * code from VentanaActual, asks for the user's password and, when it matches, hides, runs the
 * operation and closes. The fixture registers one that counts its runs, so each test can tell
 * whether it ran. The database, the users and the registration must be in place before the dialog
 * opens.
 */
#include "support/UsuarioSimulado.h"

#include "platform/widgets/ColoresQt.h"
#include "shared/BaseDatos.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmOtrLog.h"
#include "shell/OperacionesClave.h"
#include "support/EntornoPrueba.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const char* const kOperacion = "AdmEliMov";

class Clave : public PruebaQuma {
protected:
    Clave()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        AgregarUsuario(1, "ANA", ResumenClave("CLAVE1"));
        AgregarUsuario(2, "LUIS", ResumenClave("OTRA2"));
        // Una base actualizada o importada puede traer la contraseña en claro.
        AgregarUsuario(3, "PEPE", "VIEJA3");
        UsuarioActual = 1;
        VentanaActual = QString::fromLatin1(kOperacion);
        // The registration lives as long as duena: destroying that object removes it. The
        // operation also notes whether the dialog was visible while it ran.
        RegistrarOperacionClave(VentanaActual, duena.get(), [this] {
            ++corridas;
            visibleAlCorrer = dialogo && dialogo->isVisible();
        });
    }

    // Stores the password exactly as given, so the same helper can create users with a digest and
    // users with plain text.
    static void AgregarUsuario(int id, const char* nombre, const QString& guardada)
    {
        EscribirBase(ConexionActual(),
                     "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct, DsrId) VALUES (?, ?, ?, 1, 0)",
                     {id, QString::fromLatin1(nombre), guardada});
    }

    // Abre el diálogo como lo abre la ventana que pide la operación (sin esperar).
    void Abrir()
    {
        dialogo = new FrmOtrLog;
        // The dialog deletes itself on closing, which is why the fixture holds it in a QPointer
        // and Abierto checks for null before asking if it is visible.
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->show();
    }

    void Escribir(const QString& texto)
    {
        auto* caja = dialogo->findChild<QLineEdit*>("TxtCon");
        // Emptied first so that a second attempt replaces the earlier text and is not added to it.
        caja->clear();
        Teclear(caja, texto);
    }

    void Aceptar() { QTest::mouseClick(dialogo->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton); }

    bool Abierto() const { return dialogo && dialogo->isVisible(); }

    std::unique_ptr<QObject> duena = std::make_unique<QObject>();
    QPointer<FrmOtrLog> dialogo;
    int corridas = 0;
    // Starts as true, so finding it false proves that the operation ran and saw the dialog hidden.
    bool visibleAlCorrer = true;
};

TEST_F(Clave, LaContrasenaCorrectaOcultaElDialogoCorreLaOperacionYLoCierra)
{
    Abrir();
    EXPECT_EQ(dialogo->findChild<QLineEdit*>("TxtUsu")->text(), "ANA");
    EXPECT_FALSE(dialogo->findChild<QLineEdit*>("TxtUsu")->isEnabled());
    Escribir("clave1");  // las minúsculas se vuelven mayúsculas al teclear
    Aceptar();
    EXPECT_EQ(corridas, 1);
    EXPECT_FALSE(visibleAlCorrer);
    EXPECT_FALSE(Abierto());
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Clave, LaCajaSoloTomaLetrasYDigitosYMuestraSignosDePregunta)
{
    Abrir();
    // Of the nine characters typed, the hyphen, the space, "!" and "?" are dropped. The other five
    // become "AB1EÑ", and each shows as a question mark.
    Escribir("ab-1 é!ñ?");
    auto* caja = dialogo->findChild<QLineEdit*>("TxtCon");
    // La "é" entra como "E", igual que al registrar la contraseña.
    EXPECT_EQ(caja->text(), "AB1EÑ");
    EXPECT_EQ(caja->displayText(), "?????");
}

TEST_F(Clave, VaciaOIncorrectaDejaElDialogoAbiertoSinCorrerNada)
{
    Abrir();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar la contraseña.");
    EXPECT_TRUE(Abierto());

    // Differs from the right password in its last character only, so a partial match would be
    // noticed.
    Escribir("CLAVE2");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "La contraseña no es correcta.");
    EXPECT_TRUE(Abierto());
    // El texto queda, seleccionado para que lo siguiente que se escriba lo reemplace.
    auto* caja = dialogo->findChild<QLineEdit*>("TxtCon");
    EXPECT_EQ(caja->text(), "CLAVE2");
    EXPECT_EQ(corridas, 0);
}

TEST_F(Clave, ElTercerIntentoFallidoCierraElDialogoSinCorrerLaOperacion)
{
    Abrir();
    // With three attempts allowed the loop makes two, after which the dialog is still open with
    // the plain message; the third, below, closes it and adds the reason.
    for (int intento = 1; intento < FrmOtrLog::kIntentosPermitidos; ++intento) {
        Escribir("MAL");
        Aceptar();
        ASSERT_TRUE(Abierto());
        EXPECT_EQ(servicios.UltimoTexto(), "La contraseña no es correcta.");
    }
    Escribir("MAL");
    Aceptar();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(servicios.UltimoTexto(),
              "La contraseña no es correcta.\nSe superó el número de intentos permitidos (3): "
              "el proceso solicitado no se realizó.");
    EXPECT_EQ(corridas, 0);

    // Otra apertura empieza la cuenta de nuevo.
    Abrir();
    Escribir("CLAVE1");
    Aceptar();
    EXPECT_EQ(corridas, 1);
}

TEST_F(Clave, AlInactivarUnUsuarioSePideSuContrasenaYNoLaDeLaSesion)
{
    VentanaActual = QStringLiteral("AdmRegUsu");
    // For this window code the dialog asks about the user in IdSeleccionado, here LUIS, while the
    // session stays with ANA.
    IdSeleccionado = 2;
    int inactivaciones = 0;
    RegistrarOperacionClave(VentanaActual, duena.get(), [&] { ++inactivaciones; });
    Abrir();
    EXPECT_EQ(dialogo->findChild<QLineEdit*>("TxtUsu")->text(), "LUIS");
    // The session user's own password must be refused here; the same dialog then accepts the
    // password of LUIS, as one failure does not close it.
    Escribir("CLAVE1");
    Aceptar();
    EXPECT_EQ(inactivaciones, 0);
    Escribir("OTRA2");
    Aceptar();
    EXPECT_EQ(inactivaciones, 1);
    EXPECT_EQ(corridas, 0);
}

TEST_F(Clave, UnaContrasenaGuardadaEnClaroSeAceptaUnaVezYSeGuardaComoResumen)
{
    UsuarioActual = 3;
    Abrir();
    Escribir("VIEJA3");
    Aceptar();
    EXPECT_EQ(corridas, 1);
    // Read again from the table, because the successful entry replaces the plain text with a
    // digest. The new value must still verify against the same password, or the user would be
    // locked out next time.
    const QString guardada = ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 3").toString();
    EXPECT_TRUE(EsResumenClave(guardada));
    EXPECT_EQ(VerificarClave("VIEJA3", guardada), ResultadoClave::Correcta);
}

TEST_F(Clave, EscapeCancelaYEnterSoloPasaAlBotonAceptar)
{
    Abrir();
    auto* caja = dialogo->findChild<QLineEdit*>("TxtCon");
    Escribir("CLAVE1");
    // Enter moves the focus and accepts nothing, even with the right password in the box; running
    // the operation takes a separate press of the button.
    QTest::keyClick(caja, Qt::Key_Return);
    EXPECT_TRUE(Abierto());
    EXPECT_EQ(dialogo->focusWidget(), dialogo->findChild<QPushButton*>("CmdAceptar"));
    EXPECT_EQ(corridas, 0);
    QTest::keyClick(caja, Qt::Key_Escape);
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(corridas, 0);
}

TEST_F(Clave, SinOperacionRegistradaElDialogoSoloSeCierra)
{
    duena.reset();  // la ventana dueña se cerró: su registro se fue con ella
    EXPECT_FALSE(ExisteOperacionClave(QString::fromLatin1(kOperacion)));
    Abrir();
    Escribir("CLAVE1");
    // Even with the right password there is nothing to run, and this ends quietly: the dialog
    // closes without a message.
    Aceptar();
    EXPECT_FALSE(Abierto());
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Clave, UnErrorDeLaOperacionSeAvisaYElDialogoSeCierra)
{
    // This operation fails on a table that does not exist. The error must not escape into the
    // test: it ends as the general system message, and the dialog closes as it does after a
    // success.
    RegistrarOperacionClave(VentanaActual, duena.get(),
                            [] { ConexionActual().Ejecutar("SELECT * FROM TablaQueNoExiste"); });
    Abrir();
    Escribir("CLAVE1");
    Aceptar();
    EXPECT_FALSE(Abierto());
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
}

}  // namespace
