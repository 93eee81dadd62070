/*
 * Drives the account-modification window with simulated clicks and keystrokes and checks what it
 * shows, what it asks and what reaches the database. A typical test opens the window with Abrir,
 * loads the rows with Nuevo, takes a row, writes it back with CmdAgregar and saves with Aceptar.
 * Results are read from the grid, from the messages gathered by servicios and straight from the
 * tables through Base(). Grid row 0 is the title, so data rows run from 1 to 21. Messages pile up
 * in servicios, so Limpiar goes before a comparison of the whole list, and replies are queued
 * before the click that raises the question.
 */
#include "ApoyoFrmAdmMod.h"

#include "admin/Modificaciones.h"
#include "export/widgets/ExportarGrilla.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/Claves.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/Ingreso.h"
#include "shell/Ventanas.h"
#include "support/ArchivosHostiles.h"
#include "support/LectorXlsx.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QTest>

namespace {

// These are whole message texts compared by equality, so changing one character of the window's
// wording makes the tests that use them fail.
const QString kGuardadasMod = "Las modificaciones se guardaron correctamente.";
const QString kPreguntaMod = "¿Desea guardar las modificaciones registradas?";
const QString kSinActualMod = "Para cambiar de contraseña antes debe registrar su contraseña actual.";
const QString kConfirmacionMod = "La contraseña de confirmación es incorrecta.";
const QString kActualMalMod = "La contraseña actual es incorrecta.";

// Opens the database before asking for the current connection, so a caller needs no connection of
// its own. The result is the stored digest, which the tests compare before and after a save or
// hand to VerificarClave.
QString ClaveGuardadaMod(int cuenta)
{
    AbrirBaseDatos();
    return ConexionActual().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = ?", {cuenta}).toString();
}

}  // namespace

TEST_F(ModificacionPrueba, SeAbreConSusDosCodigosSoloDondeElPerfilLoDeja)
{
    struct Caso {
        const char* codigo;
        const char* titulo;
    };
    // Both codes open the same class and differ in the title; the initial state checked below must
    // be the same for the two.
    for (const Caso& caso : {Caso{"AdmModUsu", "Administración > Modificaciones > Usuario"},
                             Caso{"AdmModPun", "Administración > Modificaciones > Puntos de Información (PI)"}}) {
        SCOPED_TRACE(caso.codigo);
        Abrir(caso.codigo);
        EXPECT_EQ(ventana->windowTitle(), caso.titulo);
        EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
        EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
        EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());
        EXPECT_FALSE(Control("TxtReg")->isEnabled());
        EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorSombraBoton);
        EXPECT_EQ(Filas()->ColorFondo(), kColorSombraBoton);
        EXPECT_EQ(Boton("CmdAceptar")->toolTip(), "Guardar la modificación de datos.");
        EXPECT_EQ(Boton("CmdNuevo")->toolTip(), "Habilitar ventana para modificar datos.");
        EXPECT_EQ(Boton("CmdAgregar")->toolTip(), "Agregar registros a la grilla.");
        // El primer Cancelar de la ventana vacía la cierra y devuelve los menús.
        Clic(Boton("CmdCancelar"));
        // The closed window is checked after this call, once ventana has become null; the next
        // pass of the loop then starts with no window open.
        Descargar();
        EXPECT_EQ(ventana, nullptr);
        EXPECT_EQ(VentanaActual, "Mdi");
    }
    // La etapa 12 no corrige puntos; la 4 no corrige nada.
    Etapa(12);
    EXPECT_FALSE(AbrirVentanaOpcion("AdmModPun"));
    EXPECT_TRUE(AbrirVentanaOpcion("AdmModUsu"));
    // This window was opened without Abrir, so ventana is pointed at it by hand before Cerrar.
    ventana = mdi->findChild<FrmAdmMod*>();
    Cerrar();
    Etapa(4);
    EXPECT_FALSE(AbrirVentanaOpcion("AdmModUsu"));
    EXPECT_FALSE(AbrirVentanaOpcion("AdmModPun"));
}

