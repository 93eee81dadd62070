/*
 * Drives the balance report form through the main window, against a small database, and checks
 * what a user would read in it. The fixture fills the tables, copies the print templates, sets the
 * global user, window and stage values and then builds the main window. A test calls Abrir first,
 * because it sets the form pointer in which the other helpers look up controls. Mostrar then picks
 * a stored control from the list behind the new button, and the test reads the grids, searches,
 * prints to a workbook or cancels. Deletions are tried inside the list itself, with simulated
 * answers queued before the key press.
 */
#include "admin/ControlSaldos.h"
#include "admin/widgets/FrmAdmRe1.h"
#include "admin/widgets/FrmOtrLisAdm.h"
#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/AlMostrarse.h"
#include "support/ArchivosHostiles.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Tres controles guardados: el 1 (tipo 1) con cuatro líneas mezcladas, el 2 (tipo 2) con
// todas iguales y el 12 (tipo 3) con una línea de saldo del sistema 0.
class ReporteSaldosPrueba : public PruebaQuma {
protected:
    // The order matters: the tables must exist and the connection be open before rows go in, and
    // the user, window and stage values are set before the main window is built and its menu
    // profile applied.
    ReporteSaldosPrueba()
    {
        CrearBasePrincipal();
        AbrirBaseDatos();
        // Control 1 goes from 100 to 110, 50 to 40, 20 to 20 and 10 to 15, so it has gains, a loss
        // and an unchanged line. Number 12 shares its first digit with 1, which the prefix search
        // in the list relies on.
        EscribirGuionBase(
            ConexionActual(),
            "INSERT INTO TblSeleccion (SelId, SelTip, SelCod, SelNom, SelFof, SelCon, SelAct) VALUES "
            "(1, 1, 'A01', 'ALFA', 'TABLETA', '1 MG', 1), (2, 2, 'B02', 'BETA', 'AMPOLLA', '2 ML', 1), "
            "(3, 5, 'C03', 'GAMMA', 'UNIDAD', '3 U', 1), (4, 1, 'D04', 'DELTA', 'CAPSULA', '4 MG', 1);"
            "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm) VALUES (1, 'ANA', 'PEREZ', 'ROJAS'), "
            "(2, 'LUIS', 'ARCE', NULL);"
            "INSERT INTO TblRepresentantes (RepId, RepNom, RepApe, RepApm) VALUES (5, 'JUAN', 'MAMANI', 'QUISPE');"
            "INSERT INTO TblSaldos (SalId, SalTip, SalNom, DsrId, RepId, SalFch, SalObs) VALUES "
            "(1, 1, 'Regularización de punto de partida (Por única vez)', 1, 5, '2026-05-05', 'PRIMERO'), "
            "(2, 2, 'Regularización por cambio de responsable del (Almacén)', 2, 5, '2025-11-15', '0'), "
            "(12, 3, 'Regularización personal (Debidamente respaldada)', 1, 0, '2026-05-14', 'PROPIO');"
            "INSERT INTO TblSaldo (SalId, SelId, SalSis, SalFis, SalCos) VALUES "
            "(1, 1, 100, 110, '2.50'), (1, 2, 50, 40, '1.20'), (1, 3, 20, 20, '3.00'), (1, 4, 10, 15, '1.00'), "
            "(2, 1, 7, 7, '2.50'), (2, 2, 8, 8, '1.20'), (12, 1, 0, 5, '1.00'), (12, 2, 10, 10, '2.50');");
        // QFile::copy does not create folders, so the target folder has to exist before the three
        // templates, one per control type, are copied.
        QDir().mkpath(Ruta("Reportes"));
        for (int tipo = 1; tipo <= 3; ++tipo) {
            const QString plantilla = QStringLiteral("Reportes/AdmRepSal%1.zok").arg(tipo);
            QFile::copy(QStringLiteral(QUMA_RECURSOS "/") + plantilla, Ruta(plantilla));
        }
        UsuarioActual = 0;
        BusquedaUsuario = 0;
        VentanaActual = "Mdi";
        // Stage 8 lets the report open; the first test shows that stage 5 does not.
        EtapaActual = 8;
        mdi = new FrmMdi;
        mdi->show();
        QApplication::setActiveWindow(mdi);
        mdi->AplicarPerfilMenu();
    }
    ~ReporteSaldosPrueba() override
    {
        // The window goes while the base fixture still exists, since a derived destructor body
        // runs before the base one. Deferred deletes are sent three times because destroying one
        // object can queue the deletion of another.
        delete FrmMdi::Principal();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns void because the fatal assertions need it. They leave just this helper, not the test
    // that called it.
    void Abrir()
    {
        ASSERT_TRUE(AbrirVentanaOpcion("AdmRe1Sal"));
        ventana = mdi->findChild<FrmAdmRe1*>();
        ASSERT_NE(ventana, nullptr);
    }
    // Finds a child of the open form by object name, a line edit unless another type is given. A
    // missing control is reported by its name, but the null pointer is still returned. Needs Abrir
    // to have run.
    template <class T = QLineEdit>
    T* Control(const char* nombre) const
    {
        T* control = ventana->findChild<T*>(nombre);
        EXPECT_NE(control, nullptr) << nombre;
        return control;
    }
    Grilla* Reporte() const { return Control<Grilla>("VfxRep"); }
    Grilla* Cabecera() const { return Control<Grilla>("VfxCab"); }
    void Clic(const char* boton)
    {
        QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton);
        QApplication::processEvents();
    }
    // "&Nuevo" y, en la lista, lo que haga "usar".
    void EnLista(const std::function<void(FrmOtrLisAdm*)>& usar)
    {
        // Set up before the click, because the list appears as a result of it, and kept in scope
        // until the click helper has returned.
        AlMostrarse<FrmOtrLisAdm> lista(usar);
        Clic("CmdNuevo");
    }
    // Reads the control numbers in the order shown. Row 0 is the heading, so the data starts at
    // row 1.
    static QStringList Numeros(FrmOtrLisAdm* lista)
    {
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        QStringList numeros;
        for (int fila = 1; fila < grilla->Filas(); ++fila) numeros << grilla->Texto(fila, 0);
        return numeros;
    }
    // Makes the row with this number current and moves the focus to the grid, so that a following
    // key press acts on it. Numbers are compared whole: 1 does not take 12. If none matches, the
    // current row stays as it was.
    static void Tomar(FrmOtrLisAdm* lista, int numero)
    {
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, 0).toInt() == numero) grilla->FijarFila(fila);
        grilla->setFocus();
        QApplication::processEvents();
    }
    // Loads a control as a user would: new button, row in the list, Enter on the grid.
    void Mostrar(int numero)
    {
        EnLista([numero](FrmOtrLisAdm* lista) {
            Tomar(lista, numero);
            QTest::keyClick(lista->findChild<Grilla*>("VfxLis"), Qt::Key_Return);
        });
    }
    QStringList Columna(int columna) const
    {
        QStringList textos;
        for (int fila = 1; fila < Reporte()->Filas(); ++fila) textos << Reporte()->Texto(fila, columna);
        return textos;
    }
    // The three summary lines of the heading grid, in order: percentages, number of supplies and
    // amounts.
    QStringList Resumen() const { return {Cabecera()->Texto(4, 1), Cabecera()->Texto(5, 1), Cabecera()->Texto(6, 1)}; }
    // Reads the workbook opened last, so it must follow a print. The check is not fatal because
    // the function returns a value.
    LectorXlsx UltimoLibro() const
    {
        EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty());
        return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
    }

    FrmMdi* mdi = nullptr;
    // QPointer turns null by itself when the form is destroyed, which happens within a test when
    // cancelling closes it.
    QPointer<FrmAdmRe1> ventana;
};

