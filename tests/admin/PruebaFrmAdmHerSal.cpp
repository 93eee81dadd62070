/*
 * Tests the stock balance control from the menu to its report, on a small database with known
 * figures. Nuevo lists the book balances, a type, a responsible person and a representative are
 * chosen, physical counts are typed into the grid, and Aceptar writes one row to TblSaldos and one
 * per supply to TblSaldo, which F5 then shows as a report. The helpers work through ventana, so
 * Abrir must come first. Answers are queued in servicios, and handlers for the selector windows
 * created, before the click that needs them.
 */
#include "admin/widgets/FrmAdmHerSal.h"
#include "admin/widgets/FrmAdmRe1.h"
#include "admin/widgets/FrmOtrLisDsr.h"
#include "contacts/widgets/FrmOtrLisRep.h"
#include "platform/widgets/Grilla.h"
#include "platform/widgets/SelectorFecha.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Errores.h"
#include "shared/Programa.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlMostrarse.h"
#include "support/ArchivosHostiles.h"
#include "support/EntornoPrueba.h"
#include "support/Tinta.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString kTipoSaldos1 = QStringLiteral("Regularización de punto de partida (Por única vez)");
// Expected in three places: the notice about the responsible person, the SalNom column and the
// heading of the report.
const QString kTipoSaldos2 = QStringLiteral("Regularización por cambio de responsable del (Almacén)");
const QString kTipoSaldos3 = QStringLiteral("Regularización personal (Debidamente respaldada)");

}  // namespace