// Fixes the full content of the grid after loading: label, visible value, hidden key and the
// auxiliary columns. Row numbers used by the other tests, such as 11 to 13 for the passwords,
// depend on this order.
TEST_F(ModificacionPrueba, NuevoCargaLasVeintiunFilasSinNingunaContrasena)
{
    Abrir("AdmModUsu");
    Nuevo();
    // One title row plus 21 data rows makes 22.
    ASSERT_EQ(Filas()->Filas(), 22);
    EXPECT_EQ(Filas()->Texto(0, 0), " Lista de Registros ");
    const QStringList rotulos = {"Nombres:",
                                 "Apellido Paterno:",
                                 "Apellido Materno:",
                                 "Documento de Identidad:",
                                 "Expedido en:",
                                 "Teléfono/Celular:",
                                 "Correo Electrónico:",
                                 "Profesión:",
                                 "Cargo:",
                                 "Usuario:",
                                 "Contraseña actual:",
                                 "Contraseña nueva:",
                                 "Confirmar Contraseña nueva:",
                                 "Busqueda Automática:",
                                 "Acceso directo (F2):",
                                 "Acceso directo (F3):",
                                 "Acceso directo (F4):",
                                 "Acceso directo (F5):",
                                 "Acceso directo (F6):",
                                 "Acceso directo (F7):",
                                 "El registro del usuario está:"};
    const QStringList valores = {"ANA",
                                 "PEÑA",
                                 "ROJAS",
                                 "456789",
                                 "SC",
                                 "7123456",
                                 "ana@salud.bo",
                                 "MEDICO",
                                 "DIRECTOR",
                                 "ANA",
                                 "",
                                 "",
                                 "",
                                 "ACTIVO",
                                 "Almacenamiento > Reportes > Saldos",
                                 "Ninguno",
                                 "Ninguno",
                                 "Ninguno",
                                 "Ninguno",
                                 "Administración > Modificaciones > Usuarios",
                                 "ACTIVO"};
    // Grid rows start at 1 and the lists at 0, hence the minus one: row 5 pairs rotulos[4],
    // "Expedido en:", with valores[4], "SC". The inner loop covers six columns, so 21 x 6 = 126
    // cells are compared with the stored digest.
    for (int fila = 1; fila <= 21; ++fila) {
        SCOPED_TRACE(fila);
        EXPECT_EQ(Filas()->Texto(fila, 0), rotulos[fila - 1]);
        EXPECT_EQ(Valor(fila), valores[fila - 1]);
        EXPECT_EQ(Filas()->Texto(fila, 5), "1");
        // Ninguna celda guarda la contraseña ni su resumen.
        for (int columna = 0; columna < 6; ++columna) EXPECT_NE(Filas()->Texto(fila, columna), ClaveGuardadaMod(1));
    }
    EXPECT_EQ(Codigo(5), "07");  // el lugar sigue siendo un texto
    EXPECT_EQ(Codigo(8), "1");
    // A favourite shows the window's menu path but keeps its code behind it; the code is what a
    // save stores.
    EXPECT_EQ(Codigo(15), "AlmRepSdo");
    EXPECT_EQ(Codigo(11), "0");
    EXPECT_EQ(Filas()->Texto(11, 3), "ComponenteTexto");
    EXPECT_EQ(Filas()->Texto(15, 4), "CargarComboVentana");
    // A zero width keeps column 1 in the grid but out of sight.
    EXPECT_EQ(Filas()->AnchoColumna(1), 0);
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    // Loading alone does not enable saving; CmdAceptar becomes available after a row has been
    // written.
    EXPECT_FALSE(Boton("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Filas()->hasFocus());
    EXPECT_EQ(Filas()->ColorSeleccion(), kColorGrisClaro);
}

TEST_F(ModificacionPrueba, UnaPersonaSinLugarNiCargoSeCargaVacia)
{
    // The data is altered before Nuevo, which loads it. A null DepCod and a CarId of 9 must both
    // come out as blank rows, 5 and 9.
    EscribirBase(Base(), "UPDATE TblDispensadores SET DepCod = NULL, CarId = 9 WHERE DsrId = 1");
    Abrir("AdmModUsu");
    Nuevo();
    ASSERT_EQ(Filas()->Filas(), 22);
    EXPECT_EQ(Valor(5), "");
    EXPECT_EQ(Valor(9), "");
    // Sin cambiar esas filas el guardado las deja como estaban.
    CambiarTexto(1, "ANITA");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    // A blank row must not be saved as a blank value: the null stays null rather than becoming an
    // empty text, and the 9 survives although the grid had nothing to show for it.
    EXPECT_TRUE(Base().Valor("SELECT DepCod FROM TblDispensadores WHERE DsrId = 1").isNull());
    EXPECT_EQ(Base().Valor("SELECT CarId FROM TblDispensadores WHERE DsrId = 1").toInt(), 9);
}

// Follows a row through its states: taken (yellow, editor enabled), written with CmdAgregar, or
// abandoned by Escape or by moving to the grid. The steps share one window, so values written
// early, such as row 1, are still pending when Cancelar discards them.
TEST_F(ModificacionPrueba, TomarEscribirYAbandonarFilas)
{
    Abrir("AdmModUsu");
    Nuevo();
    // Doble clic en una fila de texto: la caja con el valor, la fila amarilla.
    const QRect celda = Filas()->visualRect(Filas()->model()->index(0, 2));
    // Model row 0 is grid row 1, since the title is not part of the model; the click therefore
    // lands on "ANA". Mouse events go to the viewport because visualRect gives coordinates
    // relative to it.
    QTest::mouseDClick(Filas()->viewport(), Qt::LeftButton, {}, celda.center());
    EXPECT_TRUE(Control("TxtReg")->isVisible());
    EXPECT_FALSE(Control<QComboBox>("CboReg")->isVisible());
    EXPECT_EQ(Control("TxtReg")->text(), "ANA");
    EXPECT_EQ(Filas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_TRUE(Boton("CmdAgregar")->isEnabled());

    // Escape deja el valor como estaba.
    Teclear(Control("TxtReg"), "X");
    QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);
    EXPECT_EQ(Valor(1), "ANA");
    EXPECT_FALSE(Control("TxtReg")->isEnabled());
    EXPECT_FALSE(Boton("CmdAgregar")->isEnabled());

    // Un texto en blanco no se escribe; los blancos de los lados se quitan; el dígito se filtra
    // y la vocal con tilde queda sin ella.
    Tomar(1);
    // setText puts the blanks in without any key press, so what is tested is the check made by
    // CmdAgregar. The refusal leaves the row taken, which is why it is still yellow and can be
    // typed into again.
    Control("TxtReg")->setText("   ");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "Registrar la modificación correspontiente.");
    EXPECT_EQ(Filas()->ColorSeleccion(), kColorAmarillo);
    Control("TxtReg")->clear();
    // The typed text passes through several rules: capitals, í turned into I, the digit 1 dropped
    // and the outer blanks removed, while the inner blank stays. The result is "ANA MARIA".
    Teclear(Control("TxtReg"), "  ana maría1 ");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Valor(1), "ANA MARIA");
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_EQ(Filas()->ColorSeleccion(), kColorGrisClaro);

    // Con el teclado: Enter lleva a Agregar y Enter en Agregar escribe la fila.
    Tomar(3);
    Control("TxtReg")->clear();
    Teclear(Control("TxtReg"), "roca");
    // Enter in the box only moves the focus; the value is not written until the second Enter, sent
    // to CmdAgregar.
    QTest::keyClick(Control("TxtReg"), Qt::Key_Return);
    EXPECT_TRUE(Boton("CmdAgregar")->hasFocus());
    QTest::keyClick(Boton("CmdAgregar"), Qt::Key_Return);
    EXPECT_EQ(Valor(3), "ROCA");

    // Una fila de lista: se elige de la lista, con su clave detrás.
    Tomar(8);
    auto* combo = Control<QComboBox>("CboReg");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_GE(combo->findText("ENFERMERA"), 0);
    EXPECT_EQ(combo->currentText(), "MEDICO");
    // Index -1 leaves the list with no choice, the counterpart of a blank text box, and has its
    // own message.
    combo->setCurrentIndex(-1);
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccionar la modificación correspontiente.");
    combo->setCurrentIndex(combo->findText("ENFERMERA"));
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Valor(8), "ENFERMERA");
    EXPECT_EQ(Codigo(8), "2");

    // Con una fila tomada Aceptar avisa y lleva a Agregar; un clic en la grilla la abandona.
    Tomar(7);
    // Earlier messages are dropped because the next check compares the whole list: the warning
    // must appear alone, without the save question.
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¡Hay un registro en proceso de modificación de dato!\n\nPresione el botón agregar para "
                           "modificar el dato o presione (ESCAPE) para cancelarlo."}));
    EXPECT_TRUE(Boton("CmdAgregar")->hasFocus());
    // Giving the focus to the grid is enough to abandon the taken row, and its value stays as it
    // was.
    Filas()->setFocus();
    EXPECT_NE(Filas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_EQ(Valor(7), "ana@salud.bo");

    // El primer Cancelar descarta todo sin preguntar.
    servicios.Limpiar();
    // While there are rows loaded, Cancelar empties the grid and enables CmdNuevo again. The table
    // still holds "ANA", so the rows written above were pending in the window and not in the
    // database.
    Clic(Boton("CmdCancelar"));
    EXPECT_TRUE(servicios.Textos().isEmpty());
    EXPECT_EQ(Filas()->Filas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_EQ(Base().Valor("SELECT DsrNom FROM TblDispensadores WHERE DsrId = 1").toString(), "ANA");
}

// Follows a save from the pending rows to the tables: the person, the account, the modification
// record and the time stamp. Favourite rows 15 to 20 map to UsuVe1 to UsuVe6, so row 16 changes
// UsuVe2 and row 20 changes UsuVe6.
TEST_F(ModificacionPrueba, GuardarEscribeLaCuentaLaModificacionYElSello)
{
    Abrir("AdmModUsu");
    Nuevo();
    CambiarTexto(2, "perez");
    CambiarLista(5, "CH");
    CambiarLista(14, "INACTIVO");
    CambiarLista(16, "Administración > Modificaciones > Puntos de Información (PI)");
    CambiarLista(20, "Ninguna");

    // No: nada se escribe y las filas siguen pendientes.
    Aceptar({false});
    EXPECT_EQ(servicios.UltimoTexto(), kPreguntaMod);
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblModificaciones").toInt(), 0);
    EXPECT_EQ(Valor(2), "PEREZ");
    EXPECT_EQ(ColorFondo(Boton("CmdAceptar")), kColorAmarillo);

    // Kept before the save, to prove below that a save without a new password leaves the digest
    // alone.
    const QString resumen = ClaveGuardadaMod(1);
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.Textos(), QStringList({kPreguntaMod, kGuardadasMod}));
    Consulta persona(Base(), "SELECT DsrApe, DepCod, PrfId FROM TblDispensadores WHERE DsrId = 1");
    ASSERT_TRUE(persona.Siguiente());
    EXPECT_EQ(persona.Texto("DsrApe"), "PEREZ");
    // The table gets the key behind the chosen text, here "01" for "CH"; the leading zero survives
    // because the key is a text.
    EXPECT_EQ(persona.Texto("DepCod"), "01");
    // The profession was not touched, so its key must come through the save unchanged.
    EXPECT_EQ(persona.Entero("PrfId"), 1);
    Consulta cuenta(Base(), "SELECT UsuBus, UsuVe1, UsuVe2, UsuVe6, UsuAct, UsuPsw FROM TblUsuarios WHERE UsuId = 1");
    ASSERT_TRUE(cuenta.Siguiente());
    EXPECT_EQ(cuenta.Entero("UsuBus"), 0);
    EXPECT_EQ(cuenta.Texto("UsuVe1"), "AlmRepSdo");
    EXPECT_EQ(cuenta.Texto("UsuVe2"), "AdmModPun");
    // "Ninguna" is stored as the text "0", not as null or an empty value.
    EXPECT_EQ(cuenta.Texto("UsuVe6"), "0");
    EXPECT_EQ(cuenta.Entero("UsuAct"), 1);
    EXPECT_EQ(cuenta.Texto("UsuPsw"), resumen);  // sin contraseña nueva no cambia
    Consulta registro(Base(), "SELECT ModId, ModNom, ModTip, ModNro, ModFch, UsuId FROM TblModificaciones");
    ASSERT_TRUE(registro.Siguiente());
    EXPECT_EQ(registro.Entero("ModId"), 1);
    EXPECT_EQ(registro.Texto("ModNom"), "Usuarios");
    EXPECT_EQ(registro.Texto("ModTip"), "Modificación");
    EXPECT_EQ(registro.Entero("ModNro"), 1);
    // The expected date, like the time checked further down, is a constant, so the test relies on
    // a fixed clock and not on the day it runs.
    EXPECT_EQ(registro.Fecha("ModFch"), QDate(2026, 12, 13));
    EXPECT_EQ(registro.Entero("UsuId"), 1);
    EXPECT_EQ(Base().Valor("SELECT AdmHra FROM TblAdministrativos").toString(), "10:30:00");
    // Los favoritos y la búsqueda valen desde ya.
    EXPECT_EQ(VentanaFavorita2, "AdmModPun");
    EXPECT_EQ(BusquedaUsuario, 0);

    // El aspecto guardado; un guardado sin cambios también deja su fila.
    EXPECT_EQ(Filas()->ColorFondo(), kColorCeleste);
    EXPECT_FALSE(Filas()->isEnabled());
    EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorCeleste);
    EXPECT_TRUE(Boton("CmdNuevo")->hasFocus());
    Nuevo();
    // The same value is written again: the row counts as modified and the save goes through,
    // bringing the records from one to two.
    CambiarTexto(2, "PEREZ");
    Aceptar();
    EXPECT_EQ(Base().Valor("SELECT count(*) FROM TblModificaciones WHERE ModNom = 'Usuarios'").toInt(), 2);

    // La lista de modificaciones muestra lo guardado.
    Clic(Boton("CmdCancelar"));
    Descargar();
    ASSERT_TRUE(AbrirVentanaOpcion("AdmRepMod"));
    QWidget* lista = mdi->findChild<QWidget*>("FrmAdmRep");
    ASSERT_NE(lista, nullptr);
    Clic(lista->findChild<QPushButton*>("CmdNuevo"));
    auto* grilla = lista->findChild<Grilla*>("VfxRep");
    ASSERT_NE(grilla, nullptr);
    // The title row plus the two saves made above.
    ASSERT_EQ(grilla->Filas(), 3);
    EXPECT_EQ(grilla->Texto(2, 1), "Usuarios");
    // The name carries the new surname, so the list shows the person's data as they stand after
    // the save.
    EXPECT_EQ(grilla->Texto(2, 5), "ANA PEREZ ROJAS");
}

