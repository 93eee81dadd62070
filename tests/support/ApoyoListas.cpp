/*
 * Gives list-window tests a loaded database, known session globals and helpers that work the
 * window as a user would. A test opens a window by its code, loads it through the new button and
 * any menus, searches by column, and reads the grid back as text. Clicks and keys drain pending
 * events before returning, so the state can be checked straight away. Messages and opened
 * workbooks are read from the recorded services, and the window is held through a pointer that
 * becomes null when the window is destroyed.
 */
#include "support/ApoyoListas.h"

#include "platform/widgets/Grilla.h"
#include "shared/BaseDatos.h"
#include "shared/Conexion.h"
#include "shared/ValoresIngreso.h"
#include "shared/ValoresMenu.h"
#include "shared/ValoresVentanaPrincipal.h"
#include "shell/Ventanas.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>

namespace {

// Processing events does not by itself run deletions deferred outside an event loop, so they are
// sent explicitly. Without that, a closed window would still exist when the test goes on.
void Procesar()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void PrintTo(const CasoLista& caso, std::ostream* salida)
{
    *salida << caso.codigo << " " << caso.menus.join('/').toStdString() << " " << caso.columna.toStdString();
}

PruebaListas::PruebaListas()
{
    CrearBasePrincipal();
    AbrirBaseDatos();
    BaseDatos& bd = ConexionActual();
    // Groups the sample rows so that they are stored together by the confirmation below.
    Transaccion transaccion(bd);
    // The department and the responsible person go in first, because the administrative row
    // updated next refers to both by their keys, '2' and 1.
    bd.Ejecutar("INSERT INTO TblDepartamentos (DepCod, DepNom, DepSgs) VALUES ('2', 'LA PAZ', 'LPZ')");
    bd.Ejecutar("INSERT INTO TblResponsables (ResId, ResNom, ResApe, ResApm) VALUES (1, 'Ana', 'Mamani', 'Quispe')");
    bd.Ejecutar(
        "UPDATE TblAdministrativos SET DepCod = '2', AdmRed = 'Red Norte', AdmMun = 'El Alto', "
        "AdmCla = 'Hospital', AdmIns = 'del Norte', ResId = 1");
    bd.Ejecutar(
        "INSERT INTO TblDispensadores (DsrId, DsrNom, DsrApe, DsrApm, DsrSts) "
        "VALUES (5, 'Luis', 'Choque', 'Flores', 1)");
    // La cuenta del primer ingreso, sin búsqueda automática.
    bd.Ejecutar("UPDATE TblUsuarios SET DsrId = 5, UsuBus = 0 WHERE UsuId = 0");
    transaccion.Confirmar();
    // Matches the account with UsuId 0 that was just linked to dispenser 5. These globals outlive
    // a test, so each one is set again here.
    UsuarioActual = 0;
    BusquedaUsuario = 0;
    NombreFuenteS = QStringLiteral("SUS");
    NombreFuenteP = QStringLiteral("SUMI");
    NombreFuenteV = QStringLiteral("VENTA");
    VentanaActual = QStringLiteral("Mdi");
    CodigoOpcionMenu = QStringLiteral("0");
    NumeroOpcionMenu = 0;
    ProgramaSeleccionado = 0;
    SiglaProgramaSeleccionado.clear();

    QDir().mkpath(Ruta("Reportes"));
    const QDir recursos(QStringLiteral(QUMA_RECURSOS "/Reportes"));
    // Copies only the templates whose names begin with Adm or Sel into the test's own folder,
    // leaving the resources untouched.
    for (const QString& plantilla : recursos.entryList({"Adm*.zok", "Sel*.zok"}, QDir::Files))
        QFile::copy(recursos.filePath(plantilla), Ruta("Reportes/" + plantilla));
}

PruebaListas::~PruebaListas()
{
    // The pointer is null if the test already closed the window, and deleting null does nothing.
    delete ventana.data();
    Procesar();
    // A prepared menu that never opened means the window skipped a step the test counted on, so it
    // fails even if the other checks passed.
    EXPECT_EQ(MenusSinAbrir(), 0) << "quedaron menús preparados sin abrirse";
}

int PruebaListas::Ejecutar(std::string_view sql, const QVariantList& valores)
{
    return EscribirBase(ConexionActual(), sql, valores);
}

QVariant PruebaListas::Valor(std::string_view sql, const QVariantList& valores)
{
    return ConexionActual().Valor(sql, valores);
}

QWidget* PruebaListas::Abrir(const QString& codigo)
{
    // Set before creation, because a window may read the current code in its constructor.
    VentanaActual = codigo;
    ventana = CrearVentana(codigo);
    EXPECT_NE(ventana.data(), nullptr) << codigo.toStdString();
    // The expectation above records the failure but does not stop, so this return avoids using a
    // null window.
    if (!ventana) return nullptr;
    // Como en la ventana principal: cerrarla la descarga.
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    ventana->resize(1100, 600);
    ventana->show();
    ventana->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(ventana));
    return ventana;
}