// Dos suministros activos con libro (el 1 en dos lotes de costo 2 y 4, el 2 en uno), uno
// inactivo, uno sin filas y una fila de un lote que no existe; tres personas con cuenta (la
// 1 con dos cuentas, la 2 sin departamento ni profesión, la 0 que nunca sale) y una sin
// cuenta; un representante.
class ControlSaldosPrueba : public PruebaQuma {
protected:
    ControlSaldosPrueba()
    {
        // The database has to exist before it is opened, and be open before ConexionActual can run
        // the script.
        CrearBasePrincipal();
        AbrirBaseDatos();
        // Later figures come from these rows. Supply 1 has 10 - 3 + 5 = 12 units; supply 2 has
        // 100, because the other 50 belong to lot 99, which is not in TblLotes. Supply 3 is
        // inactive and supply 4 has no movements, so neither is listed.
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
            "(1, 1, 'M01', 'AMOXICILINA', 'CAPSULA', '500 MG', 1), (2, 1, 'M02', 'PARACETAMOL', NULL, '500 MG', 1), "
            "(3, 1, 'M03', 'BENZATINA', 'AMPOLLA', '1 MUI', 0), (4, 1, 'M04', 'IBUPROFENO', 'TABLETA', '400 MG', 1);"
            "INSERT INTO TblLotes (LotId, LotNro, LotVto, LotCos, LotAct) VALUES "
            "(1, 'L1', '2030-01-31', '2.00', 1), (2, 'L2', '2030-01-31', '4.00', 1);"
            "INSERT INTO TblMovimiento (MovId, SelId, LotId, MovEnt, MovSal, MovPos, MovNeg) VALUES "
            "(1, 1, 1, 10, 0, 0, 0), (2, 1, 1, 0, 3, 0, 0), (3, 1, 2, 5, 0, 0, 0), (4, 2, 1, 100, 0, 0, 0), "
            "(5, 3, 1, 7, 0, 0, 0), (6, 2, 99, 50, 0, 0, 0);"
            "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LP');"
            "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'ENFERMERA');"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, DsrSts, DsrAct) "
            "VALUES (1, 'ANA', 'PEREZ', 'ROJAS', '123', '02', 1, 1, 1), "
            "(2, 'LUIS', 'ARCE', NULL, '456', NULL, NULL, 0, 1), (3, 'EVA', 'SOLIZ', 'VACA', '789', '02', 1, 1, 1);"
            "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, UsuAct, DsrId) VALUES (10, 'ANA', 0, 1, 1), "
            "(11, 'ANA2', 0, 1, 1), (12, 'LUIS', 0, 1, 2), (13, 'CERO', 0, 1, 0);"
            "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm, RepIde, DepCod, RepSts, RepAct) VALUES "
            "(5, 'JUAN', 'MAMANI', 'QUISPE', '555', '02', 1, 1);");
        // Fixes the clock so that the date of a new control is known: 14 May 2026 on screen, in
        // the table and in the report.
        FijarAhora(QDateTime(QDate(2026, 5, 14), QTime(10, 0)));
        // User 10 is one of the two accounts of person 1.
        UsuarioActual = 10;
        BusquedaUsuario = 0;
        NivelConsolidacion = 1;
        VentanaActual = "Mdi";
        // Stage 8 lets the menu open this window. It is set before AplicarPerfilMenu, which has to
        // run again after any change of stage.
        EtapaActual = 8;
        mdi = new FrmMdi;
        mdi->show();
        QApplication::setActiveWindow(mdi);
        mdi->AplicarPerfilMenu();
    }
    ~ControlSaldosPrueba() override
    {
        // Deleted through Principal(), so if the window has already gone and that returns null,
        // the delete does nothing.
        delete FrmMdi::Principal();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The fixed clock outlives the fixture, so it is released here for the tests that follow.
        FijarAhora({});
    }

    void Abrir()
    {
        ASSERT_TRUE(AbrirVentanaOpcion("AdmHerSal"));
        ventana = mdi->findChild<FrmAdmHerSal*>();
        ASSERT_NE(ventana, nullptr);
    }
    // Looks for a QLineEdit unless another type is given, as in Control<QComboBox>("CboTip"). A
    // wrong name or type is reported with the name, and null is returned.
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    Grilla* Saldos() const { return Control<Grilla>("VfxSal"); }
    // Pending events are processed after the click so that the checks see the finished result.
    void Clic(const char* boton)
    {
        QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Types run from 1 to 3 and the combo positions from 0 to 2. Setting the position it already
    // has emits no change signal, so repeating a type does not repeat its checks.
    void Tipo(int tipo) { Control<QComboBox>("CboTip")->setCurrentIndex(tipo - 1); }
    // Elige en el selector la persona de ese id (0: lo cierra sin elegir).
    void Responsable(int id, std::initializer_list<bool> respuestas = {})
    {
        // The answers go in first because the confirmation is asked while the click is still
        // running. The handler must also exist by then, and lives until this method returns.
        servicios.Responder(respuestas);
        AlMostrarse<FrmOtrLisDsr> elegir([id](FrmOtrLisDsr* selector) { Tomar(selector, id); });
        Clic("CmdResponsable");
    }
    void Representante(int id)
    {
        AlMostrarse<FrmOtrLisRep> elegir([id](FrmOtrLisRep* selector) { Tomar(selector, id); });
        Clic("CmdRepresentante");
    }
    // Finds the row whose column 0 holds the id, makes it current and accepts it with Enter, as a
    // user would.
    static void Tomar(QWidget* selector, int id)
    {
        if (id == 0) return;
        auto* grilla = selector->findChild<Grilla*>("VfxLis");
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, 0).toInt() == id) grilla->FijarFila(fila);
        // If the id is not listed the current row is another one, and the assertion leaves before
        // Enter can pick the wrong person.
        ASSERT_EQ(grilla->Texto(grilla->Fila(), 0).toInt(), id);
        grilla->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_Return);
    }
    // Clic en el saldo físico de la fila, teclea y confirma con Enter (sin Enter si no se pide).
    void Contar(int fila, const QString& texto, bool confirmar = true)
    {
        // Column 7 is the physical balance, and the model does not count the heading: grid row 1
        // is model row 0.
        const QModelIndex indice = Saldos()->model()->index(fila - 1, 7);
        QTest::mouseClick(Saldos()->viewport(), Qt::LeftButton, {}, Saldos()->visualRect(indice).center());
        auto* editor = Control("TxtRes");
        ASSERT_TRUE(editor->isVisible());
        // The old content is erased explicitly so that an empty text really empties the cell
        // instead of leaving the previous count.
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        Teclear(editor, texto);
        if (confirmar) QTest::keyClick(editor, Qt::Key_Return);
    }
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < Saldos()->Filas(); ++fila) textos << Saldos()->Texto(fila, columna);
        return textos;
    }
    // Un control de tipo 2 listo para guardar.
    void Preparar(int tipo)
    {
        // Leaves supply 1 counted at 15 against 12 in the book, and supply 2 at 90 against 100.
        Clic("CmdNuevo");
        Tipo(tipo);
        // Types 1 and 2 ask for confirmation of the person, type 3 does not. An answer queued for
        // type 3 would stay unused and be taken by the next question.
        Responsable(1, tipo == 3 ? std::initializer_list<bool>{} : std::initializer_list<bool>{true});
        if (tipo != 3) Representante(5);
        Contar(1, "15");
        Contar(2, "90");
    }
    // Returns the single value of the query as text. Queries that join columns with || give NULL
    // if any column is NULL, so a field left NULL makes the comparison fail.
    static QString Fila(const char* sql) { return ConexionActual().Valor(sql).toString(); }

    FrmMdi* mdi = nullptr;
    // Becomes null by itself when the window is destroyed, which lets a test check that it is
    // still alive.
    QPointer<FrmAdmHerSal> ventana;
};

