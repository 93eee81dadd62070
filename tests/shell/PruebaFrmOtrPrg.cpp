/*
 * Tests the progress window, both through ProgresoVentana, which hands out a FrmOtrPrg while an
 * operation runs, and by painting a FrmOtrPrg on its own. The cases start an operation, move it
 * with Avanzar and read the labels back by object name: LblPrg holds one '|' per percent and
 * LblNro the number. Ventana() is null after Terminar, so the window pointer is taken while the
 * operation is open. The last case installs ProgresoVentana among the Servicios and drives it
 * through ProgresoEnCurso, to see how messages and progress share the screen.
 */
#include "VentanasPrueba.h"

#include "shared/Mensajes.h"
#include "shell/FrmOtrPrg.h"
#include "support/ServiciosGuionados.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The name must belong to an existing QLabel, because the result of findChild is used without a
// null check.
QString Texto(FrmOtrPrg* ventana, const char* nombre) { return ventana->findChild<QLabel*>(nombre)->text(); }

// Las rayas blancas de la barra dibujada, de izquierda a derecha, en su fila del medio.
struct RayaBarra {
    // Both values are in pixels of the grabbed image: the first white column and how many white
    // columns follow without a gap.
    int inicio, ancho;
};
std::vector<RayaBarra> RayasBarra(FrmOtrPrg* ventana)
{
    const QImage imagen = ventana->findChild<QLabel*>("LblPrg")->grab().toImage();
    std::vector<RayaBarra> rayas;
    for (int x = 0, y = imagen.height() / 2; x < imagen.width(); ++x) {
        // Only pure white counts. A stripe drawn at a fractional position has blended edges, so it
        // would come out narrower than the others or not at all.
        if (imagen.pixelColor(x, y) != Qt::white) continue;
        // With a run of inicio 4 and ancho 2, white at x = 6 widens it, while white at x = 7
        // starts a new stripe.
        if (!rayas.empty() && rayas.back().inicio + rayas.back().ancho == x) ++rayas.back().ancho;
        else rayas.push_back({x, 1});
    }
    return rayas;
}

}  // namespace

