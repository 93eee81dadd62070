/*
 * Drives the error and suggestion window with simulated keys and clicks, then checks what it
 * stores, shows and refuses. The fixture seeds the rows and session globals from which a report is
 * composed and opens the window last, so they are in place whenever it reads them. Tests reach the
 * widgets by object name and queue the answer to the confirmation question in servicios before
 * pressing CmdAceptar, because the click runs the whole save before returning. Results are read
 * back from the last message, the box colours and the TblErrores rows.
 */
#include "support/UsuarioSimulado.h"

#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmAyuRep.h"
#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

class RegistroErrores : public PruebaQuma {
protected:
    RegistroErrores()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        BaseDatos& bd = ConexionActual();
        EscribirBase(bd, "UPDATE TblAdministrativos SET AdmCod = '0101', AdmVSi = '12.4.4', DepCod = '01', ResId = 1");
        EscribirBase(bd, "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('01', 'LA PAZ', 'LPZ')");
        EscribirBase(bd,
                     "INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'LUIS', 'ROJAS', 'VERA')");
        EscribirBase(
            bd, "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm) VALUES (5, 'ANA', 'PEREZ', 'GOMEZ')");
        EscribirBase(bd, "INSERT INTO TblUsuarios (UsuId, UsuNom, DsrId, UsuAct) VALUES (1, 'ANA', 5, 1)");
        // Selects the TblUsuarios row whose DsrId 5 leads to ANA PEREZ GOMEZ; VentanaActual on the
        // next line supplies the "(AlmEnt)" of the composed text.
        UsuarioActual = 1;
        VentanaActual = QStringLiteral("AlmEnt");
        registro = new FrmAyuRep;
        // Closing the window destroys it, which lets a test detect the close through the QPointer
        // going null.
        registro->setAttribute(Qt::WA_DeleteOnClose);
        registro->show();
    }
    // After a test that closed the window the pointer is already null, and deleting null does
    // nothing.
    ~RegistroErrores() override { delete registro.data(); }

    // Finds a child by type and object name. Both must match the window's own, since the callers
    // dereference the result directly.
    template <typename T>
    T* Control(const char* nombre) const
    {
        return registro->findChild<T*>(QString::fromLatin1(nombre));
    }
    QPlainTextEdit* Descripcion() const { return Control<QPlainTextEdit>("TxtErr"); }
    QString Restantes() const { return Control<QTextEdit>("TxtNro")->toPlainText(); }
    void Aceptar() const { QTest::mouseClick(Control<QPushButton>("CmdAceptar"), Qt::LeftButton); }
    // Collects column 0 in row order, so comparing the list checks the sorting as well as the
    // contents.
    QStringList Similares() const
    {
        QStringList textos;
        const Grilla* lista = Control<Grilla>("VfxSim");
        for (int fila = 0; fila < lista->Filas(); ++fila) textos << lista->Texto(fila, 0);
        return textos;
    }
    void AgregarReporte(int id, const char* texto)
    {
        EscribirBase(ConexionActual(),
                     "INSERT INTO TblErrores (ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch) "
                     "VALUES (?, 'V', ?, 'Error', 'S', '2026-01-01')",
                     {id, QString::fromUtf8(texto)});
    }
    int Reportes() const { return ConexionActual().Valor("SELECT COUNT(*) FROM TblErrores").toInt(); }

    // Guarded pointer, because the window can delete itself while a test still holds it.
    QPointer<FrmAyuRep> registro;
};