TEST_F(ControlSaldosPrueba, SeAbreDesdeElMenuSoloDondeElPerfilLoDeja)
{
    EtapaActual = 5;
    mdi->AplicarPerfilMenu();
    EXPECT_FALSE(AbrirVentanaOpcion("AdmHerSal"));
    EtapaActual = 8;
    mdi->AplicarPerfilMenu();
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Herramientas > Control de Saldos (Almacén/GAM)");
    // Before Nuevo the form is idle: neither the type nor Aceptar can be used.
    EXPECT_FALSE(Control<QComboBox>("CboTip")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // Nothing has been started, so a single Cancelar closes the window without a question.
    Clic("CmdCancelar");
    QApplication::processEvents();
    EXPECT_EQ(mdi->findChild<FrmAdmHerSal*>(), nullptr);
}

TEST_F(ControlSaldosPrueba, NuevoListaLosSaldosDelLibroConSuCostoPromedio)
{
    Abrir();
    Clic("CmdNuevo");
    // TblSaldos is empty, so numbering starts at 1.
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_EQ(Control<SelectorFecha>("DtpFch")->Fecha(), QDate(2026, 5, 14));
    EXPECT_EQ(Columna(2), QStringList({"AMOXICILINA", "PARACETAMOL"}));
    // (2 + 2 + 4) / 3 filas del libro; la fila del lote que no existe no cuenta.
    EXPECT_EQ(Columna(5), QStringList({"2.67", "2.00"}));
    // The first balance is 10 - 3 + 5. The second leaves out the 50 units of the lot that does not
    // exist.
    EXPECT_EQ(Columna(6), QStringList({"12", "100"}));
    // A NULL form is shown as an empty cell.
    EXPECT_EQ(Columna(3), QStringList({"CAPSULA", ""}));
    // Counted rows over listed rows.
    EXPECT_EQ(Control("TxtSal")->text(), "0/2");
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
}

// La fecha del control nuevo se ve en su caja: la ventana la pone sin avisar su cambio.
TEST_F(ControlSaldosPrueba, NuevoMuestraLaFechaDelControl)
{
    Abrir();
    auto* fecha = Control<SelectorFecha>("DtpFch");
    QApplication::processEvents();
    // Tinta looks at what the box paints, not at the date it holds: a box with the right Fecha()
    // but nothing drawn would fail the last check.
    EXPECT_EQ(Tinta(fecha->findChild<QLineEdit*>()), 0);  // sin control, la caja en blanco
    Clic("CmdNuevo");
    ASSERT_EQ(fecha->Fecha(), QDate(2026, 5, 14));
    EXPECT_GT(Tinta(fecha->findChild<QLineEdit*>()), 0);
}

// El promedio en la mitad se redondea como se escribe (0.045 da 0.05, como en el reporte de
// costos) y la diferencia se valora con el costo que se ve.
TEST_F(ControlSaldosPrueba, ElCostoPromedioEnLaMitadRedondeaComoSeEscribe)
{
    // As a binary number 0.045 lies slightly below the half, so rounding it directly could give
    // 0.04 instead of the expected 0.05.
    EscribirBase(ConexionActual(), "UPDATE TblLotes SET LotCos = '0.045' WHERE LotId = 1");
    Abrir();
    Clic("CmdNuevo");
    // Amoxicilina: (0.045 + 0.045 + 4) / 3; paracetamol: 0.045.
    EXPECT_EQ(Columna(5), QStringList({"1.36", "0.05"}));
    Contar(2, "110");
    // 110 - 100 = 10 units, at the displayed 0.05, make 0.50. With the unrounded 0.045 the result
    // would be 0.45.
    EXPECT_EQ(Control("TxtPos")->text(), "0.50");
}

TEST_F(ControlSaldosPrueba, ElSelectorDeResponsablesListaCadaPersonaConCuentaUnaVez)
{
    // The selector is built here on its own, without the control window, so the global naming the
    // current window is set by hand before its constructor runs.
    VentanaActual = "AdmHerSal";
    FrmOtrLisDsr selector;
    auto* grilla = selector.findChild<Grilla*>("VfxLis");
    QStringList ids;
    for (int fila = 1; fila < grilla->Filas(); ++fila) ids << grilla->Texto(fila, 0);
    // Person 1 appears once despite having two accounts; person 3 has no account and id 0 is left
    // out.
    EXPECT_EQ(ids, QStringList({"2", "1"}));  // por apellido: ARCE, PEREZ
    // The space between the document and the department code stays even when the person has no
    // department.
    EXPECT_EQ(grilla->Texto(1, 3), "456 ");
    EXPECT_EQ(grilla->Texto(2, 2), "PEREZ ROJAS");
    EXPECT_EQ(grilla->Texto(2, 3), "123 LP");
    auto* combo = selector.findChild<QComboBox*>("CboCol");
    // Each case gives the search entry, the box to type in, the text and the ids expected. The "%"
    // of the last case must be searched as a plain character: taken as an SQL wildcard it would
    // find people instead of none.
    const struct {
        const char* entrada;
        const char* caja;
        const char* texto;
        QStringList ids;
    } casos[] = {{"Responsable", "TxtBu1", "AN", {"1"}},
                 {"Responsable", "TxtBu2", "AR", {"2"}},  // sin apellido materno también
                 {"Documento de Identidad", "TxtBus", "45", {"2"}},
                 {"Profesión", "TxtBus", "ENF", {"1"}},
                 {"Profesión", "TxtBus", "%", {}}};
    for (const auto& caso : casos) {
        combo->setCurrentIndex(combo->findText(caso.entrada));
        // The boxes are emptied so that the text of the previous case does not join the new
        // search.
        for (const char* caja : {"TxtBus", "TxtBu1", "TxtBu2", "TxtBu3"}) selector.findChild<QLineEdit*>(caja)->clear();
        auto* caja = selector.findChild<QLineEdit*>(caso.caja);
        caja->setText(caso.texto);
        QTest::keyClick(caja, Qt::Key_Return);
        QStringList halladas;
        for (int fila = 1; fila < grilla->Filas(); ++fila) halladas << grilla->Texto(fila, 0);
        EXPECT_EQ(halladas, caso.ids) << caso.texto;
    }
    // The notice belongs to the last case, the one without results, so that case has to stay at
    // the end of the table.
    EXPECT_EQ(servicios.UltimoTexto(), "No hay responsables con esa búsqueda.");
}

TEST_F(ControlSaldosPrueba, UnControlContadoSeGuardaConSusLineasYColores)
{
    Abrir();
    Clic("CmdNuevo");
    Tipo(2);
    EXPECT_EQ(Control<QLabel>("LblTex")->text().left(60),
              "Los saldos físicos a ser registrados deberán realizarse con ");
    Responsable(1, {true});
    EXPECT_EQ(Control("TxtDsr")->text(), "ANA PEREZ ROJAS, 123 LP, ENFERMERA");
    EXPECT_TRUE(servicios.Textos().contains("El control de saldos (" + kTipoSaldos2 +
                                            ") necesita que registre el responsable ANTERIOR del Almacén."));
    Representante(5);
    EXPECT_TRUE(Control("TxtRep")->text().startsWith("JUAN"));
    Contar(1, "15");
    // Enter writes the count and moves to the next row, which here is also the last one.
    EXPECT_EQ(Saldos()->Fila(), 2);
    Contar(2, "90");
    EXPECT_EQ(Saldos()->Fila(), 2);  // la última fila queda actual
    EXPECT_EQ(Control("TxtSal")->text(), "2/2");
    // Surplus: 15 - 12 = 3 units at the displayed cost.
    EXPECT_EQ(Control("TxtPos")->text(), "8.01");  // 3 × 2.67
    // Shortage: 100 - 90 = 10 units at 2.00. The total is the surplus minus the shortage: 8.01 -
    // 20.00 = -11.99.
    EXPECT_EQ(Control("TxtNeg")->text(), "20.00");
    EXPECT_EQ(Control("TxtTot")->text(), "-11.99");
    // Column 2 tells the kind of difference, yellow for a surplus and orange for a shortage;
    // column 1 is coloured as soon as the row is counted.
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 2), kColorAmarilloClaro);
    EXPECT_EQ(Saldos()->ColorFondoCelda(2, 2), kColorNaranja);
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 1), 0xC07000u);
    // Typed in lower case and expected in capitals in the table.
    Teclear(Control("TxtObs"), "conteo anual");
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "El control de saldos se guardó correctamente.");
    EXPECT_EQ(Fila("SELECT SalId || '|' || SalTip || '|' || SalNom || '|' || DsrId || '|' || RepId || '|' || "
                   "SalFch || '|' || SalObs FROM TblSaldos"),
              "1|2|" + kTipoSaldos2 + "|1|5|2026-05-14|CONTEO ANUAL");
    // Each group is supply, book balance, physical count and cost. The cost is kept rounded, as
    // shown on screen. The inner query sorts the rows so that the joined text comes out in supply
    // order.
    EXPECT_EQ(Fila("SELECT group_concat(SelId || ':' || SalSis || ':' || SalFis || ':' || SalCos, ' ') FROM "
                   "(SELECT * FROM TblSaldo WHERE SalId = 1 ORDER BY SelId)"),
              "1:12:15:2.67 2:100:90:2.00");
    EXPECT_FALSE(Control<QPushButton>("CmdAceptar")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    // Saving also removes the difference colours.
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 2), 0u);
    // Guardado, "&Cancelar" reinicia sin preguntar y después cierra.
    Clic("CmdCancelar");
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    EXPECT_TRUE(Control("TxtNro")->text().isEmpty());
    Clic("CmdCancelar");
    QApplication::processEvents();
    EXPECT_EQ(mdi->findChild<FrmAdmHerSal*>(), nullptr);
}

