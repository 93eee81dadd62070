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
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <utility>
#include <vector>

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

namespace {

// Espera a que el abridor del escritorio termine (o no arranque) y se atienda su fin.
void EsperarAbridor()
{
    EXPECT_TRUE(QTest::qWaitFor([] { return !QCoreApplication::instance()->findChild<QProcess*>(); }, 10000));
}

}  // namespace

// Avisa sólo cuando ningún abridor pudo abrir el archivo: cada uno que no arranca o que dice
// que nada lo abrió ("gio open" con cualquier error, "xdg-open" con los suyos, 1 a 3) lo
// deja al siguiente; el 4 de "xdg-open" es el del programa que eligió, que ya lo abrió.
TEST(ServiciosQt, UnArchivoQueNadaPuedeAbrirLoAvisa)
{
    QTemporaryDir carpeta;
    // Marcado para correr pero no es un programa: el sistema no lo arranca.
    const QString roto = carpeta.filePath("roto");
    QFile archivo(roto);
    ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    archivo.write("no es un programa\n");
    archivo.close();
    archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const EscritorioQt::Abridor abre{.programa = "true", .argumentos = {}, .sinPrograma = {}};
    const EscritorioQt::Abridor gioSinPrograma{.programa = "false", .argumentos = {}, .sinPrograma = {}};
    const EscritorioQt::Abridor noArranca{.programa = roto, .argumentos = {}, .sinPrograma = {}};
    const auto xdgOpen = [](const char* estado) {
        return EscritorioQt::Abridor{.programa = "sh",
                                     .argumentos = {"-c", QStringLiteral("exit %1").arg(estado), "x"},
                                     .sinPrograma = {1, 2, 3}};
    };
    const struct {
        const char* caso;
        QList<EscritorioQt::Abridor> abridores;
        bool avisa;
    } casos[] = {
        {"abrió", {abre}, false},
        {"gio sin programa", {gioSinPrograma}, true},
        {"xdg-open, el programa terminó con error", {xdgOpen("4")}, false},
        {"xdg-open sin programa", {xdgOpen("3")}, true},
        {"el abridor no arranca", {noArranca}, true},
        {"gio sin programa, xdg-open lo abre", {gioSinPrograma, xdgOpen("0")}, false},
        {"gio sin programa, el programa de xdg-open terminó con error", {gioSinPrograma, xdgOpen("4")}, false},
        {"ni gio ni xdg-open hallan programa", {gioSinPrograma, xdgOpen("3")}, true},
        {"gio no arranca, xdg-open lo abre", {noArranca, xdgOpen("0")}, false},
        {"gio abrió: xdg-open no corre", {abre, noArranca}, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        EscritorioQt escritorio(caso.abridores);
        bool avisado = false;
        escritorio.AbrirArchivo(QStringLiteral("/tmp/libro.xlsx"), [&avisado] { avisado = true; });
        EXPECT_FALSE(avisado);  // el programa no espera al abridor
        EsperarAbridor();
        EXPECT_EQ(avisado, caso.avisa);
    }
}

namespace {

// El abridor del programa con un escritorio de prueba: el libro se abre con un visor propio,
// nombrado en su mimeapps.list, o con un "xdg-open" propio, sin tocar los programas de la
// máquina.
class EscritorioDePrueba {
public:
    EscritorioDePrueba()
    {
        for (const char* variable : kVariables) antes_.emplace_back(variable, qgetenv(variable));
        QDir(carpeta_.path()).mkpath("datos/applications");
        QDir(carpeta_.path()).mkpath("datos/mime");
        QDir(carpeta_.path()).mkpath("config");
        QDir(carpeta_.path()).mkpath("sistema");
        QDir(carpeta_.path()).mkpath("bin");
        Escribir("datos/mime/globs", kTipoLibro + ":*.xlsx\n");
        Escribir("config/mimeapps.list", "[Default Applications]\n" + kTipoLibro + "=visor-quma.desktop\n");
        Escribir("libro.xlsx", "PK\x03\x04");
        qputenv("XDG_DATA_HOME", carpeta_.filePath("datos").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", carpeta_.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", carpeta_.filePath("sistema").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", carpeta_.filePath("sistema").toLocal8Bit());
        qputenv("PATH", carpeta_.filePath("bin").toLocal8Bit() + ':' + qgetenv("PATH"));
    }
    ~EscritorioDePrueba()
    {
        for (const auto& [variable, valor] : antes_) {
            if (valor.isNull()) qunsetenv(variable);
            else qputenv(variable, valor);
        }
    }

    // El visor del libro: el programa que corre el escritorio para abrirlo.
    void FijarVisor(const QString& programa)
    {
        Escribir("datos/applications/visor-quma.desktop",
                 "[Desktop Entry]\nType=Application\nName=Visor\nExec=" + programa.toUtf8() +
                     " %f\nMimeType=" + kTipoLibro + ";\n");
    }
    // Sin visor el escritorio no tiene programa para el libro: "gio open" termina con error.
    void QuitarVisor() const { QFile::remove(Ruta("datos/applications/visor-quma.desktop")); }
    // El "xdg-open" del escritorio anota en "xdg-open" lo que le piden abrir y termina con ese
    // estado.
    void FijarXdgOpen(int estado) const
    {
        Escribir("bin/xdg-open",
                 "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/../xdg-open\"\nexit " + QByteArray::number(estado) +
                     "\n",
                 true);
    }
    QString Leer(const char* nombre) const
    {
        QFile archivo(Ruta(nombre));
        return archivo.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(archivo.readAll()).trimmed() : QString();
    }
    QString Ruta(const char* nombre) const { return carpeta_.filePath(nombre); }
    void Escribir(const char* nombre, const QByteArray& contenido, bool programa = false) const
    {
        QFile archivo(Ruta(nombre));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
        archivo.write(contenido);
        archivo.close();
        if (programa) archivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS",
                                                 "PATH"};
    inline static const QByteArray kTipoLibro = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    QTemporaryDir carpeta_;
    std::vector<std::pair<const char*, QByteArray>> antes_;
};

}  // namespace

// El visor que abrió el libro y se cerró con error no deja el aviso de "no tiene instalado":
// el libro ya se vio. Un visor que no se puede arrancar lo deja al "xdg-open" del escritorio,
// y sólo si éste tampoco halla programa se avisa. Un escritorio sin programa para el libro en
// el que "xdg-open" halla uno lo abre sin aviso.
TEST(ServiciosQt, SoloAvisaCuandoNingunProgramaPudoAbrirElLibro)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("gio").isEmpty()) << "falta gio (libglib2.0-bin)";
    EscritorioDePrueba escritorioPrueba;
    escritorioPrueba.Escribir("visor", "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/abierto\"\nexit 1\n", true);
    const QString libro = escritorioPrueba.Ruta("libro.xlsx");
    EscritorioQt escritorio;

    escritorioPrueba.FijarVisor(escritorioPrueba.Ruta("visor"));
    escritorioPrueba.FijarXdgOpen(3);
    bool avisado = false;
    escritorio.AbrirArchivo(libro, [&avisado] { avisado = true; });
    EsperarAbridor();
    // El visor corre suelto de "gio open": el archivo puede existir antes de tener lo que escribe.
    EXPECT_TRUE(QTest::qWaitFor([&] { return escritorioPrueba.Leer("abierto") == libro; }, 10000));
    EXPECT_FALSE(avisado);
    EXPECT_FALSE(QFile::exists(escritorioPrueba.Ruta("xdg-open")));

    escritorioPrueba.FijarVisor(escritorioPrueba.Ruta("no-instalado"));
    escritorio.AbrirArchivo(libro, [&avisado] { avisado = true; });
    EsperarAbridor();
    EXPECT_EQ(escritorioPrueba.Leer("xdg-open"), libro);
    EXPECT_TRUE(avisado);

    escritorioPrueba.QuitarVisor();
    escritorioPrueba.FijarXdgOpen(0);
    QFile::remove(escritorioPrueba.Ruta("xdg-open"));
    avisado = false;
    escritorio.AbrirArchivo(libro, [&avisado] { avisado = true; });
    EsperarAbridor();
    EXPECT_EQ(escritorioPrueba.Leer("xdg-open"), libro);
    EXPECT_FALSE(avisado);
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
