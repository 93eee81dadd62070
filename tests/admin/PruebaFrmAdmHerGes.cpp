/*
 * Checks the opening of a new yearly period, from the menu entry to the resulting databases. Each
 * test opens the window with AbrirDesdeMenu, passes the password in Preparar, and presses
 * CmdAceptar with its answers and Back Up path already queued. The opening checks the December
 * reports, asks twice for confirmation, requires a Back Up and asks again before it writes. A stop
 * at any of those points must leave the database fingerprint, the stage and the window as they
 * were.
 */
#include "ApoyoAperturaGestion.h"

#include "admin/widgets/FrmAdmHerGes.h"
#include "platform/widgets/ColoresQt.h"
#include "platform/widgets/Grilla.h"
#include "shared/Colores.h"
#include "shared/Conexion.h"
#include "shared/Configuracion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"
#include "support/AlPedirClave.h"
#include "support/ArchivosHostiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// These texts appear in the order of the opening itself. kCancelarApertura is asked when
// kContinuar is answered No, and a second No resumes the opening.
const QString kAbrir = "¿Desea abrir la Gestión 2027?";
const QString kSeguro = "¿Esta totalmente seguro de abrir la gestión 2027?";
const QString kPideBackUp =
    "Antes de abrir la gestión 2027 es necesario que guarde un Back Up del Sistema QUMA.\n¿Desea guardar un Back Up "
    "del Sistema QUMA?";
const QString kBackUpGuardado = "El Back Up antes de abrir gestión 2027 se guardó correctamente.";
const QString kContinuar = "¿Desea continuar abriendo la gestión 2027?";
const QString kCancelarApertura = "¿Esta seguro que desea cancelar la apertura de la gestión 2027?";
const QString kAbierta = "La gestión 2027 se abrió correctamente.";

// La ventana abierta desde "Administración > Herramientas > Abrir Gestión 2027", como la
// abre el usuario en la etapa 12.
class VentanaGestiones : public AperturaPrueba {
protected:
    VentanaGestiones()
    {
        // Quien abre la gestión tiene su cuenta: el Back Up obligatorio es una base con que se
        // vuelve a ingresar, y así se guarda.
        Abrir()->Ejecutar("INSERT INTO TblUsuarios (UsuId, UsuNom, UsuPsw, UsuAct) VALUES (1, 'ANA', 'CLAVE', 1)");
        // These globals are set before the main window is created, and the menu profile is applied
        // once it is active.
        VentanaActual = "Mdi";
        NombreUsuario = "QUMA";
        mdi = std::make_unique<FrmMdi>();
        mdi->show();
        QApplication::setActiveWindow(mdi.get());
        mdi->AplicarPerfilMenu();
    }