TEST_F(ControlSaldosPrueba, ElTipoTresNoPideRepresentanteYGuardaCero)
{
    Abrir();
    Preparar(3);
    EXPECT_EQ(Control("TxtRep")->text(), "No necesita");
    EXPECT_FALSE(Control<QPushButton>("CmdRepresentante")->isEnabled());
    servicios.Responder({true});
    Clic("CmdAceptar");
    // Without a representative RepId is stored as 0, and an observation left untouched is stored
    // as "0", not as NULL.
    EXPECT_EQ(Fila("SELECT RepId || '|' || SalObs FROM TblSaldos"), "0|0");
}

TEST_F(ControlSaldosPrueba, ElTipoUnoSoloEnNivelesBajosYUnaVez)
{
    NivelConsolidacion = 4;
    Abrir();
    Clic("CmdNuevo");
    // At level 4 both types are refused, and the combo goes back to having nothing selected, so
    // choosing the next type is a real change.
    for (int tipo : {1, 2}) {
        Tipo(tipo);
        EXPECT_EQ(servicios.UltimoTexto(), "Esta opción no esta disponible para su nivel de consolidación.");
        EXPECT_EQ(Control<QComboBox>("CboTip")->currentIndex(), -1);
        EXPECT_FALSE(Control<QPushButton>("CmdResponsable")->isEnabled());
    }
    // The level changes with the window already open: it is read at each choice, not once when the
    // window opens.
    NivelConsolidacion = 1;
    Tipo(1);
    EXPECT_TRUE(Control<QPushButton>("CmdResponsable")->isEnabled());
    // Added behind the open window, so the refusal below can only come from a query made when the
    // type is chosen.
    EscribirBase(ConexionActual(),
                 "INSERT INTO TblSaldos (SalId, SalTip, SalNom, SalFch, SalObs) VALUES (7, 1, 'X', "
                 "'2020-01-01', '0')");
    // Passing through type 2 is necessary: type 1 is still selected, and setting it again would
    // emit no signal and check nothing.
    Tipo(2);
    Tipo(1);
    EXPECT_EQ(servicios.UltimoTexto(), "El control de saldos (" + kTipoSaldos1 + ") ya se encuentra registrado.");
    EXPECT_FALSE(Control<QPushButton>("CmdResponsable")->isEnabled());
}