QPushButton* PruebaListas::Boton(const char* nombre) const { return ventana->findChild<QPushButton*>(nombre); }
QLineEdit* PruebaListas::Caja(const char* nombre) const { return ventana->findChild<QLineEdit*>(nombre); }
QComboBox* PruebaListas::Combo(const char* nombre) const { return ventana->findChild<QComboBox*>(nombre); }
QCheckBox* PruebaListas::Casilla(const char* nombre) const { return ventana->findChild<QCheckBox*>(nombre); }

Grilla* PruebaListas::Lista() const
{
    // List windows name their grid in one of two ways; the first name wins, and the result is null
    // if neither exists.
    if (auto* grilla = ventana->findChild<Grilla*>("VfxRef")) return grilla;
    return ventana->findChild<Grilla*>("VfxRep");
}

void PruebaListas::Clic(const char* nombre)
{
    QPushButton* boton = Boton(nombre);
    ASSERT_NE(boton, nullptr) << nombre;
    // A disabled button ignores clicks, so without this check the test would go on as if the click
    // had worked.
    ASSERT_TRUE(boton->isEnabled()) << nombre;
    QTest::mouseClick(boton, Qt::LeftButton);
    // The click may have closed the window; after this call the pointer already shows it.
    Procesar();
}

void PruebaListas::Tecla(QWidget* control, int tecla)
{
    QTest::keyClick(control, Qt::Key(tecla));
    Procesar();
}

void PruebaListas::ElegirColumna(const QString& entrada)
{
    QComboBox* columnas = Combo("CboCol");
    const int indice = columnas->findText(entrada);
    // findText gives -1 when no entry matches, and selecting -1 would silently clear the choice.
    ASSERT_GE(indice, 0) << entrada.toStdString();
    columnas->setCurrentIndex(indice);
}

void PruebaListas::Buscar(const QString& columna, const QString& texto)
{
    ElegirColumna(columna);
    QLineEdit* caja = Caja("TxtBus");
    ASSERT_TRUE(caja->isVisible()) << columna.toStdString();
    caja->clear();
    // An empty search goes through the button, while a text is confirmed with Return, so both ways
    // of searching get used.
    if (texto.isEmpty()) {
        Clic("CmdBuscar");
        return;
    }
    caja->setFocus();
    Teclear(caja, texto);
    Tecla(caja, Qt::Key_Return);
}

void PruebaListas::BuscarTres(const QString& columna, const QString& uno, const QString& dos, const QString& tres)
{
    ElegirColumna(columna);
    const char* nombres[] = {"TxtBu1", "TxtBu2", "TxtBu3"};
    const QString textos[] = {uno, dos, tres};
    QLineEdit* ultima = nullptr;
    for (int i = 0; i < 3; ++i) {
        QLineEdit* caja = Caja(nombres[i]);
        ASSERT_TRUE(caja->isVisible()) << columna.toStdString();
        // Cleared even when its new text is empty, so nothing from an earlier search remains.
        caja->clear();
        if (textos[i].isEmpty()) continue;
        Teclear(caja, textos[i]);
        ultima = caja;
    }
    // Return goes to the last box that received text: with "Ana", "" and "Quispe" that is TxtBu3.
    // With three empty texts no box was used, and the button searches instead.
    if (ultima) Tecla(ultima, Qt::Key_Return);
    else Clic("CmdBuscar");
}

void PruebaListas::BuscarEn(const QString& columna, const QStringList& cajas)
{
    // Exactly three texts mean a search by three boxes. Otherwise only the first counts, and an
    // empty list searches for an empty text.
    if (cajas.size() == 3) BuscarTres(columna, cajas[0], cajas[1], cajas[2]);
    else Buscar(columna, cajas.value(0));
}

void PruebaListas::Nuevo(const QStringList& menus)
{
    // The menu choices are prepared in order before the click, since it is the click that opens
    // the menus.
    for (const QString& opcion : menus) AlAbrirMenuOpcion(opcion);
    Clic("CmdNuevo");
}

void PruebaListas::AbrirCargada(const QString& codigo, const QStringList& menus)
{
    Abrir(codigo);
    Nuevo(menus);
}

