#include "platform/widgets/ServiciosQt.h"
#include "support/EntornoPrueba.h"
#include "support/PrincipalConHija.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>

namespace {

// Hace lo suyo con el próximo diálogo modal en cuanto se abre.
void AlAbrirDialogo(std::function<void(QWidget*)> hacer)
{
    auto* espera = new QTimer;
    QObject::connect(espera, &QTimer::timeout, espera, [espera, hacer] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo) return;
        espera->deleteLater();
        hacer(dialogo);
    });
    espera->start(10);
}

}  // namespace

TEST(ServiciosQt, UnNombreSinLaExtensionDelFiltroLaRecibe)
{
    const struct {
        const char* ruta;
        const char* filtro;
        const char* esperada;
    } casos[] = {
        {"/c/2000-01-01_SN", "Back Up (Sistema QUMA) (*.qum)", "/c/2000-01-01_SN.qum"},
        {"/c/copia.qum", "Back Up (Sistema QUMA) (*.qum)", "/c/copia.qum"},
        {"/c/copia.QUM", "Back Up (Sistema QUMA) (*.qum)", "/c/copia.QUM"},
        {"/c/copia.txt", "Back Up (Sistema QUMA) (*.qum)", "/c/copia.txt.qum"},
        {"/c/libro.xls", "Libros (*.xlsx *.xls)", "/c/libro.xls"},
        {"/c/libro", "Libros (*.xlsx *.xls)", "/c/libro.xlsx"},
        {"/c/cualquiera", "Todos los archivos (*.*)", "/c/cualquiera"},
        {"", "Back Up (Sistema QUMA) (*.qum)", ""},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(CompletarExtension(caso.ruta, caso.filtro), QString(caso.esperada)) << caso.ruta;
}

TEST(ServiciosQt, ElDialogoDeGuardarAgregaLaExtensionAlNombreEscrito)
{
    QTemporaryDir carpeta;
    AlAbrirDialogo([](QWidget* dialogo) {
        auto* nombre = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nombre, nullptr);
        nombre->setText(QStringLiteral("2000-01-01_SN"));
        QMetaObject::invokeMethod(dialogo, "accept");
    });
    ArchivosQt archivos;
    const QString ruta = archivos.ElegirArchivoGuardar(QStringLiteral("Guardar Back Up"),
                                                       QStringLiteral("Back Up (Sistema QUMA) (*.qum)|*.qum"),
                                                       carpeta.filePath(QStringLiteral("propuesto.qum")));
    EXPECT_EQ(ruta, carpeta.filePath(QStringLiteral("2000-01-01_SN.qum")));
}

TEST(ServiciosQt, ElDialogoDeArchivosMuestraTamanoYFechaEnCastellano)
{
    QTemporaryDir carpeta;
    QFile libro(carpeta.filePath(QStringLiteral("libro.xlsx")));
    ASSERT_TRUE(libro.open(QIODevice::WriteOnly));
    libro.write(QByteArray(1536, 'x'));
    libro.flush();
    const QDateTime modificado(QDate(2026, 12, 3), QTime(9, 5));
    libro.setFileTime(modificado, QFileDevice::FileModificationTime);
    libro.close();
    QDir(carpeta.path()).mkdir(QStringLiteral("Exportados"));

    FijarIdiomaCastellano();
    QStringList columnas;
    AlAbrirDialogo([&](QWidget* dialogo) {
        auto* lista = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lista, nullptr);
        // El modelo de archivos se llena en segundo plano.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lista->model()->rowCount(lista->rootIndex()) > 1; }));
        for (const char* nombre : {"Exportados", "libro.xlsx"})
            for (int fila = 0; fila < 2; ++fila)
                if (lista->model()->index(fila, 0, lista->rootIndex()).data().toString() == nombre)
                    for (int columna = 1; columna <= 3; ++columna)
                        columnas << lista->model()->index(fila, columna, lista->rootIndex()).data().toString();
        QMetaObject::invokeMethod(dialogo, "reject");
    });
    ArchivosQt archivos;
    archivos.ElegirArchivoAbrir(QStringLiteral("Abrir"), QStringLiteral("Libros (*.xlsx)|*.xlsx"), carpeta.path());
    QLocale::setDefault(QLocale::system());

    ASSERT_EQ(columnas.size(), 6);
    EXPECT_EQ(columnas[1], QStringLiteral("Carpeta"));
    EXPECT_EQ(columnas[3], QStringLiteral("1,5 kB"));
    EXPECT_FALSE(columnas[4].isEmpty());
    EXPECT_NE(columnas[4], QStringLiteral("unknown"));
    EXPECT_EQ(columnas[5], QStringLiteral("03/12/2026 09:05"));
}