// Follows control 1 from the refused opening to the closing of the form.
TEST_F(ReporteSaldosPrueba, ElControlMezcladoSeOrdenaColoreaYResume)
{
    // The menu profile is applied again after each stage change, so the refusal and the later
    // opening both run with a menu that matches the stage.
    EtapaActual = 5;
    mdi->AplicarPerfilMenu();
    EXPECT_FALSE(AbrirVentanaOpcion("AdmRe1Sal"));
    EtapaActual = 8;
    mdi->AplicarPerfilMenu();
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Reportes > Control de Saldos (Almacén/GAM)");
    EXPECT_FALSE(Control<QPushButton>("CmdImprimir")->isEnabled());
    Mostrar(1);
    EXPECT_EQ(Control("TxtNro")->text(), "1");
    EXPECT_EQ(Control("TxtObs")->text(), "PRIMERO");
    EXPECT_EQ(Cabecera()->Texto(1, 1), "ANA PEREZ ROJAS");
    EXPECT_EQ(Cabecera()->Texto(3, 1), "05/05/2026");
    // Lines run from the largest gain to the largest loss: 10, 5, 0, -10. The percentage does not
    // decide, as D04 has 50.00 and still comes after A01 with 10.00.
    EXPECT_EQ(Columna(0), QStringList({"A01", "D04", "C03", "B02"}));
    EXPECT_EQ(Columna(7), QStringList({"10", "5", "0", "-10"}));
    // Difference times cost: 10 x 2.50 = 25.00 for A01 and -10 x 1.20 = -12.00 for B02.
    EXPECT_EQ(Columna(8), QStringList({"25.00", "5.00", "0.00", "-12.00"}));
    EXPECT_EQ(Columna(9), QStringList({"10.00", "50.00", "0.00", "-20.00"}));
    // Gains are yellow and losses orange; the unchanged line has no colour of its own, read as 0.
    EXPECT_EQ(Reporte()->ColorFondoCelda(1, 0), kColorAmarilloClaro);
    EXPECT_EQ(Reporte()->ColorFondoCelda(3, 0), 0u);
    EXPECT_EQ(Reporte()->ColorFondoCelda(4, 0), kColorNaranja);
    EXPECT_EQ(Control("TxtTot")->text(), "18.00");
    // Percentages are averaged over all four lines: (10 + 50) / 4 = 15 and -20 / 4 = -5. Their
    // total adds the sizes, 15 + 5 = 20, while the total in money is net, 30 - 12 = 18. The
    // unchanged C03 is not counted among the supplies.
    EXPECT_EQ(Resumen(), QStringList({"Positivos (15.00 %), Negativos (-5.00 %), Total (20 %)",
                                      "Positivos (2 Sum.), Negativos (1 Sum.), Total (3 Sum.)",
                                      "Positivos (30.00 Bs.), Negativos (12.00 Bs.), Total (18.00)"}));
    // Una búsqueda angosta las filas y el total, no el resumen.
    auto* combo = Control<QComboBox>("CboCol");
    combo->setCurrentIndex(combo->findText("Suministro Esencial"));
    Teclear(Control("TxtBu1"), "D");
    QTest::keyClick(Control("TxtBu1"), Qt::Key_Return);
    EXPECT_EQ(Columna(0), QStringList({"D04"}));
    EXPECT_EQ(Control("TxtTot")->text(), "5.00");
    EXPECT_EQ(Resumen()[2], "Positivos (30.00 Bs.), Negativos (12.00 Bs.), Total (18.00)");
    // Con reporte "&Cancelar" reinicia; sin reporte cierra.
    Clic("CmdCancelar");
    EXPECT_TRUE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Control("TxtNro")->text().isEmpty());
    Clic("CmdCancelar");
    QApplication::processEvents();
    EXPECT_EQ(mdi->findChild<FrmAdmRe1*>(), nullptr);
}