// One row of the password table. The three texts go to grid rows 11, 12 and 13, and mensaje is the
// refusal expected from Aceptar.
struct CasoClaveMod {
    const char* caso;
    const char* actual;  // vacío: la fila no se escribe
    const char* nueva;
    const char* confirmacion;
    QString mensaje;  // vacío: se guarda
};

// Fixes which refusal wins. A missing current password is reported first: in "confirmación sola"
// the confirmation also differs from the new one, yet the message is the one about the current
// password. With just the current password written there is no change to check, so the save
// succeeds even if it is wrong.
TEST_F(ModificacionPrueba, LasTresComprobacionesDeLaContrasenaEnSuOrden)
{
    const CasoClaveMod casos[] = {
        {.caso = "nueva sin actual",
         .actual = "",
         .nueva = "NUEVA2",
         .confirmacion = "NUEVA2",
         .mensaje = kSinActualMod},
        {.caso = "confirmación sola", .actual = "", .nueva = "", .confirmacion = "NUEVA2", .mensaje = kSinActualMod},
        {.caso = "confirmación distinta",
         .actual = "CLAVE1",
         .nueva = "NUEVA2",
         .confirmacion = "NUEVA3",
         .mensaje = kConfirmacionMod},
        {.caso = "confirmación sin nueva",
         .actual = "CLAVE1",
         .nueva = "",
         .confirmacion = "NUEVA2",
         .mensaje = kConfirmacionMod},
        {.caso = "actual equivocada",
         .actual = "OTRA",
         .nueva = "NUEVA2",
         .confirmacion = "NUEVA2",
         .mensaje = kActualMalMod},
        {.caso = "sólo la actual, aun equivocada", .actual = "OTRA", .nueva = "", .confirmacion = "", .mensaje = ""},
    };
    // None of the six cases changes the password, including the one that saves, so a single digest
    // taken here serves the whole loop.
    const QString resumen = ClaveGuardadaMod(1);
    for (const CasoClaveMod& caso : casos) {
        SCOPED_TRACE(caso.caso);
        Abrir("AdmModUsu");
        Nuevo();
        // Looks at the first character: an empty text leaves the row unwritten instead of writing
        // a blank, which CmdAgregar would refuse.
        if (*caso.actual) CambiarTexto(11, caso.actual);
        if (*caso.nueva) CambiarTexto(12, caso.nueva);
        if (*caso.confirmacion) CambiarTexto(13, caso.confirmacion);
        servicios.Limpiar();
        Aceptar();
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
        } else {
            // The refusal is the only message, so the password checks come before the save
            // question.
            EXPECT_EQ(servicios.Textos(), QStringList{caso.mensaje});
            EXPECT_TRUE(Filas()->hasFocus());
        }
        EXPECT_EQ(ClaveGuardadaMod(1), resumen);
        // Closes the window so that the next case loads fresh rows and inherits no password from
        // this one.
        Cerrar();
    }
}

