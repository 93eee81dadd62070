/*
 * Checks the help viewer, which shows the page named after the code in VentanaActual, read from
 * the Ayuda folder of the test directory. The tests write small pages, set the code, open the
 * viewer and read its text back. They cover which page is chosen, what happens when there is none,
 * reuse of an open viewer, its size steps, its place beside the caller and closing with Escape.
 * VentanaActual has to be set before the viewer is created or sent back to its start.
 */
#include "support/UsuarioSimulado.h"

#include "shared/ValoresVentanaPrincipal.h"
#include "shell/FrmAyuMod.h"
#include "support/EntornoPrueba.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {

class Ayuda : public PruebaQuma {
protected:
    Ayuda() { QDir(carpeta.path()).mkpath(QStringLiteral("Ayuda")); }
    // Mostrar hands back a viewer that is already open, so one left alive would reach the next
    // test with its old page and size.
    ~Ayuda() override { DescargarVentanas<FrmAyuMod>(); }

    void EscribirPagina(const QString& codigo, const QString& texto)
    {
        EscribirArchivo(QStringLiteral("Ayuda/") + codigo + QStringLiteral(".htm"),
                        (QStringLiteral("<html><body><p>") + texto + QStringLiteral("</p></body></html>")).toUtf8());
    }

    // Compares visible text only: the tags written by EscribirPagina are gone, so a page equals
    // exactly the text it was given.
    static QString Pagina(FrmAyuMod* ayuda) { return ayuda->findChild<QTextBrowser*>("Web")->toPlainText(); }
    static void Clic(FrmAyuMod* ayuda, const char* boton)
    {
        QTest::mouseClick(ayuda->findChild<QToolButton*>(boton), Qt::LeftButton);
    }
};

TEST_F(Ayuda, MuestraLaPaginaDelCodigoDeLaVentanaActual)
{
    EscribirPagina("Mdi", "Ayuda de la ventana principal");
    EscribirPagina("AlmEnt", "Ayuda de las entradas");
    VentanaActual = QStringLiteral("AlmEnt");
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar(nullptr);
    EXPECT_EQ(Pagina(ayuda), "Ayuda de las entradas");
    EXPECT_EQ(ayuda->windowTitle(), "Ayuda > Módulo de Ayuda QUMA");
    // The focus belongs on the strip and not on the page, because the strip is where Escape closes
    // the viewer.
    EXPECT_EQ(ayuda->focusWidget(), ayuda->findChild<QWidget*>("PicSho"));
}

TEST_F(Ayuda, SinPaginaNiCodigoValidoElVisorQuedaVacioSinMensaje)
{
    EscribirPagina("Mdi", "Ayuda de la ventana principal");
    // Un código que sale de la carpeta de ayuda no se sigue.
    EscribirArchivo(QStringLiteral("Secreto.htm"), "<p>fuera de la ayuda</p>");
    // AdmHerBac simply has no page, two codes try to leave the folder with either slash, "Mdi.htm"
    // already carries the extension, and the last is empty. The Mdi page exists, so an empty
    // viewer also shows that the main page is not used as a substitute.
    for (const char* codigo : {"AdmHerBac", "../Secreto", "..\\Secreto", "Mdi.htm", ""}) {
        SCOPED_TRACE(codigo);
        VentanaActual = QString::fromLatin1(codigo);
        // Built directly and not through Mostrar, so each code gets a new viewer that looks up its
        // page on creation.
        FrmAyuMod ayuda;
        EXPECT_TRUE(Pagina(&ayuda).isEmpty());
    }
    EXPECT_TRUE(servicios.Mensajes().empty());
}

TEST_F(Ayuda, UnCodigoAngostadoAUnaFuenteMuestraLaPaginaDeSuFamilia)
{
    EscribirPagina("QumAlmRepImf", "IMMA por fuente");
    EscribirPagina("QumRepCpf", "CPTC por fuente");
    EscribirPagina("QumPunImp", "Importar");
    struct Caso {
        const char* codigo;
        // For a code without a page of its own, the last letter gives way to "f": QumAlmRepImp and
        // QumAlmRepImo both lead to QumAlmRepImf. A page with the exact code wins, as with
        // QumPunImp.
        const char* pagina;
    };
    // "QumPunImp" termina como un código angostado pero es una ventana propia.
    for (const Caso& caso : {Caso{"QumAlmRepImp", "IMMA por fuente"}, Caso{"QumAlmRepImo", "IMMA por fuente"},
                             Caso{"QumRepCpv", "CPTC por fuente"}, Caso{"QumPunImp", "Importar"}}) {
        SCOPED_TRACE(caso.codigo);
        VentanaActual = QString::fromLatin1(caso.codigo);
        FrmAyuMod ayuda;
        EXPECT_EQ(Pagina(&ayuda), caso.pagina);
    }
}