// Covers the two edges of the percentage: no difference at all, and a system balance of 0 that
// cannot be divided by.
TEST_F(ReporteSaldosPrueba, IgualesYSaldoCeroTienenSuResumen)
{
    Abrir();
    Mostrar(2);
    EXPECT_EQ(Resumen(), QStringList({"Positivos (0.00 %), Negativos (0.00 %), Total (0 %)",
                                      "Positivos (0 Sum.), Negativos (0 Sum.), Total (0 Sum.)",
                                      "Positivos (0.00 Bs.), Negativos (0.00 Bs.), Total (0.00)"}));
    Clic("CmdCancelar");
    Mostrar(12);
    // Sin saldo del sistema no hay porcentaje: la línea sale y cuenta como 0.
    EXPECT_EQ(Columna(0), QStringList({"A01", "B02"}));
    // A01 goes from 0 to 5, so its percentage is blank, yet it still adds one supply and 5 x 1.00
    // to the positives.
    EXPECT_EQ(Columna(9), QStringList({"", "0.00"}));
    EXPECT_EQ(Resumen(), QStringList({"Positivos (0.00 %), Negativos (0.00 %), Total (0 %)",
                                      "Positivos (1 Sum.), Negativos (0 Sum.), Total (1 Sum.)",
                                      "Positivos (5.00 Bs.), Negativos (0.00 Bs.), Total (5.00)"}));
}