// Makes sure the current password comes from the user: it starts blank, and writing rows 12 and 13
// neither fills nor clears it.
TEST_F(ModificacionPrueba, LaContrasenaActualSeTecleaYNingunaOtraFilaLaBorra)
{
    Abrir("AdmModUsu");
    Nuevo();
    // Nada la llena antes que el usuario: la fila y la caja empiezan vacías.
    EXPECT_EQ(Valor(11), "");
    Tomar(11);
    EXPECT_EQ(Control("TxtReg")->text(), "");
    QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);
    // Tecleada primero, la nueva y su confirmación no la tocan.
    CambiarTexto(11, "clave1");
    EXPECT_EQ(Valor(11), kMascaraClave);
    CambiarTexto(12, "nueva9");
    CambiarTexto(13, "nueva9");
    EXPECT_EQ(Valor(11), kMascaraClave);
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    // The password was typed in lower case and is verified in capitals: the box turns it into
    // capitals before the digest is made.
    EXPECT_EQ(VerificarClave("NUEVA9", ClaveGuardadaMod(1)), ResultadoClave::Correcta);
}

// Follows a new password from the box to the grid, the exported workbook, the stored digest and
// the sign-in, checking that its plain text does not surface in the grid or the export.
TEST_F(ModificacionPrueba, LaContrasenaNuevaSeGuardaComoResumenYSirveParaIngresar)
{
    Abrir("AdmModUsu");
    Nuevo();
    // Las filas de contraseña sólo muestran la máscara, en la caja y en la grilla.
    Tomar(12);
    EXPECT_EQ(Control("TxtReg")->text(), "");
    Teclear(Control("TxtReg"), "nueva2xyz123");
    // Twelve characters are typed and ten remain, in capitals. text() gives the real content,
    // while displayText() gives what is drawn, one mask sign per character.
    EXPECT_EQ(Control("TxtReg")->text(), "NUEVA2XYZ1");
    EXPECT_EQ(Control("TxtReg")->displayText(), "??????????");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Valor(12), kMascaraClave);
    // La actual sigue vacía hasta que el usuario la teclee.
    EXPECT_EQ(Valor(11), "");
    CambiarTexto(13, "nueva2xyz1");
    CambiarTexto(11, "clave1");
    EXPECT_EQ(Valor(11), kMascaraClave);
    for (int fila = 1; fila <= 21; ++fila)
        for (int columna = 0; columna < 6; ++columna) {
            EXPECT_NE(Filas()->Texto(fila, columna), "NUEVA2XYZ1");
            EXPECT_NE(Filas()->Texto(fila, columna), "CLAVE1");
        }

    // F5 exporta la grilla sin ninguna contraseña.
    InstalarExportacionGrillas();
    // QFile::copy does not create folders, so the destination must exist before the template is
    // copied.
    QDir().mkpath(Ruta("Reportes"));
    ASSERT_TRUE(QFile::copy(QString(QUMA_RECURSOS) + "/Reportes/OtrRep.zok", Ruta("Reportes/OtrRep.zok")));
    // The reply must be waiting before F5, which raises the export question.
    servicios.Responder({true});
    // The main window is made active so that the grid can take the focus before the key is sent.
    QApplication::setActiveWindow(mdi);
    Filas()->setFocus();
    QTest::keyClick(Filas(), Qt::Key_F5);
    EXPECT_EQ(servicios.Textos().value(0),
              "Esta grilla contiene (21) registros.\n\n¿desea exportar estos registros a Excel?");
    const QStringList exportados = QDir(Ruta("Exportados")).entryList(QDir::Files);
    ASSERT_EQ(exportados.size(), 1);
    const LectorXlsx libro(Ruta("Exportados/" + exportados.first()));
    ASSERT_TRUE(libro.Abierto());
    // Not finding the passwords would also hold for an empty workbook; finding the label of row 12
    // proves that the rows were exported.
    bool conFilas = false;
    for (const QString& archivo : libro.Archivos()) {
        EXPECT_FALSE(libro.Archivo(archivo).contains("NUEVA2XYZ1")) << archivo.toStdString();
        EXPECT_FALSE(libro.Archivo(archivo).contains("CLAVE1")) << archivo.toStdString();
        conFilas = conFilas || libro.Archivo(archivo).contains("Contraseña nueva:");
    }
    EXPECT_TRUE(conFilas);
    // The export hook is static and outlives this window, so it is removed here to keep later
    // tests from inheriting it.
    Grilla::RegistrarExportacion(nullptr);

    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    const QString resumen = ClaveGuardadaMod(1);
    EXPECT_TRUE(EsResumenClave(resumen));
    EXPECT_EQ(VerificarClave("NUEVA2XYZ1", resumen), ResultadoClave::Correcta);

    // La actual escrita no sobrevive al guardado: otro cambio la pide de nuevo.
    Nuevo();
    CambiarTexto(12, "OTRA3");
    CambiarTexto(13, "OTRA3");
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.Textos(), QStringList{kSinActualMod});

    // El ingreso acepta la contraseña nueva escrita en minúsculas.
    delete FrmMdi::Principal();
    Descargar();
    servicios.Limpiar();
    // Cleared so that the final check for account 1 proves a new sign-in and not a value left from
    // before.
    UsuarioActual = 0;
    auto* ingreso = new FrmLog;
    ingreso->show();
    QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtUsu"), "ana");
    QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtCon"), "nueva2xyz1");
    Clic(ingreso->findChild<QPushButton*>("CmdAceptar"));
    Descargar();
    EXPECT_FALSE(servicios.Textos().contains("La contraseña no es correcta."));
    EXPECT_EQ(UsuarioActual, 1);
}

