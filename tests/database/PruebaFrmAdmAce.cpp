/*
 * Drives the FrmAdmAce window through its widgets, as a user would, against database files created
 * for each test. A test normally seeds the base, closes it, opens the window with Abrir, clicks
 * buttons by object name, and then reads the widgets, the messages caught by servicios or the base
 * reopened through Bd(). The window has two ways in: from the menu it waits for CmdNuevo, while
 * opened for an upgrade it converts the base before Abrir returns. Both ways depend on session
 * globals such as EtapaActual and ExisteVersionSistema, so these must be set before the window is
 * built.
 */
#include "database/widgets/FrmAdmAce.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/Etapas.h"
#include "shared/Saldos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "support/BasesAntiguas.h"
#include "support/EntornoPrueba.h"
#include "support/LectorXlsx.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Expected after kSinRedes in a successful upgrade. The tests compare the whole list of messages,
// so both wording and order count.
const QString kActualizada = "La base de datos se actualizó a la versión 12 correctamente.";
// Después de actualizar, la institución todavía no tiene departamento.
const QString kSinRedes =
    "El Sistema QUMA no tiene la actualización de redes de salud.\n\nVea actualizaciones en:\n"
    "Administración > Acerca del Sistema QUMA o presione (F11).";

// Anota las opciones visibles del primer menú emergente que se abre (con las de sus
// submenús) y lo cierra, como un usuario que lo mira y pulsa Escape.
class MiradaMenu : public QObject {
public:
    // Installed on the application, the filter sees the menu's events although the test never
    // holds a pointer to that menu.
    MiradaMenu() { qApp->installEventFilter(this); }
    ~MiradaMenu() override { qApp->removeEventFilter(this); }
    QStringList opciones;

protected:
    // Records the entries at the Show event, when the menu is already filled. Once opciones has
    // entries, later menus are neither recorded nor closed.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* menu = qobject_cast<QMenu*>(objeto);
        if (menu && evento->type() == QEvent::Show && opciones.isEmpty()) {
            Anotar(menu);
            // The close is queued because the menu is still being shown. It runs once events are
            // processed again, which a menu run with exec() does itself, so the test is not left
            // waiting for a click.
            QMetaObject::invokeMethod(menu, "close", Qt::QueuedConnection);
        }
        // Returning false lets the event go on to the menu, which is shown as usual.
        return false;
    }

private:
    // Walks the menu depth first: the title of a submenu is noted just before its own entries.
    void Anotar(const QMenu* menu)
    {
        for (const QAction* opcion : menu->actions()) {
            // Skipping a hidden entry also skips its submenu, so the list holds what a user could
            // reach.
            if (!opcion->isVisible() || opcion->isSeparator()) continue;
            opciones << opcion->text();
            if (opcion->menu()) Anotar(opcion->menu());
        }
    }
};

// Gives each test the same session and owns the window under test. The window does not exist until
// Abrir is called, so the widget helpers below must not be used before it.
class AcercaDePrueba : public PruebaQuma {
protected:
    // User 1 is later looked for in the correction movements, and stage 9 is the one the closing
    // tests register. VentanaActual starts as "AdmAce" so that its change to "Mdi" on closing can
    // be seen.
    AcercaDePrueba()
    {
        EtapaActual = 9;
        UsuarioActual = 1;
        VentanaActual = "AdmAce";
    }