// With the box unchecked the cost must match as shown with two decimals, so "2.5" finds nothing
// and "2.50" finds A01. With it checked, "1." finds 1.00 and 1.20, still in report order, D04
// before B02.
TEST_F(ReporteSaldosPrueba, ElCostoSeBuscaEnteroOPorPrefijo)
{
    Abrir();
    Mostrar(1);
    auto* combo = Control<QComboBox>("CboCol");
    combo->setCurrentIndex(combo->findText("Costo Promedio"));
    const struct {
        bool automatica;
        const char* texto;
        QStringList codigos;
    } casos[] = {{false, "2.5", {}}, {false, "2.50", {"A01"}}, {true, "1.", {"D04", "B02"}}};
    for (const auto& caso : casos) {
        Control<QCheckBox>("ChkBus")->setChecked(caso.automatica);
        auto* caja = Control("TxtBus");
        caja->clear();
        Teclear(caja, caso.texto);
        QTest::keyClick(caja, Qt::Key_Return);
        EXPECT_EQ(Columna(0), caso.codigos) << caso.texto;
    }
}

// Prints one control of each type and compares the workbook with what the form shows. Types 1 and
// 2 come out as protected sheets, type 3 does not.
TEST_F(ReporteSaldosPrueba, CadaTipoSeImprimeEnSuPlantilla)
{
    Abrir();
    const struct {
        int numero;
        bool protegida;
        const char* titulo;
    } casos[] = {{1, true, "CONTROL DE SALDOS (ALMACÉN/GAM): REGULARIZACIÓN DE PUNTO DE PARTIDA"},
                 {2, true, "CONTROL DE SALDOS (ALMACÉN/GAM): REGULARIZACIÓN POR CAMBIO DE RESPONSABLE"},
                 {12, false, "CONTROL DE SALDOS (ALMACÉN/GAM): REGULARIZACIÓN PERSONAL"}};
    // Each round ends by cancelling, which resets the form, so the next control is chosen from a
    // form without a report.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        Mostrar(caso.numero);
        Clic("CmdImprimir");
        const LectorXlsx libro = UltimoLibro();
        ASSERT_TRUE(libro.Abierto());
        EXPECT_EQ(libro.Protegida(), caso.protegida);
        EXPECT_EQ(libro.Texto("A2"), caso.titulo);
        EXPECT_EQ(libro.Texto("I3"), QString::number(caso.numero));
        EXPECT_EQ(libro.Texto("B8"), Cabecera()->Texto(4, 1));
        EXPECT_EQ(libro.Texto("B9"), Cabecera()->Texto(5, 1));
        EXPECT_EQ(libro.Texto("F9"), Cabecera()->Texto(6, 1));
        EXPECT_EQ(libro.Texto("F7"), Cabecera()->Texto(1, 1));
        EXPECT_EQ(libro.Texto("F8"), Cabecera()->Texto(2, 1));
        EXPECT_EQ(libro.Texto("A12"), Reporte()->Texto(1, 0));
        Clic("CmdCancelar");
    }
    // Cuatro filas: lo de abajo baja dos; la fecha no se imprime.
    Mostrar(1);
    Clic("CmdImprimir");
    const LectorXlsx libro = UltimoLibro();
    // Detail starts at row 12, so four lines end at row 15, where B02 is last. The observation
    // follows at row 17.
    EXPECT_EQ(libro.Texto("A15"), "B02");
    EXPECT_EQ(libro.Numero("J15"), -20);
    EXPECT_EQ(libro.Texto("B17"), "PRIMERO");
    EXPECT_EQ(libro.Texto("A17"), "Observación:");
    EXPECT_EQ(libro.Texto("B23"), "Responsable (FIM)");
    // Cell texts of a workbook are kept in this part, so searching it covers more than one cell.
    // The date is on screen in the heading grid.
    EXPECT_FALSE(libro.Archivo("xl/sharedStrings.xml").contains("05/05/2026"));
}

