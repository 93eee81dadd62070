/*
 * Drives the quarterly consolidation window through its own buttons, keys and combo, and checks
 * the result on screen, in the database and in the texts shown to the user. The base fixture
 * writes two reports and four supplies and opens the window; a derived fixture switches to the
 * kind of installation that must go through supervision before saving. A typical test generates
 * the quarter, queues the yes/no answers, presses "CmdAceptar" and then counts rows. Answers have
 * to be queued before the click that asks for them, because the questions are answered during that
 * click.
 */
#include "ApoyoConsolidacionTrimestral.h"
#include "ApoyoFrmOtrSelPun.h"

#include "consolidation/ReceptorSupervision.h"
#include "consolidation/VisorConsolidado.h"
#include "consolidation/widgets/FrmOtrSelPun.h"
#include "consolidation/widgets/FrmQumCpt.h"
#include "consolidation/widgets/FrmQumRep.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Etapas.h"
#include "shared/Receptores.h"
#include "shared/ValoresDocumentos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shared/widgets/Combos.h"
#include "shell/Ventanas.h"
#include "support/GrillaALaVista.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {

// Shared ground for the window tests. Tests may call Instalacion() after the window is already
// open, so they rely on type and level being read no earlier than generation or saving.
class PruebaFrmQumCpt : public PruebaConsolidacionTrimestral {
protected:
    PruebaFrmQumCpt()
    {
        Instalacion(1, 1);
        Punto(1, true, false);
        Punto(2, true, false);
        Suministro(10, 1, "Amoxicilina");
        Suministro(11, 1, "Gasa");
        Suministro(12, 1, "Paracetamol");
        Suministro(13, 1, "Zinc");
        // The figures are chosen to fall on each side of the limits 1.5 and 4.5. Dividing the
        // first figure by the mean of the three that follow gives 40/1 = 40.0, 1/2 = 0.5 and 6/2 =
        // 3.0, while the line of zeros gives "0".
        Cpt(1, 1, 1);
        LineaCpt(1, 10, {40, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0});  // MED 40.0: sobre el máximo
        LineaCpt(1, 11, {1, 0, 0}, {2, 2, 2, 0, 0, 0, 0, 0, 0});   // MED 0.5: bajo el mínimo
        Cpt(2, 2, 1);
        LineaCpt(2, 12, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0});  // MED "0": rojo, no se guarda
        LineaCpt(2, 13, {6, 0, 0}, {2, 2, 2, 0, 0, 0, 0, 0, 0});  // MED 3.0: adecuado
        CptPrograma(1, 1, 4, 1);
        LineaCptPrograma(1, 10, 5, {1, 0, 0});
        // Stage 10 is the starting point: a successful save appends 11, and a failed one must
        // leave just 10.
        RegistrarEtapa(10);
        ventana = new FrmQumCpt("QumCpt");
        ventana->show();
        QApplication::setActiveWindow(ventana);
    }
    // A test may already have closed and destroyed the window; the QPointer is then null and the
    // delete does nothing.
    ~PruebaFrmQumCpt() override
    {
        delete ventana.data();
        // El visor de los consolidados vuelve a recibir el F5 de las otras pruebas.
        if (visor_) RegistrarCargadorCpt(*visor_);
    }

    // Writes type and level, and sets the limits again to 4.5 and 1.5 on each call. There is no
    // WHERE, so every row of the table changes. The limits are stored as text, which is why the
    // tests compare them as strings.
    void Instalacion(int tipo, int nivel)
    {
        EscribirBase(bd(), "UPDATE TblAdministrativos SET AdmTip = ?, AdmNiv = ?, AdmMax = '4.5', AdmMin = '1.5'",
                     {tipo, nivel});
    }

    // Looks the control up by object name. A wrong name or type yields null, and the helpers below
    // dereference the result without checking it.
    template <typename T>
    T* Control(const char* nombre)
    {
        return ventana->findChild<T*>(nombre);
    }
    void Pulsar(const char* boton) { QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton); }
    // This overload would hide the inherited Cpt() that writes reports; the using declaration
    // further down makes both callable, told apart by their arguments.
    Grilla* Cpt() { return Control<Grilla>("VfxCpt"); }
    QString Caja(const char* nombre) { return Control<QLineEdit>(nombre)->text(); }

    // Moves with the Down key until the combo holds the wanted quarter, with at most four presses
    // so that a missing value cannot loop forever. It only moves downwards, so a quarter above the
    // current selection is not reached, and in that case it ends without warning.
    void ElegirTrimestre(int trimestre)
    {
        auto* combo = Control<QComboBox>("CboTri");
        combo->setFocus();
        for (int vez = 0; vez < 4 && DatoCombo(combo) != trimestre; ++vez) QTest::keyClick(combo, Qt::Key_Down);
    }
    // Goes from "CmdNuevo" to a generated grid with every point chosen. The handler for the
    // selection dialog must exist before "CmdGenerar" is clicked, since the dialog is attended
    // while that click is still being processed.
    void Generar(int trimestre = 1)
    {
        Pulsar("CmdNuevo");
        ElegirTrimestre(trimestre);
        AlElegirPuntos eleccion([](FrmOtrSelPun* d) {
            PulsarEnDialogo(d, "CmdTodos");
            PulsarEnDialogo(d, "CmdAceptar");
        });
        Pulsar("CmdGenerar");
    }
    // La fila de la grilla del suministro de ese nombre.
    int Fila(const QString& nombre)
    {
        // Row 0 is the heading, so the search starts at 1; column 2 holds the name. Returns -1
        // when the supply is not in the grid.
        for (int fila = 1; fila < Cpt()->Filas(); ++fila)
            if (Cpt()->Texto(fila, 2) == nombre) return fila;
        return -1;
    }
    // Stage codes joined by commas, for example "10,11". Rows with RstId of 0 or less are left
    // out, and with no rows the result is an empty string.
    QString Etapas()
    {
        return bd().Valor("SELECT group_concat(RstCod) FROM TblRestriccion WHERE RstId > 0").toString();
    }

    using PruebaConsolidacionTrimestral::Cpt;
    // Becomes null by itself when the window is destroyed, so tests can ask whether it is still
    // there after a Cancelar.
    QPointer<FrmQumCpt> ventana;
    // Holds the previous viewer loader only while a test has its own registered; empty means there
    // is nothing to restore.
    std::optional<CargadorCpt> visor_;
};