    // The main window goes first and its pending deletions are delivered here, because the base
    // destructor runs after this body and would otherwise find widgets still waiting to be
    // destroyed.
    ~VentanaGestiones() override
    {
        mdi.reset();
        for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Returns false both when the menu entry does not run and when the active child window is of
    // another class, so the tests can use it for refusals as well. The widget pointers are found
    // again at each opening.
    bool AbrirDesdeMenu()
    {
        ventana = nullptr;
        if (!mdi->EjecutarEntrada(QStringLiteral("MnuAdmHerGes"))) return false;
        // The active child window is taken, so the test also checks that the menu brought this one
        // to the front.
        if (QMdiSubWindow* hija = mdi->AreaVentanas()->activeSubWindow())
            ventana = qobject_cast<FrmAdmHerGes*>(hija->widget());
        if (!ventana) return false;
        txtGes = ventana->findChild<QLineEdit*>("TxtGes");
        vfxGes = ventana->findChild<Grilla*>("VfxGes");
        vfxInv = ventana->findChild<Grilla*>("VfxInv");
        aceptar = ventana->findChild<QPushButton*>("CmdAceptar");
        nuevo = ventana->findChild<QPushButton*>("CmdNuevo");
        cancelar = ventana->findChild<QPushButton*>("CmdCancelar");
        return true;
    }

    // Tras el clic, la principal vuelve a ser la ventana activa, como la deja el escritorio al
    // cerrarse la contraseña o un mensaje; sin escritorio nadie se la devuelve.
    void Clic(QWidget* control)
    {
        QTest::mouseClick(control, Qt::LeftButton);
        QApplication::setActiveWindow(mdi.get());
    }

    QAction* Opcion(const char* nombre) const
    {
        auto* opcion = mdi->findChild<QAction*>(QLatin1String(nombre));
        EXPECT_NE(opcion, nullptr) << nombre;
        return opcion;
    }

    // Nuevo con la contraseña correcta: la ventana queda con las dos gestiones.
    void Preparar()
    {
        // The password reply has to be ready before the click that asks for it.
        AlPedirClave clave(Configuracion::ClaveInicial());
        Clic(nuevo);
        EXPECT_TRUE(clave.Atendida());
        // Three rows: the header, the period being closed and the one being opened.
        ASSERT_EQ(vfxGes->Filas(), 3);
    }

    // Joins every column of a row, so that one comparison covers the texts, the dates and all the
    // counters.
    QString Fila(int fila) const
    {
        QStringList textos;
        for (int columna = 0; columna < vfxGes->Columnas(); ++columna) textos << vfxGes->Texto(fila, columna);
        return textos.join('|');
    }

    // Closes the program's database and then reads the file itself, so the comparison is made on
    // what is stored on disk.
    QStringList Huella()
    {
        CerrarBaseDatos();
        return HuellaTablas(Ruta("bdQuma.mdb"));
    }

    std::unique_ptr<FrmMdi> mdi;
    FrmAdmHerGes* ventana = nullptr;
    QLineEdit* txtGes = nullptr;
    Grilla* vfxGes = nullptr;
    Grilla* vfxInv = nullptr;
    QPushButton* aceptar = nullptr;
    QPushButton* nuevo = nullptr;
    QPushButton* cancelar = nullptr;
};

// Stages 11, 13 and 16 must refuse, and stage 12 must open. The profile is applied again after
// each change because the menu entry depends on it.
TEST_F(VentanaGestiones, ElMenuLaAbreSoloEnLaEtapa12)
{
    for (int etapa : {11, 13, 16}) {
        EtapaActual = etapa;
        mdi->AplicarPerfilMenu();
        EXPECT_FALSE(AbrirDesdeMenu()) << "etapa " << etapa;
    }
    EtapaActual = 12;
    mdi->AplicarPerfilMenu();
    EXPECT_EQ(Opcion("MnuAdmHerGes")->text(), "Abrir Gestión 2027");
    ASSERT_TRUE(AbrirDesdeMenu());
    EXPECT_EQ(VentanaActual, "AdmHerGesAbr");
    EXPECT_EQ(ventana->windowTitle(), "Administración > Herramientas > Abrir Gestión 2027");
    EXPECT_EQ(ventana->findChild<QLabel*>("LblTex")->text(),
              "El Sistema QUMA creará una copia de la base de datos de la gestión 2026 para poder acceder a esta "
              "información más adelante, siempre y cuando no muevan el sistema a otra computadora.");
    EXPECT_EQ(ColorFondo(txtGes), kColorSombraBoton);
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorSombraBoton);
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    // The inventory grid is not shown; the tests read it to know what would be carried to the new
    // period.
    EXPECT_FALSE(vfxInv->isVisible());
    EXPECT_EQ(aceptar->toolTip(), "Abrir gestión 2027.");
    EXPECT_EQ(nuevo->toolTip(), "Habilitar ventana para abrir nueva gestión.");

    // Sin contraseña nada cambia.
    AlPedirClave cancelada("");
    Clic(nuevo);
    // Shows that the password was really asked for; otherwise the unchanged window would prove
    // nothing.
    EXPECT_TRUE(cancelada.Atendida());
    EXPECT_EQ(vfxGes->Filas(), 0);
    EXPECT_FALSE(aceptar->isEnabled());
}