TEST_F(ControlSaldosPrueba, UnNoAlResponsableVuelveAlSelector)
{
    Abrir();
    Clic("CmdNuevo");
    Tipo(1);
    // No a la persona 2, el selector se abre otra vez y se elige la 1.
    int abiertos = 0;
    // Declared outside the callback so that the second handler is still alive when the selector
    // opens again, after that callback has returned.
    std::unique_ptr<AlMostrarse<FrmOtrLisDsr>> segundo;
    servicios.Responder({false});
    // The second handler is prepared from inside the first because the reopening happens within
    // the same click on CmdResponsable. It just counts the opening and picks nobody.
    AlMostrarse<FrmOtrLisDsr> primero([&](FrmOtrLisDsr* selector) {
        segundo = std::make_unique<AlMostrarse<FrmOtrLisDsr>>([&abiertos](FrmOtrLisDsr*) { ++abiertos; });
        Tomar(selector, 2);
    });
    Clic("CmdResponsable");
    EXPECT_EQ(abiertos, 1);
    // The No discarded person 2 and nobody was chosen afterwards, so the box stays empty.
    EXPECT_TRUE(Control("TxtDsr")->text().isEmpty());
    // Person 2 has no second surname, department or profession; the gaps show as spaces around the
    // commas.
    EXPECT_TRUE(servicios.Textos().contains("¿Es (LUIS ARCE , 456 , ) el responsable ACTUAL del (Almacén)?"))
        << servicios.Textos().join("\n").toStdString();
}

