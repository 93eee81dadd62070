/*
 * Drives the configuration tools window with simulated clicks, keys and list choices, then checks
 * widget states, message texts and rows read back with SQL. A test usually opens the window with
 * AbrirHerramientas, unlocks it with NuevoConClave, makes the choices that enable a tool's button,
 * and presses it with the answers to its questions supplied by ClicResponder. Where a tool must
 * write nothing, HuellaTablas is taken before and after and the two are compared. The pointer her
 * is shared with the fixture and has to be fetched again once a window has been closed.
 */
#include "ApoyoFrmAdmHerCon.h"

#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Errores.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/FrmOtrMnuVar.h"
#include "shell/Ventanas.h"
#include "support/AlPedirClave.h"
#include "support/ArchivosHostiles.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

// La ventana de herramientas de configuración: sus caminos de apertura, la contraseña, la
// transferencia de movimientos de un suministro a otro y las opciones del sistema.

namespace {

// Compared whole with the text shown, so spelling, spaces and line breaks must stay identical to
// the window's message.
const QString kConMovimientosHer = QStringLiteral(
    "Este suministro ya tiene movimientos registrados.\n\nNOTA:\nEl suministros que seleccione como CORRECTO no debe "
    "tener movimienos registrados.");

}  // namespace

using HerramientasVentana = HerramientasPrueba;

// Three routes lead to the same window: AbrirHerramientas, F9 and the status menu. Each is tried
// where the profile allows it, closing the window in between, and then in stages 4 and 12, where
// all three must leave no window behind.
TEST_F(HerramientasVentana, SeAbreDesdeElMenuF9YElMenuDeEstadoSoloDondeElPerfilLoDeja)
{
    ASSERT_TRUE(AbrirHerramientas());
    EXPECT_EQ(VentanaActual, "AdmHerCon");
    // Con la ventana abierta el menú de estado no abre otra.
    AlAbrirMenu({QStringLiteral("Herramientas"), QStringLiteral("Configuraciones")});
    MostrarMenuDerecho(her, QPoint(20, 20));
    // findChildren counts the windows, because a second one opened by the menu would go unnoticed
    // with findChild.
    EXPECT_EQ(mdi->findChildren<FrmAdmHerCon*>().size(), 1);
    Clic(BotonHer("CmdCancelar"));
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmHerCon*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");

    // The tools window has just been closed, so the main window is made active explicitly before
    // it receives the key.
    QApplication::setActiveWindow(mdi);
    QTest::keyClick(mdi, Qt::Key_F9);
    QApplication::processEvents();
    // The previous window no longer exists, so her is replaced before BotonHer is used again.
    her = mdi->findChild<FrmAdmHerCon*>();
    ASSERT_NE(her, nullptr);
    Clic(BotonHer("CmdCancelar"));
    Descargar();

    AlAbrirMenu({QStringLiteral("Herramientas"), QStringLiteral("Configuraciones")});
    MostrarMenuDerecho(mdi, QPoint(20, 20));
    her = mdi->findChild<FrmAdmHerCon*>();
    ASSERT_NE(her, nullptr);
    Clic(BotonHer("CmdCancelar"));
    Descargar();

    for (int etapa : {4, 12}) {
        SCOPED_TRACE(etapa);
        Etapa(etapa);
        EXPECT_FALSE(AbrirHerramientas());
        QTest::keyClick(mdi, Qt::Key_F9);
        QApplication::processEvents();
        EXPECT_EQ(mdi->findChild<FrmAdmHerCon*>(), nullptr) << "F9";
        AlAbrirMenu({QStringLiteral("Herramientas"), QStringLiteral("Configuraciones")});
        MostrarMenuDerecho(mdi, QPoint(20, 20));
        MenusSinAbrir();
        EXPECT_EQ(mdi->findChild<FrmAdmHerCon*>(), nullptr);
    }
}