    ~AcercaDePrueba() override
    {
        // The window goes first, then the main window if there is one, and last the objects
        // waiting in deleteLater.
        ventana.reset();
        delete FrmMdi::Principal();
        // Deferred deletions are not run by themselves outside an event loop. The round is
        // repeated because destroying one object can schedule the deletion of another.
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Asks for the base to be opened on each call, so a test can query it even after the window or
    // CerrarBaseDatos has closed it.
    BaseDatos& Bd()
    {
        AbrirBaseDatos();
        return ConexionActual();
    }

    // Desde el menú, o desde el ingreso para actualizar la base.
    void Abrir(bool actualizar = false)
    {
        // The window must start without a connection left over from seeding; otherwise a test
        // could not tell whether the window itself had left the base open.
        CerrarBaseDatos();
        ExisteVersionSistema = actualizar;
        // When a window is already open, the new one is built before the assignment destroys the
        // old one, so both exist for a moment.
        ventana = std::make_unique<FrmAdmAce>();
        ventana->show();
    }

    // The names are Qt object names, and findChild returns null for an unknown one. Renaming a
    // widget in the window means renaming it in these tests too.
    QLineEdit* Caja(const char* nombre) { return ventana->findChild<QLineEdit*>(nombre); }
    QPushButton* Boton(const char* nombre) { return ventana->findChild<QPushButton*>(nombre); }
    Grilla* Lista() { return ventana->findChild<Grilla*>("VfxAct"); }
    void Pulsar(const char* boton) { QTest::mouseClick(Boton(boton), Qt::LeftButton); }

    // Cada fila de datos de la lista: identificador, nombre, fechas y color de fondo.
    QStringList Filas()
    {
        QStringList filas;
        // Row 0 holds the heading, so the data starts at row 1.
        for (int fila = 1; fila < Lista()->Filas(); ++fila) {
            const quint32 color = Lista()->ColorFondoCelda(fila, 1);
            // The colour is taken from the name column. A colour other than orange or red is
            // reported as "blanco".
            const QString nombre = color == kColorNaranja ? "naranja" : color == kColorRojo ? "rojo" : "blanco";
            filas << QStringList{Lista()->Texto(fila, 0), Lista()->Texto(fila, 1), Lista()->Texto(fila, 2),
                                 Lista()->Texto(fila, 3), nombre}
                         .join(" | ");
        }
        return filas;
    }

    // The two dates are easy to swap: the first goes to ActFch, when the update was applied, and
    // the second to ActAct, the date it is compared with.
    void Actualizacion(int id, const QString& nombre, const QDate& aplicada, const QDate& necesaria)
    {
        Insertar(Bd(), "TblActualizaciones",
                 {{"ActId", id}, {"ActNom", nombre}, {"ActFch", aplicada}, {"ActAct", necesaria}});
    }

    // Un suministro con un lote A en -5 y un lote B en 8.
    void LoteNegativo()
    {
        // Lot 1 receives 1 and gives out 6, which leaves -5; lot 2 receives 8 and gives out
        // nothing. The supply as a whole therefore has 3, a positive balance that hides the
        // negative lot.
        Insertar(Bd(), "TblSeleccion",
                 {{"SelId", 1}, {"SelTip", 1}, {"SelCod", "M001"}, {"SelCos", "2.00"}, {"SelAct", 1}});
        for (const auto& [lote, vence] : {std::pair{1, QDate(2025, 1, 31)}, std::pair{2, QDate(2026, 1, 31)}})
            Insertar(Bd(), "TblLotes",
                     {{"LotId", lote}, {"LotNro", "L"}, {"LotVto", vence}, {"LotCos", "2.00"}, {"LotAct", 1}});
        int id = 0;
        // Values in a braced list are evaluated from left to right, so EntId already sees the id
        // incremented for MovId: 1 and 1 for the first movement, 2 and 2 for the second.
        for (const auto& [lote, entra, sale] : {std::tuple{1, 1, 6}, std::tuple{2, 8, 0}})
            Insertar(Bd(), "TblMovimiento",
                     {{"MovId", ++id},
                      {"MvsId", 10},
                      {"SelId", 1},
                      {"FinId", 1},
                      {"PrgId", 0},
                      {"EntId", id},
                      {"PosId", 0},
                      {"SalId", 0},
                      {"NegId", 0},
                      {"MovEnt", entra},
                      {"MovPos", 0},
                      {"MovSal", sale},
                      {"MovNeg", 0},
                      {"LotId", lote},
                      {"MovFch", QDate(2026, 11, 2)}});
        CerrarBaseDatos();
    }

    std::unique_ptr<FrmAdmAce> ventana;
};

// Until CmdNuevo is pressed the window shows no data.
TEST_F(AcercaDePrueba, DesdeElMenuSeAbreVaciaYSinTocarLaBase)
{
    CrearBasePrincipal();
    Abrir();
    EXPECT_EQ(ventana->windowTitle(), "Administración > Acerca del Sistema QUMA");
    for (const char* caja : {"TxtVer", "TxtBas", "TxtFch"}) {
        EXPECT_TRUE(Caja(caja)->text().isEmpty()) << caja;
        EXPECT_FALSE(Caja(caja)->isEnabled()) << caja;
        EXPECT_EQ(ColorFondo(Caja(caja)), kColorSombraBoton) << caja;
    }
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_EQ(Boton("CmdImprimir")->text(), "&Imprimir");
    EXPECT_EQ(Boton("CmdCancelar")->text(), "&Cancelar");
    EXPECT_FALSE(ventana->findChild<Grilla*>("VfxLot")->isVisible());
    // ConexionActual throws when no base is open, which shows that opening the window left no
    // connection behind.
    EXPECT_THROW(ConexionActual(), std::logic_error);
    EXPECT_TRUE(servicios.Mensajes().empty());
}

// Covers the three colours in one list. Equal dates give white, different dates give red whichever
// is later, and update 6 turns orange when its own dates agree but a newer update exists.
TEST_F(AcercaDePrueba, NuevoMuestraLasVersionesYMarcaLasActualizacionesQueFaltan)
{
    CrearBasePrincipal();
    EscribirBase(Bd(), "UPDATE TblAdministrativos SET AdmVSi = '12.4.4'");
    // Parámetros al día, pero hay una actualización más nueva: los parámetros en naranja.
    Actualizacion(6, "Actualización de Parámetros", QDate(2009, 4, 1), QDate(2009, 4, 1));
    // Its dates agree, so it stays white, yet it is later than the 2009-04-01 of update 6.
    Actualizacion(1, "Actualización de Medicamentos Esenciales", QDate(2010, 6, 1), QDate(2010, 6, 1));
    // Necesaria anterior a la aplicada: también falta.
    Actualizacion(2, "Actualización de Insumos Esenciales", QDate(2011, 3, 1), QDate(2010, 3, 1));
    Actualizacion(7, "Actualización de Redes de Salud", QDate(2000, 1, 1), QDate(2012, 1, 1));
    CerrarBaseDatos();
    Abrir();
    Pulsar("CmdNuevo");

    EXPECT_EQ(Caja("TxtVer")->text(), "12.4.4");
    EXPECT_EQ(Caja("TxtBas")->text(), "12");
    EXPECT_EQ(Caja("TxtFch")->text(), "Domingo 10 de Febrero de 2019 (04:47) - 1024x768");
    EXPECT_EQ(ColorFondo(Caja("TxtVer")), kColorBlanco);
    // Update 6 comes first despite its older date. The rest run from the latest applied date to
    // the earliest: 2011, 2010, 2000.
    EXPECT_EQ(Filas(), QStringList({
                           "6 | Actualización de Parámetros | 01/04/2009 | 01/04/2009 | naranja",
                           "2 | Actualización de Insumos Esenciales | 01/03/2011 | 01/03/2010 | rojo",
                           "1 | Actualización de Medicamentos Esenciales | 01/06/2010 | 01/06/2010 | blanco",
                           "7 | Actualización de Redes de Salud | 01/01/2000 | 01/01/2012 | rojo",
                       }));
    // The identifier column has no width, so the user does not see it, but its text can still be
    // read and Filas() relies on that.
    EXPECT_EQ(Lista()->AnchoColumna(0), 0);
    EXPECT_EQ(Lista()->AnchoColumna(1), 12450);
    EXPECT_EQ(Lista()->Texto(0, 1).trimmed(), "Lista de Actualizaciones");
    EXPECT_TRUE(Lista()->NegritaCelda(1, 1));
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(servicios.Mensajes().empty());

    // El clic derecho en la lista muestra sus cuentas, la leyenda de colores y la exportación.
    {
        // The inner block limits the filter to this one menu; it is removed before the keyboard
        // check that follows.
        MiradaMenu mirada;
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 20),
                               Lista()->viewport()->mapToGlobal(QPoint(20, 20)));
        // sendEvent delivers the click at once and returns after it is handled, so the recorded
        // entries can be checked straight away.
        QApplication::sendEvent(Lista()->viewport(), &clic);
        // The menu counts the four data rows without the heading, unlike Filas() of the grid,
        // which includes it. The four columns do include the hidden identifier.
        EXPECT_TRUE(mirada.opciones.contains("Número de Filas: 4"));
        EXPECT_TRUE(mirada.opciones.contains("Número de Columnas: 4"));
        for (const char* leyenda :
             {"Blanco: (Actualizado)", "Naranja: (Falta Actualizar)", "Rojo: (Urgente Actualizar)"})
            EXPECT_TRUE(mirada.opciones.contains(leyenda)) << leyenda;
    }

    // Intro en la lista pasa al botón de imprimir.
    QApplication::setActiveWindow(ventana.get());
    // A widget has the focus only while its window is the active one, hence the activation just
    // before.
    Lista()->setFocus();
    QTest::keyClick(Lista(), Qt::Key_Return);
    EXPECT_TRUE(Boton("CmdImprimir")->hasFocus());
}