TEST_F(VentanaGestiones, NuevoMuestraLaGestionQueSeCierraYLaQueSeAbre)
{
    SembrarSuministro(1);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.50"));
    SembrarMovimiento(1, 1, 12, 2, 3, QDate(2026, 5, 5));
    Insertar("TblEntradas", {{"EntId", 1}});
    ASSERT_TRUE(AbrirDesdeMenu());
    Preparar();
    // The period being closed is listed with the file its copy will have, bdQuma_2026.mdb, while
    // the new one keeps bdQuma.mdb. The seeded essential supply gives the 1 in column 5.
    EXPECT_EQ(Fila(1), "4|2026|bdQuma_2026.mdb|05/01/2026|Abierta|1|0|0|0|0|0|0|0|0|0|0|1|0|0|0|0|0");
    EXPECT_EQ(Fila(2), "5|2027|bdQuma.mdb|13/12/2026|Por abrir|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(vfxGes->Texto(0, 5).trimmed(), "Med/E");
    EXPECT_EQ(txtGes->text(), " Abrir gestión 2027");
    EXPECT_EQ(ColorFondo(txtGes), kColorBlanco);
    EXPECT_TRUE(vfxGes->isEnabled());
    EXPECT_TRUE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_TRUE(aceptar->hasFocus());
    EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
    ASSERT_EQ(vfxInv->Filas(), 2);
    // The lot and the quantities 12, 2 and 3 are the ones seeded above.
    EXPECT_EQ(vfxInv->Texto(1, 2) + '|' + vfxInv->Texto(1, 3) + '|' + vfxInv->Texto(1, 7) + '|' + vfxInv->Texto(1, 8) +
                  '|' + vfxInv->Texto(1, 9),
              "L1|SI|12|2|3");

    // Las ayudas: el título de un contador, nada sobre las primeras columnas y el año de la fila.
    emit vfxGes->mouseMoved(0, 5);
    EXPECT_EQ(vfxGes->toolTip(), "Medicamentos esenciales seleccionados en la gestión.");
    emit vfxGes->mouseMoved(0, 17);
    EXPECT_EQ(vfxGes->toolTip(), "Ajustes Positivos registrados en la gestión.");
    emit vfxGes->mouseMoved(0, 2);
    EXPECT_EQ(vfxGes->toolTip(), "");
    emit vfxGes->mouseMoved(2, 7);
    EXPECT_EQ(vfxGes->toolTip(), "2027");

    // Enter lleva a Aceptar sólo con una fila elegida.
    vfxGes->setFocus();
    // The selection colour tells whether a row has been chosen: white means none, and the click on
    // the grid changes it to light grey.
    vfxGes->FijarColorSeleccion(kColorBlanco);
    QTest::keyClick(vfxGes, Qt::Key_Return);
    EXPECT_TRUE(vfxGes->hasFocus());
    // The click goes to the viewport, the part of a scrolling widget that receives the mouse.
    Clic(vfxGes->viewport());
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorGrisClaro);
    QTest::keyClick(vfxGes, Qt::Key_Return);
    EXPECT_TRUE(aceptar->hasFocus());

    // Cancelar vuelve al inicio sin preguntar; otra vez, cierra la ventana.
    Clic(cancelar);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.Textos().join('|').toStdString();
    EXPECT_EQ(vfxGes->Filas(), 0);
    EXPECT_EQ(vfxInv->Filas(), 0);
    EXPECT_EQ(ColorFondo(txtGes), kColorSombraBoton);
    EXPECT_TRUE(txtGes->text().isEmpty());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_TRUE(nuevo->isEnabled());
    Clic(cancelar);
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->findChild<FrmAdmHerGes*>(), nullptr);
    EXPECT_EQ(VentanaActual, "Mdi");
}