// Follows the window from locked to unlocked and back. Cancel therefore has two meanings: from the
// unlocked state it locks again and empties the lists, and from the locked state it closes.
TEST_F(HerramientasVentana, BloqueadaHastaLaContrasenaYCancelarVuelveABloquearAntesDeCerrar)
{
    // The values 1, 0, 1 make the three option lists show different entries, so a list tied to the
    // wrong column would be noticed. The data is reloaded before opening so that the program works
    // with what was just written.
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1");
    CargarDatosAdministrativos();
    ASSERT_TRUE(AbrirHerramientas());
    for (const char* boton : {"CmdSumOri", "CmdSumNue", "CmdTransferir", "CmdMover", "CmdConfigurar"})
        EXPECT_FALSE(BotonHer(boton)->isEnabled()) << boton;
    EXPECT_FALSE(Lista("CboPro")->isEnabled());
    // The lists are filled on unlocking, so an empty one is part of the locked state.
    EXPECT_EQ(Lista("CboAle")->count(), 0);
    EXPECT_EQ(BotonHer("CmdSumOri")->toolTip(), "Seleccionar el suministro original.");
    EXPECT_EQ(BotonHer("CmdNuevo")->toolTip(), "Habilitar ventana para actualizar datos.");

    // The reply to the password request is prepared before the click that triggers it. A wrong
    // password must leave CmdNuevo available for another try.
    AlPedirClave mala(QStringList{QStringLiteral("OTRA")});
    Clic(BotonHer("CmdNuevo"));
    QApplication::processEvents();
    EXPECT_TRUE(BotonHer("CmdNuevo")->isEnabled());
    EXPECT_FALSE(BotonHer("CmdSumOri")->isEnabled());

    NuevoConClave();
    EXPECT_FALSE(BotonHer("CmdNuevo")->isEnabled());
    for (const char* control : {"CmdSumOri", "CboPro", "CboAle", "CboAde", "CboCon"})
        EXPECT_TRUE(her->findChild<QWidget*>(control)->isEnabled()) << control;
    // These controls wait for an earlier choice even after unlocking: CmdSumNue needs an original
    // supply, CboPrd an origin program, CmdMover both programs and CmdConfigurar a changed option.
    for (const char* control : {"CmdSumNue", "CmdTransferir", "CboPrd", "CmdMover", "CmdConfigurar"})
        EXPECT_FALSE(her->findChild<QWidget*>(control)->isEnabled()) << control;
    // Sólo los programas activos, por su clave; cada opción en la posición guardada.
    QStringList programas;
    for (int i = 0; i < Lista("CboPro")->count(); ++i) programas << Lista("CboPro")->itemText(i);
    EXPECT_EQ(programas, QStringList({"MAL", "TBC", "VIH"}));
    // AdmCt1 = 1 shows SI, AdmCt2 = 0 shows NO and AdmCt3 = 1 shows Integral.
    EXPECT_EQ(Lista("CboAle")->currentText(), "SI");
    EXPECT_EQ(Lista("CboAde")->currentText(), "NO");
    EXPECT_EQ(Lista("CboCon")->currentText(), "Integral");

    ElegirEn("CboPro", "MAL");
    EXPECT_TRUE(Lista("CboPrd")->isEnabled());
    ElegirEn("CboPrd", "TBC");
    EXPECT_TRUE(BotonHer("CmdMover")->isEnabled());
    ElegirEn("CboAle", "NO");
    EXPECT_TRUE(BotonHer("CmdConfigurar")->isEnabled());

    // El primer "&Cancelar" vuelve a bloquear; el segundo cierra.
    Clic(BotonHer("CmdCancelar"));
    EXPECT_TRUE(BotonHer("CmdNuevo")->isEnabled());
    EXPECT_FALSE(BotonHer("CmdSumOri")->isEnabled());
    EXPECT_EQ(Lista("CboPro")->count(), 0);
    EXPECT_NE(mdi->findChild<FrmAdmHerCon*>(), nullptr);
    Clic(BotonHer("CmdCancelar"));
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmHerCon*>(), nullptr);
    // CboAle was set to NO above, yet the row still reads 1 0 1: choosing an option writes nothing
    // until CmdConfigurar is pressed.
    EXPECT_EQ(Leer("SELECT AdmCt1, AdmCt2, AdmCt3 FROM TblAdministrativos"), QStringList({"1 0 1"}));
}