// Covers two rules that are checked both at the row and at the save, or only at the save: a user
// name belongs to one account, and one active account must remain.
TEST_F(ModificacionPrueba, NoSeInactivaLaUltimaCuentaNiSeTomaUnNombreAjeno)
{
    // Un nombre de otra cuenta, sin distinguir mayúsculas, no se acepta.
    Abrir("AdmModUsu");
    Nuevo();
    Tomar(10);
    Control("TxtReg")->clear();
    Teclear(Control("TxtReg"), "luis");
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(), "EL nombre de usuario (LUIS) ya fue registrado.");
    EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorRojo);
    // The refused row stays taken with its old value, so Escape is needed before moving on to
    // another row.
    EXPECT_EQ(Filas()->ColorSeleccion(), kColorAmarillo);
    EXPECT_EQ(Valor(10), "ANA");
    QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);

    // Inactivar pregunta dos veces; un No deja la fila como estaba.
    servicios.Limpiar();
    // Yes to the first question and No to the second: both are asked, and the second No is enough
    // to stop the change.
    servicios.Responder({true, false});
    Tomar(21);
    Control<QComboBox>("CboReg")->setCurrentIndex(0);
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.Textos(),
              QStringList({"¿Esta seguro que desea INACTIVAR el usuario: ANA?\nUna vez inactivado el usuario y "
                           "cerrado el sistema este quedara inactivo ¡DEFINITIVAMENTE!",
                           "¿Esta totalmente seguro que desea INACTIVAR el usuario: ANA?"}));
    EXPECT_EQ(Valor(21), "ACTIVO");
    servicios.Responder({true, true});
    // The No left the row taken with the new choice still in the list, so CmdAgregar is pressed
    // again without Tomar.
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(Valor(21), "INACTIVO");

    // Siendo la última cuenta activa, el guardado se rechaza sin escribir nada.
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuAct = 0 WHERE UsuId <> 1");
    // The snapshot is taken after the direct update, so any difference found later comes from the
    // save itself.
    const QStringList antes = HuellaTablas(Base());
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.Textos(),
              QStringList({kPreguntaMod, "No se puede inactivar el último usuario activo del Sistema QUMA."}));
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_EQ(Valor(21), "INACTIVO");
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());

    // Con otra cuenta activa se inactiva; el nombre tomado después de cargar también se rechaza.
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuAct = 1 WHERE UsuId = 2");
    // "PEPE" is free at this moment and the row accepts it; the next line gives it to account 2 in
    // lower case. The save has to look again, because the check made at the row is already out of
    // date.
    CambiarTexto(10, "PEPE");
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuNom = 'pepe' WHERE UsuId = 2");
    servicios.Limpiar();
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), "EL nombre de usuario (PEPE) ya fue registrado.");
    // "ANA" is still the stored name of this same account, so it does not count as taken.
    CambiarTexto(10, "ANA");
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    // The "INACTIVO" written much earlier was still pending in row 21 and is saved now, since
    // account 2 is active again.
    EXPECT_EQ(Base().Valor("SELECT UsuAct FROM TblUsuarios WHERE UsuId = 1").toInt(), 0);
}