// Follows a whole quarter: generate, save, open the viewer with F5, return and close. The steps
// build on each other, since the viewer needs the CPTC saved earlier.
TEST_F(PruebaFrmQumCpt, GeneraColoreaYGuardaElTrimestre)
{
    Generar();
    EXPECT_EQ(Caja("TxtMax"), "4.5");
    EXPECT_EQ(Caja("TxtMin"), "1.5");
    EXPECT_EQ(Caja("TxtReg"), "2");
    EXPECT_EQ(Caja("TxtRep"), "2");
    EXPECT_EQ(Caja("TxtCon"), "2");
    // The heading plus the four supplies, gathered from both reports.
    ASSERT_EQ(Cpt()->Filas(), 5);
    EXPECT_EQ(Cpt()->Columnas(), 31);
    // The program lines go to a second grid that stays hidden: heading plus the single line
    // written by the fixture.
    EXPECT_EQ(Control<Grilla>("VfxCpp")->Filas(), 2);
    EXPECT_FALSE(Control<Grilla>("VfxCpp")->isVisible());
    // 40.0 exceeds 4.5 and is yellow, 0.5 is under 1.5 and is orange, "0" is red, and 3.0 lies
    // between the limits and keeps 0, meaning no background.
    const std::pair<const char*, quint32> colores[] = {{"Amoxicilina", kColorAmarilloClaro},
                                                       {"Gasa", kColorNaranja},
                                                       {"Paracetamol", kColorRojo},
                                                       {"Zinc", 0}};
    for (const auto& [nombre, color] : colores) {
        // Stops here if the name is missing, because -1 would then be used as a row.
        ASSERT_GT(Fila(nombre), 0) << nombre;
        EXPECT_EQ(Cpt()->ColorFondoCelda(Fila(nombre), 1), color) << nombre;
    }
    EXPECT_EQ(Cpt()->Texto(Fila("Amoxicilina"), 22), "40.0");
    EXPECT_FALSE(Control<QComboBox>("CboTri")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("CmdNuevo")->isEnabled());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));
    EXPECT_FALSE(servicios.ProgresoAbierto());

    // Una instalación sólo de almacén no pasa por la supervisión.
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar el (CPTC) del primer trimestre?",
                           "El (CPTC) del primer trimestre se guardó correctamente."}));
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTCs WHERE CPTCNro = 1 AND CPTCTri = 'primer trimestre' "
                     "AND CPTCMax = '4.5' AND CPTCMin = '1.5'"),
              1);
    // Three of the four supplies are stored: the one whose MED is "0" appears in the grid but is
    // not written.
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTC"), 3);
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTCP"), 1);
    EXPECT_EQ(Etapas(), "10,11");
    EXPECT_EQ(Cpt()->ColorSeleccion(), kColorCeleste);
    // Saving also removes the colours, so the row that was red has no background now.
    EXPECT_EQ(Cpt()->ColorFondoCelda(Fila("Paracetamol"), 1), 0u);
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdNuevo"));

    // F5 lleva el CPTC guardado al visor, con los conteos y niveles de la ventana.
    CptGuardado visto;
    // Registering returns the loader that was there before. It is kept in the fixture so that the
    // destructor can put it back if an assertion ends the test early.
    visor_ = RegistrarCargadorCpt([&](const CptGuardado& d) { visto = d; });
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    EXPECT_EQ(visto.cptcId, 1);
    EXPECT_EQ(visto.trimestre, "primer trimestre");
    EXPECT_EQ(visto.consolidados, 2);
    EXPECT_EQ(visto.maximo, "4.5");

    // Con el visor de los consolidados: se abre directo sobre ese CPTC y su primer
    // "&Cancelar" lo cierra y devuelve el código de la consolidación.
    RegistrarCargadorCpt(*visor_);
    // The original loader is already back, so the destructor has nothing left to do.
    visor_.reset();
    // The test created the window directly, so it sets the current code by hand; the viewer has to
    // replace it and later give back this same value.
    VentanaActual = QStringLiteral("QumCpt");
    QTest::keyClick(Control<QPushButton>("CmdNuevo"), Qt::Key_F5);
    const QList<FrmQumRep*> visores = VentanasDeClase<FrmQumRep>();
    ASSERT_EQ(visores.size(), 1);
    EXPECT_EQ(VentanaActual, "QumRepCpt");
    EXPECT_EQ(visores[0]->findChild<Grilla*>("VfxCab")->Texto(0, 1), "primer trimestre");
    EXPECT_EQ(visores[0]->findChild<Grilla*>("VfxCab")->Texto(1, 1), "4.5");
    // Heading plus the three stored lines, one row fewer than the generated grid.
    EXPECT_EQ(visores[0]->findChild<Grilla*>("VfxRep")->Filas(), 4);
    QTest::mouseClick(visores[0]->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
    // Deferred deletions wait for the event loop, which the test does not return to; they are
    // forced here so that the closed viewer is really gone before the search.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(VentanasDeClase<FrmQumRep>().isEmpty());
    EXPECT_EQ(VentanaActual, "QumCpt");
    EXPECT_FALSE(ImpresionDirecta);
    QApplication::setActiveWindow(ventana);

    Pulsar("CmdCancelar");  // guardada: un Cancelar cierra
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull() || !ventana->isVisible());
}

