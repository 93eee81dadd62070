/*
 * Sets up an institution at stage 6 with its main window, and gives tests the means to open
 * windows by code, press controls and compare data as text. Database rows and grid rows are both
 * flattened to strings joined by "|", so a test can compare whole lists at once. The window found
 * on opening is kept for later control lookups.
 */
#include "ApoyoFrmAdmRegPrgNoe.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/DatosIngreso.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>

RegistroPropioPrueba::RegistroPropioPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    EscribirBase(ConexionActual(),
                 "UPDATE TblAdministrativos SET AdmNiv = 1, AdmCod = 'INS-01', AdmUlt = '2026-11-30', "
                 "AdmHra = '08:00:00'");
    CargarDatosAdministrativos();
    GestionActual = 2026;
    UsuarioActual = 1;
    NombreUsuario = QStringLiteral("ANA");
    TipoManejoInformacion = 0;
    VentanaActual = QStringLiteral("Mdi");
    mdi = std::make_unique<FrmMdi>();
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
    // Here the stage is set in memory only, with no row written to the database, and it must be in
    // place before the menu profile is applied.
    EtapaActual = 6;
    mdi->AplicarPerfilMenu();
    // Drops whatever messages the setup produced, so a test sees just its own.
    servicios.Limpiar();
}

RegistroPropioPrueba::~RegistroPropioPrueba()
{
    mdi.reset();
    Descargar();
}

QWidget* RegistroPropioPrueba::AbrirVentana(const QString& codigo)
{
    EXPECT_TRUE(mdi->AbrirVentanaOpcion(codigo)) << codigo.toStdString();
    ventana = nullptr;
    // Hidden windows are skipped; if several are visible, the last one in the list wins.
    for (QMdiSubWindow* hija : mdi->findChildren<QMdiSubWindow*>())
        if (hija->widget() && hija->widget()->isVisible()) ventana = hija->widget();
    EXPECT_NE(ventana, nullptr) << codigo.toStdString();
    return ventana;
}

void RegistroPropioPrueba::Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void RegistroPropioPrueba::Enter(QWidget* control) { QTest::keyClick(control, Qt::Key_Return); }

void RegistroPropioPrueba::Descargar()
{
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RegistroPropioPrueba::Ejecutar(std::string_view sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    return EscribirBase(ConexionActual(), sql, valores);
}

QStringList RegistroPropioPrueba::Filas(std::string_view sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    Consulta consulta(ConexionActual(), sql, valores);
    QStringList filas;
    while (consulta.Siguiente()) {
        QStringList columnas;
        // An empty column still keeps its place: 3, empty and X give "3||X".
        for (int i = 0; i < consulta.Columnas(); ++i) columnas << consulta.Texto(i);
        filas << columnas.join(QLatin1Char('|'));
    }
    return filas;
}

QStringList RegistroPropioPrueba::FilasGrilla(const Grilla* grilla)
{
    QStringList filas;
    // Starts after the fixed rows, so headings are left out, but columns start at 0 and fixed ones
    // are included.
    for (int fila = grilla->FilasFijas(); fila < grilla->Filas(); ++fila) {
        QStringList celdas;
        for (int columna = 0; columna < grilla->Columnas(); ++columna) celdas << grilla->Texto(fila, columna);
        filas << celdas.join(QLatin1Char('|'));
    }
    return filas;
}