TEST_F(ControlSaldosPrueba, ElEditorSoloEscribeConEnter)
{
    Abrir();
    Clic("CmdNuevo");
    Contar(1, "5", false);
    // First way of leaving the editor without Enter: Escape hides it and the cell stays empty.
    QTest::keyClick(Control("TxtRes"), Qt::Key_Escape);
    EXPECT_FALSE(Control("TxtRes")->isVisible());
    EXPECT_EQ(Saldos()->Texto(1, 7), "");
    Contar(1, "6", false);
    // Second way: losing the focus. The observation box is enabled by hand so that it can receive
    // it.
    Control("TxtObs")->setEnabled(true);
    Control("TxtObs")->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(Control("TxtRes")->isVisible());
    EXPECT_EQ(Saldos()->Texto(1, 7), "");
    Contar(1, "12");
    // A count equal to the book balance is still a count: column 1 takes its colour, while column
    // 2 has no difference to mark.
    EXPECT_EQ(Control("TxtSal")->text(), "1/2");
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 2), 0u);  // igual al sistema
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 1), 0xC07000u);
    // An empty count returns the row to uncounted, with the total back to "0/2" and the colour
    // removed.
    Contar(1, "");
    EXPECT_EQ(Control("TxtSal")->text(), "0/2");
    EXPECT_EQ(Saldos()->ColorFondoCelda(1, 1), 0u);
    Contar(1, "1234567890");
    // Ten digits are typed and nine are kept.
    EXPECT_EQ(Saldos()->Texto(1, 7), "123456789");
}