TEST_F(PruebaFrmQumCpt, LosNivelesCuatroASeisNoColorean)
{
    // Only the level changes from the fixture's data, so the same figures that are coloured at
    // level 1 must stay without background at level 4.
    Instalacion(1, 4);
    Generar();
    ASSERT_EQ(Cpt()->Filas(), 5);
    for (int fila = 1; fila < Cpt()->Filas(); ++fila) EXPECT_EQ(Cpt()->ColorFondoCelda(fila, 1), 0u) << fila;
}

TEST_F(PruebaFrmQumCpt, TrimestreFueraDeTurnoYAceptarSinGenerar)
{
    Pulsar("CmdNuevo");
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "Seleccione el trimestre a consolidar.");
    // Nothing is saved yet, so the first quarter is the one due. Asking for the second is refused
    // and the combo goes back to no selection, which lets ElegirTrimestre(1) reach the first by
    // moving down.
    ElegirTrimestre(2);
    Pulsar("CmdGenerar");
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPTC) que corresponde generar es el (CPTC) del primer trimestre.");
    EXPECT_EQ(Control<QComboBox>("CboTri")->currentIndex(), -1);
    EXPECT_EQ(Caja("TxtReg"), "0");
    ElegirTrimestre(1);
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "No se puede guardar el (CPTC) del primer trimestre sin generar esta información.");
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdGenerar"));

    Pulsar("CmdCancelar");  // abierta: reinicia
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(Caja("TxtMax"), "");
    EXPECT_FALSE(Control<QCheckBox>("ChkTot")->isEnabled());
}

