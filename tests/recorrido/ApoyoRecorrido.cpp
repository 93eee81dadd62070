/*
 * Supports tests that work through a whole installation by typing and clicking in its real
 * windows. Instalacion picks the program folder and creates its database if needed, Ingresar logs
 * in and keeps the main window in mdi, and Abrir returns windows opened from its menu. The
 * remaining helpers act on those windows or read the database directly to check what was saved.
 * The order matters: without a login mdi is null and Abrir fails, and changing installation ends
 * the session first.
 */
#include "ApoyoRecorrido.h"

#include "database/CrearBaseDatos.h"
#include "reference/ArchivoActualizacion.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/Programa.h"
#include "shared/ValoresCompartidos.h"
#include "shared/ValoresEtapa.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmLog.h"
#include "shell/FrmMdi.h"
#include "support/ManejoDocumento.h"
#include "support/UsuarioSimulado.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

RecorridoPrueba::RecorridoPrueba() = default;

// Closes the session while the base fixture still exists, since base parts are destroyed after
// this body.
RecorridoPrueba::~RecorridoPrueba() { Salir(); }

// The session and the connection of the previous installation are closed before the folder
// changes, because RutaPrograma is used below to find the files of the new one.
void RecorridoPrueba::Instalacion(const QString& nombre)
{
    Salir();
    CerrarBaseDatos();
    ReiniciarValoresCompartidos();
    const QString carpetaInstalacion = Ruta(nombre);
    FijarCarpetaPrograma(carpetaInstalacion);
    // An existing database is kept with its data, so a test can leave an installation and come
    // back to it.
    if (QFile::exists(RutaPrograma(kArchivoBaseDatos))) return;
    // Una instalación nueva: la base tal como se entrega, las plantillas de los reportes y
    // las actualizaciones de muestra al lado del programa.
    QDir().mkpath(carpetaInstalacion);
    CrearBaseDatos(RutaPrograma(kArchivoBaseDatos));
    const QDir reportes(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    QDir().mkpath(RutaPrograma("Reportes"));
    for (const QString& plantilla : reportes.entryList(QDir::Files))
        QFile::copy(reportes.filePath(plantilla), RutaPrograma("Reportes/" + plantilla));
    EscribirActualizacionesMuestra(QStringLiteral(QUMA_RECURSOS "/../tools/actualizaciones/datos"),
                                   RutaPrograma("Actualizaciones"));
}

void RecorridoPrueba::Ingresar(const QString& usuario, const QString& clave, std::initializer_list<bool> respuestas)
{
    // The pointer becomes null if the login window is destroyed on its own, and the delete below
    // then does nothing.
    QPointer<FrmLog> ingreso = new FrmLog;
    ingreso->show();
    QApplication::setActiveWindow(ingreso);
    // Answers are queued before the click, because the questions come up while the click is being
    // handled. All of them must be used by the end.
    servicios.Responder(respuestas);
    QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtUsu"), usuario);
    QTest::keyClicks(ingreso->findChild<QLineEdit*>("TxtCon"), clave);
    QTest::mouseClick(ingreso->findChild<QPushButton*>("CmdAceptar"), Qt::LeftButton);
    ProcesarEventos();
    EXPECT_EQ(servicios.RespuestasPendientes(), 0) << Mostrado().toStdString();
    mdi = FrmMdi::Principal();
    ASSERT_NE(mdi, nullptr) << Mostrado().toStdString();
    QApplication::setActiveWindow(mdi);
    delete ingreso.data();
    ProcesarEventos();
}

void RecorridoPrueba::Salir()
{
    // Deleting a null pointer does nothing, so this can be called with no session open.
    delete FrmMdi::Principal();
    mdi = nullptr;
    // Handling events can queue further ones, so several rounds are run.
    for (int vuelta = 0; vuelta < 3; ++vuelta) ProcesarEventos();
}

QWidget* RecorridoPrueba::Abrir(const QString& codigo, const QString& opcion)
{
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and null returned by hand.
    EXPECT_NE(mdi, nullptr);
    if (!mdi) return nullptr;
    QApplication::setActiveWindow(mdi);
    servicios.Limpiar();
    // By default the menu entry is "Mnu" plus the window code; opcion replaces it when the entry
    // is named otherwise. VentanaActual is compared with the code in both cases.
    const QString entrada = opcion.isEmpty() ? "Mnu" + codigo : opcion;
    EXPECT_TRUE(mdi->EntradaHabilitada(entrada)) << entrada.toStdString() << " en la etapa " << EtapaActual;
    if (!mdi->EjecutarEntrada(entrada)) return nullptr;
    ProcesarEventos();
    QMdiSubWindow* hija = mdi->AreaVentanas()->activeSubWindow();
    QWidget* ventana = hija ? hija->widget() : nullptr;
    EXPECT_NE(ventana, nullptr) << entrada.toStdString();
    EXPECT_EQ(VentanaActual, codigo);
    return ventana;
}

// A window may need more than one click to close, so up to three are tried. The QPointer tells
// whether the window was destroyed in between, and the caller's pointer is cleared so that it is
// not used again.
void RecorridoPrueba::Cerrar(QWidget*& ventana)
{
    QPointer<QWidget> abierta(ventana);
    for (int vez = 0; vez < 3 && abierta && abierta->isVisible(); ++vez) {
        QApplication::setActiveWindow(mdi);
        QTest::mouseClick(Control<QPushButton>(abierta, "CmdCancelar"), Qt::LeftButton);
        ProcesarEventos();
    }
    EXPECT_TRUE(abierta.isNull() || !abierta->isVisible());
    ventana = nullptr;
}

void RecorridoPrueba::Clic(QWidget* ventana, const char* boton)
{
    auto* control = Control<QPushButton>(ventana, boton);
    ASSERT_NE(control, nullptr);
    // A disabled button ignores the click, and the test would otherwise continue as if it had been
    // pressed.
    ASSERT_TRUE(control->isEnabled()) << boton;
    QTest::mouseClick(control, Qt::LeftButton);
    ProcesarEventos();
}

void RecorridoPrueba::Escribir(QWidget* ventana, const char* caja, const QString& texto)
{
    QLineEdit* control = Control(ventana, caja);
    ASSERT_NE(control, nullptr);
    control->setFocus();
    // Selecting and pressing Backspace sends real key events, so the window sees an edit by the
    // user, which clear() would not signal as textEdited.
    control->selectAll();
    QTest::keyClick(control, Qt::Key_Backspace);
    Teclear(control, texto);
}

void RecorridoPrueba::Elegir(QWidget* ventana, const char* combo, const QString& texto)
{
    auto* control = Control<QComboBox>(ventana, combo);
    ASSERT_NE(control, nullptr);
    // Algunas listas se llenan cuando toman el foco.
    control->setFocus();
    ProcesarEventos();
    // MatchFixedString compares the whole text without regard to case.
    const int indice = control->findText(texto, Qt::MatchFixedString);
    QStringList textos;
    for (int i = 0; i < control->count(); ++i) textos << control->itemText(i);
    ASSERT_GE(indice, 0) << combo << ": " << texto.toStdString() << " no está en " << textos.join('|').toStdString();
    // Con las flechas, como el usuario: la ventana oye la elección.
    if (control->currentIndex() < 0) QTest::keyClick(control, Qt::Key_Down);
    // From index 0 to 2 this sends two Down keys; the next loop goes back with Up. Both are
    // limited by the number of items, so a list that does not move ends in the check below instead
    // of looping forever.
    for (int vez = 0; vez < control->count() && control->currentIndex() < indice; ++vez)
        QTest::keyClick(control, Qt::Key_Down);
    for (int vez = 0; vez < control->count() && control->currentIndex() > indice; ++vez)
        QTest::keyClick(control, Qt::Key_Up);
    EXPECT_EQ(control->currentIndex(), indice) << combo;
    ProcesarEventos();
}

void RecorridoPrueba::Aceptar(QWidget* ventana, const std::vector<bool>& respuestas, const char* boton)
{
    servicios.Limpiar();
    // Queued one by one in order, since a vector cannot be turned into an initializer list.
    for (bool respuesta : respuestas) servicios.Responder({respuesta});
    Clic(ventana, boton);
    EXPECT_EQ(servicios.RespuestasPendientes(), 0) << Mostrado().toStdString();
}

// Called while the selector is being shown, inside the click that opened it. The search starts at
// row 1 because row 0 holds the headings, and the first matching row wins.
void RecorridoPrueba::TomarFilaConTexto(QWidget* selector, const QString& texto)
{
    Grilla* lista = Lista(selector);
    int encontrada = -1;
    for (int fila = 1; fila < lista->Filas() && encontrada < 0; ++fila)
        for (int columna = 0; columna < lista->Columnas(); ++columna)
            if (lista->Texto(fila, columna).compare(texto, Qt::CaseInsensitive) == 0) encontrada = fila;
    if (encontrada < 0) {
        QStringList filas;
        // The failure message shows the headings and up to three rows, enough to see what the list
        // held.
        for (int fila = 0; fila < lista->Filas() && fila < 4; ++fila) {
            QStringList celdas;
            for (int columna = 0; columna < lista->Columnas(); ++columna) celdas << lista->Texto(fila, columna);
            filas << celdas.join('|');
        }
        ADD_FAILURE() << texto.toStdString() << " no está en " << filas.join(" / ").toStdString();
        return;
    }
    lista->FijarFila(encontrada);
    lista->setFocus();
    QApplication::processEvents();
    QTest::mouseClick(Control<QPushButton>(selector, "CmdAceptar"), Qt::LeftButton);
}

QVariant RecorridoPrueba::Valor(const QString& sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    return ConexionActual().Valor(sql.toStdString(), valores);
}

// Gives one string per record with its columns joined by "|", so three columns read as "a|b|c"; a
// query without records gives an empty list.
QStringList RecorridoPrueba::Filas(const QString& sql, const QVariantList& valores)
{
    AbrirBaseDatos();
    QStringList filas;
    Consulta consulta(ConexionActual(), sql.toStdString(), valores);
    while (consulta.Siguiente()) {
        QStringList celdas;
        for (int c = 0; c < consulta.Columnas(); ++c) celdas << consulta.Texto(c);
        filas << celdas.join('|');
    }
    return filas;
}

// The highest RstId is the latest record, whatever its stage code.
int RecorridoPrueba::EtapaGuardada() { return Entero("SELECT RstCod FROM TblRestriccion ORDER BY RstId DESC LIMIT 1"); }

// The hour is set to 9:00, so results do not depend on when the test runs.
void RecorridoPrueba::Hoy(const QDate& dia) { FijarAhora(QDateTime(dia, QTime(9, 0))); }
