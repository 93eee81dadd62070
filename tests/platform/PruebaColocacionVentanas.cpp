/*
 * Checks that windows stay inside the screen's available area: first the pure rectangle arithmetic
 * of MarcoDentroDe, then real windows with the placement object installed, one of fixed size and
 * one that moves itself while being shown.
 */
#include "platform/widgets/ColocacionVentanas.h"
#include "support/EntornoPrueba.h"

#include <QScreen>
#include <QWidget>

#include <memory>

namespace {

// Una ventana que se centra sola al mostrarse, como la principal, aunque no quepa.
class VentanaCentrada : public QWidget {
protected:
    // Centring a window 200 pixels wider than the area puts its left edge about 100 pixels
    // outside, so the placement has to act after this move.
    void showEvent(QShowEvent* evento) override
    {
        QWidget::showEvent(evento);
        const QRect area = screen()->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
};

}  // namespace

TEST(ColocacionVentanas, ElMarcoQuedaDentroDelArea)
{
    const QRect area(0, 0, 1024, 738);
    // A frame that fits is only moved: 1024 − 600 = 424 and 738 − 400 = 338. One that is too large
    // is cut to the area.
    const struct {
        const char* caso;
        QRect marco;
        QRect esperado;
    } casos[] = {
        {"cabe", {100, 50, 600, 400}, {100, 50, 600, 400}},
        {"a la izquierda", {-25, 40, 600, 400}, {0, 40, 600, 400}},
        {"abajo a la derecha", {800, 600, 600, 400}, {424, 338, 600, 400}},
        {"más ancha", {-10, 0, 1255, 400}, {0, 0, 1024, 400}},
        {"más alta y ancha", {5, 5, 2000, 1000}, {0, 0, 1024, 738}},
    };
    for (const auto& caso : casos) EXPECT_EQ(MarcoDentroDe(caso.marco, area), caso.esperado) << caso.caso;
}

TEST(ColocacionVentanas, UnaVentanaSeAbreDentroDeUnaPantallaMasChica)
{
    // Kept alive until both windows have been shown.
    const std::unique_ptr<QObject> colocacion(InstalarColocacionVentanas());
    QWidget ancha;
    const QRect area = ancha.screen()->availableGeometry();
    ancha.setFixedSize(area.width() + 450, 200);  // un selector más ancho que la pantalla
    ancha.move(-25, 30);
    ancha.show();
    EXPECT_TRUE(area.contains(ancha.frameGeometry())) << ancha.frameGeometry().x() << " " << ancha.width();
    EXPECT_LE(ancha.frameGeometry().width(), area.width());

    VentanaCentrada centrada;
    centrada.resize(area.width() + 200, area.height() / 2);
    centrada.show();
    EXPECT_TRUE(area.contains(centrada.frameGeometry())) << centrada.frameGeometry().x();
}