// El nombre de usuario toma sólo lo que la caja de ingreso deja escribir: las teclas que
// ella no escribe no entran, lo que llega de otro modo se rechaza en la fila y al guardar,
// y con el nombre guardado la cuenta sigue entrando.
TEST_F(ModificacionPrueba, ElNombreDeUsuarioSoloTomaLoQueLaCajaDeIngresoEscribe)
{
    Abrir("AdmModUsu");
    Nuevo();
    // Typed keys are filtered: the blank does not enter and the letters turn into capitals.
    CambiarTexto(10, "ana maria");
    EXPECT_EQ(Valor(10), "ANAMARIA");

    Tomar(10);
    // setText skips the key filter, so the blank reaches CmdAgregar, which must refuse it.
    Control("TxtReg")->setText("ANA MARIA");
    servicios.Limpiar();
    Clic(Boton("CmdAgregar"));
    EXPECT_EQ(servicios.UltimoTexto(),
              "El nombre de usuario (ANA MARIA) no es válido: sólo puede llevar letras y números, sin espacios.");
    EXPECT_EQ(ColorFondo(Control("TxtReg")), kColorRojo);
    EXPECT_EQ(Valor(10), "ANAMARIA");
    QTest::keyClick(Control("TxtReg"), Qt::Key_Escape);

    // El guardado lo comprueba otra vez: nada se escribe.
    AbrirBaseDatos();
    for (const char* nombre : {"ANA MARIA", "ANA-MARIA", "ana maria", ""}) {
        SCOPED_TRACE(nombre);
        std::optional<CuentaCargada> cargada = CargarCuenta(1, [](const QString&) { return QString(); });
        ASSERT_TRUE(cargada);
        // Row constants count from 1, like the grid, while filas counts from 0, hence the minus
        // one.
        cargada->filas[kFilaUsuNombre - 1].valor = QString::fromUtf8(nombre);
        const QStringList antes = HuellaTablas(Base());
        // GuardarCuenta is called directly, without the window, so the refusal must come from the
        // save itself and not from the form's own checks.
        EXPECT_EQ(GuardarCuenta({1, *cargada, QString()}), ResultadoModificacion::NombreNoValido);
        EXPECT_EQ(HuellaTablas(Base()), antes);
    }

    // The loop worked on its own loaded copies; the window still has "ANAMARIA" pending and that
    // is what gets saved.
    Aceptar();
    EXPECT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    EXPECT_EQ(Base().Valor("SELECT UsuNom FROM TblUsuarios WHERE UsuId = 1").toString(), "ANAMARIA");
    const std::optional<CuentaUsuario> cuenta = BuscarUsuario("ANAMARIA");
    ASSERT_TRUE(cuenta);
    EXPECT_EQ(cuenta->id, 1);
}

