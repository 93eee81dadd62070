/*
 * Seeds a database, opens the main window on it and drives the modification window with simulated
 * clicks and keys. Abrir opens that window from a menu code and keeps it in a guarded pointer; the
 * helpers that look up its controls go through that pointer, so Abrir has to come first. A row is
 * changed by taking it with Tomar, editing the control that receives it and clicking CmdAgregar,
 * and Aceptar then submits the record.
 */
#include "ApoyoFrmAdmMod.h"

#include "lists/widgets/FrmOtrLisPun.h"
#include "shared/Claves.h"
#include "shared/Conexion.h"
#include "shared/Etapas.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "shell/Ventanas.h"
#include "support/UsuarioSimulado.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

// The rows come first, then the session globals, then the main window, so that FrmMdi and its menu
// profile are built with user 1, ANA, already in place.
ModificacionPrueba::ModificacionPrueba()
{
    CrearBasePrincipal();
    EscribirGuionBase(
        Base(),
        "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('07', 'SANTA CRUZ', 'SC'), "
        "('01', 'CHUQUISACA', 'CH');"
        "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MEDICO'), (2, 'ENFERMERA');"
        "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'RESPONSABLE DE FARMACIA'), (2, 'DIRECTOR');"
        "INSERT INTO TblGestion (GesId, GesNro, GesDir, GesFch, GesAct) VALUES (1, 2026, '0', '2026-01-02', 1);"
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrIde, DepCod, PrfId, CarId, DsrCel, DsrCor, "
        "DsrSts, DsrAct) VALUES (1, 'ANA', 'PEÑA', 'ROJAS', '456789', '07', 1, 2, '7123456', 'ana@salud.bo', 1, 1), "
        "(2, 'LUIS', 'CHOQUE', 'FLORES', '111', '01', 2, 1, '7000000', 'luis@salud.bo', 1, 1);"
        "INSERT INTO TblUsuarios (UsuId, UsuNom, UsuBus, DsrId, UsuVe1, UsuVe2, UsuVe3, UsuVe4, UsuVe5, UsuVe6, "
        "UsuAct) VALUES (1, 'ANA', 1, 1, 'AlmRepSdo', '0', '0', '0', '0', 'AdmModUsu', 1), "
        "(2, 'LUIS', 0, 2, '0', '0', '0', '0', '0', '0', 1);"
        "INSERT INTO TblPuntos (PunId, PunTip, PunCod, PunNom, PunMax, PunMin, PunCla, PunNiv, PunTno, PunEnv, "
        "PunSts, PunAct) VALUES (1, 0, '100', 'VILLA ADELA', '4.5', '1.5', 'C.S.', 'Primer Nivel', "
        "'Establecimiento de Salud', 'Registro Manual', 0, 1), (2, 0, '200', 'DEL NORTE', '4', '2', 'H.B.', "
        "'Segundo Nivel', 'Establecimiento de Salud', 'Archivo de Consolidación', 1, 0);");
    EscribirBase(Base(), "UPDATE TblUsuarios SET UsuPsw = ? WHERE UsuId IN (1, 2)", {ResumenClave("CLAVE1")});
    for (int etapa = 1; etapa <= 6; ++etapa) RegistrarEtapa(etapa);
    UsuarioActual = 1;
    NombreUsuario = "ANA";
    NivelConsolidacion = 1;
    NombreFuenteS = "SUMI";
    NombreFuenteP = "SSPAM";
    VentanaActual = "Mdi";
    mdi = new FrmMdi;
    mdi->show();
    QApplication::setActiveWindow(mdi);
    mdi->AplicarPerfilMenu();
}

ModificacionPrueba::~ModificacionPrueba()
{
    DescargarVentanas<FrmLog>();
    delete FrmMdi::Principal();
    Descargar();
}

// Opens the connection before handing it out, because ConexionActual throws when none is open.
BaseDatos& ModificacionPrueba::Base()
{
    AbrirBaseDatos();
    return ConexionActual();
}