// Tras Enter la grilla pasa a la fila siguiente: lo que se teclea allí es su saldo físico,
// sin pulsar Enter otra vez para abrir la celda.
TEST_F(ControlSaldosPrueba, LosDigitosTecleadosEnLaGrillaEmpiezanElConteo)
{
    Abrir();
    Clic("CmdNuevo");
    Contar(1, "15");
    ASSERT_EQ(Saldos()->Fila(), 2);
    ASSERT_TRUE(Saldos()->hasFocus());
    // A letter does not open the editor; a digit does, and becomes its first character.
    QTest::keyClicks(Saldos(), "x");
    EXPECT_FALSE(Control("TxtRes")->isVisible());
    QTest::keyClicks(Saldos(), "9");
    ASSERT_TRUE(Control("TxtRes")->hasFocus());
    // Sent to whatever has the focus, which must now be the editor. The 0 has to follow the 9 and
    // give 90; if the opening digit were left selected it would be replaced.
    QTest::keyClicks(QApplication::focusWidget(), "0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Columna(7), QStringList({"15", "90"}));
    EXPECT_EQ(Control("TxtSal")->text(), "2/2");
    // Sobre una fila ya contada, el dígito reemplaza lo que tenía.
    Saldos()->FijarFila(1);
    // The cell held 15, so the result has to be 7 and not 157.
    QTest::keyClicks(Saldos(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Columna(7), QStringList({"7", "90"}));
}

TEST_F(ControlSaldosPrueba, AceptarCompruebaEnOrden)
{
    Abrir();
    Clic("CmdNuevo");
    // Each Aceptar reports just the first thing that is lacking: type, responsible person,
    // representative, and finally the counts. The test supplies them one by one in that order.
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el tipo de control de saldos.");
    Tipo(2);
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el responsable del Almacén.");
    Responsable(1, {true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el respresentante del Gobierno Municipal Autónomo (GMA).");
    Representante(5);
    Contar(1, "3");
    // Row 2 is still uncounted, and one such row is enough to stop the save.
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "No se puede guardar el control de saldos sin antes registrar todos los saldos físicos.");
    Contar(2, "3");
    Teclear(Control("TxtObs"), "abc");
    // No answer is queued for this attempt, and the header table must stay empty.
    Clic("CmdAceptar");
    EXPECT_EQ(Fila("SELECT count(*) FROM TblSaldos"), "0");
    EXPECT_EQ(servicios.RespuestasPendientes(), 0);
    // "&Cancelar" con filas pregunta; con No todo sigue.
    servicios.Responder({false});
    Clic("CmdCancelar");
    EXPECT_EQ(Saldos()->Texto(2, 7), "3");
}

TEST_F(ControlSaldosPrueba, NadaSeGuardaEnLaEtapa16NiAnteUnFallo)
{
    Abrir();
    Preparar(2);
    // The stage changes after the form is complete, so it is Aceptar itself that has to check it
    // before writing.
    EtapaActual = 16;
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), MensajeSoloLectura());
    EXPECT_EQ(Fila("SELECT count(*) FROM TblSaldos"), "0");
    EtapaActual = 8;
    // The trigger fails on the line of supply 2, when the header and the line of supply 1 may
    // already have been inserted. The table fingerprints match afterwards only if the whole save
    // is undone.
    EscribirGuionBase(ConexionActual(),
                      "CREATE TRIGGER FalloSaldo BEFORE INSERT ON TblSaldo WHEN NEW.SelId = 2 BEGIN SELECT "
                      "RAISE(ABORT, 'x'); END;");
    const QStringList antes = HuellaTablas(ConexionActual());
    servicios.Responder({true});
    Clic("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(HuellaTablas(ConexionActual()), antes);
    // The form stays ready to try again after the failure.
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

TEST_F(ControlSaldosPrueba, F5AbreElReporteDelGuardadoYCancelarVuelve)
{
    Abrir();
    Preparar(2);
    // The key goes to a button, so this also checks that F5 reaches the window from one of its
    // controls.
    QTest::keyClick(Control<QPushButton>("CmdCancelar"), Qt::Key_F5);
    EXPECT_EQ(mdi->findChild<FrmAdmRe1*>(), nullptr);  // antes de guardar F5 no abre nada
    Teclear(Control("TxtObs"), "conteo");
    servicios.Responder({true});
    Clic("CmdAceptar");
    QTest::keyClick(Control<QPushButton>("CmdCancelar"), Qt::Key_F5);
    QApplication::processEvents();
    auto* reporte = mdi->findChild<FrmAdmRe1*>();
    ASSERT_NE(reporte, nullptr);
    // The report puts its own name in the global while it is open; closing it must bring back
    // "AdmHerSal", as checked below.
    EXPECT_EQ(VentanaActual, "AdmRe1Sal");
    auto* cabecera = reporte->findChild<Grilla*>("VfxCab");
    EXPECT_EQ(cabecera->Texto(0, 1), kTipoSaldos2);
    EXPECT_EQ(cabecera->Texto(3, 1), "14/05/2026");
    EXPECT_EQ(reporte->findChild<Grilla*>("VfxRep")->Texto(1, 0), "M01");
    EXPECT_EQ(reporte->findChild<QLineEdit*>("TxtObs")->text(), "CONTEO");
    QTest::mouseClick(reporte->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents does not carry out deferred deletions, so without this call the closed report
    // could still be found as a child of the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->findChild<FrmAdmRe1*>(), nullptr);
    EXPECT_EQ(VentanaActual, "AdmHerSal");
    EXPECT_FALSE(ImpresionDirecta);
    // The QPointer is still set, so the control window survived while its report was open.
    EXPECT_NE(ventana, nullptr);
}