TEST_F(ModificacionPrueba, UnFavoritoCambiadoAbreSuVentanaConSuTeclaBajoElPerfil)
{
    Abrir("AdmModUsu");
    Nuevo();
    // Favourite rows start at 15 with F2, so row 17 is the third favourite and answers to F4.
    CambiarLista(17, "Administración > Modificaciones > Puntos de Información (PI)");
    EXPECT_EQ(Codigo(17), "AdmModPun");
    Aceptar();
    ASSERT_EQ(servicios.UltimoTexto(), kGuardadasMod);
    // After a save, one Cancelar closes the window; during editing the first one just empties the
    // grid.
    Clic(Boton("CmdCancelar"));
    Descargar();
    ASSERT_EQ(ventana, nullptr);

    // F4 abre el tercer favorito.
    QApplication::setActiveWindow(mdi);
    mdi->PicSho()->setFocus();
    QTest::keyClick(mdi->PicSho(), Qt::Key_F4);
    auto* abierta = mdi->findChild<FrmAdmMod*>();
    ASSERT_NE(abierta, nullptr);
    EXPECT_EQ(abierta->windowTitle(), "Administración > Modificaciones > Puntos de Información (PI)");
    ventana = abierta;
    Cerrar();

    // En la etapa 12 el perfil no corrige puntos: la tecla tampoco.
    Etapa(12);
    mdi->PicSho()->setFocus();
    QTest::keyClick(mdi->PicSho(), Qt::Key_F4);
    // The favourite is still stored, but the profile is consulted when the key is pressed, so no
    // window appears.
    EXPECT_EQ(mdi->findChild<FrmAdmMod*>(), nullptr);
}