// Runs one list case from start to end: the optional empty load, the load with data, a search that
// finds rows and one that finds none. The cargar function adds the data between the two loads.
void PruebaListas::ProbarCaso(const CasoLista& caso, const std::function<void()>& cargar)
{
    Abrir(caso.codigo);
    if (!caso.primeraVacia.isEmpty()) {
        Nuevo(caso.menus);
        EXPECT_EQ(servicios.UltimoTexto(), caso.primeraVacia);
        EXPECT_EQ(FilasDatos(), 0);
        // Cargada aunque vacía.
        EXPECT_FALSE(Boton("CmdNuevo")->isEnabled());
        // Cancelling makes the new button available again, which the second load needs.
        Clic("CmdCancelar");
    }
    cargar();
    // Drops the messages of the empty load, so the checks below see only those of the load with
    // data.
    servicios.Limpiar();
    Nuevo(caso.menus);
    if (!caso.titulo.isEmpty()) {
        EXPECT_EQ(ventana->windowTitle(), caso.titulo);
    }
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();
    EXPECT_EQ(FilasDatos(), caso.filas);
    EXPECT_EQ(Combo("CboCol")->currentIndex(), caso.entrada);

    BuscarEn(caso.columna, caso.cajas);
    EXPECT_EQ(Columna(0), caso.encontrados);
    EXPECT_TRUE(servicios.Textos().isEmpty()) << servicios.UltimoTexto().toStdString();

    QStringList nada = caso.cajas;
    // Only the first text changes and any others stay, so the case must provide at least one.
    nada[0] = "ZZZ";
    BuscarEn(caso.columna, nada);
    EXPECT_EQ(servicios.UltimoTexto(), caso.sinResultado);
    EXPECT_EQ(FilasDatos(), 0);
}

QStringList PruebaListas::Filas(int columnas) const
{
    const Grilla* grilla = Lista();
    QStringList filas;
    // A negative count takes every column. Row 0 is the heading, so reading starts at 1, and a row
    // with cells A and B becomes "A|B".
    const int hasta = columnas < 0 ? grilla->Columnas() : columnas;
    for (int fila = 1; fila < grilla->Filas(); ++fila) {
        QStringList celdas;
        for (int columna = 0; columna < hasta; ++columna) celdas << grilla->Texto(fila, columna);
        filas << celdas.join('|');
    }
    return filas;
}

QStringList PruebaListas::Columna(int columna) const
{
    QStringList textos;
    for (int fila = 1; fila < Lista()->Filas(); ++fila) textos << Lista()->Texto(fila, columna);
    return textos;
}

QString PruebaListas::AyudaSobre(int fila, int columna) const
{
    Grilla* grilla = Lista();
    QWidget* destino = grilla->viewport();
    QPoint punto;
    if (fila == 0) {
        destino = grilla->horizontalHeader();
        // Points at the middle of the column: a column at 100 with width 80 gives x = 140.
        punto =
            QPoint(grilla->columnViewportPosition(columna) + grilla->columnWidth(columna) / 2, destino->height() / 2);
    } else {
        // The view does not count the fixed rows, so with one fixed row grid row 1 is view row 0.
        // The 2 pixels move the point inside the row's top edge.
        punto = QPoint(grilla->columnViewportPosition(columna) + grilla->columnWidth(columna) / 2,
                       grilla->rowViewportPosition(fila - grilla->FilasFijas()) + 2);
    }
    QMouseEvent movimiento(QEvent::MouseMove, punto, destino->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                           Qt::NoModifier);
    // sendEvent delivers at once, so the tooltip can be read on the next line. Headings keep
    // theirs on the header and cells on the grid.
    QCoreApplication::sendEvent(destino, &movimiento);
    return fila == 0 ? destino->toolTip() : grilla->toolTip();
}

int PruebaListas::FilasDatos() const { return Lista()->Filas() - 1; }

LectorXlsx PruebaListas::UltimoLibro() const
{
    EXPECT_FALSE(servicios.ArchivosAbiertos().isEmpty()) << "no se abrió ningún libro";
    // With no workbook opened the index is -1 and value() gives a default entry instead of
    // failing; the expectation above has already recorded the error.
    return LectorXlsx(servicios.ArchivosAbiertos().value(servicios.ArchivosAbiertos().size() - 1));
}

// Sorted by name, so the result does not depend on the order in which the files were written.
QStringList PruebaListas::Exportados() const { return QDir(Ruta("Exportados")).entryList(QDir::Files, QDir::Name); }