TEST_F(PruebaFrmQumCpt, LaCasillaTOcultaLosTotalesYLosMeses)
{
    Generar();
    auto* total = Control<QCheckBox>("ChkTot");
    QTest::mouseClick(total, Qt::LeftButton);
    // Hidden columns keep their index and just drop to width 0, so the numbers stay valid in both
    // states.
    for (int columna : {8, 21, 22, 26, 30}) EXPECT_EQ(Cpt()->AnchoColumna(columna), 0) << columna;
    EXPECT_GT(Cpt()->AnchoColumna(5), 0);
    QTest::mouseClick(total, Qt::LeftButton);
    for (int columna : {8, 21, 22, 26, 30}) EXPECT_GT(Cpt()->AnchoColumna(columna), 0) << columna;
    // The totals are visible again by now, so what this box hides is checked on its own; its
    // columns do not overlap those of "ChkTot".
    QTest::mouseClick(Control<QCheckBox>("ChkSus"), Qt::LeftButton);
    for (int columna : {5, 9, 10, 11, 12, 23, 27}) EXPECT_EQ(Cpt()->AnchoColumna(columna), 0) << columna;
}

TEST_F(PruebaFrmQumCpt, UnErrorDeLaBaseAvisaYNoGuardaNada)
{
    Generar();
    // The trigger makes the save fail when it updates TblAdministrativos. It is created after the
    // fixture has finished its own updates of that table, which would otherwise abort too. No CPTC
    // and no stage 11 may remain, and the window must allow another attempt.
    EscribirGuionBase(
        bd(), "CREATE TRIGGER Falla BEFORE UPDATE ON TblAdministrativos BEGIN SELECT RAISE(ABORT, 'falla'); END;");
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(), "Error de sistema, por favor cancele la ventana y vuelva a intentarlo.");
    EXPECT_EQ(Contar("SELECT count(*) FROM TblCPTCs"), 0);
    EXPECT_EQ(Etapas(), "10");
    EXPECT_EQ(EtapaActual, 10);
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("CmdAceptar")->isEnabled());
}

// --- La puerta de la supervisión: consolidación sola, nivel 1, gestión 2024.

class PuertaFrmQumCpt : public PruebaFrmQumCpt {
protected:
    // Replaces the "OtrSup" window with a plain QWidget, so tests can see whether supervision was
    // opened and can close it at will without running it.
    PuertaFrmQumCpt()
    {
        Instalacion(2, 1);
        anterior_ = RegistrarVentana(
            "OtrSup",
            [this](const QString&) {
                auto* suplente = new QWidget;
                suplente->setObjectName("Suplente");
                suplente_ = suplente;
                return suplente;
            },
            FormaVentana::Independiente);
    }
    // The registered factory captures this fixture, so the previous one must return before the
    // object disappears.
    ~PuertaFrmQumCpt() override
    {
        delete suplente_.data();
        RegistrarVentana("OtrSup", anterior_, FormaVentana::Independiente);
    }
    int Guardados() { return Contar("SELECT count(*) FROM TblCPTCs"); }
    int Supervisiones() { return Contar("SELECT count(*) FROM TblSupervisiones"); }

    QPointer<QWidget> suplente_;
    FabricaVentana anterior_;
};

TEST_F(PuertaFrmQumCpt, LaSupervisionDelTrimestreSiguienteBasta)
{
    // The supervision belongs to quarter 2 while quarter 1 is being saved; with it in place a
    // single yes is enough and no supervision window opens.
    Supervision(5, 2);
    Generar();
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"¿Desea guardar el (CPTC) del primer trimestre?",
                           "El (CPTC) del primer trimestre se guardó correctamente."}));
    EXPECT_EQ(Guardados(), 1);
    EXPECT_TRUE(suplente_.isNull());
}