// With supply 2 as the original, the test offers 2, 4, 5 and 1 as the new one and expects each to
// be refused, then accepts 3. A refusal keeps the original in place, leaves the new supply blank
// and keeps the transfer disabled.
TEST_F(HerramientasVentana, ElNuevoSuministroNoPuedeSerElOriginalNiTenerMovimientos)
{
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    ElegirSuministro("CmdSumOri", 2);
    EXPECT_EQ(Texto("TxtCoo"), "B-2");
    EXPECT_EQ(Texto("TxtSuo"), "BETA, FRASCO, 5 ML");
    EXPECT_TRUE(BotonHer("CmdSumNue")->isEnabled());

    struct Caso {
        int nuevo;
        QString aviso;
    };
    const Caso casos[] = {
        {2, QStringLiteral("Este suministro ya fue seleccionado.")},
        {4, kConMovimientosHer},  // una sola fila del libro, con saldo 0
        {5, kConMovimientosHer},  // sin libro, con una línea del IMMA de diciembre
        {1, kConMovimientosHer},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nuevo);
        // Three of the cases expect the same text, so the earlier messages are cleared; otherwise
        // one left over could satisfy the next case.
        servicios.Limpiar();
        ElegirSuministro("CmdSumNue", caso.nuevo);
        EXPECT_EQ(servicios.UltimoTexto(), caso.aviso);
        EXPECT_EQ(Texto("TxtCon"), "");
        EXPECT_FALSE(BotonHer("CmdTransferir")->isEnabled());
        EXPECT_EQ(Texto("TxtCoo"), "B-2");
    }
    ElegirSuministro("CmdSumNue", 3);
    EXPECT_EQ(Texto("TxtCon"), "C-3");
    EXPECT_TRUE(BotonHer("CmdTransferir")->isEnabled());
    // Elegir otra vez el original vacía el nuevo.
    ElegirSuministro("CmdSumOri", 1);
    // The new supply was checked against the previous original, so a change of original discards
    // it and the check has to be passed again. Supply 1 has movements, which is no obstacle for an
    // original.
    EXPECT_EQ(Texto("TxtCon"), "");
    EXPECT_FALSE(BotonHer("CmdTransferir")->isEnabled());
}