// Takes away one December report at a time and expects the notice that names it. The window is
// prepared once, so the reports must be looked up again on each click.
TEST_F(VentanaGestiones, CadaReporteDeDiciembreQueFaltaSeNombraSalvoSoloAlmacen)
{
    struct Caso {
        const char* quitar;  // el reporte que falta
        int tipo;            // TipoManejoInformacion
        QString aviso;
    };
    const Caso casos[] = {
        {"DELETE FROM TblIMMCs", 0, "No se puede abrir la gestión 2027 sin generar el (IMMC) de diciembre."},
        {"DELETE FROM TblRAACs", 2, "No se puede abrir la gestión 2027 sin generar el (RAAC) de diciembre."},
        {"DELETE FROM TblCPTCs", 0, "No se puede abrir la gestión 2027 sin generar el (CPTC) del cuarto trimestre."},
        // Sólo almacén no mira las consolidaciones: sigue a la primera pregunta.
        {"DELETE FROM TblIMMCs", 1, kAbrir},
    };
    ASSERT_TRUE(AbrirDesdeMenu());
    Preparar();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.aviso.toStdString());
        // The three tables are emptied and filled again, so that the case's own report is the only
        // one missing.
        Abrir()->Ejecutar("DELETE FROM TblIMMCs; DELETE FROM TblRAACs; DELETE FROM TblCPTCs");
        SembrarReportesFinAnio();
        Abrir()->Ejecutar(caso.quitar);
        TipoManejoInformacion = caso.tipo;
        servicios.Limpiar();
        // Only this case reaches a question; in the others the answer would remain unused.
        if (caso.tipo == 1) servicios.Responder({false});
        Clic(aceptar);
        EXPECT_EQ(servicios.Textos(), QStringList{caso.aviso});
        EXPECT_TRUE(aceptar->hasFocus());
        EXPECT_EQ(ColorFondo(aceptar), kColorAmarillo);
        EXPECT_TRUE(aceptar->isEnabled());
    }
}

// Each case goes one step further than the one before and then stops. After each stop the test
// checks the messages in order, the database, the absence of the yearly copy and the stage.
TEST_F(VentanaGestiones, CadaNoYCadaBackUpQueNoSeGuardaNoCambianNada)
{
    SembrarReportesFinAnio();
    QDir().mkpath(Ruta("respaldos"));
    // One file already has the name chosen for a Back Up, and another occupies a name needed as a
    // folder.
    EscribirArchivo("respaldos/existente.qum", "un Back Up anterior");
    EscribirArchivo("bloqueo", "un archivo donde iría una carpeta");
    // The guion runs right before the click and queues the answers; textos is the complete list of
    // messages expected.
    struct Caso {
        const char* nombre;
        std::function<void()> guion;
        QStringList textos;
    };
    const QString reemplazar =
        "Exite un Back Up con el mismo nombre.\n(existente.qum).\n¿Desea remplazar el Back Up existente?";
    const Caso casos[] = {
        {"no a abrir", [this] { servicios.Responder({false}); }, {kAbrir}},
        {"no a la seguridad",
         [this] {
             servicios.Responder({true, false});
         },
         {kAbrir, kSeguro}},
        {"no al Back Up",
         [this] {
             servicios.Responder({true, true, false});
         },
         {kAbrir, kSeguro, kPideBackUp}},
        {"diálogo cancelado",
         [this] {
             servicios.Responder({true, true, true});
             servicios.ElegirArchivos({""});
         },
         {kAbrir, kSeguro, kPideBackUp}},
        {"no reemplaza el existente",
         [this] {
             // The fourth answer refuses to replace the file, so the opening does not reach the
             // question about continuing.
             servicios.Responder({true, true, true, false});
             servicios.ElegirArchivos({Ruta("respaldos/existente.qum")});
         },
         {kAbrir, kSeguro, kPideBackUp, reemplazar}},
        {"cancela después del Back Up",
         [this] {
             // The last two answers decline to continue and confirm the cancellation, after the
             // Back Up has been saved.
             servicios.Responder({true, true, true, false, true});
             servicios.ElegirArchivos({Ruta("respaldos/guardado")});
         },
         {kAbrir, kSeguro, kPideBackUp, kBackUpGuardado, kContinuar, kCancelarApertura}},
    };
    ASSERT_TRUE(AbrirDesdeMenu());
    Preparar();
    const QStringList antes = Huella();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        servicios.Limpiar();
        caso.guion();
        Clic(aceptar);
        EXPECT_EQ(servicios.Textos(), caso.textos);
        // An unused answer would mean that the opening stopped earlier than the case intends.
        EXPECT_EQ(servicios.RespuestasPendientes(), 0);
        EXPECT_EQ(Huella(), antes);
        EXPECT_FALSE(QFile::exists(Ruta("bdQuma_2026.mdb")));
        EXPECT_TRUE(aceptar->isEnabled());
        EXPECT_TRUE(aceptar->hasFocus());
        EXPECT_EQ(EtapaActual, 12);
    }

    // Un Back Up que falla al escribirse tampoco deja seguir.
    servicios.Limpiar();
    servicios.Responder({true, true, true});
    servicios.ElegirArchivos({Ruta("bloqueo/dentro.qum")});
    Clic(aceptar);
    // The three questions and the failure notice, without the question about continuing.
    ASSERT_EQ(servicios.Textos().size(), 4);
    EXPECT_TRUE(servicios.Textos()[3].startsWith("No se pudo crear la carpeta del Back Up"));
    EXPECT_EQ(Huella(), antes);
    EXPECT_TRUE(aceptar->isEnabled());
}