// Update 1 is older than update 2, but both have matching dates. Orange is reserved for update 6,
// so without it both rows stay white.
TEST_F(AcercaDePrueba, SinLaActualizacionSeisNadaSePintaDeNaranja)
{
    CrearBasePrincipal();
    Actualizacion(1, "Actualización de Medicamentos Esenciales", QDate(2010, 6, 1), QDate(2010, 6, 1));
    Actualizacion(2, "Actualización de Insumos Esenciales", QDate(2011, 6, 1), QDate(2011, 6, 1));
    CerrarBaseDatos();
    Abrir();
    Pulsar("CmdNuevo");
    EXPECT_EQ(Filas(),
              QStringList({"2 | Actualización de Insumos Esenciales | 01/06/2011 | 01/06/2011 | blanco",
                           "1 | Actualización de Medicamentos Esenciales | 01/06/2010 | 01/06/2010 | blanco"}));
}

// Pressing CmdNuevo also repairs stored data: the name of receiver 0, lot expiry dates and,
// depending on TipoManejoInformacion, supply costs.
TEST_F(AcercaDePrueba, NuevoRepara)
{
    CrearBasePrincipal();
    EscribirBase(Bd(), "UPDATE TblReceptores SET RecNom = 'CAMBIADO' WHERE RecId = 0");
    Insertar(Bd(), "TblSeleccion", {{"SelId", 1}, {"SelTip", 1}, {"SelCos", "1"}, {"SelAct", 1}});
    // The expiry is moved to the last day of its month, so 2027-02-03 must become 2027-02-28. The
    // cost of 4 differs from the supply's 1 so that a recalculation shows.
    Insertar(Bd(), "TblLotes", {{"LotId", 1}, {"LotNro", "L"}, {"LotVto", QDate(2027, 2, 3)}, {"LotCos", "4"}});
    Insertar(Bd(), "TblMovimiento",
             {{"MovId", 1},
              {"SelId", 1},
              {"MovEnt", 3},
              {"MovPos", 0},
              {"MovSal", 0},
              {"MovNeg", 0},
              {"LotId", 1},
              {"MovFch", QDate(2026, 1, 1)}});
    CerrarBaseDatos();

    // Una instalación sólo de consolidación no toca los costos.
    TipoManejoInformacion = 2;
    Abrir();
    Pulsar("CmdNuevo");
    EXPECT_EQ(Bd().Valor("SELECT RecNom FROM TblReceptores WHERE RecId = 0").toString(), "Sin Receptor");
    EXPECT_EQ(Bd().Valor("SELECT LotVto FROM TblLotes WHERE LotId = 1").toString(), "2027-02-28");
    EXPECT_EQ(Bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "1");

    TipoManejoInformacion = 0;
    // CmdNuevo stays disabled after a load, so the second pass needs a new window. With type 0 the
    // supply cost goes from 1 to 4.00, the cost of its only lot.
    Abrir();
    Pulsar("CmdNuevo");
    EXPECT_EQ(Bd().Valor("SELECT SelCos FROM TblSeleccion WHERE SelId = 1").toString(), "4.00");
}

