/*
 * Lets a test work the main window as a user would: open a screen by its shortcut, press buttons,
 * choose in combos, and read back grids, marked establishments and the last workbook. PulsarAtajo
 * creates the window kept in mdi, so it comes before the other actions on the window.
 */
#include "ApoyoVentanaMonitoreo.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

VentanaMonitoreoPrueba::VentanaMonitoreoPrueba()
{
    EscribirBase(ConexionActual(),
                 "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) VALUES (5, 'Luis', 'Choque', "
                 "'Flores', "
                 "1)");
    EscribirBase(ConexionActual(), "UPDATE TblUsuarios SET DsrId = 5 WHERE UsuId = 0");
    UsuarioActual = 0;
    GestionActual = 2026;
    VentanaActual = QStringLiteral("Mdi");
    QDir().mkpath(Ruta("Reportes"));
    const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    // Only templates with these three prefixes reach the test's folder; a report with another
    // prefix needs its pattern here. The folder is made first because QFile::copy does not create
    // it.
    for (const QString& plantilla : recursos.entryList({"MonPun*.zok", "MonSum*.zok", "MonSup*.zok"}, QDir::Files))
        QFile::copy(recursos.filePath(plantilla), Ruta("Reportes/" + plantilla));
}

VentanaMonitoreoPrueba::~VentanaMonitoreoPrueba()
{
    // The window goes first, while the globals still hold its values. Objects released with
    // deleteLater wait for the event loop, so their deletion is forced here and does not spill
    // into the next test.
    mdi.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EtapaActual = 0;
    GestionActual = 0;
}

void VentanaMonitoreoPrueba::PulsarAtajo(Qt::Key atajo, int etapa)
{
    // The stage is set before the window is built and the menu profile applied, so both find it in
    // place.
    EtapaActual = etapa;
    mdi = std::make_unique<FrmMdi>();
    mdi->resize(1280, 800);
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    mdi->AplicarPerfilMenu();
    QTest::keyClick(mdi->PicSho(), atajo, Qt::ControlModifier);
}

void VentanaMonitoreoPrueba::Pulsar(const char* boton)
{
    QApplication::setActiveWindow(mdi.get());
    QTest::mouseClick(Control<QPushButton>(boton), Qt::LeftButton);
}

// A failed ASSERT leaves only this function, and the calling test goes on. Choosing the text that
// is already current emits no change signal.
void VentanaMonitoreoPrueba::Elegir(const char* nombre, const QString& texto)
{
    QComboBox* combo = Combo(nombre);
    ASSERT_NE(combo, nullptr) << nombre;
    QApplication::setActiveWindow(mdi.get());
    combo->setFocus(Qt::TabFocusReason);
    const int posicion = combo->findText(texto);
    ASSERT_GE(posicion, 0) << nombre << " " << texto.toStdString();
    combo->setCurrentIndex(posicion);
}

void VentanaMonitoreoPrueba::Enter(const char* nombre)
{
    QApplication::setActiveWindow(mdi.get());
    Combo(nombre)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Combo(nombre), Qt::Key_Return);
}

QStringList VentanaMonitoreoPrueba::Elementos(const char* nombre) const
{
    QStringList textos;
    const QComboBox* combo = Combo(nombre);
    for (int i = 0; i < combo->count(); ++i) textos << combo->itemText(i);
    return textos;
}

QStringList VentanaMonitoreoPrueba::Fila(const Grilla* grilla, int fila) const
{
    QStringList textos;
    for (int columna = 0; columna < grilla->Columnas(); ++columna) textos << grilla->Texto(fila, columna);
    return textos;
}

LectorXlsx VentanaMonitoreoPrueba::UltimoLibro() const
{
    // With no file opened the index is -1, and value() then gives a default element instead of
    // reading out of range.
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}

// The seed inserts each establishment with EstCla 0, so the codes returned are those marked during
// the test.
QStringList VentanaMonitoreoPrueba::Marcados()
{
    AbrirBaseDatos();
    return Filas("SELECT EstCod FROM TblEstablecimientos WHERE EstCla = 1 ORDER BY EstCod");
}