// Delivers pending deleteLater requests explicitly, since processEvents does not. Three rounds
// also cover objects whose destruction posts further deferred deletes.
void ModificacionPrueba::Descargar()
{
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Changes only the stage held in memory; without reapplying the profile the menu would keep the
// options of the earlier stage.
void ModificacionPrueba::Etapa(int etapa)
{
    EtapaActual = etapa;
    mdi->AplicarPerfilMenu();
}

void ModificacionPrueba::Abrir(const char* codigo)
{
    ASSERT_TRUE(AbrirVentanaOpcion(codigo)) << codigo;
    ventana = mdi->findChild<FrmAdmMod*>();
    ASSERT_NE(ventana, nullptr);
}

// Deferred deletes are flushed here so that a closed window is gone before the next Abrir searches
// mdi with findChild, which could otherwise return the old one.
void ModificacionPrueba::Cerrar()
{
    AplicarPerfilMenu();
    CerrarVentana(ventana);
    Descargar();
}

void ModificacionPrueba::Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void ModificacionPrueba::Nuevo(const QString& punto)
{
    if (!punto.isEmpty()) {
        // Queued before the click on CmdNuevo because the list opens inside that click and holds
        // control until it is answered; the timer fires in the list's own event loop.
        QTimer::singleShot(0, [punto] {
            auto listas = VentanasDeClase<FrmOtrLisPun>();
            ASSERT_EQ(listas.size(), 1);
            FrmOtrLisPun* lista = listas.first();
            auto* grilla = lista->findChild<Grilla*>("VfxLis");
            for (int fila = 1; fila < grilla->Filas(); ++fila)
                if (grilla->Texto(fila, 1) == punto) grilla->FijarFila(fila);
            QApplication::setActiveWindow(lista);
            grilla->setFocus();
            QApplication::processEvents();
            Clic(lista->findChild<QPushButton*>("CmdAceptar"));
        });
    }
    Clic(Boton("CmdNuevo"));
    QApplication::processEvents();
}

void ModificacionPrueba::NuevoDesdeLista(const QString& clave)
{
    QTimer::singleShot(0, [clave] {
        auto* selector = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(selector, nullptr);
        if (clave.isEmpty()) {
            selector->reject();
            return;
        }
        auto* grilla = selector->findChild<Grilla*>("VfxLis");
        for (int fila = 1; fila < grilla->Filas(); ++fila)
            if (grilla->Texto(fila, 0) == clave) grilla->FijarFila(fila);
        // When no row has the key the current row stays as it was, so this check stops before
        // Enter could deliver a different record.
        ASSERT_EQ(grilla->Texto(grilla->Fila(), 0), clave);
        QApplication::setActiveWindow(selector);
        grilla->setFocus();
        QApplication::processEvents();
        QTest::keyClick(grilla, Qt::Key_Return);
    });
    Clic(Boton("CmdNuevo"));
    QApplication::processEvents();
}

void ModificacionPrueba::Tomar(int fila)
{
    // Keyboard focus only takes effect in the active window, and pending events are processed
    // before Enter so that the key arrives with the requested row already current.
    QApplication::setActiveWindow(mdi);
    Filas()->setFocus();
    Filas()->FijarFila(fila);
    QApplication::processEvents();
    QTest::keyClick(Filas(), Qt::Key_Return);
}

void ModificacionPrueba::CambiarTexto(int fila, const QString& texto)
{
    Tomar(fila);
    auto* caja = Control("TxtReg");
    caja->clear();
    Teclear(caja, texto);
    Clic(Boton("CmdAgregar"));
}

void ModificacionPrueba::CambiarLista(int fila, const QString& texto)
{
    Tomar(fila);
    auto* combo = Control<QComboBox>("CboReg");
    const int posicion = combo->findText(texto);
    // findText gives -1 for a missing text; the expectation reports it without stopping, and index
    // -1 leaves the combo with no selection.
    EXPECT_GE(posicion, 0) << texto.toStdString();
    combo->setCurrentIndex(posicion);
    Clic(Boton("CmdAgregar"));
}

void ModificacionPrueba::Aceptar(std::initializer_list<bool> respuestas)
{
    // The replies are loaded before the click because the questions are asked while it is being
    // handled.
    servicios.Responder(respuestas);
    QApplication::setActiveWindow(mdi);
    Clic(Boton("CmdAceptar"));
}