TEST(ServiciosQt, LosBotonesDeLosMensajesHablanCastellano)
{
    ASSERT_TRUE(CargarTraduccionesQt()) << "faltan las traducciones de Qt (qt6-translations-l10n)";
    QString si;
    QString no;
    AlAbrirDialogo([&](QWidget* dialogo) {
        auto* caja = qobject_cast<QMessageBox*>(dialogo);
        ASSERT_NE(caja, nullptr);
        si = caja->button(QMessageBox::Yes)->text();
        no = caja->button(QMessageBox::No)->text();
        caja->done(QMessageBox::No);
    });
    MensajesQt mensajes;
    EXPECT_FALSE(mensajes.Preguntar(IconoMensaje::Pregunta, QStringLiteral("¿Esta seguro que desea salir?")));
    EXPECT_EQ(si.remove('&'), QStringLiteral("Sí"));
    EXPECT_EQ(no.remove('&'), QStringLiteral("No"));
}

TEST(ServiciosQt, UnArchivoQueNadaPuedeAbrirLoAvisa)
{
    // El abridor del escritorio termina con error cuando no hay programa para el archivo.
    const struct {
        const char* abridor;
        bool avisa;
    } casos[] = {{"false", true}, {"true", false}};
    for (const auto& caso : casos) {
        EscritorioQt escritorio(QString::fromLatin1(caso.abridor));
        bool avisado = false;
        escritorio.AbrirArchivo(QStringLiteral("/tmp/libro.xlsx"), [&avisado] { avisado = true; });
        EXPECT_FALSE(avisado);  // el programa no espera al abridor
        auto* abridor = QCoreApplication::instance()->findChild<QProcess*>();
        ASSERT_NE(abridor, nullptr);
        ASSERT_TRUE(abridor->waitForFinished(10000));
        EXPECT_EQ(avisado, caso.avisa) << caso.abridor;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Tras cada mensaje el foco vuelve a la ventana hija que lo mostró, aunque el trabajo la haya
// apagado mientras corría o haya apagado el botón que lo tenía: Alt+letra vuelve a pulsar sus
// botones, como el ratón.
TEST(ServiciosQt, TrasUnMensajeElFocoVuelveALaVentanaQueLoMostro)
{
    const struct {
        const char* caso;
        bool apagaVentana;  // el trabajo deshabilita la ventana mientras corre
        bool apagaBoton;    // y al terminar apaga el botón que tenía el foco
        bool pregunta;
    } casos[] = {
        {"un aviso", false, false, false},
        {"tras un trabajo que apagó la ventana", true, false, false},
        {"tras apagarse el botón con el foco", true, true, false},
        {"una pregunta tras apagarse el botón", true, true, true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        PrincipalConHija principal;
        ASSERT_TRUE(principal.MostrarConFocoEnAceptar());
        QWidget* hija = principal.hija;
        QPushButton* aceptar = principal.aceptar;

        if (caso.apagaVentana) {
            hija->setEnabled(false);
            hija->setEnabled(true);
        }
        if (caso.apagaBoton) aceptar->setEnabled(false);
        AlAbrirDialogo([](QWidget* caja) { QTest::keyClick(caja, Qt::Key_Return); });
        MensajesQt mensajes;
        if (caso.pregunta) {
            EXPECT_TRUE(mensajes.Preguntar(IconoMensaje::Pregunta, QStringLiteral("¿Desea salir?")));
        } else {
            mensajes.Mostrar(IconoMensaje::Informacion, QStringLiteral("Los registros se guardaron correctamente."));
        }
        QApplication::setActiveWindow(&principal);
        QApplication::processEvents();

        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_TRUE(hija->isAncestorOf(foco)) << foco->metaObject()->className();
        if (!caso.apagaVentana) {
            EXPECT_EQ(foco, aceptar);
        }
        // Qt hunde el botón y lo pulsa al soltarlo.
        QTest::keyClick(foco, Qt::Key_C, Qt::AltModifier);
        EXPECT_TRUE(principal.cancelar->isDown());
        EXPECT_TRUE(QTest::qWaitFor([&] { return principal.cancelados == 1; }));
    }
}