// Numbers and date parts match by prefix, without leading zeros. Day "5" finds the 5th but not the
// 15th, "05" finds nothing, and day "1" finds the 14th and the 15th. Results keep the highest
// number first.
TEST_F(ReporteSaldosPrueba, LaListaBuscaPorNumeroYFecha)
{
    Abrir();
    EnLista([](FrmOtrLisAdm* lista) {
        EXPECT_EQ(lista->windowTitle(), "Lista de Reportes (Control de Saldos (Almacén/GAM))");
        EXPECT_EQ(Numeros(lista), QStringList({"12", "2", "1"}));
        auto* combo = lista->findChild<QComboBox*>("CboCol");
        const struct {
            const char* columna;
            QStringList textos;
            QStringList numeros;
        } casos[] = {{"Nº", {"1"}, {"12", "1"}},
                     {"Fecha", {"5", "", ""}, {"1"}},
                     {"Fecha", {"05", "", ""}, {}},
                     {"Fecha", {"", "5", "2026"}, {"12", "1"}},
                     {"Fecha", {"1", "", ""}, {"12", "2"}},
                     {"Responsable (FIM)", {"", "AR", ""}, {"2"}}};
        for (const auto& caso : casos) {
            combo->setCurrentIndex(combo->findText(caso.columna));
            // One text means the single search box; three texts fill the day, month and year boxes
            // or the parts of a name.
            if (caso.textos.size() == 1) {
                auto* caja = lista->findChild<QLineEdit*>("TxtBus");
                caja->setText(caso.textos[0]);
                QTest::keyClick(caja, Qt::Key_Return);
            } else {
                for (int i = 0; i < 3; ++i)
                    lista->findChild<QLineEdit*>(QStringLiteral("TxtBu%1").arg(i + 1))->setText(caso.textos[i]);
                QTest::keyClick(lista->findChild<QLineEdit*>("TxtBu1"), Qt::Key_Return);
            }
            EXPECT_EQ(Numeros(lista), caso.numeros) << caso.columna << " " << caso.textos.join('|').toStdString();
        }
    });
}

// Tries deletion from the most restricted case to the one that succeeds, all within one opening of
// the list.
TEST_F(ReporteSaldosPrueba, SoloElTipoTresSeBorraYNuncaEnLaEtapa16)
{
    Abrir();
    EnLista([this](FrmOtrLisAdm* lista) {
        auto* grilla = lista->findChild<Grilla*>("VfxLis");
        for (int numero : {1, 2}) {
            Tomar(lista, numero);
            QTest::keyClick(grilla, Qt::Key_Delete);
        }
        // Just the last two messages are compared, one for each refused control, so earlier ones
        // do not matter.
        EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
                  QStringList({"No se puede eliminar el control de saldos (Regularización de punto de partida (Por "
                               "única vez)).",
                               "No se puede eliminar el control de saldos (Regularización por cambio de responsable "
                               "del (Almacén))."}));
        // Control 12 is of the type that can be deleted, so here the stage alone causes the
        // refusal. Stage 8 is restored for the steps that follow.
        EtapaActual = 16;
        Tomar(lista, 12);
        QTest::keyClick(grilla, Qt::Key_Delete);
        EXPECT_EQ(servicios.UltimoTexto(), "No se puede eliminar el control de saldos en modo GESTIONES CERRADAS.");
        EtapaActual = 8;
        // No a la segunda pregunta: nada cambia.
        servicios.Responder({true, false});
        Tomar(lista, 12);
        QTest::keyClick(grilla, Qt::Key_Delete);
        EXPECT_EQ(Numeros(lista), QStringList({"12", "2", "1"}));
        // Un fallo a mitad deja las tablas como estaban.
        EscribirGuionBase(ConexionActual(),
                          "CREATE TRIGGER FalloBorrarSaldos BEFORE DELETE ON TblSaldos BEGIN SELECT RAISE(ABORT, 'x'); "
                          "END;");
        // The trigger makes the delete on TblSaldos fail. The tables are compared before and
        // after, so lines already removed from TblSaldo would show up if they were not restored.
        const QStringList antes = HuellaTablas(ConexionActual());
        servicios.Responder({true, true});
        Tomar(lista, 12);
        QTest::keyClick(grilla, Qt::Key_Delete);
        EXPECT_EQ(HuellaTablas(ConexionActual()), antes);
        EscribirGuionBase(ConexionActual(), "DROP TRIGGER FalloBorrarSaldos;");
        servicios.Responder({true, true});
        Tomar(lista, 12);
        QTest::keyClick(grilla, Qt::Key_Delete);
        EXPECT_EQ(servicios.UltimoTexto(), "El control de saldos se eliminó correctamente.");
        EXPECT_EQ(Numeros(lista), QStringList({"2", "1"}));
    });
    // The control's lines must go with its heading; the headings of 1 and 2 remain.
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblSaldo WHERE SalId = 12").toInt(), 0);
    EXPECT_EQ(ConexionActual().Valor("SELECT count(*) FROM TblSaldos").toInt(), 2);
}