TEST_F(AcercaDePrueba, NuevoOfreceCorregirLosLotesNegativos)
{
    CrearBasePrincipal();
    LoteNegativo();
    Abrir();
    // The answer has to be queued before the click, because the question is asked and answered
    // while Pulsar is still running.
    servicios.Responder({false});
    Pulsar("CmdNuevo");
    const QString pregunta =
        "¡Hay (1) lotes con saldos negativos!\n\n¿Desea que el sistema QUMA corrija estos lotes "
        "mediante ajustes positivos y negativos?";
    EXPECT_EQ(servicios.Textos(), QStringList({pregunta}));
    EXPECT_EQ(servicios.Mensajes()[0].icono, IconoMensaje::Exclamacion);
    EXPECT_EQ(SaldoLote(Bd(), 1, 1), -5);
    // La ventana ya quedó cargada cuando llega la pregunta.
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());

    servicios.Limpiar();
    // One cancel empties the window and enables CmdNuevo again, which allows another load without
    // reopening.
    Pulsar("CmdCancelar");
    servicios.Responder({true});
    Pulsar("CmdNuevo");
    EXPECT_EQ(servicios.Textos(), QStringList({pregunta, "La corección se realizó correctamente."}));
    EXPECT_EQ(SaldoLote(Bd(), 1, 1), 0);
    // The balance of the supply must not change: 1 - 6 + 8 = 3 before, and 3 after. With lot 1
    // raised from -5 to 0, the 5 units have to come out of lot 2, which drops from 8 to 3.
    EXPECT_EQ(SaldoSuministro(Bd(), 1), 3);
    // The newest movement comes first in this order, and it must carry the user of the session.
    EXPECT_EQ(Bd().Valor("SELECT UsuId FROM TblMovimiento ORDER BY MovId DESC").toInt(), 1);

    // Sin lotes negativos no hay pregunta.
    servicios.Limpiar();
    Pulsar("CmdCancelar");
    Pulsar("CmdNuevo");
    EXPECT_TRUE(servicios.Mensajes().empty());
}

