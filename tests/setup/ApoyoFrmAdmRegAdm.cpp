/*
 * Prepares a database with a small health network and a main window, then drives that window
 * through its menu, mouse and keyboard. Global session values are set before the window is built,
 * because they outlive a single test. Opening a window from the menu fills the shared window and
 * button pointers that later clicks use, while the database helpers open the connection themselves
 * and leave it open for the caller to close.
 */
#include "ApoyoFrmAdmRegAdm.h"

#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmMdi.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

InstitucionPrueba::InstitucionPrueba()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    EscribirGuionBase(bd,
                      "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('02', 'LA PAZ', 'LPZ');"
                      "INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('01', 'CHUQUISACA', 'CHQ');"
                      "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('201', '02', 'RED NORTE');"
                      "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('202', '02', 'RED SUR');"
                      "INSERT INTO TblRedes (RedCod, DepCod, RedNom) VALUES ('101', '01', 'RED CENTRO');"
                      "INSERT INTO TblMunicipios (MunCod, ProCod, MunNom) VALUES ('20101', '201', 'EL ALTO');"
                      "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (1, 'MÉDICO');"
                      "INSERT INTO TblProfesiones (PrfId, PrfNom) VALUES (2, 'ENFERMERA');"
                      "INSERT INTO TblCargos (CarId, CarNom) VALUES (1, 'DIRECTOR');"
                      "INSERT INTO TblCargos (CarId, CarNom) VALUES (2, 'RESPONSABLE DE FARMACIA');");
    VentanaActual = QStringLiteral("Mdi");
    NombreUsuario = QStringLiteral("QUMA");
    UsuarioActual = 0;
    TipoManejoInformacion = 0;
    NivelConsolidacion = 0;
    EtapaActual = 0;
    CerrarBaseDatos();
    mdi = std::make_unique<FrmMdi>();
    mdi->show();
    QApplication::setActiveWindow(mdi.get());
}

InstitucionPrueba::~InstitucionPrueba()
{
    // The main window goes first, so that deletions its destruction leaves pending are delivered
    // by Descargar before the fixture ends.
    mdi.reset();
    Descargar();
}

void InstitucionPrueba::FijarEtapa(int etapa)
{
    AbrirBaseDatos();
    // The row id is derived from the stage, so stage 7 is stored as row 107.
    EscribirBase(ConexionActual(), "INSERT INTO TblRestriccion (RstId, RstCod, RstFch) VALUES (?, ?, ?)",
                 {etapa + 100, etapa, QDate(2026, 12, 1)});
    EtapaActual = etapa;
    mdi->AplicarPerfilMenu();
}

// There is no WHERE, so the level is written to all rows of the table; unlike FijarEtapa, the menu
// profile is not applied again.
void InstitucionPrueba::FijarNivel(int nivel) { Ejecutar("UPDATE TblAdministrativos SET AdmNiv = ?", {nivel}); }

QWidget* InstitucionPrueba::AbrirDesdeMenu(const QString& opcion)
{
    // Cleared first so that a refused option cannot leave the previous window as the current one;
    // Control searches inside this pointer, so it must be set before the buttons are looked up.
    ventana = nullptr;
    if (!mdi->EjecutarEntrada(opcion)) return nullptr;
    if (QMdiSubWindow* hija = mdi->AreaVentanas()->activeSubWindow()) ventana = hija->widget();
    if (!ventana) return nullptr;
    nuevo = Control<QPushButton>("CmdNuevo");
    aceptar = Control<QPushButton>("CmdAceptar");
    cancelar = Control<QPushButton>("CmdCancelar");
    return ventana;
}

QVariant InstitucionPrueba::Valor(const char* sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    return ConexionActual().Valor(sql, valores);
}

void InstitucionPrueba::Ejecutar(const char* sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    EscribirBase(ConexionActual(), sql, valores);
}

int InstitucionPrueba::Filas(const char* tabla)
{
    return Valor((std::string("SELECT count(*) FROM ") + tabla).c_str()).toInt();
}

void InstitucionPrueba::Descargar()
{
    // Deferred deletions are asked for by type, since ordinary event processing can leave them
    // waiting; the extra passes catch those posted by earlier ones.
    for (int vuelta = 0; vuelta < 3; ++vuelta) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void InstitucionPrueba::Clic(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }

void InstitucionPrueba::Elegir(QComboBox* combo, const QString& texto)
{
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    // Bounded by the item count, so a missing text stops at the last item and fails the assertion
    // instead of looping forever; an item at index 2 takes two Down presses.
    for (int i = 0; i < combo->count() && combo->currentText() != texto; ++i) QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(combo->currentText(), texto) << combo->objectName().toStdString();
}