// Goes through the whole opening and checks the copies of the old period, the rows of the new one,
// the values in memory and the state of the window and menu.
TEST_F(VentanaGestiones, LaAperturaCompletaDejaLaGestionNuevaSuArchivoYSusMenus)
{
    SembrarReportesFinAnio();
    SembrarSuministro(1);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.50"));
    SembrarMovimiento(1, 1, 12, 1, 0, QDate(2026, 5, 5));
    Insertar("TblSaldos", {{"SalId", 1}, {"SalTip", 1}});
    ASSERT_TRUE(AbrirDesdeMenu());
    Preparar();
    const QStringList antes = Huella();
    // No a seguir y No a cancelar: la apertura sigue.
    servicios.Responder({true, true, true, false, false});
    servicios.ElegirArchivos({Ruta("respaldos/antes")});
    Clic(aceptar);

    EXPECT_EQ(servicios.Textos(),
              (QStringList{kAbrir, kSeguro, kPideBackUp, kBackUpGuardado, kContinuar, kCancelarApertura, kAbierta}));
    EXPECT_EQ(servicios.TitulosDialogos(), QStringList{"Guardar Back Up (Sistema QUMA)"});
    // The four copies must match the base as it was before accepting, so they are made before the
    // new period changes anything. The last one is written without a dialog, and its name ends
    // with the level and institution code.
    EXPECT_EQ(HuellaTablas(Ruta("bdQuma_2026.mdb")), antes);
    EXPECT_EQ(HuellaTablas(Ruta("bdRespaldo.mdb")), antes);
    EXPECT_EQ(HuellaTablas(Ruta("respaldos/antes")), antes);
    EXPECT_EQ(HuellaTablas(Ruta("Seguridad/bdQumaAntesAbrir2027_CRU-123.qum")), antes);
    // The row of the closed period points to its copy and keeps its counters, here one essential
    // supply.
    EXPECT_EQ(Filas("TblGestion", "GesId = 4 AND GesAct = 0 AND GesDir = '\\bdQuma_2026.mdb' AND GesMee = 1"), 1);
    EXPECT_EQ(Filas("TblGestion", "GesId = 5 AND GesNro = 2027 AND GesAct = 1"), 1);
    // The 12 units in stock pass to the new period as one movement.
    EXPECT_EQ(Filas("TblMovimiento", "MvsId = 20 AND MovPos = 12"), 1);
    EXPECT_EQ(Filas("TblSaldos"), 1);
    // The year and stage in memory advance with the database, from 2026 to 2027 and from 12 to 13.
    EXPECT_EQ(GestionActual, 2027);
    EXPECT_EQ(EtapaActual, 13);

    // La ventana queda hecha: la gestión cerrada y la abierta, nada más que Cancelar.
    EXPECT_EQ(vfxGes->Texto(1, 4), "Cerrada");
    EXPECT_EQ(vfxGes->Texto(2, 4), "Abierta");
    EXPECT_EQ(ColorFondo(txtGes), kColorCeleste);
    EXPECT_EQ(vfxGes->ColorSeleccion(), kColorCeleste);
    EXPECT_FALSE(vfxGes->isEnabled());
    EXPECT_FALSE(aceptar->isEnabled());
    EXPECT_FALSE(nuevo->isEnabled());
    EXPECT_TRUE(cancelar->hasFocus());
    EXPECT_EQ(ColorFondo(cancelar), kColorAmarillo);
    EXPECT_TRUE(ventana->isEnabled());

    Clic(cancelar);
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mdi->findChild<FrmAdmHerGes*>(), nullptr);
    // Stage 13 no longer allows the entry, and its text already names the following year.
    EXPECT_FALSE(Opcion("MnuAdmHerGes")->isEnabled());
    EXPECT_EQ(Opcion("MnuAdmHerGes")->text(), "Abrir Gestión 2028");
}