// Same negative lot as in the previous test, but in stage 12 there is no question and the balance
// stays at -5.
TEST_F(AcercaDePrueba, EnLaEtapaDoceNoSeBuscanLotesNegativos)
{
    CrearBasePrincipal();
    LoteNegativo();
    EtapaActual = 12;
    Abrir();
    Pulsar("CmdNuevo");
    EXPECT_TRUE(servicios.Mensajes().empty());
    EXPECT_EQ(SaldoLote(Bd(), 1, 1), -5);
}

TEST_F(AcercaDePrueba, ImprimirLlevaLasVersionesYLaLista)
{
    CrearBasePrincipal();
    EscribirBase(Bd(), "UPDATE TblAdministrativos SET AdmVSi = '12.4.4'");
    Actualizacion(6, "Actualización de Parámetros", QDate(2009, 4, 1), QDate(2010, 1, 1));
    Actualizacion(1, "Actualización de Medicamentos Esenciales", QDate(2010, 6, 1), QDate(2010, 6, 1));
    CerrarBaseDatos();
    ASSERT_TRUE(QDir().mkpath(Ruta("Reportes")));
    // The report is built from a template looked up under the test's own folder, so it has to be
    // copied there before printing.
    ASSERT_TRUE(QFile::copy(QString(QUMA_RECURSOS) + "/Reportes/AdmAce.zok", Ruta("Reportes/AdmAce.zok")));
    Abrir();
    Pulsar("CmdNuevo");
    Pulsar("CmdImprimir");

    // The next line takes the first opened file, so the test must stop here if there is none.
    ASSERT_EQ(servicios.ArchivosAbiertos().size(), 1);
    LectorXlsx libro(servicios.ArchivosAbiertos()[0]);
    ASSERT_TRUE(libro.Abierto());
    EXPECT_EQ(libro.Texto("C6"), "12.4.4");
    EXPECT_EQ(libro.Texto("E6"), "12");
    EXPECT_EQ(libro.Texto("D8"), "Domingo 10 de Febrero de 2019 (04:47) - 1024x768");
    EXPECT_EQ(libro.Texto("B13"), "Actualización de Parámetros");
    EXPECT_EQ(libro.Texto("B14"), "Actualización de Medicamentos Esenciales");
    // Row 13 is the update whose dates differ and row 14 the one whose dates agree; the marks
    // checked here tell the two cases apart.
    EXPECT_FALSE(libro.TieneValor("C13"));
    EXPECT_FALSE(libro.TieneValor("D13"));
    EXPECT_TRUE(libro.TieneValor("E14"));
    EXPECT_TRUE(libro.Protegida());
    EXPECT_TRUE(ventana->isEnabled());
    // Printing leaves the list loaded, so CmdNuevo remains disabled until the window is cancelled.
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
}