TEST(VentanaProgreso, MuestraElAvanceRealDeLaOperacion)
{
    ProgresoVentana progreso;
    progreso.Iniciar("Consolidando...", 400);
    FrmOtrPrg* ventana = progreso.Ventana();
    ASSERT_NE(ventana, nullptr);
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(ventana->windowTitle(), "Consolidando...");
    EXPECT_EQ(ventana->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(Texto(ventana, "LblPrg"), "");
    EXPECT_EQ(Texto(ventana, "LblNro"), "0");
    EXPECT_EQ(Texto(ventana, "LblCar"), "Cargado: ");
    EXPECT_EQ(Texto(ventana, "Label4"), "%");

    struct Caso {
        int hecho, barras;
    };
    // Avanzar takes the total done so far, not an increment. The percentage is cut, not rounded,
    // and kept between 0 and 100: 399 of 400 is 99.75 and shows 99, 900 shows 100 and -3 shows 0.
    for (const Caso c : {Caso{1, 0}, {4, 1}, {100, 25}, {399, 99}, {400, 100}, {900, 100}, {-3, 0}}) {
        progreso.Avanzar(c.hecho);
        EXPECT_EQ(Texto(ventana, "LblPrg"), QString(c.barras, '|')) << c.hecho;
        EXPECT_EQ(Texto(ventana, "LblNro"), QString::number(c.barras)) << c.hecho;
    }

    // El usuario no la cierra; la operación sí.
    QCloseEvent cierre;
    // A QCloseEvent is born accepted, so finding it not accepted proves that the window refused
    // it.
    QApplication::sendEvent(ventana, &cierre);
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_TRUE(ventana->isVisible());
    progreso.Terminar();
    // The old pointer is still read here, so Terminar must hide the window without destroying it
    // on the spot.
    EXPECT_FALSE(ventana->isVisible());
    EXPECT_EQ(progreso.Ventana(), nullptr);
    progreso.Avanzar(10);  // después de terminar no hace nada
}

// En posiciones fraccionarias las cien rayas se veían como franjas de anchos distintos.
TEST(VentanaProgreso, LasRayasOcupanPixelesEnterosYEstanALaMismaDistancia)
{
    for (const char* titulo : {"Cargando...", "Guardando copia de respaldo de la gestión cerrada del almacén..."})
        for (const int avance : {1, 37, 100}) {
            FrmOtrPrg ventana;
            ventana.setWindowTitle(titulo);
            ventana.FijarAvance(avance, true);
            ventana.show();
            const std::vector<RayaBarra> rayas = RayasBarra(&ventana);
            // This has to stop the test when it fails, since the loop below takes rayas[0] and
            // rayas[1] as its reference.
            ASSERT_EQ(int(rayas.size()), avance) << titulo;
            for (size_t i = 1; i < rayas.size(); ++i) {
                EXPECT_EQ(rayas[i].ancho, rayas[0].ancho) << titulo << ", raya " << i;
                EXPECT_EQ(rayas[i].inicio - rayas[i - 1].inicio, rayas[1].inicio - rayas[0].inicio)
                    << titulo << ", raya " << i;
            }
        }
}

TEST(VentanaProgreso, UnaOperacionNuevaReusaLaVentanaYEmpiezaDeCero)
{
    ProgresoVentana progreso;
    progreso.Iniciar("Importando...", 10);
    progreso.Avanzar(5);
    FrmOtrPrg* ventana = progreso.Ventana();
    // The first operation is still open at 50 percent (5 of 10), with no Terminar in between.
    progreso.Iniciar("Guardando...", 20);
    EXPECT_EQ(progreso.Ventana(), ventana);
    EXPECT_EQ(ventana->windowTitle(), "Guardando...");
    EXPECT_EQ(Texto(ventana, "LblNro"), "0");
    progreso.Terminar();
}

TEST(VentanaProgreso, SinMedidaConocidaLaBarraSigueViva)
{
    ProgresoVentana progreso;
    // A total of 0 means the size is unknown: no percentage can be worked out, so the number is
    // hidden and the bar grows by one stripe per advance.
    progreso.Iniciar("Revisando...", 0);
    FrmOtrPrg* ventana = progreso.Ventana();
    EXPECT_FALSE(ventana->findChild<QLabel*>("LblNro")->isVisible());
    progreso.Avanzar(1);
    progreso.Avanzar(1);
    EXPECT_EQ(Texto(ventana, "LblPrg"), "||");
    // Two advances plus 99 make 101: the hundredth fills the bar and the next one empties it.
    for (int i = 0; i < 99; ++i) progreso.Avanzar(1);
    EXPECT_EQ(Texto(ventana, "LblPrg"), "");  // vuelve a empezar después de cien
    progreso.Terminar();
}

TEST(VentanaProgreso, SeEnsanchaParaQueSuTituloSeLeaEntero)
{
    ProgresoVentana progreso;
    progreso.Iniciar("Cargando...", 0);
    FrmOtrPrg* ventana = progreso.Ventana();
    const int corta = ventana->width();
    // El título va en negrita junto al icono y los tres botones del escritorio.
    const QString largo = "Guardando copia de respaldo de la gestión...";
    progreso.Iniciar(largo, 0);
    QFont negrita = ventana->font();
    negrita.setBold(true);
    EXPECT_GT(ventana->width(), corta);
    // On top of the bold text, the icon and the three buttons count as four pieces of 16 pixels,
    // 64 in all.
    EXPECT_GE(ventana->width(), QFontMetrics(negrita).horizontalAdvance(largo) + 4 * 16);
    progreso.Terminar();
}

// Un mensaje no queda con la ventana de progreso detrás: se aparta antes de mostrarlo y, si
// el trabajo sigue (la respuesta a una pregunta), vuelve con su próximo avance.
TEST(VentanaProgreso, UnMensajeApartaLaVentanaYElTrabajoQueSigueLaTrae)
{
    ServiciosGuionados servicios;
    ProgresoVentana progreso;
    Servicios::Instalar(&servicios, &progreso, &servicios, &servicios);
    QList<bool> aLaVista;
    // Notes whether the progress window is in view at the moment a message or question appears;
    // Ventana() may be null then.
    const auto mirar = [&] { aLaVista << (progreso.Ventana() && progreso.Ventana()->isVisible()); };
    servicios.AlMostrar(mirar);
    servicios.AlPreguntar(mirar);
    {
        // The block ends the operation: when trabajo is destroyed the window goes with it, which
        // is why Ventana() is null afterwards.
        ProgresoEnCurso trabajo(QStringLiteral("Exportando..."), 10);
        trabajo.Avanzar();
        ASSERT_TRUE(progreso.Ventana()->isVisible());
        servicios.Responder({true});
        EXPECT_TRUE(Preguntar(QStringLiteral("¿desea continuar exportando más registros?"), QStringLiteral("Que")));
        trabajo.Avanzar();
        ASSERT_NE(progreso.Ventana(), nullptr);
        EXPECT_TRUE(progreso.Ventana()->isVisible());
        EXPECT_EQ(progreso.Ventana()->Avance(), 20);
        MostrarError(QStringLiteral("El archivo no es valido o esta dañado."));
    }
    EXPECT_EQ(aLaVista, QList<bool>({false, false}));
    EXPECT_EQ(progreso.Ventana(), nullptr);
    // Takes progreso out of the installed services before it is destroyed at the end of the test.
    Servicios::Instalar(&servicios, &servicios, &servicios, &servicios);
}