TEST_F(PuertaFrmQumCpt, ConSupervisionDelTrimestreConservarlaGuarda)
{
    struct Caso {
        std::initializer_list<bool> respuestas;  // la última, el Sí a guardar
    };
    // Three ways of keeping the existing supervision: accept it at once; reject it but refuse to
    // delete it; or agree to delete it and back out at the second confirmation. Each path ends
    // with the yes to saving.
    const Caso casos[] = {
        {.respuestas = {true, true}},
        {.respuestas = {false, false, true}},
        {.respuestas = {false, true, false, true}},
    };
    Supervision(7, 1);
    for (const Caso& c : casos) {
        // Each pass expects exactly one saved CPTC, so what the previous pass stored is removed
        // first.
        EscribirGuionBase(bd(),
                          "DELETE FROM TblCPTCs; DELETE FROM TblCPTC; DELETE FROM TblCPTCPs; DELETE FROM TblCPTCP;");
        Generar();  // después de guardar, "&Nuevo" abre de nuevo
        // Cleared after generating, so that only the texts of "CmdAceptar" are counted: one per
        // answer plus the final notice. With {true, true} that makes three.
        servicios.Limpiar();
        servicios.Responder(c.respuestas);
        Pulsar("CmdAceptar");
        EXPECT_EQ(Guardados(), 1);
        EXPECT_EQ(Supervisiones(), 1);
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        EXPECT_EQ(servicios.Textos().size(), qsizetype(c.respuestas.size()) + 1);
        EXPECT_TRUE(suplente_.isNull());
    }
    EXPECT_EQ(IdSeleccionado, 7);
}

TEST_F(PuertaFrmQumCpt, TresRespuestasBorranLaSupervisionYAbrenOtra)
{
    // Number 7 is for the quarter being saved and 8 for another one; only 7 may disappear, from
    // all three tables.
    Supervision(7, 1);
    Supervision(8, 3);
    Generar();
    servicios.Responder({false, true, true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 3),
              QStringList({"¿Desea ELIMINAR la supervisión automática y registrarla nuevamente?",
                           "¿Esta seguro que desea ELIMINAR la supervisión automática y registrarla nuevamente?",
                           "La supervisión se eliminó correctamente."}));
    for (const char* tabla : {"TblSupervisiones", "TblSupervision", "TblMonitorear"}) {
        EXPECT_EQ(bd().Valor(QString("SELECT count(*) FROM %1 WHERE SupId = 7").arg(tabla).toStdString()).toInt(), 0);
        EXPECT_EQ(bd().Valor(QString("SELECT count(*) FROM %1 WHERE SupId = 8").arg(tabla).toStdString()).toInt(), 1);
    }
    ASSERT_FALSE(suplente_.isNull());
    EXPECT_TRUE(suplente_->isVisible());
    EXPECT_FALSE(ventana->isEnabled());
    // Deleting the supervision does not save anything: the CPTC has to wait for the new
    // supervision to finish.
    EXPECT_EQ(Guardados(), 0);
}

TEST_F(PuertaFrmQumCpt, SinSupervisionLaIniciaYLaSupervisionLlamaAlGuardado)
{
    Generar();
    // Yes to starting, no to starting now: nothing opens and the focus returns to "CmdAceptar" for
    // a new attempt.
    servicios.Responder({true, false});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.Textos().mid(servicios.Textos().size() - 2),
              QStringList({"Antes de guardar el (CPTC) del primer trimestre es necesario iniciar el proceso de "
                           "SUPERVISIÓN AUTOMÁTICA trimestral.\n¿Desea iniciar la supervisión automática?",
                           "El proceso de SUPERVISIÓN AUTOMÁTICA trimestral puede durar entre 10 y 20 minutos.\n"
                           "¿Desea iniciar la supervisión automática ahora?"}));
    EXPECT_TRUE(suplente_.isNull());
    EXPECT_EQ(ventana->focusWidget(), Control<QPushButton>("CmdAceptar"));

    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    ASSERT_FALSE(suplente_.isNull());
    EXPECT_FALSE(ventana->isEnabled());  // nada cambia el CPTC mientras la supervisión lo lee

    // La supervisión lee el trimestre y las filas, se cierra y llama al guardado.
    ReceptorSupervision* cpt = ReceptoresRegistrados<ReceptorSupervision>::Buscar("QumCpt");
    ASSERT_NE(cpt, nullptr);
    EXPECT_EQ(cpt->TrimestreSupervisado(), 1);
    EXPECT_EQ(cpt->TextoTrimestreSupervisado(), "primer trimestre");
    // Supervision receives the four supplies without the heading, including the one that is not
    // stored when saving, each with its 31 columns.
    ASSERT_EQ(cpt->FilasCPTC().size(), 4u);
    EXPECT_EQ(cpt->FilasCPTC()[0].size(), 31);
    // The window is released as soon as supervision goes away, and the save is requested
    // afterwards, with its usual question.
    suplente_->close();
    delete suplente_.data();
    EXPECT_TRUE(ventana->isEnabled());
    servicios.Responder({true});
    cpt->GuardarReportesCPTC();
    EXPECT_EQ(servicios.UltimoTexto(), "El (CPTC) del primer trimestre se guardó correctamente.");
    EXPECT_EQ(Guardados(), 1);
    EXPECT_EQ(Etapas(), "10,11");
    cpt->GuardarReportesCPTC();  // ya guardado: no vuelve a preguntar ni a guardar
    EXPECT_EQ(Guardados(), 1);
}