// CmdImprimir is enabled after a load even when the list has no data rows; the check for records
// happens on the click.
TEST_F(AcercaDePrueba, ImprimirUnaListaVaciaAvisa)
{
    CrearBasePrincipal();
    Abrir();
    Pulsar("CmdNuevo");
    Pulsar("CmdImprimir");
    EXPECT_EQ(servicios.Textos(), QStringList({"No hay registros para imprimir."}));
    EXPECT_TRUE(servicios.ArchivosAbiertos().isEmpty());
}

TEST_F(AcercaDePrueba, CancelarLimpiaYLuegoCierraConElPerfilDeLaEtapa)
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    // Closing applies the menu profile of the current stage, so the stage is registered in the
    // base first.
    RegistrarEtapa(9);
    Abrir();
    Pulsar("CmdNuevo");
    Pulsar("CmdCancelar");
    EXPECT_TRUE(Caja("TxtBas")->text().isEmpty());
    EXPECT_EQ(ColorFondo(Caja("TxtBas")), kColorSombraBoton);
    // Cancelling removes the heading row and the columns as well as the data.
    EXPECT_EQ(Lista()->Filas(), 0);
    EXPECT_EQ(Lista()->Columnas(), 0);
    EXPECT_TRUE(Boton("CmdNuevo")->isEnabled());
    EXPECT_FALSE(Boton("CmdImprimir")->isEnabled());
    EXPECT_TRUE(ventana->isVisible());

    Pulsar("CmdCancelar");
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(VentanaActual, "Mdi");
}