// Dos copias del programa: ésta prepara la apertura (Nuevo) y otra, con su propia conexión,
// pasa las existencias de ALFA a GAMA (como Transferir en Configuraciones) antes de Aceptar.
// La gestión nueva lleva lo que la base tiene al confirmar: GAMA con lo que era de ALFA.
TEST_F(VentanaGestiones, LoQueOtraCopiaTransfiereTrasNuevoPasaALaGestionNueva)
{
    SembrarReportesFinAnio();
    SembrarSuministro(1);
    SembrarSuministro(3);
    SembrarLote(1, QStringLiteral("L1"), QStringLiteral("1.50"));
    SembrarLote(2, QStringLiteral("L2"), QStringLiteral("1.50"));
    // Supply 1 ends with 20 units in one lot and 40 in the other; supply 3 starts with none.
    SembrarMovimiento(1, 1, 20, 1, 0, QDate(2026, 5, 5));
    SembrarMovimiento(1, 2, 40, 1, 0, QDate(2026, 6, 5));
    ASSERT_TRUE(AbrirDesdeMenu());
    Preparar();
    {
        // The block closes the second connection before accepting. The transaction is declared
        // after the connection, so it is destroyed first.
        auto otra = Abrir();
        Transaccion transferencia(*otra);
        otra->Ejecutar("UPDATE TblMovimiento SET SelId = 3 WHERE SelId = 1");
        otra->Ejecutar("UPDATE TblSeleccion SET SelAct = 0 WHERE SelId = 1");
        transferencia.Confirmar();
    }
    // The fourth Yes agrees to continue, so the question about cancelling does not appear.
    servicios.Responder({true, true, true, true});
    servicios.ElegirArchivos({Ruta("respaldos/antes")});
    Clic(aceptar);

    EXPECT_EQ(servicios.Textos(), (QStringList{kAbrir, kSeguro, kPideBackUp, kBackUpGuardado, kContinuar, kAbierta}));
    // Both lots arrive under supply 3 with their quantities, and nothing is left under supply 1,
    // although the window was prepared before the transfer.
    EXPECT_EQ(InventarioEscrito(), "3 L1 20,3 L2 40");
    auto cerrada = Abrir(QStringLiteral("bdQuma_2026.mdb"));
    // The copy of the closed period includes the transfer as well: 20 + 40 = 60.
    EXPECT_EQ(cerrada->Valor("SELECT sum(MovEnt) FROM TblMovimiento WHERE SelId = 3").toInt(), 60);
    EXPECT_EQ(EtapaActual, 13);
}

}  // namespace