TEST_F(PuertaFrmQumCpt, CerrarLaSupervisionSinGuardarDevuelveLaVentana)
{
    Generar();
    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    ASSERT_FALSE(suplente_.isNull());
    EXPECT_FALSE(ventana->isEnabled());
    // Hiding is enough to give the window back, even though the widget has not been destroyed.
    suplente_->hide();
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_EQ(Guardados(), 0);
}

TEST_F(PuertaFrmQumCpt, SinVentanaDeSupervisionAvisaYNoGuarda)
{
    // An empty factory leaves the code with no window to open. The destructor still restores the
    // original, because anterior_ is not touched here.
    RegistrarVentana("OtrSup", {}, FormaVentana::Independiente);
    Generar();
    servicios.Responder({true, true});
    Pulsar("CmdAceptar");
    EXPECT_EQ(servicios.UltimoTexto(),
              "El Sistema QUMA no tiene disponible la SUPERVISIÓN AUTOMÁTICA; no se puede "
              "guardar el (CPTC) del primer trimestre.");
    EXPECT_TRUE(ventana->isEnabled());
    EXPECT_EQ(Guardados(), 0);
}

TEST_F(PuertaFrmQumCpt, NivelSeisYSoloAlmacenGuardanSinPreguntarPorLaSupervision)
{
    // Type 2 at level 6 and type 1 at level 2 both skip the gate, so the first text after the
    // click is already the question about saving.
    for (const auto& [tipo, nivel] : {std::pair{2, 6}, std::pair{1, 2}}) {
        EscribirGuionBase(bd(), "DELETE FROM TblCPTCs;");
        Instalacion(tipo, nivel);
        Generar();
        servicios.Limpiar();
        servicios.Responder({true});
        Pulsar("CmdAceptar");
        EXPECT_EQ(servicios.Textos().first(), "¿Desea guardar el (CPTC) del primer trimestre?") << tipo << nivel;
        EXPECT_EQ(Guardados(), 1);
    }
}

}  // namespace

// Con la grilla desplazada a la derecha el código y el nombre de cada suministro siguen junto a
// sus cifras, en los dos niveles y antes y después de guardar; guardar no la desplaza.
TEST_F(PruebaFrmQumCpt, ElCodigoQuedaALaVistaYGuardarNoDesplaza)
{
    // Each level gets a new window, created after the level is written. Level 1 goes last, and its
    // generated grid is the one saved below.
    for (const int nivel : {2, 1}) {
        SCOPED_TRACE(nivel);
        Instalacion(1, nivel);
        delete ventana.data();
        ventana = new FrmQumCpt("QumCpt");
        ventana->show();
        QApplication::setActiveWindow(ventana);
        // Narrow enough for the columns not to fit; the check on the scroll bar's maximum confirms
        // that there is really somewhere to scroll.
        ventana->resize(900, 600);
        Generar();
        ASSERT_EQ(Cpt()->Filas(), 5);
        EXPECT_TRUE(SiguenALaVista(Cpt(), 3));
    }
    QScrollBar* barra = Cpt()->horizontalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    servicios.Responder({true});
    Pulsar("CmdAceptar");
    // Lets pending events run before the position is read, so that a scroll caused by them would
    // also be noticed.
    QApplication::processEvents();
    EXPECT_EQ(barra->value(), 0);
    EXPECT_TRUE(SiguenALaVista(Cpt(), 3));
}