TEST_F(AcercaDePrueba, DosCancelarCierranConElPerfilDeActualizacionesSiNoHayEtapa)
{
    CrearBasePrincipal();
    NombreUsuario = "ANA";
    // The pass without a stage must go first: both share one base, and the stage registered in the
    // second pass stays in it.
    for (bool conEtapa : {false, true}) {
        if (conEtapa) {
            AbrirBaseDatos();
            RegistrarEtapa(9);
        }
        CerrarBaseDatos();
        ExisteVersionSistema = false;
        auto* mdi = new FrmMdi;
        mdi->show();
        // The QPointer turns null when the window is destroyed, so the check below proves that it
        // was deleted and not merely hidden.
        QPointer<QWidget> acerca = mdi->MostrarVentana("AdmAce");
        ASSERT_NE(acerca, nullptr);
        QTest::mouseClick(acerca->findChild<QPushButton*>("CmdNuevo"), Qt::LeftButton);
        // The first cancel only clears the loaded data; the second closes the window.
        QTest::mouseClick(acerca->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
        QTest::mouseClick(acerca->findChild<QPushButton*>("CmdCancelar"), Qt::LeftButton);
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(acerca.isNull()) << conEtapa;
        // Sin etapa, el perfil de las actualizaciones; en la etapa 9, el suyo, con la selección.
        EXPECT_TRUE(mdi->EntradaHabilitada("MnuAdm")) << conEtapa;
        EXPECT_EQ(mdi->EntradaHabilitada("MnuSel"), conEtapa);
        EXPECT_EQ(mdi->windowTitle(), conEtapa ? "QUMA - [Usuario:ANA]" : "QUMA");
        delete mdi;
    }
}

TEST_F(AcercaDePrueba, AbiertaParaActualizarLlevaUnaBaseDeLaVersion10ALa12)
{
    CrearBaseVersion10(Ruta("bdQuma.mdb"));
    AbrirBaseDatos();
    CargarVersionBaseDatos();
    CargarVersionSistema();
    CargarGestion();
    // The upgrade runs inside this call, so its messages and results can be checked without
    // pressing a button.
    Abrir(true);

    EXPECT_EQ(servicios.Textos(), QStringList({kSinRedes, kActualizada}));
    EXPECT_EQ(Caja("TxtBas")->text(), "12");
    // The upgrade changes the version of the base to 12, but the system version shown is still the
    // one the old base carried.
    EXPECT_EQ(Caja("TxtVer")->text(), "10.2.1");
    EXPECT_EQ(ColorFondo(Caja("TxtBas")), kColorBlanco);
    // Seven rows are the heading and six updates, which is why the loop below runs from 1 to 6.
    EXPECT_EQ(Lista()->Filas(), 7);
    EXPECT_EQ(Lista()->Texto(1, 0), "6");
    // Recién actualizada todo falta (rojo) y los parámetros no se pintan de naranja.
    for (int fila = 1; fila < 7; ++fila) EXPECT_EQ(Lista()->ColorFondoCelda(fila, 1), kColorRojo) << fila;
    EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
    EXPECT_TRUE(Boton("CmdImprimir")->isEnabled());
    // La base quedó compactada y cerrada.
    EXPECT_THROW(ConexionActual(), std::logic_error);
    EXPECT_FALSE(QFile::exists(Ruta("bdQumaTem.mdb")));
    EXPECT_EQ(Bd().Valor("SELECT AdmVer FROM TblAdministrativos").toInt(), 12);
    // The session value has to follow the stored one, since it was loaded as 10 before the
    // upgrade.
    EXPECT_EQ(VersionBaseDatos, 12);
}

TEST_F(AcercaDePrueba, AbiertaParaActualizarLlevaUnaBaseDeLaVersion11ALa12)
{
    CrearBaseVersion11(Ruta("bdQuma.mdb"), 2014);
    AbrirBaseDatos();
    CargarVersionBaseDatos();
    CargarGestion();
    Abrir(true);
    EXPECT_EQ(servicios.Textos(), QStringList({kSinRedes, kActualizada}));
    EXPECT_EQ(Caja("TxtBas")->text(), "12");
    EXPECT_EQ(Caja("TxtVer")->text(), "12.4.4");
}

TEST_F(AcercaDePrueba, UnaActualizacionFallidaTerminaElProgramaConLaBaseComoEstaba)
{
    CrearBaseVersion11(Ruta("bdQuma.mdb"), 2014);
    // This column, added in advance, is what makes the upgrade fail; the same 2014 base without it
    // upgrades in the previous test.
    EscribirGuionBase(Bd(), "ALTER TABLE TblSeleccion ADD COLUMN SelSal INTEGER");
    CargarVersionBaseDatos();
    CargarGestion();
    CerrarBaseDatos();
    // Read with the base closed, to be compared byte by byte with the file left after the failure.
    const QByteArray antes = LeerArchivo(Ruta("bdQuma.mdb"));
    // The end of the program reaches the test as an exception, which lets it go on and inspect the
    // file.
    EXPECT_THROW(Abrir(true), ProgramaTerminado);
    ASSERT_EQ(servicios.Mensajes().size(), 1u);
    EXPECT_TRUE(servicios.Mensajes()[0].texto.startsWith("No se pudo actualizar la Base de Datos de la versión 11"));
    CerrarBaseDatos();
    EXPECT_EQ(LeerArchivo(Ruta("bdQuma.mdb")), antes);
}

// Follows the whole path from the login window: credentials, acceptance of the upgrade, main
// window and this window inside it.
TEST_F(AcercaDePrueba, ElIngresoConUnaBaseAntiguaLaActualizaEnEstaVentana)
{
    for (const int version : {10, 11}) {
        SCOPED_TRACE(version);
        // Both versions use the same file name, so the base and messages of the previous pass are
        // removed first.
        CerrarBaseDatos();
        QFile::remove(Ruta("bdQuma.mdb"));
        servicios.Limpiar();
        if (version == 10) CrearBaseVersion10(Ruta("bdQuma.mdb"));
        else CrearBaseVersion11(Ruta("bdQuma.mdb"), 2013);
        // La versión 10 aún no tiene el estado de las cuentas.
        Insertar(Bd(), "TblUsuarios",
                 {{"UsuId", 1}, {"UsuNom", "ANA"}, {"UsuPsw", "CLAVE1"}, {"UsuBus", 0}, {"DsrId", 1}});
        if (version == 11) EscribirBase(Bd(), "UPDATE TblUsuarios SET UsuAct = 1 WHERE UsuId = 1");
        CerrarBaseDatos();
        ExisteVersionSistema = false;
        // The login window may already be gone by the end of the pass. The QPointer is null in
        // that case, and deleting null does nothing.
        QPointer<FrmLog> ingreso = new FrmLog;
        ingreso->show();
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtUsu"), "ANA");
        QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtCon"), "CLAVE1");
        servicios.Responder({true});
        QTest::mouseClick(ingreso->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
        // Runs the work left queued by the click; the deferred deletions need the separate call
        // that follows.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(servicios.Textos().size(), 3);
        EXPECT_TRUE(servicios.Textos()[0].endsWith(QStringLiteral("de la versión %1 a la 12?").arg(version)));
        EXPECT_EQ(servicios.Textos()[1], kSinRedes);
        EXPECT_EQ(servicios.Textos()[2], kActualizada);
        ASSERT_NE(FrmMdi::Principal(), nullptr);
        const auto hijas = FrmMdi::Principal()->AreaVentanas()->subWindowList();
        // The window with the upgrade must be the only child, and the check also protects the call
        // to first() below.
        ASSERT_EQ(hijas.size(), 1);
        auto* acerca = hijas.first()->findChild<FrmAdmAce*>();
        ASSERT_NE(acerca, nullptr);
        EXPECT_EQ(acerca->findChild<QLineEdit*>("TxtBas")->text(), "12");
        const QString clave = Bd().Valor("SELECT UsuPsw FROM TblUsuarios WHERE UsuId = 1").toString();
        // After the upgrade and login, the password is no longer stored as it was typed.
        EXPECT_NE(clave, "CLAVE1");
        delete ingreso.data();
        // Each pass destroys its main window, so that the next one does not find it through
        // Principal().
        delete FrmMdi::Principal();
    }
}

}  // namespace