// Moves everything from supply 1 to supply 3 and checks every table touched: ledger, monthly
// reports, supply list and modification log.
TEST_F(HerramientasVentana, LaTransferenciaPasaLibroIMMAEIMMAPConElCostoGuardadoYLoRegistra)
{
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    ElegirSuministro("CmdSumOri", 1);
    ElegirSuministro("CmdSumNue", 3);
    const QStringList antes = HuellaTablas(Base());
    // Cada No de las tres preguntas termina sin escribir nada.
    for (const auto& respuestas : {std::initializer_list<bool>{false}, {true, false}, {true, true, false}}) {
        // The lists grow by one Yes each time, so the No falls on the first, second and third
        // question in turn.
        ClicResponder("CmdTransferir", respuestas);
        EXPECT_EQ(HuellaTablas(Base()), antes);
        EXPECT_TRUE(BotonHer("CmdTransferir")->isEnabled());
    }
    ClicResponder("CmdTransferir", {true, true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "La transferencia se realizó correctamente.");
    // Supply 3 was accepted as the new one, so it had no movements of its own and these five rows
    // all come from supply 1.
    EXPECT_EQ(Leer("SELECT count(*) FROM TblMovimiento WHERE SelId = 3"), QStringList({"5"}));
    EXPECT_EQ(Leer("SELECT count(*) FROM TblMovimiento WHERE SelId = 1"), QStringList({"0"}));
    EXPECT_EQ(Leer("SELECT MovSdo, LotId FROM TblMovimiento WHERE MovId = 5"), QStringList({"60 1"}));
    // The second row belongs to supply 5, which takes no part in the transfer and must keep its
    // number.
    EXPECT_EQ(Leer("SELECT SelId FROM TblIMMA ORDER BY IMMAId"), QStringList({"3", "5"}));
    EXPECT_EQ(Leer("SELECT SelId FROM TblIMMAP ORDER BY IMMAPId"), QStringList({"3", "3"}));
    // El costo entero, no el de dos decimales que muestra la lista.
    EXPECT_EQ(Leer("SELECT SelId, SelCos, SelAct FROM TblSeleccion WHERE SelId IN (1, 3) ORDER BY SelId"),
              QStringList({"1 0 0", "3 1.23456 1"}));
    // Leer joins the columns of a row with a space: the text names both supplies, and the last two
    // values are ModNro 1 and UsuId 1.
    EXPECT_EQ(Leer("SELECT ModNom, ModTip, ModNro, UsuId FROM TblModificaciones"),
              QStringList({"Transferir Mov. de Suministros (1) a (3) 1 1"}));
    // Lista para la herramienta siguiente: "&Cancelar" cierra.
    EXPECT_TRUE(BotonHer("CmdSumOri")->isEnabled());
    EXPECT_FALSE(BotonHer("CmdSumNue")->isEnabled());
    EXPECT_FALSE(Lista("CboCon")->isEnabled());
    EXPECT_EQ(Lista("CboPro")->currentIndex(), -1);
    EXPECT_EQ(Texto("TxtCoo"), "");

    // El original ya no se ofrece.
    ElegirSuministro("CmdSumOri", 1);
    // The transfer left supply 1 with SelAct = 0, so trying to choose it leaves the code blank.
    EXPECT_EQ(Texto("TxtCoo"), "");
    Clic(BotonHer("CmdCancelar"));
    Descargar();
    EXPECT_EQ(mdi->findChild<FrmAdmHerCon*>(), nullptr);
}

// Makes the transfer fail at its last write, when the other tables have already been changed.
// ABORT in SQLite undoes just the failing statement, so equal fingerprints show that the whole
// transfer was rolled back as one transaction.
TEST_F(HerramientasVentana, UnFalloEnLaTransferenciaNoDejaNadaAMedias)
{
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    ElegirSuministro("CmdSumOri", 1);
    ElegirSuministro("CmdSumNue", 3);
    // La última escritura falla: el registro de modificaciones no admite la fila.
    EscribirGuionBase(
        Base(), "CREATE TRIGGER FallaHer BEFORE INSERT ON TblModificaciones BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    // Taken after the trigger is created, so the trigger itself cannot count as a difference.
    const QStringList antes = HuellaTablas(Base());
    ClicResponder("CmdTransferir", {true, true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(HuellaTablas(Base()), antes);
    EXPECT_TRUE(BotonHer("CmdTransferir")->isEnabled());
}

// Consolidating by health program requires exactly one active program. The test tries three, then
// none, then one, and only the last may be saved.
TEST_F(HerramientasVentana, LasOpcionesSeGuardanConUnSoloProgramaParaConsolidarPorPrograma)
{
    // AdmCt4 and AdmCt5 start at 5 and 9 so that their return to 0 on saving can be seen.
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmCt1 = 0, AdmCt4 = 5, AdmCt5 = 9");
    CargarDatosAdministrativos();
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    // Con tres programas activos, y sin ninguno, no se consolida por programa.
    for (const char* sql : {"SELECT 1", "UPDATE TblProgramas SET PrgAct = 0"}) {
        // SELECT 1 changes nothing and leaves the three programs active; the second statement
        // deactivates them all.
        EscribirBase(Base(), sql);
        ElegirEn("CboCon", "Programa de Salud");
        ClicResponder("CmdConfigurar", {});
        EXPECT_EQ(servicios.UltimoTexto(),
                  "No se puede activar consolidación por Programa de Salud, sin seleccionar el Programa de Salud o "
                  "tener más de un programa seleccionado.");
        EXPECT_EQ(Leer("SELECT AdmCt3, AdmCt4 FROM TblAdministrativos"), QStringList({"1 5"}));
    }
    EscribirBase(Base(), "UPDATE TblProgramas SET PrgAct = 1 WHERE PrgId = 101");
    ElegirEn("CboAle", "SI");
    ClicResponder("CmdConfigurar", {});
    EXPECT_EQ(servicios.UltimoTexto(), "La configuración se realizó correctamente.");
    // SI gives AdmCt1 = 1, Programa de Salud gives AdmCt3 = 0, and saving puts AdmCt4 and AdmCt5
    // back to 0.
    EXPECT_EQ(Leer("SELECT AdmCt1, AdmCt2, AdmCt3, AdmCt4, AdmCt5 FROM TblAdministrativos"),
              QStringList({"1 1 0 0 0"}));
    // The option held in memory has to change together with the row, since the running program
    // works from it.
    EXPECT_EQ(OpcionesConfiguracion[1], 1);
    EXPECT_EQ(Lista("CboCon")->currentText(), "Programa de Salud");
    EXPECT_TRUE(Lista("CboCon")->isEnabled());
    EXPECT_EQ(her->focusWidget()->objectName(), "CmdCancelar");

    // Las alertas se ven en el menú de estado enseguida.
    QStringList titulos;
    // The titles are copied while the menu is open. The empty path means that no entry is chosen.
    AlAbrirMenu({}, [&](QMenu* menu) { titulos = TitulosVisibles(menu); });
    MostrarMenuDerecho(her, QPoint(20, 20));
    EXPECT_TRUE(titulos.contains("Alertas"));
}

// La transferencia no toca las opciones: las tres listas siguen mostrando lo guardado y
// cambiar una sola guarda las otras como estaban.
TEST_F(HerramientasVentana, DespuesDeUnaTransferenciaLasOpcionesSiguenALaVista)
{
    EscribirBase(Base(), "UPDATE TblAdministrativos SET AdmCt1 = 1, AdmCt2 = 0, AdmCt3 = 1");
    CargarDatosAdministrativos();
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    ElegirSuministro("CmdSumOri", 2);
    ElegirSuministro("CmdSumNue", 3);
    ClicResponder("CmdTransferir", {true, true, true});
    EXPECT_EQ(servicios.UltimoTexto(), "La transferencia se realizó correctamente.");
    EXPECT_EQ(Lista("CboAle")->currentText(), "SI");
    EXPECT_EQ(Lista("CboAde")->currentText(), "NO");
    EXPECT_EQ(Lista("CboCon")->currentText(), "Integral");
    ElegirEn("CboAle", "NO");
    ASSERT_TRUE(BotonHer("CmdConfigurar")->isEnabled());
    ClicResponder("CmdConfigurar", {});
    EXPECT_EQ(servicios.UltimoTexto(), "La configuración se realizó correctamente.");
    // Only the first value goes from 1 to 0. The other two are saved from their lists, so a list
    // left without a selection by the transfer would have altered them.
    EXPECT_EQ(Leer("SELECT AdmCt1, AdmCt2, AdmCt3 FROM TblAdministrativos"), QStringList({"0 0 1"}));
}

// The choices are completed before the stage changes, so the three buttons are already enabled and
// the refusal has to come from the click itself.
TEST_F(HerramientasVentana, EnLaEtapa16NingunaHerramientaEscribe)
{
    ASSERT_TRUE(AbrirHerramientas());
    NuevoConClave();
    ElegirSuministro("CmdSumOri", 2);
    ElegirSuministro("CmdSumNue", 3);
    ElegirEn("CboPro", "MAL");
    ElegirEn("CboPrd", "TBC");
    ElegirEn("CboAle", "SI");
    EtapaActual = 16;
    const QStringList antes = HuellaTablas(Base());
    for (const char* boton : {"CmdTransferir", "CmdMover", "CmdConfigurar"}) {
        SCOPED_TRACE(boton);
        servicios.Limpiar();
        ClicResponder(boton, {});
        // The whole list is compared: the read-only notice must be the single message, with no
        // question asked before it.
        EXPECT_EQ(servicios.Textos(), QStringList({MensajeSoloLectura()}));
    }
    // EtapaActual is a global that outlives the test, so it does not stay at 16.
    EtapaActual = 9;
    EXPECT_EQ(HuellaTablas(Base()), antes);
}