TEST_F(Ayuda, LasPaginasEntregadasDeLaVentanaPrincipalYDelIngresoSeVen)
{
    for (const char* codigo : {"Mdi", "Log"}) {
        SCOPED_TRACE(codigo);
        const QString pagina = QStringLiteral("Ayuda/") + QString::fromLatin1(codigo) + QStringLiteral(".htm");
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUMA_RECURSOS "/") + pagina, Ruta(pagina)));
        VentanaActual = QString::fromLatin1(codigo);
        FrmAyuMod ayuda;
        // A length that an empty or missing page cannot reach, so the checks below run on real
        // text.
        EXPECT_GT(Pagina(&ayuda).size(), 500);
        // Ninguna contraseña, ni la de la cuenta inicial ni la del modo de reportes.
        EXPECT_FALSE(Pagina(&ayuda).contains(QStringLiteral("KEBU")));
        EXPECT_FALSE(Pagina(&ayuda).contains(QStringLiteral("KWOTE")));
    }
}

TEST_F(Ayuda, PedirlaOtraVezSoloLaTraeAlFrenteYElInicioRecargaElCodigoDeAhora)
{
    EscribirPagina("Mdi", "Ayuda de la ventana principal");
    EscribirPagina("AlmEnt", "Ayuda de las entradas");
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar(nullptr);
    Clic(ayuda, "ImgMas");
    VentanaActual = QStringLiteral("AlmEnt");
    // The same viewer comes back with its page and step untouched, although the code has changed;
    // only ImgIni reads the new code, and it keeps the step.
    EXPECT_EQ(FrmAyuMod::Mostrar(nullptr), ayuda);
    EXPECT_EQ(Pagina(ayuda), "Ayuda de la ventana principal");
    EXPECT_EQ(ayuda->Paso(), 1);
    Clic(ayuda, "ImgIni");
    EXPECT_EQ(Pagina(ayuda), "Ayuda de las entradas");
    EXPECT_EQ(ayuda->Paso(), 1);
}

TEST_F(Ayuda, ElTamanoCreceSeisPasosYNoBajaDelInicial)
{
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar(nullptr);
    auto* web = ayuda->findChild<QTextBrowser*>("Web");
    auto* numero = ayuda->findChild<QLabel*>("LblNro");
    const QSize inicial = web->size();
    // At 15 twips per pixel, 6000 / 15 is 400 and 4250 / 15 is 283.3, rounded to 283.
    EXPECT_EQ(inicial, QSize(400, 283));  // 6000 x 4250 twips

    Clic(ayuda, "ImgMen");
    EXPECT_EQ(numero->text(), "0");
    EXPECT_EQ(web->size(), inicial);

    // One click more than there are steps: the seventh must leave the number at 6 and the size at
    // its maximum.
    for (int i = 0; i < 7; ++i) Clic(ayuda, "ImgMas");
    EXPECT_EQ(numero->text(), "6");
    EXPECT_EQ(web->size(), QSize(800, 567));  // 12000 x 8500 twips
    // The viewer is as wide as the page and 20 pixels taller, the room taken by the strip.
    EXPECT_EQ(ayuda->size(), QSize(800, 567 + 20));

    for (int i = 0; i < 6; ++i) Clic(ayuda, "ImgMen");
    EXPECT_EQ(numero->text(), "0");
    EXPECT_EQ(web->size(), inicial);
}

TEST_F(Ayuda, JuntoASuLlamadoraAbreEnElPasoMasGrandeQueCabeSinTaparla)
{
    QWidget llamadora;
    // A narrow caller in the corner leaves free space beside it, so a step above 0 must fit there.
    llamadora.setGeometry(0, 0, 240, 400);
    llamadora.show();
    FrmAyuMod* ayuda = FrmAyuMod::Mostrar(&llamadora);
    const QRect area = llamadora.screen()->availableGeometry();
    EXPECT_GT(ayuda->Paso(), 0);
    EXPECT_TRUE(area.contains(ayuda->frameGeometry())) << ayuda->frameGeometry().x() << " " << ayuda->width();
    EXPECT_FALSE(ayuda->frameGeometry().intersects(llamadora.frameGeometry()));
    ayuda->close();
}

TEST_F(Ayuda, EscapeEnLaFranjaCierraElVisor)
{
    QPointer<FrmAyuMod> ayuda = FrmAyuMod::Mostrar(nullptr);
    QTest::keyClick(ayuda->findChild<QWidget*>("PicSho"), Qt::Key_Escape);
    // Closing only schedules the deletion, and no event loop is running here, so the pending
    // deletion is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ayuda.isNull());
}

}  // namespace