TEST_F(RegistroErrores, SeGuardaUnaFilaConLaVentanaLaInstitucionLaPersonaYLaVersion)
{
    // An existing report with id 7 makes 8 the id expected for the new row, one above the highest.
    AgregarReporte(7, "OTRO");
    // The surrounding spaces must not reach the table: the stored text is trimmed and in capitals.
    QTest::keyClicks(Descripcion(), "  falta el boton  ");
    Control<QComboBox>("CboTip")->setCurrentIndex(1);
    servicios.Responder({true});
    Aceptar();

    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.");
    Consulta fila(ConexionActual(),
                  "SELECT ErrId, ErrVen, ErrNom, ErrTip, ErrSis, ErrFch FROM TblErrores WHERE ErrId = 8");
    ASSERT_TRUE(fila.Siguiente());
    // The three parts come from VentanaActual, from AdmCod and from the person linked to the
    // current user.
    EXPECT_EQ(fila.Texto("ErrVen"), "Ventana: (AlmEnt), PI: (0101), Usuario: (ANA PEREZ GOMEZ)");
    EXPECT_EQ(fila.Texto("ErrNom"), "FALTA EL BOTON");
    EXPECT_EQ(fila.Texto("ErrTip"), "Sugerencia");
    EXPECT_EQ(fila.Texto("ErrSis"), "QUMA-(12.4.4)");
    // The literal date needs the test environment to give 13 December 2026 as today.
    EXPECT_EQ(fila.Texto("ErrFch"), "2026-12-13");
    // Guardado: sólo "&Cancelar" actúa.
    EXPECT_FALSE(Descripcion()->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("CboTip")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(ColorFondo(Descripcion()), kColorCeleste);
}

// La ayuda se abre sobre cualquier ventana y ningún perfil la apaga: su registro se guarda
// aunque la etapa guardada ya cerró la opción de la ventana abierta, que sigue con su camino.
TEST_F(RegistroErrores, SeGuardaAunqueLaEtapaCerroLaOpcionDeLaVentanaAbierta)
{
    // Stage 12 is written straight to the table, so CargarEtapa has to run afterwards for the
    // session to take it up.
    EscribirBase(ConexionActual(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (1, 12, '2026-12-01')");
    CargarEtapa();
    const QStringList entradas = {"MnuAlmEnt", "MnuAlm"};
    CaminoVentanaAbierta = entradas;
    QTest::keyClicks(Descripcion(), "falta el boton");
    Control<QComboBox>("CboTip")->setCurrentIndex(1);
    servicios.Responder({true});
    Aceptar();

    EXPECT_EQ(servicios.UltimoTexto(), "Los registros se guardaron correctamente.");
    EXPECT_EQ(Reportes(), 1);
    // Saving the report must leave the path of the window underneath as it was.
    EXPECT_EQ(CaminoVentanaAbierta, entradas);
}

TEST_F(RegistroErrores, LosTextosCompuestosSeCortanAlAnchoDeSuColumna)
{
    // Una base importada puede traer nombres y versiones más largos que los de siempre.
    EscribirBase(ConexionActual(), "UPDATE TblDispensadores SET DsrNom = ? WHERE DsrId = 5",
                 {QString(240, QLatin1Char('N'))});
    EscribirBase(ConexionActual(), "UPDATE TblAdministrativos SET AdmVSi = ?", {QString(60, QLatin1Char('9'))});
    QTest::keyClicks(Descripcion(), "largo");
    Control<QComboBox>("CboTip")->setCurrentIndex(0);
    servicios.Responder({true});
    Aceptar();
    Consulta fila(ConexionActual(), "SELECT ErrVen, ErrSis FROM TblErrores");
    ASSERT_TRUE(fila.Siguiente());
    // The fixed start "Ventana: (AlmEnt), PI: (0101), Usuario: (" takes 41 characters, so with 240
    // N's the text reaches 281 before the surnames and is cut to 250.
    EXPECT_EQ(fila.Texto("ErrVen").size(), 250);
    EXPECT_TRUE(fila.Texto("ErrVen").startsWith("Ventana: (AlmEnt), PI: (0101), Usuario: (NNN"));
    // "QUMA-(" has 6 characters, which leaves room for 44 of the 60 nines in a width of 50; the
    // closing parenthesis is lost.
    EXPECT_EQ(fila.Texto("ErrSis"), "QUMA-(" + QString(44, QLatin1Char('9')));
}

TEST_F(RegistroErrores, SinDescripcionSinTipoOConNoNoSeGuardaNada)
{
    // Three spaces count as no description, so the save stops before it looks at the type.
    QTest::keyClicks(Descripcion(), "   ");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar el error/sugerencia.");
    EXPECT_EQ(ColorFondo(Descripcion()), kColorAmarillo);

    QTest::keyClicks(Descripcion(), "algo");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar el tipo de registro.");

    Control<QComboBox>("CboTip")->setCurrentIndex(0);
    // Both checks now pass and the question appears; answering no must keep the text and leave the
    // button usable.
    servicios.Responder({false});
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "¿Desea guardar el registro de error/sugerencia?");
    // Covers the three attempts together: blank description, missing type and refused
    // confirmation.
    EXPECT_EQ(Reportes(), 0);
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_EQ(Descripcion()->toPlainText(), "ALGO");
}

TEST_F(RegistroErrores, LaDescripcionSoloTomaLosCaracteresPermitidosHastaDoscientosCincuenta)
{
    EXPECT_EQ(Restantes(), "              Letras Restantes:              (250)");
    Teclear(Descripcion(), "abc é'; ?(1)%#");
    // The é loses its accent, the apostrophe, semicolon and question mark are dropped, and letters
    // become capitals.
    EXPECT_EQ(Descripcion()->toPlainText(), "ABC E (1)%#");

    Descripcion()->clear();
    QTest::keyClicks(Descripcion(), QString(239, QLatin1Char('x')));
    // 250 - 239 = 11 characters left, still on white; the next key brings it to 10, where the
    // counter turns red.
    EXPECT_TRUE(Restantes().endsWith("(11)"));
    EXPECT_EQ(ColorFondo(Control<QTextEdit>("TxtNro")), kColorBlanco);
    QTest::keyClicks(Descripcion(), "x");
    EXPECT_TRUE(Restantes().endsWith("(10)"));
    EXPECT_EQ(ColorFondo(Control<QTextEdit>("TxtNro")), kColorRojo);

    // Lo pegado también se corta a 250.
    Descripcion()->insertPlainText(QString(30, QLatin1Char('Y')));
    // The box held 240 characters and 30 more are inserted without key events, so the limit must
    // also act on text changes: 270 becomes 250.
    EXPECT_EQ(Descripcion()->toPlainText().size(), 250);
    EXPECT_TRUE(Restantes().endsWith("(0)"));
}

TEST_F(RegistroErrores, LosParecidosSeBuscanMientrasSeEscribenLosPrimerosDiezCaracteres)
{
    AgregarReporte(1, "FALTA EL BOTON");
    AgregarReporte(2, "OTRA COSA");
    AgregarReporte(3, "FALTA 100% DEL SALDO");
    AgregarReporte(4, "Falta el saldo");
    QTest::keyClicks(Descripcion(), "falta");
    // The match ignores case, as the report in small letters is found too, and "OTRA COSA" stays
    // out.
    EXPECT_EQ(Similares(), QStringList({"FALTA 100% DEL SALDO", "FALTA EL BOTON", "Falta el saldo"}));
    // Un % escrito es un %, no un comodín.
    Descripcion()->clear();
    QTest::keyClicks(Descripcion(), "0%");
    // The typed text is found in the middle of the report, not just at its start.
    EXPECT_EQ(Similares(), QStringList({"FALTA 100% DEL SALDO"}));
    // Desde el carácter 11 la lista ya no cambia.
    Descripcion()->clear();
    // Exactly ten characters, the last length that still triggers a search.
    QTest::keyClicks(Descripcion(), "falta el b");
    EXPECT_EQ(Similares(), QStringList({"FALTA EL BOTON"}));
    QTest::keyClicks(Descripcion(), "z");
    // "FALTA EL BZ" matches no report, so a search on the eleventh character would have emptied
    // the list.
    EXPECT_EQ(Similares(), QStringList({"FALTA EL BOTON"}));
}

TEST_F(RegistroErrores, EscapeCierraSinGuardarYEnterPasaAlTipo)
{
    QTest::keyClicks(Descripcion(), "algo");
    QTest::keyClick(Descripcion(), Qt::Key_Return);
    // Return moves the focus on without adding a line break to the description.
    EXPECT_EQ(Descripcion()->toPlainText(), "ALGO");
    EXPECT_EQ(registro->focusWidget(), Control<QComboBox>("CboTip"));
    QTest::keyClick(Descripcion(), Qt::Key_Escape);
    // The closed window is destroyed by a deferred event, which has to be delivered by hand here
    // before the pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(registro.isNull());
    EXPECT_EQ(Reportes(), 0);
}

}  // namespace
